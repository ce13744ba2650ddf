// Reading a number out of a text field the way formatted input's "%d" and
// "%x" read it: leading white space skipped, an optional sign, digits of the
// base up to the first other character; the rest of the field is ignored.
// A field is accepted only when at least one digit was found. Values beyond
// the 32-bit range saturate instead of overflowing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vz {

// Fields may be zero-terminated or fixed-width: reading stops at a zero byte
// or after max_len characters, whichever comes first.
inline constexpr size_t kTerminated = static_cast<size_t>(-1);

bool read_decimal(const char* field, int32_t* value, size_t max_len = kTerminated) noexcept;
bool read_hex(const char* field, uint32_t* value, size_t max_len = kTerminated) noexcept;

}  // namespace vz
