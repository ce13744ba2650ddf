// vzdecode encl <info-dump> --status <status-dump>...: the enclosure screen.
// Per enclosure record of the information dump: its summary state and detail
// line, the PSUs, fans and blowers, temperatures, voltages, slots, batteries
// and FRU counts, read from the enclosure's status dump.
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "encl_walk.h"
#include "inspector.h"
#include "record_layouts.h"

namespace {

using namespace vzi::encl_walk;

// Detail text size the summary asks for.
constexpr uint16_t kDetailSize = 256;

// A battery record: the view reads its u16 capacity at 40, the library its
// u8 cell type code at 47; records of up to 4096 bytes are accepted.
constexpr size_t kBatteryRecordMax = 4096;
// show_batteries indexes a battery record with these two offsets and checks no length of its own,
// so the minimum size that run_encl passes to read_record has to cover both fields.
constexpr size_t kBatteryCapacity = vzi::layout::battery_info::capacity.offset,
                 kBatteryCellType = vzi::layout::battery_info::cell_type.offset;

// The lists are matched by position: status[n] and battery_status[n] belong to the nth record of
// the walk, while batteries are dealt out one after another across the enclosures. An empty
// settings, fru or settings_dir means the option was not given.
struct EnclOptions {
    std::string info;
    std::vector<std::string> status;
    std::string settings, fru, settings_dir;
    std::vector<std::string> battery_status;  // per enclosure: codes, or "none"
    std::vector<std::string> batteries;       // battery records, in battery order
};

// What the user gave about one enclosure's batteries: the status codes
// (none when not given) and the battery records, one per battery as far as
// they go.
struct BatteryFacts {
    // Null means no codes were given for this enclosure, which differs from an empty list: with an
    // empty list show_batteries still prints a row per battery, with "-" for the status. Points
    // into run_encl's vector and owns nothing.
    const std::vector<uint8_t>* codes = nullptr;
    // The first record that belongs to this enclosure, inside the one vector run_encl holds for
    // all of them. With a record_count of 0 it may point at the vector's end, so only indexes
    // below record_count may be read.
    const vzi::Dump* records = nullptr;
    size_t record_count = 0;
};

// An enclosure type is a letter for most models: 'T' in text, "T" in JSON;
// any other byte in hex.
std::string type_text(uint8_t type, bool quoted = true) {
    // The letter form covers 0x21 to 0x7E, the visible ASCII characters; a space (0x20) goes to
    // hex as well, since it would not show. For example 0x54 gives 'T' and 0x05 is written in hex.
    if (type < 0x21 || type >= 0x7F) return vzi::hex(type, 2);
    const std::string letter(1, static_cast<char>(type));
    return quoted ? "'" + letter + "'" : letter;
}

// Where the temperature thresholds come from: the threshold file or the
// library's built-in table.
struct SensorThresholds {
    // Decides which numbers hold: warning and critical when true, threshold when false. The
    // location is filled in either way.
    bool from_file = false;
    std::string location;
    uint8_t warning = 0, critical = 0, threshold = 0;
};

// Asks the library's file lookup first and falls back to its built-in table, so a sensor is
// described by one source and the two are not mixed. Index i counts from 0 within the enclosure.
SensorThresholds thresholds_of(vzi::Output& out, const std::string& where, const Model& m, uint8_t i) {
    SensorThresholds t;
    char text[64] = "";
    uint8_t w = 0, c = 0;
    const uint32_t rc = decod_getEnclTempSensorLocation2(m.info(), text, sizeof text, i, &w, &c);
    // A DECOD_OK answer with an empty location and 99 for both values is not taken as an entry and
    // goes on to the built-in table. If one of the three differs, as with an empty location,
    // warning 55 and critical 99, the file's answer is used.
    if (rc == DECOD_OK && (text[0] != '\0' || w != 99 || c != 99)) {
        t.from_file = true;
        t.location = text;
        t.warning = w;
        t.critical = c;
        return t;
    }
    // A malformed entry is reported but does not end the lookup, and other failures fall through
    // without a word. The message names the enclosure and controller type but no sensor, so it
    // reads the same for each sensor of one enclosure.
    if (rc == DECOD_ERR_XML)
        out.warn_each(where, "xml", [&] {
            return fmt::format("the threshold file's entry for enclosure type {}, controller type {} is malformed "
                               "(DECOD_ERR_XML); built-in thresholds are shown",
                               type_text(m.type()), vzi::hex(m.ctrl(), 4));
        });
    // The result of this call is not looked at: if it leaves the buffers untouched, the location
    // stays empty and the threshold 0.
    char builtin[64] = "";
    uint8_t threshold = 0;
    decod_getEnclTempSensorLocation(m.info(), builtin, sizeof builtin, i, &threshold);
    t.location = builtin;
    t.threshold = threshold;
    return t;
}

// The second number is passed to the library for its choice of words; sensors pass their own
// presence byte, the controller temperature a constant 1. The returned string is a copy, so the
// local buffer may go away.
std::string temperature_text(uint8_t celsius, uint8_t present) {
    char text[32] = "";
    decod_getStringTemperature(text, sizeof text, celsius, present);
    return text;
}

// A line of the text output, broken within 100 columns with the lines
// after the first indented by `indent` (nothing in JSON mode).
template <class... A>
void say(vzi::Output& out, size_t indent, fmt::format_string<A...> f, A&&... args) {
    // The arguments are formatted in text mode only. The first line's own leading spaces are part
    // of the format string, since indent applies to the lines after it.
    if (!out.json()) out.text(vzi::fitted(fmt::format(f, std::forward<A>(args)...), indent));
}

// The enclosure's batteries (byte 9 counts them) with the status codes and
// the battery records the user gave. When neither was given the text says so
// in one line; JSON lists them with those fields null.
vzi::json show_batteries(vzi::Output& out, const Model& m, const BatteryFacts& facts) {
    // Prints the rows itself in text mode and returns the array for JSON mode, so a caller needs
    // the call in both modes and its place in the text follows from where it is made.
    vzi::json list = vzi::json::array();
    const std::string count = vzi::count_of(m.batteries(), "battery", "batteries");
    if (m.batteries() == 0 || (!facts.codes && facts.record_count == 0)) {
        say(out, 6, "  {}{}", count, m.batteries() ? ": no status codes or records given" : "");
        // Text stops after the one line, while JSON goes on to the loop unless there are no
        // batteries. With 2 batteries and nothing given, text shows a single line and JSON gets 2
        // entries whose status and record fields are null.
        if (!out.json() || m.batteries() == 0) return list;
    } else {
        say(out, 6, "  {}", count);
    }
    // The enclosure's own battery count drives the loop, so surplus codes are not read and
    // batteries without a code still get a row.
    for (uint32_t b = 0; b < m.batteries(); ++b) {
        // With 2 batteries and the codes {3}, battery 0 is coded with 3 and battery 1 is not. The
        // 0 then stored in code is only a filler: text shows "-" and JSON null, so a missing code
        // cannot be mistaken for a given 0.
        const bool coded = facts.codes && b < facts.codes->size();
        const uint8_t code = coded ? (*facts.codes)[b] : 0;
        const vzi::Dump* record = b < facts.record_count ? &facts.records[b] : nullptr;
        // A view laid over the bytes of the dump, valid as long as run_encl's vector of records
        // stands unchanged.
        const auto* info = record ? reinterpret_cast<const BatteryInfo*>(record->bytes.data()) : nullptr;
        const char* word = coded ? decod_getStringBatteryStatus(code) : "-";
        std::string cells = "-", capacity = "-";
        if (info) {
            cells = vzi::library_text<32>([&](char* t, uint32_t z) { decod_getStringBatteryCellType(t, z, info); });
            capacity = std::to_string(vzi::le16(record->bytes.data() + kBatteryCapacity));
        }
        if (out.json()) {
            list.push_back({{"battery_id", b},
                            {"status", coded ? vzi::json(code) : vzi::json()},
                            {"status_text", coded ? vzi::json(word) : vzi::json()},
                            {"battery_file", info ? vzi::json(record->path) : vzi::json()},
                            {"cell_type", info ? vzi::json(record->bytes[kBatteryCellType]) : vzi::json()},
                            {"cell_type_text", info ? vzi::json(cells) : vzi::json()},
                            {"capacity", info ? vzi::json(vzi::le16(record->bytes.data() + kBatteryCapacity))
                                              : vzi::json()}});
        } else {
            // Capacity is already a string here so that "-" can share the column with the numbers;
            // five places fit the largest u16, 65535.
            say(out, 10, "    {:>3}  {:<13}  {:<8}  capacity {:<5}  {}", b, word, cells, capacity,
                info ? record->name() : "no battery record");
        }
    }
    return list;
}

// Shows what the information record alone can tell, then either stops for lack of a status dump or
// goes on to the sensors. A null status leaves the sensors out, and a null settings takes the
// temperature thresholds from the status dump. In JSON mode the parts collect in doc, which is
// handed over once, at the end.
void show_enclosure(vzi::Output& out, const Model& m, const vzi::Dump* status, const EnclSettings* settings,
                    const std::string& settings_name, const std::string& info_name, const BatteryFacts& facts) {
    const EnclInfo* info = m.info();
    // Null without a status dump, so calls that take it belong below the early return for that
    // case.
    const auto* st = status ? reinterpret_cast<const EnclStatus*>(status->bytes.data()) : nullptr;
    vzi::json doc;
    if (out.json()) {
        // The family is the high byte of the controller type, so 0x0312 gives 3. The PSU maker
        // keeps its upper four bits in place without shifting them down: 0x2A becomes 0x20,
        // written as 32.
        doc = {{"encl_id", m.id()},       {"offset", m.offset},          {"record_size", m.size},
               {"type", m.type()},        {"type_text", type_text(m.type(), false)}, {"ctrl_type", m.ctrl()},
               {"ctrl_family", m.ctrl() >> 8}, {"variant", m.variant()}, {"psu_maker", m.psu_maker() & 0xF0}};
    }
    out.print("\n");
    say(out, 4, "enclosure {} (type {}, controller type {}, variant {}) at offset {}", m.id(), type_text(m.type()),
              vzi::hex(m.ctrl(), 4), m.variant(), m.offset);
    // A short record is reported and still shown, as the walk accepted it.
    if (m.size < kInfoRead)
        out.warn_each(info_name, "short record", [&] {
            return fmt::format("the enclosure record at offset {} holds {} bytes, fewer than the {} its model "
                               "fields take; the missing ones read as 0",
                               m.offset, m.size, kInfoRead);
        });

    // FRU counts and the settable threshold ranges, from the record alone.
    vzi::json frus = vzi::json::array();
    std::string fru_line;
    // The FRU types are visited by counting up, bounds included, so this relies on the codes
    // between the two names being consecutive and the last one staying below 255, where the
    // uint8_t would wrap. A type the library gives no maximum for is left out of both outputs.
    for (uint8_t type = VZ_FRU_CONTROLLER; type <= VZ_FRU_DAUGHTER_CARD; ++type) {
        uint8_t count = 0;
        if (decod_getMaxNumOfFrus(info, type, &count) != DECOD_OK) continue;
        const char* word = decod_getStringFruType(type);
        if (out.json()) frus.push_back({{"type", type}, {"type_text", word}, {"count", count}});
        // The comma depends on what is already in the line, not on the type, so a skipped first
        // type leaves no comma at the front.
        fru_line += fmt::format("{}{} {}", fru_line.empty() ? "" : ", ", word, count);
    }
    // Neither this call nor the range call below has its result checked; both outputs start at
    // zero, so zeros are shown if the library leaves them untouched.
    uint8_t locatable = 0;
    decod_getEnclFRULocatable(info, &locatable);
    TempSettingRange range{};
    decod_getEnclTemperatureSettingRange(info, &range);
    if (out.json()) {
        doc["frus"] = frus;
        doc["fru_locatable"] = locatable;
        doc["setting_range"] = {{"warning_low", range.warning_low},
                                {"warning_high", range.warning_high},
                                {"critical_low", range.critical_low},
                                {"critical_high", range.critical_high}};
    }
    say(out, 7, "  FRUs (locatable flag {}): {}", locatable, fru_line);
    say(out, 6, "  settable thresholds: warning {}-{}C, critical {}-{}C", range.warning_low, range.warning_high,
              range.critical_low, range.critical_high);

    // The early end for an enclosure without a status dump. JSON keeps these keys, null for the
    // single objects and empty arrays for the sensor lists, so a reader can look them up in either
    // case.
    if (!status) {
        say(out, 6, "  no status dump: sensors not shown");
        if (out.json()) {
            doc["status_file"] = nullptr;
            for (const char* k : {"summary", "temperature_thresholds", "ctrl_temperature"}) doc[k] = nullptr;
            for (const char* k : {"psus", "fans", "temperatures", "voltages", "slots"}) doc[k] = vzi::json::array();
        }
        // Batteries are shown even here, because their codes and records come from the command
        // line and not from the status dump.
        const vzi::json batteries = show_batteries(out, m, facts);
        if (out.json()) {
            doc["batteries"] = batteries;
            out.item(doc);
        }
        return;
    }
    const std::string sname = status->name();
    const uint64_t data = status->data_length();
    if (data < m.layout_size())
        out.warn_each(sname, "short status", [&] {
            return fmt::format("the status data holds {}, enclosure {}'s sensors take {}; what lies beyond "
                               "reads as 0",
                               vzi::count_of(data, "byte", "bytes"), m.id(), m.layout_size());
        });

    // The temperature thresholds the summary applies: from the settings
    // record when given, else the enclosure's own from the status dump.
    EnclTempSetting setting{};
    std::string source = "status";
    // Only entries 2 and 3 are filled from the status dump, leaving 0 and 1 at zero; with a
    // settings record the library fills the structure for this enclosure.
    if (settings) {
        decod_getEnclSetting(&setting, settings, info);
        source = "settings";
    } else {
        setting.thresholds[2] = decod_getEnclTempThWarning(info, st);
        setting.thresholds[3] = decod_getEnclTempThCritical(info, st);
    }
    // The same two values go into the summary, through the array, and into the verdict on each
    // sensor below, so the rows are judged by what the summary was given.
    const uint8_t warn_at = setting.thresholds[2], crit_at = setting.thresholds[3];

    // The summary counts only the batteries whose status the user gave.
    const uint32_t battery_count =
        facts.codes ? static_cast<uint32_t>(std::min<size_t>(facts.codes->size(), m.batteries())) : 0;
    char state[32] = "", detail[kDetailSize] = "";
    // The count was capped by both the codes given and the battery count, so the library is not
    // told of codes the vector lacks: 3 codes for 2 batteries give 2, and 1 code for 2 batteries
    // gives 1. The cast loses nothing, as the battery count itself comes from one byte. With a
    // count of 0 the pointer is null.
    const uint32_t rc = decod_getEnclosureOpStatus(info, st, setting.thresholds, state, sizeof state, detail,
                                                   kDetailSize, static_cast<uint8_t>(battery_count),
                                                   battery_count ? facts.codes->data() : nullptr);
    const uint8_t ctrl_temp = decod_getEnclCtrlTemp(info, st);
    const uint8_t ctrl_warn = decod_getEnclCtrlTempThWarning(info, st);
    const uint8_t ctrl_crit = decod_getEnclCtrlTempThCritical(info, st);
    const uint8_t poll = decod_getEnclPollInterval(info, st);
    if (out.json()) {
        doc["status_file"] = status->path;
        doc["summary"] = {{"state_text", state}, {"detail_text", detail}, {"result", vzi::result_doc(rc)}};
        doc["temperature_thresholds"] = {{"warning", warn_at}, {"critical", crit_at}, {"source", source}};
        doc["ctrl_temperature"] = {{"celsius", ctrl_temp},
                                   {"temperature_text", temperature_text(ctrl_temp, 1)},
                                   {"warning", ctrl_warn},
                                   {"critical", ctrl_crit}};
        doc["poll_interval"] = decod_getEnclPollInterval(info, st);
    }
    say(out, 6, "  status {}", sname);
    say(out, 6, "  summary: {}: {}", state, detail);
    say(out, 6, "  temperature thresholds: warning {}C, critical {}C (from {})", warn_at, crit_at,
              settings ? settings_name : "the status dump");
    say(out, 6, "  controller temperature {} (warning {}C, critical {}C); poll interval {}",
              temperature_text(ctrl_temp, 1), ctrl_warn, ctrl_crit, poll);

    // PSUs.
    vzi::json psus = vzi::json::array();
    say(out, 6, "  {}", vzi::count_of(m.psus(), "PSU", "PSUs"));
    for (uint8_t i = 0; i < m.psus(); ++i) {
        // The raw code is shown next to its words, so a code whose words say little can still be
        // told apart.
        const uint8_t s = decod_getEnclPsuStatus(info, i, st);
        const char* word = decod_getStringPsuStatus(s);
        if (out.json()) psus.push_back({{"psu_id", i}, {"status", s}, {"status_text", word}});
        say(out, 10, "    {:>3}  {}  {}", i, vzi::hex(s, 2), word);
    }

    // Fans and blowers (vzi::encl_walk::Fans says which fan is what).
    const vzi::encl_walk::Fans fan_places(m);
    // Worked out once for the whole enclosure; the loop then asks it about each fan by index.
    const uint8_t fan_count = fan_places.count(), blowers = fan_places.blowers(), per_psu = fan_places.per_psu();
    vzi::json fans = vzi::json::array();
    say(out, 6, "  {} ({} {}, {} per PSU)", vzi::count_of(fan_count, "fan", "fans"), blowers,
              blowers == 1 ? "blower" : "blowers", per_psu);
    for (uint32_t n = 0; n < fan_count; ++n) {
        const auto i = static_cast<uint8_t>(n);
        const uint8_t s = decod_getEnclFanStatus(info, i, st);
        const uint32_t speed = decod_getEnclFanSpeed(info, i, st);
        // The PSU and the minimum speed are both optional: an empty psu means the fan is not tied
        // to a PSU, an empty minimum that there is none to show.
        const auto [blower, psu, minimum] = fan_places.at(i);
        // Blowers and fans have separate word tables, so the same status code can read
        // differently. A fan that belongs to a PSU is worded with that PSU's status as well, read
        // again here; other fans pass 0 for it.
        const char* word = blower ? decod_getStringBlowerStatus(s)
                                  : decod_getStringFanStatus(
                                        s, psu ? decod_getEnclPsuStatus(info, static_cast<uint8_t>(*psu), st) : 0);
        const std::string location = vzi::library_text<64>([&](char* t, uint32_t z) { decod_getEnclBlowerLocation(info, i, t, z); });
        if (out.json()) {
            // JSON carries the id the library assigns, whereas the text row shows the plain index
            // n, so the two need not be the same number.
            vzi::json f = {{"fan_id", decod_getEnclFanId(info, i)}, {"blower", blower}, {"status", s},
                           {"status_text", word}};
            vzi::put_text(f, "location", location);
            // JSON keeps a speed of 0 as a number; the text row turns it into "no reading".
            f["speed_rpm"] = speed;
            f["minimum_rpm"] = minimum ? vzi::json(*minimum) : vzi::json();
            f["psu_id"] = psu ? vzi::json(*psu) : vzi::json();
            fans.push_back(f);
        } else {
            say(out, 10, "    {:>3}  {:<6}  {:<16}  {:<14}  {:>14}  minimum {}{}", n, blower ? "blower" : "fan",
                      vzi::printable(location), word, speed ? fmt::format("{} rpm", speed) : "no reading",
                      minimum ? fmt::format("{} rpm", *minimum) : "-", psu ? fmt::format("  (PSU {})", *psu) : "");
        }
    }

    // Temperatures.
    vzi::json temps = vzi::json::array();
    say(out, 6, "  {}", vzi::count_of(m.temps(), "temperature sensor", "temperature sensors"));
    for (uint32_t n = 0; n < m.temps(); ++n) {
        const auto i = static_cast<uint8_t>(n);
        const uint8_t present = decod_getEnclTemperatueStatus(info, i, st);
        const uint8_t celsius = decod_getEnclTemperature(info, i, st);
        const std::string shown = temperature_text(celsius, present);
        // The verdict uses the enclosure's thresholds from above. The sensor's own ones, fetched
        // on the next line, are only displayed and do not change it. A sensor with a presence byte
        // of 0 is not judged, though its temperature byte is still listed.
        const char* judged = present ? decod_getStringTemperaturStatus(celsius, warn_at, crit_at) : "not counted";
        const SensorThresholds t = thresholds_of(out, sname, m, i);
        if (out.json()) {
            vzi::json e = {{"sensor_id", i},
                           {"present", present != 0},
                           {"celsius", celsius},
                           {"temperature_text", shown},
                           {"status_text", judged}};
            vzi::put_text(e, "location", t.location);
            // Either warning and critical hold numbers and threshold is null, or the reverse;
            // thresholds_source says which.
            e["thresholds_source"] = t.from_file ? "file" : "built-in";
            e["warning"] = t.from_file ? vzi::json(t.warning) : vzi::json();
            e["critical"] = t.from_file ? vzi::json(t.critical) : vzi::json();
            e["threshold"] = t.from_file ? vzi::json() : vzi::json(t.threshold);
            temps.push_back(e);
        } else {
            say(out, 10, "    {:>3}  {:<11}  {:<11}  {:<16}  {}", n, shown, judged, vzi::printable(t.location),
                      t.from_file ? fmt::format("file: warning {}C, critical {}C", t.warning, t.critical)
                                  : fmt::format("built in: threshold {}C", t.threshold));
        }
    }

    // Voltages.
    vzi::json volts = vzi::json::array();
    say(out, 6, "  {}", vzi::count_of(m.volts(), "voltage sensor", "voltage sensors"));
    for (uint32_t n = 0; n < m.volts(); ++n) {
        const auto i = static_cast<uint8_t>(n);
        const uint16_t reading = decod_getEnclVoltage(info, i, st);
        // The same reading can mean different volts on different enclosures, so the conversion
        // needs the enclosure type; the encoding it settled on is listed beside the result in
        // JSON.
        const Volts v = volts_of(m.type(), reading);
        const std::string where = vzi::library_text<64>([&](char* t, uint32_t z) { decod_getStringVoltageSensorLocation(t, z, info, i); });
        const std::string nominal = vzi::library_text<64>([&](char* t, uint32_t z) { decod_getStringVoltageSensorType(t, z, info, i); });
        const std::string healthy =
            vzi::library_text<64>([&](char* t, uint32_t z) { decod_getStringVoltageHealthyThreshold(t, z, info, i); });
        if (out.json()) {
            // The library's own wording of the reading is asked for in JSON only, where it stands
            // next to the value converted here. Text shows the converted value alone.
            const std::string shown =
                vzi::library_text<64>([&](char* t, uint32_t z) { decod_getStringVoltage(t, z, reading); });
            volts.push_back({{"sensor_id", i},
                             {"reading", reading},
                             {"encoding", v.encoding},
                             {"volts", v.value()},
                             {"volts_text", v.text()},
                             {"voltage_text", shown},
                             {"location", where},
                             {"type_text", nominal},
                             {"healthy_range_text", healthy}});
        } else {
            // Empty library texts become "-" so the columns stay filled; JSON passes them on as
            // empty strings.
            say(out, 10, "    {:>3}  {}  {:<11}  {:<10}  {:<6}  healthy range {}", n, vzi::hex(reading, 4), v.text(),
                      where.empty() ? "-" : where, nominal.empty() ? "-" : nominal, healthy.empty() ? "-" : healthy);
        }
    }

    // Slots.
    vzi::json slots = vzi::json::array();
    std::string slot_line;
    for (uint32_t n = 0; n < m.slots(); ++n) {
        const uint8_t b = decod_getEnclSlotLocation(info, static_cast<uint8_t>(n), st);
        // JSON gets one object per slot, while text gathers the bytes on a single line. Each byte
        // brings its own leading space, which is why the line below adds only the colon, and that
        // only when there are slots.
        if (out.json()) slots.push_back({{"slot_id", n}, {"location", b}});
        else slot_line += " " + vzi::hex(b, 2);
    }
    say(out, 6, "  {}{}{}", vzi::count_of(m.slots(), "slot", "slots"), m.slots() ? ":" : "", slot_line);

    const vzi::json batteries = show_batteries(out, m, facts);
    if (out.json()) {
        doc["psus"] = psus;
        doc["fans"] = fans;
        doc["temperatures"] = temps;
        doc["voltages"] = volts;
        doc["slots"] = slots;
        doc["batteries"] = batteries;
        out.item(doc);
    }
}

// Reads and checks the inputs, then walks the records and hands each its share, then reports what
// was left unused. The vectors filled in the first phase own all the bytes; the walk passes
// pointers into them, so none may grow once it has begun.
int run_encl(const vzi::Options& opt, const EnclOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    // Every file is read and checked before anything is written.
    auto dump = vzi::read_dump(o.info, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    // This count is only displayed. How many enclosures are shown is decided by the walk, which
    // stops at a record that does not fit.
    if (uint32_t rc = decod_getBufferCountEnclInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    std::vector<vzi::Dump> statuses;
    for (const std::string& path : o.status) {
        auto s = vzi::read_dump(path, &problem);
        // The library's sensor functions take the status pointer without a length, so a dump that
        // does not hold its data is refused here, before one of them sees it. Testing s first
        // keeps a failed read from being dereferenced.
        if (!s || !holds_its_data(*s, &problem)) return out.fail(problem);
        statuses.push_back(std::move(*s));
    }
    std::vector<std::vector<uint8_t>> battery_codes_of;
    for (const std::string& text : o.battery_status) {
        std::string message;
        auto codes = battery_codes(text, &message);
        if (!codes)
            return out.fail({"usage", fmt::format("--battery-status: {}", message), std::nullopt, vzi::kExitUsage});
        battery_codes_of.push_back(std::move(*codes));
    }
    std::vector<vzi::Dump> battery_records;
    for (const std::string& path : o.batteries) {
        auto r = vzi::read_record(path, VZ_BATTERY_INFO_MIN_SIZE, kBatteryRecordMax, "battery record", &problem);
        if (!r) return out.fail(problem);
        battery_records.push_back(std::move(*r));
    }
    std::optional<vzi::Dump> settings;
    if (!o.settings.empty()) {
        // The record is later viewed as an EnclSettings and passed on without its size, so the
        // lower bound given here is what stands for a length check.
        settings = vzi::read_record(o.settings, 24, 4096, "settings record", &problem);
        if (!settings) return out.fail(problem);
    }
    std::optional<vzi::Dump> fru;
    uint32_t fru_rc = DECOD_OK;
    if (!o.fru.empty()) {
        fru = vzi::read_dump(o.fru, &problem);
        if (!fru || !holds_its_data(*fru, &problem)) return out.fail(problem);
        const FruInfo* page = nullptr;
        // The length is tested first so that the library is not asked to look for a two-byte
        // signature in less data than that.
        if (fru->data_length() < 2 || (fru_rc = decod_locateFruInfo(fru->buffer(), &page)) != DECOD_OK) {
            // After a refusal, a page pointer that was set means the signature was found but the
            // data is too short. With 1 data byte the library is not asked, page stays null and
            // the message is the one about the signature.
            const bool signed_page = fru->data_length() >= 2 && page != nullptr;
            return out.fail({fru->name(),
                             signed_page ? fmt::format("the FRU page holds {} data bytes, fewer than 256",
                                                       fru->data_length())
                                         : std::string("the data does not open with the FRU page signature \"QK\""),
                             DECOD_ERR_BUFFER_LENGTH, vzi::kExitRefused});
        }
    }
    // Has to come before the walk, since the threshold lookups happen there. A missing thres.xml
    // only gives a warning, and the variable is set regardless, replacing one already present;
    // without the option the environment is left as it is.
    if (!o.settings_dir.empty()) {
        struct stat st {};
        const std::string file = o.settings_dir + "/thres.xml";
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            out.warn(vzi::printable(o.settings_dir), "no thres.xml",
                     "holds no threshold file thres.xml; built-in thresholds are shown");
#if defined(_WIN32)
        ::_putenv_s("VZ_AGENT_SETTING_PATH", o.settings_dir.c_str());
#else
        ::setenv("VZ_AGENT_SETTING_PATH", o.settings_dir.c_str(), 1);
#endif
    }

    const std::string name = dump->name();
    out.field("file", o.info);
    out.field("encl_count", count);
    if (out.json()) {
        vzi::json files = vzi::json::array();
        for (const std::string& s : o.status) files.push_back(s);
        out.field("status_files", files);
        out.field("settings_file", o.settings.empty() ? vzi::json() : vzi::json(o.settings));
        out.field("settings_dir", o.settings_dir.empty() ? vzi::json() : vzi::json(o.settings_dir));
        out.field("fru_file", o.fru.empty() ? vzi::json() : vzi::json(o.fru));
        // Reaching this line with a FRU dump means the page was located, as a failure has already
        // returned, so the flag is a plain true.
        out.field("fru_page", fru ? vzi::json({{"located", true}, {"data_length", fru->data_length()},
                                               {"result", vzi::result_doc(fru_rc)}})
                                  : vzi::json());
    }
    say(out, 4, "{}: {}", name, vzi::count_of(count, "enclosure", "enclosures"));
    if (fru) say(out, 4, "FRU page {}: located, {} data bytes", fru->name(), fru->data_length());
    out.begin_list("encls");
    InfoWalk walk(*dump);
    Model model;
    size_t n = 0, battery_records_used = 0;
    while (walk.next(&model)) {
        // n pairs records with inputs: with 1 status dump and 2 enclosures, the second gets null
        // and is shown without sensors.
        const vzi::Dump* status = n < statuses.size() ? &statuses[n] : nullptr;
        BatteryFacts facts;
        if (n < battery_codes_of.size()) {
            facts.codes = &battery_codes_of[n];
            // A mismatch does not stop the run. An empty list for an enclosure with batteries
            // counts as one too, since 0 differs from its battery count.
            if (facts.codes->size() != model.batteries())
                out.warn_each(name, "battery codes", [&] {
                    return fmt::format("enclosure {} has {}, --battery-status gives {}; {}", model.id(),
                                       vzi::count_of(model.batteries(), "battery", "batteries"),
                                       vzi::count_of(facts.codes->size(), "code", "codes"),
                                       facts.codes->size() > model.batteries()
                                           ? "the extra ones are not read"
                                           : "the summary counts only the batteries given");
                });
        }
        // Each enclosure takes as many of the remaining records as it has batteries. With 3
        // records and two enclosures of 2 batteries, the first takes 2 and the second the last
        // one. The used count cannot pass the vector's size, so the subtraction does not wrap.
        facts.records = battery_records.data() + battery_records_used;
        facts.record_count = std::min<size_t>(battery_records.size() - battery_records_used, model.batteries());
        battery_records_used += facts.record_count;
        // A record of zeros counts as blank only if nothing was given for it; a status dump, codes
        // or a battery record make it an enclosure the user means.
        const bool blank = status == nullptr && facts.codes == nullptr && facts.record_count == 0 &&
                           vzi::all_zero(model.bytes, model.size);
        out.record(*dump, model.offset, blank, [&] {
            show_enclosure(out, model, status,
                           settings ? reinterpret_cast<const EnclSettings*>(settings->bytes.data()) : nullptr,
                           settings ? settings->name() : std::string(), name, facts);
        });
        // Counts blank records too, otherwise the inputs of later enclosures would shift by one.
        // After the loop n is the number of enclosures walked.
        ++n;
    }
    out.end_list();
    if (auto at = walk.broken()) {
        // The length byte at 7 may be read only if the head itself fits. It counts the bytes after
        // the 8-byte head, so a value of 64 claims 72 bytes; if the head is cut off, only the head
        // is named.
        const std::string claims =
            *at + kInfoHead <= walk.end() ? fmt::format("{} bytes", kInfoHead + dump->bytes[*at + 7]) : "an 8-byte head";
        out.warn(name, "past end",
                 fmt::format("the enclosure record at offset {} claims {}, the records end {} after its start",
                             *at, claims, vzi::count_of(walk.end() - *at, "byte", "bytes")));
    }
    if (statuses.size() > n)
        out.warn(statuses[n].name(), "extra status",
                 fmt::format("{} given for {}; the extra ones are not read",
                             vzi::count_of(statuses.size(), "status dump", "status dumps"),
                             vzi::count_of(n, "enclosure", "enclosures")));
    if (battery_codes_of.size() > n)
        out.warn("usage", "extra battery status",
                 fmt::format("--battery-status given {} for {}; the extra ones are not read",
                             vzi::count_of(battery_codes_of.size(), "time", "times"),
                             vzi::count_of(n, "enclosure", "enclosures")));
    // The number of records handed out is also the index of the first unused one, which names the
    // warning: 3 records for a single enclosure of 2 batteries reports the third.
    if (battery_records.size() > battery_records_used)
        out.warn(battery_records[battery_records_used].name(), "extra battery record",
                 fmt::format("{} given for {}; the extra ones are not read",
                             vzi::count_of(battery_records.size(), "battery record", "battery records"),
                             vzi::count_of(battery_records_used, "battery", "batteries")));
    // When the walk broke off, the bytes from there on were already reported above, so the whole
    // data is taken as used and only what follows it can be left over.
    vzi::warn_leftovers(out, *dump, walk.broken() ? dump->data_end() : walk.position(), "enclosure record");
    // The status dumps and the FRU page are read as far as their headers
    // say: bytes after that are named as for the information dump.
    for (const vzi::Dump& s : statuses) vzi::warn_leftovers(out, s, s.data_end(), "status data");
    if (fru) vzi::warn_leftovers(out, *fru, fru->data_end(), "FRU page");
    return out.done();
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("encl", "the enclosure screen: summary, PSUs, fans, temperatures, voltages");
    // Shared ownership, because parsing fills the options and the command runs after this function
    // has returned; the callbacks keep copies of the pointer.
    auto o = std::make_shared<EnclOptions>();
    sub->add_option("dump", o->info, "enclosure information dump (- for standard input)")->required();
    // Each occurrence takes exactly one value, so the option cannot swallow a dump path that
    // follows it, and repeated ones are gathered in command-line order, which the pairing by
    // position relies on.
    sub->add_option("--status", o->status, "status dump of each enclosure, in record order (repeatable)")
        ->required()
        ->expected(1)
        ->take_all();
    sub->add_option("--settings", o->settings, "enclosure settings record (its temperature thresholds)");
    sub->add_option("--fru", o->fru, "FRU information page dump");
    sub->add_option("--settings-dir", o->settings_dir, "folder holding the threshold file thres.xml");
    sub->add_option("--battery-status", o->battery_status,
                    "status codes of each enclosure's batteries, in record order: 0,3 or none (repeatable)")
        ->expected(1)
        ->take_all();
    sub->add_option("--battery", o->batteries,
                    "battery record of each battery, enclosure by enclosure in record order (repeatable)")
        ->expected(1)
        ->take_all();
    // Parsing only stores the job in c.run and does no work itself. The command is captured by
    // reference, so it has to outlive the call.
    sub->callback([&c, o] { c.run = [&c, o] { return run_encl(c.options, *o); }; });
    vzi::example(sub, "vzdecode encl encl_info.bin --status encl_status.bin --settings-dir examples",
                 "each enclosure's summary and sensors, with the thresholds of examples/thres.xml");
}

VZI_COMMAND("encl", setup);

}  // namespace
