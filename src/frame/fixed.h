// Counting and locating FixedRecords behind the buffer checks: the shape
// that the families of fixed-size records share, given by a descriptor.
#pragma once

#include <cstdint>

#include "frame/checks.h"

namespace vz {

// How a family counts its fixed-size records.
struct FixedCount {
    uint32_t record_size;
    // Code for a length below 64 or below 64 + dataLength.
    uint32_t short_buffer = DECOD_ERR_BUFFER_LENGTH;
    // A dataLength that is not a whole number of records is refused with
    // DECOD_ERR_BUFFER_LENGTH; otherwise the count is rounded down.
    bool whole_records_only = false;
};

// The buffer checks in their fixed order (null buffer, length, null count),
// then the whole-record rule; on DECOD_OK writes dataLength / record_size.
uint32_t count_fixed(const void* buffer, uint32_t length, uint32_t* count, const FixedCount& how) noexcept;

}  // namespace vz
