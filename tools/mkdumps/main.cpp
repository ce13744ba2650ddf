// vz_mkdumps <dir>: writes the sample subsystem's dumps and manifest.txt into
// <dir>; vz_mkdumps --bundles <dir> writes the sample support bundles. The
// output depends on nothing but this program, so the checked-in dumps and
// bundles can be compared byte for byte with a fresh run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "dumps.h"

// --bundles <dir>: writes the sample support bundles into <dir>/<bundle>/.
int write_bundles(const std::string& dir) {
    for (const auto& [name, bytes] : vzm::bundle_files()) {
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

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--bundles") return write_bundles(argv[2]);
    if (argc != 2) {
        std::cerr << "usage: vz_mkdumps <output directory> | vz_mkdumps --bundles <output directory>\n";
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
