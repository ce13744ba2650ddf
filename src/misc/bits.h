// Texts of the bits of a word: the text of the first set bit, or the texts
// of every set bit as one list, and a code's word written into a caller's
// text. Tables list bits in the order they are shown.
#pragma once

#include <cstdint>
#include <span>

#include "frame/codetable.h"
#include "frame/text.h"

namespace vz::misc {

struct BitText {
    uint32_t code;  // bit number, 0 to 31
    const char* text;
};

// True when the bits ascend strictly and lie inside a 32-bit word.
constexpr bool bits_in_order(std::span<const BitText> table) {
    return rows_sorted_unique(table) && (table.empty() || table.back().code < 32);
}

// The text of the lowest set bit of the table, or fallback.
const char* first_set_bit(std::span<const BitText> table, uint32_t value, const char* fallback) noexcept;

// Empties text, then writes heading and the texts of the set bits in table
// order, with separator between two texts. A part that does not fit leaves
// the empty text, never a cut list; the appender lets a caller add parts.
// A null text or size 0 is not touched.
Appender set_bits_list(char* text, uint32_t size, const char* heading, std::span<const BitText> table,
                       uint32_t value, const char* separator) noexcept;

// The code's word of the table (fallback when it has none) copied into text:
// the bounded copy's result.
inline int word_into_text(char* text, uint32_t size, std::span<const CodeText> table, uint32_t code,
                          const char* fallback) noexcept {
    return copy(text, size, code_text(table, code, fallback));
}

}  // namespace vz::misc
