// Code-to-text tables held as data: a sorted array of code and text with one
// lookup (by index where the codes run without gaps, else a binary search).
// Each table is checked at compile time:
//     constexpr vz::CodeText kFoo[] = {{0, "Off"}, {1, "On"}};
//     static_assert(vz::sorted_unique(kFoo));
// A table named as a template argument, vz::code_text<kFoo>(code, "Unknown"),
// is searched by an array of its codes alone built at compile time; a table
// given as a span, chosen at run time, by a search of its rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The codes of a sparse table in an array of their own, two bytes each
// where every code fits in two, laid out as a search tree level by level:
// the code at position p (from 1) is compared first at its level, those at
// 2p and 2p + 1 next. The table's codes are padded with copies of the last
// to fill every level, so each search takes as many steps as there are
// levels and its path spells the position sought. The array of a table of
// tens of rows spans a cache line or two, where the rows span a dozen, and
// a step's next place follows from the compare by a shift and an add, with
// no row to load until the last.
template <const auto& Table>
struct TableKeys {
    using Row = std::remove_cvref_t<decltype(Table[0])>;
    static constexpr size_t kRows = std::size(Table);
    static constexpr uint32_t kLast = Table[kRows - 1].code;
    using Key = std::conditional_t<(kLast <= 0xFFFF), uint16_t, uint32_t>;
    static constexpr size_t kLevels = [] {
        size_t levels = 0;
        while ((size_t{1} << levels) - 1 < kRows) ++levels;
        return levels;
    }();
    static constexpr size_t kSize = size_t{1} << kLevels;
    // Aligned to its size up to a cache line, so a tree of up to 64 bytes
    // lies in one line and a larger one in whole lines.
    struct Keys {
        alignas(kSize * sizeof(Key) < 64 ? kSize * sizeof(Key) : 64) Key at[kSize];
    };
    // In ascending order the codes of level l (at positions 2^l to
    // 2^(l+1) - 1) lie one every 2^(levels - l) codes, the first after the
    // 2^(levels - l - 1) - 1 codes of its left subtree.
    static constexpr Keys kTree = [] {
        Keys k{};
        size_t level = 0;
        for (size_t p = 1; p < kSize; ++p) {
            if (p == size_t{2} << level) ++level;
            const size_t below = (size_t{1} << (kLevels - 1 - level)) - 1;
            const size_t row = (p - (size_t{1} << level)) * 2 * (below + 1) + below;
            k.at[p] = static_cast<Key>(Table[row < kRows ? row : kRows - 1].code);
        }
        return k;
    }();
};

// The row of code in Table, an array of rows held as a constant, or null:
// by index where the codes run without gaps, else by the table's own tree
// of codes. A code above the last is in no row; for any other the path
// down the tree, a 1 for each code below it, is the number of codes below
// it, so the position of the first row whose code is not below it: the row
// sought if there is one.
template <const auto& Table>
constexpr const typename TableKeys<Table>::Row* find_row(uint32_t code) noexcept {
    using T = TableKeys<Table>;
    if constexpr (T::kLast - Table[0].code == T::kRows - 1) {
        return find_in(Table, std::integral_constant<size_t, T::kRows>{}, code);
    } else {
        if (code > T::kLast) return nullptr;
        const auto key = static_cast<typename T::Key>(code);
        size_t p = 1;
        for (size_t level = 0; level < T::kLevels; ++level) p = 2 * p + static_cast<size_t>(T::kTree.at[p] < key);
        const size_t at = p - T::kSize;
        return Table[at].code == code ? Table + at : nullptr;
    }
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

// The text of code in Table, an array held as a constant, or fallback when
// the table lacks it.
template <const auto& Table>
constexpr const char* code_text(uint32_t code, const char* fallback) noexcept {
    return text_or(find_row<Table>(code), fallback);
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
