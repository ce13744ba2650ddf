// Bounded format, copy and append at the exact boundaries.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/text.h"

namespace {

TEST(BoundedFormat, FitsExactlyOrLeavesEmptyText) {
    char buf[8];
    EXPECT_EQ(vz::format(buf, 6, "%s", "abcde"), 5);  // 5 characters and terminator
    EXPECT_STREQ(buf, "abcde");
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(vz::format(buf, 5, "%s", "abcde"), -1);  // one byte short
    EXPECT_STREQ(buf, "");
}

TEST(BoundedFormat, ZeroSizeOrNullBufferWritesNothing) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(vz::format(buf, 0, "%d", 1), -1);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(vz::format(nullptr, 10, "%d", 1), -1);
}

TEST(BoundedCopy, Boundaries) {
    char buf[8];
    EXPECT_EQ(vz::copy(buf, 4, "abc"), vz::kTextOk);
    EXPECT_STREQ(buf, "abc");
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(vz::copy(buf, 3, "abc"), vz::kTextTooSmall);
    EXPECT_STREQ(buf, "");
    buf[0] = 'x';
    EXPECT_EQ(vz::copy(buf, 0, "abc"), vz::kTextInvalid);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(vz::copy(nullptr, 4, "abc"), vz::kTextInvalid);
    EXPECT_EQ(vz::copy(buf, 4, nullptr), vz::kTextInvalid);
    EXPECT_EQ(buf[0], 'x');
}

TEST(BoundedAppend, Boundaries) {
    char buf[8] = "ab";
    EXPECT_EQ(vz::append(buf, 5, "cd"), vz::kTextOk);  // exactly fills 5 bytes
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(vz::append(buf, 5, "e"), vz::kTextTooSmall);
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "ab");
    EXPECT_EQ(vz::append(buf, 0, "c"), vz::kTextInvalid);
    EXPECT_STREQ(buf, "ab");
    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(vz::append(unterminated, 3, "d"), vz::kTextInvalid);
    EXPECT_EQ(unterminated[0], '\0');
}

// A run of appends stops at the first part that does not fit, so the
// buffer keeps the empty text instead of the tail of the text.
TEST(Appender, StopsAtTheFirstPartThatDoesNotFit) {
    char buf[6] = "";
    vz::Appender out(buf, sizeof buf);
    EXPECT_TRUE(out.empty());
    out("abc")("de");
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(out.result(), vz::kTextOk);
    EXPECT_FALSE(out.empty());
    out("fgh")("i");  // "i" alone would fit the emptied buffer
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.result(), vz::kTextTooSmall);
    vz::Appender none(nullptr, 4);
    none("a");
    EXPECT_EQ(none.result(), vz::kTextInvalid);
}

}  // namespace
