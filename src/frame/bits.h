// Single bits of flag words, answered as one-byte truth values.
#pragma once

#include <cstdint>

namespace vz {

// 1 when bit `bit` (0 = least significant) of word is set, else 0.
constexpr uint8_t bit_set(uint32_t word, unsigned bit) noexcept {
    return bit < 32 ? static_cast<uint8_t>((word >> bit) & 1u) : 0;
}

}  // namespace vz
