// Counting and locating physical drive records and settings pages.
#include <gtest/gtest.h>

#include "buffer_builder.h"
#include "pd_records.h"
#include "vzdecode.h"

namespace {

// Checks how physical drive records are counted and located by drive id and tag, and how settings
// pages are found by page code. Each test builds a response buffer with a 64-byte head, passes it
// with its length, and compares the returned pointer with the expected offset in that same buffer.
// The returned pointers point into the buffer, so it has to outlive them. Several tests shorten
// the data by one byte to pin where a record or page stops counting as present.
const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }
const uint8_t* at(const void* p) { return static_cast<const uint8_t*>(p); }

// Each record takes 8 bytes: tag, length and drive id of two bytes each, then the two payload
// bytes.
vzt::Bytes with_ids(std::initializer_list<uint16_t> ids, uint16_t tag = 0) {
    vzt::BufferBuilder bb;
    for (uint16_t id : ids) bb.tagged(tag, id, {0xAA, 0xBB});
    return bb.build();
}

uint32_t count_of(const vzt::Bytes& b) {
    // The 99 is no count used in these tests, so a call that returns OK without writing the count
    // fails the comparison.
    uint32_t n = 99;
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(b), len(b), &n), DECOD_OK);
    return n;
}

vzt::Bytes one_byte_past() { return vzt::pd_last_record_one_byte_past(3, 5); }

TEST(PhyDrvCount, RunsOfEqualIdsOverWholeRecords) {
    struct Case {
        std::initializer_list<uint16_t> ids;
        uint32_t count;
    };
    // The first counted record always counts, 0xFFFF included.
    const Case cases[] = {{{3, 3, 5, 3}, 3}, {{0, 0, 1, 1}, 2}, {{}, 0}, {{0xFFFF}, 1}, {{0xFFFF, 0xFFFF, 1}, 2}};
    for (const Case& c : cases) EXPECT_EQ(count_of(with_ids(c.ids)), c.count);

    // The second record lacks its last byte and is left out, so only the first drive counts.
    EXPECT_EQ(count_of(one_byte_past()), 1u);
    // A zero-length record has no drive id: at the start it counts for
    // nothing, later it belongs to the drive before it.
    EXPECT_EQ(count_of(vzt::BufferBuilder().tagged_payload(0, {}).tagged(0, 4).build()), 1u);
    // The empty record does not break the run: drive 4 before and after it is still one drive.
    EXPECT_EQ(count_of(vzt::BufferBuilder().tagged(0, 4).tagged_payload(1, {}).tagged(0, 4).build()), 1u);
}

