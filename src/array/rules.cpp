// RAID rules for creating an array: the levels a controller offers for a
// number of drives, the automatic level and axle counts, the smallest axle
// count of a multi-axle level, parity algorithms and fault tolerance.
#include <cstddef>

#include "array/limits.h"
#include "logdrv/raid_levels.h"
#include "frame/codetable.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace vz::array {
namespace {

// RAID-level support mask.
constexpr uint32_t kOffersParity = 1u << 3;  // RAID 5, RAID 50, RAID 1E
constexpr uint32_t kOffersRaid6 = 1u << 4;
constexpr uint32_t kOffersRaid3 = 1u << 5;
// RAID 60 and RAID 30 have bits of their own, so a mask can offer RAID 6 without RAID 60.
constexpr uint32_t kOffersRaid60 = 1u << 20;
constexpr uint32_t kOffersRaid30 = 1u << 21;

// One slot for each add call in supported. LevelList::add does not check bounds, so a further
// level there needs a larger value here.
constexpr uint32_t kMaxLevels = 10;

struct LevelList {
    uint16_t levels[kMaxLevels];
    uint32_t count = 0;
    void add(uint16_t level) { levels[count++] = level; }
};

// In the order the configuration screens list them.
LevelList supported(const void* caps, const void* limits, uint32_t n) noexcept {
    // A null record reads as zeros, so without capabilities only RAID 0, 1 and 10 can be listed,
    // as they test no mask bit. Four drives then give RAID 0 and RAID 10.
    const uint32_t m = caps_of(caps).raid_mask;
    const Limits l = limits_of(limits);
    LevelList out;
    if (n >= 1) out.add(vz::kRaidLevel0);
    if (n == 2) out.add(vz::kRaidLevel1);
    if ((m & kOffersRaid3) != 0 && n >= 3 && n <= l.max_parity_axle) out.add(vz::kRaidLevel3);
    // Six drives are two axles of three, the fewest decod_isValidAxle accepts per RAID 30 axle.
    // There is no upper bound here because the per-axle limit depends on an axle count this
    // function is not given.
    if ((m & kOffersRaid30) != 0 && n >= 6) out.add(vz::kRaidLevel30);
    if ((m & kOffersParity) != 0 && n >= 3 && n <= l.max_parity_axle) out.add(vz::kRaidLevel5);
    if ((m & kOffersRaid6) != 0 && n >= 4 && n <= l.max_raid6_axle) out.add(vz::kRaidLevel6);
    // Eight drives are two axles of four, the smallest RAID 60 axle.
    if ((m & kOffersRaid60) != 0 && n >= 8) out.add(vz::kRaidLevel60);
    if (n >= 4 && n % 2 == 0) out.add(vz::kRaidLevel10);
    if ((m & kOffersParity) != 0 && n >= 6) out.add(vz::kRaidLevel50);
    if ((m & kOffersParity) != 0 && n >= 2) out.add(vz::kRaidLevel1E);
    return out;
}

// (n - 1 + axleLimit) / per-axle limit, the axle count past the limit of
// spread-out axles; a per-axle limit of 0 gives one axle.
uint16_t axles_past_limit(uint64_t n, uint16_t axle_limit, uint16_t per_axle) noexcept {
    // Guards the division below. Callers arrive with n above 16, so n - 1 cannot wrap.
    if (per_axle == 0) return 1;
    return static_cast<uint16_t>((n - 1 + axle_limit) / per_axle);
}

// Rounds up, so a partly filled axle still counts: 17 drives at 8 per axle give 24 / 8 = 3. The
// divisor d must not be zero.
constexpr uint64_t ceil_div(uint64_t n, uint64_t d) { return (n + d - 1) / d; }

// Codes 0 and 4 share one text, so the text cannot be turned back into a unique code.
constexpr CodeText kR5Algorithms[] = {
    {0, "right asymmetric"}, {1, "left symmetric"}, {2, "right symmetric"},
    {3, "left asymmetric"},  {4, "right asymmetric"},
};
static_assert(sorted_unique(kR5Algorithms));

const char* short_name(uint16_t level) noexcept { return raid_level_row(level).short_name; }

}  // namespace
}  // namespace vz::array

