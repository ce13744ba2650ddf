// Dates, time stamps, durations, schedule times, NTP results and the
// daylight-saving vocabularies. The tests run with TZ=UTC.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "buffer_builder.h"
#include "vzdecode.h"

namespace {

// Midnight UTC of this last day is kLastStamp - 86399, which the schedule cases use as a base. The
// stamp one second later is the first that the tests expect to be refused.
constexpr int64_t kLastStamp = 32535215999;  // 3000-12-31 23:59:59 UTC

// A parser with three outputs, each case on a fresh writable copy of its
// text; 99 marks an output that is not written.
template <typename T>
struct ParseCase {
    // The parsers write zero bytes into their text, so this constant text is only the source of a
    // copy.
    const char* text;
    uint32_t code;
    // The expected outputs, in the order of the parser's output parameters. A date case in 1999
    // would store 99 as its year and could not be told from an output left alone.
    T first, second, third;
};

// T follows from the parser and from the table, which must agree: uint32_t for times and dates,
// uint8_t for the daylight-saving dates. N is taken from the array, so a new row needs no count
// changed.
template <typename T, size_t N>
void check_parses(uint32_t (*parse)(char*, T*, T*, T*), const ParseCase<T> (&cases)[N]) {
    for (const ParseCase<T>& c : cases) {
        // An empty case still gives the parser a valid pointer to a terminator; the null pointer
        // is tested separately.
        std::string text = c.text;
        T a = 99, b = 99, d = 99;
        EXPECT_EQ(parse(text.data(), &a, &b, &d), c.code) << c.text;
        // The outputs are compared after a refusal too, which pins down how far the parser got:
        // "12:60:00" must leave 12, 99, 99.
        EXPECT_EQ(a, c.first) << c.text;
        EXPECT_EQ(b, c.second) << c.text;
        EXPECT_EQ(d, c.third) << c.text;
    }
}

// Fields are taken from left to right, and each is stored once it has passed its own check. The
// hour and the minute also need the colon after them: "12" stores nothing, while "12:00" stores
// the hour but not the minute.
TEST(TimeParse, Cases) {
    // hour, minute, second
    const ParseCase<uint32_t> cases[] = {
        {"23:59:59", DECOD_OK, 23, 59, 59},
        {"0:0:0", DECOD_OK, 0, 0, 0},
        {" 7:05:09", DECOD_OK, 7, 5, 9},
        {"1:2:3:4", DECOD_OK, 1, 2, 3},  // later colons are ignored after the number
        {"1:2:3abc", DECOD_OK, 1, 2, 3},
        {"24:00:00", DECOD_ERR_INVALID_TIME, 99, 99, 99},
        {"-1:00:00", DECOD_ERR_INVALID_TIME, 99, 99, 99},
        {":00:00", DECOD_ERR_INVALID_TIME, 99, 99, 99},
        {"12", DECOD_ERR_INVALID_TIME, 99, 99, 99},
        {"", DECOD_ERR_INVALID_TIME, 99, 99, 99},
        {"12:60:00", DECOD_ERR_INVALID_TIME, 12, 99, 99},  // the hour stays written
        {"12:00", DECOD_ERR_INVALID_TIME, 12, 99, 99},
        {"12:00:60", DECOD_ERR_INVALID_TIME, 12, 0, 99},
        {"12:00:", DECOD_ERR_INVALID_TIME, 12, 0, 99},
    };
    check_parses(decod_retrieveTime, cases);
}

// The caller's text is cut at the colons found.
TEST(TimeParse, CutsTheCallersText) {
    // An array and not a pointer to a literal, because the parser writes into it.
    char text[] = "12:34:56";
    uint32_t h = 0, m = 0, s = 0;
    ASSERT_EQ(decod_retrieveTime(text, &h, &m, &s), DECOD_OK);
    // The literal is split after each \0 because "\034" would be read as one octal escape. All 9
    // bytes are compared, the last terminator included.
    EXPECT_EQ(0, std::memcmp(text, "12\0" "34\0" "56", sizeof text));
    char refused[] = "12:99:00";
    EXPECT_EQ(decod_retrieveTime(refused, &h, &m, &s), DECOD_ERR_INVALID_TIME);
    // Minute 99 is refused, yet the second colon is already a zero byte, so both cuts come before
    // the minute's range check. A caller can't reuse the text after a failure.
    EXPECT_EQ(0, std::memcmp(refused, "12\0" "99\0" "00", sizeof refused));
    EXPECT_EQ(decod_retrieveTime(nullptr, &h, &m, &s), DECOD_ERR_INVALID_TIME);
}

// Years 1970 to 2037 are accepted. The day is stored last, after the check against its month, so
// "2023/2/29" leaves 123 and 1 in place and the day at 99. A text without slashes is refused
// before the year is stored.
TEST(DateParse, Cases) {
    // year - 1900, month 0..11, day
    const ParseCase<uint32_t> cases[] = {
        {"2024/2/29", DECOD_OK, 124, 1, 29},
        {"2037/12/31", DECOD_OK, 137, 11, 31},
        {"1970/1/1", DECOD_OK, 70, 0, 1},
        {"2024/03/07", DECOD_OK, 124, 2, 7},
        {"1969/1/1", DECOD_ERR_INVALID_DATE, 99, 99, 99},
        {"2038/1/1", DECOD_ERR_INVALID_DATE, 99, 99, 99},
        {"2024-1-1", DECOD_ERR_INVALID_DATE, 99, 99, 99},
        {"2024/13/1", DECOD_ERR_INVALID_DATE, 124, 99, 99},  // the year stays written
        {"2024/0/1", DECOD_ERR_INVALID_DATE, 124, 99, 99},
        {"2024/1", DECOD_ERR_INVALID_DATE, 124, 99, 99},
        {"2023/2/29", DECOD_ERR_INVALID_DATE, 123, 1, 99},  // the month too
        {"2024/4/31", DECOD_ERR_INVALID_DATE, 124, 3, 99},
        {"2024/1/0", DECOD_ERR_INVALID_DATE, 124, 0, 99},
        {"2024/1/-1", DECOD_ERR_INVALID_DATE, 124, 0, 99},
        {"2024/1/", DECOD_ERR_INVALID_DATE, 124, 0, 99},
    };
    check_parses(decod_retrieveDate, cases);
    char text[] = "2024/2/3";
    uint32_t y, m, d;
    ASSERT_EQ(decod_retrieveDate(text, &y, &m, &d), DECOD_OK);
    // Cut at the slashes as a time is at its colons. The split literal again keeps \0 apart from
    // the digits 2 and 3.
    EXPECT_EQ(0, std::memcmp(text, "2024\0" "2\0" "3", sizeof text));
}

// The last word is the week day, and the words before it may be left out: "Mar-Sun" skips the week
// and "Sun" gives the day alone, each leaving the skipped outputs untouched. Letter case is
// ignored but words must match whole, so "Tue" fails where "tues" passes. Values count from 0,
// which makes "Last" week 4. A text of 16 characters is refused before anything is stored, while
// one of 15 still gets its month and week stored.
TEST(DSTParse, Cases) {
    // month, week, week day
    const ParseCase<uint8_t> cases[] = {
        {"Mar-2nd-Sun", DECOD_OK, 2, 1, 0},
        {"mar-LAST-sun", DECOD_OK, 2, 4, 0},
        {"Nov-1st-Thur", DECOD_OK, 10, 0, 4},
        {"Mar-Sun", DECOD_OK, 2, 99, 0},
        {"Sun", DECOD_OK, 99, 99, 0},
        {"tues", DECOD_OK, 99, 99, 2},
        {"Mar-5th-Sun", DECOD_ERR_INVALID_KEYWORD, 2, 99, 99},  // the month stays written
        {"Mar-2nd-Sunday", DECOD_ERR_INVALID_KEYWORD, 2, 1, 99},
        {"Mar-2nd-Sun-x", DECOD_ERR_INVALID_KEYWORD, 2, 1, 99},
        {"Mar-", DECOD_ERR_INVALID_KEYWORD, 2, 99, 99},
        {"Mon-Sun", DECOD_ERR_INVALID_KEYWORD, 99, 99, 99},
        {"March-Sun", DECOD_ERR_INVALID_KEYWORD, 99, 99, 99},
        {"Tue", DECOD_ERR_INVALID_KEYWORD, 99, 99, 99},
        {"", DECOD_ERR_INVALID_KEYWORD, 99, 99, 99},
        {"Sep-Last-Thur", DECOD_OK, 8, 4, 4},                         // 13 characters
        {"Sep-Last-Thurs", DECOD_ERR_INVALID_KEYWORD, 8, 4, 99},      // 14
        {"Sep-Last-Thur  ", DECOD_ERR_INVALID_KEYWORD, 8, 4, 99},     // 15: length passes
        {"Sep-Last-Thur   ", DECOD_ERR_INVALID_KEYWORD, 99, 99, 99},  // 16: refused first
    };
    check_parses(decod_retrieveDSTDate, cases);
    uint8_t m, w, d;
    EXPECT_EQ(decod_retrieveDSTDate(nullptr, &m, &w, &d), DECOD_ERR_INVALID_KEYWORD);
}

// The calendar-date check behind date parsing: each month's last day is
// accepted and the day after it refused; 29 February exists in every year
// divisible by 4 (the parser's years 1970..2037 hold no century year other
// than 2000, a leap year under any rule).
TEST(DateParse, CalendarDates) {
    struct Case {
        const char* text;
        // Only acceptance is compared here; the stored values are covered by the table of the
        // other date test.
        bool ok;
    };
    const Case cases[] = {
        {"2024/1/31", true},   {"2024/1/32", false},  {"2024/2/29", true},   {"2024/2/30", false},
        {"2024/3/31", true},   {"2024/3/32", false},  {"2024/4/30", true},   {"2024/4/31", false},
        {"2024/5/31", true},   {"2024/5/32", false},  {"2024/6/30", true},   {"2024/6/31", false},
        {"2024/7/31", true},   {"2024/7/32", false},  {"2024/8/31", true},   {"2024/8/32", false},
        {"2024/9/30", true},   {"2024/9/31", false},  {"2024/10/31", true},  {"2024/10/32", false},
        {"2024/11/30", true},  {"2024/11/31", false}, {"2024/12/31", true},  {"2024/12/32", false},
        {"2023/2/28", true},   {"2023/2/29", false},  {"2000/2/29", true},   {"2036/2/29", true},
        {"2037/2/29", false},  {"1972/2/29", true},   {"1970/2/29", false},  {"2024/1/0", false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        uint32_t y, m, d;
        EXPECT_EQ(decod_retrieveDate(text.data(), &y, &m, &d) == DECOD_OK, c.ok) << c.text;
    }
}

// The size is what the function is told, while the real buffer stays at 64 bytes, so size must not
// exceed 64. The result is handed out only when the caller asks for it.
std::string date(uint8_t month, uint8_t day, uint16_t year, uint32_t size = 64, int* result = nullptr) {
    char buf[64];
    // With the buffer full of 'x', an empty result proves that the function wrote a terminator
    // itself. Building the returned string also depends on that terminator.
    std::memset(buf, 'x', sizeof buf);
    const int r = decod_getStringDate(buf, size, month, day, year);
    if (result != nullptr) *result = r;
    return buf;
}

TEST(DateText, Cases) {
    EXPECT_EQ(date(3, 7, 2024), "Mar 7, 2024");
    EXPECT_EQ(date(12, 31, 3000), "Dec 31, 3000");
    // The year is padded to four digits, the day is not padded.
    EXPECT_EQ(date(1, 1, 5), "Jan 1, 0005");
    EXPECT_EQ(date(2, 31, 2023), "Feb 31, 2023");  // nothing checks the date exists
    EXPECT_EQ(date(2, 29, 2100), "Feb 29, 2100");
    // Month 0 alone does not mean a date never set; the day must be 0 as well, whatever the year
    // is.
    EXPECT_EQ(date(0, 5, 2024), "Month(0) 5, 2024");
    EXPECT_EQ(date(13, 1, 2024), "Month(13) 1, 2024");
    EXPECT_EQ(date(255, 0, 2024), "Month(255) 0, 2024");
    // The ends of each argument's type, and both sides of the never-set date
    // (month 0 and day 0) and of the named months.
    const std::pair<std::array<int, 3>, const char*> edges[] = {
        {{0, 0, 0}, "N/A"},
        {{0, 0, 65535}, "N/A"},
        {{0, 1, 0}, "Month(0) 1, 0000"},
        {{1, 0, 0}, "Jan 0, 0000"},
        {{1, 255, 65535}, "Jan 255, 65535"},
        {{12, 0, 0}, "Dec 0, 0000"},
        {{12, 255, 65535}, "Dec 255, 65535"},
        {{13, 0, 0}, "Month(13) 0, 0000"},
        {{255, 255, 65535}, "Month(255) 255, 65535"},
    };
    // The table holds int so that one array type can carry all three arguments; each is cast back
    // to its parameter's type, whose largest values (255 and 65535) are among the rows.
    for (const auto& [mdy, text] : edges)
        EXPECT_EQ(date(static_cast<uint8_t>(mdy[0]), static_cast<uint8_t>(mdy[1]), static_cast<uint16_t>(mdy[2])),
                  text)
            << mdy[0] << " " << mdy[1] << " " << mdy[2];
    int r = 0;
    EXPECT_EQ(date(0, 0, 2024, 64, &r), "N/A");
    EXPECT_EQ(r, 0);  // the bounded copy's result
    // "N/A" needs 4 bytes with its terminator, so 3 are too few. On this path the result is 0 or
    // an error number, not a character count.
    EXPECT_EQ(date(0, 0, 2024, 3, &r), "");
    EXPECT_EQ(r, 34);
    // A real date returns its length without the terminator, here 11, so 12 bytes are just enough.
    // When it doesn't fit the result is -1, unlike the 34 of the "N/A" path.
    EXPECT_EQ(date(3, 7, 2024, 12, &r), "Mar 7, 2024");
    EXPECT_EQ(r, 11);
    EXPECT_EQ(date(3, 7, 2024, 11, &r), "");  // one byte short
    EXPECT_EQ(r, -1);
}

// Shared by the three functions that turn a stamp into text, as they have the same signature. The
// function's result goes to *code and the text is returned, so a test can check both from one
// call.
std::string stamp_text(uint32_t (*fn)(char*, uint32_t, int64_t), int64_t stamp, uint32_t* code,
                       uint32_t size = 64) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    *code = fn(buf, size, stamp);
    return buf;
}

// The refusal text shows only the low 32 bits of the stamp: kLastStamp + 1 is 0x7933fff80 and
// appears as 0x933fff80, and INT64_MIN appears as 0x0. Stamps such as -1 and INT64_MAX therefore
// give the same text.
TEST(TimeText, StampsAndRefusals) {
    struct Case {
        int64_t stamp;
        uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, DECOD_OK, "Jan 1, 1970 00:00:00"},
        {1709802303, DECOD_OK, "Mar 7, 2024 09:05:03"},
        {951782400, DECOD_OK, "Feb 29, 2000 00:00:00"},
        {4107542399, DECOD_OK, "Feb 28, 2100 23:59:59"},  // the calendar itself keeps the century rule
        {kLastStamp, DECOD_OK, "Dec 31, 3000 23:59:59"},
        {kLastStamp + 1, DECOD_ERR_INVALID_TIME, "invalid time stamp (0x933fff80)"},
        {-1, DECOD_ERR_INVALID_TIME, "invalid time stamp (0xffffffff)"},
        {INT64_MIN, DECOD_ERR_INVALID_TIME, "invalid time stamp (0x0)"},
        {INT64_MAX, DECOD_ERR_INVALID_TIME, "invalid time stamp (0xffffffff)"},
    };
    for (const Case& c : cases) {
        // With TZ=UTC the local form must equal the UTC form, so one table serves both functions.
        // In another time zone the local half would fail.
        for (auto fn : {decod_getStringTime, decod_getStringLocalTime}) {
            uint32_t code = 1;
            EXPECT_EQ(stamp_text(fn, c.stamp, &code), c.text) << c.stamp;
            EXPECT_EQ(code, c.code) << c.stamp;
        }
    }
}

