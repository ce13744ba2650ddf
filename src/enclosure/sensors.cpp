// Enclosure sensors: FRU counts, fans, blowers, PSUs, slots, temperatures
// and the single status values, read from the enclosure information record
// and the status buffer.
#include <cstdint>
#include <span>

#include "enclosure/model.h"
#include "enclosure/sensors.h"
#include "enclosure/status.h"
#include "frame/codetable.h"
#include "frame/text.h"
#include "frame/text_cut.h"
#include "vzdecode.h"

namespace {

using vz::encl::code;
using vz::encl::codes;
using vz::encl::Fields;
using vz::encl::is;
using vz::encl::is_not;
using vz::encl::Model;
using vz::encl::Rule;
using vz::encl::Single;
using vz::encl::StatusLayout;
using vz::encl::StatusView;

// FRU counts by type: the record field that holds it, or a fixed count.
struct FruCount {
    uint32_t code;
    // Signed so that -1 can mark a row without a record field; readers test the sign before using
    // it as an offset.
    int field;     // offset in the record, or -1
    uint8_t fixed; // count when there is no field
};
constexpr FruCount kFruCounts[] = {
    {VZ_FRU_CONTROLLER, vz::encl::info::kControllerCount, 0},
    {VZ_FRU_SEP, vz::encl::info::kSepCount, 0},
    {VZ_FRU_BATTERY, vz::encl::info::kBatteryCount, 0},
    {VZ_FRU_COOLING_UNIT, vz::encl::info::kCoolingUnitCount, 0},
    {VZ_FRU_PSU, vz::encl::info::kPsuCount, 0},
    {VZ_FRU_BACKPLANE, -1, 1},
    {VZ_FRU_DAUGHTER_CARD, -1, 0},
};
// Keeps the rows in strict code order for the lookup by find_row; a misplaced or repeated code
// stops the build.
static_assert(vz::rows_sorted_unique(std::span<const FruCount>(kFruCounts)));

// Fans per PSU and, where the model has one, the PSU fans' minimum speed.
struct PsuFans {
    uint8_t fans;
    // When false, the caller's minimum speed is left untouched. It is independent of the fan
    // count: the 0x0F0E row has no fans but still gives 600.
    bool has_minimum;
    uint32_t minimum;
};
constexpr Rule<PsuFans> kPsuFans[] = {
    {{.ctrl = codes(0x0407, 0x0408)}, {1, true, 2600}}, {{.ctrl = codes(0x040F, 0x0410)}, {1, true, 2600}},
    {{.ctrl = codes(0x0403, 0x0406)}, {1, true, 2200}}, {{.ctrl = codes(0x040B, 0x040E)}, {1, true, 2200}},
    {{.ctrl = codes(0x0418, 0x041B)}, {1, true, 4100}}, {{.ctrl = codes(0x0801, 0x0803)}, {0, false, 0}},
    {{.ctrl = code(0x0806)}, {1, true, 600}},           {{.ctrl = code(0x0813)}, {1, true, 3000}},
    {{.ctrl = code(0x0F0E)}, {0, true, 600}},           {{.ctrl = code(0x0805)}, {0, false, 0}},
    {{.ctrl = code(0x0F0F)}, {1, true, 600}},           {{.ctrl = vz::encl::family(0x04)}, {0, false, 0}},
    {{.ctrl = vz::encl::kFamilyBits}, {1, true, 3000}},
};
constexpr PsuFans kDefaultPsuFans = {1, true, 600};
constexpr Fields kPsuFansFields = vz::encl::fields_of(kPsuFans);

// Blower locations in index order; an index past the list is "Unknown".
constexpr const char* kUnknown = "Unknown";
constexpr const char* kBlowersT1Psu[] = {"CPU", "System 1", "System 2", "PSU 1"};
constexpr const char* kBlowersT2Psu[] = {"CPU", "System 1", "System 2", "PSU 1", "PSU 2"};
constexpr const char* kBlowersT0813[] = {"CPU", "Cooling Unit 2", "Cooling Unit 3", "PSU 1", "PSU 2"};
constexpr const char* kBlowersZ[] = {"CPU",           "Cooling Unit 2", "Cooling Unit 3", "Cooling Unit 4",
                                     "Cooling Unit 5", "PSU 1",         "PSU 2",          "PSU 3"};
constexpr const char* kBlowersB[] = {"Cooling Unit 1", "Cooling Unit 2", "Cooling Unit 3",
                                     "Cooling Unit 4", "PSU 1",          "PSU 2"};
constexpr const char* kBlowersEF[] = {"CPU 1",          "CPU 2", "Cooling Unit 3", "Cooling Unit 4", "Cooling Unit 5",
                                      "Cooling Unit 6", "PSU 1", "PSU 2",          "PSU 3"};
constexpr const char* kBlowersG[] = {"CPU", "Cooling Unit 2"};
constexpr const char* kBlowersI[] = {"CPU", "Cooling Unit 2", "Cooling Unit 3"};
using Names = std::span<const char* const>;
constexpr Rule<Names> kBlowerLocations[] = {
    {{.types = "T", .ctrl = code(0x0802)}, kBlowersT1Psu},
    {{.types = "T", .ctrl = code(0x0806), .psus = is(1)}, kBlowersT1Psu},
    {{.types = "T", .ctrl = code(0x0806), .psus = is_not(1)}, kBlowersT2Psu},
    {{.types = "T", .ctrl = code(0x0813)}, kBlowersT0813},
    {{.types = "Z[^_"}, kBlowersZ},
    {{.types = "b"}, kBlowersB},
    {{.types = "ef"}, kBlowersEF},
    {{.types = "g"}, kBlowersG},
    {{.types = "i"}, kBlowersI},
};
constexpr Fields kBlowerLocationFields = vz::encl::fields_of(kBlowerLocations);

// Shared by the fan and blower texts, which differ only in what they do with a code outside 0 to
// 2.
constexpr vz::CodeText kUnitStatus[] = {{0, "Functional"}, {1, "Malfunction"}, {2, "Not Installed"}};
static_assert(vz::sorted_unique(kUnitStatus));

// PSU status: bit 0 powered off, bit 4 malfunction; 0x20 and 0x21 presence.
constexpr vz::CodeText kPsuStatus[] = {
    {0x00, "Powered On and Functional"},  {0x01, "Powered Off and Functional"},
    {0x10, "Powered On and Malfunction"}, {0x11, "Powered Off and Malfunction"},
    {0x20, "Not Present"},                {0x21, "Present"},
};
static_assert(vz::sorted_unique(kPsuStatus));
// Compared as whole values, because bit 0 alone is not enough: 0x21 has it set too but means
// present.
constexpr uint8_t kPsuOff = 0x01, kPsuOffMalfunction = 0x11;

// One byte of the status buffer at the place the layout gives; 0 without a
// record or status.
template <class Place>
uint8_t status_byte(const EnclInfo* info, const EnclStatus* status, Place place) noexcept {
    if (info == nullptr || status == nullptr) return 0;
    return StatusView(status).u8(place(StatusLayout(vz::encl::model_of<vz::encl::kLayoutFields>(info))));
}

uint8_t single(const EnclInfo* info, const EnclStatus* status, Single which) noexcept {
    return status_byte(info, status, [=](const StatusLayout& l) { return l.single(which); });
}

}  // namespace

