// The bundle report's model: each dump of the bundle read into the
// subsystem, every object judged through the library, the objects tied
// together across the dumps and the problems ranked with their paths.
#include "report_model.h"

#include <cstdio>
#include <cstdlib>

#include "array_walk.h"
#include "pd_walk.h"
#include "progress_kinds.h"
#include "record_layouts.h"

namespace vzi::report {

using namespace vzi::array_walk;
using vzi::le16;
using vzi::le32;

namespace pd_info = vzi::layout::pd_info;
namespace ld_info = vzi::layout::ld_info;

// The tags of a drive's information and SAS link records.
constexpr uint16_t kInfoTag = 0, kSasTag = 1;
// The entries of a logical drive's and an array's status lists.
constexpr uint32_t kLdStatusEntries = 3, kArrayStatusEntries = 3;

// ---- severities ------------------------------------------------------------


const char* severity_name(Severity s) {
    // The enum value is the index, so the names stand in the order of Severity's values, mildest
    // first. A new severity needs its name at the same position here.
    static constexpr const char* kNames[] = {"ok", "warning", "degraded", "critical"};
    return kNames[static_cast<int>(s)];
}

// What a status code of the library's status lists means for the
// subsystem's health, sorted by code; a code not listed is a warning.
struct CodeSeverity {
    // The key of the table's binary search. No code may stand twice, since the search stops at the
    // first entry that is not below the code.
    uint16_t code;
    Severity severity;
};
// Keep the entries in ascending order of code when adding one. severity_of_code halves its way
// through the table, so an entry out of order can be stepped over, and its code would then come
// out as a warning.
constexpr CodeSeverity kCodeSeverities[] = {
    {0x0002, Severity::ok},       {0x0003, Severity::degraded}, {0x0005, Severity::degraded},
    {0x0006, Severity::critical}, {0x0007, Severity::critical}, {0x8000, Severity::critical},
    {0x8001, Severity::critical}, {0x8003, Severity::critical}, {0x8004, Severity::critical},
    {0x8005, Severity::degraded}, {0x8006, Severity::ok},       {0x8007, Severity::ok},
    {0x8008, Severity::critical}, {0x8009, Severity::critical}, {0x800A, Severity::ok},
    {0x800B, Severity::ok},       {0x800C, Severity::ok},       {0x800E, Severity::ok},
    {0x8032, Severity::degraded}, {0x8033, Severity::critical}, {0x8034, Severity::ok},
    {0x8035, Severity::ok},       {0x8036, Severity::ok},       {0x8064, Severity::degraded},
    {0x8065, Severity::degraded}, {0x8066, Severity::degraded}, {0x8067, Severity::degraded},
    {0x8097, Severity::ok},       {0x8099, Severity::critical}, {0x809A, Severity::critical},
};

// Finds a code by binary search. Code 0x8004 lands on its own entry and is critical; 0x0004 has
// none, lands on 0x0005 and comes out as a warning, not as that entry's degraded.
Severity severity_of_code(uint16_t code) {
    const auto* end = std::end(kCodeSeverities);
    const auto* at = std::lower_bound(std::begin(kCodeSeverities), end, code,
                                      [](const CodeSeverity& e, uint16_t c) { return e.code < c; });
    // lower_bound gives the first entry not below the code, which for an unlisted code is its next
    // higher neighbour or the end. Both tests are needed: the end must not be read, and a
    // neighbour's severity must not be taken.
    return at != end && at->code == code ? at->severity : Severity::warning;
}

// The worst of a status list's entries (empty entries left out).
Severity severity_of_list(const uint16_t* list, uint32_t count) {
    // Starting at ok makes an empty list, or one of nothing but empty entries, ok. Taking the
    // maximum relies on Severity's values rising from ok to critical: a list of 0x0003 and 0x8004
    // goes from degraded to critical.
    Severity worst = Severity::ok;
    for (uint32_t i = 0; i < count; ++i)
        if (list[i] != VZ_OP_STATUS_NONE) worst = std::max(worst, severity_of_code(list[i]));
    return worst;
}


// A status word as the library words it: `list` its status list, `single`
// its one word, `joined` all its words (the family's three functions).
template <size_t N, class List, class Single, class Joined>
Status status_of(uint32_t word, List list_of, Single single, Joined joined) {
    // N is the room of the family's status list and is given by the caller, since it cannot be
    // deduced from the arguments. It must be at least as many entries as the family's list
    // function writes.
    Status s;
    s.word = word;
    uint16_t list[N];
    uint32_t count = 0;
    list_of(word, list, &count);
    // The count comes from the library, so it is held at N; a larger one would make
    // severity_of_list read past the end of `list`.
    s.severity = severity_of_list(list, std::min<uint32_t>(count, N));
    // Both buffers start as empty strings, so a text function that writes nothing leaves an empty
    // text rather than stray bytes.
    char one[64] = "", all[256] = "";
    single(one, static_cast<uint32_t>(sizeof one), word);
    joined(all, static_cast<uint32_t>(sizeof all), word);
    s.single = one;
    s.joined = all;
    return s;
}


// ---- enclosures, their sensors and batteries ---------------------------------

Summary summarize(const Model& m, const std::vector<uint8_t>& status, const uint8_t* thresholds,
                  const std::vector<uint8_t>& codes) {
    // Asks the library for the enclosure's state and detail, then turns the detail text back into
    // numbers. The detail is a row of pieces parted by "; ", each a number, a space and the words
    // of one kind. The counts are what judge_sensors and battery_severity compare, so they depend
    // on kPieceWords matching the library's wording exactly.
    Summary s;
    char state[32] = "", detail[kSummaryDetailSize] = "";
    decod_getEnclosureOpStatus(m.info(), reinterpret_cast<const EnclStatus*>(status.data()), thresholds, state,
                               sizeof state, detail, kSummaryDetailSize, static_cast<uint8_t>(codes.size()),
                               codes.empty() ? nullptr : codes.data());
    s.state = state;
    s.detail = detail;
    // `rest` is a view into s.detail, so that string must not be changed while the loop runs.
    std::string_view rest = s.detail;
    while (!rest.empty()) {
        const size_t end = rest.find("; ");
        const std::string_view piece = rest.substr(0, end);
        // The last piece has no "; " after it: substr then takes all that is left, and `rest` is
        // emptied so that the loop ends. Otherwise the two characters of the separator are stepped
        // over.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const size_t space = piece.find(' ');
        // A piece without a space holds no number and words, so it adds no count.
        if (space == std::string_view::npos) continue;
        // The whole text after the first space must equal a kind's words; a piece that matches
        // none is passed over, and a kind not named keeps the count a new Summary starts with. The
        // number is copied into a string because strtoul needs a terminated text, which a view
        // into the middle of the detail is not.
        for (int k = 0; k < kPieces; ++k)
            if (piece.substr(space + 1) == kPieceWords[k])
                s.counts[k] = static_cast<uint32_t>(std::strtoul(std::string(piece.substr(0, space)).c_str(), nullptr, 10));
    }
    return s;
}

// Works on the library's exact words, case included. A state it does not know, an empty one too,
// is a warning rather than ok, so an unexpected answer stays visible.
Severity severity_of_state(const std::string& state) {
    if (state == "Critical") return Severity::critical;
    if (state == "Degraded") return Severity::degraded;
    return state == "OK" ? Severity::ok : Severity::warning;
}

// Buffer offsets of a status dump's entries, by the record's counts.
struct StatusLayout {
    // The order of these members matters: they are initialised in the order declared, and each
    // offset is built on the one before. Fans, PSUs, slots and temperatures take one byte each,
    // with two more bytes after the slots and after the temperatures. With 4 fans, 2 PSUs, 12
    // slots and 3 temperatures, counted from the end of the header, fans start at 0, PSUs at 4,
    // temperatures at 20 and voltages at 25.
    uint64_t fans, psus, temps, volts;
    explicit StatusLayout(const Model& m)
        : fans(VZ_RESPONSE_HEADER_SIZE),
          psus(fans + m.fans()),
          temps(psus + m.psus() + m.slots() + 2),
          volts(temps + m.temps() + 2) {}
};

// The sensors and batteries of one enclosure, each judged by the summary's
// own rules through the library: a PSU, fan, blower or voltage sensor is
// critical when the summary counts as many critical ones of its kind as it
// does with that sensor made to fail for certain (a malfunction, a reading
// no range holds); a fan or blower not installed is degraded, and a PSU is
// degraded when the summary of it alone (every fan not installed, no other
// sensor) counts one degraded PSU; a temperature is judged against the
// thresholds the summary applies; a battery is critical when the summary of
// its code alone counts one critical battery. `judged` counts them as the
// summary's detail does, so each count traces to its sensors.
void judge_sensors(const Model& m, std::vector<uint8_t> status, const uint8_t* th, const std::vector<uint8_t>& codes,
                   const Summary& actual, std::vector<Sensor>& sensors, uint32_t* judged) {
    // `status` is taken by value because the probes below write into it; the caller's bytes stay
    // as they were read.
    const EnclInfo* info = m.info();
    // Points into the local copy, so the vector must not be resized from here on. The getters
    // below read through this pointer and rely on each probe having put its bytes back.
    const auto* st = reinterpret_cast<const EnclStatus*>(status.data());
    const StatusLayout at(m);
    // Tells whether the summary already counts a sensor as critical: its entry is overwritten with
    // a failing value and the summary made again. If the actual count is 2 and stays 2, this
    // sensor was one of the two; if it rises to 3, it was not, and the answer is false.
    const auto fails_as = [&](uint64_t offset, std::initializer_list<uint8_t> failing, Piece piece) {
        // When the summary counts none of the kind, no sensor can be among them and the costly
        // second summary is spared. An entry that would lie past the end of the status is not
        // probed, as the write would leave the buffer.
        if (actual.counts[piece] == 0 || offset + failing.size() > status.size()) return false;
        // Room for the longest failing value in use, the two bytes of a voltage reading. A longer
        // one would need a larger array here.
        uint8_t saved[2] = {};
        std::copy_n(status.begin() + static_cast<std::ptrdiff_t>(offset), failing.size(), saved);
        std::copy(failing.begin(), failing.end(), status.begin() + static_cast<std::ptrdiff_t>(offset));
        // The same thresholds and battery codes go in as for the actual summary, so the
        // overwritten entry is the one difference between the two counts.
        const uint32_t count = summarize(m, status, th, codes).counts[piece];
        // The bytes are put back before answering, whatever the outcome, because the next probe
        // and the getters use the same buffer.
        std::copy_n(saved, failing.size(), status.begin() + static_cast<std::ptrdiff_t>(offset));
        return count == actual.counts[piece];
    };
    // Each PSU is tried as critical first; only one that is not, and whose code is not 0, goes
    // through the second test for degraded. A PSU is thus counted in at most one of the two
    // pieces.
    for (uint8_t i = 0; i < m.psus(); ++i) {
        const uint8_t code = decod_getEnclPsuStatus(info, i, st);
        Sensor s{m.id(), "psu", i, decod_getStringPsuStatus(code), "", Severity::ok, std::nullopt};
        if (fails_as(at.psus + i, {0x10}, kPsuCritical)) {
            s.severity = Severity::critical;
            ++judged[kPsuCritical];
        } else if (code != 0x00) {
            // The summary is made again for this PSU on its own. Voltage and temperature counts
            // are set to 0 in a copy of the model; the fans and PSUs lie ahead of those entries in
            // the status, so the offsets in `at` still hold for the reduced model.
            Model alone = m;
            alone.bytes[vzi::layout::encl_info::volts.offset] = 0;
            alone.bytes[vzi::layout::encl_info::temps.offset] = 0;
            std::vector<uint8_t> quiet = status;
            // Every fan is set to 2, not installed, this PSU keeps its code, and the other PSUs
            // are set to 0. With 4 fans and 2 PSUs, testing PSU 1 gives the bytes 2, 2, 2, 2, 0,
            // code.
            for (uint64_t f = at.fans; f < at.psus + m.psus() && f < quiet.size(); ++f)
                quiet[f] = f < at.psus ? 2 : f == at.psus + i ? code : 0x00;
            // With everything else silenced, a count of one can come from this PSU alone. No
            // battery codes are passed, so batteries play no part either.
            if (summarize(alone, quiet, th, {}).counts[kPsuDegraded] == 1) {
                s.severity = Severity::degraded;
                ++judged[kPsuDegraded];
            }
        }
        sensors.push_back(std::move(s));
    }
    const vzi::encl_walk::Fans fans(m);
    // The loop counts in 32 bits while the library's getters take an 8-bit index, hence the
    // narrowed copy `i`. The sensor's row keeps the wide number.
    for (uint32_t n = 0; n < fans.count(); ++n) {
        const auto i = static_cast<uint8_t>(n);
        const uint8_t code = decod_getEnclFanStatus(info, i, st);
        const vzi::encl_walk::Fans::Fan place = fans.at(i);
        const bool blower = place.blower;
        // A blower is probed against the fan count and the blower count, a plain fan against the
        // fan count alone. Both answers are needed because the totals in `judged` are compared
        // with the summary piece by piece.
        const bool fan_fails = fails_as(at.fans + i, {1}, kFanCritical);
        const bool blower_fails = blower && fails_as(at.fans + i, {1}, kBlowerCritical);
        // The booleans add as 0 or 1, so one blower can raise both critical pieces.
        judged[kFanCritical] += fan_fails;
        judged[kBlowerCritical] += blower_fails;
        const bool missing = code == 2;
        // A missing fan already counted as critical is not counted as degraded too. The test is
        // made for each piece apart, so a missing blower can add to the fan and the blower count.
        judged[kFanDegraded] += missing && !fan_fails;
        judged[kBlowerDegraded] += blower && missing && !blower_fails;
        std::string word = blower ? decod_getStringBlowerStatus(code) : decod_getStringFanStatus(code, 0);
        const uint32_t speed = decod_getEnclFanSpeed(info, i, st);
        // With code 0 the status word alone does not explain a critical verdict, so the reason is
        // added from the speed: 900 gives ", 900 rpm: below its minimum", while a speed of 0 gives
        // ", no speed reading".
        if (code == 0 && (fan_fails || blower_fails))
            word += speed ? fmt::format(", {} rpm: below its minimum", speed) : ", no speed reading";
        std::string where = vzi::library_text<64>([&](char* t, uint32_t z) { decod_getEnclBlowerLocation(info, i, t, z); });
        if (where == "Unknown") where.clear();  // the model names no place for it
        Gauge g{"rpm", {}, {}, {}, {}, {}};
        // A speed of 0 is treated as no reading and leaves the gauge without a value, so it is not
        // shown as a measured 0 rpm. The lower limit is likewise set only when the enclosure's
        // model gives one.
        if (speed != 0) g.value = speed;
        if (place.minimum) g.low = *place.minimum;
        sensors.push_back({m.id(), blower ? "blower" : "fan", n, word, where,
                           fan_fails || blower_fails ? Severity::critical : missing ? Severity::degraded : Severity::ok,
                           g});
    }
    for (uint32_t n = 0; n < m.temps(); ++n) {
        const auto i = static_cast<uint8_t>(n);
        // The reading is fetched for an absent sensor as well, but `present` decides its use:
        // without it the word is "not counted", the severity stays ok and the gauge gets no value.
        const uint8_t celsius = decod_getEnclTemperature(info, i, st);
        const bool present = decod_getEnclTemperatueStatus(info, i, st) != 0;
        const std::string_view word = present ? decod_getStringTemperaturStatus(celsius, th[2], th[3]) : "not counted";
        char shown[32] = "";
        decod_getStringTemperature(shown, sizeof shown, celsius, present ? 1 : 0);
        char where[VZ_ENCL_TEMP_SENSOR_LOCATION_TEXT_SIZE] = "";
        uint8_t threshold = 0;
        decod_getEnclTempSensorLocation(info, where, sizeof where, i, &threshold);
        // The severity follows the library's word, not a comparison made here. The library's
        // "warning" becomes degraded, not Severity::warning, so a hot sensor weighs on the verdict
        // as a degraded part does.
        const Severity sev = word == "critical" ? Severity::critical : word == "warning" ? Severity::degraded : Severity::ok;
        judged[kTempCritical] += sev == Severity::critical;
        judged[kTempWarning] += sev == Severity::degraded;
        // The text names the threshold that decided. With thresholds of 50 and 60, a reading
        // worded as critical ends in "at 60C", one worded as a warning in "at 50C", and any other
        // in "below 50C".
        sensors.push_back({m.id(), "temperature", n,
                           present ? fmt::format("{}, {} {} {}C", shown, word, sev == Severity::ok ? "below" : "at",
                                                 sev == Severity::critical ? th[3] : th[2])
                                   : fmt::format("{}, {}", shown, word),
                           where, sev,
                           Gauge{"C", present ? std::optional<double>(celsius) : std::nullopt, {}, {},
                                 static_cast<double>(th[2]), static_cast<double>(th[3])}});
    }
    // Voltages are 16-bit entries, so entry n starts 2 * n bytes after the first. The forced
    // reading fills both bytes with 0xFF, which reads the same in either byte order.
    for (uint32_t n = 0; n < m.volts(); ++n) {
        const auto i = static_cast<uint8_t>(n);
        const uint16_t reading = decod_getEnclVoltage(info, i, st);
        const bool fails = fails_as(at.volts + 2 * n, {0xFF, 0xFF}, kVoltCritical);
        judged[kVoltCritical] += fails;
        // The library's wording of the range serves twice: it is read back into numbers for the
        // gauge below, and quoted as it stands in the text of a failing sensor.
        const std::string healthy =
            vzi::library_text<64>([&](char* t, uint32_t z) { decod_getStringVoltageHealthyThreshold(t, z, info, i); });
        // The healthy range as the library words it, "(11.4 - 12.6) V".
        Gauge g{"V", vzi::encl_walk::volts_of(m.type(), reading).value(), {}, {}, {}, {}};
        double low = 0, high = 0;
        // Both numbers must be read and be in order before either limit is set. For "(11.4 - 12.6)
        // V" the gauge gets 11.4 and 12.6; a text of another form leaves it without limits, and
        // the sensor is judged all the same.
        if (std::sscanf(healthy.c_str(), "(%lf - %lf) V", &low, &high) == 2 && low <= high) {
            g.low = low;
            g.high = high;
        }
        sensors.push_back({m.id(), "voltage", n,
                           fmt::format("{}{}", vzi::encl_walk::volts_of(m.type(), reading).text(),
                                       fails ? ", out of its healthy range " + healthy : std::string()),
                           vzi::library_text<64>(
                               [&](char* t, uint32_t z) { decod_getStringVoltageSensorLocation(t, z, info, i); }),
                           fails ? Severity::critical : Severity::ok, g});
    }
    (void)codes;
}

// A battery's severity: critical when the summary of its status code alone
// counts one critical battery.
Severity battery_severity(const Model& m, const std::vector<uint8_t>& status, const uint8_t* th, uint8_t code) {
    // One code is passed as the whole battery list, so the count can be traced to it. The rest of
    // the status may hold failing sensors without changing the answer, because only the battery
    // piece is looked at.
    return summarize(m, status, th, {code}).counts[kBatteryCritical] == 1 ? Severity::critical : Severity::ok;
}

// ---- the event log and the activities ----------------------------------------


// The object of a device text: "PD 4" is drive 4, "LD 1" logical drive 1,
// "DA 0" array 0, as the library words the device (a drive shown by its
// number, plus one of its index); any other text names none of them.
std::optional<std::pair<ObjectKind, uint32_t>> object_of_device(std::string_view text) {
    // The space belongs to each prefix, so a longer word that merely starts with the same two
    // letters does not match.
    static constexpr std::pair<std::string_view, ObjectKind> kWords[] = {
        {"PD ", kPdObject}, {"LD ", kLdObject}, {"DA ", kArrayObject}};
    for (const auto& [word, kind] : kWords) {
        // The first matching prefix settles the answer: what follows must be a plain number, or
        // the text names no object.
        if (text.substr(0, word.size()) != word) continue;
        const std::string_view digits = text.substr(word.size());
        // At most nine digits are taken, since 999999999 fits in 32 bits and ten digits might not.
        // "PD 4" gives drive 4; "PD ", "PD 4a" and "PD -1" give nothing.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::pair{kind, static_cast<uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 10))};
    }
    return std::nullopt;
}

// The events the site counts as critical (the manifest's critical_events),
// as sorted keys: a class with every code, or a class and one code. An
// event is critical when either key of it is listed; every other event is
// information.
class CriticalEvents {
public:
    // The keys are sorted once here because critical() uses binary search, which needs them in
    // order. Duplicates in the list do no harm to the search.
    explicit CriticalEvents(const std::vector<vzi::CriticalEvent>& list) {
        keys_.reserve(list.size());
        for (const vzi::CriticalEvent& c : list) keys_.push_back(key(c.event_class, c.code));
        std::sort(keys_.begin(), keys_.end());
    }
    // Looks up the class's key for every code first, then the key of the class with this code. An
    // empty list makes no event critical.
    bool critical(uint16_t event_class, uint16_t code) const {
        return std::binary_search(keys_.begin(), keys_.end(), key(event_class, std::nullopt)) ||
               std::binary_search(keys_.begin(), keys_.end(), key(event_class, code));
    }

private:
    // The code takes the low 16 bits, and bit 16 stands for "every code", so that mark cannot be
    // mistaken for a code. Class 2 with code 5 gives 0x40005, class 2 with every code 0x50000.
    static uint32_t key(uint16_t event_class, std::optional<uint16_t> code) {
        return static_cast<uint32_t>(event_class) << 17 | (code ? *code : 0x10000u);
    }
    // Sorted by the constructor and unchanged afterwards, as the search in critical() requires.
    std::vector<uint32_t> keys_;
};


// The first dump of a kind that the library's count function accepts; one
// it refuses is a warning and counts as absent.
template <class Count>
vzi::BundleFile* accepted(vzi::Bundle& b, vzi::Output& out, const char* kind, Count count) {
    // Files are tried in the bundle's order and the search ends at the first accepted one; later
    // files of the same kind are not looked at. The pointer returned leads into b.files, so the
    // bundle must outlive the Subsystem that keeps it.
    for (vzi::BundleFile& f : b.files) {
        if (f.kind != kind || !f.dump) continue;
        uint32_t n = 0;
        // The library's count function serves as the check of the dump; the count itself is not
        // kept, so a caller that wants it has to ask again, as build does for the progress dumps.
        if (const uint32_t rc = count(f.dump->buffer(), f.dump->length(), &n); rc != DECOD_OK) {
            const vzi::Problem p = vzi::buffer_refused(*f.dump, rc);
            out.warn(p.where, "refused",
                     fmt::format("not a {} dump the library takes: {} ({}); it is not read", kind, p.message,
                                 vzi::code_name(rc)));
            // Dropping the dump marks the file as not read for everything that follows: file_named
            // answers null for it, and build leaves it out of the number of files read.
            f.dump.reset();
            continue;
        }
        // Bytes after the described data are reported but do not disqualify the dump.
        if (f.dump->trailing != 0)
            out.warn(f.dump->name(), "trailing", vzi::bytes_not_read(f.dump->trailing, "the data the header describes"));
        return &f;
    }
    return nullptr;
}

// The file pointer is kept as a pointer to const, while the drive walk takes a dump it may change.
// The cast is allowed because build holds the bundle itself as non-const.
void read_pds(Subsystem& s, vzi::Output& out) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.pd_file)->dump;
    vzi::for_each_drive(out, dump, kInfoTag, kSasTag, [&](const vzi::DriveRecords& d) {
        Pd pd;
        pd.id = d.id;
        // A record spans 4 bytes plus its length, and that must reach the end of the status field.
        // Without this test the reads below could pass the end of a short record. Such a drive
        // gets no row, so the cross-checks treat it as one the drive list does not hold.
        if (!d.info || 4u + d.info->length < pd_info::status.end()) {
            out.warn_each(dump.name(), "no status", [&] {
                return fmt::format("drive {} has no information record with its status; it is not judged", d.id);
            });
            return;
        }
        const uint8_t* r = d.info->at;
        pd.array_id = le16(r + pd_info::array_id.offset);
        const uint32_t word = le32(r + pd_info::status.offset);
        pd.status = status_of<VZ_PD_STATUS_ENTRIES>(word, decod_getPhyDrvOpStatus, decod_getStringPhyDrvOpStatus,
                                                    decod_getStringPhyDrvOpStatusEx);
        // The index is taken before the push, so it is the place the row is about to get. When add
        // refuses an id the row is dropped, which keeps pd_at and pds in step.
        if (s.pd_at.add(pd.id, s.pds.size())) s.pds.push_back(std::move(pd));
    });
}

