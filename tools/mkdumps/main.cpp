// vz_mkdumps <dir>: writes the sample subsystem's dumps and manifest.txt into
// <dir>; vz_mkdumps --bundles <dir> writes the sample support bundles;
// vz_mkdumps --bundle-mib <N> <dir> writes one large bundle of N MiB into
// <dir>. The output depends on nothing but this program, so the checked-in
// dumps and bundles can be compared byte for byte with a fresh run.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bundle_parts.h"
#include "dumps.h"

namespace {

constexpr const char* kUsage =
    "usage: vz_mkdumps <output directory>\n"
    "       vz_mkdumps --bundles <output directory>\n"
    "       vz_mkdumps --bundle-mib <N> <output directory>\n"
    "  <output directory>: the sample dumps and their manifest.txt\n"
    "  --bundles: the sample support bundles, in <output directory>/healthy and /degraded\n"
    "  --bundle-mib: one large support bundle of N MiB (1 to 64) less at most 63 bytes,\n"
    "    the same bytes each run (docs/report.md, \"The large bundle\")\n";

// Writes each file at <dir>/<its name>, making the folders it needs.
int write_files(const std::string& dir, const vzm::bundle::Files& files) {
    for (const auto& [name, bytes] : files) {
        const std::string path = dir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "vz_mkdumps: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

// --bundle-mib <N> <dir>: the large bundle, N a whole number in range.
int write_large_bundle(const std::string& mib, const std::string& dir) {
    unsigned n = 0;
    const auto [end, ec] = std::from_chars(mib.data(), mib.data() + mib.size(), n);
    if (ec != std::errc() || end != mib.data() + mib.size() || n < vzm::bundle::kLargeMinMib ||
        n > vzm::bundle::kLargeMaxMib) {
        std::cerr << "vz_mkdumps: --bundle-mib " << mib << ": give a whole number of MiB from "
                  << vzm::bundle::kLargeMinMib << " to " << vzm::bundle::kLargeMaxMib << "\n"
                  << kUsage;
        return 1;
    }
    return write_files(dir, vzm::bundle::large_bundle(n));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--bundles") return write_files(argv[2], vzm::bundle_files());
    if (argc == 4 && std::string(argv[1]) == "--bundle-mib") return write_large_bundle(argv[2], argv[3]);
    if (argc != 2) {
        std::cerr << kUsage;
        return 1;
    }
    const std::string dir = argv[1];
    std::vector<vzm::Dump> dumps;
    for (vzm::Maker m : vzm::Makers::items()) m(dumps);
    std::sort(dumps.begin(), dumps.end(), [](const vzm::Dump& a, const vzm::Dump& b) {
        return a.file != b.file ? a.file < b.file : a.inspector_args < b.inspector_args;
    });
    std::ofstream manifest(dir + "/manifest.txt", std::ios::binary);
    manifest << "# dump file, then the inspector's arguments ({} is the dump's path)\n";
    manifest << "# exit=<n> before them: the inspector refuses the dump with that exit status\n";
    std::string previous;
    for (const vzm::Dump& d : dumps) {
        if (d.file != previous) {
            std::ofstream out(dir + "/" + d.file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
            if (!out) {
                std::cerr << "vz_mkdumps: cannot write " << dir << "/" << d.file << "\n";
                return 1;
            }
            previous = d.file;
        }
        manifest << d.file << " ";
        if (d.exit_status != 0) manifest << "exit=" << d.exit_status << " ";
        manifest << d.inspector_args << "\n";
    }
    if (!manifest) {
        std::cerr << "vz_mkdumps: cannot write " << dir << "/manifest.txt\n";
        return 1;
    }
    return 0;
}
