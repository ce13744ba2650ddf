// Counting and locating by position over a buffer of FixedRecords, after the
// buffer checks: the whole shape of a family whose records are found by
// their place rather than by a key.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/walks.h"
#include "vzdecode/codes.h"

namespace vz {

// Writes the number of whole records, dataLength / record_size.
inline uint32_t count_fixed_records(const void* buffer, uint32_t length, uint32_t record_size,
                                    uint32_t* count) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = FixedRecords(d, record_size).count();
    return DECOD_OK;
}

// Writes the record at position index (from 0); not_found when it does not
// lie wholly inside the data. The position is bounded in 64 bits, so no
// index wraps around to a record inside the data.
template <class Record>
uint32_t locate_fixed_record(const void* buffer, uint32_t length, uint32_t record_size, uint32_t index,
                             const Record** record, uint32_t not_found = DECOD_ERR_NOT_FOUND) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, record, &d); rc != DECOD_OK) return rc;
    const uint8_t* r = FixedRecords(d, record_size).record(index);
    if (r == nullptr) return not_found;
    *record = reinterpret_cast<const Record*>(r);
    return DECOD_OK;
}

}  // namespace vz
