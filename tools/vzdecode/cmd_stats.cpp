// vzdecode stats <dump> --kind K [--perf]: the records of one kind of a
// statistics or performance statistics buffer, each with its counters as
// grouped numbers.
#include <memory>

#include "inspector.h"
#include "record_layouts.h"

namespace {

using vzi::le16;
using vzi::le64;

// Statistics buffer: u16 count at 64, u16 record format at 66 (256: the
// wide kind 2 records), records from 72. The records open with their object
// id; the inspector's sample layout reads u64 counters from record offset 8
// to the record's end.
constexpr uint32_t kListHead = VZ_RESPONSE_HEADER_SIZE;
constexpr uint32_t kFormatOffset = vzi::layout::stats_buffer::format.offset;
constexpr uint32_t kRecords = 72;
constexpr uint16_t kWideFormat = 256;
constexpr uint32_t kStatsCountersFrom = 8;

// Performance statistics records hold u64 counters from their first byte.
constexpr uint32_t kPerfSize[] = {64, 56, 56};

struct Shape {
    uint32_t size;
    uint32_t id_width;  // bytes of the object id
};

Shape stats_shape(const vzi::Dump& d, uint8_t kind) {
    const bool format_held = d.data_length() >= kFormatOffset + 2 - kListHead;
    if (kind == 2 && format_held && le16(d.bytes.data() + kFormatOffset) == kWideFormat) return {256, 2};
    return {kind == 1 ? 104u : 96u, 1};
}

std::string grouped(uint64_t v) {
    char text[27] = "";
    decod_getStringStatsNumber(v, text, sizeof text);
    return text;
}

// A line of counter cells, without the padding of its last cell.
void flush_line(vzi::Output& out, std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) out.print("  {}\n", line);
    line.clear();
}

// The counters of a record from `from` to its end: a JSON list, or lines of
// three in text.
void show_counters(vzi::Output& out, const uint8_t* r, uint32_t from, uint32_t size, vzi::json& rec) {
    if (out.json()) {
        vzi::json list = vzi::json::array();
        for (uint32_t o = from; o + 8 <= size; o += 8) {
            vzi::json c = {{"offset", o}};
            vzi::put_u64(c, "value", le64(r + o));
            c["value_text"] = grouped(le64(r + o));
            list.push_back(std::move(c));
        }
        rec["counters"] = std::move(list);
        return;
    }
    std::string line;
    int cells = 0;
    for (uint32_t o = from; o + 8 <= size; o += 8) {
        line += fmt::format("{:>5} {:<26}", fmt::format("+{}", o), grouped(le64(r + o)));
        if (++cells % 3 == 0) flush_line(out, line);
    }
    flush_line(out, line);
}

// A buffer the library refused: a dump that holds its data but not the
// list head the kind needs gets those words, every other refusal the
// shared ones.
vzi::Problem refused(const vzi::Dump& dump, uint32_t rc, uint8_t kind, bool perf) {
    const bool data_held = dump.bytes.size() >= VZ_RESPONSE_HEADER_SIZE &&
                           dump.bytes.size() - VZ_RESPONSE_HEADER_SIZE >= dump.data_length();
    if (rc != DECOD_ERR_BUFFER_LENGTH || !data_held) return vzi::buffer_refused(dump, rc);
    const char* head = !perf ? "the record count (u16 at offset 64)"
                       : kind == 3 ? "the kind 3 count (u8 at offset 68)"
                       : kind == 2 ? "the kind 2 count (u16 at offset 66)"
                                   : "the kind 1 count (u16 at offset 64)";
    return {dump.name(),
            fmt::format("the data holds {}, too few for {}", vzi::count_of(dump.data_length(), "byte", "bytes"), head),
            rc, vzi::kExitRefused};
}

void warn_short_list(vzi::Output& out, const vzi::Dump& dump, uint32_t count, uint64_t held, uint32_t size) {
    out.warn(dump.name(), "short list",
             fmt::format("the list head announces {} of {} bytes, the data holds {} whole",
                         vzi::count_of(count, "record", "records"), size, held));
}

struct StatsOptions {
    std::string path;
    std::string kind;
    std::string id;  // --id: the object whose record the library locates
    bool perf = false;
};

// The fields that open a document about a buffer the library has accepted.
void opening(vzi::Output& out, const std::string& path, uint8_t kind, bool perf) {
    out.field("file", path);
    out.field("kind", kind);
    out.field("perf", perf);
}

// The library's search for an object's record: the first at or above its id.
void show_located(vzi::Output& out, const vzi::Dump& dump, uint8_t kind, uint32_t id, Shape s) {
    const StatsRecord* rec = nullptr;
    const uint32_t rc = decod_locateBufferStatistics(dump.buffer(), dump.length(), id, kind, &rec);
    const bool found = rc == DECOD_OK;
    const auto* r = reinterpret_cast<const uint8_t*>(rec);
    const uint64_t offset = found ? static_cast<uint64_t>(r - dump.bytes.data()) : 0;
    const uint32_t found_id = !found ? 0 : s.id_width == 2 ? le16(r) : r[0];
    if (out.json()) {
        out.field("located", {{"object_id", id},
                              {"result", vzi::result_doc(rc)},
                              {"offset", found ? vzi::json(offset) : vzi::json()},
                              {"found_object_id", found ? vzi::json(found_id) : vzi::json()}});
        return;
    }
    if (found)
        out.print("object {} (the first record at or above it): the record at offset {}, object {}\n", id, offset,
                  found_id);
    else
        out.print("object {}: {} ({})\n", id, vzi::code_words(rc), vzi::code_name(rc));
}

