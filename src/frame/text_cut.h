// The one cut copy: where a text is to be shown as far as it fits (a
// location name, never a number or date), as many characters as fit before
// the terminator are copied. Every other text of the library is written with
// the bounded copy, which leaves the empty text instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vz {

// Copies at most size - 1 characters of text (and at most max_len), then the
// terminator. Writes nothing when buf is null or size is 0; a null text
// leaves the empty text.
inline void copy_cut(char* buf, uint32_t size, const char* text, size_t max_len = SIZE_MAX) noexcept {
    if (buf == nullptr || size == 0) return;
    size_t n = 0;
    if (text != nullptr) {
        const size_t limit = max_len < size - size_t{1} ? max_len : size - size_t{1};
        while (n < limit && text[n] != '\0') ++n;
        std::memcpy(buf, text, n);
    }
    buf[n] = '\0';
}

}  // namespace vz
