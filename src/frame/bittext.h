// Ordered bit tables: a flags word is tested against masks in a fixed order,
// which is part of the meaning (a speed priority, a display order), so the
// rows are kept as written rather than sorted. Two uses: the first row whose
// mask is set, or every set row as a list joined on the frame's appender.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/text.h"

namespace vz {

struct BitText {
    uint32_t mask;
    const char* text;
};

// True when no mask is 0 and no two rows share a bit, so each bit has at
// most one text.
constexpr bool distinct_masks(std::span<const BitText> table) {
    uint32_t seen = 0;
    for (const BitText& row : table) {
        if (row.mask == 0 || (seen & row.mask) != 0) return false;
        seen |= row.mask;
    }
    return true;
}

// The text of the first row (in table order) whose mask meets word, or
// fallback when none does.
constexpr const char* first_set(std::span<const BitText> table, uint32_t word, const char* fallback) noexcept {
    for (const BitText& row : table)
        if ((word & row.mask) != 0) return row.text;
    return fallback;
}

// Items joined by a separator on an appender: the separator goes before
// every item but the first, so a list never ends in one. Like the appender,
// a list whose next item does not fit is left as the empty text, never as a
// cut list.
class ListJoin {
public:
    ListJoin(Appender& out, const char* separator) noexcept : out_(out), separator_(separator) {}

    ListJoin& operator()(const char* item) noexcept {
        if (!first_) out_(separator_);
        out_(item);
        first_ = false;
        return *this;
    }

private:
    Appender& out_;
    const char* separator_;
    bool first_ = true;
};

// Adds the text of every row whose mask meets word, in table order, to a
// list (a ListJoin, or any other list that takes items one by one).
template <class List>
void join_set(List& list, std::span<const BitText> table, uint32_t word) noexcept {
    for (const BitText& row : table)
        if ((word & row.mask) != 0) list(row.text);
}

// Empties text, then writes heading and the texts of the set rows joined by
// separator. The appender is handed back so a caller can add further parts;
// a null text or a size of 0 is not touched.
inline Appender list_set(char* text, uint32_t size, const char* heading, std::span<const BitText> table,
                         uint32_t word, const char* separator) noexcept {
    copy(text, size, "");
    Appender out(text, size);
    out(heading);
    ListJoin list(out, separator);
    join_set(list, table, word);
    return out;
}

}  // namespace vz
