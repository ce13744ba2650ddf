// RAID level names and parsing, cache policies, stripe and sector sizes,
// the RAID 6 texts and the controller record mask tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "buffer_builder.h"
#include "vzdecode.h"

namespace {

// Each row feeds one code to three decoders: the long name, the short name and the hybrid flag.
// The names are compared as text, so a mismatch in case or spelling fails the row.
TEST(RaidLevel, LongAndShortNames) {
    struct Case {
        uint32_t code;
        const char* long_name;
        const char* short_name;
        // 1 for the codes whose short names are 10, 30, 50, 51, 55 and 60. Code 95 ("1E") expects
        // 0 although it lies between the hybrid codes 85 and 96, so a plain range check on the
        // code would not pass.
        uint8_t hybrid;
    };
    const Case cases[] = {
        {0, "RAID0", "0", 0},          {1, "RAID1", "1", 0},          {3, "RAID3", "3", 0},
        {5, "RAID5", "5", 0},          {6, "RAID6", "6", 0},          {10, "JBOD", "JBOD", 0},
        {11, "JBOD_INTERNAL", "JBOD_INT", 0}, {16, "RAID10", "10", 1}, {48, "RAID30", "30", 1},
        {80, "RAID50", "50", 1},       {81, "RAID51", "51", 1},       {85, "RAID55", "55", 1},
        {95, "RAID1E", "1E", 0},       {96, "RAID60", "60", 1},       {65535, "All", "All", 0},
        // Not in the table.
        {2, "Unknown", "Unknown", 0},  {4, "Unknown", "Unknown", 0},  {97, "Unknown", "Unknown", 0},
        {65534, "Unknown", "Unknown", 0},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(decod_getStringRAIDLevel(c.code), c.long_name) << c.code;
        EXPECT_STREQ(decod_getNumberRAIDLevel(c.code), c.short_name) << c.code;
        // The hybrid decoder is given a 16-bit value here. The cast loses nothing, because the
        // largest code in the table is 65535.
        EXPECT_EQ(decod_isHybridRAIDLevel(static_cast<uint16_t>(c.code)), c.hybrid) << c.code;
    }
}

TEST(RaidLevel, OnlyTheLowSixteenBitsCount) {
    // 0x10005 cut to 16 bits is 5, hence "RAID5". In the same way 0xABCD005F becomes 0x5F, which
    // is 95 and gives "1E", and 0xFFFFFFFF becomes 65535, the code of "All".
    EXPECT_STREQ(decod_getStringRAIDLevel(0x10005), "RAID5");
    EXPECT_STREQ(decod_getNumberRAIDLevel(0xABCD005F), "1E");
    EXPECT_STREQ(decod_getStringRAIDLevel(0xFFFFFFFFu), "All");
    EXPECT_STREQ(decod_getStringRAIDLevel(0x10002), "Unknown");
}

// Every code gives a name; the high 16 bits never change it; and exactly the
// 15 codes of the table (the 14 levels and "All") have a name of their own.
TEST(RaidLevel, EveryCodeGivesAName) {
    int own_names = 0;
    // The counter is 32 bits wide on purpose: a uint16_t would wrap from 0xFFFF to 0 and the loop
    // would never end.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        const char* name = decod_getStringRAIDLevel(c);
        // ASSERT rather than EXPECT, since it leaves the test on failure and so keeps a null name
        // from reaching strcmp below.
        ASSERT_NE(name, nullptr);
        ASSERT_NE(decod_getNumberRAIDLevel(c), nullptr);
        if (std::strcmp(name, "Unknown") != 0) ++own_names;
        for (uint32_t high : {0x10000u, 0x20000u, 0xFFFF0000u}) {
            // On const char* this compares addresses, not characters. The decoder must therefore
            // return the very same string for both codes; equal text built in a fresh buffer would
            // fail.
            ASSERT_EQ(decod_getStringRAIDLevel(c | high), name) << c;
            ASSERT_EQ(decod_getNumberRAIDLevel(c | high), decod_getNumberRAIDLevel(c)) << c;
        }
    }
    EXPECT_EQ(own_names, 15);
}

