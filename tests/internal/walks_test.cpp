// The framing walks stay inside the data they are given.
#include <gtest/gtest.h>

#include <iterator>
#include <tuple>

#include "buffer_builder.h"
#include "frame/checks.h"
#include "frame/codetable.h"
#include "frame/walks.h"

namespace {

// Runs the buffer check on built test data and returns the region it found. The address of d is
// passed twice, as the output pointer that must not be null and as the place for the result.
vz::Data data_of(const vzt::Bytes& b) {
    vz::Data d;
    EXPECT_EQ(vz::check_buffer(b.data(), static_cast<uint32_t>(b.size()), &d, &d), DECOD_OK);
    return d;
}

TEST(CodeTable, LookupAndFallback) {
    constexpr vz::CodeText table[] = {{0, "Off"}, {1, "On"}, {7, "Auto"}};
    static_assert(vz::sorted_unique(table));
    constexpr vz::CodeText unsorted[] = {{1, "a"}, {1, "b"}};
    // The rows are in order, but code 1 stands twice, and a repeated code is enough to fail.
    static_assert(!vz::sorted_unique(unsorted));
    EXPECT_STREQ(vz::code_text(table, 7, "Unknown"), "Auto");
    EXPECT_STREQ(vz::code_text(table, 0, "Unknown"), "Off");
    EXPECT_STREQ(vz::code_text(table, 2, "Unknown"), "Unknown");
    EXPECT_STREQ(vz::code_text({}, 2, "N/A"), "N/A");
}

// Both faster lookups give what a plain scan of the rows gives, for every
// code around and between the table's codes.
template <class Find>
void expect_as_scanned(std::span<const vz::CodeText> table, Find find) {
    // 0x10000 has the same low 16 bits as code 0, so a lookup that dropped the high bits would
    // find the first row of gaps by mistake.
    for (uint32_t code :
         {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 0xFFFEu, 0xFFFFu, 0x10000u, 0xFFFFFFFFu}) {
        // The row count stands for "not found", as it does in the lookups under test.
        size_t scanned = table.size();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].code == code) scanned = i;
        EXPECT_EQ(find(code), scanned) << "code " << code;
    }
}

TEST(CodeTable, IndexedLookupsAgreeWithAScan) {
    constexpr vz::CodeText from_two[] = {{2, "a"}, {3, "b"}, {4, "c"}};  // without gaps: indexed by code
    static constexpr vz::CodeText gaps[] = {{0, "a"}, {1, "b"}, {5, "c"}, {0xFFFF, "d"}, {0xFFFFFFFF, "e"}};
    static_assert(vz::sorted_unique(from_two) && vz::sorted_unique(gaps));
    expect_as_scanned(from_two, [&](uint32_t c) { return vz::find_row_index<vz::CodeText>(from_two, c); });
    expect_as_scanned(gaps, [&](uint32_t c) { return vz::find_row_index<vz::CodeText>(gaps, c); });
    static constexpr vz::CodeIndex<vz::CodeText, std::size(gaps), 8> index{gaps};
    expect_as_scanned(gaps, [&](uint32_t c) { return index.find(c); });
    // Code 4 lies in the gap between 1 and 5 and gives 5, the number of rows.
    static_assert(index.find(5) == 2 && index.find(0xFFFF) == 3 && index.find(4) == std::size(gaps));
}

// A table named as a template argument is searched by its own tree of codes,
// padded to whole levels: tables of every size around a whole number of
// levels, of two-byte codes up to the largest and of four-byte codes.
constexpr vz::CodeText kTwo[] = {{1, "a"}, {5, "b"}};
constexpr vz::CodeText kThree[] = {{0, "a"}, {2, "b"}, {4, "c"}};
constexpr vz::CodeText kFour[] = {{1, "a"}, {3, "b"}, {5, "c"}, {7, "d"}};
constexpr vz::CodeText kSeven[] = {{0, "a"}, {2, "b"}, {4, "c"}, {6, "d"}, {8, "e"}, {10, "f"}, {12, "g"}};
constexpr vz::CodeText kEight[] = {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"},
                                   {4, "e"}, {5, "f"}, {6, "g"}, {12, "h"}};
constexpr vz::CodeText kTopTwoByte[] = {{0, "a"}, {1, "b"}, {5, "c"}, {0xFFFE, "d"}, {0xFFFF, "e"}};
constexpr vz::CodeText kFourByte[] = {{0, "a"}, {1, "b"}, {5, "c"}, {0xFFFF, "d"}, {0xFFFFFFFF, "e"}};
constexpr vz::CodeText kRun[] = {{3, "a"}, {4, "b"}, {5, "c"}};  // without gaps: indexed by code

