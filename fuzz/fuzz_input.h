// What a fuzz target makes of its input: the bytes are a response buffer;
// the lengths passed with it are the whole input and a few bytes less, so
// both exact and short buffer lengths reach the checks. A few keys (ids,
// tags, offsets) come from the input's last bytes, so they vary with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "vzdecode.h"

namespace vzf {

struct Input {
    const uint8_t* data;
    size_t size;

    const ResponseBuffer* buffer() const { return reinterpret_cast<const ResponseBuffer*>(data); }
    uint32_t length() const { return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size); }
    // The whole length, and the length short by 1 to 8 bytes.
    uint32_t short_length() const {
        const uint32_t cut = size == 0 ? 0 : 1u + data[0] % 8u;
        return length() > cut ? length() - cut : 0;
    }
    // Key byte k counted from the end (0 when the input is shorter).
    uint8_t key8(size_t k) const { return k < size ? data[size - 1 - k] : 0; }
    uint16_t key16(size_t k) const { return static_cast<uint16_t>(key8(k) | (key8(k + 1) << 8)); }
    uint32_t key32(size_t k) const { return uint32_t{key16(k)} | (uint32_t{key16(k + 2)} << 16); }
};

}  // namespace vzf
