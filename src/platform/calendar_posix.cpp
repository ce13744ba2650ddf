// Local time with the POSIX C library's reentrant call.
#include "platform/calendar.h"

namespace vz::platform {

bool local_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, ::localtime_r); }

}  // namespace vz::platform
