// Counting and locating FixedRecords behind the buffer checks: the shape
// that the families of fixed-size records share, given by a descriptor.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/walks.h"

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
// Inline, so each family's record size is a constant where it divides: a
// division by a size read from the descriptor would cost more than the rest
// of the count.
inline uint32_t count_fixed(const void* buffer, uint32_t length, uint32_t* count, const FixedCount& how) noexcept {
    Data d;
    const CheckCodes codes{how.short_buffer, DECOD_ERR_NULL_POINTER};
    if (const uint32_t rc = check_buffer(buffer, length, count, &d, codes); rc != DECOD_OK) return rc;
    if (how.whole_records_only && how.record_size != 0 && d.size % how.record_size != 0)
        return DECOD_ERR_BUFFER_LENGTH;
    *count = FixedRecords(d, how.record_size).count();
    return DECOD_OK;
}

// The buffer checks, then the record at position index (from 0); not_found
// when it does not lie wholly inside the data. The position is bounded in 64
// bits, so no index wraps around to a record inside the data.
template <class Record>
uint32_t locate_fixed_at(const void* buffer, uint32_t length, uint32_t record_size, uint32_t index,
                         const Record** record, uint32_t not_found = DECOD_ERR_NOT_FOUND) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, record, &d); rc != DECOD_OK) return rc;
    const uint8_t* r = FixedRecords(d, record_size).record(index);
    if (r == nullptr) return not_found;
    *record = reinterpret_cast<const Record*>(r);
    return DECOD_OK;
}

}  // namespace vz
