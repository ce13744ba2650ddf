#include "platform/calendar.h"

namespace vz::platform {

static_assert(sizeof(std::time_t) >= 8, "stamps up to the year 3000 need a 64-bit time_t");

namespace {

using Convert = std::tm* (*)(const std::time_t*, std::tm*);

bool convert(int64_t stamp, std::tm* out, Convert how) noexcept {
    if (out == nullptr || !calendar_stamp(stamp)) return false;
    const std::time_t t = static_cast<std::time_t>(stamp);
    std::tm tm{};
    if (how(&t, &tm) == nullptr) return false;
    *out = tm;
    return true;
}

}  // namespace

bool local_time(int64_t stamp, std::tm* out) noexcept { return convert(stamp, out, ::localtime_r); }

bool utc_time(int64_t stamp, std::tm* out) noexcept { return convert(stamp, out, ::gmtime_r); }

}  // namespace vz::platform
