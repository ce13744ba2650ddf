// Counting and locating controller records.
#include <gtest/gtest.h>

#include <vector>

#include "buffer_builder.h"
#include "vzdecode.h"

namespace {

// The result points into b, and so do the records the locate calls hand back, so b has to outlive
// them and must not be resized in between.
const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }

// Builds one tag 1 record per id. Each takes 8 bytes: two for the tag, two for the length, two for
// the id and two of payload.
vzt::Bytes with_ids(std::initializer_list<uint16_t> ids) {
    vzt::BufferBuilder bb;
    for (uint16_t id : ids) bb.tagged(1, id, {0xAA, 0xBB});
    return bb.build();
}

TEST(CtrlCount, RunsOfEqualIds) {
    struct Case {
        std::initializer_list<uint16_t> ids;
        uint32_t count;
    };
    // The count is of runs, not of distinct ids: {0, 1, 0} gives 3 because the second 0 follows a
    // different id. A leading 0xFFFF opens no run, so {0xFFFF, 1} gives 1.
    const Case cases[] = {{{0, 0, 1, 1}, 2}, {{0, 1, 0}, 3}, {{}, 0}, {{0xFFFF}, 0}, {{0xFFFF, 1}, 1}};
    for (const Case& c : cases) {
        vzt::Bytes b = with_ids(c.ids);
        uint32_t n = 99;
        ASSERT_EQ(decod_getBufferCountCtrlInfo(rb(b), len(b), &n), DECOD_OK);
        EXPECT_EQ(n, c.count);
        // Reset, so that the second count has to write its own result and cannot pass on the first
        // one's.
        n = 99;
        ASSERT_EQ(decod_getBufferCountCtrlSettings(rb(b), len(b), &n), DECOD_OK);
        EXPECT_EQ(n, c.count);
    }
}

TEST(CtrlCount, ZeroLengthRecordBelongsToThePreviousOne) {
    // An empty record neither opens a run nor ends one: before id 0 it adds nothing, and between
    // two records of id 0 it leaves them a single run.
    vzt::Bytes lead = vzt::BufferBuilder().tagged_payload(1, {}).tagged(1, 0).build();
    vzt::Bytes mid = vzt::BufferBuilder().tagged(1, 0).tagged_payload(2, {}).tagged(1, 0).build();
    uint32_t n = 0;
    ASSERT_EQ(decod_getBufferCountCtrlInfo(rb(lead), len(lead), &n), DECOD_OK);
    EXPECT_EQ(n, 1u);
    ASSERT_EQ(decod_getBufferCountCtrlInfo(rb(mid), len(mid), &n), DECOD_OK);
    EXPECT_EQ(n, 1u);
}

TEST(CtrlChecks, LengthsAndNullPointers) {
    vzt::Bytes empty = vzt::BufferBuilder().build();
    vzt::Bytes two = with_ids({0});
    uint32_t n = 5;
    const CtrlTaggedRecord* rec = nullptr;
    // 64 bytes is the size of the header alone, the shortest buffer accepted; it holds no records,
    // which gives a count of 0 and no error.
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(empty), 63, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(empty), 64, &n), DECOD_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(decod_locateBufferCtrlInfo(rb(empty), 64, 0, 1, &rec), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(two), len(two) - 1, &n), DECOD_ERR_BUFFER_LENGTH);
    // The length is checked before the out-pointer, so with both wrong the length error is the one
    // returned.
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(two), len(two) - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(two), len(two), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountCtrlInfo(nullptr, 100, &n), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferCtrlInfo(rb(two), len(two), 0, 1, nullptr), DECOD_ERR_NULL_POINTER);
    // The settings locate reports a null out-pointer as an invalid parameter, unlike the two info
    // locates around it.
    EXPECT_EQ(decod_locateBufferCtrlSettings(rb(two), len(two), 0, 1, nullptr), DECOD_ERR_INVALID_PARAM);
    EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(rb(two), len(two), 0, 1, nullptr), DECOD_ERR_NULL_POINTER);
    // 0xFFFFFFC1 plus the 64 header bytes is 1 in 32 bits, so a wrapped sum would seem to fit in
    // the buffer.
    vzt::Bytes huge = vzt::BufferBuilder().data_length(0xFFFFFFC1u).build();
    EXPECT_EQ(decod_getBufferCountCtrlInfo(rb(huge), len(huge), &n), DECOD_ERR_BUFFER_LENGTH);
}