template <const auto&... Tables>
void expect_named_as_scanned() {
    (expect_as_scanned(Tables,
                       [](uint32_t c) {
                           const vz::CodeText* row = vz::find_row<Tables>(c);
                           return row != nullptr ? static_cast<size_t>(row - Tables) : std::size(Tables);
                       }),
     ...);
}

TEST(CodeTable, NamedTableLookupsAgreeWithAScan) {
    expect_named_as_scanned<kTwo, kThree, kFour, kSeven, kEight, kTopTwoByte, kFourByte, kRun>();
    static_assert(vz::find_row<kSeven>(12) == kSeven + 6 && vz::find_row<kSeven>(11) == nullptr);
    EXPECT_STREQ(vz::code_text<kFour>(7, "Unknown"), "d");
    EXPECT_STREQ(vz::code_text<kFour>(8, "Unknown"), "Unknown");
}

TEST(BufferChecks, FixedOrderWithoutWrapAround) {
    // The ten data bytes follow a 64-byte header, so 74 is the smallest length that passes.
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(10)).build();
    vz::Data d;
    int out = 0;
    EXPECT_EQ(vz::check_buffer(nullptr, 100, &out, &d), DECOD_ERR_NULL_POINTER);
    // 63 is short of the header and 73 short of the data. Both are reported before the null output
    // pointer, which shows only once the length is right.
    EXPECT_EQ(vz::check_buffer(b.data(), 63, nullptr, &d), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(vz::check_buffer(b.data(), 73, nullptr, &d), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(vz::check_buffer(b.data(), 74, nullptr, &d), DECOD_ERR_NULL_POINTER);
    // The last argument replaces the codes returned: first the one for the length, then the one
    // for a null output pointer.
    EXPECT_EQ(vz::check_buffer(b.data(), 74, nullptr, &d, {DECOD_ERR_BUFFER_LENGTH, DECOD_ERR_INVALID_PARAM}),
              DECOD_ERR_INVALID_PARAM);
    // 64 + 0xFFFFFFF0 is 0x100000030, which would wrap to 0x30 in 32 bits and seem to fit. The
    // length passed is also far larger than the real buffer, so the check may not read on into the
    // data.
    vzt::Bytes huge = vzt::BufferBuilder().data_length(0xFFFFFFF0u).build();
    EXPECT_EQ(vz::check_buffer(huge.data(), 0xFFFFFFFFu, &out, &d), DECOD_ERR_BUFFER_LENGTH);
}

TEST(FixedRecordsWalk, OnlyWholeRecords) {
    // The 23 bytes hold two records of 8; the tail of seven is neither counted nor handed out.
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(2 * 8 + 7)).build();
    vz::FixedRecords walk(data_of(b), 8);
    EXPECT_EQ(walk.count(), 2u);
    EXPECT_NE(walk.record(1), nullptr);
    EXPECT_EQ(walk.record(2), nullptr);
    // A record size of zero gives no records rather than a division by zero.
    EXPECT_EQ(vz::FixedRecords(data_of(b), 0).count(), 0u);
}

TEST(TaggedRecordsWalk, StopsWhenHeaderAndIdDoNotFit) {
    // Tag, length and id take two bytes each, and the length counts the id and the payload. Two
    // payload bytes give length 4 and a record of 4 + 4 = 8 bytes, so the second record starts at
    // offset 8.
    vzt::Bytes b = vzt::BufferBuilder().tagged(1, 0, {1, 2}).tagged(2, 5).raw({9, 9, 9, 9, 9}).build();
    vz::TaggedRecords walk(data_of(b));
    vz::TaggedRecord r;
    ASSERT_TRUE(walk.next(&r));
    EXPECT_EQ(r.tag, 1);
    EXPECT_EQ(r.length, 4);
    EXPECT_TRUE(r.whole);
    ASSERT_TRUE(walk.next(&r));
    EXPECT_EQ(r.id, 5);
    EXPECT_EQ(r.offset, 8u);
    ASSERT_FALSE(walk.next(&r));  // five bytes left: header and id need six
}

TEST(TaggedRecordsWalk, RecordRunningPastDataIsNotWhole) {
    // The length says 40 bytes, but only the two of the id are there. Since header and id fit, the
    // record is still returned, marked as not whole, and the walk ends after it.
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::concat({vzt::le16(1), vzt::le16(40), vzt::le16(3)})).build();
    vz::TaggedRecords walk(data_of(b));
    vz::TaggedRecord r;
    ASSERT_TRUE(walk.next(&r));
    EXPECT_FALSE(r.whole);
    EXPECT_FALSE(walk.next(&r));
}

