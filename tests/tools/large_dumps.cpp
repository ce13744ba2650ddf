// Large dumps through every view. Each view reads dumps of 1, 8 and 64 MiB
// with a valid header and an all-zero payload (the shape that once made the
// controller view grow to 24 GB, and the array and spare views run for
// minutes), as text and as JSON, with its output thrown away. Passes when
// the processor time per MiB (the best of two rounds) at 64 MiB is within
// 1.5x of that at the smaller sizes, and the peak memory stays within twice the dump and a
// fixed allowance. A sparse file of 5 GiB must be refused at once.
//
//   vzi_large_dumps <inspector> <sample dumps folder> <work folder>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;      // wall time
    double cpu_seconds = 0;  // user and system time of the run: what the
                             // checks compare, as other work on a shared
                             // machine moves the wall time

    long peak_kib = 0;
    int status = -1;
};

// Runs the command with its output sent to /dev/null.
Run run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run r;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peak_kib = usage.ru_maxrss;
    r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// A dump of `size` bytes: a header whose dataLength covers the rest, then
// zeros (a sparse file, written at once).
bool write_dump(const std::string& path, uint64_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    uint8_t header[64] = {};
    const uint64_t data = size - 64;
    for (int i = 0; i < 4; ++i) header[36 + i] = static_cast<uint8_t>(data >> (8 * i));
    const bool ok = write(fd, header, sizeof header) == sizeof header && ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    return ok;
}

struct View {
    const char* name;
    std::vector<std::string> args;  // "{}" is the large dump
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vzi_large_dumps <inspector> <sample dumps> <work folder>\n");
        return 2;
    }
    const std::string inspector = argv[1], samples = argv[2], work = argv[3];
    mkdir(work.c_str(), 0755);
    const std::string caps = samples + "/ctrl_caps.bin", limits = samples + "/ctrl_limits.bin";
    const std::vector<View> views = {
        {"ctrl", {"ctrl", "{}"}},
        {"ld", {"ld", "{}"}},
        {"ld --settings", {"ld", "--settings", "{}"}},
        {"pd", {"pd", "{}"}},
        {"array", {"array", "{}", "--caps", caps, "--limits", limits}},
        {"spares", {"spares", "{}"}},
        {"spares --config <large>", {"spares", samples + "/array_spares.bin", "--config", "{}"}},
        {"spares <large> --config", {"spares", "{}", "--config", samples + "/array_cfg.bin"}},
        {"encl", {"encl", "{}", "--status", samples + "/encl_w_status.bin"}},
        {"encl --status <large>", {"encl", samples + "/encl_w_info.bin", "--status", "{}"}},
        {"ups", {"ups", "{}"}},
        {"stats", {"stats", "{}", "--kind", "1"}},
        {"stats --perf", {"stats", "{}", "--perf", "--kind", "3"}},
        {"assn", {"assn", "{}"}},
        {"events --stamp-offset 0", {"events", "{}", "--stamp-offset", "0"}},
        {"progress migration --id 1", {"progress", "migration", "{}", "--id", "1"}},
        {"sas", {"sas", "{}"}},
        {"iscsi tcpip", {"iscsi", "tcpip", "{}", "--flags-at", "4"}},
        {"iscsi node-settings", {"iscsi", "node-settings", "{}", "--flags-at", "4"}},
        {"iscsi node-info", {"iscsi", "node-info", "{}"}},
    };
    const uint64_t sizes_mib[] = {1, 8, 64};
    bool ok = true;

    std::printf("%-26s %-5s %12s %12s %12s %10s\n", "view", "form", "cpu s/MiB 1", "cpu s/MiB 8", "cpu s/MiB 64",
                "peak MiB");
    for (const View& v : views) {
        for (const bool json : {false, true}) {
            // Rounds over the three sizes, the best time of each size kept:
            // a change of load on the shared machine then falls on every size.
            double best[3] = {1e9, 1e9, 1e9};
            long peak = 0;
            const std::string dump = work + "/large.bin";
            for (int round = 0; round < 2; ++round)
                for (int s = 0; s < 3; ++s) {
                    if (!write_dump(dump, sizes_mib[s] << 20)) {
                        std::fprintf(stderr, "cannot write %s\n", dump.c_str());
                        return 2;
                    }
                    std::vector<std::string> args = {inspector};
                    if (json) args.push_back("--json");
                    for (const std::string& a : v.args) args.push_back(a == "{}" ? dump : a);
                    const Run r = run(args);
                    if (r.status != 0) {
                        std::printf("FAIL %s%s on %llu MiB: exit status %d\n", v.name, json ? " --json" : "",
                                    static_cast<unsigned long long>(sizes_mib[s]), r.status);
                        ok = false;
                    }
                    best[s] = std::min(best[s], r.cpu_seconds);
                    if (s == 2) peak = std::max(peak, r.peak_kib);
                }
            double per_mib[3];
            for (int s = 0; s < 3; ++s) per_mib[s] = best[s] / static_cast<double>(sizes_mib[s]);
            std::printf("%-26s %-5s %12.4f %12.4f %12.4f %10ld\n", v.name, json ? "json" : "text", per_mib[0],
                        per_mib[1], per_mib[2], peak / 1024);
            // Flat within 1.5x: the time per MiB at 64 MiB against the smaller
            // sizes (a walk that starts again from the buffer's start for
            // each record grows eightfold from 8 to 64 MiB).
            if (per_mib[2] > 1.5 * std::max(per_mib[0], per_mib[1])) {
                std::printf("FAIL %s: time per MiB grows up to 64 MiB\n", v.name);
                ok = false;
            }
            if (peak > 2 * 64 * 1024 + 48 * 1024) {
                std::printf("FAIL %s: peak memory %ld MiB for a 64 MiB dump\n", v.name, peak / 1024);
                ok = false;
            }
        }
    }

    // A sparse file of 5 GiB is refused by its size, before it is read.
    const std::string huge = work + "/huge.bin";
    const int fd = open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(5ull << 30)) != 0) return 2;
    close(fd);
    const Run r = run({inspector, "ctrl", huge});
    std::printf("5 GiB sparse file: exit status %d after %.3f s, peak %ld MiB\n", r.status, r.seconds,
                r.peak_kib / 1024);
    if (r.status != 2 || r.seconds > 2.0 || r.peak_kib > 64 * 1024) {
        std::printf("FAIL the 5 GiB file is not refused at once\n");
        ok = false;
    }
    unlink(huge.c_str());
    unlink((work + "/large.bin").c_str());
    std::printf(ok ? "every view linear, memory bounded\n" : "FAILED\n");
    return ok ? 0 : 1;
}
