// The RAID level table and the logical drive status computation that the
// disk array rules read.
#include <gtest/gtest.h>

#include "logdrv/ld_status.h"
#include "logdrv/raid_levels.h"

namespace {

// The row lookup agrees with a plain scan of the table for every 16-bit key
// and for keys with high bits set.
TEST(RaidLevelTable, RowLookupMatchesAScan) {
    for (uint32_t key = 0; key <= 0x2FFFF; ++key) {
        const vz::RaidLevelEntry* expected = &vz::kRaidLevels[vz::kRaidLevelUnknownRow];
        for (const vz::RaidLevelEntry& r : vz::kRaidLevels)
            if (r.code == (key & 0xFFFF)) expected = &r;
        ASSERT_EQ(&vz::raid_level_row(key), expected) << key;
    }
    static_assert(vz::raid_level_row(vz::kRaidLevel1E).short_name[1] == 'E');
    static_assert(vz::is_hybrid_raid_level(vz::kRaidLevel60) && !vz::is_hybrid_raid_level(vz::kRaidLevel6));
}

TEST(RaidLevelTable, ShortNamesOfChoosableLevels) {
    EXPECT_EQ(vz::raid_level_by_short_name("1e"), &vz::raid_level_row(vz::kRaidLevel1E));
    EXPECT_EQ(vz::raid_level_by_short_name("All"), nullptr);
    EXPECT_EQ(vz::raid_level_by_short_name("Unknown"), nullptr);
    EXPECT_EQ(vz::raid_level_by_short_name(nullptr), nullptr);
}

TEST(LogDrvStatusList, EntriesAndSingleWord) {
    const vz::ld::StatusList l = vz::ld::op_status(0x02000100u | vz::ld::kFlagPfa);
    EXPECT_EQ(l.entries[0], vz::ld::kCritical);
    EXPECT_EQ(l.entries[1], vz::ld::kRebuilding);
    EXPECT_EQ(l.entries[2], vz::ld::kPfa);
    EXPECT_EQ(vz::ld::status_word(l), vz::ld::kRebuilding);
    EXPECT_EQ(vz::ld::status_word(vz::ld::op_status(0x01000000u)), vz::ld::kOk);
}

}  // namespace
