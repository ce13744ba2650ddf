// Battery and controller records as the battery functions read them, and UPS
// status records and buffers, for the tests and the fuzz seeds. Each record
// is built at exactly the size the library reads, so a copy of it on the heap
// shows any read past its end.
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_builder.h"

namespace vzt {

// Battery record: u16 capacity at 40, u8 cell type code at 47.
inline constexpr size_t kBatteryCapacity = 40;
inline constexpr size_t kBatteryCellType = 47;
inline constexpr size_t kBatteryInfoSize = 48;
Record battery_info(uint16_t capacity, uint8_t cell_type = 0);

// Controller identity record: u16 model code (family in the high byte,
// revision in the low byte) at 304.
inline constexpr size_t kCtrlModelCode = 304;
inline constexpr size_t kCtrlIdentitySize = 306;
Record ctrl_identity(uint16_t model_code);

// Controller memory record: u16 memory speed at 254, u32 memory size at 260.
inline constexpr size_t kCtrlMemorySpeed = 254;
inline constexpr size_t kCtrlMemorySize = 260;
inline constexpr size_t kCtrlMemoryRecordSize = 264;
Record ctrl_memory(uint32_t size, uint16_t speed = 0);

// Packed dates: day bits 0-4, month bits 5-8, years since the epoch bits 9-15
// (1980 for batteries, 2000 for the UPS factory date).
constexpr uint16_t packed_date(unsigned day, unsigned month, unsigned years) {
    return static_cast<uint16_t>((day & 0x1F) | ((month & 0x0F) << 5) | ((years & 0x7F) << 9));
}

// UPS status record, 96 bytes.
namespace ups {
inline constexpr size_t kState = 0;         // u8, bits 0-3
inline constexpr size_t kSource = 1;        // u8, bits 0-1
inline constexpr size_t kFactoryDate = 56;  // u16 packed date, years since 2000
inline constexpr size_t kLowReading = 72;   // u16
inline constexpr size_t kHighReading = 78;  // u16
inline constexpr size_t kReading = 80;      // u8
inline constexpr size_t kSize = 96;
}  // namespace ups

struct UpsFields {
    uint8_t state = 1;  // 1 OK, 2 error, 3 re-calibration
    uint8_t source = 0;  // 0 on AC, 1 on battery
    uint16_t factory_date = packed_date(1, 1, 24);
    uint16_t low_reading = 100;
    uint16_t high_reading = 0;
    uint8_t reading = 100;
};

Record ups_status(const UpsFields& f);
// A UPS status buffer holding the records in order.
Bytes ups_buffer(const std::vector<UpsFields>& records);

// Limit word of the UPS operating status: the high reading's limit in bits
// 16-23, the low reading's in bits 24-31; bits 0-15 are not read.
constexpr uint32_t ups_limits(uint8_t high, uint8_t low, uint16_t unread = 0) {
    return (uint32_t{low} << 24) | (uint32_t{high} << 16) | unread;
}

}  // namespace vzt
