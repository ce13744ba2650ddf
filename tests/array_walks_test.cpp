// Disk array settings, array information and configuration records, and the
// entries inside a configuration record.
#include <gtest/gtest.h>

#include <vector>

#include "array_fixture.h"
#include "vzdecode.h"

namespace {

using vzt::len;
using vzt::rb;
using vzt::u8p;

// Builds buffers from synthetic records and checks which record, byte offset or error code the
// count and locate calls give back. small_array and the vzt builders produce the bytes, a walk
// over the buffer yields a record pointer and size, and that pair feeds the walks over the drives
// and logical drive entries inside; an entry in turn is searched for axles. Those walks resume
// from the byte offset of the previous hit, with 0 for the start, while settings and array
// information are looked up by id. Expected offsets are sums of a 64-byte buffer header, a
// 120-byte record head, 76-byte drive entries and 208-byte logical drive entries.
vzt::CfgArray small_array(uint16_t id, size_t pds, size_t lds) {
    vzt::CfgArray a;
    a.id = id;
    // Drive ids carry the array id in front: array 1 with three drives gets 10, 11 and 12.
    for (size_t i = 0; i < pds; ++i) a.pds.push_back({static_cast<uint16_t>(10 * id + i), vzt::kPdOnlineMember, 2000, 1000});
    // Entry ids restart at 0 in every array, so an id identifies an entry only within its own
    // record.
    for (size_t i = 0; i < lds; ++i) a.lds.push_back({.id = static_cast<uint16_t>(i), .first_block = 100 * i, .blocks = 100});
    return a;
}

// Walks every record with the next-record rule.
std::vector<uint32_t> record_offsets(const vzt::Bytes& b) {
    std::vector<uint32_t> out;
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0, prev = 0;
    // The offset of the last hit is the next starting point, and a hit lies strictly behind it,
    // which is what ends the loop. Any error code ends it too, so a failing call looks like a
    // shorter list.
    while (decod_locateBufferNextDiskArrayCfg(rb(b), len(b), prev, &rec, &size) == DECOD_OK) {
        prev = static_cast<uint32_t>(u8p(rec) - b.data());
        out.push_back(prev);
    }
    return out;
}

TEST(DiskArrayCfgWalk, TwoWholeRecordsAndATruncatedThird) {
    const vzt::Record r1 = vzt::cfg_record(small_array(1, 2, 1));
    const vzt::Record r2 = vzt::cfg_record(small_array(2, 1, 2));
    vzt::Record r3 = vzt::cfg_record(small_array(3, 1, 2));
    vzt::Bytes cut(r3.bytes().begin(), r3.bytes().end() - 1);  // last entry one byte short
    // The cut record goes in as raw bytes, and the builder still produces a buffer whose length
    // passes the check; only the walk can notice the missing byte.
    const vzt::Bytes b = vzt::BufferBuilder().record(r1).record(r2).raw(cut).build();
    uint32_t count = 0;
    ASSERT_EQ(decod_getBufferCountDiskArrayCfg(rb(b), len(b), &count), DECOD_OK);
    EXPECT_EQ(count, 2u);
    // The first record takes 120 + 2 * 76 + 208 = 480 bytes, so the second starts at 64 + 480 =
    // 544.
    const std::vector<uint32_t> expected{64, static_cast<uint32_t>(64 + r1.size())};
    EXPECT_EQ(record_offsets(b), expected);

    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, &size), DECOD_OK);
    EXPECT_EQ(u8p(rec), b.data() + 64);
    EXPECT_EQ(size, r1.size());
    // An offset inside the first record gives the second.
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 65, &rec, &size), DECOD_OK);
    EXPECT_EQ(size, r2.size());
    // Cleared so that a pointer to the cut third record, if the next call wrote one, would show.
    rec = nullptr;
    EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), expected[1], &rec, &size), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(rec, nullptr);
}