// Runs after accepted() has taken the dump, which it relies on for the header and the described
// length.
void read_lds(Subsystem& s) {
    const vzi::Dump& dump = *s.ld_file->dump;
    // Whole records only: the division drops a remainder shorter than one record, so no row is
    // read from a partial one.
    const uint64_t count = (dump.data_end() - VZ_RESPONSE_HEADER_SIZE) / VZ_LOGDRV_INFO_SIZE;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* r = dump.bytes.data() + VZ_RESPONSE_HEADER_SIZE + i * VZ_LOGDRV_INFO_SIZE;
        Ld ld;
        ld.id = le16(r + ld_info::id.offset);
        ld.array_id = le16(r + ld_info::array_id.offset);
        ld.raid_level = r[ld_info::raid_level.offset];
        const uint32_t word = le32(r + ld_info::status.offset);
        ld.status = status_of<kLdStatusEntries>(word, decod_getLogDrvOpStatus, decod_getStringLogDrvOpStatus,
                                                decod_getStringLogDrvOpStatusEx);
        // As with the drives, the index is that of the row about to be pushed, and an id the index
        // refuses gets no row.
        if (s.ld_at.add(ld.id, s.lds.size())) s.lds.push_back(std::move(ld));
    }
}

// A block count in bytes (512-byte blocks), held at the 64-bit maximum
// rather than wrapped.
uint64_t bytes_of_blocks(uint64_t blocks) { return blocks > UINT64_MAX / 512 ? UINT64_MAX : blocks * 512; }

