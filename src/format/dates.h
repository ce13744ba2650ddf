// Date text, the local date-and-time text and the calendar-date check, for
// the families that show stored dates and stamps (event time stamps, battery
// and UPS dates).
#pragma once

#include <cstdint>

namespace vz {

// "Mar 7, 2024"; "N/A" (bounded copy) for month 0 and day 0; "Month(13) 1,
// 2024" for any other month outside 1..12. Day and year are shown as given.
// The result of the bounded formatting, or of the bounded copy for "N/A".
int date_text(char* text, uint32_t size, uint32_t month, uint32_t day, uint32_t year) noexcept;

// "Mar 7, 2024 09:05:03": the stamp in the host's local time zone, the date
// as date_text writes it. A stamp the calendar refuses is written by the
// format `refused`, which takes the stamp's low 32 bits as one unsigned
// value, and gives DECOD_ERR_INVALID_TIME; otherwise DECOD_OK, also when the
// text did not fit.
uint32_t local_stamp_text(char* text, uint32_t size, int64_t stamp, const char* refused) noexcept;

// True when the day exists in the month (1..12) of the year. Every year
// divisible by 4 is a leap year; there is no century rule.
bool is_calendar_date(int32_t year, uint32_t month, uint32_t day) noexcept;

}  // namespace vz
