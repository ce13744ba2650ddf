// The process environment and the host's time zone, the same calls on
// POSIX systems and on Windows (whose C runtime has neither setenv nor
// unsetenv): the library reads the variables through the C runtime the
// test program shares with it.
#pragma once

#include <cstdlib>
#include <ctime>

namespace vzt {

// Sets the variable, or removes it when value is null; true on success.
inline bool set_env(const char* name, const char* value) {
#if defined(_WIN32)
    return ::_putenv_s(name, value != nullptr ? value : "") == 0;
#else
    return (value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name)) == 0;
#endif
}

// Makes the C runtime read TZ anew.
inline void reread_time_zone() {
#if defined(_WIN32)
    ::_tzset();
#else
    ::tzset();
#endif
}

}  // namespace vzt
