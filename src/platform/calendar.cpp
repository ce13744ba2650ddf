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

}  // namespace vz::platform
