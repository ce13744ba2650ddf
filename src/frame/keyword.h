// User keywords: compared without regard to ASCII letter case and over the
// whole word, so a prefix never matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/codetable.h"

namespace vz {

struct Keyword {
    const char* word;
    uint32_t value;
};

// Whole-word, case-insensitive equality; a null text equals nothing.
bool keyword_equal(const char* text, const char* word) noexcept;

// Case-insensitive equality of the first n characters (shorter texts must be
// equal as a whole within those n).
bool keyword_prefix_equal(const char* text, const char* word, size_t n) noexcept;

// The entry whose word equals text, or null.
const Keyword* find_keyword(std::span<const Keyword> table, const char* text) noexcept;

// The entry of a code-to-text table whose text equals the keyword, or null:
// one vocabulary table serves both for showing a code and for parsing it.
const CodeText* find_keyword(std::span<const CodeText> table, const char* text) noexcept;

}  // namespace vz