using namespace vz::array;

extern "C" {

void decod_getSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                  uint32_t drive_count, uint16_t* levels, uint32_t* count) noexcept {
    // If either pointer is null, neither output is written. No array size is passed, so levels
    // needs room for kMaxLevels entries.
    if (levels == nullptr || count == nullptr) return;
    const LevelList l = supported(caps, limits, drive_count);
    for (uint32_t i = 0; i < l.count; ++i) levels[i] = l.levels[i];
    *count = l.count;
}

uint8_t decod_isSupportedRAIDLevel(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                   uint16_t level, uint32_t drive_count) noexcept {
    // Searches the same list that decod_getSupportedRAIDLevels hands out, so the two answers
    // cannot disagree.
    const LevelList l = supported(caps, limits, drive_count);
    for (uint32_t i = 0; i < l.count; ++i)
        if (l.levels[i] == level) return 1;
    return 0;
}

// Built whole before it reaches the caller's buffer, so a buffer too small
// holds the empty text, never part of the list.
void decod_getStringSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                        char* text, uint32_t size, uint32_t drive_count) noexcept {
    if (text == nullptr || size == 0) return;
    // Set before the list is built, so a drive count with no supported level, such as 0, leaves an
    // empty text.
    text[0] = '\0';
    const LevelList l = supported(caps, limits, drive_count);
    if (l.count == 0) return;
    char line[64] = "";
    if (l.count >= kMaxLevels) {
        vz::copy(line, sizeof line, short_name(vz::kRaidLevelAll));
    } else {
        for (uint32_t i = 0; i < l.count; ++i) {
            if (i != 0) vz::append(line, sizeof line, " ");
            vz::append(line, sizeof line, short_name(l.levels[i]));
        }
    }
    vz::copy(text, size, line);
}

uint32_t decod_getAutoRaidLevelAndAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                       uint32_t drive_count, uint8_t* level, uint16_t* axles) noexcept {
    const Limits l = limits_of(limits);
    const uint32_t n = drive_count;
    // Tested before the output pointers, so a bad count is reported even when those are null. A
    // null limits record has a maximum of 0 and so refuses every count.
    if (n == 0 || n > l.max_array_drives) return DECOD_ERR_INVALID_DRIVE_COUNT;
    if (level == nullptr || axles == nullptr) return DECOD_ERR_NULL_POINTER;
    uint8_t lv = vz::kRaidLevel5;
    uint16_t ax = 1;
    if ((caps_of(caps).raid_mask & kOffersParity) == 0) {
        lv = n == 1 ? vz::kRaidLevel0 : vz::kRaidLevel1;
    } else if (n > l.max_parity_axle) {
        lv = vz::kRaidLevel50;
        // Spreads the drives over just enough axles to respect the per-axle limit: 20 drives with
        // a limit of 16 give 35 / 16 = 2. The zero test prevents a division by zero.
        ax = l.max_parity_axle == 0 ? 1 : static_cast<uint16_t>(ceil_div(n, l.max_parity_axle));
    } else if (n == 1) {
        lv = vz::kRaidLevel0;
    } else if (n == 2) {
        lv = vz::kRaidLevel1;
    }
    *level = lv;
    *axles = ax;
    return DECOD_OK;
}

