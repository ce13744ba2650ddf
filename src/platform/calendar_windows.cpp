// Calendar conversion with the Windows C runtime's checked calls, which
// take their arguments the other way round and report a refusal by an
// error number.
#include "platform/calendar.h"

namespace vz::platform {
namespace {

std::tm* local(const std::time_t* stamp, std::tm* out) noexcept {
    return ::localtime_s(out, stamp) == 0 ? out : nullptr;
}

std::tm* utc(const std::time_t* stamp, std::tm* out) noexcept { return ::gmtime_s(out, stamp) == 0 ? out : nullptr; }

}  // namespace

bool local_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, local); }

bool utc_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, utc); }

}  // namespace vz::platform
