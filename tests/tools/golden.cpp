// The inspector's output byte for byte: every run of the sample manifest and
// every case of golden/cases.txt, as text and as JSON, against the output
// kept in the golden folder (standard output, standard error and the exit
// status of each run). A change of a single byte of either form fails, and
// names the run and the first byte that differs.
//
// The runs read from a work folder: "dumps" there is the sample folder, and
// the dumps the cases name beside it are built here with the shared builder:
//   zeros.bin        a header and 1 MiB of zero bytes (runs of blank records)
//   zeros_short.bin  a header and 64 zero bytes (with --all)
//   tiny.bin         1 MiB of tiny tagged records with a new controller id
//                    each (listed up to the output's bound)
//   B\xFC...         names that are no valid UTF-8, or hold control bytes,
//                    for sample dumps
// An output longer than 64 KiB is kept as its length, a hash and its last
// 4 KiB, so the folder stays small.
//
//   vzi_golden <inspector> <sample dumps folder> <golden folder> <work folder> [--update] [runner...]
// With --update the golden folder is written from the runs (and files of
// runs that no longer exist are named). With a runner (the emulator of a
// cross build), the inspector runs through it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "buffer_builder.h"

namespace {

constexpr size_t kKeptWhole = 64 * 1024;
constexpr size_t kKeptTail = 4 * 1024;

struct Case {
    std::string name;
    std::vector<std::string> args;
};

std::string read_file(const std::string& path, bool* ok = nullptr) {
    std::ifstream in(path, std::ios::binary);
    if (ok != nullptr) *ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// "\xNN" in a case's argument stands for that byte.
std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\\x") == 0 && i + 4 <= s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The words of a line; a double-quoted word may hold blanks.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = 0;
        if (line[i] == '"') {
            end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            out.push_back(unescaped(line.substr(i + 1, end - i - 1)));
            ++end;
        } else {
            end = line.find(' ', i);
            if (end == std::string::npos) end = line.size();
            out.push_back(unescaped(line.substr(i, end - i)));
        }
        i = end;
    }
    return out;
}

// The manifest's runs, named by their dump ("assn", then "assn-2" for the
// second run of assn.bin), with "{}" and "{dumps}" read from the work folder.
std::vector<Case> manifest_cases(const std::string& samples) {
    std::vector<Case> out;
    std::istringstream in(read_file(samples + "/manifest.txt"));
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        const std::string file = w[0];
        std::string name = "sample-" + file.substr(0, file.rfind('.'));
        for (int n = 2; seen.count(name) != 0; ++n)
            name = "sample-" + file.substr(0, file.rfind('.')) + "-" + std::to_string(n);
        seen.insert(name);
        Case c{name, {}};
        for (size_t i = 1; i < w.size(); ++i) {
            std::string a = w[i];
            if (a.rfind("exit=", 0) == 0) continue;
            if (a == "{}") a = "dumps/" + file;
            if (a.rfind("{dumps}", 0) == 0) a = "dumps" + a.substr(7);
            c.args.push_back(a);
        }
        out.push_back(c);
    }
    return out;
}

std::vector<Case> listed_cases(const std::string& path) {
    std::vector<Case> out;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        out.push_back({w[0], std::vector<std::string>(w.begin() + 1, w.end())});
    }
    return out;
}

// The dumps the cases name beside the samples.
bool make_work(const std::string& work, const std::string& samples) {
    mkdir(work.c_str(), 0755);
    const std::string link = work + "/dumps";
    unlink(link.c_str());
    if (symlink(samples.c_str(), link.c_str()) != 0) return false;
    vzt::BufferBuilder zeros;
    zeros.raw(vzt::Bytes(1 << 20, 0));
    vzt::BufferBuilder short_zeros;
    short_zeros.raw(vzt::Bytes(64, 0));
    vzt::BufferBuilder tiny;
    for (uint32_t i = 0; tiny.data_size() + 6 <= (1u << 20); ++i) tiny.tagged(2, static_cast<uint16_t>(i));
    auto put = [&](const std::string& name, const vzt::Bytes& b) {
        return write_file(work + "/" + name, std::string(b.begin(), b.end()));
    };
    bool ok = put("zeros.bin", zeros.build()) && put("zeros_short.bin", short_zeros.build()) &&
              put("tiny.bin", tiny.build());
    for (const auto& [name, sample] : {std::pair<std::string, std::string>{"B\xFCro.bin", "ld_info.bin"},
                                       {"e\x1B[2J\x0A\x7F.bin", "events.bin"}}) {
        const std::string at = work + "/" + name;
        unlink(at.c_str());
        ok = ok && symlink((samples + "/" + sample).c_str(), at.c_str()) == 0;
    }
    return ok;
}

