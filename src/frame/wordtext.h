// Text exports whose result is a result code rather than the bounded
// writer's own: the word or formatted text goes in by the bounded copy or
// formatting (so text that does not fit leaves the empty text), a null text
// is refused with the family's code and nothing is written, and a size of 0
// writes nothing. The result does not tell whether the text fitted.
#pragma once

#include <cstdint>

#include "frame/codetable.h"
#include "frame/text.h"
#include "vzdecode/codes.h"

namespace vz {

inline uint32_t word_into_text(char* text, uint32_t size, const char* word, uint32_t refusal) noexcept {
    if (text == nullptr) return refusal;
    copy(text, size, word);
    return DECOD_OK;
}

// The text of code in the code-to-text table Table, or fallback.
template <const auto& Table>
uint32_t table_into_text(char* text, uint32_t size, uint32_t code, const char* fallback, uint32_t refusal) noexcept {
    return word_into_text(text, size, code_text<Table>(code, fallback), refusal);
}

uint32_t format_into_text(char* text, uint32_t size, uint32_t refusal, const char* fmt, ...) noexcept
    __attribute__((format(printf, 4, 5)));

}  // namespace vz
