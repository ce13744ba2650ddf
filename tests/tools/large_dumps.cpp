// Large dumps through every view. Each view reads dumps of 1, 8 and 64 MiB
// with a valid header and an all-zero payload (the shape that once made the
// controller view grow to 24 GB, and the array and spare views run for
// minutes), as text and as JSON, with its output thrown away, and prints
// the processor time per MiB of each form, the JSON form's against the
// text's ("ratio", a figure only) and the peak memory. Passes when
// the processor time per MiB (the best of two rounds, or of four when two
// are not flat) at 64 MiB is within 1.5x of that at the smaller sizes, and
// the peak memory stays within twice
// the dump and a fixed allowance; a view that refuses such a dump must do so
// with its exit status, at once at every size.
//
// Then the dumps whose cost grows with the entries of one record, or with the
// records of two dumps read together: a configuration record holding as many
// drive and logical drive entries as its u16 counts allow, and as many spares
// and arrays as their u16 ids name, built at three sizes, and an event log of
// as many events, none blank (so every one is listed, in both forms); the
// processor time per entry at the largest must be within 1.5x of that at the
// smaller ones.
// A network settings dump with more blocks of one kind than its u16 block
// keys name is refused, one at the limit listed. A sparse file of 5 GiB must
// be refused at once.
//
//   vzi_large_dumps <inspector> <sample dumps folder> <work folder> [runner...]
// With a runner (the emulator of a cross build), the inspector runs through it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "activity_records.h"
#include "array_records.h"
#include "buffer_builder.h"

namespace {

// The command the inspector runs through, if any, before the inspector.
std::vector<std::string> runner;

struct Run {
    double seconds = 0;      // wall time
    double cpu_seconds = 0;  // user and system time of the run: what the
                             // checks compare, as other work on a shared
                             // machine moves the wall time