// A controller limits record as the free-fragment getter reads it: only its
// most fragments per list (a u16 at offset 14).
constexpr size_t kLimitsSize = 24, kLimitsFragments = 14;

// Reads the configuration records, which vary in length and are walked as a chain. Each gives an
// array's status, its members, its logical drives' places and its free space, and also fills
// array_of_pd, which drive_path later uses to find a drive's array.
void read_arrays(Subsystem& s) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.array_file)->dump;
    for_each_chained<DiskArrayCfg>(dump, kNextCfg, [&](const DiskArrayCfg* rec, uint32_t size) {
        uint8_t* r = const_cast<uint8_t*>(bytes(rec));
        Array a;
        a.id = le16(r + cfg::kArrayId);
        // The steps of status_of are repeated here because the array functions take the whole
        // record and its size rather than a status word. The count is again held at the room of
        // the list.
        uint16_t list[kArrayStatusEntries];
        uint32_t count = 0;
        decod_getDiskArrayOpStatus(rec, size, list, &count);
        a.status.word = le32(r + cfg::kStatus);
        a.status.severity = severity_of_list(list, std::min<uint32_t>(count, kArrayStatusEntries));
        char one[64] = "", all[256] = "";
        decod_getStringDiskArrayOpStatus(one, sizeof one, rec, size);
        decod_getStringDiskArrayOpStatusEx(all, sizeof all, rec, size);
        a.status.single = one;
        a.status.joined = all;
        for_each_pd(r, size, [&](const uint8_t* e) {
            a.pds.push_back(le16(e + pd::kId));
            // The value stored is the array's id, not its row in s.arrays, unlike the indexes in
            // the other maps. It still has to go through array_at to reach the row.
            s.array_of_pd.add(a.pds.back(), a.id);
        });
        for_each_ld(r, size, [&](const uint8_t* e) {
            a.lds.push_back(le16(e + ld::kId));
            // Start and length are turned from blocks into bytes, so the extents share their unit
            // with member_bytes.
            a.extents.push_back({a.lds.back(), {bytes_of_blocks(le64(e + ld::kFirst)), bytes_of_blocks(le64(e + ld::kBlocks))}});
        });
        // Its capacity on one member: the smallest member's configurable
        // bytes, and the free fragments the library carves from them.
        uint64_t configurable = 0;
        decod_getDiskArrayConfigurableSize(rec, &configurable);
        // The configurable size covers all members, so it is divided by their number: 4000 bytes
        // over 4 members gives 1000 on each. An array without members is skipped, which also
        // avoids a division by zero.
        if (!a.pds.empty()) a.member_bytes = configurable / a.pds.size();
        // The free-fragment getter wants a controller limits record, which this bundle reader does
        // not have, so one is made up: all zeros but for the most fragments per list, set to the
        // number a FragmentList is read for.
        uint8_t limits[kLimitsSize] = {};
        vzi::put16(limits + kLimitsFragments, static_cast<uint16_t>(kFragments));
        FragmentList fragments{};
        // If the getter fails, the array is kept with an empty list of free fragments. The count
        // it gives is held at kFragments so the loop stays inside the entries.
        if (decod_getDiskArrayFreeFragments(nullptr, reinterpret_cast<const CtrlLimitsRecord*>(limits), rec, size,
                                            &fragments) == DECOD_OK)
            for (uint32_t i = 0; i < std::min(fragments.count, kFragments); ++i)
                a.free.push_back({fragments.entries[i].start, fragments.entries[i].size});
        // The row is moved only if its id was taken by the index, and the index points at the
        // place it then gets.
        if (s.array_at.add(a.id, s.arrays.size())) s.arrays.push_back(std::move(a));
    });
}