// Fixes the order of the checks: a wrong buffer length is reported even when the output pointer is
// null as well, and the null output is reported only once the buffer has passed.
TEST(DiskArrayCfgWalk, ChecksAndNullOutputs) {
    const vzt::Bytes b = vzt::cfg_buffer({small_array(1, 1, 1)});
    const vzt::Bytes empty = vzt::BufferBuilder().build();
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0, count = 7;
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(nullptr, 100, &count), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(rb(b), len(b) - 1, &count), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(rb(b), len(b) - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(rb(b), len(b), nullptr), DECOD_ERR_NULL_POINTER);
    // None of the four refused calls wrote to the count, which still has its starting value.
    EXPECT_EQ(count, 7u);
    // A buffer without records is valid: counting succeeds with 0, while locating reports
    // not-found.
    EXPECT_EQ(decod_getBufferCountDiskArrayCfg(rb(empty), len(empty), &count), DECOD_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(empty), len(empty), 0, &rec, &size), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, nullptr, &size), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(DiskArrayCfgWalk, CountsThatCarryOffsetsBeyondThirtyTwoBitsDoNotFit) {
    vzt::Record r = vzt::cfg_record(small_array(1, 0, 0));
    // At 4 bytes a word, the extension words alone would take 4 * 0xFFFFFFFF = 17179869180 bytes,
    // a size that 32-bit arithmetic would wrap. The 200 appended bytes keep data behind the head,
    // so the record is not dropped merely for ending where the data ends.
    r.u32(vzt::cfg::kExtCount, 0xFFFFFFFFu).u16(vzt::cfg::kPdCount, 0xFFFF).append(vzt::Bytes(200));
    const vzt::Bytes b = vzt::BufferBuilder().record(r).build();
    uint32_t count = 9;
    // A record that claims more than the data holds is left out of the count; it does not turn the
    // call into an error.
    ASSERT_EQ(decod_getBufferCountDiskArrayCfg(rb(b), len(b), &count), DECOD_OK);
    EXPECT_EQ(count, 0u);
}

// The comparison is strict: a 120-byte head in 120 bytes of data is not counted, but with one byte
// behind it, it is. This matters only for a record with neither drives nor entries, since
// otherwise something follows the head.
TEST(DiskArrayCfgWalk, AHeadMustEndBeforeTheEndOfTheData) {
    const vzt::Record head_only = vzt::cfg_record(small_array(1, 0, 0));
    ASSERT_EQ(head_only.size(), 120u);
    const vzt::Bytes at_end = vzt::BufferBuilder().record(head_only).build();
    const vzt::Bytes padded = vzt::BufferBuilder().record(head_only).raw({0}).build();
    uint32_t count = 9;
    ASSERT_EQ(decod_getBufferCountDiskArrayCfg(rb(at_end), len(at_end), &count), DECOD_OK);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(decod_getBufferCountDiskArrayCfg(rb(padded), len(padded), &count), DECOD_OK);
    EXPECT_EQ(count, 1u);
}

TEST(DiskArrayCfgLayout, HeadSizesFollowTheExtensionCount) {
    struct Case {
        uint32_t k;
        uint32_t head;
    };
    // The sizes fit 116 + 4 * max(k, 1): no extension words take the same 120 bytes as one, and
    // three give 116 + 12 = 128.
    for (const Case c : {Case{0, 120}, Case{1, 120}, Case{3, 128}}) {
        vzt::CfgArray a = small_array(1, 1, 0);
        a.ext_words = c.k;
        const vzt::Bytes b = vzt::cfg_buffer({a, a});
        const DiskArrayCfg* rec = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, &size), DECOD_OK) << c.k;
        EXPECT_EQ(size, c.head + 76) << c.k;
        const CfgPhyDrvEntry* pd = nullptr;
        ASSERT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, size, 0, &pd), DECOD_OK);
        // Drive entries start right where the head ends, so the first one's offset measures the
        // head.
        EXPECT_EQ(u8p(pd) - u8p(rec), c.head) << c.k;
    }
}

// The sizes fit 136 + 24 * axles + 48 * members, with a count of 0 taken as 1. Members are counted
// for the whole entry, not per axle: 2 axles and 4 members give 136 + 48 + 192 = 376.
TEST(DiskArrayCfgLayout, LogicalDriveEntrySizesByAxlesAndMembers) {
    struct Case {
        int axles, members;
        uint32_t size;
    };
    for (const Case c : {Case{1, 1, 208}, Case{2, 2, 280}, Case{2, 4, 376}, Case{0, 0, 208}, Case{1, 3, 304}}) {
        vzt::CfgArray a = small_array(1, 1, 0);
        // The two count fields are set directly, with no axle list, so that combinations such as
        // 0/0 can be written.
        a.lds.push_back({.id = 5, .members_per_axle = {}, .axle_count_field = c.axles, .member_count_field = c.members});
        // A second entry is needed because the distance to it is what shows the size of the first.
        a.lds.push_back({.id = 6});
        const vzt::Bytes b = vzt::cfg_buffer({a});
        const DiskArrayCfg* rec = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, &size), DECOD_OK);
        EXPECT_EQ(size, 120 + 76 + c.size + 208) << c.axles << "/" << c.members;
        const CfgLogDrvEntry *first = nullptr, *second = nullptr;
        ASSERT_EQ(decod_locateBufferNextLogDrvInDiskArray(rec, size, 0, &first), DECOD_OK);
        // Offsets inside a record count from the record, not from the buffer.
        const auto first_off = static_cast<uint32_t>(u8p(first) - u8p(rec));
        ASSERT_EQ(decod_locateBufferNextLogDrvInDiskArray(rec, size, first_off, &second), DECOD_OK);
        EXPECT_EQ(u8p(second) - u8p(first), c.size);
    }
}