// The parser takes the short names and ignores letter case, as the "jbod" and "1e" rows show. Text
// it does not know gives DECOD_ERR_NULL_POINTER, the same code as a null argument, so callers
// cannot tell the two apart by the result.
TEST(RaidLevel, ParsedFromShortNames) {
    struct Case {
        const char* text;
        uint32_t rc;
        uint16_t level;
    };
    const Case cases[] = {
        {"0", DECOD_OK, 0},        {"1", DECOD_OK, 1},          {"3", DECOD_OK, 3},     {"5", DECOD_OK, 5},
        {"6", DECOD_OK, 6},        {"JBOD", DECOD_OK, 10},      {"jbod", DECOD_OK, 10}, {"jbod_int", DECOD_OK, 11},
        {"10", DECOD_OK, 16},      {"30", DECOD_OK, 48},        {"50", DECOD_OK, 80},   {"51", DECOD_OK, 81},
        {"55", DECOD_OK, 85},      {"1E", DECOD_OK, 95},        {"1e", DECOD_OK, 95},   {"60", DECOD_OK, 96},
        // Long names, the two catch-all rows, prefixes and blanks are refused.
        {"RAID5", DECOD_ERR_NULL_POINTER, 0}, {"All", DECOD_ERR_NULL_POINTER, 0},
        {"Unknown", DECOD_ERR_NULL_POINTER, 0}, {"JBOD_INTERNAL", DECOD_ERR_NULL_POINTER, 0},
        {"JBO", DECOD_ERR_NULL_POINTER, 0}, {"5 ", DECOD_ERR_NULL_POINTER, 0},
        {"", DECOD_ERR_NULL_POINTER, 0},   {"2", DECOD_ERR_NULL_POINTER, 0},
    };
    for (const Case& c : cases) {
        // 0x7777 is the level of no row, so finding it afterwards proves that a refused text left
        // the output untouched.
        uint16_t level = 0x7777;
        EXPECT_EQ(decod_getRAIDLevel(c.text, &level), c.rc) << c.text;
        EXPECT_EQ(level, c.rc == DECOD_OK ? c.level : 0x7777) << c.text;
    }
    uint16_t level = 0x7777;
    EXPECT_EQ(decod_getRAIDLevel(nullptr, &level), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getRAIDLevel("5", nullptr), DECOD_ERR_NULL_POINTER);
    // Neither null call may write: the first had a valid output pointer but no text to parse.
    EXPECT_EQ(level, 0x7777);
}

TEST(RaidLevel, PartnerModes) {
    const char* texts[] = {"Normal Mode", "RAID 0", "RAID 1", "JBOD", "Crossweave", "Split Volumes Mode"};
    // The array index is the mode code itself, so the order of the texts matters. Code 6 is the
    // first one past the end and must give "Unknown".
    for (uint16_t m = 0; m < 6; ++m) EXPECT_STREQ(decod_getStringPartnerRAIDLevel(m), texts[m]) << m;
    EXPECT_STREQ(decod_getStringPartnerRAIDLevel(6), "Unknown");
    EXPECT_STREQ(decod_getStringPartnerRAIDLevel(0xFFFF), "Unknown");
}

// Bit 0 selects the write policy, bit 4 the current write policy, and bits 1 and 2 the read
// policy. Bit 2 (NoCache) wins over bit 1 (ReadAhead), as 0x06 shows. The combined text ignores
// bit 4 and reports WThru whenever NoCache is set: 0x05 reads "WriteBack" alone but
// "NoCache/WThru" combined.
TEST(CachePolicy, TextsOfThePolicyWord) {
    struct Case {
        uint32_t policy;
        const char* write;
        const char* current;
        const char* read;
        const char* cache;
    };
    const Case cases[] = {
        {0x00, "WriteThru", "WriteThru", "ReadCache", "RCache/WThru"},
        {0x01, "WriteBack", "WriteThru", "ReadCache", "RCache/WBack"},
        {0x02, "WriteThru", "WriteThru", "ReadAhead", "RAhead/WThru"},
        {0x03, "WriteBack", "WriteThru", "ReadAhead", "RAhead/WBack"},
        {0x04, "WriteThru", "WriteThru", "NoCache", "NoCache/WThru"},
        {0x05, "WriteBack", "WriteThru", "NoCache", "NoCache/WThru"},
        {0x06, "WriteThru", "WriteThru", "NoCache", "NoCache/WThru"},
        {0x10, "WriteThru", "WriteBack", "ReadCache", "RCache/WThru"},
        {0x13, "WriteBack", "WriteBack", "ReadAhead", "RAhead/WBack"},
        {0xFFFFFFE8u, "WriteThru", "WriteThru", "ReadCache", "RCache/WThru"},  // only bits 0, 1, 2, 4 count
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(decod_getStringLogDrvWritePolicy(c.policy), c.write) << std::hex << c.policy;
        EXPECT_STREQ(decod_getStringLogDrvCurrentWritePolicy(c.policy), c.current) << std::hex << c.policy;
        EXPECT_STREQ(decod_getStringLogDrvReadPolicy(c.policy), c.read) << std::hex << c.policy;
        EXPECT_STREQ(decod_getStringLogDrvCachePolicy(c.policy), c.cache) << std::hex << c.policy;
    }
}

