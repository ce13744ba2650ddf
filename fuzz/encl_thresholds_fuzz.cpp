// The threshold file reader over arbitrary file contents, written to
// thres.xml in a settings directory of the target's own. The enclosure is a
// 'W' with controller 0x0805 or the type and controller the input's last
// bytes give, with the maker and sensor index from them too.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#if defined(_WIN32)
#include <direct.h>
#include <io.h>
#include <process.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

namespace {

#if defined(_WIN32)
// No mkdtemp: the temporary folder and the process id name it.
char g_dir[300];
char g_file[sizeof g_dir + 16];
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;

bool make_directory() {
    const char* tmp = std::getenv("TEMP");
    const int n = std::snprintf(g_dir, sizeof g_dir, "%s\\vzencl-fuzz-%d", tmp != nullptr ? tmp : ".", ::_getpid());
    return n > 0 && static_cast<size_t>(n) < sizeof g_dir && ::_mkdir(g_dir) == 0 &&
           ::_putenv_s("VZ_AGENT_SETTING_PATH", g_dir) == 0;
}
#else
char g_dir[] = "/tmp/vzencl-fuzz-XXXXXX";
char g_file[sizeof g_dir + 16];
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;

bool make_directory() { return ::mkdtemp(g_dir) != nullptr && ::setenv("VZ_AGENT_SETTING_PATH", g_dir, 1) == 0; }
#endif

void remove_directory() {
    ::unlink(g_file);
    ::rmdir(g_dir);
}

// The directory, made once, named by the settings variable and removed at
// exit.
const char* settings_file() {
    static const bool made = [] {
        if (!make_directory()) __builtin_trap();
        std::snprintf(g_file, sizeof g_file, "%s/thres.xml", g_dir);
        std::atexit(remove_directory);
        return true;
    }();
    (void)made;
    return g_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = ::open(settings_file(), kWriteFlags, 0600);
    if (fd < 0) __builtin_trap();
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) __builtin_trap();
        done += static_cast<size_t>(n);
    }
    ::close(fd);

    const vzf::Input in{data, size};
    uint8_t info[38] = {};
    for (int k = 0; k < 2; ++k) {
        info[14] = k == 0 ? 'W' : in.key8(0);
        const uint16_t ctrl = k == 0 ? uint16_t{0x0805} : in.key16(1);
        info[28] = static_cast<uint8_t>(ctrl & 0xFF);
        info[29] = static_cast<uint8_t>(ctrl >> 8);
        info[37] = in.key8(3);
        char text[40];
        uint8_t warning = 0, critical = 0;
        for (uint8_t index : {uint8_t{0}, uint8_t{1}, uint8_t{31}, in.key8(4)})
            decod_getEnclTempSensorLocation2(reinterpret_cast<const EnclInfo*>(info), text, 1 + index % sizeof text,
                                             index, &warning, &critical);
    }
    return 0;
}
