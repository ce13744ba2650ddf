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

// The package id of a CPU, its file opened relative to the topology
// directory the walk has open, so every file read lies in the tree that
// directory is.
Read package_id(int root_fd, const char* cpu, long* id) noexcept {
    char path[512];
    const int n = std::snprintf(path, sizeof path, "%s/topology/physical_package_id", cpu);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) return Read::kFailed;
    const int fd = ::openat(root_fd, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Read::kAbsent : Read::kFailed;
    // A package id is a short decimal number: a file that fills the buffer
    // is not one (and is not cut to one).
    char text[32];
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    if (got <= 0 || static_cast<size_t>(got) >= sizeof text) return Read::kFailed;
    text[got] = '\0';
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || (*end != '\0' && *end != '\n')) return Read::kFailed;
    *id = v;
    return Read::kId;
}

}  // namespace

int processor_packages(const char* root) noexcept {
    if (root == nullptr) return -1;
    DIR* dir = ::opendir(root);
    if (dir == nullptr) return -1;
    const int root_fd = ::dirfd(dir);
    int packages = 0;
    long first = 0;
    bool failed = false;
    while (!failed && packages < 2) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (e == nullptr) {
            failed = errno != 0;
            break;
        }
        if (!is_cpu_entry(e->d_name)) continue;
        long id = 0;
        switch (package_id(root_fd, e->d_name, &id)) {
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
