// Battery backup units: status, manufacture date, serial number, chemistry
// and cell type texts, and the hours a battery holds the controller's cache.
#include <span>

#include "frame/codetable.h"
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr vz::CodeText kBatteryStatus[] = {{0, "Charging"},    {1, "Discharging"}, {2, "FullyCharged"},
                                           {3, "Malfunction"}, {4, "Recondition"}, {5, "Shutdown"}};
static_assert(vz::sorted_unique(kBatteryStatus));

constexpr vz::CodeText kCellTypes[] = {{2, "2-Cell"}, {4, "4-Cell"}, {17, "1-Cell"}};
static_assert(vz::sorted_unique(kCellTypes));

// Battery record.
constexpr uint32_t kCapacityOffset = 40;  // u16
constexpr uint32_t kCellTypeOffset = 47;  // u8

// Controller identity record: model family in the high byte, revision in the
// low byte.
constexpr uint32_t kModelCodeOffset = 304;  // u16
constexpr uint16_t kFamilyMask = 0xFF00;
constexpr uint16_t kRevisionMask = 0x00FF;
// The batteries of this family carry no serial number.
constexpr uint16_t kFamilyWithoutSerial = 0x0200;

// Controller memory record.
constexpr uint32_t kMemorySpeedOffset = 254;  // u16
constexpr uint32_t kMemorySizeOffset = 260;   // u32

// Packed manufacture date: day bits 0-4, month bits 5-8, year - 1980 bits 9-15.
constexpr uint32_t kBatteryEpoch = 1980;

// The hold time is capacity x 72 / divisor, the divisor chosen by the
// controller's model: the first row of its family whose revision range holds
// the revision and whose memory floor the memory size reaches. Rows of one
// family and revision range run from the largest memory down to floor 0.
struct HoldTimeRule {
    uint16_t family;
    uint8_t rev_from;
    uint8_t rev_to;
    uint32_t mem_from;
    uint32_t divisor;
    // Where nonzero, the divisor of a controller whose memory runs at 667.
    uint32_t divisor_at_667;
};

constexpr uint8_t kRevAny = 0xFF;
constexpr uint8_t kNewRev = 17;  // revisions from 17 on have the newer memory layout
constexpr uint16_t kSpeed667 = 667;

constexpr HoldTimeRule kHoldTimeRules[] = {
    {0x0100, kNewRev, kRevAny, 0x100000, 4676, 0},
    {0x0100, kNewRev, kRevAny, 0x80000, 2806, 0},
    {0x0100, kNewRev, kRevAny, 0, 1403, 0},
    {0x0100, 0, kNewRev - 1, 0x80000, 3300, 0},
    {0x0100, 0, kNewRev - 1, 0, 2800, 0},
    {0x0200, 0, kNewRev - 1, 0, 1403, 0},
    {0x0200, kNewRev, kRevAny, 0x200000, 2880, 0},
    {0x0200, kNewRev, kRevAny, 0x100000, 1944, 0},
    {0x0200, kNewRev, kRevAny, 0x80000, 1080, 1008},
    {0x0200, kNewRev, kRevAny, 0, 1080, 0},
    {0x0400, 0, kRevAny, 0x200000, 2880, 0},
    {0x0400, 0, kRevAny, 0x100000, 1944, 0},
    {0x0400, 0, kRevAny, 0, 1080, 0},
    {0x4000, 0, kRevAny, 0x80000, 1569, 0},
    {0x4000, 0, kRevAny, 0x40000, 785, 0},
    {0x4000, 0, kRevAny, 0, 471, 0},
};
// Any other family.
constexpr uint32_t kDefaultDivisor = 1403;

constexpr bool divisors_nonzero(std::span<const HoldTimeRule> rules) {
    for (const HoldTimeRule& r : rules)
        if (r.divisor == 0) return false;
    return kDefaultDivisor != 0;
}
static_assert(divisors_nonzero(kHoldTimeRules));

uint32_t hold_time_divisor(uint16_t model, uint16_t speed, uint32_t mem) noexcept {
    const uint16_t family = model & kFamilyMask;
    const uint8_t rev = static_cast<uint8_t>(model & kRevisionMask);
    for (const HoldTimeRule& r : kHoldTimeRules) {
        if (r.family != family || rev < r.rev_from || rev > r.rev_to || mem < r.mem_from) continue;
        return r.divisor_at_667 != 0 && speed == kSpeed667 ? r.divisor_at_667 : r.divisor;
    }
    return kDefaultDivisor;
}