int run_stats(vzi::Output& out, const vzi::Dump& dump, const StatsOptions& o, uint8_t kind) {
    const std::string& path = o.path;
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountStats(dump.buffer(), dump.length(), kind, &count); rc != DECOD_OK)
        return out.fail(refused(dump, rc, kind, false));
    opening(out, path, kind, false);
    const Shape s = stats_shape(dump, kind);
    const uint64_t end = dump.data_end();
    const uint64_t whole = end >= kRecords ? (end - kRecords) / s.size : 0;
    const uint64_t listed = std::min<uint64_t>(count, whole);
    out.field("record_size", s.size);
    out.field("object_id_bits", 8 * s.id_width);
    out.field("record_count", count);
    out.begin_list("records");
    out.print("{}: {} of kind {} ({} bytes, {}-bit object ids)\n", dump.name(),
              vzi::count_of(count, "statistics record", "statistics records"), kind, s.size, 8 * s.id_width);
    for (uint64_t i = 0; i < listed; ++i) {
        const uint64_t offset = kRecords + i * s.size;
        const uint8_t* r = dump.bytes.data() + offset;
        out.record(dump, offset, vzi::all_zero(r, s.size), [&] {
            const uint32_t id = s.id_width == 2 ? le16(r) : r[0];
            vzi::json rec;
            if (out.json()) rec = {{"index", i}, {"offset", offset}, {"object_id", id}};
            out.print("record {}: object {}, at offset {}\n", i, id, offset);
            show_counters(out, r, kStatsCountersFrom, s.size, rec);
            out.item(rec);
        });
    }
    out.end_list();
    if (!o.id.empty()) show_located(out, dump, kind, static_cast<uint32_t>(vzi::number_of(o.id)), s);
    if (count > whole) warn_short_list(out, dump, count, whole, s.size);
    vzi::warn_leftovers(out, dump, kRecords + listed * s.size, "statistics record");
    return out.done();
}

// Each record as the library locates it by its index: the three lists lie
// one after another, and the library places every kind's list.
int run_perf(vzi::Output& out, const vzi::Dump& dump, const std::string& path, uint8_t kind) {
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountPerfStats(dump.buffer(), dump.length(), kind, &count); rc != DECOD_OK)
        return out.fail(refused(dump, rc, kind, true));
    opening(out, path, kind, true);
    const uint32_t size = kPerfSize[kind - 1];
    out.field("record_size", size);
    out.field("record_count", count);
    out.begin_list("records");
    out.print("{}: {} of kind {} ({} bytes each)\n", dump.name(),
              vzi::count_of(count, "performance statistics record", "performance statistics records"), kind, size);
    uint32_t held = 0;
    for (; held < count; ++held) {
        const PerfStatsRecord* rec = nullptr;
        if (decod_locateBufferPerfStats(dump.buffer(), dump.length(), held, kind, &rec) != DECOD_OK) break;
        const auto* r = reinterpret_cast<const uint8_t*>(rec);
        const uint64_t offset = static_cast<uint64_t>(r - dump.bytes.data());
        out.record(dump, offset, vzi::all_zero(r, size), [&] {
            vzi::json doc;
            if (out.json()) doc = {{"index", held}, {"offset", offset}};
            out.print("record {} at offset {}\n", held, offset);
            show_counters(out, r, 0, size, doc);
            out.item(doc);
        });
    }
    out.end_list();
    if (held < count) warn_short_list(out, dump, count, held, size);
    // The data beyond the three lists, when all three counts are held.
    uint64_t lists_end = kRecords;
    for (uint8_t k = 1; k <= 3; ++k) {
        uint32_t n = 0;
        if (decod_getBufferCountPerfStats(dump.buffer(), dump.length(), k, &n) != DECOD_OK) {
            lists_end = dump.data_end();
            break;
        }
        lists_end += uint64_t{n} * kPerfSize[k - 1];
    }
    vzi::warn_leftovers(out, dump, lists_end, "performance statistics record");
    return out.done();
}

int run(const vzi::Options& opt, const StatsOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    // The library counts 0 records of a buffer whose dataLength is 0 before
    // it checks the length: a file too short for the header is refused here,
    // as every view refuses it.
    if (dump->bytes.size() < VZ_RESPONSE_HEADER_SIZE)
        return out.fail(vzi::buffer_refused(*dump, DECOD_ERR_BUFFER_LENGTH));
    const auto kind = static_cast<uint8_t>(vzi::number_of(o.kind));
    return o.perf ? run_perf(out, *dump, o.path, kind) : run_stats(out, *dump, o, kind);
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("stats", "records of a statistics or performance statistics dump");
    auto o = std::make_shared<StatsOptions>();
    sub->add_option("dump", o->path, "response buffer dump (- for standard input)")->required();
    sub->add_option("--kind", o->kind, "the kind of records: 1, 2 or 3")
        ->required()
        ->check(vzi::range_check(1, 3, "a statistics kind"));
    auto* perf = sub->add_flag("--perf", o->perf, "the dump is a performance statistics buffer");
    sub->add_option("--id", o->id, "locate the record of this object (the first at or above it)")
        ->check(vzi::range_check(0, UINT32_MAX, "an object id"))
        ->excludes(perf);
    sub->callback([&c, o] { c.run = [&c, o] { return run(c.options, *o); }; });
    vzi::example(sub, "vzdecode stats stats_ctrl.bin --kind 1 --id 1",
                 "each record's object id and counters, and the record the library locates for object 1");
    vzi::example(sub, "vzdecode stats perf_stats.bin --perf --kind 2", "the kind 2 performance records");
}

VZI_COMMAND("stats", setup);

}  // namespace
