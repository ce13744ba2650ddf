// vzdecode events <dump>: the event log as a front end shows it, one event
// after the other: the device it concerns, its class and code, its
// event-specific data, the percentage of progress events and, where the user
// says where the records keep it, the time.
// vzdecode progress <kind> <dump>: the records of a background activity's
// progress buffer; migration progress records listed with their ids.
// vzdecode explain bga-state | rebuild-type | sc-status <code>: the words of
// an activity's state, a rebuild's type and a spare check's result.
#include <memory>

#include "inspector.h"
#include "progress_kinds.h"
#include "record_layouts.h"

namespace {

using vzi::le16;
using vzi::le32;

// Event record fields the front end reads itself to show them next to the
// library's texts (the library reads them too, but hands out no value); their
// offsets are those of the record layout table.
namespace event {
namespace layout = vzi::layout::event;
constexpr uint32_t kEnclosure = layout::enclosure_index.offset;    // u8, from 0
constexpr uint32_t kController = layout::controller_index.offset;  // u8, from 0
constexpr uint32_t kDevice = layout::device_index.offset;          // u16
constexpr uint32_t kCode = layout::code.offset;                    // u16
constexpr uint32_t kClass = layout::event_class.offset;            // u16
constexpr uint32_t kPercent = layout::percent.offset;              // u8, of progress events
// The last offset a 4-byte stamp fits at.
constexpr uint64_t kLastStampOffset = VZ_EVENT_RECORD_SIZE - 4;
}  // namespace event

// The problem of a progress or event buffer the library refused: a buffer
// shorter than its header says, or data that is no whole number of records.
vzi::Problem refused(const vzi::Dump& dump, uint32_t rc, uint32_t record_size, const char* record) {
    const bool short_dump = dump.bytes.size() < VZ_RESPONSE_HEADER_SIZE + uint64_t{dump.data_length()};
    if (short_dump || rc != DECOD_ERR_BUFFER_LENGTH) {
        // The words of a dump shorter than its header says, with the code
        // the library gave.
        vzi::Problem p = vzi::buffer_refused(dump, short_dump ? DECOD_ERR_BUFFER_LENGTH : rc);
        p.code = rc;
        return p;
    }
    const uint32_t data = dump.data_length();
    return {dump.name(),
            fmt::format("header says {}, not a whole number of {}-byte {}s ({} and {})",
                        vzi::count_of(data, "data byte", "data bytes"), record_size, record, vzi::count_of(data / record_size, "record", "records"),
                        vzi::count_of(data % record_size, "byte", "bytes")),
            rc, vzi::kExitRefused};
}

// ---- events ------------------------------------------------------------------

struct EventsOptions {
    std::string path;
    std::string stamp_offset;  // empty: the records' stamp is not shown
    std::string location;      // empty: not given
};

// The time of an event from the u32 stamp at the offset the user gave.
struct Stamp {
    uint32_t value = 0;
    uint32_t result = DECOD_OK;
    char text[64] = "";
};

int run_events(const vzi::Options& opt, const EventsOptions& o) {
    vzi::Output out(opt);
    std::optional<uint8_t> location;
    if (!o.location.empty()) {
        location = static_cast<uint8_t>(vzi::number_of(o.location));
        if (const uint32_t rc = decod_validateEventLocation(*location); rc != DECOD_OK)
            return out.fail({"--location",
                             fmt::format("{} is not an event location; the library accepts 1, 2 and 4", *location), rc,
                             vzi::kExitRefused});
    }
    std::optional<uint32_t> stamp_at;
    if (!o.stamp_offset.empty()) stamp_at = static_cast<uint32_t>(vzi::number_of(o.stamp_offset));

    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    if (const uint32_t rc = decod_getBufferCountEventInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(refused(*dump, rc, VZ_EVENT_RECORD_SIZE, "event record"));

    out.field("file", o.path);
    out.field("location", location ? vzi::json(*location) : vzi::json());
    out.field("stamp_offset", stamp_at ? vzi::json(*stamp_at) : vzi::json());
    out.field("event_count", count);
    out.begin_list("events");
    out.print("{}: {}{}{}\n", dump->name(), vzi::count_of(count, "event", "events"),
              location ? fmt::format(", location {}", *location) : std::string(),
              stamp_at ? fmt::format(", stamps at record offset {}", *stamp_at) : std::string());

    const uint8_t* base = dump->bytes.data() + VZ_RESPONSE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = VZ_RESPONSE_HEADER_SIZE + uint64_t{i} * VZ_EVENT_RECORD_SIZE;
        const uint8_t* r = base + uint64_t{i} * VZ_EVENT_RECORD_SIZE;
        const auto* ev = reinterpret_cast<const EventRecord*>(r);
        const uint16_t cls = le16(r + event::kClass), code = le16(r + event::kCode);

        // The device text; a class and code the library has no word for
        // leave the text as it was: empty.
        char device[64] = "";
        decod_getStringEventDeviceId(device, sizeof device, ev);
        char data[80] = "";
        decod_getStrEventSpecificData(data, sizeof data, ev);
        // The library appends the percentage of progress events only; the
        // text stays empty for every other event.
        char percent[32] = "";
        uint32_t percent_size = sizeof percent;
        decod_appendEventPercentString(percent, &percent_size, ev);
        const bool progress = percent[0] != '\0';
        Stamp stamp;
        if (stamp_at) {
            stamp.value = le32(r + *stamp_at);
            stamp.result = decod_getStringEventTimeStamp(stamp.text, sizeof stamp.text, stamp.value);
            if (stamp.result != DECOD_OK)
                out.warn_each(dump->name(), "stamp", [&] {
                    return fmt::format("the stamp {} of event {} is no local time the host can show; it is shown "
                                       "as a number ({})",
                                       stamp.value, i, vzi::code_name(stamp.result));
                });
        }

        out.record(*dump, offset, vzi::all_zero(r, VZ_EVENT_RECORD_SIZE), [&] {
            if (out.json()) {
                vzi::Flat e;
                e.number("index", i)
                    .number("offset", offset)
                    .number("event_class", cls)
                    .number("event_code", code)
                    .number("device_index", le16(r + event::kDevice))
                    .number("enclosure_index", r[event::kEnclosure])
                    .number("controller_index", r[event::kController])
                    .maybe_text("device_text", device[0] != '\0' ? device : nullptr)
                    .text("specific_data_text", data)
                    .maybe("percent", progress ? std::optional<uint64_t>(r[event::kPercent]) : std::nullopt)
                    .maybe_text("percent_text", progress ? percent : nullptr);
                if (stamp_at)
                    e.number("stamp", stamp.value).text("time_text", stamp.text).value("time_result",
                                                                                      vzi::result_doc(stamp.result));
                else
                    e.null("stamp").null("time_text").null("time_result");
                out.item(e);
                return;
            }
            out.print("event {}: {} (class {}, code {} ({})){}\n", i, device[0] != '\0' ? vzi::printable(device) : "-",
                      cls, code, vzi::hex(code, 4),
                      stamp_at ? fmt::format(", {}{}", stamp.text, stamp.result == DECOD_OK ? "" : " (no local time)")
                               : std::string());
            out.print("  data {}\n", data);
            if (progress) out.print("  progress {}% \"{}\"\n", r[event::kPercent], vzi::printable(percent));
        });
    }
    out.end_list();
    vzi::warn_leftovers(out, *dump, VZ_RESPONSE_HEADER_SIZE + uint64_t{count} * VZ_EVENT_RECORD_SIZE,
                        "event record");
    return out.done();
}

// ---- progress ----------------------------------------------------------------

using vzi::progress::ProgressKind;
using vzi::progress::kKinds;

constexpr const ProgressKind& kMigration = kKinds[5];
// The u16 id of a migration progress record (the record layout table).
constexpr uint32_t kMigrationId = vzi::layout::migration_progress::id.offset;

// The migration records in buffer order, with the one the library's locate
// hands out for the id asked for marked: one locate, then one pass.
void list_migration(vzi::Output& out, const vzi::Dump& dump, uint32_t count, std::optional<uint16_t> search) {
    uint64_t located_at = 0;  // 0: none
    if (search) {
        const MigrationProgressRecord* found = nullptr;
        const uint32_t rc = decod_locateBufferMigrationProg(dump.buffer(), dump.length(), *search, &found);
        const auto* at = reinterpret_cast<const uint8_t*>(found);
        if (rc == DECOD_OK) located_at = static_cast<uint64_t>(at - dump.bytes.data());
        out.field("located", {{"result", vzi::result_doc(rc)},
                              {"offset", rc == DECOD_OK ? vzi::json(located_at) : vzi::json()},
                              {"id", rc == DECOD_OK ? vzi::json(le16(at + kMigrationId)) : vzi::json()}});
        if (rc != DECOD_OK)
            out.print("  no record at or above id {}: {} ({})\n", *search, vzi::code_words(rc), vzi::code_name(rc));
    }
    out.begin_list("records");
    const uint8_t* base = dump.bytes.data() + VZ_RESPONSE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = VZ_RESPONSE_HEADER_SIZE + uint64_t{i} * VZ_MIGRATION_PROGRESS_SIZE;
        const uint16_t id = le16(base + uint64_t{i} * VZ_MIGRATION_PROGRESS_SIZE + kMigrationId);
        const bool located = located_at == offset;
        const bool blank = !located && vzi::all_zero(base + uint64_t{i} * VZ_MIGRATION_PROGRESS_SIZE,
                                                     VZ_MIGRATION_PROGRESS_SIZE);
        out.record(dump, offset, blank, [&] {
            if (out.json())
                out.item(
                    vzi::Flat().number("index", i).number("offset", offset).number("id", id).truth("located", located));
            else
                out.print("  record {}: id {} at offset {}{}\n", i, id, offset,
                          located ? fmt::format("  <- the first at or above id {}", *search) : std::string());
        });
    }
    out.end_list();
}

