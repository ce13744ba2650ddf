// The operational-status vocabulary shared by controllers, logical drives,
// physical drives and disk arrays, and the join that turns a status list
// into one line of text.
#pragma once

#include <cstdint>

namespace vz {

inline constexpr uint16_t kOpStatusNone = 0xFFFF;  // empty list entry

// The word of a status code; "Unknown" for a code outside the vocabulary.
const char* op_status_text(uint16_t code) noexcept;

// Writes the words of the non-empty entries joined by ", ". The first word
// replaces the buffer's text (bounded copy), each later one is appended
// after the separator (bounded appends). A list of empty entries, or a
// count of 0, leaves the buffer untouched.
void join_op_status(char* text, uint32_t size, const uint16_t* list, uint32_t count) noexcept;

}  // namespace vz