TEST(DiskArrayEntries, PhysicalDriveEntries) {
    const vzt::Bytes b = vzt::cfg_buffer({small_array(1, 3, 1)});
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, &size), DECOD_OK);
    std::vector<uint16_t> ids;
    const CfgPhyDrvEntry* pd = nullptr;
    for (uint32_t prev = 0; decod_locateBufferNextPhyDrvInDiskArray(rec, size, prev, &pd) == DECOD_OK;) {
        // The id is the first two bytes of the entry, low byte first; putting it together from
        // bytes avoids any demand on alignment.
        ids.push_back(static_cast<uint16_t>(u8p(pd)[0] | (u8p(pd)[1] << 8)));
        prev = static_cast<uint32_t>(u8p(pd) - u8p(rec));
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{10, 11, 12}));
    // The last entry's offset gives not-found; so does a record size that
    // cuts the second entry, after the first.
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, size, 120 + 2 * 76, &pd), DECOD_ERR_NOT_FOUND);
    // The second entry would end at 120 + 2 * 76 = 272, one byte past the 271 given here.
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, 120 + 76 + 75, 120, &pd), DECOD_ERR_NOT_FOUND);
    // A size smaller than the record head gives not-found, not an error of its own.
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, 60, 0, &pd), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(nullptr, size, 0, &pd), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, size, 0, nullptr), DECOD_ERR_NULL_POINTER);
    // With no drives, the bytes behind the head belong to a logical drive entry and must not be
    // returned as a drive.
    const vzt::Bytes none = vzt::cfg_buffer({small_array(1, 0, 1)});
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(none), len(none), 0, &rec, &size), DECOD_OK);
    EXPECT_EQ(decod_locateBufferNextPhyDrvInDiskArray(rec, size, 0, &pd), DECOD_ERR_NOT_FOUND);
}

TEST(DiskArrayEntries, LogicalDriveEntriesAndLocateById) {
    const vzt::Bytes b = vzt::cfg_buffer({small_array(1, 2, 3)});
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(decod_locateBufferNextDiskArrayCfg(rb(b), len(b), 0, &rec, &size), DECOD_OK);
    const uint32_t first = 120 + 2 * 76;
    const CfgLogDrvEntry* ld = nullptr;
    ASSERT_EQ(decod_locateBufferNextLogDrvInDiskArray(rec, size, 0, &ld), DECOD_OK);
    EXPECT_EQ(u8p(ld) - u8p(rec), first);
    // Ids run from 0, so id 2 is the third entry, at 272 + 2 * 208 = 688.
    ASSERT_EQ(decod_locateBufferLogDrvInDaPrecise(rec, size, 2, &ld), DECOD_OK);
    EXPECT_EQ(u8p(ld) - u8p(rec), first + 2 * 208);
    // The low 16 bits of 0x10002 are 2, so this would match the third entry if the requested id
    // were cut to 16 bits before comparing.
    EXPECT_EQ(decod_locateBufferLogDrvInDaPrecise(rec, size, 0x10002u, &ld), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferLogDrvInDaPrecise(rec, size, 3, &ld), DECOD_ERR_NOT_FOUND);
    // The record size bounds the walk: the third entry no longer fits.
    EXPECT_EQ(decod_locateBufferLogDrvInDaPrecise(rec, size - 1, 2, &ld), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferNextLogDrvInDiskArray(rec, size, first + 2 * 208, &ld), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferLogDrvInDaPrecise(rec, size, 2, nullptr), DECOD_ERR_NULL_POINTER);
}