uint32_t decod_getAutoAxle(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits, uint32_t drive_count,
                           uint8_t level, uint16_t* axles) noexcept {
    if (axles == nullptr) return DECOD_ERR_NULL_POINTER;
    const Limits l = limits_of(limits);
    const uint64_t n = drive_count;
    uint16_t ax = 1;
    switch (level) {
    case vz::kRaidLevel10:
    case vz::kRaidLevel51:
        ax = 2;
        break;
    case vz::kRaidLevel30:
    case vz::kRaidLevel50:
        // Aims at eight drives per axle for as long as that needs no more than axle_limit axles.
        // With a limit of 8, 20 drives give 3 axles, and 64 is the last count handled this way.
        // The drive count itself is not validated: even 0 yields 2.
        ax = n <= 16                    ? 2
             : n <= 8u * l.axle_limit   ? static_cast<uint16_t>(ceil_div(n, 8))
                                        : axles_past_limit(n, l.axle_limit, l.max_parity_axle);
        break;
    case vz::kRaidLevel60:
        // Follows the RAID 30 and 50 steps until axle_limit is reached, then packs sixteen drives
        // to an axle whatever the limits record says: 100 drives with an axle limit of 8 give 7.
        ax = n <= 16                    ? 2
             : n <= 8u * l.axle_limit   ? static_cast<uint16_t>(ceil_div(n, 8))
                                        : static_cast<uint16_t>(ceil_div(n, 16));
        break;
    default:
        break;
    }
    *axles = ax;
    return DECOD_OK;
}

uint16_t decod_getMinimumAxle(const CtrlLimitsRecord* limits, uint32_t drive_count, uint8_t level) noexcept {
    const Limits l = limits_of(limits);
    const uint64_t n = drive_count;
    switch (level) {
    case vz::kRaidLevel10:
    case vz::kRaidLevel51:
        return 2;
    case vz::kRaidLevel30:
    case vz::kRaidLevel50:
    case vz::kRaidLevel60:
        // Packs sixteen drives to an axle, where decod_getAutoAxle starts from eight, so 32 drives
        // still fit the minimum of two axles. With an axle limit of 8, 40 drives need 3.
        if (n <= 32) return 2;
        if (n < 16u * l.axle_limit) return static_cast<uint16_t>(ceil_div(n, 16));
        // From 16 * axle_limit drives upwards the controller's own per-axle limit decides, and
        // RAID 60 has a separate one.
        return axles_past_limit(n, l.axle_limit, level == vz::kRaidLevel60 ? l.max_raid6_axle : l.max_parity_axle);
    default:
        return 1;  // single-axle levels, and the other multi-axle codes
    }
}

uint8_t decod_isR5and6AlgorithmApplicable(uint16_t level) noexcept {
    return level == vz::kRaidLevel5 || level == vz::kRaidLevel50 || level == vz::kRaidLevel55 ||
           level == vz::kRaidLevel6 || level == vz::kRaidLevel60;
}

uint32_t decod_validateR5Algorithm(int8_t algorithm) noexcept {
    // The parameter is signed, so negative codes must be refused explicitly. The accepted range
    // matches the codes in kR5Algorithms.
    return algorithm >= 0 && algorithm <= 4 ? DECOD_OK : DECOD_ERR_INVALID_R5_ALGORITHM;
}

const char* decod_getStringR5Algorithm(uint8_t algorithm) noexcept {
    return vz::code_text<kR5Algorithms>(algorithm, "unknown");
}

uint8_t decod_getNumberParityDrive(uint8_t level, uint8_t parity_count) noexcept {
    if (level == vz::kRaidLevel0) return 0;
    // parity_count matters for these two levels alone; elsewhere the caller's value is ignored.
    if (level == vz::kRaidLevel6 || level == vz::kRaidLevel60) return parity_count;
    return 1;
}

uint8_t decod_getTolerableNumDeadDrivesPerAxle(uint8_t level) noexcept {
    if (level == vz::kRaidLevel0) return 0;
    // The 2 is fixed, whereas decod_getNumberParityDrive returns the caller's parity count for the
    // same levels.
    if (level == vz::kRaidLevel6 || level == vz::kRaidLevel60) return 2;
    return 1;
}

}  // extern "C"