TEST(CtrlLocate, AtOrAboveAndExact) {
    vzt::Bytes b = with_ids({0, 2});
    const uint8_t* second = b.data() + 64 + 8;
    const CtrlTaggedRecord* rec = nullptr;
    // Key 1 lies between the ids 0 and 2, so the at-or-above search passes the first record and
    // stops at the second.
    ASSERT_EQ(decod_locateBufferCtrlInfo(rb(b), len(b), 1, 1, &rec), DECOD_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(rec), second);
    ASSERT_EQ(decod_locateBufferCtrlSettings(rb(b), len(b), 1, 1, &rec), DECOD_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(rec), second);
    // Cleared, because the earlier hits left it set: the null check below then shows that a failed
    // search writes nothing.
    rec = nullptr;
    EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 1, 1, &rec), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(rec, nullptr);
    EXPECT_EQ(decod_locateBufferCtrlInfo(rb(b), len(b), 3, 1, &rec), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 3, 1, &rec), DECOD_ERR_NOT_FOUND);
    ASSERT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 2, 1, &rec), DECOD_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(rec), second);
    // Only the low 16 bits would match; a key above 0xFFFF is never found.
    EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 0x10002u, 1, &rec), DECOD_ERR_NOT_FOUND);
}

TEST(CtrlLocate, SkipsOtherTags) {
    vzt::Bytes b = vzt::BufferBuilder().tagged(1, 0).tagged(7, 0).build();
    const CtrlTaggedRecord* rec = nullptr;
    ASSERT_EQ(decod_locateBufferCtrlInfo(rb(b), len(b), 0, 7, &rec), DECOD_OK);
    // The tag 1 record carries no payload and takes 6 bytes, so the tag 7 record starts right
    // after them.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(rec), b.data() + 64 + 6);
}

// An empty record has no id of its own: the locates read the two bytes after
// its header, the start of the next record, in its place; an empty record
// at the very end of the data has nothing there and is not found.
TEST(CtrlLocate, EmptyRecordTakesTheNextBytesAsItsId) {
    // The first empty record is followed by the tag of the next one, 3, which is read as its id.
    // That is why key 3 finds it and keys 0 and 4 do not.
    vzt::Bytes b = vzt::BufferBuilder().tagged_payload(5, {}).tagged(3, 0).tagged_payload(5, {}).build();
    const CtrlTaggedRecord* rec = nullptr;
    ASSERT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 3, 5, &rec), DECOD_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(rec), b.data() + 64);
    EXPECT_EQ(decod_locateBufferCtrlInfoPrecise(rb(b), len(b), 0, 5, &rec), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferCtrlInfo(rb(b), len(b), 4, 5, &rec), DECOD_ERR_NOT_FOUND);
}

TEST(CtrlLocate, RecordRunningPastTheDataIsRefused) {
    // The record claims 200 bytes after its header but only the two id bytes follow. Its tag and
    // id match the search, so only the length can rule it out.
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::concat({vzt::le16(1), vzt::le16(200), vzt::le16(0)})).build();
    const CtrlTaggedRecord* rec = nullptr;
    EXPECT_EQ(decod_locateBufferCtrlInfo(rb(b), len(b), 0, 1, &rec), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(rec, nullptr);
}

TEST(MissingValueTexts, SamePointerEveryCall) {
    EXPECT_STREQ(decod_getStringNotApplicable(), "N/A");
    EXPECT_STREQ(decod_getStringNotSupported(), "Not Supported");
    // Compares addresses, not characters: a caller may keep the pointer from one call and compare
    // it with that of another.
    EXPECT_EQ(decod_getStringNotApplicable(), decod_getStringNotApplicable());
    EXPECT_EQ(decod_getStringNotSupported(), decod_getStringNotSupported());
}

}  // namespace
