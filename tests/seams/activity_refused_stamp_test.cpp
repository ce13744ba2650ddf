// The stamp texts when the host's local-time conversion refuses a stamp.
// Every local-time conversion of the library goes through the C library's
// localtime_r; this program defines its own, which refuses the stamps from
// 0xF0000000 on and converts the others as UTC (the tests run with TZ=UTC),
// and the dynamic linker binds the library's call to it.
#include <gtest/gtest.h>

#include <ctime>

#include "vzdecode.h"

extern "C" std::tm* localtime_r(const std::time_t* stamp, std::tm* out) noexcept {
    if (*stamp >= 0xF0000000) return nullptr;
    return gmtime_r(stamp, out);
}

namespace {

using Stamp = uint32_t (*)(char*, uint32_t, uint32_t);
const Stamp kStamps[] = {decod_getStringEventTimeStamp, decod_getStringEventLocalTimeStamp};

TEST(RefusedStamp, EventStampsShowTheNumber) {
    for (Stamp f : kStamps) {
        char text[32] = "x";
        EXPECT_EQ(f(text, sizeof text, 0xFFFFFFFFu), DECOD_ERR_INVALID_TIME);
        EXPECT_STREQ(text, "4294967295");  // unsigned: no sign extension
        EXPECT_EQ(f(text, sizeof text, 0xF0000000u), DECOD_ERR_INVALID_TIME);
        EXPECT_STREQ(text, "4026531840");
        EXPECT_EQ(f(text, 10, 0xFFFFFFFFu), DECOD_ERR_INVALID_TIME);  // ten digits need 11 bytes
        EXPECT_STREQ(text, "");
        EXPECT_EQ(f(text, 11, 0xFFFFFFFFu), DECOD_ERR_INVALID_TIME);
        EXPECT_STREQ(text, "4294967295");
        EXPECT_EQ(f(text, sizeof text, 0xEFFFFFFFu), DECOD_OK);  // converted stamps are unaffected
        EXPECT_STREQ(text, "Aug 5, 2097 09:03:59");
    }
}

TEST(RefusedStamp, DateAndTimeTextKeepsItsOwnRefusal) {
    char text[64];
    EXPECT_EQ(decod_getStringTime(text, sizeof text, 0xF0000000), DECOD_ERR_INVALID_TIME);
    EXPECT_STREQ(text, "invalid time stamp (0xf0000000)");
}

}  // namespace
