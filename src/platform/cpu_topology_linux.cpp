/*
 * Walks the entries of root, reads one package id for each CPU entry and compares it with the
 * first id found. A missing id file only skips that CPU, while another read failure ends the walk
 * and makes the answer -1, even if a package was already counted. Keeping the first id is enough,
 * since the walk ends at the first one that differs.
 */
#include "platform/cpu_topology.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vz::platform {
namespace {

// "cpu" followed by digits only (not cpufreq, cpuidle ...).
bool is_cpu_entry(const char* name) noexcept {
    if (std::strncmp(name, "cpu", 3) != 0 || name[3] == '\0') return false;
    for (const char* p = name + 3; *p != '\0'; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

enum class Read { kId, kAbsent, kFailed };

Read package_id(const char* root, const char* cpu, long* id) noexcept {
    char path[512];
    const int n = std::snprintf(path, sizeof path, "%s/%s/topology/physical_package_id", root, cpu);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) return Read::kFailed;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Read::kAbsent : Read::kFailed;
    char text[32];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return Read::kFailed;
    text[got] = '\0';
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The number must be followed by the end of the text or a newline: "0\n" gives 0, while "0-3"
    // fails.
    if (end == text || errno != 0 || (*end != '\0' && *end != '\n')) return Read::kFailed;
    *id = v;
    return Read::kId;
}

}  // namespace

int processor_packages(const char* root) noexcept {
    if (root == nullptr) return -1;
    DIR* dir = ::opendir(root);
    if (dir == nullptr) return -1;
    int packages = 0;
    long first = 0;
    bool failed = false;
    while (!failed && packages < 2) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared on each pass because package_id can leave ENOENT behind.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (e == nullptr) {
            failed = errno != 0;
            break;
        }
        if (!is_cpu_entry(e->d_name)) continue;
        long id = 0;
        switch (package_id(root, e->d_name, &id)) {
            case Read::kAbsent: break;
            case Read::kFailed: failed = true; break;
            case Read::kId:
                if (packages == 0) {
                    first = id;
                    packages = 1;
                } else if (id != first) {
                    packages = 2;
                }
                break;
        }
    }
    ::closedir(dir);
    if (failed || packages == 0) return -1;
    return packages;
}

}  // namespace vz::platform
