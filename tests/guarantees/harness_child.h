// The child process of one null-pointer probe: it runs the call, compares
// the output area with its state before the call and sends both back.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vzg {

template <class Call>
bool Harness::in_child(Call call, Outcome& o, std::string& crash) {
    snapshot_ = arena_;
    int fds[2];
    if (::pipe(fds) != 0) {
        crash = "no pipe";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        crash = "no fork";
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // A crash report of the sanitizers would only repeat the finding.
        const int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) ::dup2(null_fd, 2);
        const Outcome result = call();
        const ssize_t n = ::write(fds[1], &result, sizeof result);
        ::_exit(n == static_cast<ssize_t>(sizeof result) ? 0 : 3);
    }
    ::close(fds[1]);
    return wait_child(pid, fds[0], o, crash);
}

}  // namespace vzg
