// The operational status of a disk array, as the status texts and the
// migration rule read it.
#pragma once

#include <cstdint>

namespace vz::array {

struct ArrayStatus {
    uint16_t entries[3];  // state, activity, further condition (0xFFFF: none)
};

// From the array status word and the status words of the drive entries that
// lie wholly inside the record size. A null record reads as an invalid array.
ArrayStatus array_status(const void* record, uint32_t record_size) noexcept;

}  // namespace vz::array
