// Calendar conversion of time stamps (seconds since 1970-01-01 00:00:00 UTC)
// into broken-down time, in the host's local time zone and in UTC. Every
// conversion of the library goes through here, so they all refuse the same
// stamps: negative ones and those after the end of the year 3000 (UTC), the
// range the management platform's own calendar functions accept.
#pragma once

#include <cstdint>
#include <ctime>

namespace vz::platform {

// 3000-12-31 23:59:59 UTC, the last stamp that converts.
inline constexpr int64_t kLastCalendarStamp = 32535215999;

// True when the stamp lies in the range that converts.
constexpr bool calendar_stamp(int64_t stamp) noexcept { return stamp >= 0 && stamp <= kLastCalendarStamp; }

// Broken-down local time of the stamp; false (out untouched) when refused,
// also when the C library's localtime_r refuses it. That call is the one way
// to local time, and its seam for tests: a test program that defines its own
// localtime_r reaches every refusal path behind this function.
bool local_time(int64_t stamp, std::tm* out) noexcept;

// A calendar date: month 1..12, day 1..31.
struct CivilDate {
    int year;
    unsigned month;
    unsigned day;
};

// The UTC date of the stamp, in the Gregorian calendar as the C library's
// gmtime_r gives it; false (out untouched) when refused. Computed from the
// day number: a UTC day has 86400 seconds, and no time zone or lock is
// involved.
bool utc_date(int64_t stamp, CivilDate* out) noexcept;

}  // namespace vz::platform
