// Counting and locating logical drive information and settings records.
#include <gtest/gtest.h>

#include <initializer_list>

#include "buffer_builder.h"
#include "ld_records.h"
#include "vzdecode.h"

namespace {

// Builds response buffers in memory and checks how the decoder counts the fixed-size logical drive
// records in them and finds one by id. A buffer is a 64-byte header that announces a data length,
// followed by back-to-back records of 200 bytes for info and 112 bytes for settings. The id
// helpers make such buffers, the three locate wrappers run one lookup each and return the result
// code with the pointer, and the tests compare that pointer with an offset computed from the
// buffer start.
const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }
// Turns a record pointer into a byte pointer, so that it can be compared with an offset from the
// buffer's data.
const uint8_t* at(const void* p) { return static_cast<const uint8_t*>(p); }

// Records follow one another in the order of the list, and duplicates are kept; the tests on
// buffer order rely on both.
vzt::Bytes info_ids(std::initializer_list<uint16_t> ids) {
    vzt::BufferBuilder bb;
    for (uint16_t id : ids) bb.record(vzt::ld_info_record(id));
    return bb.build();
}

vzt::Bytes settings_ids(std::initializer_list<uint16_t> ids) {
    vzt::BufferBuilder bb;
    for (uint16_t id : ids) bb.record(vzt::ld_settings_record(id));
    return bb.build();
}

// Results of the three locates for one id: at-or-above info, exact info,
// at-or-above settings (each over its own buffer).
struct Found {
    uint32_t rc;
    // Untyped so that info and settings records share one struct. It points into the buffer passed
    // to the wrapper, so it is usable only while that buffer lives.
    const void* record;
};

// The pointer starts as null, so a lookup that fails without writing its output shows up as a null
// record in the result.
Found info_at_or_above(const vzt::Bytes& b, uint16_t id, uint32_t length) {
    const LogDrvInfo* r = nullptr;
    const uint32_t rc = decod_locateBufferLogDrvInfo(rb(b), length, id, &r);
    return {rc, r};
}
// Unlike the at-or-above lookup, this one needs an equal id: with ids 3 and 7, asking for 5 fails
// here but finds 7 there.
Found info_exact(const vzt::Bytes& b, uint16_t id, uint32_t length) {
    const LogDrvInfo* r = nullptr;
    const uint32_t rc = decod_locateLogDrvInfoforInit(rb(b), length, id, &r);
    return {rc, r};
}
Found settings_at_or_above(const vzt::Bytes& b, uint16_t id, uint32_t length) {
    const LogDrvSettings* r = nullptr;
    const uint32_t rc = decod_locateBufferLogDrvSettings(rb(b), length, id, &r);
    return {rc, r};
}

// The count is the data length divided by 200, rounded down. The filler bytes are no real records,
// so the result depends on the announced length and not on the content.
TEST(LogDrvCount, WholeRecordsOnly) {
    struct Case {
        uint32_t data_length;
        uint32_t count;
    };
    // 399 bytes: one whole record and a partial one.
    const Case cases[] = {{0, 0}, {199, 0}, {200, 1}, {399, 1}, {400, 2}, {1000, 5}};
    for (const Case& c : cases) {
        vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(c.data_length, 0x11)).build();
        // A start value that no case expects, so a count of 0 has to come from the call.
        uint32_t n = 99;
        ASSERT_EQ(decod_getBufferCountLogDrvInfo(rb(b), len(b), &n), DECOD_OK) << c.data_length;
        EXPECT_EQ(n, c.count) << c.data_length;
    }
}

