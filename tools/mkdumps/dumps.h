// The sample subsystem's dumps. Each family adds its dumps in a file of its
// own through VZM_DUMPS; the generator writes them and a manifest line each
// that tells the inspector how to read them.
#pragma once

#include <string>
#include <vector>

#include "buffer_builder.h"
#include "registry.h"

namespace vzm {

struct Dump {
    std::string file;           // file name under examples/dumps
    std::string inspector_args; // the inspector's arguments; "{}" stands for the dump's path
    vzt::Bytes bytes;
    int status = 0;             // the inspector's exit status: 2 for a sample it refuses
};

using Maker = void (*)(std::vector<Dump>& out);
using Makers = vzt::Registry<Maker>;

}  // namespace vzm

#define VZM_DUMPS(maker) VZT_REGISTER(::vzm::Makers, maker)