void read_spares(Subsystem& s) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.spare_file)->dump;
    for_each_chained<SpareInfo>(dump, kNextSpare, [&](const SpareInfo* rec, uint32_t size) {
        const uint8_t* r = bytes(rec);
        Spare sp;
        sp.id = le16(r + spare::kId);
        sp.type = r[spare::kType];
        // A global spare serves every array, so its own list of arrays stays unused; find_problems
        // gathers such spares in global_spares.
        sp.every_array = sp.type == spare::kGlobalType;
        // The drive's entry is the last thing in the record, so it is found from the record's end;
        // its distance from the start changes with the number of arrays listed.
        sp.pd_id = le16(r + size - pd::kEntrySize + pd::kId);
        // The size must cover the fixed part up to the list of arrays and the drive's entry at the
        // end. This also keeps the subtraction two lines below from going under zero.
        if (decod_isSpareDedicated(sp.type) && size >= pd::kEntrySize + spare::kArrays) {
            // The stated number of arrays is held to the 4-byte words that fit between the list's
            // start and the drive's entry. With 12 bytes of room and a stated 100, three ids are
            // read.
            const uint64_t k = le32(r + spare::kArrayCount);
            const uint64_t words = std::min<uint64_t>(k, (size - pd::kEntrySize - spare::kArrays) / 4);
            for (uint64_t i = 0; i < words; ++i) sp.arrays.push_back(le32(r + spare::kArrays + 4 * i));
        }
        // Added before the push, so the index is that of this spare's row.
        s.spare_of_pd.add(sp.pd_id, s.spares.size());
        s.spares.push_back(std::move(sp));
    });
}

// A file of the bundle by its name, when it was read.
const vzi::BundleFile* file_named(const vzi::Bundle& b, const std::string& name) {
    // The first file of that name decides. One that is listed but was not read, or was refused by
    // accepted(), gives null just as an unknown name does.
    for (const vzi::BundleFile& f : b.files)
        if (f.name == name) return f.dump ? &f : nullptr;
    return nullptr;
}

