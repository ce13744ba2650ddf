// Reading numbers out of text fields.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/keyword.h"
#include "frame/numfield.h"

namespace {

TEST(NumberField, Decimal) {
    struct Case {
        const char* field;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"12abc", true, 12},  {"  -7", true, -7},      {"+3", true, 3},
        {"abc", false, 0},    {"", false, 0},          {"-", false, 0},
        {"99999999999", true, INT32_MAX},              {"-99999999999", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},               {"-2147483648", true, INT32_MIN},
    };
    for (const Case& c : cases) {
        // The start value 1234 shows that a refused field leaves the output alone. A number out of
        // range is not refused but clamped: "99999999999" succeeds with INT32_MAX.
        int32_t v = 1234;
        EXPECT_EQ(vz::read_decimal(c.field, &v), c.ok) << c.field;
        EXPECT_EQ(v, c.ok ? c.value : 1234) << c.field;
    }
    EXPECT_FALSE(vz::read_decimal(nullptr, nullptr));
}

TEST(NumberField, HexAndFixedWidth) {
    uint32_t v = 0;
    // The 0x prefix is accepted and reading stops at Z, the first character that is no hex digit,
    // which leaves 0x1F.
    EXPECT_TRUE(vz::read_hex("0x1fZ", &v));
    EXPECT_EQ(v, 0x1Fu);
    // Ten digits are more than 32 bits can hold, yet the read succeeds.
    EXPECT_TRUE(vz::read_hex("FFFFFFFFFF", &v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_FALSE(vz::read_hex("xyz", &v));
    // A fixed-width field is read only up to its width, terminator or not.
    const char field[4] = {'1', '2', '3', '4'};
    int32_t d = 0;
    EXPECT_TRUE(vz::read_decimal(field, &d, 2));
    EXPECT_EQ(d, 12);
}

TEST(Keywords, WholeWordCaseInsensitive) {
    constexpr vz::Keyword table[] = {{"low", 1}, {"medium", 2}, {"high", 3}};
    for (const char* t : {"low", "LOW", "Low"}) {
        const vz::Keyword* k = vz::find_keyword(table, t);
        ASSERT_NE(k, nullptr) << t;
        EXPECT_EQ(k->value, 1u);
    }
    // A shortened word, a longer one and one after a blank all miss; unlike read_decimal, the
    // lookup skips no leading space.
    for (const char* t : {"Lo", "lowest", "", " low"}) EXPECT_EQ(vz::find_keyword(table, t), nullptr) << t;
    EXPECT_EQ(vz::find_keyword(table, nullptr), nullptr);
    EXPECT_TRUE(vz::keyword_prefix_equal("PASSTHRUxyz", "passthru", 8));
    // The text ends after four of the eight characters compared, which counts as a mismatch.
    EXPECT_FALSE(vz::keyword_prefix_equal("pass", "passthru", 8));
}

}  // namespace
