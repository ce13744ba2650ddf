// The sample subsystem's dumps. Each family adds its dumps in a file of its
// own through VZM_DUMPS; the generator writes them and a manifest line each
// that tells the inspector how to read them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "buffer_builder.h"
#include "registry.h"

namespace vzm {

struct Dump {
    std::string file;           // file name under examples/dumps
    std::string inspector_args; // the inspector's arguments; "{}" stands for the dump's path
    vzt::Bytes bytes;
    // The inspector's exit status on this dump: 0, or kRefused for a dump
    // the library refuses (its manifest line then says "exit=2").
    int exit_status = 0;
};
inline constexpr int kRefused = 2;

// The sample support bundles' files, as "<bundle>/<file>" and their bytes.
std::vector<std::pair<std::string, vzt::Bytes>> bundle_files();

using Maker = void (*)(std::vector<Dump>& out);
using Makers = vzt::Registry<Maker>;

}  // namespace vzm

#define VZM_DUMPS(maker) VZT_REGISTER(::vzm::Makers, maker)
