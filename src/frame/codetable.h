// Code-to-text tables held as data: a sorted array of code and text with one
// lookup (by index where the codes run without gaps, else a binary search).
// Each table is checked at compile time:
//     constexpr vz::CodeText kFoo[] = {{0, "Off"}, {1, "On"}};
//     static_assert(vz::sorted_unique(kFoo));
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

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

// One step of the search. The search halves the rows with a choice of start
// rather than a jump (an add of the half or of nothing), so a sweep over
// codes in and out of a table mispredicts nothing: from is the first row
// whose code may be at or above the one sought, among the rows from there
// still in question.
template <class Row>
constexpr const Row* halve(const Row* from, size_t half, uint32_t code) noexcept {
    return from + static_cast<size_t>(from[half - 1].code < code) * half;
}

// The steps over Len rows, each step's size fixed at compile time, so that
// they unroll into a straight run of loads and adds.
template <size_t Len, class Row>
constexpr const Row* narrow(const Row* from, uint32_t code) noexcept {
    if constexpr (Len <= 1) {
        return from;
    } else {
        return narrow<Len - Len / 2>(halve(from, Len / 2, code), code);
    }
}

// The row of code among count rows, or null when there is none. A table
// whose codes run without a gap from its first code is indexed by code; any
// other is searched, down to the one row whose code is compared.
// Count is the number of rows as a compile-time constant
// (std::integral_constant), which every table held as an array gives, or as
// a size_t for the helpers that take any of several tables.
template <class Row, class Count>
constexpr const Row* find_in(const Row* rows, Count count, uint32_t code) noexcept {
    const size_t n = count;
    if (n == 0) return nullptr;
    const uint32_t first = rows[0].code;
    if (rows[n - 1].code - first == n - 1) {
        const uint32_t i = code - first;  // a code below the first wraps past the end
        return i < n ? rows + i : nullptr;
    }
    const Row* row = rows;
    if constexpr (std::is_same_v<Count, size_t>) {
        for (size_t len = n; len > 1;) {
            const size_t half = len / 2;
            row = halve(row, half, code);
            len -= half;
        }
    } else {
        row = narrow<Count::value>(row, code);
    }
    return row->code == code ? row : nullptr;
}

// The row of code, or null; table is an array of rows or a span of them.
template <class Row, size_t N>
constexpr const Row* find_row(const Row (&table)[N], uint32_t code) noexcept {
    return find_in(table, std::integral_constant<size_t, N>{}, code);
}
template <class Row>
constexpr const Row* find_row(std::span<const Row> table, uint32_t code) noexcept {
    return find_in(table.data(), table.size(), code);
}

// The position of the row of code, or the number of rows when there is
// none.
template <class Row, size_t N>
constexpr size_t find_row_index(const Row (&table)[N], uint32_t code) noexcept {
    const Row* row = find_row(table, code);
    return row != nullptr ? static_cast<size_t>(row - table) : N;
}
template <class Row>
constexpr size_t find_row_index(std::span<const Row> table, uint32_t code) noexcept {
    const Row* row = find_row(table, code);
    return row != nullptr ? static_cast<size_t>(row - table.data()) : table.size();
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
    constexpr explicit CodeIndex(const Row (&table)[Rows]) noexcept : table_(&table) {
        for (uint8_t& p : pos_) p = kNone;
        for (size_t i = 0; i < Rows; ++i)
            if (table[i].code < Span) pos_[table[i].code] = static_cast<uint8_t>(i);
    }

    // The position of the row of code, or Rows when there is none.
    constexpr size_t find(uint32_t code) const noexcept {
        if (code < Span) return pos_[code] == kNone ? Rows : pos_[code];
        return find_row_index(*table_, code);
    }

private:
    const Row (*table_)[Rows];
    uint8_t pos_[Span] = {};
};

constexpr bool sorted_unique(std::span<const CodeText> table) { return rows_sorted_unique(table); }

// The entry of code, or null.
template <size_t N>
constexpr const CodeText* find_code(const CodeText (&table)[N], uint32_t code) noexcept {
    return find_row(table, code);
}
constexpr const CodeText* find_code(std::span<const CodeText> table, uint32_t code) noexcept {
    return find_row(table, code);
}

// The text of an entry, or fallback without one.
constexpr const char* text_or(const CodeText* entry, const char* fallback) noexcept {
    return entry != nullptr ? entry->text : fallback;
}

// The text of code, or fallback when the table lacks it.
template <size_t N>
constexpr const char* code_text(const CodeText (&table)[N], uint32_t code, const char* fallback) noexcept {
    return text_or(find_code(table, code), fallback);
}
constexpr const char* code_text(std::span<const CodeText> table, uint32_t code,
                                const char* fallback) noexcept {
    return text_or(find_code(table, code), fallback);
}

}  // namespace vz
