// The bare side of the limit benchmarks: little-endian loads and the buffer
// checks every count and locate makes, in their order. Shared by the
// benchmark programs and the floor library (floor.cpp), which holds the bare
// constant-time functions.
#pragma once

#include <cstdint>
#include <cstring>

namespace vzb {

inline uint16_t ld16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline uint32_t ld32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

struct Bare {
    const uint8_t* b;
    uint32_t size;  // dataLength
};
inline bool bare_check(const void* buffer, uint32_t length, const void* out, Bare* d) {
    if (buffer == nullptr || length < 64) return false;
    const uint8_t* b = static_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    if (length - 64 < size || out == nullptr) return false;
    *d = {b, size};
    return true;
}

}  // namespace vzb
