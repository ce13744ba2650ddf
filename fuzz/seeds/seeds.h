// Seed corpora for the fuzz targets, built with the shared buffer builder.
// Each family adds its seeds in a file of its own through VZF_SEEDS; the
// generator writes them to <dir>/<target>/<name>.
#pragma once

#include <string>
#include <vector>

#include "buffer_builder.h"

namespace vzf {

struct Seed {
    std::string target;  // fuzz target name: the source file name without _fuzz.cpp
    std::string name;
    vzt::Bytes bytes;
};

using SeedMaker = void (*)(std::vector<Seed>& out);

struct SeedRegistrar {
    explicit SeedRegistrar(SeedMaker m);
};

std::vector<SeedMaker>& seed_makers();

}  // namespace vzf

#define VZF_CONCAT2(a, b) a##b
#define VZF_CONCAT(a, b) VZF_CONCAT2(a, b)
#define VZF_SEEDS(maker) static const ::vzf::SeedRegistrar VZF_CONCAT(vzf_registrar_, __LINE__)(maker)
