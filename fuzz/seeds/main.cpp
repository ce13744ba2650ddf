// vz_seeds <dir>: writes every fuzz target's seed corpus under <dir>.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "seeds.h"

// Collects the seeds of all registered makers in memory, then writes each to a file named after it
// in its target's directory. A repeated target and name overwrites the earlier file.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vz_seeds <directory>\n";
        return 1;
    }
    std::vector<vzf::Seed> seeds;
    for (vzf::SeedMaker m : vzf::SeedMakers::items()) m(seeds);
    for (const vzf::Seed& s : seeds) {
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / s.target;
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / s.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
        // A failed open also ends here; files already written stay.
        if (!out) {
            std::cerr << "vz_seeds: cannot write " << (dir / s.name) << "\n";
            return 1;
        }
    }
    return 0;
}
