// The controller's capability and limit records as the array rules read
// them. A missing record reads as one of all zero fields: nothing offered,
// no room.
#pragma once

#include <cstdint>

#include "frame/le.h"

namespace vz::array {

struct Caps {
    uint32_t raid_mask = 0;     // offset 64
    uint8_t migration = 0;      // offset 68
};

struct Limits {
    uint16_t max_array_drives = 0;   // offset 12
    uint16_t max_fragments = 0;      // offset 14
    uint16_t axle_limit = 0;         // offset 16
    uint16_t max_parity_axle = 0;    // offset 18: RAID 3/5 drives, drives per RAID 30/50 axle
    uint16_t max_raid6_axle = 0;     // offset 20: RAID 6 drives, drives per RAID 60 axle
};

inline Caps caps_of(const void* record) noexcept {
    Caps c;
    if (record != nullptr) {
        c.raid_mask = le32(record, 64);
        c.migration = u8(record, 68);
    }
    return c;
}

inline Limits limits_of(const void* record) noexcept {
    Limits l;
    if (record != nullptr) {
        l.max_array_drives = le16(record, 12);
        l.max_fragments = le16(record, 14);
        l.axle_limit = le16(record, 16);
        l.max_parity_axle = le16(record, 18);
        l.max_raid6_axle = le16(record, 20);
    }
    return l;
}

}  // namespace vz::array
