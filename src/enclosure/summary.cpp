// The enclosure's operational summary: a state word and a detail line that
// counts the PSUs, fans, blowers, temperature and voltage sensors and
// batteries that are degraded or critical.
#include <cstdint>
#include <cstring>
#include <string>

#include "enclosure/model.h"
#include "enclosure/sensors.h"
#include "enclosure/status.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

using vz::encl::Model;
using vz::encl::Rule;

constexpr uint16_t kMinimumDetailSize = 256;

// Battery status codes that make a battery critical.
constexpr uint8_t kBatteryMalfunction = 3;
constexpr uint8_t kBatteryShutdown = 5;

constexpr uint8_t kPsuGood = 0x00;
constexpr uint8_t kPsuNotPresent = 0x20;
// Models on which an empty PSU bay is normal.
constexpr Rule<bool> kEmptyPsuBayNormal[] = {
    {{.types = "\x04"}, true},
    {{.ctrl = vz::encl::family(0x05)}, true},
};

constexpr uint8_t kUnitFunctional = 0;
constexpr uint8_t kUnitNotInstalled = 2;

// Minimum fan speeds by fan group (0x11, 0x12, 0x13); 0 never flags a fan.
struct FanMinimums {
    uint32_t by_group[3];
};
constexpr Rule<FanMinimums> kFanMinimums[] = {
    {{.types = "P", .ctrl = vz::encl::family(0x07)}, {{600, 600, 3000}}},
    {{.types = "Rg"}, {{1000, 0, 3000}}},
    {{.types = "P", .ctrl = vz::encl::family(0x08)}, {{600, 0, 0}}},
    {{.types = "Ti"}, {{600, 600, 3000}}},
    {{.types = "Wh"}, {{100, 0, 0}}},
};

// Enclosure types whose summary is not shown.
constexpr Rule<bool> kNoSummary[] = {
    {{.types = "\xC0\xE0\xE2\xE3\x7F"}, true},
};

// The counts, the summary's own rows and the sensor rules it applies.
constexpr vz::encl::Fields kSummaryFields =
    vz::encl::kLayoutFields | vz::encl::kFanSpeedFields | vz::encl::kFanGroupFields | vz::encl::kBlowerCountFields |
    vz::encl::kBlowerMinimumFields | vz::encl::kTempPresenceFields | vz::encl::kVoltageFields |
    vz::encl::fields_of(kEmptyPsuBayNormal) | vz::encl::fields_of(kFanMinimums) | vz::encl::fields_of(kNoSummary);

struct Counts {
    uint8_t psu_degraded, psu_critical, fan_degraded, fan_critical, blower_degraded, blower_critical,
        temp_warning, temp_critical, voltage_critical, battery_critical;
};

// Judges a fan or blower: functional below its minimum speed is critical,
// not installed degraded, anything else critical.
void judge_unit(uint8_t status, bool too_slow, uint8_t* degraded, uint8_t* critical) noexcept {
    if (status == kUnitFunctional) {
        if (too_slow) ++*critical;
    } else if (status == kUnitNotInstalled) {
        ++*degraded;
    } else {
        ++*critical;
    }
}

Counts count(const Model& m, const vz::encl::StatusView& st, const uint8_t* setting, uint8_t batteries,
             const uint8_t* battery_status) noexcept {
    Counts c{};
    const vz::encl::StatusLayout l(m);
    for (uint32_t i = 0; i < batteries; ++i)
        if (battery_status[i] == kBatteryMalfunction || battery_status[i] == kBatteryShutdown) ++c.battery_critical;

    // Each rule is resolved once, where it is first needed, and only when a
    // fan or sensor it judges exists.
    int empty_bay_normal = -1;  // not yet looked up
    for (uint8_t i = 0; i < m.psus; ++i) {
        const uint8_t s = st.u8(l.psu_status(i));
        if (s == kPsuGood) continue;
        if (s == kPsuNotPresent) {
            if (empty_bay_normal < 0) empty_bay_normal = vz::encl::first_match<kEmptyPsuBayNormal>(m) != nullptr;
            if (empty_bay_normal != 0) continue;
        }
        ++(s == kPsuNotPresent ? c.psu_degraded : c.psu_critical);
    }

    const vz::encl::SpeedFormula* formula = vz::encl::speed_formula(m);

    // A fan whose group or model row is unknown keeps the minimum of the fan
    // before it; before any fan had one, the minimum is 0.
    const FanMinimums* minimums = vz::encl::first_match<kFanMinimums>(m);
    const vz::encl::FanGroups* groups = minimums != nullptr ? vz::encl::fan_groups(m) : nullptr;
    uint32_t minimum = 0;
    for (uint8_t i = 0; i < m.fans; ++i) {
        const uint32_t speed = vz::encl::fan_speed(formula, i, st.u8(l.fan_speed(i)));
        if (groups != nullptr) {
            const int group = vz::encl::fan_group(*groups, i);
            if (group >= 0) minimum = minimums->by_group[group];
        }
        judge_unit(st.u8(l.fan_status(i)), speed < minimum, &c.fan_degraded, &c.fan_critical);
    }

    // Blowers are the first fan entries; only entries that exist count. On a
    // model without a speed formula a blower is judged by its status alone.
    const uint8_t model_blowers = vz::encl::blower_count(m);
    const uint8_t blowers = model_blowers < m.fans ? model_blowers : m.fans;
    const uint32_t blower_minimum = blowers != 0 ? vz::encl::blower_minimum_speed(m) : 0;
    for (uint8_t i = 0; i < blowers; ++i) {
        const uint32_t speed = vz::encl::fan_speed(formula, i, st.u8(l.fan_speed(i)));
        judge_unit(st.u8(l.fan_status(i)), formula != nullptr && speed < blower_minimum, &c.blower_degraded,
                   &c.blower_critical);
    }

    // Only a model with more than one temperature sensor has the second
    // processor's.
    const bool second_cpu_sensor = m.temp_sensors > 1 && vz::encl::has_second_cpu_sensor(m);
    for (uint8_t i = 0; i < m.temp_sensors; ++i) {
        if (vz::encl::temp_sensor_present(second_cpu_sensor, i) == 0) continue;
        const uint8_t t = st.u8(l.temperature(i));
        if (t >= setting[3]) ++c.temp_critical;
        else if (t >= setting[2]) ++c.temp_warning;
    }

    if (m.voltage_sensors != 0) {
        const vz::encl::VoltageRules volts = vz::encl::voltage_rules(m);
        for (uint8_t i = 0; i < m.voltage_sensors; ++i)
            if (!vz::encl::voltage_healthy(volts, m, i, st.u16(l.voltage(i)))) ++c.voltage_critical;
    }
    return c;
}

