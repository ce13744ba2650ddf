// The RAID level table: every level's code, its long and short names, and
// whether it spans several axles. The logical drive texts, the disk array
// rules and the size conversions all read their levels from this one table.
#pragma once

#include <cstdint>
#include <iterator>

#include "frame/codetable.h"

namespace vz {

inline constexpr uint16_t kRaidLevel0 = 0;
inline constexpr uint16_t kRaidLevel1 = 1;
inline constexpr uint16_t kRaidLevel3 = 3;
inline constexpr uint16_t kRaidLevel5 = 5;
inline constexpr uint16_t kRaidLevel6 = 6;
inline constexpr uint16_t kRaidLevelJbod = 10;
inline constexpr uint16_t kRaidLevelJbodInternal = 11;
inline constexpr uint16_t kRaidLevel10 = 16;
inline constexpr uint16_t kRaidLevel30 = 48;
inline constexpr uint16_t kRaidLevel50 = 80;
inline constexpr uint16_t kRaidLevel51 = 81;
inline constexpr uint16_t kRaidLevel55 = 85;
inline constexpr uint16_t kRaidLevel1E = 95;
inline constexpr uint16_t kRaidLevel60 = 96;
inline constexpr uint16_t kRaidLevelAll = 0xFFFF;  // "All": every level
inline constexpr uint32_t kRaidLevelUnknown = 0xFFFFFFFFu;

struct RaidLevelEntry {
    uint32_t code;
    const char* long_name;
    const char* short_name;
    bool hybrid;  // a multi-axle level: its drives form several axles
};

// Ascending by code. The rows up to "All" are the levels users may type (by
// short name); the last row answers every code that is not in the table.
inline constexpr RaidLevelEntry kRaidLevels[] = {
    {kRaidLevel0, "RAID0", "0", false},
    {kRaidLevel1, "RAID1", "1", false},
    {kRaidLevel3, "RAID3", "3", false},
    {kRaidLevel5, "RAID5", "5", false},
    {kRaidLevel6, "RAID6", "6", false},
    {kRaidLevelJbod, "JBOD", "JBOD", false},
    {kRaidLevelJbodInternal, "JBOD_INTERNAL", "JBOD_INT", false},
    {kRaidLevel10, "RAID10", "10", true},
    {kRaidLevel30, "RAID30", "30", true},
    {kRaidLevel50, "RAID50", "50", true},
    {kRaidLevel51, "RAID51", "51", true},
    {kRaidLevel55, "RAID55", "55", true},
    {kRaidLevel1E, "RAID1E", "1E", false},
    {kRaidLevel60, "RAID60", "60", true},
    {kRaidLevelAll, "All", "All", false},
    {kRaidLevelUnknown, "Unknown", "Unknown", false},
};
inline constexpr size_t kRaidLevelRows = std::size(kRaidLevels);
inline constexpr size_t kRaidLevelUnknownRow = kRaidLevelRows - 1;
inline constexpr size_t kRaidLevelAllRow = kRaidLevelRows - 2;
static_assert(kRaidLevelRows == 16 && rows_sorted_unique<RaidLevelEntry>(kRaidLevels));
static_assert(kRaidLevels[kRaidLevelAllRow].code == kRaidLevelAll &&
              kRaidLevels[kRaidLevelUnknownRow].code == kRaidLevelUnknown);

// The levels up to RAID60 by index, "All" by search.
inline constexpr CodeIndex<RaidLevelEntry, kRaidLevelRows, kRaidLevel60 + 1> kRaidLevelIndex{kRaidLevels};

// The row of a level code. Only the low 16 bits of the code count, so 65535
// finds "All"; a code outside the table gives the "Unknown" row.
constexpr const RaidLevelEntry& raid_level_row(uint32_t code) noexcept {
    const size_t i = kRaidLevelIndex.find(code & 0xFFFFu);
    return kRaidLevels[i < kRaidLevelRows ? i : kRaidLevelUnknownRow];
}

// True for the multi-axle levels 10, 30, 50, 51, 55 and 60 (codes 16, 48,
// 80, 81, 85, 96).
constexpr bool is_hybrid_raid_level(uint16_t code) noexcept { return raid_level_row(code).hybrid; }

// The level whose short name the text is (letter case ignored, whole word
// only), or null. "All" and "Unknown" are not levels a user may choose.
const RaidLevelEntry* raid_level_by_short_name(const char* text) noexcept;

}  // namespace vz