// A status dump the getters can read: it holds its header and the data the
// header describes; another is a warning and counts as absent.
const vzi::BundleFile* usable_status(const vzi::BundleFile* f, vzi::Output& out) {
    // A null is passed through without a warning, because the caller has either warned already or
    // simply has no dump to offer.
    if (f == nullptr) return nullptr;
    vzi::Problem p;
    if (vzi::encl_walk::holds_its_data(*f->dump, &p)) return f;
    out.warn(p.where, "refused", fmt::format("not a status dump the report can read: {}; it is not read", p.message));
    return nullptr;
}

// Walks the enclosure records and ties the n-th one to the n-th status dump and the n-th text of
// battery codes. The order of both lists is therefore the one link between an enclosure and its
// readings, and a list entry that cannot be used keeps its place as null or empty.
void read_encls(Subsystem& s, const vzi::Bundle& b, vzi::Output& out) {
    const vzi::BundleFile& f = *s.encl_file;
    vzi::Dump& dump = *const_cast<vzi::BundleFile&>(f).dump;
    // Each enclosure's status dump: as the manifest names them, else the
    // encl-status files in name order.
    std::vector<const vzi::BundleFile*> statuses;
    if (!f.status.empty()) {
        for (const std::string& name : f.status) {
            const vzi::BundleFile* sf = file_named(b, name);
            if (sf == nullptr)
                out.warn(vzi::printable(f.name), "status",
                         fmt::format("the status dump \"{}\" is not in the bundle or not read; that enclosure's "
                                     "sensors are not judged",
                                     vzi::printable(name)));
            // A null is pushed too. Leaving it out would shift every later dump by one and judge
            // enclosures on each other's readings.
            statuses.push_back(usable_status(sf, out));
        }
    } else {
        for (const vzi::BundleFile* sf : b.of_kind("encl-status"))
            statuses.push_back(usable_status(sf->dump ? sf : nullptr, out));
    }
    std::vector<std::vector<uint8_t>> codes_of;
    for (const std::string& text : f.battery_status) {
        // Codes that cannot be parsed are reported and replaced by an empty list, so the texts
        // after them still meet their own enclosure.
        std::string message;
        auto codes = vzi::encl_walk::battery_codes(text, &message);
        if (!codes) {
            out.warn(vzi::printable(f.name), "battery codes", fmt::format("battery_status: {}; it is left out", message));
            codes.emplace();
        }
        codes_of.push_back(std::move(*codes));
    }
    vzi::encl_walk::InfoWalk walk(dump);
    Model m;
    size_t n = 0;
    while (walk.next(&m)) {
        const EnclInfo* info = m.info();
        Encl e;
        e.id = m.id();
        e.slots = m.slots();
        // An enclosure past the end of the list has no status dump, the same as one whose dump was
        // refused.
        const vzi::BundleFile* st = n < statuses.size() ? statuses[n] : nullptr;
        // Without a status dump the batteries are judged on a status of
        // zeros (the summary counts them apart from the sensors).
        std::vector<uint8_t> status;
        if (st != nullptr) {
            status = st->dump->bytes;
            e.status_file = st->name;
        } else {
            // The made-up status has the full size the model's layout asks for, so the threshold
            // getters and the battery summaries have all their bytes to read. The word at offset
            // 36 of the header is given the size of that data.
            status.assign(VZ_RESPONSE_HEADER_SIZE + m.layout_size(), 0);
            vzi::put32(status.data() + 36, static_cast<uint32_t>(m.layout_size()));
        }
        const auto* es = reinterpret_cast<const EnclStatus*>(status.data());
        // Only the last two places are filled; judge_sensors reads them as th[2], the warning
        // threshold, and th[3], the critical one.
        const uint8_t th[4] = {0, 0, decod_getEnclTempThWarning(info, es), decod_getEnclTempThCritical(info, es)};
        // A copy is cut down to the number of batteries the enclosure has, so surplus codes reach
        // neither the summary nor the rows.
        std::vector<uint8_t> codes = n < codes_of.size() ? codes_of[n] : std::vector<uint8_t>();
        if (codes.size() > m.batteries()) codes.resize(m.batteries());
        // Starts from zero for each enclosure; judge_sensors and the battery loop add to it, and
        // it is compared with the summary's counts at the end.
        uint32_t judged[kPieces] = {};
        // The sensors and slots of all enclosures share one list each. An enclosure owns the rows
        // from this place up to, not including, the place noted after the loops, so nothing else
        // may be pushed in between.
        e.sensors_from = s.sensors.size();
        e.slots_from = s.slots.size();
        const uint64_t sensors = uint64_t{m.psus()} + m.fans() + m.temps() + m.volts() + m.batteries();
        // An enclosure is judged whole or not at all. With 100 left, one of 120 is passed over and
        // leaves the 100 untouched, and a following one of 80 is still judged, leaving 20. The
        // bound matters because a probe makes a whole new summary.
        const bool judge = sensors <= s.sensors_left;
        if (judge) {
            s.sensors_left -= sensors;
        } else {
            out.warn_each(vzi::printable(f.name), "sensors", [&] {
                return fmt::format("enclosure {}: its sensors and batteries are not judged; a report judges at most "
                                   "{} of them",
                                   e.id, kSensorsJudged);
            });
        }
        if (st != nullptr) {
            // The summary and the severity are made even when the sensors are over the bound, so
            // the enclosure's own state is still shown; just the rows of its sensors are left out.
            e.summary = summarize(m, status, th, codes);
            e.severity = severity_of_state(e.summary.state);
            if (judge) judge_sensors(m, status, th, codes, e.summary, s.sensors, judged);
            for (uint32_t i = 0; i < m.slots(); ++i) {
                const uint8_t drive = decod_getEnclSlotLocation(info, static_cast<uint8_t>(i), es);
                // A drive number of 0 marks a slot without a drive, which gets no row.
                if (drive == 0) continue;
                s.slot_of_pd.add(drive, s.slots.size());
                s.slots.push_back({e.id, i, drive});
            }
        }
        // Batteries are listed even without a status dump, since their codes come from the
        // manifest. One without a code keeps an empty code and stays ok, and find_more_problems
        // relies on that when it reads the code of a battery that is not ok.
        for (uint32_t i = 0; judge && i < m.batteries(); ++i) {
            Battery bat{e.id, i, std::nullopt, Severity::ok};
            if (i < codes.size()) {
                bat.code = codes[i];
                bat.severity = battery_severity(m, status, th, codes[i]);
                judged[kBatteryCritical] += bat.severity == Severity::critical;
            }
            s.batteries.push_back(bat);
        }
        e.sensors_to = s.sensors.size();
        e.slots_to = s.slots.size();
        // Every count of the summary's detail traces to its sensors.
        if (judge && st != nullptr && (e.severity == Severity::critical || e.severity == Severity::degraded)) {
            // Only the pieces of the enclosure's own level are compared: for a critical one those
            // from kPsuCritical to the end, for a degraded one those from kPsuDegraded up to
            // kPsuCritical. This depends on Piece listing every degraded kind before the critical
            // ones.
            const int from = e.severity == Severity::critical ? kPsuCritical : kPsuDegraded;
            const int to = e.severity == Severity::critical ? kPieces : kPsuCritical;
            std::string traced;
            bool same = true;
            for (int k = from; k < to; ++k) {
                // All pieces are gone through even after a difference, because `traced` has to
                // name every count the sensors gave.
                same = same && judged[k] == e.summary.counts[k];
                if (judged[k] != 0) traced += fmt::format("{}{} {}", traced.empty() ? "" : "; ", judged[k], kPieceWords[k]);
            }
            // A difference is reported as a warning of its own; neither the summary nor the
            // sensors' verdicts are changed to fit.
            if (!same)
                s.findings.push_back({Severity::warning, kEncls, "encl", e.id, {},
                                      fmt::format("enclosure {}'s summary counts {}, its sensors {}", e.id,
                                                  e.summary.detail, traced.empty() ? "none" : traced),
                                      {}});
        }
        s.encls.push_back(std::move(e));
        // Advanced once for each record walked, whether or not it had a status or was judged,
        // since n is what pairs the lists with the enclosures.
        ++n;
    }
    // The enclosures read before the broken record are kept.
    if (walk.broken())
        out.warn(dump.name(), "past end",
                 fmt::format("the enclosure record at offset {} does not lie inside the records; the enclosures "
                             "after it are not read",
                             *walk.broken()));
    if (statuses.size() > n)
        out.warn(vzi::printable(f.name), "extra status",
                 fmt::format("{} for {}; the extra ones are not read",
                             vzi::count_of(statuses.size(), "status dump", "status dumps"),
                             vzi::count_of(n, "enclosure", "enclosures")));
}