// The result code speaks of the stamp, not of the buffer. The date text has 20 characters and
// needs 21 bytes, the refusal text has 31 and needs 32; one byte less gives the empty text with
// the code unchanged.
TEST(TimeText, TooSmallBufferStillSucceeds) {
    uint32_t code = 1;
    EXPECT_EQ(stamp_text(decod_getStringTime, 1709802303, &code, 21), "Mar 7, 2024 09:05:03");
    EXPECT_EQ(stamp_text(decod_getStringTime, 1709802303, &code, 20), "");
    EXPECT_EQ(code, DECOD_OK);
    EXPECT_EQ(stamp_text(decod_getStringTime, -1, &code, 32), "invalid time stamp (0xffffffff)");
    EXPECT_EQ(stamp_text(decod_getStringTime, -1, &code, 31), "");
    EXPECT_EQ(code, DECOD_ERR_INVALID_TIME);
}

// The run is daily at 02:05, and the choice between today and tomorrow goes by the minute: any
// second of 02:05 still counts as today. A refusal prints the stamp passed in, not the run worked
// out from it, as 0x933ecb88 for 02:06:00 on the last day shows.
TEST(ScheduleText, NextRunAtTwoOhFiveUtc) {
    struct Case {
        int64_t stamp;
        const char* text;
    };
    // Midnight, so the rows can add a time of day in seconds: 2 * 3600 + 5 * 60 + 59 is 02:05:59.
    const int64_t day = 1709769600;  // Mar 7, 2024 00:00:00 UTC
    const Case cases[] = {
        {day, "Mar 7, 2024 02:05 AM"},
        {day + 2 * 3600 + 5 * 60 + 59, "Mar 7, 2024 02:05 AM"},  // 02:05:59 still today
        {day + 2 * 3600 + 6 * 60, "Mar 8, 2024 02:05 AM"},       // 02:06:00 tomorrow
        {day + 3 * 3600, "Mar 8, 2024 02:05 AM"},
        {1709164800 + 12 * 3600, "Mar 1, 2024 02:05 AM"},        // Feb 29 noon, leap year
        {1704067199, "Jan 1, 2024 02:05 AM"},                    // Dec 31, 2023 23:59:59
        {kLastStamp - 86400, "Dec 31, 3000 02:05 AM"},
        {0, "Jan 1, 1970 02:05 AM"},
        // The calendar's last run, at 02:05 on its last day, and the first
        // stamp whose next run lies beyond what the calendar converts.
        {kLastStamp - 86399 + 2 * 3600 + 5 * 60 + 59, "Dec 31, 3000 02:05 AM"},
        {kLastStamp - 86399 + 2 * 3600 + 6 * 60, "invalid time stamp (0x933ecb88)"},
        {kLastStamp, "invalid time stamp (0x933fff7f)"},
        {-1, "invalid time stamp (0xffffffff)"},
        {kLastStamp + 1, "invalid time stamp (0x933fff80)"},
        // The ends of the stamp's type: the run of a stamp near the largest
        // lies past it, and is never computed.
        {INT64_MAX, "invalid time stamp (0xffffffff)"},
        {9223372036854727500, "invalid time stamp (0xffff434c)"},  // after 02:05 of its day
        {INT64_MIN, "invalid time stamp (0x0)"},
    };
    // The row 9223372036854727500 lies 48307 seconds below INT64_MAX, so adding a day of 86400
    // would overflow. The range check has to come before the step to tomorrow.
    for (const Case& c : cases) {
        uint32_t code = 1;
        EXPECT_EQ(stamp_text(decod_getStringScheduleTime, c.stamp, &code), c.text) << c.stamp;
        // Unlike the two plain stamp functions, this one reports DECOD_OK for a refused stamp too;
        // only the text tells the difference.
        EXPECT_EQ(code, DECOD_OK) << c.stamp;
    }
    // One byte short: the empty text, never the date without its run.
    uint32_t code = 1;
    EXPECT_EQ(stamp_text(decod_getStringScheduleTime, day, &code, 21), "Mar 7, 2024 02:05 AM");
    EXPECT_EQ(stamp_text(decod_getStringScheduleTime, day, &code, 20), "");
    EXPECT_EQ(code, DECOD_OK);
}

