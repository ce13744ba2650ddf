// Calendar conversion with the POSIX C library's reentrant calls.
#include "platform/calendar.h"

namespace vz::platform {

bool local_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, ::localtime_r); }

bool utc_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, ::gmtime_r); }

}  // namespace vz::platform