TEST(TaggedRuns, BothRulesOverTheSameRecords) {
    struct Case {
        vzt::Bytes data;
        uint32_t loose;  // records past the data count, first id 0xFFFF does not
        uint32_t whole;  // whole records only, the first always counts
    };
    const vzt::Bytes past = vzt::concat({vzt::le16(0), vzt::le16(9), vzt::le16(4)});
    // A run ends where the id changes: ids 1, 1, 2, 1 make three. In the fourth case the records
    // with an empty payload neither count nor split the run of id 3, which stays one.
    const Case cases[] = {
        {vzt::BufferBuilder().tagged(0, 1).tagged(0, 1).tagged(0, 2).tagged(0, 1).build(), 3, 3},
        {vzt::BufferBuilder().tagged(0, 0xFFFF).tagged(0, 1).build(), 1, 2},
        {vzt::BufferBuilder().tagged(0, 1).raw(past).build(), 2, 1},
        {vzt::BufferBuilder().tagged_payload(0, {}).tagged(0, 3).tagged_payload(0, {}).tagged(0, 3).build(), 1, 1},
        {vzt::BufferBuilder().build(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vz::count_tagged_runs(data_of(c.data), {.whole_only = false, .first_always_counts = false}), c.loose);
        EXPECT_EQ(vz::count_tagged_runs(data_of(c.data), {.whole_only = true, .first_always_counts = true}), c.whole);
    }
}

TEST(TaggedSearch, FirstAtOrAboveUpToTheFirstRecordPastTheData) {
    // This record announces nine bytes and has two, so it runs past the data when placed last.
    const vzt::Bytes past = vzt::concat({vzt::le16(1), vzt::le16(9), vzt::le16(8)});
    vzt::Bytes b = vzt::BufferBuilder().tagged(1, 2).tagged(2, 5).tagged(1, 7).raw(past).build();
    vz::TaggedRecord r;
    // Of the records with tag 1, id 2 is below 3 and is passed over; id 7 follows two records of
    // six bytes each, at offset 12.
    ASSERT_TRUE(vz::find_tagged(data_of(b), 1, 3, &r));
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.offset, 12u);
    // The record found is described as the walk describes it.
    vz::TaggedRecords walk(data_of(b));
    vz::TaggedRecord w;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(walk.next(&w));
    EXPECT_EQ(std::tie(r.offset, r.tag, r.length, r.id, r.whole, r.header),
              std::tie(w.offset, w.tag, w.length, w.id, w.whole, w.header));
    ASSERT_TRUE(vz::find_tagged(data_of(b), 2, 0, &r));
    EXPECT_EQ(r.id, 5);
    EXPECT_FALSE(vz::find_tagged(data_of(b), 1, 8, &r));  // only the record past the data has id 8
    EXPECT_FALSE(vz::find_tagged(data_of(b), 3, 0, &r));
}

TEST(CountedEntriesWalk, EntriesInsideData) {
    // u16 count at offset 64, entries of 4 bytes from offset 68.
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::concat({vzt::le16(3), vzt::le16(0), vzt::Bytes(4 * 2 + 3)})).build();
    // The four numbers are the offset and width of the count, the offset of the first entry and
    // the entry size.
    vz::CountedEntries walk(data_of(b), {64, 2, 68, 4});
    // The announced count is given as it stands, although the 11 bytes after the head hold only
    // two entries. A caller has to go by entry() or all_fit() for what is really there.
    EXPECT_EQ(walk.announced(), 3u);
    EXPECT_NE(walk.entry(1), nullptr);
    EXPECT_EQ(walk.entry(2), nullptr);
    EXPECT_FALSE(walk.all_fit());
    vzt::Bytes empty = vzt::BufferBuilder().build();
    // Without data the buffer ends at offset 64, where the count would begin, so the count reads
    // as zero.
    vz::CountedEntries none(data_of(empty), {64, 4, 68, 4});
    EXPECT_FALSE(none.has_head());
    EXPECT_EQ(none.announced(), 0u);
}

TEST(CountedEntriesWalk, SuccessiveListsStartPastTheEntriesBefore) {
    // u32 counts at 64 and 68, u8 count at 72; the first list's entries of 16
    // bytes from 80, the second's of 0x10000 bytes, the third's of 8.
    constexpr vz::CountedLayout lists[] = {{64, 4, 80, 16}, {68, 4, 0, 0x10000}, {72, 1, 0, 8}};
    const auto layout_of = [&](const vzt::Bytes& b, size_t i) { return vz::successive_layout(data_of(b), lists, i); };
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::concat({vzt::le32(2), vzt::le32(3), {1}})).build();
    EXPECT_EQ(layout_of(b, 0).first_entry, 80u);
    EXPECT_EQ(layout_of(b, 1).first_entry, 80u + 2 * 16);
    EXPECT_EQ(layout_of(b, 2).first_entry, 80u + 2 * 16 + 3 * 0x10000);
    EXPECT_EQ(layout_of(b, 2).head_offset, 72u);
    EXPECT_EQ(layout_of(b, 2).entry_size, 8u);
    // The third head outside the data: no entries, placed at the first list's.
    vzt::Bytes short_data = vzt::BufferBuilder().raw(vzt::concat({vzt::le32(2), vzt::le32(3)})).build();
    EXPECT_EQ(layout_of(short_data, 2).first_entry, 80u);
    EXPECT_FALSE(vz::CountedEntries(data_of(short_data), layout_of(short_data, 2)).has_head());
    // Counts whose entries would start past 2^32 hold the start there.
    vzt::Bytes far = vzt::BufferBuilder().raw(vzt::concat({vzt::le32(0), vzt::le32(0x10000), {0}})).build();
    EXPECT_EQ(layout_of(far, 2).first_entry, 0xFFFFFFFFu);
}