// The function's result is not looked at here; the tests judge the short form by its text alone.
std::string period(uint32_t seconds, uint32_t size = 64) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    decod_getStringTimePeriod(buf, size, seconds);
    return buf;
}

// DECOD_OK is expected at every size, so a text that doesn't fit shows only as an empty string.
std::string sized(uint32_t (*fn)(char*, uint32_t, uint32_t), uint32_t seconds, uint32_t size = 64) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(fn(buf, size, seconds), DECOD_OK);
    return buf;
}

// Parts that are zero are left out, even in the middle: 3601 gives "1 hr 1 sec". Only a period of
// 0 prints a zero, as "0 sec". Hours are not turned into days: 4294967295 / 3600 is 1193046, and
// the remaining 1695 seconds are 28 min 15 sec.
TEST(DurationText, ShortForm) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0 sec"},          {59, "59 sec"},      {60, "1 min"},        {61, "1 min 1 sec"},
        {3600, "1 hr"},        {3601, "1 hr 1 sec"}, {3660, "1 hr 1 min"}, {3661, "1 hr 1 min 1 sec"},
        {UINT32_MAX, "1193046 hr 28 min 15 sec"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(period(s), text) << s;
    // Too small by one: the empty text, never a cut one.
    EXPECT_EQ(period(3661, 17), "1 hr 1 min 1 sec");
    EXPECT_EQ(period(3661, 16), "");
    // Five bytes would hold "1 hr", but the text is given whole or not at all.
    EXPECT_EQ(period(3661, 5), "");
    EXPECT_EQ(period(0, 5), "");
}

