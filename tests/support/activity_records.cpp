/*
 * Builds zeroed event, migration and filler progress records by writing fields at their offsets.
 */
#include "activity_records.h"

#include <algorithm>

namespace vzt {

Record event_record(const Event& e) {
    Record r(kEventSize);
    r.u8(event::kEnclosure, e.enclosure)
        .u8(event::kController, e.controller)
        .u16(event::kDevice, e.device)
        .u16(event::kCode, e.code)
        .u16(event::kClass, e.event_class)
        .raw(event::kSpecific,
             Bytes(e.specific.begin(), e.specific.begin() + std::min<size_t>(32, e.specific.size())));
    return r;
}

Record progress_event_record(uint16_t event_class, uint16_t code, uint8_t percent) {
    // Offset 17 lies inside the 32 specific bytes that event_record copies to 16, so the
    // percentage must be written after that copy or it would be overwritten.
    return event_record({.event_class = event_class, .code = code}).u8(event::kPercent, percent);
}

Record migration_record(uint16_t id) { return Record(kMigrationProgressSize).u16(0, id); }

Bytes progress_buffer(size_t record_size, size_t n) {
    BufferBuilder b;
    // The fill is the low byte of the index, so record 256 holds zeros again.
    for (size_t i = 0; i < n; ++i) b.raw(Bytes(record_size, static_cast<uint8_t>(i)));
    return b.build();
}

}  // namespace vzt