// The write keywords set or clear bit 0 alone. ReadCache clears bits 1 and 2 (0x17 becomes 0x11),
// ReadAhead sets bit 1 and clears bit 2 (0x05 becomes 0x03), and NoCache only sets bit 2. A
// refused keyword leaves the word as it was.
TEST(CachePolicy, KeywordsEditTheirBitsOnly) {
    struct Case {
        bool write;  // write policy parser, else read policy parser
        const char* text;
        uint32_t before;
        uint32_t rc;
        uint32_t after;
    };
    const Case cases[] = {
        {true, "WriteBack", 0xF0, DECOD_OK, 0xF1},
        {true, "writeback", 0x00, DECOD_OK, 0x01},
        {true, "WriteThru", 0xFF, DECOD_OK, 0xFE},
        {true, "WRITETHRU", 0x01, DECOD_OK, 0x00},
        {true, "WriteThrough", 0x01, DECOD_ERR_INVALID_WRITE_POLICY, 0x01},
        {true, "Write", 0x01, DECOD_ERR_INVALID_WRITE_POLICY, 0x01},
        {true, "ReadAhead", 0x01, DECOD_ERR_INVALID_WRITE_POLICY, 0x01},
        {false, "NoCache", 0x02, DECOD_OK, 0x06},  // the read-ahead bit stays
        {false, "nocache", 0x00, DECOD_OK, 0x04},
        {false, "ReadCache", 0x17, DECOD_OK, 0x11},
        {false, "ReadAhead", 0x05, DECOD_OK, 0x03},
        {false, "readahead", 0x00, DECOD_OK, 0x02},
        {false, "ReadAheadX", 0x05, DECOD_ERR_INVALID_READ_POLICY, 0x05},
        {false, "WriteBack", 0x05, DECOD_ERR_INVALID_READ_POLICY, 0x05},
        {false, "", 0x05, DECOD_ERR_INVALID_READ_POLICY, 0x05},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, because the parsers edit the word in place.
        uint32_t policy = c.before;
        const uint32_t rc = c.write ? decod_getLogDrvWritePolicy(c.text, &policy) : decod_getLogDrvReadPolicy(c.text, &policy);
        EXPECT_EQ(rc, c.rc) << c.text;
        EXPECT_EQ(policy, c.after) << c.text;
    }
    // Starts with the read-ahead bit set, so the parser yields 0x06 with both read bits on. The
    // text must still be "NoCache", which ties the parser to the precedence used by the decoder.
    uint32_t policy = 0x02;
    ASSERT_EQ(decod_getLogDrvReadPolicy("NoCache", &policy), DECOD_OK);
    EXPECT_STREQ(decod_getStringLogDrvReadPolicy(policy), "NoCache");

    // A null keyword counts as an invalid policy, while a null output pointer gives the null
    // pointer error. The RAID level parser differs: it returns the null pointer error for both.
    EXPECT_EQ(decod_getLogDrvWritePolicy(nullptr, &policy), DECOD_ERR_INVALID_WRITE_POLICY);
    EXPECT_EQ(decod_getLogDrvReadPolicy(nullptr, &policy), DECOD_ERR_INVALID_READ_POLICY);
    EXPECT_EQ(decod_getLogDrvWritePolicy("WriteBack", nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getLogDrvReadPolicy("NoCache", nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(SectorSize, CodesAndSizes) {
    struct Case {
        uint32_t size;
        uint32_t rc;
        uint8_t code;
    };
    // Here size is the input and code the expected output. Only the four listed powers of two are
    // accepted; 256 and 8192 are powers of two as well but fall outside the range.
    const Case to_code[] = {{512, DECOD_OK, 1},  {1024, DECOD_OK, 2}, {2048, DECOD_OK, 3}, {4096, DECOD_OK, 4},
                            {0, DECOD_ERR_INVALID_SECTOR_SIZE, 0},   {768, DECOD_ERR_INVALID_SECTOR_SIZE, 0},
                            {256, DECOD_ERR_INVALID_SECTOR_SIZE, 0}, {8192, DECOD_ERR_INVALID_SECTOR_SIZE, 0}};
    for (const Case& c : to_code) {
        uint8_t code = 0xEE;
        EXPECT_EQ(decod_getLogDrvSectorSizeCode(c.size, &code), c.rc) << c.size;
        EXPECT_EQ(code, c.rc == DECOD_OK ? c.code : 0xEE) << c.size;
    }
    // The same struct with its roles swapped: code is now the input. Codes 0 and 1 both mean 512,
    // so the mapping does not round-trip for 0, which comes back from the size as code 1.
    const Case to_size[] = {{512, DECOD_OK, 0},  {512, DECOD_OK, 1},  {1024, DECOD_OK, 2},
                            {2048, DECOD_OK, 3}, {4096, DECOD_OK, 4}, {0, DECOD_ERR_INVALID_SECTOR_SIZE, 5},
                            {0, DECOD_ERR_INVALID_SECTOR_SIZE, 255}};
    for (const Case& c : to_size) {
        uint32_t size = 0xEEEE;
        // The widening to int makes a failure print the code as a number; a uint8_t would be
        // streamed as a character.
        EXPECT_EQ(decod_getLogDrvSectorSize(c.code, &size), c.rc) << int{c.code};
        EXPECT_EQ(size, c.rc == DECOD_OK ? c.size : 0xEEEEu) << int{c.code};
    }
    EXPECT_EQ(decod_getLogDrvSectorSizeCode(512, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getLogDrvSectorSize(1, nullptr), DECOD_ERR_NULL_POINTER);
}

// Builds a 100-byte record with the RAID mask at offset 64 and the stripe mask at offset 96, so
// the stripe mask takes up the last four bytes.
vzt::Bytes capability(uint32_t raid_mask, uint32_t stripe_mask) {
    return vzt::Record(100).u32(64, raid_mask).u32(96, stripe_mask).bytes();
}
// The result points into the storage of b and owns nothing. Keep the buffer in a named variable
// for as long as the pointer is used, as the tests below do.
const CtrlCapabilityRecord* cap(const vzt::Bytes& b) { return reinterpret_cast<const CtrlCapabilityRecord*>(b.data()); }

TEST(StripeSize, SevenSizesByMaskBit) {
    // The position in this list gives the mask bit, 3 + i: 128 is bit 3, 1024 is bit 6 and 8192 is
    // bit 9.
    const uint32_t sizes[] = {128, 256, 512, 1024, 2048, 4096, 8192};
    for (uint32_t i = 0; i < 7; ++i) {
        // Only its own bit supports a size.
        const vzt::Bytes own = capability(0, 1u << (3 + i));
        // The reverse case: every stripe bit but the size's own is set, and the RAID mask is full
        // too, so a decoder that read the wrong bit or the wrong mask would answer 1.
        const vzt::Bytes others = capability(0xFFFFFFFFu, ~(1u << (3 + i)));
        for (uint32_t j = 0; j < 7; ++j) EXPECT_EQ(decod_isSupportedStripeSize(cap(own), sizes[j]), i == j) << sizes[j];
        EXPECT_EQ(decod_isSupportedStripeSize(cap(others), sizes[i]), 0) << sizes[i];
    }
    const vzt::Bytes all = capability(0, 0xFFFFFFFFu);
    // With the whole mask set, only the size itself can cause a refusal. The values include the
    // neighbours 64 and 16384, and 129 and 3072, which lie between supported sizes.
    for (uint32_t v : {0u, 1u, 64u, 129u, 3072u, 16384u, 0x80000000u})
        EXPECT_EQ(decod_isSupportedStripeSize(cap(all), v), 0) << v;
    EXPECT_EQ(decod_isSupportedStripeSize(nullptr, 2048), 0);
}

TEST(ControllerRecordTests, MasksAndFirmwareVersion) {
    // 0x00010021 has bits 0, 5 and 16 set. A query of 0x02 misses them all, and an empty query
    // matches nothing.
    const vzt::Bytes c = capability(0x00010021u, 0);
    EXPECT_EQ(decod_isRAIDLevel(cap(c), 0x20), 1);
    EXPECT_EQ(decod_isRAIDLevel(cap(c), 0x10000), 1);
    EXPECT_EQ(decod_isRAIDLevel(cap(c), 0x02), 0);
    EXPECT_EQ(decod_isRAIDLevel(cap(c), 0), 0);
    EXPECT_EQ(decod_isRAIDLevel(nullptr, 0xFFFFFFFFu), 0);

    // One buffer serves three decoders: the host interface mask at offset 0, the version at
    // offsets 8, 9 and 10, and the drive interface mask at offset 32. The 0xFFFF at offset 34 is
    // bait: a 32-bit read at offset 32 would pick it up and wrongly match 0xFFFF00FF.
    const vzt::Bytes r = vzt::Record(40).u32(0, 0x80000004u).u8(8, 3).u8(9, 2).u16(10, 0x1234).u16(32, 0x0100).u16(34, 0xFFFF).bytes();
    const uint32_t* host = reinterpret_cast<const uint32_t*>(r.data());
    EXPECT_EQ(decod_isHostInterface(host, 0x4), 1);
    EXPECT_EQ(decod_isHostInterface(host, 0x80000000u), 1);
    EXPECT_EQ(decod_isHostInterface(host, 0x3), 0);
    EXPECT_EQ(decod_isHostInterface(nullptr, 0xFFFFFFFFu), 0);
    EXPECT_EQ(decod_isDriveInterface(r.data(), 0x0100), 1);
    EXPECT_EQ(decod_isDriveInterface(r.data(), 0xFFFF00FFu), 0) << "only the u16 at offset 32 counts";
    EXPECT_EQ(decod_isDriveInterface(nullptr, 0xFFFF), 0);

    EXPECT_EQ(decod_isSameFwVersion(3, 2, 0x1234, r.data()), 1);
    EXPECT_EQ(decod_isSameFwVersion(3, 2, 0x1235, r.data()), 0);
    EXPECT_EQ(decod_isSameFwVersion(2, 2, 0x1234, r.data()), 0);
    EXPECT_EQ(decod_isSameFwVersion(3, 3, 0x1234, r.data()), 0);
    // 0x103 has the low byte 3 and 0x11234 the low half 0x1234, so both would match if the
    // arguments were narrowed to the field width. The comparison must use their full values.
    EXPECT_EQ(decod_isSameFwVersion(0x103, 2, 0x1234, r.data()), 0);
    EXPECT_EQ(decod_isSameFwVersion(3, 2, 0x11234, r.data()), 0);
    EXPECT_EQ(decod_isSameFwVersion(3, 2, 0x1234, nullptr), 0);
    const vzt::Bytes one = vzt::Record(12).u16(10, 1).bytes();
    EXPECT_EQ(decod_isSameFwVersion(0, 0, 0x10001, one.data()), 0);
}

// Runs one text function on a local buffer and returns the result as a string. The buffer starts
// as "old" so that a call which writes nothing can be told from one that writes an empty text. The
// size must not exceed 32, the real length of the buffer.
std::string raid6(uint32_t (*fn)(char*, uint32_t, uint8_t), uint8_t v, uint32_t size = 32) {
    char buf[32] = "old";
    EXPECT_EQ(fn(buf, size, v), DECOD_OK);
    return buf;
}

TEST(Raid6Texts, ParityPaceAndCodecScheme) {
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 1), "narrow pace");
    // Only 1 is narrow; other values are wide and carry their number in the text, including 0.
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 2), "wide pace (2)");
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 0), "wide pace (0)");
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 255), "wide pace (255)");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 1), "P+Q");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 2), "Q+Q");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 3), "Q+Q");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 0), "Unknown");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 4), "Unknown");
    // Too small: empty text, still DECOD_OK.
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 1, 11), "");
    // The size must cover the terminator: "narrow pace" has 11 characters and needs 12 bytes.
    // "wide pace (2)" has 13 and so does not fit in 13, nor does "P+Q" in 3.
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 1, 12), "narrow pace");
    EXPECT_EQ(raid6(decod_getRAID6ParityPace, 2, 13), "");
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 1, 3), "");
    // Size 0 leaves no room even for a terminator, so the buffer must stay unchanged. A null
    // buffer is likewise accepted with DECOD_OK.
    EXPECT_EQ(raid6(decod_getRAID6CodecScheme, 1, 0), "old");
    EXPECT_EQ(decod_getRAID6ParityPace(nullptr, 16, 1), DECOD_OK);
}

}  // namespace
