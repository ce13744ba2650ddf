// The operational status of a disk array, as the status texts and the
// migration rule read it.
#pragma once

#include <cstdint>

namespace vz::array {

// The status codes an array's list holds.
inline constexpr uint16_t kUnknown = 0x0000, kOk = 0x0002, kDegraded = 0x0003, kPfa = 0x0005;
inline constexpr uint16_t kRebuilding = 0x8005, kMigrationRunning = 0x800A, kTransitionRunning = 0x800B,
                          kPdmRunning = 0x800C, kSpareCheckRunning = 0x800E, kOffline = 0x8033,
                          kIncompleteArray = 0x8064, kMissingPd = 0x8065, kMissingWatermark = 0x8066,
                          kTransportReady = 0x8069;

struct ArrayStatus {
    uint16_t entries[3];  // state, activity, further condition (0xFFFF: none)
};

// From the array status word and the status words of the drive entries that
// lie wholly inside the record size. A null record reads as an invalid array.
ArrayStatus array_status(const void* record, uint32_t record_size) noexcept;

}  // namespace vz::array