// Below one hour a zero part is dropped (120 is "2 minutes"), but from one hour on all three parts
// are printed, zeros included. The singular is used for 0 as well as 1.
TEST(DurationText, LongForm) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0 second"},
        {1, "1 second"},
        {2, "2 seconds"},
        {60, "1 minute"},
        {61, "1 minute 1 second"},
        {62, "1 minute 2 seconds"},
        {120, "2 minutes"},
        {121, "2 minutes 1 second"},
        {179, "2 minutes 59 seconds"},
        {3600, "1 hour 0 minute 0 second"},
        {3661, "1 hour 1 minute 1 second"},
        {3722, "1 hour 2 minutes 2 seconds"},
        {7200, "2 hours 0 minute 0 second"},
        {7322, "2 hours 2 minutes 2 seconds"},
        {UINT32_MAX, "1193046 hours 28 minutes 15 seconds"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(sized(decod_getStringSecondTime, s), text) << s;
    // The text has 24 characters and needs 25 bytes.
    EXPECT_EQ(sized(decod_getStringSecondTime, 3661, 24), "");
}

// A drive record whose only set field is the power-on seconds at 308.
std::string power_on(uint32_t seconds) {
    // The 0xEE filling makes a read at a wrong offset show up as a wrong duration. The seconds
    // take the last four of the 312 bytes, 308 to 311.
    const vzt::Record record = vzt::Record().raw(0, vzt::Bytes(312, 0xEE)).u32(308, seconds);
    char buf[64];
    EXPECT_EQ(decod_getStringPowerOnTime(buf, sizeof buf, record.bytes().data()), DECOD_OK);
    return buf;
}

