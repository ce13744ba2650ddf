/*
 * Chooses a directory, then builds the path in the caller's fixed buffer without allocating.
 * settings_file_path gathers the environment value and the built-in directory, and
 * settings_file_path_from makes the choice and checks the lengths from its arguments alone.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <cstring>

#ifndef VZ_DEFAULT_SETTING_PATH
#define VZ_DEFAULT_SETTING_PATH ""
#endif

namespace vz::platform {
namespace {

bool usable(const char* dir) noexcept { return dir != nullptr && dir[0] != '\0'; }

const char* environment(const char* variable) noexcept {
#if defined(__GLIBC__)
    // A set-user-id host does not take its directory from its caller.
    return ::secure_getenv(variable);
#else
    return std::getenv(variable);
#endif
}

}  // namespace

PathKind settings_file_path_from(const char* env_value, const char* build_default, const char* name,
                                 char (&path)[kPathCapacity]) noexcept {
    // Emptied first, so that every kTooLong return below, including the one for a null name,
    // leaves an empty text.
    path[0] = '\0';
    if (name == nullptr) return PathKind::kTooLong;
    // A variable that is set but empty counts as unset and gives way to build_default.
    const char* dir = usable(env_value) ? env_value : usable(build_default) ? build_default : nullptr;
    const size_t name_len = std::strlen(name);
    if (dir == nullptr) {
        if (name_len >= kPathCapacity) return PathKind::kTooLong;
        std::memcpy(path, name, name_len + 1);
        return PathKind::kBare;
    }
    // Lengths are compared before anything is written, so the sum of two
    // long texts cannot wrap.
    const size_t dir_len = std::strlen(dir);
    // With a directory of 200 bytes, a name of 58 makes 259 and fits with its terminator; a name
    // of 59 makes 260 and is refused.
    if (dir_len >= kPathCapacity || name_len >= kPathCapacity || dir_len + 1 + name_len >= kPathCapacity)
        return PathKind::kTooLong;
    std::memcpy(path, dir, dir_len);
    path[dir_len] = kPathSeparator;
    std::memcpy(path + dir_len + 1, name, name_len + 1);
    return PathKind::kJoined;
}

PathKind settings_file_path(const char* name, char (&path)[kPathCapacity]) noexcept {
    return settings_file_path_from(environment(kSettingPathVariable), VZ_DEFAULT_SETTING_PATH, name, path);
}

}  // namespace vz::platform
