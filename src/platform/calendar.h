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

// A conversion of the C library: the broken-down time of *stamp written to
// *out and out returned, or null when it refuses the stamp.
using Convert = std::tm* (*)(const std::time_t* stamp, std::tm* out);

// The refusal rule around one conversion: false (out untouched) when out or
// how is null, when the stamp lies outside the range or when how refuses
// it. local_time is this with the host's call; tests pass a
// conversion of their own to reach the refusal paths.
bool convert_stamp(int64_t stamp, std::tm* out, Convert how) noexcept;

// Broken-down local time of the stamp; false (out untouched) when refused,
// also when the C library refuses it: localtime_r on POSIX systems,
// localtime_s on Windows. That call is the one way to local time. On POSIX
// systems it is also a seam for tests: a test program that defines its own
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
