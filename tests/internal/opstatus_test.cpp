// The list join behind every joined status text. It is reached through the
// families' joined texts too, but only here with every list shape, the
// all-empty list among them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controller/opstatus.h"

namespace {

std::string joined(std::initializer_list<uint16_t> list, uint32_t size = 64, const char* before = "") {
    char buf[64];
    std::strcpy(buf, before);
    vz::join_op_status(buf, size, list.begin(), static_cast<uint32_t>(list.size()));
    return buf;
}

TEST(OpStatusJoin, SkipsEmptyEntries) {
    EXPECT_EQ(joined({2, 0xFFFF, 0x8096}), "OK, Orphan Watermark");
    EXPECT_EQ(joined({0x8033, 0xFFFF, 0xFFFF}), "Offline");
    EXPECT_EQ(joined({0xFFFF, 0x8005, 0xFFFF}, 64, "old text"), "Rebuilding");
    EXPECT_EQ(joined({0xFFFF, 0xFFFF, 0xFFFF}, 64, "untouched"), "untouched");
    EXPECT_EQ(joined({2, 2, 2}), "OK, OK, OK");
}

TEST(OpStatusJoin, SeparatorThatDoesNotFitEmptiesTheText) {
    // Room for "Critical" alone: the separator empties the buffer, then the
    // last word is appended to the empty text.
    EXPECT_EQ(joined({0x8032, 0xFFFF, 0x0002}, 9), "OK");
    EXPECT_EQ(joined({0x8032, 0xFFFF, 0x8005}, 9), "");
}

}  // namespace