// One buffer with a single record serves the info checks: 64 + 200 = 264 bytes, so 263 is the
// largest length that must be refused.
TEST(LogDrvChecks, LengthsAndNullPointersInOrder) {
    vzt::Bytes b = info_ids({0});
    uint32_t n = 7;
    const LogDrvInfo* info = nullptr;
    const LogDrvSettings* settings = nullptr;
    // Exactly 64 + dataLength passes; one byte less does not, and the length
    // check comes before the null output check.
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(b), len(b) - 1, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(b), len(b) - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);
    // The refused call above left the caller's count alone.
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(b), len(b), nullptr), DECOD_ERR_NULL_POINTER);
    // With a null buffer there is no header to read, so the null error is expected even though the
    // length of 1000 would be ample.
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(nullptr, 1000, &n), DECOD_ERR_NULL_POINTER);
    // 63 bytes cannot hold the 64-byte header, so the announced length must not be relied on yet.
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(b), 63, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(b), len(b), &n), DECOD_OK);
    EXPECT_EQ(n, 1u);

    EXPECT_EQ(info_at_or_above(b, 0, len(b) - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(info_exact(b, 0, len(b) - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(info_at_or_above(b, 0, len(b)).rc, DECOD_OK);
    EXPECT_EQ(decod_locateBufferLogDrvInfo(rb(b), len(b), 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateLogDrvInfoforInit(rb(b), len(b), 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferLogDrvInfo(nullptr, len(b), 0, &info), DECOD_ERR_NULL_POINTER);

    vzt::Bytes s = settings_ids({0});
    EXPECT_EQ(settings_at_or_above(s, 0, len(s) - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(settings_at_or_above(s, 0, len(s)).rc, DECOD_OK);
    EXPECT_EQ(decod_locateBufferLogDrvSettings(rb(s), len(s), 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferLogDrvSettings(nullptr, len(s), 0, &settings), DECOD_ERR_NULL_POINTER);

    // A dataLength near the top of the 32-bit range does not wrap the check.
    vzt::Bytes huge = vzt::BufferBuilder().data_length(0xFFFFFFC1u).build();
    // 64 + 0xFFFFFFC1 is 0x100000001, which cut to 32 bits would be 1, and then nearly every
    // length would pass. The sum has to be compared without that loss.
    EXPECT_EQ(decod_getBufferCountLogDrvInfo(rb(huge), 0xFFFFFFFFu, &n), DECOD_ERR_BUFFER_LENGTH);
}

// A bare header of 64 bytes passes the length check and then has no record to offer. Callers must
// expect a different code from each family: the info lookups have their own not-found result,
// while settings use the general one.
TEST(LogDrvLocate, EmptyDataGivesEachFamilysNotFound) {
    vzt::Bytes empty = vzt::BufferBuilder().build();
    EXPECT_EQ(info_at_or_above(empty, 0, 64).rc, DECOD_ERR_LD_NOT_FOUND);
    EXPECT_EQ(info_exact(empty, 0, 64).rc, DECOD_ERR_LD_NOT_FOUND);
    EXPECT_EQ(settings_at_or_above(empty, 0, 64).rc, DECOD_ERR_NOT_FOUND);
}

TEST(LogDrvLocate, AtOrAboveAndExact) {
    vzt::Bytes info = info_ids({3, 7});
    vzt::Bytes settings = settings_ids({3, 7});
    // Record index 1 starts at 64 + 200 = 264.
    const uint8_t* info7 = info.data() + 64 + 200;
    struct Case {
        uint16_t id;
        uint32_t at_or_above_rc;
        size_t at_or_above_index;  // record index found
        uint32_t exact_rc;
    };
    const Case cases[] = {
        {0, DECOD_OK, 0, DECOD_ERR_LD_NOT_FOUND}, {3, DECOD_OK, 0, DECOD_OK},
        {5, DECOD_OK, 1, DECOD_ERR_LD_NOT_FOUND}, {7, DECOD_OK, 1, DECOD_OK},
        {8, DECOD_ERR_LD_NOT_FOUND, 0, DECOD_ERR_LD_NOT_FOUND},
        {0xFFFF, DECOD_ERR_LD_NOT_FOUND, 0, DECOD_ERR_LD_NOT_FOUND},
    };
    for (const Case& c : cases) {
        const Found f = info_at_or_above(info, c.id, len(info));
        ASSERT_EQ(f.rc, c.at_or_above_rc) << c.id;
        const Found s = settings_at_or_above(settings, c.id, len(settings));
        // The table holds the info family's codes, so a miss is translated here to the code that
        // the settings lookup gives.
        ASSERT_EQ(s.rc, c.at_or_above_rc == DECOD_OK ? DECOD_OK : DECOD_ERR_NOT_FOUND) << c.id;
        if (f.rc == DECOD_OK) {
            // For id 5 the index is 1, which puts the info record at byte 264 and the settings
            // record at 64 + 112 = 176.
            EXPECT_EQ(at(f.record), info.data() + 64 + 200 * c.at_or_above_index) << c.id;
            EXPECT_EQ(at(s.record), settings.data() + 64 + 112 * c.at_or_above_index) << c.id;
        } else {
            EXPECT_EQ(f.record, nullptr);  // output untouched
            EXPECT_EQ(s.record, nullptr);
        }
        const Found e = info_exact(info, c.id, len(info));
        EXPECT_EQ(e.rc, c.exact_rc) << c.id;
        if (e.rc == DECOD_OK) EXPECT_EQ(at(e.record), c.id == 7 ? info7 : info.data() + 64);
        else EXPECT_EQ(e.record, nullptr);
    }
}

TEST(LogDrvLocate, BufferOrderNotIdOrder) {
    // The first record in buffer order that meets the key wins.
    vzt::Bytes info = info_ids({9, 4, 4});
    // Id 9 is returned for key 2 although 4 is nearer, because the walk stops at the first id that
    // is not below the key.
    EXPECT_EQ(at(info_at_or_above(info, 2, len(info)).record), info.data() + 64);
    // Of the two records with id 4, the one at index 1 is returned.
    EXPECT_EQ(at(info_exact(info, 4, len(info)).record), info.data() + 64 + 200);
}

TEST(LogDrvLocate, PartialRecordIsNeverExamined) {
    // A whole record of id 1, then 199 bytes opening with id 2.
    vzt::Bytes info = vzt::BufferBuilder()
                          .record(vzt::ld_info_record(1))
                          .raw(vzt::concat({vzt::le16(2), vzt::Bytes(197)}))
                          .build();
    // 200 bytes for the whole record plus 2 + 197 for the partial one make 399, one short of two
    // records.
    ASSERT_EQ(len(info), 64u + 399u);
    uint32_t n = 0;
    ASSERT_EQ(decod_getBufferCountLogDrvInfo(rb(info), len(info), &n), DECOD_OK);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(info_at_or_above(info, 2, len(info)).rc, DECOD_ERR_LD_NOT_FOUND);
    EXPECT_EQ(info_exact(info, 2, len(info)).rc, DECOD_ERR_LD_NOT_FOUND);
    EXPECT_EQ(info_at_or_above(info, 1, len(info)).rc, DECOD_OK);

    // The same for settings: 2 + 109 is 111 bytes, one less than a record of 112.
    vzt::Bytes settings = vzt::BufferBuilder()
                              .record(vzt::ld_settings_record(1))
                              .raw(vzt::concat({vzt::le16(2), vzt::Bytes(109)}))
                              .build();
    EXPECT_EQ(settings_at_or_above(settings, 2, len(settings)).rc, DECOD_ERR_NOT_FOUND);

    // The records that dataLength announces, not the bytes the buffer holds,
    // bound the walk: a whole second record beyond dataLength is not read.
    vzt::Bytes more = vzt::BufferBuilder().record(vzt::ld_info_record(1)).record(vzt::ld_info_record(2)).data_length(200).build();
    // The length passed covers both records, so only the announced 200 bytes can keep id 2 from
    // being found.
    EXPECT_EQ(info_at_or_above(more, 2, len(more)).rc, DECOD_ERR_LD_NOT_FOUND);
}

TEST(LogDrvLocate, RecordEndingAtTheBufferEndIsFound) {
    // The last record's final byte is the buffer's final byte.
    vzt::Bytes info = info_ids({1, 2});
    const Found f = info_exact(info, 2, len(info));
    ASSERT_EQ(f.rc, DECOD_OK);
    // A bound check that is off by one would drop this last record, even though it lies wholly
    // inside the data.
    EXPECT_EQ(at(f.record) + 200, info.data() + info.size());
    vzt::Bytes settings = settings_ids({1, 2});
    const Found s = settings_at_or_above(settings, 2, len(settings));
    ASSERT_EQ(s.rc, DECOD_OK);
    EXPECT_EQ(at(s.record) + 112, settings.data() + settings.size());
}

}  // namespace