TEST(PhyDrvChecks, FixedOrder) {
    vzt::Bytes empty = vzt::BufferBuilder().build();
    vzt::Bytes one = with_ids({1});
    uint32_t n = 5;
    const PhyDrvInfo* rec = nullptr;
    const PhyDrvSettingsPage* page = nullptr;
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(nullptr, 100, &n), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(empty), 63, &n), DECOD_ERR_BUFFER_LENGTH);
    // Both the length and the output pointer are wrong here, and the length error wins. The order
    // is buffer pointer, lengths, output pointer, then the search.
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(one), len(one) - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(one), len(one), nullptr), DECOD_ERR_NULL_POINTER);
    // A head without data is a valid buffer: the count is 0 and no error, while a search in it
    // reports not found.
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(empty), 64, &n), DECOD_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(decod_locateBufferPhyDrvInfo(rb(empty), 64, 0, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferPhyDrvInfo(rb(one), len(one), 0, 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(one), len(one) - 1, 1, 0, &rec), DECOD_ERR_BUFFER_LENGTH);
    // The buffer holds no page, so this result shows that the output pointer is checked before the
    // search starts.
    EXPECT_EQ(decod_locatePDPage1Settings(rb(empty), 64, 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locatePDPage0Settings(rb(empty), 64, 0, &page), DECOD_ERR_NOT_FOUND);
    // 0xFFFFFFC1 + 64 is 1 in 32-bit arithmetic. A length check on that wrapped sum would accept
    // the buffer, so the check must not wrap.
    vzt::Bytes huge = vzt::BufferBuilder().data_length(0xFFFFFFC1u).build();
    EXPECT_EQ(decod_getBufferCountPhyDrvInfo(rb(huge), len(huge), &n), DECOD_ERR_BUFFER_LENGTH);
    // None of the refused calls above wrote to its output pointer.
    EXPECT_EQ(rec, nullptr);
    EXPECT_EQ(page, nullptr);
}

TEST(PhyDrvLocate, AtOrAboveAndExact) {
    // Four records of 6 bytes, without payload, start at offsets 64, 70, 76 and 82. Drive 3 has
    // tags 0 and 1, drive 5 has tags 0 and 2.
    vzt::Bytes b = vzt::BufferBuilder().tagged(0, 3).tagged(1, 3).tagged(0, 5).tagged(2, 5).build();
    const uint8_t* first = b.data() + 64;
    const uint8_t* five = b.data() + 64 + 12;
    const PhyDrvInfo* rec = nullptr;
    // The plain search takes the first record with the wanted tag whose id is at or above the one
    // asked for, so 4 leads to drive 5. This lets a caller step through drives with gaps in their
    // ids.
    ASSERT_EQ(decod_locateBufferPhyDrvInfo(rb(b), len(b), 4, 0, &rec), DECOD_OK);
    EXPECT_EQ(at(rec), five);
    ASSERT_EQ(decod_locateBufferPhyDrvInfo(rb(b), len(b), 0, 0, &rec), DECOD_OK);
    EXPECT_EQ(at(rec), first);
    ASSERT_EQ(decod_locateBufferPhyDrvInfo(rb(b), len(b), 3, 1, &rec), DECOD_OK);  // skips tag 0
    EXPECT_EQ(at(rec), first + 6);
    EXPECT_EQ(decod_locateBufferPhyDrvInfo(rb(b), len(b), 6, 0, &rec), DECOD_ERR_PD_NOT_FOUND);

    rec = nullptr;
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 4, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    // The id is compared in all 32 bits. Cut to 16 bits, 0x10005 would match drive 5.
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 0x10005u, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 0xFFFFFFFFu, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    // A tag outside 0, 1 and 3 is refused once the search has found it;
    // a search that finds nothing stays not-found.
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 5, 2, &rec), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 3, 2, &rec), DECOD_ERR_PD_NOT_FOUND);
    EXPECT_EQ(rec, nullptr);
    ASSERT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 5, 0, &rec), DECOD_OK);
    EXPECT_EQ(at(rec), five);
    ASSERT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 3, 1, &rec), DECOD_OK);
    EXPECT_EQ(at(rec), first + 6);

    // 0xFFFF is an ordinary id to the exact search, and 3 is an accepted tag.
    vzt::Bytes ffff = with_ids({0xFFFF}, 3);
    ASSERT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(ffff), len(ffff), 0xFFFF, 3, &rec), DECOD_OK);
}

