// Statistics and performance statistics buffers, and grouped counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "misc_records.h"
#include "vzdecode.h"

namespace {

using vzt::HeapCopy;

constexpr uint32_t kUntouched = 0xDEAD;

// Count of a statistics (or, with perf, performance) buffer copied to the
// heap at its exact size, passed with its own length unless one is given.
struct Counted {
    uint32_t rc;
    uint32_t count;
};
Counted count_of(const HeapCopy& h, uint8_t kind, bool perf = false, int64_t length = -1) {
    const uint32_t len = length < 0 ? h.length() : static_cast<uint32_t>(length);
    uint32_t count = kUntouched;
    const auto* b = h.as<ResponseBuffer>();
    const uint32_t rc = perf ? decod_getBufferCountPerfStats(b, len, kind, &count)
                             : decod_getBufferCountStats(b, len, kind, &count);
    return {rc, count};
}

// Offset from the buffer start of the located statistics record, or -1.
int64_t stats_at(const HeapCopy& h, uint32_t id, uint8_t kind, uint32_t* rc) {
    const StatsRecord* r = nullptr;
    *rc = decod_locateBufferStatistics(h.as<ResponseBuffer>(), h.length(), id, kind, &r);
    return r == nullptr ? -1 : reinterpret_cast<const uint8_t*>(r) - h.data();
}

int64_t perf_at(const HeapCopy& h, uint32_t index, uint8_t kind, uint32_t* rc, int64_t length = -1) {
    const PerfStatsRecord* r = nullptr;
    const uint32_t len = length < 0 ? h.length() : static_cast<uint32_t>(length);
    *rc = decod_locateBufferPerfStats(h.as<ResponseBuffer>(), len, index, kind, &r);
    return r == nullptr ? -1 : reinterpret_cast<const uint8_t*>(r) - h.data();
}

// A block of n bytes whose header part holds the dataLength when it fits.
HeapCopy short_block(size_t n, uint32_t data_length) {
    vzt::Bytes b = vzt::BufferBuilder().data_length(data_length).build();
    b.resize(n);
    return HeapCopy(b);
}

TEST(StatsNumber, GroupsOfThree) {
    struct Case {
        uint64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {4294967296ull, "4,294,967,296"},
        {UINT64_MAX, "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        char t[32] = "junk";
        EXPECT_EQ(decod_getStringStatsNumber(c.value, t, sizeof t), 0) << c.value;
        EXPECT_STREQ(t, c.text) << c.value;
    }
    char t[27];
    ASSERT_EQ(decod_getStringStatsNumber(UINT64_MAX, t, 27), 0);
    EXPECT_EQ(std::string(t).size(), 26u);
}

TEST(StatsNumber, TooSmallZeroAndNull) {
    char t[16] = "junk";
    EXPECT_EQ(decod_getStringStatsNumber(1234567, t, 10), 0);
    EXPECT_STREQ(t, "1,234,567");
    EXPECT_EQ(decod_getStringStatsNumber(1234567, t, 9), 34);
    EXPECT_STREQ(t, "");
    std::strcpy(t, "junk");
    EXPECT_EQ(decod_getStringStatsNumber(1234567, t, 0), 22);
    EXPECT_STREQ(t, "junk");
    EXPECT_EQ(decod_getStringStatsNumber(1, nullptr, 16), 22);
}

TEST(StatsBuffers, EmptyDataIsDecidedBeforeTheLengths) {
    // The dataLength field ends at byte 40: shorter blocks are not read for it.
    struct Case {
        size_t bytes;
        uint32_t data_length;
        uint32_t count_rc, stats_rc, perf_rc;
    };
    const Case cases[] = {
        {10, 0, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_NULL_POINTER},
        {39, 0, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_NULL_POINTER},
        {40, 0, DECOD_OK, DECOD_ERR_NOT_FOUND, DECOD_ERR_NULL_POINTER},
        {63, 0, DECOD_OK, DECOD_ERR_NOT_FOUND, DECOD_ERR_NULL_POINTER},
        {63, 2, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_NULL_POINTER},
        {64, 0, DECOD_OK, DECOD_ERR_NOT_FOUND, DECOD_ERR_NULL_POINTER},
        {65, 2, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_BUFFER_LENGTH},
    };
    for (const Case& c : cases) {
        const HeapCopy h = short_block(c.bytes, c.data_length);
        for (bool perf : {false, true}) {
            for (uint8_t kind : {1, 3, 9}) {
                const Counted n = count_of(h, kind, perf);
                EXPECT_EQ(n.rc, c.count_rc) << c.bytes << " bytes, kind " << int(kind);
                EXPECT_EQ(n.count, c.count_rc == DECOD_OK ? 0u : kUntouched) << c.bytes << " bytes";
            }
        }
        uint32_t rc = 0;
        EXPECT_EQ(stats_at(h, 0, 1, &rc), -1);
        EXPECT_EQ(rc, c.stats_rc) << c.bytes << " bytes";
        EXPECT_EQ(perf_at(h, 0, 1, &rc), -1);
        EXPECT_EQ(rc, c.perf_rc) << c.bytes << " bytes";
    }
}

TEST(StatsBuffers, LengthKindAndNullChecks) {
    const HeapCopy h(vzt::stats_buffer(1, 0, 104, {1}));
    EXPECT_EQ(count_of(h, 1, false, h.length() - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(count_of(h, 1, true, h.length() - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    uint32_t rc = 0;
    EXPECT_EQ(perf_at(h, 0, 1, &rc, h.length() - 1), -1);
    EXPECT_EQ(rc, DECOD_ERR_BUFFER_LENGTH);
    // An unknown kind: the counts write 0.
    for (bool perf : {false, true}) {
        for (uint8_t kind : {0, 4, 9}) {
            const Counted n = count_of(h, kind, perf);
            EXPECT_EQ(n.rc, DECOD_ERR_NULL_POINTER);
            EXPECT_EQ(n.count, 0u);
        }
    }
    EXPECT_EQ(stats_at(h, 0, 9, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(perf_at(h, 0, 0, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NULL_POINTER);
    // Null buffers and null outputs.
    const auto* b = h.as<ResponseBuffer>();
    uint32_t count = 0;
    const StatsRecord* s = nullptr;
    const PerfStatsRecord* p = nullptr;
    EXPECT_EQ(decod_getBufferCountStats(nullptr, 100, 1, &count), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountStats(b, h.length(), 1, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountPerfStats(b, h.length(), 1, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferStatistics(nullptr, 100, 0, 1, &s), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferStatistics(b, h.length(), 0, 1, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferPerfStats(nullptr, 100, 0, 1, &p), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferPerfStats(b, h.length(), 0, 1, nullptr), DECOD_ERR_NULL_POINTER);
    // A null count with empty data is refused, not written.
    const HeapCopy empty = short_block(64, 0);
    EXPECT_EQ(decod_getBufferCountStats(empty.as<ResponseBuffer>(), 64, 1, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(StatsBuffers, ListHeadOutsideTheData) {
    // One data byte: the u16 count does not fit.
    const HeapCopy one(vzt::BufferBuilder().raw({5}).build());
    uint32_t rc = 0;
    EXPECT_EQ(count_of(one, 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(stats_at(one, 0, 1, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_BUFFER_LENGTH);
    // Four data bytes hold c1 and c2 but not the one-byte c3.
    const HeapCopy four(vzt::BufferBuilder().raw({2, 0, 3, 0}).build());
    EXPECT_EQ(count_of(four, 1, true).count, 2u);
    EXPECT_EQ(count_of(four, 2, true).count, 3u);
    EXPECT_EQ(count_of(four, 3, true).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(perf_at(four, 0, 3, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_BUFFER_LENGTH);
    // Kind 2 with two data bytes: no format field, and no room for records.
    const HeapCopy two(vzt::BufferBuilder().raw({1, 0}).build());
    EXPECT_EQ(count_of(two, 2).count, 1u);
    EXPECT_EQ(stats_at(two, 0, 2, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
}

TEST(StatsBuffers, LocateFirstKeyAtOrAbove) {
    struct Case {
        vzt::Bytes buffer;
        uint8_t kind;
        uint32_t id;
        int64_t at;  // -1: DECOD_ERR_NOT_FOUND
    };
    const vzt::Bytes kind1 = vzt::stats_buffer(3, 0, 104, {1, 4, 7});
    const vzt::Bytes wide = vzt::stats_buffer(2, vzt::kStatsWideFormat, 256, {0x0100, 0x0200}, 2);
    // One-byte keys followed by 0xFF: read as u16 the first would be 0xFF01.
    const vzt::Bytes narrow = vzt::stats_buffer(2, 0, 96, {1, 3});
    // Only the format value 256 itself means the 256-byte records.
    const vzt::Bytes near_wide = vzt::stats_buffer(2, 257, 96, {1, 3});
    const Case cases[] = {
        {kind1, 1, 0, 72},
        {kind1, 1, 1, 72},
        {kind1, 1, 5, 72 + 2 * 104},
        {kind1, 1, 7, 72 + 2 * 104},
        {kind1, 1, 8, -1},
        {wide, 2, 0x0150, 72 + 256},
        {wide, 2, 0x0201, -1},
        {wide, 2, 0x10100, -1},  // the id is not cut to the key's 16 bits
        {near_wide, 2, 2, 72 + 96},
        {wide, 3, 1, 72 + 96},  // the format field speaks for kind 2 only
        {narrow, 2, 2, 72 + 96},
        {narrow, 3, 2, 72 + 96},
        {narrow, 2, 0x100, -1},  // an 8-bit key widened stays below
        {vzt::stats_buffer(0, 0, 104, {1}), 1, 0, -1},
    };
    for (const Case& c : cases) {
        const HeapCopy h(c.buffer);
        uint32_t rc = 0;
        EXPECT_EQ(stats_at(h, c.id, c.kind, &rc), c.at) << "kind " << int(c.kind) << " id " << c.id;
        EXPECT_EQ(rc, c.at < 0 ? DECOD_ERR_NOT_FOUND : DECOD_OK) << "id " << c.id;
    }
}

TEST(StatsBuffers, CountLargerThanTheData) {
    // Five announced, two in the data: the count stays the firmware's, the
    // locate searches only the whole records.
    const HeapCopy h(vzt::stats_buffer(5, 0, 104, {1, 2}));
    EXPECT_EQ(count_of(h, 1).count, 5u);
    uint32_t rc = 0;
    EXPECT_EQ(stats_at(h, 2, 1, &rc), 72 + 104);
    EXPECT_EQ(stats_at(h, 3, 1, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
    // A record cut by one byte is not handed out.
    vzt::Bytes cut = vzt::stats_buffer(2, 0, 104, {1, 2});
    cut.pop_back();
    cut[36] = static_cast<uint8_t>(cut[36] - 1);
    const HeapCopy c(cut);
    EXPECT_EQ(stats_at(c, 2, 1, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
}

// A performance record located by kind and index: its offset (-1: none) and
// the result.
struct PerfCase {
    uint8_t kind;
    uint32_t index;
    int64_t at;
    uint32_t rc;
};
void expect_perf(const HeapCopy& h, std::span<const PerfCase> cases) {
    for (const PerfCase& c : cases) {
        uint32_t rc = 0;
        EXPECT_EQ(perf_at(h, c.index, c.kind, &rc), c.at) << "kind " << int(c.kind) << " index " << c.index;
        EXPECT_EQ(rc, c.rc) << "kind " << int(c.kind) << " index " << c.index;
    }
}

TEST(PerfStats, ThreeListsInOrder) {
    const HeapCopy h(vzt::perf_buffer(2, 3, 1));
    EXPECT_EQ(count_of(h, 1, true).count, 2u);
    EXPECT_EQ(count_of(h, 2, true).count, 3u);
    EXPECT_EQ(count_of(h, 3, true).count, 1u);  // one byte, beside an 0xFF byte
    const PerfCase cases[] = {
        {1, 0, 72, DECOD_OK},
        {1, 1, 72 + 64, DECOD_OK},
        {1, 2, -1, DECOD_ERR_NULL_POINTER},
        {2, 0, 72 + 128, DECOD_OK},
        {2, 2, 72 + 128 + 112, DECOD_OK},
        {2, 3, -1, DECOD_ERR_NULL_POINTER},
        {3, 0, 368, DECOD_OK},
        {3, 1, -1, DECOD_ERR_NULL_POINTER},
    };
    expect_perf(h, cases);
    const HeapCopy none(vzt::perf_buffer(0, 0, 0));
    uint32_t rc = 0;
    EXPECT_EQ(perf_at(none, 0, 2, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NULL_POINTER);
}

TEST(PerfStats, RecordsOutsideTheData) {
    // Announced 3 + 2 + 255, but only four records in the data.
    const HeapCopy h(vzt::perf_buffer(3, 2, 255, 4));
    EXPECT_EQ(count_of(h, 3, true).count, 255u);
    const PerfCase cases[] = {
        {1, 2, 72 + 128, DECOD_OK},
        {2, 0, 72 + 192, DECOD_OK},
        {2, 1, -1, DECOD_ERR_BUFFER_LENGTH},
        {3, 254, -1, DECOD_ERR_BUFFER_LENGTH},
        {3, 255, -1, DECOD_ERR_NULL_POINTER},
    };
    expect_perf(h, cases);
}

}  // namespace
