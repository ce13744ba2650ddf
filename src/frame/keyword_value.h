// Setting a value from a user keyword: the shape every "keyword to mode"
// parser shares, for outputs of one to four bytes. The words are a keyword table, or a code-to-text
// table whose texts are also the keywords.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "vzdecode/codes.h"

namespace vz {

inline uint32_t value_of(const Keyword& word) noexcept { return word.value; }
inline uint32_t value_of(const CodeText& word) noexcept { return word.code; }

// The refusal when no word equals the keyword (a null keyword equals none);
// DECOD_ERR_NULL_POINTER when the out-value is null; otherwise writes the
// word's value and gives DECOD_OK. Nothing is written on a refusal.
template <class Word, class Out>
uint32_t keyword_value(std::span<const Word> words, const char* keyword, Out* out,
                       uint32_t refusal) noexcept {
    static_assert(std::is_unsigned_v<Out> && sizeof(Out) <= sizeof(uint32_t));
    const Word* w = find_keyword(words, keyword);
    if (w == nullptr) return refusal;
    if (out == nullptr) return DECOD_ERR_NULL_POINTER;
    *out = static_cast<Out>(value_of(*w));
    return DECOD_OK;
}

}  // namespace vz