TEST(PhyDrvLocate, RecordEndingOnePastTheDataIsNotFound) {
    vzt::Bytes b = one_byte_past();
    const PhyDrvInfo* rec = nullptr;
    EXPECT_EQ(decod_locateBufferPhyDrvInfo(rb(b), len(b), 4, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferPhyDrvInfoPrecise(rb(b), len(b), 5, 0, &rec), DECOD_ERR_PD_NOT_FOUND);
    EXPECT_EQ(rec, nullptr);
    // The same record with its last byte present is found.
    vzt::Bytes whole = one_byte_past();
    whole.push_back(0);
    // Buffer and dataLength have to grow together, otherwise the data would still end one byte
    // early. Offset 36 holds the low byte of dataLength, and the buffer is small enough for the
    // increment not to carry.
    whole[36] = static_cast<uint8_t>(whole[36] + 1);  // dataLength
    ASSERT_EQ(decod_locateBufferPhyDrvInfo(rb(whole), len(whole), 4, 0, &rec), DECOD_OK);
    EXPECT_EQ(at(rec), whole.data() + 64 + 8);
    EXPECT_EQ(count_of(whole), 2u);
}

TEST(PhyDrvSettings, PagesByCodeAndDriveId) {
    const PhyDrvSettingsPage* page = nullptr;
    vzt::Bytes p0 = vzt::pd_settings_page(0, 7);
    ASSERT_EQ(decod_locatePDPage0Settings(rb(p0), len(p0), 7, &page), DECOD_OK);
    // The page starts 8 bytes into the data, at 64 + 8 = 72, and the pointer refers to the page
    // itself, not to the start of the data.
    EXPECT_EQ(at(page), p0.data() + 72);
    ASSERT_EQ(decod_locateBufferPhyDrvSettingsPrecise(rb(p0), len(p0), 7, 0, &page), DECOD_OK);
    EXPECT_EQ(at(page), p0.data() + 72);
    EXPECT_EQ(decod_locatePDPage0Settings(rb(p0), len(p0), 8, &page), DECOD_ERR_NOT_FOUND);
    // As with the records, the drive id is compared in full: the low 16 bits of 0x10007 are 7, yet
    // it does not match.
    EXPECT_EQ(decod_locatePDPage0Settings(rb(p0), len(p0), 0x10007u, &page), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(decod_locatePDPage1Settings(rb(p0), len(p0), 7, &page), DECOD_ERR_NOT_FOUND);

    for (uint16_t code : {1, 3}) {
        vzt::Bytes b = vzt::pd_settings_page(code, 9);
        page = nullptr;
        const uint32_t rc = code == 1 ? decod_locatePDPage1Settings(rb(b), len(b), 1234, &page)
                                      : decod_locatePDPage3Settings(rb(b), len(b), 1234, &page);
        ASSERT_EQ(rc, DECOD_OK);  // the drive id is not read
        EXPECT_EQ(at(page), b.data() + 72);
        EXPECT_EQ(decod_locateBufferPhyDrvSettingsPrecise(rb(b), len(b), 0, code, &page), DECOD_OK);
        // The id 9 does match the one the page was built with; the page code alone makes this
        // fail.
        EXPECT_EQ(decod_locatePDPage0Settings(rb(b), len(b), 9, &page), DECOD_ERR_NOT_FOUND);
        EXPECT_EQ(decod_locateBufferPhyDrvSettingsPrecise(rb(b), len(b), 9, code == 1 ? 3 : 1, &page),
                  DECOD_ERR_NOT_FOUND);
    }
    // Other page numbers are refused before the buffer is looked at.
    for (uint16_t code : {2, 4, 0xFFFF})
        EXPECT_EQ(decod_locateBufferPhyDrvSettingsPrecise(nullptr, 0, 0, code, nullptr), DECOD_ERR_PD_SETTINGS_NOT_FOUND);
    EXPECT_EQ(decod_locateBufferPhyDrvSettingsPrecise(nullptr, 0, 0, 1, &page), DECOD_ERR_NULL_POINTER);
}

TEST(PhyDrvSettings, PageMustStartInsideTheData) {
    // Nine data bytes: page code and the first byte of the page; the page's
    // first u16 does not fit.
    const PhyDrvSettingsPage* page = nullptr;
    vzt::Bytes b = vzt::pd_settings_page(1, 0, 2);
    vzt::Bytes cut(b.begin(), b.end() - 1);
    // dataLength is lowered to match the shortened buffer. Otherwise the length check would refuse
    // it and the page check would not be reached.
    cut[36] = 9;
    EXPECT_EQ(decod_locatePDPage1Settings(rb(cut), len(cut), 0, &page), DECOD_ERR_NOT_FOUND);
    // Two bytes of the page are enough for OK, so a found page is no promise that its later fields
    // lie inside the data.
    EXPECT_EQ(decod_locatePDPage1Settings(rb(b), len(b), 0, &page), DECOD_OK);
    vzt::Bytes p0 = vzt::pd_settings_page(0, 0, 2);
    vzt::Bytes p0cut(p0.begin(), p0.end() - 1);
    // Page 0 has the same limit, even though the drive id asked for is the one the page was built
    // with.
    p0cut[36] = 9;
    EXPECT_EQ(decod_locatePDPage0Settings(rb(p0cut), len(p0cut), 0, &page), DECOD_ERR_NOT_FOUND);
}

}  // namespace
