// Writing a bundle file for the report checks' bundle writers.
#pragma once

#include <fstream>
#include <string>

#include "buffer_builder.h"

namespace vzt {

// Writes the bytes to `path` (created or replaced); false when it could not.
inline bool write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace vzt
