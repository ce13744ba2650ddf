// Spares, transition lists, partner counts and migration eligibility.
#include <gtest/gtest.h>

#include <vector>

#include "array_fixture.h"
#include "vzdecode.h"

namespace {

using vzt::len;
using vzt::rb;
using vzt::u8p;

// A global spare (196 bytes) and a dedicated spare of arrays 1 and 2 (200).
vzt::Bytes two_spares() {
    // Behind the 64 bytes of the buffer head the global spare starts at offset 64 and the
    // dedicated one at 260. The four extra bytes of the second are its two array ids. The tests
    // below rely on these offsets and on the order of the records.
    return vzt::BufferBuilder()
        .record(vzt::spare_record({.id = 3, .type = vzt::kSpareGlobal}))
        .record(vzt::spare_record({.id = 7, .type = vzt::kSpareDedicated, .arrays = {1, 2}}))
        .build();
}

// Collects the offsets of the matching spares, counted from the start of the buffer. Any result
// other than DECOD_OK ends the loop, so an error looks the same as the end of the list.
std::vector<uint32_t> spares_of_array(const vzt::Bytes& b, uint32_t array_id) {
    std::vector<uint32_t> out;
    const SpareInfo* s = nullptr;
    uint32_t size = 0, prev = 0;
    while (decod_locateBufferNextSpareInfoOfArray(rb(b), len(b), prev, array_id, &s, &size) == DECOD_OK) {
        // The next call resumes behind the record at this offset, and 0 means start at the first
        // one. The offset has to include the buffer head, or the walk would resume at the wrong
        // place.
        prev = static_cast<uint32_t>(u8p(s) - b.data());
        out.push_back(prev);
    }
    return out;
}

TEST(Spares, CountAndWalk) {
    const vzt::Bytes b = two_spares();
    ASSERT_EQ(b.size(), 64u + 196 + 200);
    uint32_t count = 0;
    ASSERT_EQ(decod_getBufferCountSpareInfo(rb(b), len(b), &count), DECOD_OK);
    EXPECT_EQ(count, 2u);
    const SpareInfo* s = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(decod_locateBufferNextSpareInfo(rb(b), len(b), 0, &s, &size), DECOD_OK);
    EXPECT_EQ(size, 196u);
    // The offset 64 names the record already found, so the call returns the one after it; passing
    // the last record's offset, 260, finds nothing more.
    ASSERT_EQ(decod_locateBufferNextSpareInfo(rb(b), len(b), 64, &s, &size), DECOD_OK);
    EXPECT_EQ(u8p(s), b.data() + 64 + 196);
    EXPECT_EQ(size, 200u);
    EXPECT_EQ(decod_locateBufferNextSpareInfo(rb(b), len(b), 64 + 196, &s, &size), DECOD_ERR_NOT_FOUND);
    // The second record cut by a byte is not whole.
    vzt::Bytes cut(b.begin(), b.end() - 1);
    // Byte 36 is the low byte of the length announced in the head. It has to shrink along with the
    // buffer, or the call would end with DECOD_ERR_BUFFER_LENGTH before it looked at the records.
    // The byte is not 0 here, so lowering it needs no borrow from the next one.
    cut[36] = static_cast<uint8_t>(cut[36] - 1);
    ASSERT_EQ(decod_getBufferCountSpareInfo(rb(cut), len(cut), &count), DECOD_OK);
    EXPECT_EQ(count, 1u);
    // Here the head still announces the full length while the caller passes one byte less, so the
    // whole buffer is refused instead of the last record being dropped.
    EXPECT_EQ(decod_getBufferCountSpareInfo(rb(b), len(b) - 1, &count), DECOD_ERR_BUFFER_LENGTH);
    // A null count is refused before the buffer checks, unlike the
    // configuration count, which checks the buffer first.
    EXPECT_EQ(decod_getBufferCountSpareInfo(rb(b), len(b), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountSpareInfo(rb(b), len(b) - 1, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountSpareInfo(rb(b), 10, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferNextSpareInfo(rb(b), len(b), 0, &s, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(Spares, RecordSizeByType) {
    const vzt::Bytes b = vzt::BufferBuilder()
                             .record(vzt::spare_record({.id = 1, .type = 5, .arrays = {1, 2, 3}}))
                             .record(vzt::spare_record({.id = 2, .type = vzt::kSpareDedicated}))
                             .record(vzt::spare_record({.id = 3, .type = vzt::kSpareGlobal}))
                             .build();
    ASSERT_EQ(b.size(), 64u + 3 * 196);  // K only sizes a dedicated spare's head
    uint32_t count = 0;
    ASSERT_EQ(decod_getBufferCountSpareInfo(rb(b), len(b), &count), DECOD_OK);
    // A walk that also added the three array ids to the size of the type 5 spare would step past
    // the start of the next record and lose count.
    EXPECT_EQ(count, 3u);
}

TEST(Spares, LocateById) {
    const vzt::Bytes b = two_spares();
    const SpareInfo* s = nullptr;
    uint32_t size = 0;
    // The buffer holds ids 3 and 7 and none with 4, yet the call succeeds with spare 7. A caller
    // who needs an exact match has to compare the id of the record it gets.
    ASSERT_EQ(decod_locateBufferSpareInfo(rb(b), len(b), 4, &s, &size), DECOD_OK);
    EXPECT_EQ(u8p(s), b.data() + 64 + 196);
    EXPECT_EQ(size, 200u);
    EXPECT_EQ(decod_locateBufferSpareInfo(rb(b), len(b), 8, &s, &size), DECOD_ERR_SPARE_NOT_FOUND);
    // Cut to 16 bits this id would be 0 and match a spare, so the call has to compare the full 32
    // bits.
    EXPECT_EQ(decod_locateBufferSpareInfo(rb(b), len(b), 0x10000u, &s, &size), DECOD_ERR_SPARE_NOT_FOUND);
    const vzt::Bytes empty = vzt::BufferBuilder().build();
    // A buffer without records gives the same result as an id beyond the last one, while a null
    // buffer is reported as an error of its own.
    EXPECT_EQ(decod_locateBufferSpareInfo(rb(empty), len(empty), 0, &s, &size), DECOD_ERR_SPARE_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferSpareInfo(nullptr, 0, 0, &s, &size), DECOD_ERR_NULL_POINTER);
}

TEST(Spares, SparesOfAnArray) {
    const vzt::Bytes b = two_spares();
    // No spare lists array 9, but a global spare serves any array, so offset 64 is found; array 2
    // gets the dedicated spare as well.
    EXPECT_EQ(spares_of_array(b, 9), std::vector<uint32_t>{64});
    EXPECT_EQ(spares_of_array(b, 2), (std::vector<uint32_t>{64, 64 + 196}));
    const vzt::Bytes unlisted = vzt::BufferBuilder()
                                    .record(vzt::spare_record({.id = 1, .type = vzt::kSpareDedicated}))
                                    .record(vzt::spare_record({.id = 2, .type = vzt::kSpareDedicated, .arrays = {4}}))
                                    .build();
    EXPECT_EQ(spares_of_array(unlisted, 0), std::vector<uint32_t>{});  // K = 0 serves no array
    EXPECT_EQ(spares_of_array(unlisted, 4), std::vector<uint32_t>{64 + 196});
    // A walk that cannot start finds nothing.
    const SpareInfo* s = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(nullptr, 0, 0, 1, &s, &size), DECOD_ERR_NOT_FOUND);
    // The plain walk reports a null pointer or a wrong length as such; this one turns both into
    // DECOD_ERR_NOT_FOUND, so its callers cannot tell a bad buffer from an array without spares.
    EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(rb(b), len(b) - 1, 0, 1, &s, &size), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(rb(b), len(b), 0, 1, nullptr, &size), DECOD_ERR_NOT_FOUND);
}

TEST(Spares, TypeTexts) {
    EXPECT_STREQ(decod_getStringSpareType(3), "Global");
    EXPECT_STREQ(decod_getStringSpareType(2), "Dedicated");
    EXPECT_STREQ(decod_getStringSpareType(4), "Unknown");
    EXPECT_EQ(decod_isSpareDedicated(2), 1);
    EXPECT_EQ(decod_isSpareDedicated(3), 0);
    EXPECT_EQ(decod_isSpareTemporary(1u << 17), 1);
    // With every bit set except 17 the answer is still no, so no other bit may have a say.
    EXPECT_EQ(decod_isSpareTemporary(~(1u << 17)), 0);
}

// The list is viewed from the buffer head on, not from the data behind it, and the pointer is
// valid while b lives.
const TransitionList* tl(const vzt::Bytes& b) { return reinterpret_cast<const TransitionList*>(b.data()); }

TEST(Transitions, EntriesAndCounts) {
    const vzt::Bytes b = vzt::BufferBuilder().raw(vzt::transition_data(2, 1, 2)).build();
    uint32_t count = 9;
    ASSERT_EQ(decod_getDANumOfTransitionPD(tl(b), &count), DECOD_OK);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(decod_getNumOfInitiator(tl(b), &count), DECOD_OK);
    EXPECT_EQ(count, 2u);
    const TransitionPhyDrvEntry* e = nullptr;
    ASSERT_EQ(decod_locateDATransitionPD(tl(b), 1, &e), DECOD_OK);
    // The entries start at 72, behind the buffer head of 64 bytes and 8 bytes of data, and each
    // takes 264 bytes, so entry 1 is at 336.
    EXPECT_EQ(u8p(e), b.data() + 72 + 264);
    EXPECT_EQ(decod_locateDATransitionPD(tl(b), 2, &e), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_getNumOfMissingPD(tl(b)), 1u);

    // dataLength 400 announces two entries but holds room for one.
    const vzt::Bytes short_list = vzt::BufferBuilder().raw(vzt::transition_data(2, 2, 2)).data_length(400).build();
    // Two entries need 8 + 2 * 264 = 536 bytes of data. Entry 0 alone would fit in 400, but room
    // for the announced number is required before any entry is handed out.
    EXPECT_EQ(decod_locateDATransitionPD(tl(short_list), 0, &e), DECOD_ERR_BUFFER_LENGTH);
    // This function returns the count itself and has no status to report, so a list that is too
    // short reads as 0 missing drives.
    EXPECT_EQ(decod_getNumOfMissingPD(tl(short_list)), 0u);

    const vzt::Bytes tiny = vzt::BufferBuilder().raw(vzt::transition_data(2, 1, 0)).build();
    count = 9;
    EXPECT_EQ(decod_getDANumOfTransitionPD(tl(tiny), &count), DECOD_ERR_BUFFER_LENGTH);
    // The count was set to 9 before the call, so the 0 shows that the failing call writes it too.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(decod_locateDATransitionPD(tl(tiny), 0, &e), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_getNumOfMissingPD(tl(tiny)), 0u);
    // A null list counts as one that is too short, whereas a null count is a null pointer error.
    EXPECT_EQ(decod_getDANumOfTransitionPD(nullptr, &count), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getDANumOfTransitionPD(tl(b), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getNumOfMissingPD(nullptr), 0u);
}

TEST(Partners, CountNeedsFourBytes) {
    const vzt::Bytes b = vzt::BufferBuilder().raw(vzt::le32(5)).build();
    EXPECT_EQ(decod_getNumOfPartnerLD(rb(b)), 5u);
    EXPECT_EQ(decod_getNumOfPartnerPD(rb(b)), 5u);
    // The four bytes are still in memory, but the announced length of 3 decides, so the count is
    // refused and reads as 0.
    const vzt::Bytes three = vzt::BufferBuilder().raw(vzt::le32(5)).data_length(3).build();
    EXPECT_EQ(decod_getNumOfPartnerLD(rb(three)), 0u);
    EXPECT_EQ(decod_getNumOfPartnerPD(nullptr), 0u);
}

struct Migration {
    std::vector<uint32_t> reasons;
    // Runs the check once and keeps the reasons; the records it needs live until the constructor
    // returns. RAID 6 migration is allowed unless a test passes 0.
    explicit Migration(const vzt::CfgArray& a, uint8_t raid6_migration = 1) {
        const vzt::Located l(a);
        const vzt::Record caps = vzt::caps_record(0, raid6_migration);
        uint32_t out[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        uint32_t count = 99;
        decod_getMigrationEligibility(l.rec, l.size, out, &count,
                                      reinterpret_cast<const CtrlCapabilityRecord*>(caps.bytes().data()));
        // Copies as many slots as the call reported, which must not exceed the five of out; the
        // 0xEE values would expose a slot that was counted but not written.
        reasons.assign(out, out + count);
    }
};

// Drive ids follow the positions in pds, while the logical drives are taken over as given.
vzt::CfgArray array_with(uint32_t status, std::vector<uint32_t> pds, std::vector<vzt::CfgLd> lds) {
    vzt::CfgArray a;
    a.status = status;
    for (size_t i = 0; i < pds.size(); ++i) a.pds.push_back({static_cast<uint16_t>(i), pds[i], 100, 100});
    a.lds = lds;
    return a;
}

TEST(MigrationEligibility, Examples) {
    const uint32_t ok = vzt::ld_status_word(1);
    const uint32_t online = vzt::kPdOnlineMember;
    // An eligible array gives a list with the single value 0, not an empty list.
    EXPECT_EQ(Migration(array_with(vzt::kDaValid, {online, online}, {{.id = 0, .status = ok}, {.id = 1, .status = ok}}))
                  .reasons,
              std::vector<uint32_t>{0});
    // Degraded and rebuilding, its logical drive critical and rebuilding.
    const uint32_t critical_rebuilding = vzt::ld_status_word(2, 1);
    // The dead third drive makes the array degraded. Both the array and its logical drive are
    // rebuilding, but the running activity is listed once, at the place where the array's own
    // activity is checked, before the logical drive's state.
    EXPECT_EQ(Migration(array_with(vzt::kDaValid, {online, vzt::kPdRebuildingMember, 0},
                                   {{.id = 0, .status = critical_rebuilding}}))
                  .reasons,
              (std::vector<uint32_t>{DECOD_ERR_MIG_ARRAY_DEGRADED, DECOD_ERR_MIG_ACTIVITY_RUNNING,
                                     DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK}));
    // RAID 6 logical drives on a controller without their migration: once.
    EXPECT_EQ(Migration(array_with(vzt::kDaValid, {online},
                                   {{.id = 0, .raid_level = 6, .status = ok}, {.id = 1, .raid_level = 96, .status = ok}}),
                        0)
                  .reasons,
              std::vector<uint32_t>{DECOD_ERR_MIG_RAID6_UNSUPPORTED});
    EXPECT_EQ(Migration(array_with(vzt::kDaValid, {online}, {{.id = 0, .raid_level = 6, .status = ok}}), 1).reasons,
              std::vector<uint32_t>{0});
}

TEST(MigrationEligibility, ArrayStatesAndActivities) {
    const uint32_t ok = vzt::ld_status_word(1);
    const uint32_t online = vzt::kPdOnlineMember;
    struct Case {
        uint32_t status;
        std::vector<uint32_t> pds;
        std::vector<vzt::CfgLd> lds;
        std::vector<uint32_t> reasons;
    };
    // The lists are compared in order: a missing logical drive comes first, then the array state,
    // then the findings of the logical drives. In the last row the activity comes from a logical
    // drive and so follows that drive's bad state, the reverse of the example above. As the second
    // argument of ld_status_word, 4 and 8 count as a running activity and 5 does not.
    const Case cases[] = {
        {vzt::kDaValid, {online}, {}, {DECOD_ERR_MIG_NO_LOGICAL_DRIVE}},
        {0, {online}, {}, {DECOD_ERR_MIG_NO_LOGICAL_DRIVE, DECOD_ERR_MIG_ARRAY_NOT_OK}},
        {vzt::kDaValid | vzt::kDaIncomplete, {online}, {{.status = ok}}, {DECOD_ERR_MIG_ARRAY_INCOMPLETE}},
        {vzt::kDaValid | vzt::kDaTransportReady, {online}, {{.status = ok}}, {DECOD_ERR_MIG_ARRAY_TRANSPORT_READY}},
        {vzt::kDaValid, {0}, {{.status = ok}}, {DECOD_ERR_MIG_ARRAY_OFFLINE}},
        {vzt::kDaValid | vzt::kDaMigrating, {online}, {{.status = ok}}, {DECOD_ERR_MIG_ACTIVITY_RUNNING}},
        {vzt::kDaValid | (1u << 8), {online}, {{.status = ok}}, {0}},  // a transition does not stop it
        {vzt::kDaValid, {online}, {{.status = vzt::ld_status_word(1, 4)}}, {DECOD_ERR_MIG_ACTIVITY_RUNNING}},
        {vzt::kDaValid, {online}, {{.status = vzt::ld_status_word(1, 5)}}, {0}},
        {vzt::kDaValid, {online}, {{.status = vzt::ld_status_word(0, 8)}, {.id = 1, .raid_level = 96, .status = ok}},
         {DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK, DECOD_ERR_MIG_ACTIVITY_RUNNING, DECOD_ERR_MIG_RAID6_UNSUPPORTED}},
    };
    // RAID 6 migration is switched off for all rows, yet it shows up just in the last one, the
    // only row with a logical drive of such a level.
    for (const Case& c : cases) EXPECT_EQ(Migration(array_with(c.status, c.pds, c.lds), 0).reasons, c.reasons);
}

}  // namespace