// Seconds are cut off, not rounded: 7379 is 2 h 2 min 59 s and prints "2 hours 2 minutes". Unlike
// the long form, a zero minute is dropped once there are hours, and stays only when there is
// nothing else to print.
TEST(DurationText, PowerOnTime) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0 minute"},          {59, "0 minute"},         {60, "1 minute"},
        {120, "2 minutes"},       {3600, "1 hour"},         {3660, "1 hour 1 minute"},
        {3720, "1 hour 2 minutes"}, {7200, "2 hours"},      {7260, "2 hours 1 minute"},
        {7379, "2 hours 2 minutes"},  {UINT32_MAX, "1193046 hours 28 minutes"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(power_on(s), text) << s;
}

// Server names in 64-byte slots, zero-padded; a 64-character name fills its
// slot without a terminator.
std::vector<char> slots(std::initializer_list<std::string> names) {
    vzt::Record r;
    size_t i = 0;
    // Name i starts at byte 64 * i, so the second name is at 64 however short the first one is.
    for (const std::string& n : names) r.text(64 * i++, n, 64);
    return {r.bytes().begin(), r.bytes().end()};
}

// Without any server the text is one word. Otherwise the good servers are listed only when synced
// is set, and the bad ones whenever there are some. "Failed" gets its capital only when synced is
// 0, so {1, 0, 1} starts with a small letter. Good servers without synced, and no bad ones, give
// an empty text.
TEST(NtpText, SyncResult) {
    const auto ok = slots({"ntp1", "ntp2"});
    const auto bad = slots({"ntp3"});
    struct Case {
        uint8_t synced;
        uint32_t n_ok, n_bad;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, "Successful"},
        {0, 0, 0, "Failed"},
        {1, 2, 0, "Successful on server ntp1, ntp2"},
        {1, 2, 1, "Successful on server ntp1, ntp2, failed on server ntp3"},
        {1, 0, 1, "failed on server ntp3"},
        {0, 2, 1, "Failed on server ntp3"},
        {0, 2, 0, ""},
    };
    for (const Case& c : cases) {
        // The buffer must start as an empty string, because a text that names servers is added
        // after what is already there.
        char buf[128] = "";
        decod_getStringNTPSyncResult(buf, sizeof buf, c.synced, c.n_ok, ok.data(), c.n_bad, bad.data());
        // The cast makes synced print as a number; a uint8_t would be streamed as a character.
        EXPECT_STREQ(buf, c.text) << int{c.synced} << c.n_ok << c.n_bad;
    }
}