struct Piece {
    uint8_t Counts::*count;
    const char* format;
};
constexpr Piece kDegradedPieces[] = {
    {&Counts::psu_degraded, "%d PSU(s) degraded; "},
    {&Counts::fan_degraded, "%d fan(s) degraded; "},
    {&Counts::blower_degraded, "%d blower(s) degraded; "},
    {&Counts::temp_warning, "%d temperature sensor(s) warning; "},
};
constexpr Piece kCriticalPieces[] = {
    {&Counts::psu_critical, "%d PSU(s) critical; "},
    {&Counts::fan_critical, "%d fan(s) critical; "},
    {&Counts::blower_critical, "%d blower(s) critical; "},
    {&Counts::temp_critical, "%d temperature sensor(s) critical; "},
    {&Counts::voltage_critical, "%d voltage sensor(s) critical; "},
    {&Counts::battery_critical, "%d battery(s) critical; "},
};

// The longest detail a list of pieces makes: each count is at most three
// digits where its format has two characters.
template <size_t N>
constexpr size_t longest(const Piece (&pieces)[N]) noexcept {
    size_t n = 0;
    for (const Piece& p : pieces) n += std::char_traits<char>::length(p.format) + 1;
    return n;
}
static_assert(longest(kDegradedPieces) < kMinimumDetailSize && longest(kCriticalPieces) < kMinimumDetailSize,
              "every detail fits the smallest detail buffer");

template <size_t N>
bool any_of(const Counts& c, const Piece (&pieces)[N]) noexcept {
    for (const Piece& p : pieces)
        if (c.*p.count != 0) return true;
    return false;
}

// Writes the pieces of the nonzero counts as the detail, each formatted in
// place after the one before (they always fit: see above); the length of the
// detail.
template <size_t N>
uint32_t write_pieces(const Counts& c, const Piece (&pieces)[N], char* detail, uint32_t size) noexcept {
    detail[0] = '\0';
    uint32_t at = 0;
    for (const Piece& p : pieces) {
        if (c.*p.count == 0) continue;
        const int n = vz::format(detail + at, size - at, p.format, c.*p.count);
        if (n > 0) at += static_cast<uint32_t>(n);
    }
    return at;
}

constexpr const char kEverythingOk[] = "Everything is OK; ";

}  // namespace

extern "C" {

uint32_t decod_getEnclosureOpStatus(const EnclInfo* info, const EnclStatus* status, const uint8_t* setting,
                                    char* state, uint32_t state_size, char* detail, uint16_t detail_size,
                                    uint8_t battery_count, const uint8_t* battery_status) noexcept {
    if (detail_size < kMinimumDetailSize) return DECOD_ERR_SHORT_BUFFER;
    if (info == nullptr || status == nullptr || setting == nullptr || state == nullptr || detail == nullptr ||
        (battery_count != 0 && battery_status == nullptr))
        return DECOD_ERR_NULL_POINTER;
    const Model m = vz::encl::model_of<kSummaryFields>(info);
    if (vz::encl::first_match<kNoSummary>(m) != nullptr) {
        vz::copy(detail, detail_size, "N/A");
        vz::copy(state, state_size, "N/A");
        return DECOD_OK;
    }
    const Counts c = count(m, vz::encl::StatusView(status), setting, battery_count, battery_status);

    // The last piece's "; " goes, then the state word is written (each word
    // as the constant it is).
    const auto finish = [&](uint32_t n, const char* word) {
        if (n >= 2) detail[n - 2] = '\0';
        vz::copy(state, state_size, word);
    };
    // The critical pieces when there are any, else the degraded ones.
    if (any_of(c, kCriticalPieces)) {
        finish(write_pieces(c, kCriticalPieces, detail, detail_size), "Critical");
    } else if (any_of(c, kDegradedPieces)) {
        finish(write_pieces(c, kDegradedPieces, detail, detail_size), "Degraded");
    } else {
        vz::copy(detail, detail_size, kEverythingOk);
        finish(sizeof kEverythingOk - 1, "OK");
    }
    return DECOD_OK;
}

}  // extern "C"
