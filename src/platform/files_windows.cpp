// Opening a file the library reads, on Windows: the path must name an
// existing file that is not a directory by its attributes, and the opened
// handle must be a file on disk (a pipe, the console or a device such as
// NUL is refused before anything is read). Opening a pipe whose instances
// are all busy fails at once instead of waiting.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/files.h"

namespace vz::platform {

int open_regular_file(const char* path) noexcept {
    if (path == nullptr || path[0] == '\0') return -1;
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return -1;
    // Others may go on reading, writing, renaming or deleting the file.
    const HANDLE h = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    LARGE_INTEGER size{};
    if (::GetFileType(h) != FILE_TYPE_DISK || ::GetFileSizeEx(h, &size) == 0 || size.QuadPart > kMaxSettingsFileSize) {
        ::CloseHandle(h);
        return -1;
    }
    // A C runtime descriptor for the parser, reading bytes as they are
    // (no text-mode translation); closing it closes the handle.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) ::CloseHandle(h);
    return fd;
}

void close_file(int fd) noexcept {
    if (fd >= 0) ::_close(fd);
}

}  // namespace vz::platform