    long peak_kib = 0;
    int status = -1;
};

// Runs the command with its output sent to /dev/null (standard error to
// `errors` when given).
Run run(const std::vector<std::string>& args, const std::string& errors = "") {
    std::vector<char*> argv;
    for (const std::string& a : runner) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(errors.empty() ? null : open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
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
// zeros (a sparse file, written at once). With a unit, the data is cut to
// a whole number of units.
bool write_dump(const std::string& path, uint64_t size, uint64_t unit = 1) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    uint8_t header[64] = {};
    const uint64_t data = (size - 64) / unit * unit;
    size = 64 + data;
    for (int i = 0; i < 4; ++i) header[36 + i] = static_cast<uint8_t>(data >> (8 * i));
    const bool ok = write(fd, header, sizeof header) == sizeof header && ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    return ok;
}

bool write_bytes(const std::string& path, const vzt::Bytes& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

// Flat within 1.5x: the time per unit at the largest size against the
// smaller sizes, from the best time of each size.
template <class Size>
bool flat(const double (&best)[3], const Size (&sizes)[3]) {
    double per[3];
    for (int s = 0; s < 3; ++s) per[s] = best[s] / static_cast<double>(sizes[s]);
    return per[2] <= 1.5 * std::max(per[0], per[1]);
}

// The JSON form's processor time against the text form's at each size: a
// figure to read, not a check (times on a shared machine are no test).
void print_ratios(const double (&json)[3], const double (&text)[3]) {
    std::printf("%-26s %-5s", "", "ratio");
    for (int s = 0; s < 3; ++s) {
        if (text[s] > 0)
            std::printf(" %11.2fx", json[s] / text[s]);
        else
            std::printf(" %12s", "-");
    }
    std::printf("\n");
}

// Two rounds over the sizes, and up to two more while the times are not
// flat: a burst of other work on the machine then passes, while a walk that
// grows with the square of its size stays eightfold (or fourfold) whatever
// the rounds.
constexpr int kMostRounds = 4;

struct View {
    const char* name;
    std::vector<std::string> args;  // "{}" is the large dump
    uint64_t unit = 1;              // the data is a whole number of these records
    int status = 0;                 // 2: the view refuses such a dump
};

// A view whose cost grows with n, the entries of one record or the records
// of two dumps: make(n) writes the dumps "{a}" and "{b}" stand for.
struct Scaled {
    const char* name;
    std::vector<std::string> args;
    std::function<bool(size_t n, const std::string& a, const std::string& b)> make;
};

// A configuration record of n drives and n logical drives, each logical
// drive 1 GiB further along the drives.
bool make_full_record(size_t n, const std::string& a, const std::string&) {
    vzt::CfgArray array{.id = 1};
    for (size_t i = 0; i < n; ++i) {
        array.pds.push_back({.id = static_cast<uint16_t>(i), .physical_blocks = 1ull << 40,
                             .configurable_blocks = 1ull << 40});
        array.lds.push_back({.id = static_cast<uint16_t>(i), .first_block = uint64_t{i} << 21,
                             .blocks = 1ull << 21});
    }
    return write_bytes(a, vzt::cfg_buffer({array}));
}

// A global spare, then n dedicated spares each serving one of n arrays.
bool make_spares_and_arrays(size_t n, const std::string& a, const std::string& b) {
    vzt::BufferBuilder spares;
    spares.record(vzt::spare_record({.id = 0, .type = vzt::kSpareGlobal}));
    std::vector<vzt::CfgArray> arrays;
    for (size_t i = 0; i < n; ++i) {
        const auto id = static_cast<uint16_t>(i);
        spares.record(vzt::spare_record({.id = id, .type = vzt::kSpareDedicated, .arrays = {id}}));
        arrays.push_back({.id = id, .pds = {{.id = id}}});
    }
    return write_bytes(a, spares.build()) && write_bytes(b, vzt::cfg_buffer(arrays));
}

// An event log of n events as a controller keeps them, none blank: each
// of another class, code, device and data, a time stamp at offset 0, and a
// progress event among every eight.
bool make_event_log(size_t n, const std::string& a, const std::string&) {
    vzt::BufferBuilder log;
    for (size_t i = 0; i < n; ++i) {
        if (i % 8 == 7) {
            log.record(vzt::progress_event_record(3, 9, static_cast<uint8_t>(i % 101)));
            continue;
        }
        vzt::Event e{.event_class = static_cast<uint16_t>(i % 43),
                     .code = static_cast<uint16_t>(1 + i % 5),
                     .device = static_cast<uint16_t>(i % 64),
                     .enclosure = static_cast<uint8_t>(i % 4)};
        for (size_t k = 0; k < e.specific.size(); ++k) e.specific[k] = static_cast<uint8_t>(i * 31 + k);
        log.record(vzt::event_record(e).u32(0, static_cast<uint32_t>(1700000000 + 61 * i)));
    }
    return write_bytes(a, log.build());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vzi_large_dumps <inspector> <sample dumps> <work folder> [runner...]\n");
        return 2;
    }
    runner.assign(argv + 4, argv + argc);
    const std::string inspector = argv[1], samples = argv[2], work = argv[3];
    mkdir(work.c_str(), 0755);
    const std::string caps = samples + "/ctrl_caps.bin", limits = samples + "/ctrl_limits.bin";
    const std::string status = samples + "/encl_w_status.bin";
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
        // A settings record of more than 4096 bytes, a FRU page without its signature.
        {"encl --settings <large>",
         {"encl", samples + "/encl_w_info.bin", "--status", status, "--settings", "{}"}, 1, 2},
        {"encl --fru <large>", {"encl", samples + "/encl_w_info.bin", "--status", status, "--fru", "{}"}, 1, 2},
        {"stats --id", {"stats", "{}", "--kind", "2", "--id", "0"}},
        {"assn --outer --inner", {"assn", "{}", "--outer", "0", "--inner", "0"}},
        {"flash", {"flash", "{}"}},
        {"events", {"events", "{}"}},
        {"events --stamp-offset 0", {"events", "{}", "--stamp-offset", "0", "--location", "1"}},
        {"progress rebuild", {"progress", "rebuild", "{}"}, 24},
        {"progress rc", {"progress", "rc", "{}"}, 8},
        {"progress sc", {"progress", "sc", "{}"}, 8},
        {"progress synch", {"progress", "synch", "{}"}, 8},
        {"progress ldi", {"progress", "ldi", "{}"}, 8},
        {"progress migration --id 1", {"progress", "migration", "{}", "--id", "1"}},
        {"sas", {"sas", "{}"}},
        {"iscsi tcpip", {"iscsi", "tcpip", "{}", "--flags-at", "4"}},
        {"iscsi node-settings", {"iscsi", "node-settings", "{}", "--flags-at", "4"}},
        {"iscsi node-info", {"iscsi", "node-info", "{}"}},
        {"iscsi initiators", {"iscsi", "initiators", "{}"}},
        {"iscsi port-sb-stats", {"iscsi", "port-sb-stats", "{}"}},
        // 16 million blocks of kind 0: more than 16-bit block keys name.
        {"net", {"net", "{}"}, 1, 2},
    };
    const uint64_t sizes_mib[] = {1, 8, 64};
    bool ok = true;

    std::printf("%-26s %-5s %12s %12s %12s %10s\n", "view", "form", "cpu s/MiB 1", "cpu s/MiB 8", "cpu s/MiB 64",
                "peak MiB");
    for (const View& v : views) {
        double text_per_mib[3] = {};
        for (const bool json : {false, true}) {
            // Rounds over the three sizes, the best time of each size kept:
            // a change of load on the shared machine then falls on every size.
            double best[3] = {1e9, 1e9, 1e9};
            long peak = 0;
            const std::string dump = work + "/large.bin";
            for (int round = 0; round < kMostRounds && !(round >= 2 && flat(best, sizes_mib)); ++round)
                for (int s = 0; s < 3; ++s) {
                    if (!write_dump(dump, sizes_mib[s] << 20, v.unit)) {
                        std::fprintf(stderr, "cannot write %s\n", dump.c_str());
                        return 2;
                    }
                    std::vector<std::string> args = {inspector};
                    if (json) args.push_back("--json");
                    for (const std::string& a : v.args) args.push_back(a == "{}" ? dump : a);
                    const Run r = run(args);
                    if (r.status != v.status) {
                        std::printf("FAIL %s%s on %llu MiB: exit status %d\n", v.name, json ? " --json" : "",
                                    static_cast<unsigned long long>(sizes_mib[s]), r.status);
                        ok = false;
                    }
                    if (v.status != 0 && r.seconds > 2.0) {
                        std::printf("FAIL %s%s on %llu MiB: ended after %.3f s, not refused at once\n", v.name,
                                    json ? " --json" : "", static_cast<unsigned long long>(sizes_mib[s]), r.seconds);
                        ok = false;
                    }
                    best[s] = std::min(best[s], r.cpu_seconds);
                    if (s == 2) peak = std::max(peak, r.peak_kib);
                }
            double per_mib[3];
            for (int s = 0; s < 3; ++s) per_mib[s] = best[s] / static_cast<double>(sizes_mib[s]);
            std::printf("%-26s %-5s %12.4f %12.4f %12.4f %10ld\n", v.name, json ? "json" : "text", per_mib[0],
                        per_mib[1], per_mib[2], peak / 1024);
            if (json)
                print_ratios(per_mib, text_per_mib);
            else
                std::copy(per_mib, per_mib + 3, text_per_mib);
            // Flat within 1.5x: the time per MiB at 64 MiB against the smaller
            // sizes (a walk that starts again from the buffer's start for
            // each record grows eightfold from 8 to 64 MiB).
            if (!flat(best, sizes_mib)) {
                std::printf("FAIL %s: time per MiB grows up to 64 MiB\n", v.name);
                ok = false;
            }
            if (peak > 2 * 64 * 1024 + 48 * 1024) {
                std::printf("FAIL %s: peak memory %ld MiB for a 64 MiB dump\n", v.name, peak / 1024);
                ok = false;
            }
        }
    }

    // Entries of one record, and spares against arrays: the time per entry
    // flat from a few thousand to the most the u16 counts and ids allow (a
    // walk that starts again from the record's start for each entry, or goes
    // through one dump once per record of the other, grows fourfold from the
    // middle size to the largest).
    const std::string a = work + "/a.bin", b = work + "/b.bin";
    const std::vector<Scaled> scaled = {
        {"array: n drives, n lds", {"array", "{a}", "--caps", caps, "--limits", limits}, make_full_record},
        {"spares: n spares, n arrays", {"spares", "{a}", "--config", "{b}"}, make_spares_and_arrays},
        {"events: n events", {"events", "{a}"}, make_event_log},
        {"events: n events, stamps", {"events", "{a}", "--stamp-offset", "0"}, make_event_log},
    };
    const size_t sizes_n[] = {4096, 16384, 65535};
    std::printf("\n%-26s %-5s %12s %12s %12s %10s\n", "view", "form", "us/entry 4K", "us/entry 16K",
                "us/entry 64K", "peak MiB");
    for (const Scaled& v : scaled) {
        double text_per_entry[3] = {};
        for (const bool json : {false, true}) {
            double best[3] = {1e9, 1e9, 1e9};
            long peak = 0;
            for (int round = 0; round < kMostRounds && !(round >= 2 && flat(best, sizes_n)); ++round)
                for (int s = 0; s < 3; ++s) {
                    if (!v.make(sizes_n[s], a, b)) {
                        std::fprintf(stderr, "cannot write %s\n", a.c_str());
                        return 2;
                    }
                    std::vector<std::string> args = {inspector};
                    if (json) args.push_back("--json");
                    for (const std::string& arg : v.args) args.push_back(arg == "{a}" ? a : arg == "{b}" ? b : arg);
                    const Run r = run(args);
                    if (r.status != 0) {
                        std::printf("FAIL %s%s at n = %zu: exit status %d\n", v.name, json ? " --json" : "",
                                    sizes_n[s], r.status);
                        ok = false;
                    }
                    best[s] = std::min(best[s], r.cpu_seconds);
                    if (s == 2) peak = std::max(peak, r.peak_kib);
                }
            double per_entry[3];
            for (int s = 0; s < 3; ++s) per_entry[s] = 1e6 * best[s] / static_cast<double>(sizes_n[s]);
            std::printf("%-26s %-5s %12.3f %12.3f %12.3f %10ld\n", v.name, json ? "json" : "text", per_entry[0],
                        per_entry[1], per_entry[2], peak / 1024);
            if (json)
                print_ratios(per_entry, text_per_entry);
            else
                std::copy(per_entry, per_entry + 3, text_per_entry);
            if (!flat(best, sizes_n)) {
                std::printf("FAIL %s: time per entry grows up to n = 65535\n", v.name);
                ok = false;
            }
            if (peak > 48 * 1024 + 2 * 64 * 1024) {
                std::printf("FAIL %s: peak memory %ld MiB\n", v.name, peak / 1024);
                ok = false;
            }
        }
    }

    // Network settings blocks: a kind's blocks are told apart by their u16
    // block key. 65536 blocks of kind 7 are listed; one more is refused.
    for (const size_t blocks : {size_t{65536}, size_t{65537}}) {
        vzt::BufferBuilder net;
        for (size_t i = 0; i < blocks; ++i) net.tagged(7, static_cast<uint16_t>(i));
        if (!write_bytes(a, net.build())) return 2;
        const std::string errors = work + "/errors.txt";
        const Run r = run({inspector, "net", a}, errors);
        std::ifstream in(errors);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool refused = said.find("holds more than 65536 blocks of kind 7, more than their 16-bit block keys "
                                       "can name; is this a network settings dump?") != std::string::npos;
        std::printf("net, %zu blocks of kind 7: exit status %d after %.3f s\n", blocks, r.status, r.seconds);
        if (blocks == 65536 ? r.status != 0 || refused : r.status != 2 || !refused) {
            std::printf("FAIL net, %zu blocks of kind 7: %s", blocks, said.c_str());
            ok = false;
        }
        unlink(errors.c_str());
    }
    unlink(a.c_str());
    unlink(b.c_str());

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