// The one-word results overwrite the buffer, while results naming servers are added to the text in
// it. For the second kind the caller must pass a terminated string.
TEST(NtpText, ReplacesOrAppendsAndNeverCuts) {
    const auto ok = slots({"ntp1"});
    char buf[32] = "old text";
    EXPECT_EQ(decod_getStringNTPSyncResult(buf, sizeof buf, 1, 0, nullptr, 0, nullptr), 0);
    EXPECT_STREQ(buf, "Successful");  // replaces
    char small[10] = "x";
    EXPECT_EQ(decod_getStringNTPSyncResult(small, sizeof small, 0, 0, nullptr, 0, nullptr), 0);
    EXPECT_STREQ(small, "Failed");
    // "Successful" needs 11 bytes and is told of 6. The "Failed" left by the call before is
    // cleared, so a stale result can't be taken for the new one.
    EXPECT_EQ(decod_getStringNTPSyncResult(small, 6, 1, 0, nullptr, 0, nullptr), 34);
    EXPECT_STREQ(small, "");
    std::strcpy(buf, "> ");
    decod_getStringNTPSyncResult(buf, sizeof buf, 1, 1, ok.data(), 0, nullptr);
    EXPECT_STREQ(buf, "> Successful on server ntp1");  // appends
    // "Successful on server ntp1" needs 26 bytes.
    char exact[26] = "";
    decod_getStringNTPSyncResult(exact, sizeof exact, 1, 1, ok.data(), 0, nullptr);
    EXPECT_STREQ(exact, "Successful on server ntp1");
    char short_by_one[25] = "";
    decod_getStringNTPSyncResult(short_by_one, sizeof short_by_one, 1, 1, ok.data(), 0, nullptr);
    // Not even the part before the server name stays behind.
    EXPECT_STREQ(short_by_one, "");
    // A name filling its whole slot without terminator ends at the slot.
    const auto full = slots({std::string(64, 'a'), "b"});
    char big[256] = "";
    decod_getStringNTPSyncResult(big, sizeof big, 1, 2, full.data(), 0, nullptr);
    EXPECT_EQ(std::string(big), "Successful on server " + std::string(64, 'a') + ", b");
}

