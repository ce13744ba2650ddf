// Calendar conversion at the edges of the range it accepts, and the
// vocabulary tables that name months and week days both ways.
#include <gtest/gtest.h>

#include <ctime>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "platform/calendar.h"

namespace {

// The host's own UTC conversion, the reference the date arithmetic is held to.
bool host_utc(std::time_t t, std::tm* tm) {
#ifdef _WIN32
    return gmtime_s(tm, &t) == 0;
#else
    return gmtime_r(&t, tm) != nullptr;
#endif
}

TEST(Calendar, RefusesNegativeStampsAndStampsAfterTheYear3000) {
    std::tm tm{};
    ASSERT_TRUE(vz::platform::local_time(0, &tm));
    EXPECT_EQ(tm.tm_year, 70);
    ASSERT_TRUE(vz::platform::local_time(vz::platform::kLastCalendarStamp, &tm));
    EXPECT_EQ(tm.tm_year + 1900, 3000);
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(tm.tm_mday, 31);
    EXPECT_EQ(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, 86399);
    tm.tm_year = 12345;
    for (int64_t refused : {int64_t{-1}, vz::platform::kLastCalendarStamp + 1, INT64_MIN, INT64_MAX}) {
        EXPECT_FALSE(vz::platform::local_time(refused, &tm)) << refused;
        EXPECT_EQ(tm.tm_year, 12345) << refused;  // left untouched
    }
    EXPECT_FALSE(vz::platform::local_time(0, nullptr));
}

// Every day of the range, at its first and last second, against the host's
// UTC conversion.
TEST(Calendar, UtcDateIsTheDateGmtimeGives) {
    using vz::platform::CivilDate;
    for (int64_t day = 0; day * 86400 <= vz::platform::kLastCalendarStamp; ++day) {
        for (const int64_t stamp : {day * 86400, day * 86400 + 86399}) {
            const std::time_t t = static_cast<std::time_t>(stamp);
            std::tm tm{};
            ASSERT_TRUE(host_utc(t, &tm)) << stamp;
            CivilDate date{};
            ASSERT_TRUE(vz::platform::utc_date(stamp, &date)) << stamp;
            ASSERT_EQ(date.year, tm.tm_year + 1900) << stamp;
            ASSERT_EQ(date.month, static_cast<unsigned>(tm.tm_mon + 1)) << stamp;
            ASSERT_EQ(date.day, static_cast<unsigned>(tm.tm_mday)) << stamp;
        }
    }
    CivilDate date{1, 2, 3};
    for (int64_t refused : {int64_t{-1}, vz::platform::kLastCalendarStamp + 1, INT64_MIN, INT64_MAX}) {
        EXPECT_FALSE(vz::platform::utc_date(refused, &date)) << refused;
        EXPECT_EQ(date.year, 1) << refused;  // left untouched
    }
    EXPECT_FALSE(vz::platform::utc_date(0, nullptr));
}

// A conversion of the host that refuses a stamp in the range: refused,
// and the result left untouched (the seam that reaches these paths on
// every system, also where a program cannot replace the C library's call).
std::tm* refuse_all(const std::time_t*, std::tm*) { return nullptr; }
std::tm* fill(const std::time_t*, std::tm* out) {
    out->tm_year = 99;
    return out;
}

TEST(Calendar, ARefusalOfTheHostsConversionIsARefusal) {
    std::tm tm{};
    tm.tm_year = 12345;
    EXPECT_FALSE(vz::platform::convert_stamp(0, &tm, refuse_all));
    EXPECT_FALSE(vz::platform::convert_stamp(0, &tm, nullptr));
    EXPECT_FALSE(vz::platform::convert_stamp(-1, &tm, fill));  // the range is checked first
    EXPECT_EQ(tm.tm_year, 12345);
    EXPECT_TRUE(vz::platform::convert_stamp(0, &tm, fill));
    EXPECT_EQ(tm.tm_year, 99);
}

TEST(Keyword, CodeTextTableServesBothWays) {
    constexpr vz::CodeText kTable[] = {{0, "Sun"}, {1, "Mon"}, {4, "Thur"}};
    static_assert(vz::sorted_unique(kTable));
    const vz::CodeText* e = vz::find_keyword(kTable, "tHUR");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, 4u);
    EXPECT_EQ(vz::find_keyword(kTable, "Thu"), nullptr);
    EXPECT_EQ(vz::find_keyword(kTable, "Thurs"), nullptr);
    EXPECT_EQ(vz::find_keyword(kTable, nullptr), nullptr);
}

}  // namespace