void read_events(Subsystem& s) {
    const vzi::Dump& dump = *s.event_file->dump;
    // A manifest without a list of critical events gives an empty one, so no event is critical.
    const CriticalEvents critical(s.event_file->critical_events.value_or(std::vector<vzi::CriticalEvent>{}));
    const uint64_t count = (dump.data_end() - VZ_RESPONSE_HEADER_SIZE) / VZ_EVENT_RECORD_SIZE;
    // The manifest's stamp offset lies from 0 to 60, so a u32 stamp fits the record.
    const uint64_t stamp_at = s.event_file->stamp_offset.value_or(VZ_EVENT_RECORD_SIZE);
    // Without a stamp offset in the manifest, stamp_at is the record size itself; adding 4 then
    // exceeds the record, the test fails and the events carry no stamp.
    const bool stamped = stamp_at + 4 <= VZ_EVENT_RECORD_SIZE;
    // One row per record, its room taken once: a log's rows never stand at
    // twice their size while the list grows.
    s.events.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* r = dump.bytes.data() + VZ_RESPONSE_HEADER_SIZE + i * VZ_EVENT_RECORD_SIZE;
        const auto* ev = reinterpret_cast<const EventRecord*>(r);
        Event e;
        e.index = static_cast<uint32_t>(i);
        e.event_class = le16(r + vzi::layout::event::event_class.offset);
        e.code = le16(r + vzi::layout::event::code.offset);
        char device[VZ_EVENT_DEVICE_ID_TEXT_SIZE] = "";
        decod_getStringEventDeviceId(device, sizeof device, ev);
        e.device = device;
        // An event whose device text names no drive, logical drive or array keeps an empty object
        // and is left out of the check against the dumps.
        if (const auto o = object_of_device(e.device)) {
            e.object = o->first;
            e.object_id = o->second;
        }
        // The library decides whether the event shows a percentage at all; only when it writes a
        // text is the raw byte taken. Reading the byte unasked would turn ordinary events into
        // activities.
        char percent[32] = "";
        uint32_t size = sizeof percent;
        decod_appendEventPercentString(percent, &size, ev);
        if (percent[0] != '\0') e.percent = r[vzi::layout::event::percent.offset];
        if (critical.critical(e.event_class, e.code)) e.severity = Severity::critical;
        if (stamped) e.stamp = le32(r + stamp_at);
        // The index must be given the event before it is moved from, with the position it is about
        // to take. activity_step later uses that position to find the event in s.events.
        s.event_index.add(e, static_cast<uint32_t>(s.events.size()));
        s.events.push_back(std::move(e));
    }
}

// ---- findings and their paths ------------------------------------------------


std::vector<uint32_t> ids_of(const std::vector<uint16_t>& v) { return {v.begin(), v.end()}; }

PathStep step(const char* object, const std::vector<uint16_t>& ids) {
    // A path keeps at most kPathIds ids but also the full number, from which ids_text makes its
    // "and N more". This bounds the report when an array has very many members.
    const size_t kept = std::min(ids.size(), kPathIds);
    return {object, std::vector<uint32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(kept)), ids.size()};
}

// The spares that serve an array: the global ones, then its dedicated ones;
// at most `most` ids, and in `total` how many in all.
std::vector<uint16_t> spares_of(const Subsystem& s, const Array& a, size_t most, uint64_t* total) {
    *total = s.global_spares.size() + a.spares.size();
    // The global spares come first and may use up all the places, in which case no dedicated one
    // is listed; the total still counts them.
    std::vector<uint16_t> ids;
    for (const std::vector<uint16_t>* list : {&s.global_spares, &a.spares})
        for (size_t i = 0; i < list->size() && ids.size() < most; ++i) ids.push_back((*list)[i]);
    return ids;
}

// The names are compared as text through a string_view, as comparing the pointers would test
// addresses. A name without words of its own, such as "battery", comes back unchanged.
const char* object_words(const char* object, bool many) {
    const std::string_view o = object;
    if (o == "pd") return many ? "drives" : "drive";
    if (o == "ld") return many ? "logical drives" : "logical drive";
    if (o == "array") return many ? "arrays" : "array";
    if (o == "spare") return many ? "spares" : "spare";
    if (o == "encl") return many ? "enclosures" : "enclosure";
    if (o == "slot") return many ? "slots" : "slot";
    if (o == "event") return many ? "events" : "event";
    return object;
}

// Files a disagreement between dumps. It is held at warning, so such findings alone do not move
// the verdict away from OK.
void mismatch(Subsystem& s, const char* object, uint32_t id, std::string message, std::vector<PathStep> path = {}) {
    s.findings.push_back({Severity::warning, kBundle, object, id, {}, std::move(message), std::move(path)});
}

// An object's activity (its latest progress event) as a step of its path.
std::optional<PathStep> activity_step(const Subsystem& s, ObjectKind kind, uint32_t id) {
    const auto at = s.event_index.progress.find({kind, id});
    if (at == s.event_index.progress.end()) return std::nullopt;
    // The index holds a position in s.events, so that list must not be reordered after
    // read_events.
    const Event& e = s.events[at->second];
    return PathStep{"activity", {e.index}, 0, e.percent};
}

// The latest events about an object as the last step of its path.
void add_events(const Subsystem& s, std::vector<PathStep>& path, ObjectKind kind, uint32_t id) {
    // An object without events gets no step at all rather than an empty one.
    const auto at = s.event_index.latest.find({kind, id});
    if (at != s.event_index.latest.end()) path.push_back({"event", at->second, at->second.size()});
}

// The path of a drive: the enclosure and slot that hold it, the array that
// holds it (by the configuration record, else by the drive list), that
// array's logical drives, the spare it is, its activity (a drive that
// rebuilds or runs degraded: its array's), its latest events.
std::vector<PathStep> drive_path(const Subsystem& s, const Pd& d) {
    std::vector<PathStep> path;
    // slot_of_pd leads to a row of s.slots, which holds both the enclosure and the slot number; a
    // drive no slot names starts its path at the array.
    if (const auto at = s.slot_of_pd.find(d.id)) {
        path.push_back({"encl", {s.slots[*at].encl_id}});
        path.push_back({"slot", {s.slots[*at].slot}});
    }
    std::optional<uint32_t> array_id;
    // Here the map's value is already the array's id. The drive list's own word counts only when
    // no configuration record claims the drive, with kNone meaning no array.
    if (const auto in = s.array_of_pd.find(d.id)) array_id = static_cast<uint32_t>(*in);
    else if (d.array_id != kNone) array_id = d.array_id;
    if (array_id) {
        path.push_back({"array", {*array_id}});
        // The array step above stands even if no record describes the array; its logical drives
        // can be given only when one does.
        if (const auto at = s.array_at.find(*array_id); at && !s.arrays[*at].lds.empty())
            path.push_back(step("ld", s.arrays[*at].lds));
    }
    if (const auto sp = s.spare_of_pd.find(d.id)) path.push_back({"spare", {s.spares[*sp].id}});
    auto activity = activity_step(s, kPdObject, d.id);
    // A rebuild may be logged against the array rather than the drive, so a degraded drive without
    // an activity of its own borrows the array's. A critical or merely warned drive does not.
    if (!activity && array_id && d.status.severity == Severity::degraded)
        activity = activity_step(s, kArrayObject, *array_id);
    if (activity) path.push_back(*activity);
    add_events(s, path, kPdObject, d.id);
    return path;
}

