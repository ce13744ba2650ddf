/*
 * Builds battery, controller and UPS records at fixed sizes, with fields left unset reading as
 * zero.
 */
#include "encl_power_records.h"

namespace vzt {

Record battery_info(uint16_t capacity, uint8_t cell_type) {
    // The cell type at 47 is the last of the 48 bytes; a field placed further on would grow the
    // record and void its exact size.
    return Record(kBatteryInfoSize).u16(kBatteryCapacity, capacity).u8(kBatteryCellType, cell_type);
}

Record ctrl_identity(uint16_t model_code) { return Record(kCtrlIdentitySize).u16(kCtrlModelCode, model_code); }

Record ctrl_memory(uint32_t size, uint16_t speed) {
    return Record(kCtrlMemoryRecordSize).u16(kCtrlMemorySpeed, speed).u32(kCtrlMemorySize, size);
}

// Values are stored whole, including state and source bits outside the documented ranges.
Record ups_status(const UpsFields& f) {
    return Record(ups::kSize)
        .u8(ups::kState, f.state)
        .u8(ups::kSource, f.source)
        .u16(ups::kFactoryDate, f.factory_date)
        .u16(ups::kLowReading, f.low_reading)
        .u16(ups::kHighReading, f.high_reading)
        .u8(ups::kReading, f.reading);
}

Bytes ups_buffer(const std::vector<UpsFields>& records) {
    BufferBuilder b;
    for (const UpsFields& f : records) b.record(ups_status(f));
    return b.build();
}

}  // namespace vzt
