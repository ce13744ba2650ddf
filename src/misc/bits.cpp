/*
 * Turns the set bits of a word into table texts, either the first match alone or a list returned
 * as an open appender.
 */
#include "misc/bits.h"

namespace vz::misc {

const char* first_set_bit(std::span<const BitText> table, uint32_t value, const char* fallback) noexcept {
    // The match is the lowest set bit only while codes ascend; a code above 31 makes the shift
    // undefined.
    for (const BitText& b : table)
        if (value & (1u << b.code)) return b.text;
    return fallback;
}

Appender set_bits_list(char* text, uint32_t size, const char* heading, std::span<const BitText> table,
                       uint32_t value, const char* separator) noexcept {
    copy(text, size, "");
    Appender out(text, size);
    out(heading);
    bool first = true;
    for (const BitText& b : table) {
        if (!(value & (1u << b.code))) continue;
        if (!first) out(separator);
        out(b.text);
        first = false;
    }
    return out;
}

}  // namespace vz::misc
