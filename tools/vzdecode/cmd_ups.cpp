// vzdecode ups <dump>: the UPS status records of a UPS status buffer, each
// with its operating status, factory date and readings.
// vzdecode explain battery-status|battery|hold-time|ups-type|ups-detection|
// ups-action|psu-status|psu-type: battery, UPS and PSU words.
#include <memory>

#include "inspector.h"
#include "record_layouts.h"

namespace {

// UPS status record fields the view shows beside the library's texts: the
// operating state and power source codes and the three readings.
namespace layout = vzi::layout::ups_status;
// Byte offsets inside one record. run_ups adds them to the record's start, so the codes and
// readings it shows come from the record's own bytes, while the status and date texts come from
// library calls.
constexpr size_t kState = layout::state.offset, kSource = layout::source.offset,
                 kFactoryDate = layout::factory_date.offset, kLowReading = layout::low_reading.offset,
                 kHighReading = layout::high_reading.offset, kReading = layout::reading.offset;

struct UpsOptions {
    std::string path;
    // Kept as text because the command line fills them; run_ups turns them into numbers. By the
    // rule the view prints (high at or above, the others at or below), the defaults mark only the
    // extremes: a high reading from 255 up, a low or third reading of 0.
    std::string high_limit = "255", low_limit = "0", reading_limit = "0";
};

int run_ups(const vzi::Options& opt, const UpsOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    // The count is taken before anything is written, so a refused buffer yields only the failure,
    // with buffer_refused wording it from the dump's sizes.
    if (uint32_t rc = decod_getBufferCountUPSStatus(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    // Narrowing to a byte loses nothing here: setup's range checks keep all three limits within 0
    // to 255.
    const auto high = static_cast<uint8_t>(vzi::number_of(o.high_limit));
    const auto low = static_cast<uint8_t>(vzi::number_of(o.low_limit));
    const auto limit = static_cast<uint8_t>(vzi::number_of(o.reading_limit));
    // The library call takes two limits packed in one word: low in bits 24 to 31, high in bits 16
    // to 23, the rest zero. Low 10 and high 200 give 0x0AC80000. Each byte is widened first, since
    // shifting a plain promoted int by 24 could run into its sign bit. The third limit travels as
    // its own argument.
    const uint32_t limits = (uint32_t{low} << 24) | (uint32_t{high} << 16);
    out.field("file", o.path);
    out.field("ups_count", count);
    out.field("limits", {{"high_reading", high}, {"low_reading", low}, {"reading", limit}});
    out.begin_list("upss");
    if (!out.json())
        out.text(vzi::fitted(fmt::format("{}: {}", dump->name(),
                                         vzi::count_of(count, "UPS status record", "UPS status records")),
                             4));
    out.print("  critical at high reading >= {}, low reading <= {}, reading <= {}\n", high, low, limit);
    out.print("  {:>5}  {:<28}  {:<13}  {:>5}  {:>5}  {:>4}\n", "ups", "operating status", "factory date", "low",
              "high", "read");
    // Records by position: each is found at its own offset, not by a search.
    for (uint32_t i = 0; i < count; ++i) {
        const UpsStatus* ups = nullptr;
        // A record that cannot be located ends the loop but not the command: the list is still
        // closed and the leftover check still runs.
        if (decod_locateBufferUPSStatus(dump->buffer(), dump->length(), i, &ups) != DECOD_OK) break;
        const auto* p = reinterpret_cast<const uint8_t*>(ups);
        // Both texts start empty, so a call that writes nothing leaves an empty string, which the
        // table line below tests for in the status.
        char status[64] = "", date[32] = "";
        decod_getStringUPSOpStatus(status, sizeof status, ups, limits, limit);
        // The date's result code is kept for the JSON item, where a reader can tell why a date
        // text looks as it does; the table shows the text alone.
        const uint32_t date_rc = decod_getStringUPSFactoryDate(date, sizeof date, ups);
        // Position in the file: the header, then i whole records. The index is widened before the
        // multiplication so that the product is computed in 64 bits.
        const uint64_t offset = VZ_RESPONSE_HEADER_SIZE + uint64_t{i} * VZ_UPS_STATUS_SIZE;
        // The record's printing is passed as a callback together with its offset and whether all
        // its bytes are zero. The callback holds references to this iteration's locals, so it must
        // not be kept beyond the iteration.
        out.record(*dump, offset, vzi::all_zero(p, VZ_UPS_STATUS_SIZE), [&] {
            if (out.json()) {
                out.item(vzi::json{{"ups_id", i},
                                   {"offset", offset},
                                   {"state", p[kState] & 0x0F},
                                   {"source", p[kSource] & 0x03},
                                   {"op_status_text", status},
                                   {"factory_date", vzi::le16(p + kFactoryDate)},
                                   {"factory_date_text", date},
                                   {"factory_date_result", vzi::result_doc(date_rc)},
                                   {"low_reading", vzi::le16(p + kLowReading)},
                                   {"high_reading", vzi::le16(p + kHighReading)},
                                   {"reading", p[kReading]}});
                // Leaves the callback, not the loop; it keeps the table line below out of JSON
                // output.
                return;
            }
            out.print("  {:>5}  {:<28}  {:<13}  {:>5}  {:>5}  {:>4}\n", i,
                      status[0] ? std::string(status) : fmt::format("(state {}: no word)", p[kState] & 0x0F), date,
                      vzi::le16(p + kLowReading), vzi::le16(p + kHighReading), p[kReading]);
        });
    }
    out.end_list();
    // The expected end is worked out from the counted records, not from how many the loop reached,
    // so an early break does not turn counted records into leftovers.
    vzi::warn_leftovers(out, *dump, VZ_RESPONSE_HEADER_SIZE + uint64_t{count} * VZ_UPS_STATUS_SIZE,
                        "UPS status record");
    return out.done();
}

// A code from the command line, or the library's keyword for it.
struct Mode {
    std::string given;
};

// Tries the text as a number first and as a library keyword only if that fails, so a number out of
// range is a usage error and is never looked up as a keyword. The detection flag picks the keyword
// parser, the word lookup and the output key together; these must stay paired.
int explain_mode(const vzi::Options& opt, const Mode& m, bool detection) {
    uint64_t code = 0;
    uint8_t mode = 0;
    if (vzi::parse_number(m.given, &code)) {
        // The word lookups take a signed byte, so 127 is the highest code that keeps its value;
        // 200 would arrive there as -56. No library call has been made yet, hence no result code
        // in this problem.
        if (code > 127)
            return vzi::fail(opt, {"usage", fmt::format("{}: {} is out of range; a mode code is from 0 to 127",
                                                        detection ? "mode" : "action", code),
                                   std::nullopt, vzi::kExitUsage});
        mode = static_cast<uint8_t>(code);
    } else {
        const uint32_t rc = detection ? decod_setCmdlineDetectionMode(m.given.c_str(), &mode)
                                      : decod_setActionMode(m.given.c_str(), &mode);
        // Here the library itself refused the word, so its result code goes along and the exit
        // code differs from the out-of-range case.
        if (rc != DECOD_OK)
            return vzi::fail(opt, {vzi::printable(m.given),
                                   detection ? "not a detection mode (auto, enable, disable)"
                                             : "not an action (none, shutdown)",
                                   rc, vzi::kExitRefused});
    }
    const char* word = detection ? decod_getStringDetection(static_cast<int8_t>(mode))
                                 : decod_getStringAction(static_cast<int8_t>(mode));
    const char* key = detection ? "detection" : "action";
    return vzi::emit(opt, {{key, mode}, {std::string(key) + "_text", word}},
                     fmt::format("UPS {} {}: {}\n", key, mode, word));
}

// Battery fields from the command line, in the records the library reads.
struct BatteryArgs {
    std::string status = "0", date = "0", serial = "0", model_code = "0", cell_type = "0", chemistry;
    std::string capacity = "0", memory_size = "0", memory_speed = "0";
};

// Builds a zeroed record of the minimum size and fills just the fields the options cover: capacity
// at bytes 40 and 41, low byte first, and the cell type at byte 47. Capacity 1403 (0x057B) is
// stored as 0x7B, 0x05.
std::vector<uint8_t> battery_record(const BatteryArgs& a) {
    std::vector<uint8_t> r(VZ_BATTERY_INFO_MIN_SIZE, 0);
    const auto capacity = static_cast<uint16_t>(vzi::number_of(a.capacity));
    r[40] = static_cast<uint8_t>(capacity);
    r[41] = static_cast<uint8_t>(capacity >> 8);
    r[47] = static_cast<uint8_t>(vzi::number_of(a.cell_type));
    return r;
}

// The model code is stored low byte first at 304 and 305: 0x0111 becomes 0x11, 0x01. The other
// bytes stay zero.
std::vector<uint8_t> identity_record(const BatteryArgs& a) {
    std::vector<uint8_t> r(VZ_CTRL_IDENTITY_MIN_SIZE, 0);
    const auto code = static_cast<uint16_t>(vzi::number_of(a.model_code));
    r[304] = static_cast<uint8_t>(code);
    r[305] = static_cast<uint8_t>(code >> 8);
    return r;
}

std::vector<uint8_t> memory_record(const BatteryArgs& a) {
    std::vector<uint8_t> r(VZ_CTRL_MEMORY_MIN_SIZE, 0);
    const auto speed = static_cast<uint16_t>(vzi::number_of(a.memory_speed));
    const auto size = static_cast<uint32_t>(vzi::number_of(a.memory_size));
    r[254] = static_cast<uint8_t>(speed);
    r[255] = static_cast<uint8_t>(speed >> 8);
    // Four bytes, lowest first, at 260 to 263: a size of 0x40000 becomes 00 00 04 00.
    for (int i = 0; i < 4; ++i) r[260 + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
    return r;
}

int explain_battery(const vzi::Options& opt, const BatteryArgs& a) {
    const auto status = static_cast<uint8_t>(vzi::number_of(a.status));
    const auto date = static_cast<uint32_t>(vzi::number_of(a.date));
    const auto serial = static_cast<uint16_t>(vzi::number_of(a.serial));
    // These vectors own the bytes that the casts below point into, so they have to live until the
    // last library call that reads them.
    const auto battery = battery_record(a);
    const auto identity = identity_record(a);
    char date_text[48] = "", serial_text[16] = "", chemistry_text[16] = "", cell_text[16] = "";
    decod_getStringBatteryDate(date_text, sizeof date_text, date);
    decod_getStringBatterySerialNum(serial_text, sizeof serial_text, serial,
                                    reinterpret_cast<const CtrlIdentityRecord*>(identity.data()));
    uint8_t chemistry[VZ_BATTERY_CHEMISTRY_SIZE] = {};
    // Copies at most the field's size and leaves the rest zero, so LION is followed by zero bytes.
    // A text that fills the field has no terminator; it is a fixed-size field, not a C string.
    std::copy_n(a.chemistry.begin(), std::min(a.chemistry.size(), sizeof chemistry), chemistry);
    decod_getStringBatteryChemistryType(chemistry_text, sizeof chemistry_text, chemistry);
    decod_getStringBatteryCellType(cell_text, sizeof cell_text, reinterpret_cast<const BatteryInfo*>(battery.data()));
    const char* word = decod_getStringBatteryStatus(status);
    // The date's low 16 bits are reported here and in the text, though the library call above is
    // given the full 32-bit value: 0x00015A6E is shown as 0x5A6E.
    vzi::json doc = {{"status", status}, {"status_text", word}, {"manufacture_date", date & 0xFFFF},
                     {"manufacture_date_text", date_text}, {"serial_number", serial},
                     {"model_code", vzi::number_of(a.model_code)}, {"serial_number_text", serial_text}};
    // Cut to the same length as the copy above, so the output shows the bytes the library was
    // given rather than all that was typed.
    vzi::put_text(doc, "chemistry", a.chemistry.substr(0, VZ_BATTERY_CHEMISTRY_SIZE));
    vzi::put_text(doc, "chemistry_text", chemistry_text);
    doc["cell_type"] = battery[47];
    doc["cell_type_text"] = cell_text;
    std::string text = fmt::format("battery status {}: {}\n", status, word);
    text += fmt::format("  made:       {} (packed {})\n", date_text, vzi::hex(date & 0xFFFF, 4));
    text += fmt::format("  serial:     {} (controller model {})\n", serial_text,
                        vzi::hex(static_cast<uint32_t>(vzi::number_of(a.model_code)), 4));
    text += fmt::format("  chemistry:  {}\n  cells:      {} (code {})\n", vzi::printable(chemistry_text), cell_text,
                        battery[47]);
    return vzi::emit(opt, doc, text);
}

int explain_hold_time(const vzi::Options& opt, const BatteryArgs& a) {
    const auto battery = battery_record(a);
    const auto identity = identity_record(a);
    const auto memory = memory_record(a);
    const auto* b = reinterpret_cast<const BatteryInfo*>(battery.data());
    const auto* c = reinterpret_cast<const CtrlIdentityRecord*>(identity.data());
    const auto* m = reinterpret_cast<const CtrlMemoryRecord*>(memory.data());
    // Starts at 0 with an empty text because neither call's result is checked; whatever they leave
    // in place is what gets reported. Both calls read the same three records.
    uint32_t hours = 0;
    char text[32] = "";
    decod_getNumberBatteryHoldTime(&hours, b, c, m);
    decod_getStringBatteryHoldTime(text, sizeof text, b, c, m);
    const uint64_t code = vzi::number_of(a.model_code);
    vzi::json doc = {{"capacity", vzi::number_of(a.capacity)}, {"model_code", code},
                     {"memory_size", vzi::number_of(a.memory_size)}, {"memory_speed", vzi::number_of(a.memory_speed)},
                     {"hold_time_hours", hours}, {"hold_time_text", text}};
    return vzi::emit(opt, doc,
                     fmt::format("battery capacity {} on controller model {} with memory size {}, speed {}: {}\n",
                                 vzi::number_of(a.capacity), vzi::hex(static_cast<uint32_t>(code), 4),
                                 vzi::hex(static_cast<uint32_t>(vzi::number_of(a.memory_size))),
                                 vzi::number_of(a.memory_speed), text));
}

// An explain subcommand showing the word of one code (0 to `hi`).
using WordOf = const char* (*)(uint64_t);
void code_word(vzi::Command& c, CLI::App* explain, const char* name, const char* description, uint64_t hi,
               const char* what, const char* key, WordOf word, const std::string& example) {
    // Held by a shared pointer because the command line is parsed after this function has
    // returned: the option writes into the string and the callbacks' copies of the pointer keep it
    // alive.
    auto code = std::make_shared<std::string>();
    auto* sub = explain->add_subcommand(name, description);
    sub->add_option("code", *code, "code, decimal or 0x hex")
        ->required()
        ->check(vzi::range_check(0, hi, fmt::format("a {} code", what)));
    // Parsing only stores the action in c.run; the lookup happens when that is called. The command
    // is held by reference and the names as bare pointers, so they must outlive the callback;
    // string literals do.
    sub->callback([&c, code, what, key, word] {
        c.run = [&c, code, what, key, word] {
            const uint64_t v = vzi::number_of(*code);
            return vzi::emit(c.options, {{key, v}, {std::string(key) + "_text", word(v)}},
                             fmt::format("{} {}: {}\n", what, vzi::hex(static_cast<uint32_t>(v), 2), word(v)));
        };
    });
    vzi::example(sub, example, fmt::format("the word of a {} code", what));
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ups", "UPS status records: operating status, factory date, readings");
    // The options live in shared storage for the same reason as in code_word: they are filled and
    // read after setup has returned.
    auto o = std::make_shared<UpsOptions>();
    sub->add_option("dump", o->path, "UPS status dump (- for standard input)")->required();
    sub->add_option("--high-limit", o->high_limit, "the high reading is critical at or above this")
        ->check(vzi::range_check(0, 255, "a limit"))
        ->capture_default_str();
    sub->add_option("--low-limit", o->low_limit, "the low reading is critical at or below this")
        ->check(vzi::range_check(0, 255, "a limit"))
        ->capture_default_str();
    sub->add_option("--reading-limit", o->reading_limit, "the third reading is critical at or below this")
        ->check(vzi::range_check(0, 255, "a limit"))
        ->capture_default_str();
    sub->callback([&c, o] { c.run = [&c, o] { return run_ups(c.options, *o); }; });
    vzi::example(sub, "vzdecode ups ups_status.bin --reading-limit 20", "each UPS's operating status and factory date");

    auto* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    code_word(c, explain, "battery-status", "the word of a battery status code", 255, "battery status", "status",
              [](uint64_t v) { return decod_getStringBatteryStatus(static_cast<uint8_t>(v)); },
              "vzdecode explain battery-status 3");
    code_word(c, explain, "psu-status", "the word of a PSU status code", 255, "PSU status", "status",
              [](uint64_t v) { return decod_getStringPsuStatus(static_cast<uint8_t>(v)); },
              "vzdecode explain psu-status 0x11");
    code_word(c, explain, "psu-type", "the word of an enclosure's power-supply arrangement", 127, "PSU arrangement",
              "psu_type", [](uint64_t v) { return decod_getStringPSUType(static_cast<int8_t>(v)); },
              "vzdecode explain psu-type 2");
    code_word(c, explain, "ups-type", "the word of a UPS type code", 127, "UPS type", "ups_type",
              [](uint64_t v) { return decod_getStringUPSType(static_cast<int8_t>(v)); }, "vzdecode explain ups-type 1");

    // One set of arguments serves both subcommands, and their model code options write to the same
    // field.
    auto a = std::make_shared<BatteryArgs>();
    auto* bt = explain->add_subcommand("battery", "a battery's status, date, serial number, chemistry and cells");
    bt->add_option("--status", a->status, "status code")->check(vzi::range_check(0, 255, "a battery status"));
    bt->add_option("--date", a->date, "packed manufacture date")->check(vzi::range_check(0, UINT32_MAX, "a packed date"));
    bt->add_option("--serial", a->serial, "serial number")->check(vzi::range_check(0, 65535, "a serial number"));
    bt->add_option("--model-code", a->model_code, "controller model code (family, revision)")
        ->check(vzi::range_check(0, 65535, "a model code"));
    bt->add_option("--chemistry", a->chemistry, "chemistry field, up to 6 bytes");
    bt->add_option("--cell-type", a->cell_type, "cell type code")->check(vzi::range_check(0, 255, "a cell type"));
    bt->callback([&c, a] { c.run = [&c, a] { return explain_battery(c.options, *a); }; });
    vzi::example(bt, "vzdecode explain battery --status 2 --date 0x5A6E --serial 1234 --chemistry LION --cell-type 4",
                 "a battery's words");

    auto* ht = explain->add_subcommand("hold-time", "hours a battery holds the controller's cache");
    ht->add_option("--capacity", a->capacity, "battery capacity")->required()->check(vzi::range_check(0, 65535, "a capacity"));
    // Required here but optional for battery, where a missing model code counts as 0. Memory size
    // and speed may be left out and then also count as 0.
    ht->add_option("--model-code", a->model_code, "controller model code (family, revision)")
        ->required()
        ->check(vzi::range_check(0, 65535, "a model code"));
    ht->add_option("--memory-size", a->memory_size, "controller memory size")
        ->check(vzi::range_check(0, UINT32_MAX, "a memory size"));
    ht->add_option("--memory-speed", a->memory_speed, "controller memory speed")
        ->check(vzi::range_check(0, 65535, "a memory speed"));
    ht->callback([&c, a] { c.run = [&c, a] { return explain_hold_time(c.options, *a); }; });
    vzi::example(ht, "vzdecode explain hold-time --capacity 1403 --model-code 0x0111 --memory-size 0x40000",
                 "hours the battery holds the cache");

    auto mode = std::make_shared<Mode>();
    auto* ud = explain->add_subcommand("ups-detection", "a UPS detection mode: code or keyword");
    // No range check here, as a keyword is valid too; explain_mode sorts out numbers, keywords and
    // errors.
    ud->add_option("mode", mode->given, "code, or auto, enable, disable")->required();
    ud->callback([&c, mode] { c.run = [&c, mode] { return explain_mode(c.options, *mode, true); }; });
    vzi::example(ud, "vzdecode explain ups-detection Enable", "the detection mode a keyword sets");
    auto* ua = explain->add_subcommand("ups-action", "a UPS action: code or keyword");
    ua->add_option("action", mode->given, "code, or none, shutdown")->required();
    // Reads the same Mode as ups-detection; the false argument is what makes explain_mode treat
    // the text as an action.
    ua->callback([&c, mode] { c.run = [&c, mode] { return explain_mode(c.options, *mode, false); }; });
    vzi::example(ua, "vzdecode explain ups-action shutdown", "the action a keyword sets");
}

VZI_COMMAND("ups", setup);

}  // namespace
