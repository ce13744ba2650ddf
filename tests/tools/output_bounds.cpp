// The inspector's output and memory stay in proportion to the bytes a dump's
// header describes:
//   - a dump whose header describes 1 MiB of zero bytes: every view that
//     lists records writes a few lines (a run of blank records is its first
//     record and one line), as text and as JSON; the line and its JSON item
//     say which records they stand for, a warning says how to see them, and
//     --all lists every record;
//   - a dump of tiny records with a new controller id each: the listing
//     stops at the documented bound, which --all lifts;
//   - a sparse file of 2 GiB whose header describes it all: a few lines, and
//     the memory of the dump itself and a fixed amount;
//   - a sparse file of 2 GiB whose header describes 1 MiB: the memory of
//     1 MiB and a fixed amount, and the warning about the bytes after it.
// Sizes and memory are asserted, not times.
//
//   vzi_output_bounds <inspector> <sample dumps folder> <work folder> [runner...]
// With a runner (the emulator of a cross build), the inspector runs through it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "buffer_builder.h"

namespace {

// The command the inspector runs through, if any, before the inspector.
std::vector<std::string> runner;

constexpr uint64_t kMiB = uint64_t{1} << 20;
// The documented bound: bytes per byte of the dump, and the allowance.
constexpr uint64_t kTextPerByte = 16, kJsonPerByte = 32, kAllowance = kMiB;
// What a fixed-size run may write and hold beside its dump.
constexpr uint64_t kFewLines = 64 * 1024;
constexpr long kFixedKiB = 48 * 1024;

struct Run {
    int status = -1;
    uint64_t out_bytes = 0;  // all of standard output
    std::string head;        // its first bytes (up to `keep`)
    std::string errors;      // standard error
    long peak_kib = 0;
    bool cut = false;        // stopped after `most` bytes of output
};

// Runs the inspector, reading its standard output as it comes (counted, its
// first `keep` bytes kept); a run that writes more than `most` bytes is
// stopped, so a view without a bound fails at once instead of filling the
// disk. A child's peak memory counts the memory its parent held when it was
// made, so the runs whose memory is checked come first, keep little, and
// the memory freed before is given back first.
// With `feed`, standard input is a pipe that another process fills with
// those bytes and then one byte more.
Run run(const std::vector<std::string>& args, uint64_t most, size_t keep = 64 * kMiB, const vzt::Bytes* feed = nullptr,
        uint64_t feed_size = 0) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::vector<char*> argv;
    for (const std::string& a : runner) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char errors[] = "/tmp/vzi_output_bounds_XXXXXX";
    const int err = mkstemp(errors);
    int out[2];
    Run r;
    if (err < 0 || pipe(out) != 0) return r;
    int in[2] = {-1, -1};
    pid_t writer = -1;
    if (feed != nullptr) {
        if (pipe(in) != 0) return r;
        writer = fork();
        if (writer == 0) {
            close(in[0]);
            std::vector<uint8_t> zeros(kMiB, 0);
            bool ok = write(in[1], feed->data(), feed->size()) == static_cast<ssize_t>(feed->size());
            for (uint64_t left = feed_size - feed->size() + 1; ok && left > 0;) {
                const size_t n = left < kMiB ? static_cast<size_t>(left) : kMiB;
                ok = write(in[1], zeros.data(), n) == static_cast<ssize_t>(n);
                left -= n;
            }
            _exit(0);
        }
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (feed != nullptr) {
            dup2(in[0], 0);
            close(in[0]);
            close(in[1]);
        }
        dup2(out[1], 1);
        dup2(err, 2);
        close(out[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    if (feed != nullptr) {
        close(in[0]);
        close(in[1]);
    }
    char buffer[1 << 16];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        r.out_bytes += static_cast<uint64_t>(n);
        if (r.head.size() < keep) r.head.append(buffer, static_cast<size_t>(n));
        if (r.out_bytes > most && !r.cut) {
            r.cut = true;
            kill(pid, SIGKILL);
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    if (writer > 0) {
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
    r.peak_kib = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream said(errors);
    r.errors.assign(std::istreambuf_iterator<char>(said), std::istreambuf_iterator<char>());
    close(err);
    unlink(errors);
    return r;
}

// A dump of `size` bytes: the built buffer, then a hole that reads as zeros.
bool write_dump(const std::string& path, const vzt::Bytes& built, uint64_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, built.data(), built.size()) == static_cast<ssize_t>(built.size()) &&
                    ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    return ok;
}

bool failed = false;
void check(bool ok, const std::string& what, const Run& r) {
    if (ok) return;
    std::printf("FAIL %s (exit status %d, %llu bytes of output%s, peak %ld MiB)\n%s", what.c_str(), r.status,
                static_cast<unsigned long long>(r.out_bytes), r.cut ? ", stopped" : "", r.peak_kib / 1024,
                r.errors.substr(0, 2000).c_str());
    failed = true;
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::vector<std::string> with(const std::string& inspector, bool json, const std::vector<std::string>& args,
                              const std::string& dump) {
    std::vector<std::string> all = {inspector};
    if (json) all.push_back("--json");
    for (const std::string& a : args) all.push_back(a == "{}" ? dump : a);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vzi_output_bounds <inspector> <sample dumps> <work folder> [runner...]\n");
        return 2;
    }
    runner.assign(argv + 4, argv + argc);
    const std::string inspector = argv[1], samples = argv[2], work = argv[3];
    mkdir(work.c_str(), 0755);
    const std::string dump = work + "/dump.bin";

    // A header whose dataLength describes `data` zero bytes after it.
    auto zeros = [](uint64_t data) { return vzt::BufferBuilder().data_length(static_cast<uint32_t>(data)).build(); };

    // 2 GiB of zero bytes, all described by the header: the same few lines,
    // and the dump's memory and a fixed amount.
    const uint64_t two_gib = uint64_t{2} << 30;
    if (!write_dump(dump, zeros(two_gib - 64), two_gib)) return 2;
    long zero_peaks[2] = {};
    for (const auto& v : std::vector<std::vector<std::string>>{{"--json", "ctrl", "{}"}, {"ld", "{}"}}) {
        const Run r = run(with(inspector, false, v, dump), 64 * kMiB, kFewLines);
        zero_peaks[v[0] == "ld"] = r.peak_kib;
        check(r.status == 0 && r.out_bytes <= kFewLines && r.peak_kib <= static_cast<long>(two_gib / 1024) + kFixedKiB,
              v[0] + " " + v[1] + " on 2 GiB of zeros: a few lines, the dump's memory", r);
    }

    // 2 GiB whose header describes 1 MiB: only that is read.
    if (!write_dump(dump, zeros(kMiB), two_gib)) return 2;
    const Run trailing = run({inspector, "ld", dump}, 64 * kMiB, kFewLines);
    check(trailing.status == 0 && trailing.peak_kib <= static_cast<long>(kMiB / 1024) + kFixedKiB &&
              has(trailing.errors, "warning: 2146435008 bytes follow the 1048576 data bytes the header describes; "
                                   "they are not read"),
          "ld on 2 GiB with a header of 1 MiB: 1 MiB read", trailing);

    // From a pipe, the header describing 512 MiB and more bytes after them:
    // the room for the data grows to what the header allows and no more.
    const uint64_t stream_data = 512 * kMiB;
    const vzt::Bytes header = zeros(stream_data);
    const Run stream = run({inspector, "ld", "-"}, 64 * kMiB, kFewLines, &header, 64 + stream_data);
    check(stream.status == 0 && stream.peak_kib <= static_cast<long>(stream_data / 1024) + kFixedKiB &&
              has(stream.errors, "warning: more bytes follow the 536870912 data bytes the header describes; they "
                                 "were not read"),
          "ld - with a header of 512 MiB: room for no more than that", stream);
    std::printf("peak memory: 2 GiB of zeros %ld and %ld MiB, 1 MiB of 2 GiB read %ld MiB, 512 MiB stream %ld MiB\n",
                zero_peaks[0] / 1024, zero_peaks[1] / 1024, trailing.peak_kib / 1024, stream.peak_kib / 1024);

    // 1 MiB of zero bytes through every view that lists records: a few
    // lines in either form, and a JSON document that parses.
    const std::vector<std::vector<std::string>> views = {
        {"ctrl", "{}"},
        {"ld", "{}"},
        {"ld", "--settings", "{}"},
        {"array", "{}", "--caps", samples + "/ctrl_caps.bin", "--limits", samples + "/ctrl_limits.bin"},
        {"spares", "{}"},
        {"spares", samples + "/array_spares.bin", "--config", "{}"},
        {"spares", "{}", "--config", samples + "/array_cfg.bin"},
        {"ups", "{}"},
        {"events", "{}"},
        {"progress", "migration", "{}"},
        {"pd", "{}"},
    };
    if (!write_dump(dump, zeros(kMiB), 64 + kMiB)) return 2;
    for (const auto& v : views)
        for (const bool json : {false, true}) {
            const Run r = run(with(inspector, json, v, dump), 64 * kMiB);
            std::string name = v[0] + " " + v[1] + (json ? " --json" : "");
            check(r.status == 0 && r.out_bytes <= kFewLines, name + ": 1 MiB of zeros in a few lines", r);
            if (json) check(nlohmann::json::accept(r.head), name + ": one JSON document", r);
        }

    // The controller view in detail: the first record, then one line (one
    // item) for the other 262143 (the last ends the data and is whole, so
    // it is listed too); a warning; --all lists each.
    const Run text = run({inspector, "ctrl", dump}, 64 * kMiB);
    check(has(text.head, "  tag     0      0 bytes  at offset 64\n"
                         "  records 1 to 262143: 262143 more records empty or all-zero, not listed\n"),
          "ctrl: the run's line", text);
    check(has(text.errors, "warning: 262143 records not listed, in 1 run: a run of empty or all-zero records shows "
                           "its first record and one line for the rest; --all lists every record"),
          "ctrl: the run's warning", text);
    const Run json = run({inspector, "--json", "ctrl", dump}, 64 * kMiB);
    if (nlohmann::json::accept(json.head)) {
        const auto doc = nlohmann::json::parse(json.head);
        const nlohmann::json run_item = {{"not_listed",
                                          {{"first_index", 1},
                                           {"last_index", 262143},
                                           {"count", 262143},
                                           {"first_offset", 68},
                                           {"last_offset", 1048636},
                                           {"reason", "empty or all zero"}}}};
        check(doc["records"].size() == 2 && doc["records"][0]["offset"] == 64 && doc["records"][1] == run_item,
              "ctrl --json: the first record and the run's item", json);
        bool warned = false;
        for (const auto& w : doc["warnings"])
            warned = warned || has(w["message"].get<std::string>(), "262143 records not listed, in 1 run");
        check(warned, "ctrl --json: the run's warning", json);
    }
    for (const bool as_json : {false, true}) {
        const Run all = run(with(inspector, as_json, {"ctrl", "--all", "{}"}, dump), 256 * kMiB);
        check(all.status == 0 && !has(all.head, "not listed") && !has(all.head, "not_listed") &&
                  all.out_bytes > 262143 * 30,
              std::string("ctrl --all") + (as_json ? " --json" : "") + ": every record listed", all);
    }

    // Tiny tagged records with a new controller id each: listed up to the
    // bound, the rest in one line; --all lists them all.
    vzt::BufferBuilder tiny;
    for (uint32_t i = 0; tiny.data_size() + 6 <= kMiB; ++i) tiny.tagged(2, static_cast<uint16_t>(i));
    const uint64_t tiny_size = 64 + tiny.data_size();
    if (!write_dump(dump, tiny.build(), tiny_size)) return 2;
    for (const bool as_json : {false, true}) {
        const uint64_t bound = tiny_size * (as_json ? kJsonPerByte : kTextPerByte) + kAllowance;
        const std::string name = std::string("ctrl") + (as_json ? " --json" : "") + " on tiny records";
        const Run r = run(with(inspector, as_json, {"ctrl", "{}"}, dump), 256 * kMiB);
        check(r.status == 0 && r.out_bytes <= bound + 4096 && has(r.errors, "the output has reached its bound"),
              name + ": within the bound", r);
        if (as_json) check(nlohmann::json::accept(r.head), name + ": one JSON document", r);
        const Run all = run(with(inspector, as_json, {"ctrl", "--all", "{}"}, dump), 256 * kMiB);
        check(all.status == 0 && all.out_bytes > bound, name + " --all: past the bound", all);
    }

    unlink(dump.c_str());
    std::printf(failed ? "FAILED\n" : "output within its bounds, memory that of the data read\n");
    return failed ? 1 : 0;
}