TEST(ChainedRecordsWalk, NextAfterAndCount) {
    // Each record: u8 member count n, then n bytes; size 1 + n.
    auto size_of = [](const uint8_t* buf, uint64_t pos, uint64_t end) -> uint64_t {
        // Zero tells the walk that no whole record starts here. Positions are 64 bits wide, so the
        // sums with 32-bit offsets cannot wrap.
        if (pos + 1 > end) return 0;
        const uint64_t n = 1u + buf[pos];
        return pos + n <= end ? n : 0;
    };
    vzt::Bytes b = vzt::BufferBuilder().raw({2, 0, 0, 0, 3, 0}).build();  // 3 + 1 + truncated
    vz::ChainedRecords walk(data_of(b), size_of);
    EXPECT_EQ(walk.count(), 2u);
    uint32_t pos = 0, size = 0;
    // next_after() takes the offset of the previous record, counted from the start of the buffer.
    // Zero lies before the first record and gives 64; 64 gives 64 + 3 = 67; after 67 only the
    // truncated record is left.
    ASSERT_TRUE(vz::ChainedRecords(data_of(b), size_of).next_after(0, &pos, &size));
    EXPECT_EQ(pos, 64u);
    EXPECT_EQ(size, 3u);
    ASSERT_TRUE(vz::ChainedRecords(data_of(b), size_of).next_after(64, &pos, &size));
    EXPECT_EQ(pos, 67u);
    EXPECT_FALSE(vz::ChainedRecords(data_of(b), size_of).next_after(67, &pos, &size));
}

TEST(RegionWalks, EntriesInsideARecord) {
    // Fixed 4-byte entries from offset 2 of a 13-byte region: two whole ones.
    const uint8_t region[13] = {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0};
    const vz::FixedRecords fixed(region + 2, 11, 4);
    EXPECT_EQ(fixed.count(), 2u);
    EXPECT_EQ(fixed.record(1), region + 6);
    // The entries begin with the values 1 and 2, so the first at or above 2 is the second one.
    EXPECT_EQ(fixed.first_at_or_above(2), region + 6);
    // Chained entries sized by their first byte, offsets counted from the
    // region's base, walking from offset 2 up to 9.
    auto size_of = [](const uint8_t* base, uint64_t pos, uint64_t end) -> uint64_t {
        // Unlike the size function of the previous test, this one does not compare the end of the
        // entry with the limit. The walk itself has to refuse the entry at 7, whose size is 1 + 5
        // = 6.
        return pos < end ? 1u + base[pos] : 0;
    };
    const uint8_t chain[10] = {9, 9, 2, 0, 0, 1, 0, 5, 0, 0};
    vz::ChainedRecords walk(chain, 2, 9, size_of);
    uint32_t pos = 0, size = 0;
    ASSERT_TRUE(walk.next(&pos, &size));
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(size, 3u);
    ASSERT_TRUE(walk.next(&pos, &size));
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(walk.position(), 7u);
    EXPECT_FALSE(walk.next(&pos, &size));  // the entry at 7 would end at 13
}

TEST(ByteLengthRecordsWalk, BoundedByLimit) {
    vzt::Bytes head(8, 0);
    // The last byte of the 8-byte head says how many bytes follow it: 2, for a record of 10.
    head[7] = 2;
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::concat({head, {1, 2}, head})).build();
    vz::ByteLengthRecords walk(data_of(b), 100);
    vz::ByteLengthRecord r;
    ASSERT_TRUE(walk.next(&r));
    EXPECT_EQ(r.size, 10u);
    EXPECT_FALSE(walk.next(&r));  // second head's two trailing bytes are missing
    // The first record is complete in the data, but its 10 bytes exceed the limit of 9.
    vz::ByteLengthRecords short_limit(data_of(b), 9);
    EXPECT_FALSE(short_limit.next(&r));
}

TEST(SinglePageWalk, MinimumSize) {
    vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(16)).build();
    EXPECT_NE(vz::single_page(data_of(b), 16), nullptr);
    EXPECT_EQ(vz::single_page(data_of(b), 17), nullptr);
}

}  // namespace