// Hours of hold time; false (nothing computed) when a record is missing.
bool hold_time(const BatteryInfo* battery, const CtrlIdentityRecord* ctrl, const CtrlMemoryRecord* memory,
               uint32_t* hours) noexcept {
    if (battery == nullptr || ctrl == nullptr || memory == nullptr) return false;
    const uint32_t divisor = hold_time_divisor(vz::le16(ctrl, kModelCodeOffset), vz::le16(memory, kMemorySpeedOffset),
                                               vz::le32(memory, kMemorySizeOffset));
    // At most 65535 x 72: no wrap-around in 32 bits.
    *hours = uint32_t{vz::le16(battery, kCapacityOffset)} * 72u / divisor;
    return true;
}

constexpr bool is_printable(uint8_t c) noexcept { return c >= ' ' && c <= '~'; }

}  // namespace

extern "C" {

const char* decod_getStringBatteryStatus(uint8_t status) noexcept {
    return vz::code_text<kBatteryStatus>(status, "Unknown");
}

int decod_getStringBatteryDate(char* text, uint32_t size, uint32_t packed) noexcept {
    const uint8_t day = packed & 0x1F;
    const uint8_t month = (packed >> 5) & 0x0F;
    const uint16_t year = static_cast<uint16_t>(((packed >> 9) & 0x7F) + kBatteryEpoch);
    return decod_getStringDate(text, size, month, day, year);
}

int decod_getStringBatterySerialNum(char* text, uint32_t size, uint16_t serial, const CtrlIdentityRecord* ctrl) noexcept {
    if (ctrl == nullptr) return -1;
    if ((vz::le16(ctrl, kModelCodeOffset) & kFamilyMask) == kFamilyWithoutSerial) return vz::copy(text, size, "N/A");
    return vz::format(text, size, "%d", serial);
}

int decod_getStringBatteryChemistryType(char* text, uint32_t size, const uint8_t* chemistry) noexcept {
    if (chemistry == nullptr) return vz::kTextInvalid;
    // The last printable byte among indices 5 down to 1, else byte 0.
    uint32_t last = VZ_BATTERY_CHEMISTRY_SIZE - 1;
    while (last > 0 && !is_printable(chemistry[last])) --last;
    if (!is_printable(chemistry[last])) return vz::copy(text, size, "N/A");
    // Everything up to it, unprintable bytes included, up to a zero byte.
    char name[VZ_BATTERY_CHEMISTRY_SIZE + 1] = {};
    for (uint32_t i = 0; i <= last && chemistry[i] != 0; ++i) name[i] = static_cast<char>(chemistry[i]);
    return vz::copy(text, size, name);
}

uint32_t decod_getStringBatteryCellType(char* text, uint32_t size, const BatteryInfo* battery) noexcept {
    if (battery == nullptr) return DECOD_ERR_NULL_POINTER;
    vz::copy(text, size, vz::code_text<kCellTypes>(vz::u8(battery, kCellTypeOffset), "Unknown"));
    return DECOD_OK;
}

uint32_t decod_getNumberBatteryHoldTime(uint32_t* hours, const BatteryInfo* battery, const CtrlIdentityRecord* ctrl,
                                        const CtrlMemoryRecord* memory) noexcept {
    uint32_t h = 0;
    if (hours == nullptr || !hold_time(battery, ctrl, memory, &h)) return DECOD_ERR_NULL_POINTER;
    *hours = h;
    return DECOD_OK;
}

uint32_t decod_getStringBatteryHoldTime(char* text, uint32_t size, const BatteryInfo* battery,
                                        const CtrlIdentityRecord* ctrl, const CtrlMemoryRecord* memory) noexcept {
    uint32_t h = 0;
    if (!hold_time(battery, ctrl, memory, &h)) return DECOD_ERR_NULL_POINTER;
    vz::format(text, size, h <= 1 ? "%u hour" : "%u hours", h);
    return DECOD_OK;
}

}  // extern "C"
