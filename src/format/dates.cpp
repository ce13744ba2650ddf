// Dates and time stamps: the month, week and week-day vocabularies, date and
// date-and-time texts, the next daily schedule time, and the parsers of
// time-of-day, date and daylight-saving texts.
#include "format/dates.h"

#include <cstring>
#include <ctime>
#include <span>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/numfield.h"
#include "frame/text.h"
#include "platform/calendar.h"
#include "vzdecode.h"

namespace {

// Month abbreviations, 0 = January: the daylight-saving months, and the
// names of dates (whose months count from 1).
constexpr vz::CodeText kMonths[] = {{0, "Jan"}, {1, "Feb"}, {2, "Mar"},  {3, "Apr"},
                                    {4, "May"}, {5, "Jun"}, {6, "Jul"},  {7, "Aug"},
                                    {8, "Sep"}, {9, "Oct"}, {10, "Nov"}, {11, "Dec"}};
static_assert(vz::sorted_unique(kMonths));

// Week of the month of a daylight-saving rule.
constexpr vz::CodeText kWeeks[] = {{0, "1st"}, {1, "2nd"}, {2, "3rd"}, {3, "4th"}, {4, "Last"}};
static_assert(vz::sorted_unique(kWeeks));

constexpr vz::CodeText kWeekDays[] = {{0, "Sun"}, {1, "Mon"}, {2, "Tues"}, {3, "Wed"},
                                      {4, "Thur"}, {5, "Fri"}, {6, "Sat"}};
static_assert(vz::sorted_unique(kWeekDays));

// The NTP settings' words.
constexpr vz::CodeText kNtpWeeks[] = {{0, "First"}, {1, "Second"}, {2, "Third"}, {3, "Forth"}, {4, "Last"}};
static_assert(vz::sorted_unique(kNtpWeeks));

constexpr vz::CodeText kNtpMonths[] = {{0, "January"},   {1, "February"}, {2, "March"},     {3, "April"},
                                       {4, "May"},       {5, "June"},     {6, "July"},      {7, "August"},
                                       {8, "September"}, {9, "October"},  {10, "November"}, {11, "December"}};
static_assert(vz::sorted_unique(kNtpMonths));

constexpr vz::CodeText kNtpDays[] = {{0, "Sunday"},   {1, "Monday"}, {2, "Tuesday"}, {3, "Wednesday"},
                                     {4, "Thursday"}, {5, "Friday"}, {6, "Saturday"}};
static_assert(vz::sorted_unique(kNtpDays));

// A vocabulary word; an index outside the table gives its first word.
template <const auto& Table>
const char* word(uint8_t index) noexcept {
    return vz::code_text<Table>(index, Table[0].text);
}

// The text of a stamp that the calendar refuses: a format of one unsigned
// value, the stamp's low 32 bits.
constexpr const char* kInvalidStamp = "invalid time stamp (0x%x)";

void refused_stamp(char* text, uint32_t size, const char* refused, int64_t stamp) noexcept {
    vz::format(text, size, refused, static_cast<unsigned>(static_cast<uint64_t>(stamp)));
}

// The forms of a date, each followed by one clock: month 1..12 by name
// ("Mar 7, 2024"), another month by number ("Month(13) 1, 2024"), and month 0
// with day 0, a date that was never set ("N/A"). A date and its clock are one
// format, so each text is formatted in one pass. Every form takes the clock's
// hour, minute and second last; a clock that shows fewer leaves the rest
// unread.
struct DateForms {
    const char* named;     // month name, day, year, clock
    const char* numbered;  // month number, day, year, clock
    const char* unset;     // clock
};

// The event stamps' form, on a cache line of its own: the C library reads a
// format again at each conversion, and a form that straddles two lines cost
// a fifth more per stamp (121 against 146 ns a call, measured).
alignas(64) constexpr char kNamedDateTime[] = "%s %d, %04d %02d:%02d:%02d";
#define VZ_DATE_FORMS(clock) {"%s %d, %04d" clock, "Month(%d) %d, %04d" clock, "N/A" clock}
constexpr DateForms kDate = VZ_DATE_FORMS("");
constexpr DateForms kDateTime = {kNamedDateTime, "Month(%d) %d, %04d %02d:%02d:%02d", "N/A %02d:%02d:%02d"};
#undef VZ_DATE_FORMS

struct Clock {
    int hour, minute, second;
};

constexpr bool never_set(uint32_t month, uint32_t day) noexcept { return month == 0 && day == 0; }

// The date in its form with the clock after it: the result of the bounded
// formatting. Day and year are shown as given.
int dated_text(char* text, uint32_t size, const DateForms& forms, uint32_t month, uint32_t day, uint32_t year,
               Clock c) noexcept {
    if (never_set(month, day)) return vz::format(text, size, forms.unset, c.hour, c.minute, c.second);
    const int d = static_cast<int>(day), y = static_cast<int>(year);
    if (month >= 1 && month <= 12)
        return vz::format(text, size, forms.named, word<kMonths>(static_cast<uint8_t>(month - 1)), d, y, c.hour,
                          c.minute, c.second);
    return vz::format(text, size, forms.numbered, static_cast<int>(month), d, y, c.hour, c.minute, c.second);
}

// The date of a broken-down time with its clock. Month and year are counted
// in unsigned arithmetic, which no field value can overflow.
void tm_text(char* text, uint32_t size, const DateForms& forms, const std::tm& tm) noexcept {
    dated_text(text, size, forms, static_cast<uint32_t>(tm.tm_mon) + 1u, static_cast<uint32_t>(tm.tm_mday),
               static_cast<uint32_t>(tm.tm_year) + 1900u, {tm.tm_hour, tm.tm_min, tm.tm_sec});
}

// Cuts the text at its first sep (a zero byte over it) and returns the text
// after it, or null when there is no sep.
char* cut(char* text, char sep) noexcept {
    char* p = std::strchr(text, sep);
    if (p == nullptr) return nullptr;
    *p = '\0';
    return p + 1;
}

// A field read as a decimal number, compared as unsigned with lo..hi (so a
// negative number never passes).
bool read_in_range(const char* field, uint32_t lo, uint32_t hi, uint32_t* value) noexcept {
    int32_t v = 0;
    if (!vz::read_decimal(field, &v)) return false;
    const uint32_t u = static_cast<uint32_t>(v);
    if (u < lo || u > hi) return false;
    *value = u;
    return true;
}

}  // namespace

