/*
 * Matches user words against tables by a linear scan, so the first matching row wins; both lookups
 * and the whole-word test rest on one bounded comparison.
 */
#include "frame/keyword.h"

namespace vz {
namespace {
char lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool keyword_prefix_equal(const char* text, const char* word, size_t n) noexcept {
    if (text == nullptr || word == nullptr) return false;
    for (size_t i = 0; i < n; ++i) {
        if (lower(text[i]) != lower(word[i])) return false;
        // The characters matched, so a zero here ends both words and reading must stop.
        if (text[i] == '\0') return true;
    }
    return true;
}

bool keyword_equal(const char* text, const char* word) noexcept {
    // The largest size_t means no limit: "on" against "only" differs at the third character, where
    // one word has ended.
    return keyword_prefix_equal(text, word, static_cast<size_t>(-1));
}

const Keyword* find_keyword(std::span<const Keyword> table, const char* text) noexcept {
    for (const Keyword& k : table)
        if (keyword_equal(text, k.word)) return &k;
    return nullptr;
}

const CodeText* find_keyword(std::span<const CodeText> table, const char* text) noexcept {
    for (const CodeText& k : table)
        if (keyword_equal(text, k.text)) return &k;
    return nullptr;
}

}  // namespace vz
