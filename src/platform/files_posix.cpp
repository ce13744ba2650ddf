#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz::platform {

int open_regular_file(const char* path) noexcept {
    if (path == nullptr || path[0] == '\0') return -1;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer;
    // O_NOCTTY: a terminal never becomes the host's controlling terminal.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSettingsFileSize) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void close_file(int fd) noexcept {
    if (fd >= 0) ::close(fd);
}

}  // namespace vz::platform