// The logical drive entry of a one-drive, one-entry array.
struct OneLd {
    // Owns the bytes that entry points into, so entry is valid only as long as this object. A
    // copied OneLd would still point into the buffer of the one it was copied from.
    vzt::Bytes buffer;
    const CfgLogDrvEntry* entry = nullptr;
    explicit OneLd(const vzt::CfgLd& ld) {
        vzt::CfgArray a = small_array(1, 1, 0);
        a.lds.push_back(ld);
        buffer = vzt::cfg_buffer({a});
        const DiskArrayCfg* rec = nullptr;
        uint32_t size = 0;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. If a lookup fails, the test goes on with entry still null.
        EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(buffer), len(buffer), 0, &rec, &size), DECOD_OK);
        EXPECT_EQ(decod_locateBufferNextLogDrvInDiskArray(rec, size, 0, &entry), DECOD_OK);
    }
    // Writable view of the same entry, for damaging it after it was located: 64 for the buffer
    // header, 120 for the record head, 76 for the one drive. It holds only while the array has
    // exactly one drive and at most one extension word.
    uint8_t* bytes() { return buffer.data() + 64 + 120 + 76; }
};

TEST(DiskArrayAxles, StepsOverEachAxlesMembers) {
    OneLd one({.id = 1, .members_per_axle = {2, 1}});
    const AxleEntry* axle = nullptr;
    ASSERT_EQ(decod_locateBufferAxleInLogDrv(one.entry, 0, &axle), DECOD_OK);
    EXPECT_EQ(u8p(axle) - u8p(one.entry), 136);
    ASSERT_EQ(decod_locateBufferAxleInLogDrv(one.entry, 1, &axle), DECOD_OK);
    EXPECT_EQ(u8p(axle) - u8p(one.entry), 256);  // 24 + 2 * 48 after axle 0
    // An index at or above the entry's axle count gives plain not-found; the axle-specific code is
    // kept for entries whose contents do not add up.
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(one.entry, 2, &axle), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(nullptr, 0, &axle), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(one.entry, 0, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(DiskArrayAxles, OutOfSequenceOrBeyondTheEntry) {
    OneLd misnumbered({.id = 1, .members_per_axle = {1, 1, 1}});
    misnumbered.bytes()[136 + 72] = 7;  // axle 1 carries index 7
    const AxleEntry* axle = nullptr;
    // Axle 0 is still found, because the search stops before it reaches the damaged one.
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(misnumbered.entry, 0, &axle), DECOD_OK);
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(misnumbered.entry, 1, &axle), DECOD_ERR_AXLE_NOT_FOUND);
    // Axle 2 carries its correct index but can only be reached through axle 1, so the mismatch
    // there fails this search too.
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(misnumbered.entry, 2, &axle), DECOD_ERR_AXLE_NOT_FOUND);

    OneLd overfull({.id = 1, .members_per_axle = {1, 1}});
    // The entry is 136 + 2 * 72 = 280 bytes long. With two members in axle 0, axle 1 moves from
    // 208 to 256, and one member would take it to 328.
    overfull.bytes()[136 + 2] = 2;  // axle 0 claims two members: axle 1 would end past the entry
    axle = nullptr;
    EXPECT_EQ(decod_locateBufferAxleInLogDrv(overfull.entry, 1, &axle), DECOD_ERR_AXLE_NOT_FOUND);
    EXPECT_EQ(axle, nullptr);
}

TEST(DiskArraySettings, VariableSizeRecords) {
    const vzt::Bytes b =
        vzt::BufferBuilder().record(vzt::da_settings_record(1, 2)).record(vzt::da_settings_record(4)).build();
    const DiskArraySettings* s = nullptr;
    // No record has id 2; the lookup takes the first one whose id is at least the one asked for,
    // here 4.
    ASSERT_EQ(decod_locateBufferDiskArraySettings(rb(b), len(b), 2, &s), DECOD_OK);
    EXPECT_EQ(u8p(s), b.data() + 64 + 116);
    ASSERT_EQ(decod_locateBufferDiskArraySettings(rb(b), len(b), 0, &s), DECOD_OK);
    EXPECT_EQ(u8p(s), b.data() + 64);
    EXPECT_EQ(decod_locateBufferDiskArraySettings(rb(b), len(b), 5, &s), DECOD_ERR_DA_NOT_FOUND);
    // The second record cut short is never examined.
    vzt::Bytes cut = b;
    cut.pop_back();
    // Byte 36 is the low byte of the data length. It has to shrink along with the buffer, or the
    // call would stop at the length check; taking 1 from this byte alone works only while it is
    // not 0.
    cut[36] = static_cast<uint8_t>(cut[36] - 1);
    EXPECT_EQ(decod_locateBufferDiskArraySettings(rb(cut), len(cut), 2, &s), DECOD_ERR_DA_NOT_FOUND);
    const vzt::Bytes empty = vzt::BufferBuilder().build();
    // Even an empty buffer gives the array-specific code here, unlike the plain not-found of the
    // configuration walk.
    EXPECT_EQ(decod_locateBufferDiskArraySettings(rb(empty), len(empty), 0, &s), DECOD_ERR_DA_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferDiskArraySettings(rb(b), len(b), 0, nullptr), DECOD_ERR_NULL_POINTER);
}

