// Associations between logical drives, their texts, and the power-saving
// and narrow-port texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "misc_records.h"
#include "vzdecode.h"

namespace {

using vzt::Assn;

// Offset of the located entry from the buffer start, or -1 with the result.
int64_t entry_at(const vzt::HeapCopy& h, uint16_t outer, uint16_t inner, uint32_t* rc) {
    const AssnEntry* e = nullptr;
    *rc = decod_locateBufferAssnPrecise(h.as<ResponseBuffer>(), &e, outer, inner);
    return e == nullptr ? -1 : reinterpret_cast<const uint8_t*>(e) - h.data();
}

constexpr int64_t entry_of(size_t record) {
    return static_cast<int64_t>(vzt::kAssnRecordsOffset + vzt::kAssnRecordSize * record + vzt::kAssnEntryOffset);
}

TEST(Associations, LocateByBothKeys) {
    const vzt::HeapCopy h(vzt::assn_buffer({{7, 1, 1}, {7, 1, 2}, {8, 0, 5}, {9, 1, 5}}));
    struct Case {
        uint16_t outer, inner;
        int64_t at;
    };
    const Case cases[] = {
        {7, 1, entry_of(0)}, {7, 2, entry_of(1)}, {7, 3, -1},
        {8, 5, -1},  // a record without entries is not searched
        {9, 5, entry_of(3)}, {5, 9, -1}, {6, 1, -1},
    };
    for (const Case& c : cases) {
        uint32_t rc = 0;
        EXPECT_EQ(entry_at(h, c.outer, c.inner, &rc), c.at) << c.outer << "/" << c.inner;
        EXPECT_EQ(rc, c.at < 0 ? DECOD_ERR_NOT_FOUND : DECOD_OK) << c.outer << "/" << c.inner;
    }
    uint32_t rc = 0;
    EXPECT_EQ(entry_at(vzt::HeapCopy(vzt::assn_buffer({})), 0, 0, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
}

TEST(Associations, OnlyTheEntryInsideItsRecordIsCompared) {
    // The first record announces two entries; its second would be the next
    // record's head, whose outer key 3 would match the inner key asked for.
    // The last record announces 0xFFFF entries at the end of the block.
    const vzt::HeapCopy h(vzt::assn_buffer({{7, 2, 1}, {3, 1, 9}, {4, 0xFFFF, 6}}));
    uint32_t rc = 0;
    EXPECT_EQ(entry_at(h, 7, 3, &rc), -1);
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(entry_at(h, 7, 1, &rc), entry_of(0));
    EXPECT_EQ(entry_at(h, 4, 6, &rc), entry_of(2));
    EXPECT_EQ(entry_at(h, 4, 0xEEEE, &rc), -1);  // the entry's own bytes are not keys
    EXPECT_EQ(rc, DECOD_ERR_NOT_FOUND);
}

// An association buffer whose count says `count` and whose data is cut (or
// padded) to `data_size` bytes; dataLength says so too, and the block on the
// heap is exactly 64 + dataLength bytes.
vzt::HeapCopy assn_cut(const std::vector<Assn>& records, uint32_t count, size_t data_size) {
    const vzt::Bytes full = vzt::assn_buffer(records);
    vzt::Bytes data(full.begin() + 64, full.end());
    data.resize(data_size, 0);
    for (size_t i = 0; i < 4 && i < data.size(); ++i) data[i] = static_cast<uint8_t>(count >> (8 * i));
    return vzt::HeapCopy(vzt::BufferBuilder().raw(data).build());
}

TEST(Associations, OnlyRecordsInsideTheDataAreRead) {
    // The records present stay reachable; reaching one that the count
    // announces but the data does not hold is a short buffer.
    const std::vector<Assn> two = {{7, 1, 1}, {8, 1, 2}};
    const size_t whole = 4 + 2 * vzt::kAssnRecordSize;
    struct Case {
        uint32_t count;
        size_t data_size;
        uint16_t outer, inner;
        uint32_t rc;
        int64_t at;
    };
    const Case cases[] = {
        {3, whole, 8, 2, DECOD_OK, entry_of(1)},
        {3, whole, 9, 9, DECOD_ERR_BUFFER_LENGTH, -1},
        {0xFFFFFFFFu, whole, 7, 1, DECOD_OK, entry_of(0)},
        {0xFFFFFFFFu, whole, 9, 9, DECOD_ERR_BUFFER_LENGTH, -1},
        {2, whole, 9, 9, DECOD_ERR_NOT_FOUND, -1},
        // The second record cut by one byte.
        {2, whole - 1, 7, 1, DECOD_OK, entry_of(0)},
        {2, whole - 1, 8, 2, DECOD_ERR_BUFFER_LENGTH, -1},
        // No count in the data, or a count of 0.
        {1, 3, 7, 1, DECOD_ERR_BUFFER_LENGTH, -1},
        {1, 0, 7, 1, DECOD_ERR_BUFFER_LENGTH, -1},
        {0, 4, 7, 1, DECOD_ERR_NOT_FOUND, -1},
    };
    for (const Case& c : cases) {
        uint32_t rc = 0;
        EXPECT_EQ(entry_at(assn_cut(two, c.count, c.data_size), c.outer, c.inner, &rc), c.at)
            << c.count << " in " << c.data_size << " bytes";
        EXPECT_EQ(rc, c.rc) << c.count << " in " << c.data_size << " bytes";
    }
}

TEST(Associations, NullPointers) {
    const vzt::HeapCopy h(vzt::assn_buffer({{7, 1, 1}}));
    const AssnEntry* e = nullptr;
    EXPECT_EQ(decod_locateBufferAssnPrecise(nullptr, &e, 7, 1), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateBufferAssnPrecise(h.as<ResponseBuffer>(), nullptr, 7, 1), DECOD_ERR_NULL_POINTER);
}

template <class Code>
std::string text_of(uint32_t (*fn)(char*, uint32_t, Code), Code code, uint32_t size = 128) {
    char t[128] = "junk";
    EXPECT_EQ(fn(t, size, code), DECOD_OK);
    return t;
}

TEST(AssociationTexts, TypeAndHealth) {
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 1), "clone");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 2), "snapshot");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 0), "");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 3), "");
    const char* health[] = {"Ok", "Disjoint, missing source", "Disjoint, missing destination",
                            "Incoherent, missing destination info in source",
                            "Incoherent, missing source info in destination"};
    for (uint8_t h = 0; h < 5; ++h) EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnHealth, h), health[h]);
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnHealth, 5), "");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnHealth, 255), "");
    // Too small: empty; size 0 and null: left alone, still DECOD_OK.
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 2, 9), "snapshot");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 2, 8), "");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnType, 2, 0), "junk");
    EXPECT_EQ(text_of<uint8_t>(decod_getStringAssnHealth, 0, 0), "junk");
    EXPECT_EQ(decod_getStringAssnType(nullptr, 16, 1), DECOD_OK);
    EXPECT_EQ(decod_getStringAssnHealth(nullptr, 16, 1), DECOD_OK);
}