extern "C" {

uint32_t decod_getMaxNumOfFrus(const EnclInfo* info, uint8_t type, uint8_t* count) noexcept {
    const FruCount* row = vz::find_row<kFruCounts>(type);
    if (row == nullptr) return DECOD_ERR_INVALID_FRU_TYPE;
    if (count == nullptr || (row->field >= 0 && info == nullptr)) return DECOD_ERR_NULL_POINTER;
    *count = row->field >= 0 ? vz::u8(info, static_cast<uint32_t>(row->field)) : row->fixed;
    return DECOD_OK;
}

uint32_t decod_getEnclFRULocatable(const EnclInfo* info, uint8_t* flag) noexcept {
    if (info == nullptr || flag == nullptr) return DECOD_ERR_NULL_POINTER;
    *flag = vz::u8(info, vz::encl::info::kFruLocatable);
    return DECOD_OK;
}

uint32_t decod_getEnclNumFan(const EnclInfo* info, uint8_t* fans, uint8_t* blowers) noexcept {
    if (info == nullptr || fans == nullptr || blowers == nullptr) return DECOD_ERR_NULL_POINTER;
    const Model m = vz::encl::model_of<vz::encl::field::kFans | vz::encl::kBlowerCountFields>(info);
    *fans = m.fans;
    *blowers = vz::encl::blower_count(m);
    return DECOD_OK;
}

uint32_t decod_getEnclNumFanPerPSU(const EnclInfo* info, uint8_t* fans_per_psu, uint32_t* minimum_speed) noexcept {
    if (info == nullptr || fans_per_psu == nullptr || minimum_speed == nullptr) return DECOD_ERR_NULL_POINTER;
    const PsuFans* row = vz::encl::first_match<kPsuFans>(vz::encl::model_of<kPsuFansFields>(info));
    const PsuFans& r = row != nullptr ? *row : kDefaultPsuFans;
    *fans_per_psu = r.fans;
    if (r.has_minimum) *minimum_speed = r.minimum;
    return DECOD_OK;
}

uint8_t decod_getEnclFanId(const EnclInfo*, uint8_t index) noexcept { return index; }

uint8_t decod_getEnclFanStatus(const EnclInfo*, uint8_t index, const EnclStatus* status) noexcept {
    // The status array opens the data, so the record's counts are not needed.
    return StatusView(status).u8(index);
}

uint32_t decod_getEnclFanSpeed(const EnclInfo* info, uint8_t index, const EnclStatus* status) noexcept {
    if (info == nullptr || status == nullptr) return 0;
    const Model m = vz::encl::model_of<vz::encl::kLayoutFields | vz::encl::kFanSpeedFields>(info);
    return vz::encl::fan_speed(vz::encl::speed_formula(m), index, StatusView(status).u8(StatusLayout(m).fan_speed(index)));
}

const char* decod_getStringFanStatus(uint8_t status, uint8_t psu_status) noexcept {
    if (const char* t = vz::code_text<kUnitStatus>(status, nullptr)) return t;
    return psu_status == kPsuOff || psu_status == kPsuOffMalfunction ? "Off" : kUnknown;
}

// The number counts from one, so index 0 gives 1; index 255 wraps to 0 in the byte. The second
// output is 1 for every index.
uint32_t decod_getEnclBlowerIndex(const EnclInfo*, uint8_t index, uint8_t* number, uint8_t* second) noexcept {
    if (number == nullptr || second == nullptr) return DECOD_ERR_NULL_POINTER;
    *number = static_cast<uint8_t>(index + 1);
    *second = 1;
    return DECOD_OK;
}

uint32_t decod_getEnclBlowerId(const EnclInfo* info, uint8_t index, uint8_t* id, uint32_t* minimum_speed) noexcept {
    if (info == nullptr || id == nullptr || minimum_speed == nullptr) return DECOD_ERR_NULL_POINTER;
    *id = index;
    *minimum_speed = vz::encl::blower_minimum_speed(vz::encl::model_of<vz::encl::kBlowerMinimumFields>(info));
    return DECOD_OK;
}

uint32_t decod_getEnclBlowerLocation(const EnclInfo* info, uint8_t index, char* text, uint32_t size) noexcept {
    if (info == nullptr || text == nullptr) return DECOD_ERR_NULL_POINTER;
    const Names* names = vz::encl::first_match<kBlowerLocations>(vz::encl::model_of<kBlowerLocationFields>(info));
    vz::copy_cut(text, size, names != nullptr && index < names->size() ? (*names)[index] : kUnknown);
    return DECOD_OK;
}

const char* decod_getStringBlowerStatus(uint8_t status) noexcept {
    return vz::code_text<kUnitStatus>(status, kUnknown);
}

uint8_t decod_getEnclPsuStatus(const EnclInfo* info, uint8_t index, const EnclStatus* status) noexcept {
    return status_byte(info, status, [=](const StatusLayout& l) { return l.psu_status(index); });
}

const char* decod_getStringPsuStatus(uint8_t status) noexcept { return vz::code_text<kPsuStatus>(status, kUnknown); }

uint8_t decod_getEnclSlotLocation(const EnclInfo* info, uint8_t index, const EnclStatus* status) noexcept {
    return status_byte(info, status, [=](const StatusLayout& l) { return l.slot_location(index); });
}

// A 0 from missing input fits decod_getStringTemperature, which prints a present sensor's 0 as
// "N/A".
uint8_t decod_getEnclTemperature(const EnclInfo* info, uint8_t index, const EnclStatus* status) noexcept {
    return status_byte(info, status, [=](const StatusLayout& l) { return l.temperature(index); });
}

uint8_t decod_getEnclTemperatueStatus(const EnclInfo* info, uint8_t index, const EnclStatus*) noexcept {
    if (info == nullptr) return 0;
    const Model m = vz::encl::model_of<vz::encl::kTempPresenceFields>(info);
    return vz::encl::temp_sensor_present(vz::encl::has_second_cpu_sensor(m), index);
}

// Absence is tested first, so a stale reading of a missing sensor is not shown. Fahrenheit
// multiplies before dividing to keep the fraction's effect: 26 gives 234 / 5 = 46, plus 32 is 78,
// where 9 / 5 taken first would be 1.
void decod_getStringTemperature(char* text, uint32_t size, uint8_t celsius, uint8_t present) noexcept {
    if (present == 0) vz::copy(text, size, "Not present");
    else if (celsius == 0) vz::copy(text, size, "N/A");
    else vz::format(text, size, "%dC/%dF", celsius, celsius * 9 / 5 + 32);
}

// Both limits belong to the higher state: with 40 and 50, 39 is normal, 40 is a warning and 50 is
// critical. Limits of 0, as the threshold getters return for missing input, make every temperature
// critical.
const char* decod_getStringTemperaturStatus(uint8_t temperature, uint8_t warning, uint8_t critical) noexcept {
    if (temperature < warning) return "normal";
    return temperature < critical ? "warning" : "critical";
}

uint8_t decod_getEnclTempThWarning(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kTempThWarning);
}

uint8_t decod_getEnclTempThCritical(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kTempThCritical);
}

uint8_t decod_getEnclPollInterval(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kPollInterval);
}

uint8_t decod_getEnclCtrlTemp(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kCtrlTemp);
}

uint8_t decod_getEnclCtrlTempThWarning(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kCtrlTempThWarning);
}

uint8_t decod_getEnclCtrlTempThCritical(const EnclInfo* info, const EnclStatus* status) noexcept {
    return single(info, status, Single::kCtrlTempThCritical);
}

uint8_t decod_isSEPFromFlash(void) noexcept { return 0; }

// Follows the flash answer, so changing that function changes this one as well.
uint8_t decod_isSEPVersionSupported(void) noexcept { return decod_isSEPFromFlash(); }

}  // extern "C"