// Keeps the ids in the order given, unsorted and with duplicates, since the lookups depend on
// buffer order.
vzt::Bytes info_buffer(std::initializer_list<uint16_t> ids) {
    vzt::BufferBuilder bb;
    for (uint16_t id : ids) bb.record(vzt::array_info_record(id));
    return bb.build();
}

TEST(ArrayInfo, LocateAtOrAbove) {
    const vzt::Bytes b = info_buffer({1, 4, 2});
    const ArrayInfo* info = nullptr;
    // Buffer order decides, not the closest id: asking for 2 returns the record with id 4, one
    // 184-byte record in, although an exact 2 follows it.
    ASSERT_EQ(decod_locateBufferNextArrayInfo(rb(b), len(b), 2, &info), DECOD_OK);
    EXPECT_EQ(u8p(info), b.data() + 64 + 184);
    EXPECT_EQ(decod_locateBufferNextArrayInfo(rb(b), len(b), 5, &info), DECOD_ERR_DA_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferNextArrayInfo(rb(b), len(b) - 1, 0, &info), DECOD_ERR_BUFFER_LENGTH);
}

TEST(ArrayInfo, IdList) {
    struct Case {
        std::initializer_list<uint16_t> ids;
        std::vector<uint32_t> listed;
    };
    // An id is listed only if it is greater than all those listed before it, so 2 after 4 and a
    // repeated 3 drop out. After 0xFFFF the list has to end: a next id wrapped to 16 bits would be
    // 0 and find 2 again.
    const Case cases[] = {{{1, 4, 2}, {1, 4}},
                          {{0, 1, 2}, {0, 1, 2}},
                          {{3, 3, 5}, {3, 5}},
                          {{2, 0xFFFF, 7}, {2, 0xFFFF}},
                          {{}, {}}};
    for (const Case& c : cases) {
        const vzt::Bytes b = info_buffer(c.ids);
        // The call is given no capacity, so the caller must provide room for every id. The filler
        // shows up in the comparison if the count is larger than the number of ids written.
        std::vector<uint32_t> ids(8, 0xDEAD);
        uint32_t count = 99;
        ASSERT_EQ(decod_getBufferCountArrayIDs(rb(b), len(b), &count, ids.data()), DECOD_OK);
        ids.resize(count);
        EXPECT_EQ(ids, c.listed);
    }
}

// Every failure reads as an empty list with a success code, so a caller cannot tell a bad buffer
// from one without arrays.
TEST(ArrayInfo, IdListNeverFails) {
    const vzt::Bytes b = info_buffer({1, 2});
    uint32_t ids[4] = {};
    uint32_t count = 99;
    EXPECT_EQ(decod_getBufferCountArrayIDs(rb(b), len(b), &count, nullptr), DECOD_OK);
    EXPECT_EQ(count, 0u);
    // Set back to 99 before each call, so that the 0 afterwards must have been written by that
    // call.
    count = 99;
    EXPECT_EQ(decod_getBufferCountArrayIDs(rb(b), len(b) - 1, &count, ids), DECOD_OK);
    EXPECT_EQ(count, 0u);
    count = 99;
    EXPECT_EQ(decod_getBufferCountArrayIDs(nullptr, 0, &count, ids), DECOD_OK);
    EXPECT_EQ(count, 0u);
    // A null count is never written through, and nothing else is written.
    EXPECT_EQ(decod_getBufferCountArrayIDs(rb(b), len(b), nullptr, ids), DECOD_OK);
    EXPECT_EQ(ids[0], 0u);
}

}  // namespace
