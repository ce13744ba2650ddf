// Opening a file the library reads: only a regular file counts, and opening
// never blocks (a FIFO, a device or a directory of that name is absent).
#pragma once

#include <cstdint>

namespace vz::platform {

// Files above this size are not read: a settings file is a few kilobytes,
// and each call reads its file anew.
inline constexpr int64_t kMaxSettingsFileSize = 1 << 20;

// A C library descriptor open read-only on the regular file at path
// (close-on-exec on POSIX systems, binary on Windows), or -1 when the path is null, absent, unreadable, not a regular file or
// larger than kMaxSettingsFileSize.
int open_regular_file(const char* path) noexcept;

// Closes a descriptor that open_regular_file returned.
void close_file(int fd) noexcept;

}  // namespace vz::platform
