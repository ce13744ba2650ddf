// Disk array status and the RAID rules of array creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "array_fixture.h"
#include "vzdecode.h"

namespace {

using vzt::Located;

// Fills a slot of the three-entry status list that has nothing to report; slot 0 holds the state,
// slot 1 the running activity and slot 2 a further condition.
constexpr uint16_t kNone = 0xFFFF;

// Each drive gets its position in pd_status as its id; an empty list gives an array without
// drives.
vzt::CfgArray with_drives(uint32_t status, std::vector<uint32_t> pd_status) {
    vzt::CfgArray a;
    a.status = status;
    for (size_t i = 0; i < pd_status.size(); ++i) a.pds.push_back({static_cast<uint16_t>(i), pd_status[i], 100, 100});
    return a;
}

// The list starts with 0x1234, a value no row expects, so a slot left unwritten fails the
// comparison. The check is an EXPECT because GoogleTest allows ASSERT just in functions that
// return void.
std::vector<uint16_t> status_of(const Located& l) {
    std::vector<uint16_t> list(3, 0x1234);
    uint32_t count = 0;
    decod_getDiskArrayOpStatus(l.rec, l.size, list.data(), &count);
    EXPECT_EQ(count, 3u);
    return list;
}

std::string single(const Located& l) {
    char t[64];
    EXPECT_EQ(decod_getStringDiskArrayOpStatus(t, sizeof t, l.rec, l.size), 0);
    return t;
}

// The text starts empty, so a call that writes nothing yields "" and not stray bytes.
std::string joined(const Located& l) {
    char t[64] = "";
    decod_getStringDiskArrayOpStatusEx(t, sizeof t, l.rec, l.size);
    return t;
}

TEST(DiskArrayStatus, StateActivityAndCondition) {
    constexpr uint32_t kValid = vzt::kDaValid, kPfa = 1u << 17;
    constexpr uint32_t online = vzt::kPdOnlineMember, rebuilding = vzt::kPdRebuildingMember;
    // Clearing bit 21 makes a drive count as gone: with two of two gone the array is "Offline",
    // with one of two "Degraded".
    constexpr uint32_t absent = online & ~(1u << 21);
    struct Case {
        uint32_t status;
        std::vector<uint32_t> pds;
        std::vector<uint16_t> list;
        const char* word;
    };
    // The rows fix which finding wins. Without kDaValid the state is unknown whatever the drives
    // say. An incomplete array keeps a migration out of the activity slot, and transport ready
    // hides both an absent drive and its bit 17. A migration hides a rebuild, and bit 9 hides bit
    // 10. The single word names the activity while the state is 2, but state 3 wins over it, so
    // 0x800B beside 3 still reads "Degraded". An array without drives counts as OK, not as
    // offline.
    const Case cases[] = {
        {0, {online}, {0, kNone, kNone}, "Unknown"},
        {kValid | vzt::kDaIncomplete | vzt::kDaMissingPd, {absent}, {0x8064, kNone, 0x8065}, "Incomplete"},
        {kValid | vzt::kDaIncomplete | (1u << 11) | vzt::kDaMigrating, {online}, {0x8064, kNone, 0x8066}, "Incomplete"},
        {kValid, {online, online | kPfa}, {2, kNone, 5}, "OK"},
        {kValid | vzt::kDaMigrating, {online, online, rebuilding}, {2, 0x800A, kNone}, "Migration Running"},
        {kValid, {online, online, rebuilding}, {2, 0x8005, kNone}, "Rebuilding"},
        {kValid, {absent, absent}, {0x8033, kNone, kNone}, "Offline"},
        {kValid, {online, absent}, {3, kNone, kNone}, "Degraded"},
        {kValid | (1u << 8), {online, absent}, {3, 0x800B, kNone}, "Degraded"},
        {kValid | (1u << 9) | (1u << 10), {online}, {2, 0x800C, kNone}, "PDM Running"},
        {kValid | (1u << 10), {}, {2, 0x800E, kNone}, "Spare Check Running"},
        {kValid, {}, {2, kNone, kNone}, "OK"},
        {kValid | vzt::kDaTransportReady, {absent | kPfa}, {0x8069, kNone, kNone}, "Transport Ready"},
    };
    for (const Case& c : cases) {
        // The object owns the bytes that its rec points into, so it has to live until both checks
        // are done.
        const Located l(with_drives(c.status, c.pds));
        EXPECT_EQ(status_of(l), c.list) << std::hex << c.status;
        EXPECT_EQ(single(l), c.word) << std::hex << c.status;
    }
}

TEST(DiskArrayStatus, Texts) {
    const Located pfa(with_drives(vzt::kDaValid, {vzt::kPdOnlineMember, vzt::kPdOnlineMember | (1u << 17)}));
    // The long text joins the filled slots with a comma and skips the empty ones: state 2, no
    // activity and condition 5 become "OK, PFA".
    EXPECT_EQ(joined(pfa), "OK, PFA");
    // A drive status of 0 counts as dead, so the state drops to degraded while the first drive
    // still reports its rebuild, and the long text shows both.
    const Located rebuild(with_drives(vzt::kDaValid, {vzt::kPdRebuildingMember, 0}));
    EXPECT_EQ(joined(rebuild), "Degraded, Rebuilding");
    char t[32];
    const Located missing(with_drives(vzt::kDaValid | vzt::kDaIncomplete | vzt::kDaMissingPd, {}));
    // This text looks at the condition slot alone, so it answers for complete arrays too: "PFA"
    // for a flagged drive and "Unknown" when the slot is empty.
    EXPECT_EQ(decod_getStringDiskArrayIncompleteArrayStatus(t, sizeof t, missing.rec, missing.size), 0);
    EXPECT_STREQ(t, "Missing PD");
    EXPECT_EQ(decod_getStringDiskArrayIncompleteArrayStatus(t, sizeof t, pfa.rec, pfa.size), 0);
    EXPECT_STREQ(t, "PFA");
    EXPECT_EQ(decod_getStringDiskArrayIncompleteArrayStatus(t, sizeof t, rebuild.rec, rebuild.size), 0);
    EXPECT_STREQ(t, "Unknown");
    // Bounded copy: too small leaves the empty text.
    EXPECT_EQ(decod_getStringDiskArrayOpStatus(t, 2, pfa.rec, pfa.size), 34);
    // The buffer still held "Unknown" from the call before, so this shows that the failing call
    // clears it. "OK" needs three bytes with its terminator, and two were offered.
    EXPECT_STREQ(t, "");
}

TEST(DiskArrayStatus, OnlyDrivesInsideTheRecordSizeAreExamined) {
    const Located l(with_drives(vzt::kDaValid, {vzt::kPdOnlineMember, 0}));
    std::vector<uint16_t> list(3);
    uint32_t count = 0;
    // The size covers the head of 120 bytes, one whole drive of 76 and 75 bytes of the second, one
    // byte too few for that drive to count.
    decod_getDiskArrayOpStatus(l.rec, 120 + 76 + 75, list.data(), &count);
    EXPECT_EQ(list[0], 2);  // the dead second drive lies outside the size
    decod_getDiskArrayOpStatus(l.rec, l.size, list.data(), &count);
    EXPECT_EQ(list[0], 3);
}

// Capability and limits records of a controller offering everything.
struct Controller {
    // The two records own their bytes and c() and l() point into them, so a Controller must
    // outlive the use of those pointers.
    vzt::Record caps;
    vzt::Record limits;
    Controller(uint32_t mask, const vzt::Limits& l = {}) : caps(vzt::caps_record(mask)), limits(vzt::limits_record(l)) {}
    const CtrlCapabilityRecord* c() const { return reinterpret_cast<const CtrlCapabilityRecord*>(caps.bytes().data()); }
    const CtrlLimitsRecord* l() const { return reinterpret_cast<const CtrlLimitsRecord*>(limits.bytes().data()); }
};
// Levels 0 and 16 have no bit here, since a controller with an empty mask offers them as well.
constexpr uint32_t kAllLevels = vzt::kCapsRaid5 | vzt::kCapsRaid6 | vzt::kCapsRaid3 | vzt::kCapsRaid60 | vzt::kCapsRaid30;

// Count starts at 99 and the slots at 0xEEEE, so a call that writes too little returns a list that
// matches no expectation. The ten slots bound what the library may write.
std::vector<uint16_t> supported(const Controller& ctl, uint32_t n) {
    std::vector<uint16_t> levels(10, 0xEEEE);
    uint32_t count = 99;
    decod_getSupportedRAIDLevels(ctl.c(), ctl.l(), n, levels.data(), &count);
    levels.resize(count);
    return levels;
}

// The buffer starts as "junk" to show that an empty result was really written. The size passed
// must not exceed the 64 bytes of the buffer.
std::string supported_text(const Controller& ctl, uint32_t n, uint32_t size = 64) {
    char t[64] = "junk";
    decod_getStringSupportedRAIDLevels(ctl.c(), ctl.l(), t, size, n);
    return t;
}

// Most level numbers read as the level's name in hexadecimal, such as 80 = 0x50 for "50" and 16 =
// 0x10 for "10"; 95 is the exception and stands for "1E". The lists are compared with their order,
// which is not numeric.
TEST(RaidRules, SupportedLevels) {
    const Controller all(kAllLevels);
    EXPECT_EQ(supported(all, 0), std::vector<uint16_t>{});
    EXPECT_EQ(supported(all, 1), std::vector<uint16_t>{0});
    EXPECT_EQ(supported(all, 2), (std::vector<uint16_t>{0, 1, 95}));
    EXPECT_EQ(supported(all, 8), (std::vector<uint16_t>{0, 3, 48, 5, 6, 96, 16, 80, 95}));
    // From 8 to 17 drives the single-axle levels 3, 5 and 6 drop out under the default limits,
    // while 48, 96 and 80, which spread drives over several axles, remain.
    EXPECT_EQ(supported(all, 17), (std::vector<uint16_t>{0, 48, 96, 80, 95}));
    const Controller r56(vzt::kCapsRaid5 | vzt::kCapsRaid6, {.max_parity_axle_drives = 4, .max_raid6_axle_drives = 4});
    EXPECT_EQ(supported(r56, 4), (std::vector<uint16_t>{0, 5, 6, 16, 95}));
    EXPECT_EQ(supported_text(r56, 4), "0 5 6 10 1E");
    EXPECT_EQ(decod_isSupportedRAIDLevel(r56.c(), r56.l(), 6, 4), 1);
    // Five drives exceed the limit of four per RAID 6 axle; the call before sits exactly on it.
    EXPECT_EQ(decod_isSupportedRAIDLevel(r56.c(), r56.l(), 6, 5), 0);
    EXPECT_EQ(decod_isSupportedRAIDLevel(r56.c(), r56.l(), 1, 4), 0);
    const Controller basic(0);
    EXPECT_EQ(supported(basic, 6), (std::vector<uint16_t>{0, 16}));
}

TEST(RaidRules, SupportedLevelsText) {
    const Controller all(kAllLevels, {.max_parity_axle_drives = 16, .max_raid6_axle_drives = 16});
    EXPECT_EQ(supported_text(all, 0), "");
    EXPECT_EQ(supported_text(all, 2), "0 1 1E");
    // The text keeps the order of the level list. It takes 22 characters plus the terminator,
    // which fits the default 64 bytes but not the 10 offered below.
    EXPECT_EQ(supported_text(all, 8), "0 3 30 5 6 60 10 50 1E");
    // Ten levels cannot all be offered at once by the rules above, so the
    // "All" text needs none; a buffer too small leaves the empty text.
    EXPECT_EQ(supported_text(all, 8, 10), "");
}

TEST(RaidRules, AutomaticLevelAndAxles) {
    const Controller ctl(vzt::kCapsRaid5, {.max_array_drives = 32, .max_parity_axle_drives = 16});
    struct Case {
        uint32_t n;
        uint8_t level;
        uint16_t axles;
    };
    // With 16 drives per parity axle, 16 is the last count that level 5 takes on one axle; 20
    // drives move to level 80, and 20 / 16 rounded up gives two axles.
    for (const Case c : {Case{1, 0, 1}, Case{2, 1, 1}, Case{3, 5, 1}, Case{16, 5, 1}, Case{20, 80, 2}, Case{32, 80, 2}}) {
        // Both outputs are reset in each round, so a value left over from the previous row cannot
        // pass.
        uint8_t level = 0xEE;
        uint16_t axles = 0xEEEE;
        ASSERT_EQ(decod_getAutoRaidLevelAndAxle(ctl.c(), ctl.l(), c.n, &level, &axles), DECOD_OK) << c.n;
        EXPECT_EQ(level, c.level) << c.n;
        EXPECT_EQ(axles, c.axles) << c.n;
    }
    uint8_t level = 0xEE;
    uint16_t axles = 0xEEEE;
    EXPECT_EQ(decod_getAutoRaidLevelAndAxle(ctl.c(), ctl.l(), 0, &level, &axles), DECOD_ERR_INVALID_DRIVE_COUNT);
    // One drive more than max_array_drives is refused just like none, and the checks after it show
    // that a refused call leaves both outputs untouched.
    EXPECT_EQ(decod_getAutoRaidLevelAndAxle(ctl.c(), ctl.l(), 33, &level, &axles), DECOD_ERR_INVALID_DRIVE_COUNT);
    EXPECT_EQ(level, 0xEE);
    EXPECT_EQ(axles, 0xEEEE);
    const Controller mirror_only(0, {.max_array_drives = 32});
    ASSERT_EQ(decod_getAutoRaidLevelAndAxle(mirror_only.c(), mirror_only.l(), 6, &level, &axles), DECOD_OK);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(axles, 1);
    // A per-axle limit of 0 gives one axle instead of dividing by it.
    const Controller no_parity_axle(vzt::kCapsRaid5, {.max_array_drives = 32, .max_parity_axle_drives = 0});
    ASSERT_EQ(decod_getAutoRaidLevelAndAxle(no_parity_axle.c(), no_parity_axle.l(), 5, &level, &axles), DECOD_OK);
    // Five drives already exceed a limit of 0, so the choice goes past level 5 to 80.
    EXPECT_EQ(level, 80);
    EXPECT_EQ(axles, 1);
}

TEST(RaidRules, AutomaticAndMinimumAxleCounts) {
    // axleLimit 4, 16 drives per parity axle, 12 per RAID 6 axle.
    const Controller ctl(kAllLevels, {.axle_limit = 4, .max_parity_axle_drives = 16, .max_raid6_axle_drives = 12});
    struct Case {
        uint8_t level;
        uint32_t n;
        uint16_t automatic, minimum;
    };
    // Levels 5, 85 and 97 take one axle and 16 and 81 two, whatever the count in these rows. For
    // level 80 the automatic count is one axle per eight drives, rounded up, as long as that stays
    // within the axle limit: 17 drives give 3 and 32 give 4. At 33 the limit of 4 is passed and
    // the full axle size divides instead, rounded down: 33 / 16 = 2. The minimum is expected
    // separately, because neither count follows from the other.
    const Case cases[] = {
        {5, 40, 1, 1},    {16, 8, 2, 2},    {81, 8, 2, 2},    {85, 40, 1, 1},  {97, 40, 1, 1},
        {80, 16, 2, 2},   {80, 17, 3, 2},   {80, 32, 4, 2},   {80, 33, 2, 3},  {48, 64, 4, 4},
        {80, 70, 4, 4},   {96, 16, 2, 2},   {96, 40, 3, 3},   {96, 70, 5, 6},
    };
    for (const Case& c : cases) {
        uint16_t axles = 0;
        ASSERT_EQ(decod_getAutoAxle(ctl.c(), ctl.l(), c.n, c.level, &axles), DECOD_OK);
        // The level is a uint8_t, which a stream would print as a character, hence the cast to
        // int.
        EXPECT_EQ(axles, c.automatic) << int(c.level) << " n=" << c.n;
        EXPECT_EQ(decod_getMinimumAxle(ctl.l(), c.n, c.level), c.minimum) << int(c.level) << " n=" << c.n;
    }
    // Past the axle limit a per-axle limit of 0 gives one axle.
    const Controller zero(kAllLevels, {.axle_limit = 1, .max_parity_axle_drives = 0, .max_raid6_axle_drives = 0});
    uint16_t axles = 0;
    ASSERT_EQ(decod_getAutoAxle(zero.c(), zero.l(), 40, 80, &axles), DECOD_OK);
    EXPECT_EQ(axles, 1);
    EXPECT_EQ(decod_getMinimumAxle(zero.l(), 40, 80), 1);
    EXPECT_EQ(decod_getMinimumAxle(zero.l(), 40, 96), 1);
}

// With an axle limit of 1 the rule of eight drives an axle never applies, so
// 16 drives are the last count of two axles and 17 the first past the limit.
TEST(RaidRules, AutomaticAxlesAtSixteenDrivesWithAxleLimitOne) {
    const Controller ctl(kAllLevels, {.axle_limit = 1, .max_parity_axle_drives = 1, .max_raid6_axle_drives = 1});
    struct Case {
        uint8_t level;
        uint32_t n;
        uint16_t automatic;
    };
    // Past the limit, levels 48 and 80 divide 17 drives by an axle size of 1 and get 17 axles.
    // Level 96 gives 2 for the same numbers, so it cannot share their expectation.
    const Case cases[] = {{48, 16, 2}, {80, 16, 2}, {96, 16, 2}, {48, 17, 17}, {80, 17, 17}, {96, 17, 2}};
    for (const Case& c : cases) {
        uint16_t axles = 0;
        ASSERT_EQ(decod_getAutoAxle(ctl.c(), ctl.l(), c.n, c.level, &axles), DECOD_OK);
        EXPECT_EQ(axles, c.automatic) << int(c.level) << " n=" << c.n;
    }
}

TEST(RaidRules, ParityAlgorithmsAndFaultTolerance) {
    for (uint16_t level : {5, 80, 85, 6, 96}) EXPECT_EQ(decod_isR5and6AlgorithmApplicable(level), 1) << level;
    // Levels 3 and 48 use parity too, but on a dedicated drive, so a layout that rotates parity
    // does not apply to them.
    for (uint16_t level : {0, 1, 3, 16, 48, 95}) EXPECT_EQ(decod_isR5and6AlgorithmApplicable(level), 0) << level;
    for (int8_t a : {0, 4}) EXPECT_EQ(decod_validateR5Algorithm(a), DECOD_OK);
    // The valid range is 0 to 4, and these are its neighbours on both sides; the signed type lets
    // -1 through as a negative number.
    for (int8_t a : {-1, 5}) EXPECT_EQ(decod_validateR5Algorithm(a), DECOD_ERR_INVALID_R5_ALGORITHM);
    EXPECT_STREQ(decod_getStringR5Algorithm(0), "right asymmetric");
    EXPECT_STREQ(decod_getStringR5Algorithm(1), "left symmetric");
    EXPECT_STREQ(decod_getStringR5Algorithm(3), "left asymmetric");
    // Numbers 0 and 4 share one text, so the text cannot be turned back into the number.
    EXPECT_STREQ(decod_getStringR5Algorithm(4), "right asymmetric");
    EXPECT_STREQ(decod_getStringR5Algorithm(5), "unknown");
    struct Case {
        uint8_t level, parity, parity_drives, tolerable;
    };
    // The parity argument counts for levels 6 and 96, where it comes back as the number of parity
    // drives; level 5 gives 1 although 3 is passed. The tolerance takes no such argument, so level
    // 6 stays at 2 even with 3 parity drives.
    for (const Case c : {Case{0, 3, 0, 0}, Case{1, 3, 1, 1}, Case{5, 3, 1, 1}, Case{6, 3, 3, 2}, Case{96, 2, 2, 2}}) {
        EXPECT_EQ(decod_getNumberParityDrive(c.level, c.parity), c.parity_drives) << int(c.level);
        EXPECT_EQ(decod_getTolerableNumDeadDrivesPerAxle(c.level), c.tolerable) << int(c.level);
    }
}

}  // namespace
