#include "platform/calendar.h"

namespace vz::platform {

static_assert(sizeof(std::time_t) >= 8, "stamps up to the year 3000 need a 64-bit time_t");

bool convert_stamp(int64_t stamp, std::tm* out, Convert how) noexcept {
    if (out == nullptr || how == nullptr || !calendar_stamp(stamp)) return false;
    const std::time_t t = static_cast<std::time_t>(stamp);
    std::tm tm{};
    if (how(&t, &tm) == nullptr) return false;
    *out = tm;
    return true;
}

// Days since 1970-01-01 to a date, counted in eras of 400 years (146097
// days) from 0000-03-01, so that the leap day ends each year of the count.
bool utc_date(int64_t stamp, CivilDate* out) noexcept {
    if (out == nullptr || !calendar_stamp(stamp)) return false;
    constexpr int64_t kDay = 86400, kEra = 146097, kEpochFromMarch0 = 719468;
    const int64_t z = stamp / kDay + kEpochFromMarch0;  // the stamp is not negative
    const int64_t era = z / kEra;
    const int64_t doe = z - era * kEra;                                          // 0..146096
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365, from March 1
    const int64_t mp = (5 * doy + 2) / 153;                                      // 0..11, March = 0
    const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    out->day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    out->month = month;
    out->year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return true;
}

}  // namespace vz::platform
