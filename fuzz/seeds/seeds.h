// Seed corpora for the fuzz targets, built with the shared buffer builder.
// Each family adds its seeds in a file of its own through VZF_SEEDS; the
// generator writes them to <dir>/<target>/<name>.
#pragma once

#include <string>
#include <vector>

#include "buffer_builder.h"
#include "registry.h"

namespace vzf {

struct Seed {
    std::string target;  // fuzz target name: the source file name without _fuzz.cpp
    std::string name;
    vzt::Bytes bytes;
};

using SeedMaker = void (*)(std::vector<Seed>& out);
using SeedMakers = vzt::Registry<SeedMaker>;

}  // namespace vzf

#define VZF_SEEDS(maker) VZT_REGISTER(::vzf::SeedMakers, maker)
