// Per-model rules of the sensors, as rule rows.
#include <cstdint>

#include "enclosure/sensors.h"
#include "platform/cpu_topology.h"
#include "vzdecode/codes.h"

namespace vz::encl {
namespace {

// Fan speed: 1350000 / (raw x multiplier); fans 0 and 1 take the first
// multiplier, the others the second, and fan 2 of a 'P' is further divided
// by 8 (shifted right by 3).
struct SpeedFormula {
    uint32_t first_two, others;
    uint8_t fan2_shift;
};
constexpr uint32_t kSpeedDividend = 1350000;
constexpr Rule<SpeedFormula> kSpeedFormulas[] = {
    {{.types = "P"}, {16, 2, 3}},
    {{.types = "RS"}, {16, 2, 0}},
    {{.types = "TUgi\xA1"}, {16, 16, 0}},
    {{.types = "Wh"}, {2, 2, 0}},
};

// Models whose fans are all fans; every other model's first two fans are
// blowers.
constexpr Rule<uint8_t> kBlowerCounts[] = {
    {{.types = "PRTUWghi"}, 0},
};
constexpr uint8_t kDefaultBlowers = 2;

constexpr Rule<uint32_t> kBlowerMinimum[] = {
    {{.ctrl = codes(0x0407, 0x0408)}, 2600}, {{.ctrl = codes(0x040F, 0x0410)}, 2600},
    {{.ctrl = codes(0x0403, 0x0406)}, 2200}, {{.ctrl = codes(0x040B, 0x040E)}, 2200},
    {{.ctrl = codes(0x0418, 0x041B)}, 4100}, {{.ctrl = codes(0x0701, 0x0702)}, 1000},
    {{.ctrl = codes(0x0703, 0x0704)}, 600},  {{.ctrl = codes(0x0801, 0x0803)}, 600},
    {{.ctrl = code(0x0805)}, 100},           {{.ctrl = code(0x0F0F)}, 100},
};
constexpr uint32_t kDefaultBlowerMinimum = 600;

// Sizes of the three consecutive fan groups.
struct FanGroups {
    uint8_t a, b, c;
};
constexpr Rule<FanGroups> kFanGroups[] = {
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
constexpr Rule<bool> kSecondCpuSensor[] = {
    {{.types = "W", .ctrl = code(0x0805)}, true},
    {{.types = "h", .ctrl = code(0x0F0F)}, true},
};
constexpr uint8_t kSecondCpuSensorIndex = 1;

// Voltage encodings: whole volts in the high byte and hundredths in the low
// byte, or whole volts in bits 4-15 and a fraction digit in bits 0-3.
enum class Encoding : uint8_t { kHundredths, kFractionDigit };
constexpr Rule<Encoding> kVoltageEncodings[] = {
    {{.types = "Tig"}, Encoding::kHundredths},
};

// Healthy ranges in volts, per sensor index.
struct Range {
    float min, max;
};
constexpr Range kRangesDefault[] = {{4.7f, 5.3f},   {0.6f, 1.3f},   {11.4f, 12.6f}, {3.1f, 3.5f},
                                    {1.4f, 1.6f},   {3.1f, 3.5f},   {11.4f, 12.6f}, {11.4f, 12.6f},
                                    {11.4f, 12.6f}, {4.7f, 5.3f},   {3.1f, 3.5f}};
constexpr Range kRangesP7[] = {{4.7f, 5.3f},   {0.6f, 1.3f},   {11.4f, 12.6f}, {3.1f, 3.5f}, {1.4f, 1.6f},
                               {11.4f, 12.6f}, {11.4f, 12.6f}, {11.4f, 12.6f}, {4.7f, 5.3f}, {3.1f, 3.5f}};
constexpr Range kRanges8[] = {{0.0f, 1.5f}, {4.7f, 5.3f}, {11.4f, 12.6f}, {3.1f, 3.5f}, {3.1f, 3.5f}, {3.1f, 3.5f}};
constexpr Range kRangesWH[] = {{1.55f, 1.85f}, {1.55f, 1.85f}, {4.7f, 5.3f}, {3.1f, 3.5f}, {11.4f, 12.6f}};
using Ranges = std::span<const Range>;
constexpr Rule<Ranges> kRangeTables[] = {
    {{.types = "P", .ctrl = family(0x07)}, kRangesP7},
    {{.ctrl = family(0x07)}, kRangesDefault},
    {{.types = "W", .ctrl = family(0x08)}, kRangesWH},
    {{.types = "h", .ctrl = family(0x0F)}, kRangesWH},
    {{.ctrl = family(0x08)}, kRanges8},
    {{.ctrl = family(0x0F)}, kRanges8},
};
// Sensor 1 of these models reads exactly 0 V when it has nothing to measure.
constexpr Rule<bool> kUnusedSecondVoltage[] = {
    {{.types = "Wh", .ctrl = family(0x08)}, true},
    {{.types = "Wh", .ctrl = family(0x0F)}, true},
};

static_assert(covers(kFanSpeedFields, fields_of(kSpeedFormulas)));
static_assert(covers(kBlowerCountFields, fields_of(kBlowerCounts)));
static_assert(covers(kBlowerMinimumFields, fields_of(kBlowerMinimum)));
static_assert(covers(kFanGroupFields, fields_of(kFanGroups)));
static_assert(covers(kTempPresenceFields, fields_of(kSecondCpuSensor)));
static_assert(covers(kVoltageFields, fields_of(kVoltageEncodings) | fields_of(kRangeTables) |
                                         fields_of(kUnusedSecondVoltage)));

}  // namespace

bool has_fan_speed(const Model& m) noexcept { return first_match(kSpeedFormulas, m) != nullptr; }

uint32_t fan_speed(const Model& m, uint8_t index, uint8_t raw) noexcept {
    const SpeedFormula* f = first_match(kSpeedFormulas, m);
    if (f == nullptr || raw == 0 || raw == 0xFF) return 0;
    uint32_t speed = kSpeedDividend / (raw * (index < 2 ? f->first_two : f->others));
    if (index == 2) speed >>= f->fan2_shift;
    return speed;
}

uint8_t blower_count(const Model& m) noexcept {
    const uint8_t* n = first_match(kBlowerCounts, m);
    return n != nullptr ? *n : kDefaultBlowers;
}

uint32_t blower_minimum_speed(const Model& m) noexcept {
    const uint32_t* s = first_match(kBlowerMinimum, m);
    return s != nullptr ? *s : kDefaultBlowerMinimum;
}

uint32_t fan_group(const Model& m, uint8_t index, uint8_t* group) noexcept {
    if (group == nullptr) return DECOD_ERR_NULL_POINTER;
    const FanGroups* g = first_match(kFanGroups, m);
    if (g == nullptr) return DECOD_ERR_UNSUPPORTED_MODEL;
    const uint32_t ab = uint32_t{g->a} + g->b;
    if (index < g->a) *group = kFanGroup1;
    else if (index < ab) *group = kFanGroup2;
    else if (index < ab + g->c) *group = kFanGroup3;
    else return DECOD_ERR_OUT_OF_RANGE;
    return DECOD_OK;
}

uint8_t temp_sensor_present(const Model& m, uint8_t index) noexcept {
    if (index != kSecondCpuSensorIndex || first_match(kSecondCpuSensor, m) == nullptr) return 1;
    // A topology that cannot be read counts the sensor as present.
    return platform::processor_packages() == 1 ? 0 : 1;
}

float voltage_volts(const Model& m, uint16_t reading) noexcept {
    const Encoding* e = first_match(kVoltageEncodings, m);
    double volts;
    if (e != nullptr) {
        volts = (reading >> 8) + (reading & 0xFF) / 100.0;
    } else {
        const unsigned digit = reading & 0x0F;
        volts = (reading >> 4) + (digit < 10 ? digit / 10.0 : digit / 100.0);
    }
    return static_cast<float>(volts);
}

bool voltage_healthy(const Model& m, uint8_t index, uint16_t reading) noexcept {
    const float v = voltage_volts(m, reading);
    if (index == 1 && v == 0.0f && first_match(kUnusedSecondVoltage, m) != nullptr) return true;
    const Ranges* t = first_match(kRangeTables, m);
    const Ranges ranges = t != nullptr ? *t : Ranges(kRangesDefault);
    if (index >= ranges.size()) return false;
    return ranges[index].min <= v && v <= ranges[index].max;
}

}  // namespace vz::encl
