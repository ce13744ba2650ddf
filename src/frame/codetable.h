// Code-to-text tables held as data: a sorted array of code and text with one
// lookup (by index where the codes run without gaps, else a binary search).
// Each table is checked at compile time:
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
// expressions under the sanitizers too.) A table whose codes run without a
// gap from its first code is indexed by code; any other is searched.
template <class Row>
constexpr size_t find_row_index(std::span<const Row> table, uint32_t code) noexcept {
    const size_t n = table.size();
    if (n == 0) return 0;
    const uint32_t first = table[0].code;
    if (table[n - 1].code - first == n - 1) {
        const uint32_t i = code - first;  // a code below the first wraps past the end
        return i < n ? i : n;
    }
    // The search halves the rows with a choice of start rather than a jump
    // (a conditional move), so a sweep over codes in and out of the table
    // mispredicts nothing: lo keeps the first row whose code may be at or
    // above the one sought, among the len rows from lo.
    size_t lo = 0;
    for (size_t len = n; len > 1;) {
        const size_t half = len / 2;
        lo = table[lo + half - 1].code < code ? lo + half : lo;
        len -= half;
    }
    return table[lo].code == code ? lo : n;
}

// Row positions by code, built at compile time, for a sparse table whose
// codes mostly lie below Span: a code below Span is looked up by index, any
// other is searched.
//     inline constexpr vz::CodeIndex<Row, std::size(kTable), 97> kIndex{kTable};
template <class Row, size_t Rows, size_t Span>
class CodeIndex {
    static_assert(Rows < 0xFF, "row positions are held in one byte");
    static constexpr uint8_t kNone = 0xFF;

public:
    constexpr explicit CodeIndex(const Row (&table)[Rows]) noexcept : table_(table) {
        for (uint8_t& p : pos_) p = kNone;
        for (size_t i = 0; i < Rows; ++i)
            if (table[i].code < Span) pos_[table[i].code] = static_cast<uint8_t>(i);
    }

    // The position of the row of code, or Rows when there is none.
    constexpr size_t find(uint32_t code) const noexcept {
        if (code < Span) return pos_[code] == kNone ? Rows : pos_[code];
        return find_row_index(std::span<const Row>(table_, Rows), code);
    }

private:
    const Row* table_;
    uint8_t pos_[Span] = {};
};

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