namespace vz {

int date_text(char* text, uint32_t size, uint32_t month, uint32_t day, uint32_t year) noexcept {
    if (never_set(month, day)) return copy(text, size, kDate.unset);  // the bounded copy's result
    return dated_text(text, size, kDate, month, day, year, {0, 0, 0});
}

uint32_t local_stamp_text(char* text, uint32_t size, int64_t stamp, const char* refused) noexcept {
    std::tm tm;
    if (!platform::local_time(stamp, &tm)) {
        refused_stamp(text, size, refused, stamp);
        return DECOD_ERR_INVALID_TIME;
    }
    tm_text(text, size, kDateTime, tm);
    return DECOD_OK;
}

bool is_calendar_date(int32_t year, uint32_t month, uint32_t day) noexcept {
    if (day < 1 || day > 31) return false;
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return true;
        case 4: case 6: case 9: case 11:
            return day <= 30;
        case 2:
            return day <= (year % 4 == 0 ? 29u : 28u);
        default:
            return false;
    }
}

}  // namespace vz

extern "C" {

const char* decod_getStringMonth(uint8_t index) noexcept { return word<kMonths>(index); }
const char* decod_getStringWeekNo(uint8_t index) noexcept { return word<kWeeks>(index); }
const char* decod_getStringWeekDay(uint8_t index) noexcept { return word<kWeekDays>(index); }
const char* decod_getStringNTPWeek(uint8_t index) noexcept { return word<kNtpWeeks>(index); }
const char* decod_getStringNTPMonth(uint8_t index) noexcept { return word<kNtpMonths>(index); }
const char* decod_getStringNTPDay(uint8_t index) noexcept { return word<kNtpDays>(index); }

int decod_getStringDate(char* text, uint32_t size, uint8_t month, uint8_t day, uint16_t year) noexcept {
    return vz::date_text(text, size, month, day, year);
}

uint32_t decod_getStringTime(char* text, uint32_t size, int64_t stamp) noexcept {
    return vz::local_stamp_text(text, size, stamp, kInvalidStamp);
}

uint32_t decod_getStringLocalTime(char* text, uint32_t size, int64_t stamp) noexcept {
    return vz::local_stamp_text(text, size, stamp, kInvalidStamp);
}

// The daily run at 02:05 UTC: today while it is still to come (up to
// 02:05:59), else tomorrow. A UTC day has 86400 seconds, so the run's own
// stamp follows from the stamp and one conversion gives its date, always a
// named month. A stamp the calendar refuses, or one whose run lies beyond it,
// gets the same text as in the date-and-time texts. The run of a stamp past
// the calendar lies past it too, so the stamp is checked against the
// calendar's range before the run is computed: the run's arithmetic then
// stays far from the ends of the stamp's type, and the conversion checks the
// run itself.
uint32_t decod_getStringScheduleTime(char* text, uint32_t size, int64_t stamp) noexcept {
    constexpr int64_t kDay = 86400, kRun = 2 * 3600 + 5 * 60, kRunOver = kRun + 60;
    vz::platform::CivilDate date;
    if (vz::platform::calendar_stamp(stamp)) {
        const int64_t time_of_day = stamp % kDay;
        const int64_t run = stamp - time_of_day + kRun + (time_of_day < kRunOver ? 0 : kDay);
        if (vz::platform::utc_date(run, &date)) {
            vz::format(text, size, "%s %d, %04d 02:05 AM", word<kMonths>(static_cast<uint8_t>(date.month - 1)),
                       static_cast<int>(date.day), date.year);
            return DECOD_OK;
        }
    }
    refused_stamp(text, size, kInvalidStamp, stamp);
    return DECOD_OK;
}

// hour:minute:second. Each value is stored once it has passed its check.
uint32_t decod_retrieveTime(char* text, uint32_t* hour, uint32_t* minute, uint32_t* second) noexcept {
    if (text == nullptr || hour == nullptr || minute == nullptr || second == nullptr)
        return DECOD_ERR_INVALID_TIME;
    char* rest = cut(text, ':');
    uint32_t v = 0;
    if (rest == nullptr || !read_in_range(text, 0, 23, &v)) return DECOD_ERR_INVALID_TIME;
    *hour = v;
    char* last = cut(rest, ':');
    if (last == nullptr || !read_in_range(rest, 0, 59, &v)) return DECOD_ERR_INVALID_TIME;
    *minute = v;
    if (!read_in_range(last, 0, 59, &v)) return DECOD_ERR_INVALID_TIME;
    *second = v;
    return DECOD_OK;
}

// year/month/day within the firmware clock's range 1970..2037.
uint32_t decod_retrieveDate(char* text, uint32_t* year, uint32_t* month, uint32_t* day) noexcept {
    if (text == nullptr || year == nullptr || month == nullptr || day == nullptr) return DECOD_ERR_INVALID_DATE;
    char* rest = cut(text, '/');
    uint32_t y = 0, m = 0;
    if (rest == nullptr || !read_in_range(text, 1970, 2037, &y)) return DECOD_ERR_INVALID_DATE;
    *year = y - 1900;
    char* last = cut(rest, '/');
    if (last == nullptr || !read_in_range(rest, 1, 12, &m)) return DECOD_ERR_INVALID_DATE;
    *month = m - 1;
    int32_t d = 0;
    if (!vz::read_decimal(last, &d) || !vz::is_calendar_date(static_cast<int32_t>(y), m, static_cast<uint32_t>(d)))
        return DECOD_ERR_INVALID_DATE;
    *day = static_cast<uint32_t>(d);
    return DECOD_OK;
}

// month-week-day, month-day or day, each field a whole word of its
// vocabulary in any letter case.
uint32_t decod_retrieveDSTDate(char* text, uint8_t* month, uint8_t* week, uint8_t* week_day) noexcept {
    if (text == nullptr || month == nullptr || week == nullptr || week_day == nullptr ||
        strnlen(text, 16) > 15)
        return DECOD_ERR_INVALID_KEYWORD;
    char* field = text;
    if (char* rest = cut(field, '-')) {
        const vz::CodeText* m = vz::find_keyword(kMonths, field);
        if (m == nullptr) return DECOD_ERR_INVALID_KEYWORD;
        *month = static_cast<uint8_t>(m->code);
        field = rest;
        if (char* last = cut(field, '-')) {
            const vz::CodeText* w = vz::find_keyword(kWeeks, field);
            if (w == nullptr) return DECOD_ERR_INVALID_KEYWORD;
            *week = static_cast<uint8_t>(w->code);
            field = last;
        }
    }
    const vz::CodeText* d = vz::find_keyword(kWeekDays, field);
    if (d == nullptr) return DECOD_ERR_INVALID_KEYWORD;
    *week_day = static_cast<uint8_t>(d->code);
    return DECOD_OK;
}

}  // extern "C"
