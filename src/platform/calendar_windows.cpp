// Local time with the Windows C runtime's checked call, which takes its
// arguments the other way round and reports a refusal by an error number.
#include "platform/calendar.h"

namespace vz::platform {
namespace {

std::tm* local(const std::time_t* stamp, std::tm* out) noexcept {
    return ::localtime_s(out, stamp) == 0 ? out : nullptr;
}

}  // namespace

bool local_time(int64_t stamp, std::tm* out) noexcept { return convert_stamp(stamp, out, local); }

}  // namespace vz::platform
