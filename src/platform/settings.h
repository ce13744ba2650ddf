// The management agent's settings directory and the paths of files in it.
// The directory comes from the environment variable VZ_AGENT_SETTING_PATH,
// else from the directory the library was built with (empty by default),
// else there is none and a file is looked for by its bare name in the
// current directory. Paths are joined with the host's separator ("/", on
// Windows "\") and must fit 260 bytes with their terminator; a path that
// does not fit is never shortened (a cut path would name another file).
#pragma once

#include <cstddef>

namespace vz::platform {

inline constexpr size_t kPathCapacity = 260;
inline constexpr const char* kSettingPathVariable = "VZ_AGENT_SETTING_PATH";
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

enum class PathKind {
    kJoined,   // directory, separator, name
    kBare,     // no settings directory: the name alone
    kTooLong,  // the directory or the joined path does not fit: no path
};

// The joining rule on its own (the test seam): env_value is the variable's
// value or null, build_default the built-in directory (may be empty). On
// kJoined and kBare, path holds the zero-terminated path; on kTooLong it
// holds the empty text.
PathKind settings_file_path_from(const char* env_value, const char* build_default, const char* name,
                                 char (&path)[kPathCapacity]) noexcept;

// The same with the process environment and the built-in directory.
PathKind settings_file_path(const char* name, char (&path)[kPathCapacity]) noexcept;

}  // namespace vz::platform