struct Outcome {
    std::string out, err;
    int status = -1;
};

std::vector<std::string> runner;

Outcome run(const std::string& inspector, const std::string& work, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : runner) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(const_cast<char*>(inspector.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string out_path = work + "/stdout.txt", err_path = work + "/stderr.txt";
    Outcome o;
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work.c_str()) != 0) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.out = read_file(out_path);
    o.err = read_file(err_path);
    return o;
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// What the golden file of a run holds: standard output (or, past 64 KiB,
// its length, hash and tail), standard error, the exit status.
std::string kept(const Outcome& o) {
    std::string s;
    if (o.out.size() <= kKeptWhole) {
        s = o.out;
    } else {
        char line[96];
        std::snprintf(line, sizeof line, "--- standard output: %zu bytes, FNV-1a 0x%016llx, the last %zu:\n",
                      o.out.size(), static_cast<unsigned long long>(fnv1a(o.out)), kKeptTail);
        s = line + o.out.substr(o.out.size() - kKeptTail);
    }
    return s + "--- standard error\n" + o.err + "--- exit status " + std::to_string(o.status) + "\n";
}

// The command line of a run, its bytes outside printable ASCII as \xNN.
std::string quoted(const std::vector<std::string>& args) {
    std::string s = "vzdecode";
    for (const std::string& a : args) {
        s += ' ';
        for (unsigned char c : a) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: vzi_golden <inspector> <sample dumps> <golden folder> <work folder> [--update] [runner...]\n");
        return 2;
    }
    const bool update = argc > 5 && std::string(argv[5]) == "--update";
    runner.assign(argv + (update ? 6 : 5), argv + argc);
    // The runs are made in the work folder: the inspector and the folders by
    // their full paths.
    auto full = [](const char* path) {
        char* at = realpath(path, nullptr);
        const std::string s = at != nullptr ? at : path;
        free(at);
        return s;
    };
    mkdir(argv[4], 0755);
    const std::string inspector = full(argv[1]), samples = full(argv[2]), golden = full(argv[3]), work = full(argv[4]);
    if (!make_work(work, samples)) {
        std::fprintf(stderr, "cannot make the work folder %s\n", work.c_str());
        return 2;
    }
    std::vector<Case> cases = manifest_cases(samples);
    for (const Case& c : listed_cases(golden + "/cases.txt")) cases.push_back(c);

    int failed = 0, runs = 0;
    std::set<std::string> files = {"cases.txt"};
    for (const Case& c : cases)
        for (const bool json : {false, true}) {
            std::vector<std::string> args = c.args;
            if (json) args.insert(args.begin(), "--json");
            const std::string file = c.name + (json ? ".json" : ".text");
            files.insert(file);
            const std::string now = kept(run(inspector, work, args));
            ++runs;
            if (update) {
                if (!write_file(golden + "/" + file, now)) {
                    std::fprintf(stderr, "cannot write %s/%s\n", golden.c_str(), file.c_str());
                    return 2;
                }
                continue;
            }
            bool present = false;
            const std::string before = read_file(golden + "/" + file, &present);
            if (present && before == now) continue;
            ++failed;
            if (!present) {
                std::printf("FAIL %s: no golden file %s\n", quoted(args).c_str(), file.c_str());
                continue;
            }
            size_t at = 0;
            while (at < before.size() && at < now.size() && before[at] == now[at]) ++at;
            const size_t from = at < 80 ? 0 : at - 80;
            std::printf("FAIL %s: differs from %s at byte %zu\n--- kept\n%s\n--- now\n%s\n", quoted(args).c_str(),
                        file.c_str(), at, before.substr(from, 240).c_str(), now.substr(from, 240).c_str());
        }
    // Every file of the folder is a run's.
    if (DIR* d = opendir(golden.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || files.count(name) != 0) continue;
            std::printf("%s %s: a golden file of no run\n", update ? "REMOVE" : "FAIL", name.c_str());
            failed += update ? 0 : 1;
        }
        closedir(d);
    }
    std::printf("%d runs, %d differ\n", runs, failed);
    return failed == 0 ? 0 : 1;
}