TEST(AssociationTexts, RolesAsAList) {
    const std::string all = "Source of clone, Destination of clone, Source of snapshot, Destination of snapshot";
    struct Case {
        uint32_t bits;
        std::string text;
    };
    const Case cases[] = {
        {0x1, "Source of clone"},
        {0x5, "Source of clone, Source of snapshot"},
        {0xA, "Destination of clone, Destination of snapshot"},
        {0xF, all},
        {0xFFFFFFFF, all},
        {0x10, ""},
        {0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvAssnState, c.bits), c.text) << c.bits;
    const auto fits = static_cast<uint32_t>(all.size() + 1);
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvAssnState, 0xF, fits), all);
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvAssnState, 0xF, fits - 1), "");
    // Too small for the first role: the shorter one after it is not left.
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvAssnState, 0x6, 19), "");
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvAssnState, 0xF, 0), "junk");
    EXPECT_EQ(decod_getStringLogdrvAssnState(nullptr, 16, 1), DECOD_OK);
}

TEST(AssociationTexts, CloneServiceStatus) {
    struct Case {
        uint32_t bits;
        const char* text;
    };
    const Case cases[] = {
        {0x1, "Clone active"}, {0x6, "Clone completed"}, {0x4, "Clone failed"},
        {0x8, "Clone stopped"}, {0x0, "N/A"},            {0x10, "N/A"},
        {0xFFFFFFFF, "Clone active"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvStorageServiceStatus, c.bits), c.text) << c.bits;
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvStorageServiceStatus, 0, 4), "N/A");
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvStorageServiceStatus, 0, 3), "");
    EXPECT_EQ(text_of<uint32_t>(decod_getStringLogdrvStorageServiceStatus, 0, 0), "junk");
    EXPECT_EQ(decod_getStringLogdrvStorageServiceStatus(nullptr, 16, 1), DECOD_OK);
}

TEST(PowerSaving, DelayText) {
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 0), "Never");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 1), "1 minutes");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 30), "30 minutes");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 65535), "65535 minutes");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 30, 11), "30 minutes");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 30, 10), "");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 0, 5), "");
    EXPECT_EQ(text_of<uint16_t>(decod_getStringPowerSavingTime, 0, 0), "junk");
    EXPECT_EQ(decod_getStringPowerSavingTime(nullptr, 16, 0), DECOD_ERR_NULL_POINTER);
}

TEST(NarrowPort, Setting) {
    EXPECT_STREQ(decod_getStringNarrowPortType(0), "Disabled");
    EXPECT_STREQ(decod_getStringNarrowPortType(1), "Enabled");
    EXPECT_STREQ(decod_getStringNarrowPortType(2), "T8 Mode");
    EXPECT_STREQ(decod_getStringNarrowPortType(3), "T8 Mode");
    EXPECT_STREQ(decod_getStringNarrowPortType(4), "Unknown");
    EXPECT_STREQ(decod_getStringNarrowPortType(255), "Unknown");
}

}  // namespace
