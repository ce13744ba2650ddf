// Progress and event records: the migration progress record (the library
// reads its id), records of the other progress buffers (whose fields it does
// not read), and the 64-byte event record. For tests, sample dumps and fuzz
// seeds.
#pragma once

#include <cstdint>

#include "buffer_builder.h"

namespace vzt {

inline constexpr size_t kRebuildProgressSize = 24;
inline constexpr size_t kActivityProgressSize = 8;  // RC, SC, synchronization, LDI
inline constexpr size_t kMigrationProgressSize = 160;
inline constexpr size_t kEventSize = 64;

// Offsets in an event record.
namespace event {
inline constexpr size_t kEnclosure = 4;    // u8 enclosure index, from 0
inline constexpr size_t kController = 5;   // u8 controller index, from 0
inline constexpr size_t kDevice = 6;       // u16 device index
inline constexpr size_t kCode = 12;        // u16 event code
inline constexpr size_t kClass = 14;       // u16 event class
inline constexpr size_t kSpecific = 16;    // 32 bytes of event-specific data
inline constexpr size_t kPercent = 17;     // u8 percentage of progress events
}  // namespace event

struct Event {
    uint16_t event_class = 0;
    uint16_t code = 0;
    uint16_t device = 0;
    uint8_t enclosure = 0;
    uint8_t controller = 0;
    Bytes specific = Bytes(32);  // at most 32 bytes are written
};

Record event_record(const Event& e);
// A progress event of class and code with the percentage byte set.
Record progress_event_record(uint16_t event_class, uint16_t code, uint8_t percent);

Record migration_record(uint16_t id);
// A buffer of n records of one size, each filled with its index byte.
Bytes progress_buffer(size_t record_size, size_t n);

}  // namespace vzt