int run_progress(const vzi::Options& opt, const ProgressKind& kind, const std::string& path,
                 const std::string& search_text) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    if (const uint32_t rc = kind.count(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(refused(*dump, rc, kind.size, kind.record));
    std::optional<uint16_t> search;
    if (!search_text.empty()) search = static_cast<uint16_t>(vzi::number_of(search_text));

    out.field("file", path);
    out.field("kind", kind.name);
    out.field("record_size", kind.size);
    out.field("record_count", count);
    out.print("{}: {} ({} bytes each)\n", dump->name(),
              vzi::count_of(count, kind.record, std::string(kind.record) + "s"), kind.size);
    if (&kind == &kMigration) {
        out.field("search_id", search ? vzi::json(*search) : vzi::json());
        list_migration(out, *dump, count, search);
    }
    vzi::warn_leftovers(out, *dump, VZ_RESPONSE_HEADER_SIZE + uint64_t{count} * kind.size, kind.record);
    return out.done();
}

// ---- explain -----------------------------------------------------------------

struct Words {
    const char* sub;
    const char* help;
    const char* field;  // the JSON name of the code
    const char* what;   // the code in words, for the text line
    const char* (*text)(uint8_t);
    const char* example;
    const char* example_what;
};

constexpr Words kWords[] = {
    {"bga-state", "the word of a background activity's state code", "bga_state", "background activity state",
     decod_getStringBGAState, "17", "the word of state 17: Queued-Paused"},
    {"rebuild-type", "the word of a rebuild's type code", "rebuild_type", "rebuild type", decod_getStringRebuildType,
     "2", "the word of rebuild type 2: PDM"},
    {"sc-status", "the word of a spare check's result code", "sc_status", "spare check status",
     decod_getStringSCStatus, "3", "the word of spare check result 3: Sick"},
};

int explain_words(const vzi::Options& opt, const Words& w, uint8_t code) {
    const char* text = w.text(code);
    return vzi::emit(opt, {{w.field, code}, {std::string(w.field) + "_text", text}},
                     fmt::format("{} {}: {}\n", w.what, code, text));
}

void setup(vzi::Command& c) {
    // events
    auto ev = std::make_shared<EventsOptions>();
    auto* events = c.root.add_subcommand("events", "the events of an event log dump, as a front end shows them");
    events->add_option("dump", ev->path, "response buffer dump (- for standard input)")->required();
    events->add_option("--stamp-offset", ev->stamp_offset,
                       "offset in the 64-byte record of the u32 time stamp, where the dump keeps one (0 to 60)")
        ->check(vzi::range_check(0, event::kLastStampOffset, "a stamp's offset in the event record"));
    events->add_option("--location", ev->location, "the event location the log was read from (1, 2 or 4)")
        ->check(vzi::range_check(0, 0xFF, "an event location code"));
    events->callback([&c, ev] { c.run = [&c, ev] { return run_events(c.options, *ev); }; });
    vzi::example(events, "vzdecode events events.bin --stamp-offset 0",
                 "each event's device, class and code, data and progress, with the time kept at offset 0");

    // progress
    CLI::App* progress = vzi::group(c.root, "progress", "the records of a background activity's progress buffer");
    for (const ProgressKind& kind : kKinds) {
        auto path = std::make_shared<std::string>();
        auto search = std::make_shared<std::string>();
        auto* sub = progress->add_subcommand(kind.name, fmt::format("count the {}s of a dump", kind.record));
        sub->add_option("dump", *path, "response buffer dump (- for standard input)")->required();
        if (&kind == &kMigration) {
            sub->description("the migration progress records of a dump with their ids");
            sub->add_option("--id", *search, "mark the first record whose id is at or above this one, as the library "
                                             "locates it")
                ->check(vzi::range_check(0, 0xFFFF, "a record id"));
            vzi::example(sub, "vzdecode progress migration progress_migration.bin --id 3",
                         "the migration records, the first at or above id 3 marked");
        }
        const ProgressKind* k = &kind;
        sub->callback([&c, k, path, search] {
            c.run = [&c, k, path, search] { return run_progress(c.options, *k, *path, *search); };
        });
    }
    vzi::example(progress->get_subcommand("rc"), "vzdecode progress rc progress_rc.bin",
                 "the number of redundancy check progress records");

    // explain
    CLI::App* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    for (const Words& w : kWords) {
        auto code = std::make_shared<std::string>();
        auto* sub = explain->add_subcommand(w.sub, w.help);
        sub->add_option("code", *code, "the code, 0 to 255, decimal or 0x hex")
            ->required()
            ->check(vzi::range_check(0, 0xFF, fmt::format("a {} code", w.what)));
        const Words* words = &w;
        sub->callback([&c, words, code] {
            c.run = [&c, words, code] {
                return explain_words(c.options, *words, static_cast<uint8_t>(vzi::number_of(*code)));
            };
        });
        vzi::example(sub, fmt::format("vzdecode explain {} {}", w.sub, w.example), w.example_what);
    }
}

VZI_COMMAND("events", setup);

}  // namespace
