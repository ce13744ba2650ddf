// Per-model knowledge of the enclosure sensors that the summary shares with
// the sensor exports: fan speeds, blowers, fan groups, temperature sensor
// presence and the healthy voltage ranges. The rule rows are here, and their
// lookups inline, so that a function resolves each rule it applies once per
// call, where it is used, and then applies it per fan or sensor.
#pragma once

#include <cstdint>
#include <span>

#include "enclosure/model.h"

namespace vz::encl {

// Each rule below names the fields of the model it uses; a caller decodes
// at least those.

namespace rules {

// Fan speed: 1350000 / (raw x multiplier); fans 0 and 1 take the first
// multiplier, the others the second, and fan 2 of a 'P' is further divided
// by 8 (shifted right by 3).
struct SpeedFormula {
    uint32_t first_two, others;
    uint8_t fan2_shift;
};
inline constexpr uint32_t kSpeedDividend = 1350000;
inline constexpr Rule<SpeedFormula> kSpeedFormulas[] = {
    {{.types = "P"}, {16, 2, 3}},
    {{.types = "RS"}, {16, 2, 0}},
    {{.types = "TUgi\xA1"}, {16, 16, 0}},
    {{.types = "Wh"}, {2, 2, 0}},
};

// Models whose fans are all fans; every other model's first two fans are
// blowers.
inline constexpr Rule<uint8_t> kBlowerCounts[] = {
    {{.types = "PRTUWghi"}, 0},
};
inline constexpr uint8_t kDefaultBlowers = 2;

inline constexpr Rule<uint32_t> kBlowerMinimum[] = {
    {{.ctrl = codes(0x0407, 0x0408)}, 2600}, {{.ctrl = codes(0x040F, 0x0410)}, 2600},
    {{.ctrl = codes(0x0403, 0x0406)}, 2200}, {{.ctrl = codes(0x040B, 0x040E)}, 2200},
    {{.ctrl = codes(0x0418, 0x041B)}, 4100}, {{.ctrl = codes(0x0701, 0x0702)}, 1000},
    {{.ctrl = codes(0x0703, 0x0704)}, 600},  {{.ctrl = codes(0x0801, 0x0803)}, 600},
    {{.ctrl = code(0x0805)}, 100},           {{.ctrl = code(0x0F0F)}, 100},
};
inline constexpr uint32_t kDefaultBlowerMinimum = 600;

// Sizes of the three consecutive fan groups.
struct FanGroups {
    uint8_t a, b, c;
};
inline constexpr Rule<FanGroups> kFanGroups[] = {
    {{.types = "P", .ctrl = family(0x07), .variant = is(4)}, {2, 1, 3}},
    {{.types = "P", .ctrl = family(0x07)}, {2, 1, 0}},
    {{.types = "P", .ctrl = family(0x08)}, {2, 0, 0}},
    {{.types = "R", .variant = is(4)}, {2, 0, 3}},
    {{.types = "R"}, {2, 0, 0}},
    {{.types = "T", .ctrl = family(0x08), .variant = is(4)}, {2, 1, 3}},
    {{.types = "T", .ctrl = family(0x08)}, {2, 1, 2}},
    {{.types = "W", .ctrl = family(0x08)}, {5, 0, 0}},
    {{.types = "g"}, {1, 1, 0}},
    {{.types = "h", .ctrl = family(0x0F)}, {6, 0, 0}},
    {{.types = "i"}, {2, 1, 1}},
};

// The models with a second processor whose temperature sensor (index 1) is
// absent on a host with one processor package.
inline constexpr Rule<bool> kSecondCpuSensor[] = {
    {{.types = "W", .ctrl = code(0x0805)}, true},
    {{.types = "h", .ctrl = code(0x0F0F)}, true},
};

// Voltage encodings: whole volts in the high byte and hundredths in the low
// byte, or whole volts in bits 4-15 and a fraction digit in bits 0-3.
enum class Encoding : uint8_t { kHundredths, kFractionDigit };
inline constexpr Rule<Encoding> kVoltageEncodings[] = {
    {{.types = "Tig"}, Encoding::kHundredths},
};

// Healthy ranges in volts, per sensor index.
struct Range {
    float min, max;
};
inline constexpr Range kRangesDefault[] = {{4.7f, 5.3f},   {0.6f, 1.3f},   {11.4f, 12.6f}, {3.1f, 3.5f},
                                           {1.4f, 1.6f},   {3.1f, 3.5f},   {11.4f, 12.6f}, {11.4f, 12.6f},
                                           {11.4f, 12.6f}, {4.7f, 5.3f},   {3.1f, 3.5f}};
inline constexpr Range kRangesP7[] = {{4.7f, 5.3f},   {0.6f, 1.3f},   {11.4f, 12.6f}, {3.1f, 3.5f},
                                      {1.4f, 1.6f},   {11.4f, 12.6f}, {11.4f, 12.6f}, {11.4f, 12.6f},
                                      {4.7f, 5.3f},   {3.1f, 3.5f}};
inline constexpr Range kRanges8[] = {{0.0f, 1.5f}, {4.7f, 5.3f}, {11.4f, 12.6f},
                                     {3.1f, 3.5f}, {3.1f, 3.5f}, {3.1f, 3.5f}};
inline constexpr Range kRangesWH[] = {{1.55f, 1.85f}, {1.55f, 1.85f}, {4.7f, 5.3f}, {3.1f, 3.5f}, {11.4f, 12.6f}};
using Ranges = std::span<const Range>;
inline constexpr Rule<Ranges> kRangeTables[] = {
    {{.types = "P", .ctrl = family(0x07)}, kRangesP7},
    {{.ctrl = family(0x07)}, kRangesDefault},
    {{.types = "W", .ctrl = family(0x08)}, kRangesWH},
    {{.types = "h", .ctrl = family(0x0F)}, kRangesWH},
    {{.ctrl = family(0x08)}, kRanges8},
    {{.ctrl = family(0x0F)}, kRanges8},
};
// Sensor 1 of these models reads exactly 0 V when it has nothing to measure.
inline constexpr Rule<bool> kUnusedSecondVoltage[] = {
    {{.types = "Wh", .ctrl = family(0x08)}, true},
    {{.types = "Wh", .ctrl = family(0x0F)}, true},
};

}  // namespace rules

// ---- fans and blowers -----------------------------------------------------

// The model's speed formula, null for a model without one.
inline constexpr Fields kFanSpeedFields = field::kType;
static_assert(covers(kFanSpeedFields, fields_of(rules::kSpeedFormulas)));
using SpeedFormula = rules::SpeedFormula;
inline const SpeedFormula* speed_formula(const Model& m) noexcept { return first_match<rules::kSpeedFormulas>(m); }

// Fan speed in revolutions per minute from the raw count (0 and 0xFF: no
// reading, 0); 0 without a speed formula.
inline uint32_t fan_speed(const SpeedFormula* f, uint8_t index, uint8_t raw) noexcept {
    if (f == nullptr || raw == 0 || raw == 0xFF) return 0;
    uint32_t speed = rules::kSpeedDividend / (raw * (index < 2 ? f->first_two : f->others));
    if (index == 2) speed >>= f->fan2_shift;
    return speed;
}

// Number of blowers (the first entries of the fan arrays): 0 or 2.
inline constexpr Fields kBlowerCountFields = field::kType;
static_assert(covers(kBlowerCountFields, fields_of(rules::kBlowerCounts)));
inline uint8_t blower_count(const Model& m) noexcept {
    const uint8_t* n = first_match<rules::kBlowerCounts>(m);
    return n != nullptr ? *n : rules::kDefaultBlowers;
}

// Speed below which a running blower has failed.
inline constexpr Fields kBlowerMinimumFields = field::kCtrl;
static_assert(covers(kBlowerMinimumFields, fields_of(rules::kBlowerMinimum)));
inline uint32_t blower_minimum_speed(const Model& m) noexcept {
    const uint32_t* s = first_match<rules::kBlowerMinimum>(m);
    return s != nullptr ? *s : rules::kDefaultBlowerMinimum;
}

// The model's fan groups, null for a model without groups; fan `index`
// belongs to group 0, 1 or 2 of them, or to none (-1) beyond the last.
inline constexpr Fields kFanGroupFields = field::kType | field::kCtrl | field::kVariant;
static_assert(covers(kFanGroupFields, fields_of(rules::kFanGroups)));
using FanGroups = rules::FanGroups;
inline const FanGroups* fan_groups(const Model& m) noexcept { return first_match<rules::kFanGroups>(m); }
inline int fan_group(const FanGroups& g, uint8_t index) noexcept {
    const uint32_t ab = uint32_t{g.a} + g.b;
    if (index < g.a) return 0;
    if (index < ab) return 1;
    return index < ab + g.c ? 2 : -1;
}

// ---- temperature sensors --------------------------------------------------

// True when the model has a second processor's sensor (index 1) that is
// absent on a host with a single processor package.
inline constexpr Fields kTempPresenceFields = field::kType | field::kCtrl;
static_assert(covers(kTempPresenceFields, fields_of(rules::kSecondCpuSensor)));
inline bool has_second_cpu_sensor(const Model& m) noexcept {
    return first_match<rules::kSecondCpuSensor>(m) != nullptr;
}
// 1 when the second processor's sensor is to be counted, 0 on a host with a
// single processor package (asked of the host).
uint8_t second_cpu_sensor_present() noexcept;
// 1 when temperature sensor `index` of a model (second_cpu_sensor: whether
// it has that sensor) is to be counted, 0 when it is absent.
inline uint8_t temp_sensor_present(bool second_cpu_sensor, uint8_t index) noexcept {
    constexpr uint8_t kSecondCpuSensorIndex = 1;
    return index != kSecondCpuSensorIndex || !second_cpu_sensor ? 1 : second_cpu_sensor_present();
}

// ---- voltage sensors ------------------------------------------------------

// The model's voltage encoding and healthy ranges.
inline constexpr Fields kVoltageFields = field::kType | field::kCtrl;
static_assert(covers(kVoltageFields, fields_of(rules::kVoltageEncodings) | fields_of(rules::kRangeTables) |
                                         fields_of(rules::kUnusedSecondVoltage)));
struct VoltageRules {
    bool hundredths;
    rules::Ranges ranges;
};
inline VoltageRules voltage_rules(const Model& m) noexcept {
    const rules::Ranges* t = first_match<rules::kRangeTables>(m);
    return {first_match<rules::kVoltageEncodings>(m) != nullptr, t != nullptr ? *t : rules::Ranges(rules::kRangesDefault)};
}

// The reading in volts by the model's encoding, rounded to single precision.
inline float voltage_volts(const VoltageRules& r, uint16_t reading) noexcept {
    double volts;
    if (r.hundredths) {
        volts = (reading >> 8) + (reading & 0xFF) / 100.0;
    } else {
        const unsigned digit = reading & 0x0F;
        volts = (reading >> 4) + (digit < 10 ? digit / 10.0 : digit / 100.0);
    }
    return static_cast<float>(volts);
}

// True when the reading of voltage sensor `index` of model m lies in its
// healthy range. Whether the model's sensor 1 may read 0 V is looked up only
// for such a reading.
inline bool voltage_healthy(const VoltageRules& r, const Model& m, uint8_t index, uint16_t reading) noexcept {
    const float v = voltage_volts(r, reading);
    if (index == 1 && v == 0.0f && first_match<rules::kUnusedSecondVoltage>(m) != nullptr) return true;
    if (index >= r.ranges.size()) return false;
    return r.ranges[index].min <= v && v <= r.ranges[index].max;
}

}  // namespace vz::encl
