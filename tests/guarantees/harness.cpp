/*
 * Compares the output area with its snapshot, collects a probe's outcome from the child process,
 * and formats results for failure messages.
 */
#include "harness.h"

#include <cinttypes>
#include <cstdio>

namespace vzg {

int32_t Harness::first_change(const std::vector<std::pair<size_t, size_t>>& free_ranges) const {
    for (size_t i = 0; i < kArena; ++i) {
        if (arena_[i] == snapshot_[i]) continue;
        bool allowed = false;
        // Ranges are half-open: {1024, 2048} permits a change at byte 2047 but not at 2048.
        for (const auto& [first, end] : free_ranges) allowed = allowed || (i >= first && i < end);
        if (!allowed) return static_cast<int32_t>(i);
    }
    return -1;
}

bool Harness::wait_child(int pid, int fd, Outcome& o, std::string& crash) {
    const ssize_t n = ::read(fd, &o, sizeof o);
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        crash = "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        return false;
    }
    // A short read fails the probe even with exit status 0, since the outcome would be incomplete.
    if (n != static_cast<ssize_t>(sizeof o) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        crash = "crashed (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        return false;
    }
    return true;
}

std::string Harness::hex(int64_t v) {
    char s[32];
    // Negatives stay decimal, so -1 prints as "-1", not sixteen F digits; 26 prints as "0x1A".
    if (v < 0)
        std::snprintf(s, sizeof s, "%" PRId64, v);
    else
        std::snprintf(s, sizeof s, "0x%" PRIX64, static_cast<uint64_t>(v));
    return s;
}

}  // namespace vzg
