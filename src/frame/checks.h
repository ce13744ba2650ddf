// The checks every buffer-taking function makes, in their fixed order, and
// the view of the data region that the walks read.
#pragma once

#include <cstdint>

#include "frame/le.h"
#include "vzdecode/codes.h"

namespace vz {

inline constexpr uint32_t kHeaderSize = 64;
inline constexpr uint32_t kRecordsLengthOffset = 32;
inline constexpr uint32_t kDataLengthOffset = 36;

// The data that follows the header: `size` bytes starting at buffer + 64.
// Data offsets count from the first byte after the header.
struct Data {
    const uint8_t* buffer = nullptr;  // start of the response buffer
    uint32_t size = 0;                // dataLength, checked against the buffer length

    const uint8_t* at(uint64_t data_off) const noexcept { return buffer + kHeaderSize + data_off; }
    // True when n bytes from data offset off lie inside the data.
    bool fits(uint64_t off, uint64_t n) const noexcept { return off <= size && n <= size - off; }
    uint8_t u8(uint32_t off) const noexcept { return at(off)[0]; }
    uint16_t u16(uint32_t off) const noexcept { return le16(at(off)); }
    uint32_t u32(uint32_t off) const noexcept { return le32(at(off)); }
    // End of the data counted from the buffer start (64 + dataLength).
    uint64_t end() const noexcept { return uint64_t{kHeaderSize} + size; }
};

struct CheckCodes {
    uint32_t short_buffer = DECOD_ERR_BUFFER_LENGTH;  // length below 64 or below 64 + dataLength
    uint32_t null_output = DECOD_ERR_NULL_POINTER;    // output pointer null
};

// 1. null buffer; 2. length below 64; 3. length - 64 below dataLength (no
// wrap-around); 4. null output. On DECOD_OK, *data describes the data.
// Pass a non-null dummy as `output` when the function has no output pointer.
// Inline: in front of a constant-time count the checks are most of the work,
// and a call of their own would double its cost.
inline uint32_t check_buffer(const void* buffer, uint32_t length, const void* output, Data* data,
                             CheckCodes codes = {}) noexcept {
    if (buffer == nullptr) return DECOD_ERR_NULL_POINTER;
    if (length < kHeaderSize) return codes.short_buffer;
    const uint8_t* b = bytes_of(buffer);
    const uint32_t data_length = le32(b + kDataLengthOffset);
    if (length - kHeaderSize < data_length) return codes.short_buffer;
    if (output == nullptr) return codes.null_output;
    data->buffer = b;
    data->size = data_length;
    return DECOD_OK;
}

// The header's recordsLength (offset 32) of a buffer that passed the checks.
inline uint32_t records_length(const Data& d) noexcept { return le32(d.buffer + kRecordsLengthOffset); }

}  // namespace vz
