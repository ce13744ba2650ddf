// The record fields of record_layouts.def as constants:
// vzi::layout::<record>::<field> gives its offset from the tag, its width
// and its JSON name.
#pragma once

#include <cstdint>

namespace vzi::layout {

struct Field {
    uint32_t offset;
    uint32_t width;
    const char* json;
    // The bytes a record must hold from its tag for the field to be read.
    constexpr uint32_t end() const { return offset + width; }
};

#define VZ_RECORD_FIELD(record, field, offset, width, json) \
    namespace record {                                      \
    inline constexpr Field field{offset, width, json};      \
    }
#define VZ_RECORD_BYTES(record, field, offset, width, json) VZ_RECORD_FIELD(record, field, offset, width, json)
#include "record_layouts.def"
#undef VZ_RECORD_BYTES
#undef VZ_RECORD_FIELD

}  // namespace vzi::layout