std::vector<PathStep> ld_path(const Subsystem& s, const Ld& l) {
    // The array is named from the logical drive's record even when no configuration record holds
    // it; the member drives follow only if one does.
    std::vector<PathStep> path{{"array", {l.array_id}}};
    if (const auto at = s.array_at.find(l.array_id); at && !s.arrays[*at].pds.empty())
        path.push_back(step("pd", s.arrays[*at].pds));
    if (auto activity = activity_step(s, kLdObject, l.id)) path.push_back(*activity);
    add_events(s, path, kLdObject, l.id);
    return path;
}

std::vector<PathStep> array_path(const Subsystem& s, const Array& a) {
    std::vector<PathStep> path;
    if (!a.pds.empty()) path.push_back(step("pd", a.pds));
    if (!a.lds.empty()) path.push_back(step("ld", a.lds));
    // The spares of an array are gathered at the start of find_problems, so a path made before
    // that would lack them. `total` counts all of them, beyond the kPathIds kept.
    uint64_t total = 0;
    const std::vector<uint16_t> spares = spares_of(s, a, kPathIds, &total);
    if (total != 0) path.push_back({"spare", ids_of(spares), total});
    if (auto activity = activity_step(s, kArrayObject, a.id)) path.push_back(*activity);
    add_events(s, path, kArrayObject, a.id);
    return path;
}

// The severity of the object an activity runs on; one the bundle does not
// describe is a warning.
Severity object_severity(const Subsystem& s, ObjectKind kind, uint32_t id) {
    if (kind == kPdObject) {
        const auto at = s.pd_at.find(id);
        return at ? s.pds[*at].status.severity : Severity::warning;
    }
    if (kind == kLdObject) {
        const auto at = s.ld_at.find(id);
        return at ? s.lds[*at].status.severity : Severity::warning;
    }
    const auto at = s.array_at.find(id);
    return at ? s.arrays[*at].status.severity : Severity::warning;
}

// Kinds that read well as they are, such as "fan" and "blower", are returned unchanged.
const char* sensor_words(const char* kind) {
    const std::string_view k = kind;
    if (k == "psu") return "PSU";
    if (k == "temperature") return "temperature sensor";
    if (k == "voltage") return "voltage sensor";
    return kind;
}

// The sensors, batteries and slots of the enclosures, the events and the
// activities: what is not OK, and where they disagree with the drive list,
// the logical drives and the arrays.
void find_more_problems(Subsystem& s, std::vector<std::string>& not_made) {
    // Each row's severity was set while the enclosures were read; here it is only turned into a
    // finding whose path leads to the enclosure.
    for (const Sensor& x : s.sensors)
        if (x.severity != Severity::ok)
            s.findings.push_back({x.severity, kEncls, x.kind, x.id, x.status_text,
                                  fmt::format("{} {} of enclosure {}{}: {}", sensor_words(x.kind), x.id, x.encl_id,
                                              x.location.empty() ? "" : " (" + vzi::printable(x.location) + ")",
                                              x.status_text),
                                  {{"encl", {x.encl_id}}}});
    // Reading the code without a test rests on read_encls: a battery without a code stays ok and
    // so does not get past the condition.
    for (const Battery& x : s.batteries)
        if (x.severity != Severity::ok)
            s.findings.push_back({x.severity, kBatteries, "battery", x.id, decod_getStringBatteryStatus(*x.code),
                                  fmt::format("battery {} of enclosure {}: {}", x.id, x.encl_id,
                                              decod_getStringBatteryStatus(*x.code)),
                                  {{"encl", {x.encl_id}}}});
    if (s.pd_file != nullptr) {
        for (const Slot& x : s.slots)
            if (!s.pd_at.find(x.drive))
                mismatch(s, "encl", x.encl_id,
                         fmt::format("enclosure slot {} holds drive {}, which the drive list does not hold", x.slot,
                                     x.drive),
                         {{"encl", {x.encl_id}}, {"slot", {x.slot}}});
    } else if (!s.slots.empty()) {
        // Noted as a check not made only if there are slots to check; without any, nothing was
        // left out.
        not_made.push_back("enclosure slots against the drive list (needs pd)");
    }
    // Whether the bundle describes the object an event is about; without
    // the dump of its family it is not checked.
    const auto described = [&](ObjectKind kind, uint32_t id) -> std::optional<bool> {
        // Three answers: true or false when the family's dump was read, and nothing when it was
        // not.
        switch (kind) {
        case kPdObject: return s.pd_file ? std::optional<bool>(s.pd_at.find(id).has_value()) : std::nullopt;
        case kLdObject: return s.ld_file ? std::optional<bool>(s.ld_at.find(id).has_value()) : std::nullopt;
        default: return s.array_file ? std::optional<bool>(s.array_at.find(id).has_value()) : std::nullopt;
        }
    };
    // Indexed by ObjectKind, so the texts follow the order drive, logical drive, array.
    constexpr const char* kHolders[kObjectKinds] = {"the drive list", "the logical drive list",
                                                    "the configuration record"};
    for (const Event& e : s.events) {
        std::vector<PathStep> path;
        if (e.object) {
            path.push_back({kObjectNames[*e.object], {e.object_id}});
            // Comparing with false is deliberate: an empty optional does not equal false, so an
            // object whose dump is absent raises nothing. A plain negation would report every
            // event about it.
            if (described(*e.object, e.object_id) == false) {
                mismatch(s, e.percent ? "activity" : "event", e.index,
                         e.percent ? fmt::format("activity on {} {}, which the bundle does not describe (event {})",
                                                 object_words(kObjectNames[*e.object], false), e.object_id, e.index)
                                   : fmt::format("event {} is about {} {}, which {} does not hold", e.index,
                                                 object_words(kObjectNames[*e.object], false), e.object_id,
                                                 kHolders[*e.object]),
                         path);
            }
        }
        // Apart from the check above, so a critical event about an unknown object gives two
        // findings, one for each reason. The path is copied into the first and used again here.
        if (e.severity != Severity::ok)
            s.findings.push_back({e.severity, kEvents, "event", e.index, {},
                                  fmt::format("event {}: {} (class {}, code {})", e.index,
                                              e.device.empty() ? "-" : vzi::printable(e.device), e.event_class,
                                              vzi::hex(e.code, 4)),
                                  path});
    }
}

