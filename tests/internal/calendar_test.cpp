// Calendar conversion at the edges of the range it accepts, and the
// calendar-date check and date text that other families reuse.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "format/dates.h"
#include "frame/codetable.h"
#include "frame/keyword.h"
#include "platform/calendar.h"

namespace {

TEST(Calendar, RefusesNegativeStampsAndStampsAfterTheYear3000) {
    for (auto convert : {vz::platform::local_time, vz::platform::utc_time}) {
        std::tm tm{};
        ASSERT_TRUE(convert(0, &tm));
        EXPECT_EQ(tm.tm_year, 70);
        ASSERT_TRUE(convert(vz::platform::kLastCalendarStamp, &tm));
        EXPECT_EQ(tm.tm_year + 1900, 3000);
        EXPECT_EQ(tm.tm_mon, 11);
        EXPECT_EQ(tm.tm_mday, 31);
        EXPECT_EQ(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, 86399);
        tm.tm_year = 12345;
        for (int64_t refused : {int64_t{-1}, vz::platform::kLastCalendarStamp + 1, INT64_MIN, INT64_MAX}) {
            EXPECT_FALSE(convert(refused, &tm)) << refused;
            EXPECT_EQ(tm.tm_year, 12345) << refused;  // left untouched
        }
        EXPECT_FALSE(convert(0, nullptr));
    }
}

TEST(CalendarDate, EveryFourthYearIsALeapYear) {
    struct Case {
        int32_t year;
        uint32_t month, day;
        bool ok;
    };
    const Case cases[] = {
        {2100, 2, 29, true},  {1900, 2, 29, true}, {2000, 2, 29, true}, {2024, 2, 29, true},
        {2023, 2, 29, false}, {2023, 2, 28, true}, {2024, 2, 30, false}, {2024, 1, 0, false},
        {2024, 1, 32, false}, {2024, 1, 31, true}, {2024, 4, 30, true},  {2024, 4, 31, false},
        {2024, 6, 31, false}, {2024, 9, 31, false}, {2024, 11, 31, false}, {2024, 12, 31, true},
        {2024, 13, 1, false}, {2024, 0, 1, false},  {-4, 2, 29, true},     {-3, 2, 29, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vz::is_calendar_date(c.year, c.month, c.day), c.ok) << c.year << "-" << c.month << "-" << c.day;
}

TEST(CalendarDate, DateTextForOtherFamilies) {
    char buf[32];
    EXPECT_EQ(vz::date_text(buf, sizeof buf, 2, 29, 2100), 12);
    EXPECT_STREQ(buf, "Feb 29, 2100");
    EXPECT_EQ(vz::date_text(buf, sizeof buf, 0, 0, 0), 0);
    EXPECT_STREQ(buf, "N/A");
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
