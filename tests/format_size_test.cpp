// Capacity texts and the capacity parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vzdecode.h"

namespace {

constexpr uint64_t kMax = ~uint64_t{0};

// Checks with each call that the returned number is the text's length without its terminator. This
// suits texts that fit in 64 bytes; a refusal returns -1 and is tested separately.
std::string size_text(int (*fn)(char*, uint32_t, uint64_t), uint64_t bytes) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    const int n = fn(buf, sizeof buf, bytes);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << bytes;
    return buf;
}

std::string decimal_text(uint64_t bytes, uint32_t decimals) {
    char buf[64];
    const int n = decod_getStringSize1000Based(buf, sizeof buf, bytes, decimals);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << bytes;
    return buf;
}

// A whole value prints without a fraction, any other with two digits. In KB both binary forms
// round, so 1048575 gives "1024KB"; from MB up the max form cuts instead, so 1073741823 gives
// "1023.99MB" where the plain form gives "1024MB". The decimal form rounds with decimals 1 and
// drops the fraction with 0: 1536 becomes "1.54KB" or "1KB".
TEST(CapacityText, WorkedValues) {
    struct Case {
        uint64_t bytes;
        const char *binary, *binary_max, *decimal, *decimal_whole;
    };
    const Case cases[] = {
        {0, "0Byte", "0Byte", "0Byte", "0Byte"},
        {1, "1Byte", "1Byte", "1Byte", "1Byte"},
        {2, "2Bytes", "2Bytes", "2Bytes", "2Bytes"},
        {999, "999Bytes", "999Bytes", "999Bytes", "999Bytes"},
        {1000, "1000Bytes", "1000Bytes", "1KB", "1KB"},
        {1536, "1.50KB", "1.50KB", "1.54KB", "1KB"},
        {1048575, "1024KB", "1024KB", "1.05MB", "1MB"},
        {1073741823, "1024MB", "1023.99MB", "1.07GB", "1GB"},
        {1610612736, "1.50GB", "1.50GB", "1.61GB", "1GB"},
        {kMax, "16777216TB", "16777215.99TB", "18446744.07TB", "18446744TB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(size_text(decod_getStringSize, c.bytes), c.binary) << c.bytes;
        EXPECT_EQ(size_text(decod_getStringSizeMax, c.bytes), c.binary_max) << c.bytes;
        EXPECT_EQ(decimal_text(c.bytes, 1), c.decimal) << c.bytes;
        EXPECT_EQ(decimal_text(c.bytes, 0), c.decimal_whole) << c.bytes;
    }
}

TEST(CapacityText, UnitAndRoundingBoundaries) {
    struct Case {
        uint64_t bytes;
        const char* binary;
        const char* binary_max;
    };
    // The unit comes from the byte count before rounding. 1048571 lies five bytes below 1 MB: its
    // 1019 leftover bytes are 99.5 hundredths of a KB, which round up and carry to "1024KB". TB is
    // the largest unit, so 2^50 stays "1024TB". In the last row the integer division leaves the
    // fraction just under 0.05, which separates rounding from cutting.
    const Case cases[] = {
        {1023, "1023Bytes", "1023Bytes"},
        {1024, "1KB", "1KB"},
        {1025, "1KB", "1KB"},              // 0.098 rounds to 0 hundredths
        {1034, "1.01KB", "1.01KB"},        // a leading zero in the hundredths
        {1048571, "1024KB", "1024KB"},     // the unit is chosen before rounding
        {1048576, "1MB", "1MB"},
        {(1u << 20) + 104858, "1.10MB", "1.10MB"},  // a trailing zero is kept
        {(uint64_t{1} << 40) - 1, "1024GB", "1023.99GB"},
        {uint64_t{1} << 40, "1TB", "1TB"},
        {uint64_t{1} << 50, "1024TB", "1024TB"},
        {(uint64_t{1} << 40) + (uint64_t{1} << 40) / 100 * 5, "1.05TB", "1.04TB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(size_text(decod_getStringSize, c.bytes), c.binary) << c.bytes;
        EXPECT_EQ(size_text(decod_getStringSizeMax, c.bytes), c.binary_max) << c.bytes;
    }
    EXPECT_EQ(decimal_text(1999, 1), "2KB");
    EXPECT_EQ(decimal_text(1999, 0), "1KB");
    // 1005 bytes are 1.005 KB, exactly half a hundredth over, and the half is rounded up.
    EXPECT_EQ(decimal_text(1005, 1), "1.01KB");
    EXPECT_EQ(decimal_text(999999999999, 1), "1000GB");
    EXPECT_EQ(decimal_text(1000000000000, 1), "1TB");
}

TEST(CapacityText, BufferTooSmallByOneLeavesEmptyText) {
    char buf[16];
    // "1.50GB" needs 7 bytes with its terminator.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(decod_getStringSize(buf, 6, 1610612736), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(decod_getStringSize(buf, 7, 1610612736), 6);
    EXPECT_STREQ(buf, "1.50GB");
    std::memset(buf, 'x', sizeof buf);
    // "1023.99MB" has 9 characters and needs 10 bytes.
    EXPECT_EQ(decod_getStringSizeMax(buf, 9, 1073741823), -1);  // "1023.99MB"
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(decod_getStringSize1000Based(buf, 5, 1536, 1), -1);  // "1.54KB"
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(decod_getStringSize(nullptr, 16, 1), -1);
    buf[0] = 'x';
    // With size 0 there is no room even for a terminator, so the first byte must keep its 'x'.
    // With a small but nonzero size the buffer is emptied instead.
    EXPECT_EQ(decod_getStringSize(buf, 0, 1), -1);
    EXPECT_EQ(buf[0], 'x');
}

// Units are powers of 1024 in either case, with optional spaces before them. At most two fraction
// digits count and the result is cut to whole bytes: "1.05kb" is 1024 plus 5 * 1024 / 100 = 51,
// giving 1075, and "1.999KB" is 1024 plus 99 * 1024 / 100 = 1013, giving 2037. Plain bytes accept
// a fraction when it is zero.
TEST(CapacityParse, Accepted) {
    struct Case {
        const char* text;
        uint64_t bytes;
    };
    const Case cases[] = {
        {"1KB", 1024},
        {"1.5KB", 1536},
        {"1.05kb", 1075},
        {"1.999KB", 2037},  // further digits are dropped, not rounded
        {"2 GB", 2147483648},
        {"2   gB", 2147483648},
        {"512 B", 512},
        {"512b", 512},
        {"1.0B", 1},
        {"1.00B", 1},
        {"1.5 TB", 1649267441664},
        {"0KB", 0},
        {"00000000001TB", uint64_t{1} << 40},  // 11 characters before the unit
    };
    for (const Case& c : cases) {
        uint64_t v = 7;
        EXPECT_EQ(decod_getSize(c.text, &v), DECOD_OK) << c.text;
        EXPECT_EQ(v, c.bytes) << c.text;
    }
}

// Digits are required on both sides of a point, the closing B is mandatory, and spaces may stand
// between number and unit but not in front or inside either. Signs, hex and units above TB are
// refused as well.
TEST(CapacityParse, Refused) {
    const char* cases[] = {
        "", "B", "KB", " KB", "1", "1K", "1.5M", "1PB", "1.KB", ".5KB", "1.5B", " 1KB", "1 2KB", "-1KB", "+1KB",
        "1..5KB", "1.5.5KB", "0x10KB", "1 K B",
        "123456789012TB",             // 12 characters before the unit
        "123456789012345GB",          // 15 characters before "G"
        "123456789012345678MB",       // 18 characters before "M"
        "12345678901234567890123B",   // longer than 22 characters
    };
    for (const char* t : cases) {
        // 7 marks an untouched output; no refused text here would give it.
        uint64_t v = 7;
        EXPECT_EQ(decod_getSize(t, &v), DECOD_ERR_SIZE_SYNTAX) << t;
        // "1.5B" is left out of this check because its whole bytes are stored before the refusal,
        // as the next test shows in detail.
        if (std::strcmp(t, "1.5B") != 0) {
            EXPECT_EQ(v, 7u) << t;
        }
    }
    uint64_t v = 7;
    EXPECT_EQ(decod_getSize(nullptr, &v), DECOD_ERR_SIZE_SYNTAX);
    EXPECT_EQ(decod_getSize("1KB", nullptr), DECOD_ERR_SIZE_SYNTAX);
}

// A fraction without unit is refused after the whole bytes were written.
TEST(CapacityParse, FractionOfBytesWritesTheWholeBytesFirst) {
    uint64_t v = 7;
    EXPECT_EQ(decod_getSize("12.5B", &v), DECOD_ERR_SIZE_SYNTAX);
    EXPECT_EQ(v, 12u);
    // The output still holds 12 from the call above, so reading 3 proves that this refused call
    // wrote it. Callers must go by the return code, not by a changed output.
    EXPECT_EQ(decod_getSize("3.01 B", &v), DECOD_ERR_SIZE_SYNTAX);
    EXPECT_EQ(v, 3u);
}

// Numbers at the top of the 64-bit range: read in full up to 2^64 - 1,
// refused instead of wrapping around beyond it.
TEST(CapacityParse, SixtyFourBitLimits) {
    struct Case {
        const char* text;
        uint32_t code;
        uint64_t bytes;
    };
    // The limits are exact powers of two. 2^54 - 1 KB is 2^64 - 1024 bytes, which equals kMax -
    // 1023, and one KB more would reach 2^64. Likewise 16777215 is 2^24 - 1, the largest whole
    // number of TB that fits, and a fraction of 0.99 TB still fits on top of it.
    const Case cases[] = {
        {"18446744073709551615B", DECOD_OK, kMax},              // 20 digits, no unit
        {"000000000000000000001B", DECOD_OK, 1},                // 21 digits, no unit
        {"00000000000000000001KB", DECOD_OK, 1024},             // 20 digits with K
        {"18446744073709551616B", DECOD_ERR_SIZE_SYNTAX, 7},    // 2^64
        {"99999999999999999999B", DECOD_ERR_SIZE_SYNTAX, 7},
        {"999999999999999999999B", DECOD_ERR_SIZE_SYNTAX, 7},   // 21 digits
        {"18014398509481983KB", DECOD_OK, kMax - 1023},         // (2^54 - 1) KB
        {"18014398509481984KB", DECOD_ERR_SIZE_SYNTAX, 7},      // 2^54 KB = 2^64
        {"16777215TB", DECOD_OK, 16777215ull << 40},
        {"16777216TB", DECOD_ERR_SIZE_SYNTAX, 7},               // eleven-digit TB wraps otherwise
        {"99999999999TB", DECOD_ERR_SIZE_SYNTAX, 7},
        {"12345678901TB", DECOD_ERR_SIZE_SYNTAX, 7},            // passes the length rule, not 64 bits
        {"16777215.99TB", DECOD_OK, (16777215ull << 40) + 99 * (uint64_t{1} << 40) / 100},
    };
    for (const Case& c : cases) {
        // Refused rows expect this 7 back, so an overflowing number must be detected before the
        // output is stored.
        uint64_t v = 7;
        EXPECT_EQ(decod_getSize(c.text, &v), c.code) << c.text;
        EXPECT_EQ(v, c.bytes) << c.text;
    }
}

// The parser reads back what the formatter writes for whole units.
TEST(CapacityParse, ReadsFormatterText) {
    // These values survive the round trip because two fraction digits express them exactly: 1536
    // prints as "1.50KB" and reads back as 1536. A value such as 1025 prints as "1KB" and would
    // come back as 1024, so it does not belong in this list.
    for (uint64_t bytes : {uint64_t{1024}, uint64_t{1536}, uint64_t{1610612736}, uint64_t{3} << 40}) {
        char buf[32];
        ASSERT_GT(decod_getStringSize(buf, sizeof buf, bytes), 0);
        uint64_t v = 0;
        ASSERT_EQ(decod_getSize(buf, &v), DECOD_OK) << buf;
        EXPECT_EQ(v, bytes) << buf;
    }
}

}  // namespace