// The objects that are not OK, and where the dumps disagree.
void find_problems(Subsystem& s, std::vector<std::string>& not_made) {
    // The spares that serve each array.
    for (const Spare& sp : s.spares) {
        // This loop comes before all else because array_path lists the spares it assigns. A global
        // spare is kept once in a shared list instead of being added to every array.
        if (sp.every_array) {
            s.global_spares.push_back(sp.id);
            continue;
        }
        for (const uint32_t id : sp.arrays) {
            if (const auto at = s.array_at.find(id)) {
                s.arrays[*at].spares.push_back(sp.id);
            } else if (s.array_file != nullptr) {
                // Reported only when a configuration record was read; without one the absence of
                // the array says nothing, and the check is listed as not made further down.
                mismatch(s, "spare", sp.id,
                         fmt::format("spare {} serves array {}, which the configuration record does not hold", sp.id,
                                     id));
            }
        }
    }
    // A drive's own findings come with their full path, which needs the slots, spares and events
    // already read; build calls this function after all the readers.
    for (const Pd& d : s.pds)
        if (d.status.severity != Severity::ok)
            s.findings.push_back({d.status.severity, kDrives, "pd", d.id, d.status.joined,
                                  fmt::format("drive {}: {}", d.id, d.status.joined), drive_path(s, d)});
    for (const Array& a : s.arrays)
        if (a.status.severity != Severity::ok)
            s.findings.push_back({a.status.severity, kArrays, "array", a.id, a.status.joined,
                                  fmt::format("array {}: {}", a.id, a.status.joined), array_path(s, a)});
    for (const Ld& l : s.lds)
        if (l.status.severity != Severity::ok)
            s.findings.push_back({l.status.severity, kLds, "ld", l.id, l.status.joined,
                                  fmt::format("logical drive {}: {}", l.id, l.status.joined), ld_path(s, l)});

    // Drives between the configuration record, the drive list and the spares.
    if (s.array_file != nullptr && s.pd_file != nullptr) {
        for (const Array& a : s.arrays)
            for (const uint16_t id : a.pds) {
                // Two disagreements are told apart: a member the drive list lacks, and one it
                // places in another array. For a drive recorded in array 2 but listed with kNone,
                // the text ends in "the drive list in none".
                const auto at = s.pd_at.find(id);
                if (!at) {
                    mismatch(s, "pd", id,
                             fmt::format("drive {} is a member of array {} but missing from the drive list", id, a.id),
                             {{"array", {a.id}}});
                } else if (s.pds[*at].array_id != a.id) {
                    const uint16_t listed = s.pds[*at].array_id;
                    mismatch(s, "pd", id,
                             fmt::format("the configuration record lists drive {} in array {}, the drive list in {}",
                                         id, a.id, listed == kNone ? std::string("none") : "array " + std::to_string(listed)),
                             {{"array", {a.id}}});
                }
            }
        // The other direction: arrays that drives name but no record holds. Drives that are spares
        // are left out of this check.
        for (const Pd& d : s.pds)
            if (d.array_id != kNone && !s.array_at.find(d.array_id) && !s.spare_of_pd.find(d.id))
                mismatch(s, "pd", d.id,
                         fmt::format("drive {} names array {}, which the configuration record does not hold", d.id,
                                     d.array_id));
    } else {
        // Listed whenever either dump is absent, so the reader can tell a check that found nothing
        // from one that was not made.
        not_made.push_back("drives between the configuration record and the drive list (needs array and pd)");
    }
    if (s.spare_file != nullptr && s.pd_file != nullptr) {
        for (const Spare& sp : s.spares)
            if (!s.pd_at.find(sp.pd_id))
                mismatch(s, "spare", sp.id,
                         fmt::format("spare {} is drive {}, which the drive list does not hold", sp.id, sp.pd_id));
    } else if (s.spare_file != nullptr) {
        // Without a spares dump there is nothing to compare, so this check is listed as not made
        // only when that dump is there and the drive list is not.
        not_made.push_back("spares against the drive list (needs pd)");
    }
    if (s.spare_file != nullptr && s.array_file == nullptr)
        not_made.push_back("the arrays spares serve (needs array)");
    // Logical drives between their list and the configuration record.
    if (s.ld_file != nullptr && s.array_file != nullptr) {
        // Checked both ways: a logical drive may name an array without a record, and a record may
        // hold a logical drive its list lacks.
        for (const Ld& l : s.lds)
            if (!s.array_at.find(l.array_id))
                mismatch(s, "ld", l.id,
                         fmt::format("logical drive {} names array {}, which the configuration record does not hold",
                                     l.id, l.array_id));
        for (const Array& a : s.arrays)
            for (const uint16_t id : a.lds)
                if (!s.ld_at.find(id))
                    mismatch(s, "ld", id,
                             fmt::format("logical drive {} is in array {}'s configuration record but not in the "
                                         "logical drive list",
                                         id, a.id),
                             {{"array", {a.id}}});
    } else if (s.ld_file != nullptr || s.array_file != nullptr) {
        not_made.push_back("logical drives between their list and the configuration record (needs ld and array)");
    }
    // Must come before the sort, so that the findings of sensors, slots and events are ranked with
    // the others.
    find_more_problems(s, not_made);
    // Worst first, then by family. The sort is stable, so findings equal in both keep the order
    // they were found in, which follows the dumps, and the same bundle gives the same ranking.
    std::stable_sort(s.findings.begin(), s.findings.end(), [](const Finding& x, const Finding& y) {
        return x.severity != y.severity ? x.severity > y.severity : x.family < y.family;
    });
}


std::string upper(const char* s) {
    std::string u(s);
    // toupper is defined for the values of unsigned char; a plain negative char passed to it would
    // be undefined, hence the first cast.
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}


std::string joined_ids(const std::vector<uint32_t>& ids) {
    std::string t;
    for (size_t i = 0; i < ids.size(); ++i) t += (i == 0 ? "" : ", ") + std::to_string(ids[i]);
    return t;
}

// "5, 6, 7", or "5, 6 and 300 more" for ids kept of more.
std::string ids_text(const std::vector<uint32_t>& ids, uint64_t total) {
    std::string t = joined_ids(ids);
    // A total no larger than the list adds nothing.
    if (total > ids.size()) t += fmt::format(" and {} more", total - ids.size());
    return t;
}

std::string path_text(const std::vector<PathStep>& path) {
    // Steps are joined by " / ", as in "enclosure 1 / slot 3 / array 0 / activity 45%". A step
    // with a percentage shows that instead of its event's number. Singular or plural follows the
    // larger of the total and the ids kept, so one id kept of many still reads as many.
    std::string t;
    for (const PathStep& p : path)
        if (p.percent)
            t += fmt::format("{}activity {}%", t.empty() ? "" : " / ", *p.percent);
        else
        t += fmt::format("{}{} {}", t.empty() ? "" : " / ", object_words(p.object, std::max<uint64_t>(p.total, p.ids.size()) > 1),
                         ids_text(p.ids, p.total));
    return t;
}

// Fills the report in three stages: each dump is accepted and read into the Subsystem, the
// findings are made across them, and the verdict is drawn from their counts. The Subsystem keeps
// pointers into the bundle's files, so `b` must stay in place for as long as the report is used.
void build(vzi::Bundle& b, vzi::Output& out, Report& r) {
    Subsystem& s = r.s;
    std::vector<std::string>& not_made = r.not_made;
    s.pd_file = accepted(b, out, "pd", decod_getBufferCountPhyDrvInfo);
    s.ld_file = accepted(b, out, "ld", decod_getBufferCountLogDrvInfo);
    s.array_file = accepted(b, out, "array", decod_getBufferCountDiskArrayCfg);
    s.spare_file = accepted(b, out, "spares", decod_getBufferCountSpareInfo);
    if (s.pd_file) read_pds(s, out);
    if (s.ld_file) read_lds(s);
    if (s.array_file) read_arrays(s);
    if (s.spare_file) read_spares(s);
    s.encl_file = accepted(b, out, "encl", decod_getBufferCountEnclInfo);
    s.event_file = accepted(b, out, "events", decod_getBufferCountEventInfo);
    for (const vzi::progress::ProgressKind& kind : vzi::progress::kKinds) {
        const std::string name = std::string("progress-") + kind.name;
        // Progress dumps are only checked and counted. The count is asked for a second time
        // because accepted() does not hand back its own.
        if (const vzi::BundleFile* f = accepted(b, out, name.c_str(), kind.count)) {
            uint32_t records = 0;
            kind.count(f->dump->buffer(), f->dump->length(), &records);
            s.progress.emplace_back(f, records);
        }
    }
    // The enclosures may already add findings of their own, so they too must be read before
    // find_problems does its ranking.
    if (s.encl_file) read_encls(s, b, out);
    if (s.event_file) read_events(s);
    // Needs every reader to have run: an object not yet read would look like one the dumps
    // disagree about.
    find_problems(s, not_made);

    uint64_t* counts = r.counts;
    // The severity's value is the index, from 0 for ok to 3 for critical.
    for (const Finding& f : s.findings) ++counts[static_cast<int>(f.severity)];
    // The worst finding decides. Warnings do not count towards the verdict: a bundle with five
    // warnings and nothing worse is OK, and one degraded finding makes it Degraded.
    r.verdict = counts[3] ? "Critical" : counts[2] ? "Degraded" : "OK";
    r.verdict_severity = counts[3] ? Severity::critical : counts[2] ? Severity::degraded : Severity::ok;
    // Counted at the end, when dumps the library refused have been dropped, so those are not among
    // the files read.
    for (const vzi::BundleFile& f : b.files) r.read += f.dump ? 1 : 0;
}

}  // namespace vzi::report
