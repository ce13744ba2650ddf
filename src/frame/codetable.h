// Code-to-text tables held as data: a sorted array of code and text with one
// binary-search lookup. Each table is checked at compile time:
//     constexpr vz::CodeText kFoo[] = {{0, "Off"}, {1, "On"}};
//     static_assert(vz::sorted_unique(kFoo));
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vz {

struct CodeText {
    uint32_t code;
    const char* text;
};

// Rows of any table keyed by a u32 `code` member (such as rows that carry
// several texts per code) are checked and searched by the same two
// templates; CodeText tables use them through the functions below.

// True when codes ascend strictly: sorted and free of duplicates.
template <class Row>
constexpr bool rows_sorted_unique(std::span<const Row> table) {
    for (size_t i = 1; i < table.size(); ++i)
        if (!(table[i - 1].code < table[i].code)) return false;
    return true;
}

// The position of the row of code, or table.size() when there is none. (A
// position rather than a pointer keeps the search usable in constant
// expressions under the sanitizers too.)
template <class Row>
constexpr size_t find_row_index(std::span<const Row> table, uint32_t code) noexcept {
    size_t lo = 0, hi = table.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (table[mid].code == code) return mid;
        if (table[mid].code < code) lo = mid + 1;
        else hi = mid;
    }
    return table.size();
}

// The row of code, or null.
template <class Row>
constexpr const Row* find_row(std::span<const Row> table, uint32_t code) noexcept {
    const size_t i = find_row_index(table, code);
    return i < table.size() ? &table[i] : nullptr;
}

constexpr bool sorted_unique(std::span<const CodeText> table) { return rows_sorted_unique(table); }

// The entry of code, or null.
constexpr const CodeText* find_code(std::span<const CodeText> table, uint32_t code) noexcept {
    return find_row(table, code);
}

// The text of code, or fallback when the table lacks it.
constexpr const char* code_text(std::span<const CodeText> table, uint32_t code,
                                const char* fallback) noexcept {
    const CodeText* e = find_code(table, code);
    return e != nullptr ? e->text : fallback;
}

}  // namespace vz