// Indexes count from 0, as in the values the daylight-saving parser stores, and the short words
// are ones it accepts: "Tues" is 2 and "Thur" is 4 in both directions.
TEST(Vocabularies, WordsAndFallbacks) {
    const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::array<const char*, 12> ntp_months = {"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};
    for (uint8_t i = 0; i < 12; ++i) {
        EXPECT_STREQ(decod_getStringMonth(i), months[i]);
        EXPECT_STREQ(decod_getStringNTPMonth(i), ntp_months[i]);
    }
    const std::array<const char*, 5> weeks = {"1st", "2nd", "3rd", "4th", "Last"};
    const std::array<const char*, 5> ntp_weeks = {"First", "Second", "Third", "Forth", "Last"};
    for (uint8_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(decod_getStringWeekNo(i), weeks[i]);
        EXPECT_STREQ(decod_getStringNTPWeek(i), ntp_weeks[i]);
    }
    const std::array<const char*, 7> days = {"Sun", "Mon", "Tues", "Wed", "Thur", "Fri", "Sat"};
    const std::array<const char*, 7> ntp_days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
    for (uint8_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(decod_getStringWeekDay(i), days[i]);
        EXPECT_STREQ(decod_getStringNTPDay(i), ntp_days[i]);
    }
    // An index past the end gives the first word of its list, so a caller can't tell month 12 from
    // month 0 by the text and must check the range first.
    EXPECT_STREQ(decod_getStringMonth(12), "Jan");
    EXPECT_STREQ(decod_getStringMonth(255), "Jan");
    EXPECT_STREQ(decod_getStringWeekNo(5), "1st");
    EXPECT_STREQ(decod_getStringWeekDay(7), "Sun");
    EXPECT_STREQ(decod_getStringNTPWeek(5), "First");
    EXPECT_STREQ(decod_getStringNTPMonth(12), "January");
    EXPECT_STREQ(decod_getStringNTPDay(7), "Sunday");
    // This compares addresses, not characters: two calls with the same index must return the same
    // pointer.
    EXPECT_EQ(decod_getStringMonth(3), decod_getStringMonth(3));
}

}  // namespace
