// Statistics, performance statistics and association buffers and flash
// image heads as the firmware lays them out, for tests and fuzz seeds; and
// exact-size heap copies of them, so a read past their end shows under the
// address sanitizer.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "buffer_builder.h"

namespace vzt {

// Statistics buffer: u16 count at 64, u16 record format at 66, records from
// 72. One record per key, of record_size bytes: the key (u8, or u16 when
// key_width is 2) at offset 0 and 0xFF in every other byte.
inline constexpr uint16_t kStatsWideFormat = 256;
Bytes stats_buffer(uint16_t count, uint16_t format, size_t record_size, const std::vector<uint16_t>& keys,
                   size_t key_width = 1);

// Performance statistics buffer: c1 (u16 at 64), c2 (u16 at 66), c3 (u8 at
// 68, the rest of the head 0xFF), then kind 1 records of 64 bytes and kind 2
// and 3 records of 56 bytes. `records` whole records follow the head (by
// default all that the counts announce); record i is filled with byte i + 1.
inline constexpr size_t kPerfRecordsOffset = 72;
Bytes perf_buffer(uint16_t c1, uint16_t c2, uint8_t c3, int records = -1);

// Association buffer: u32 record count at 64, then 24-byte records from 68:
// u16 outer key, u16 entry count at 2, one entry at 8 opening with its u16
// inner key (the entry's other bytes filled with 0xEE).
struct Assn {
    uint16_t outer = 0;
    uint16_t entries = 1;
    uint16_t inner = 0;
};
inline constexpr size_t kAssnRecordsOffset = 68;
inline constexpr size_t kAssnRecordSize = 24;
inline constexpr size_t kAssnEntryOffset = 8;
Bytes assn_buffer(const std::vector<Assn>& records);

// Flash image head: u32 type at 32, u16 model at 42, u8 variant at 108; the
// 109 bytes that the image check reads.
inline constexpr size_t kFlashHeaderSize = 109;
Record flash_header(uint32_t type, uint16_t model, uint8_t variant);

// An exact-size copy of bytes on the heap (no spare capacity behind it).
class HeapCopy {
public:
    explicit HeapCopy(const Bytes& b) : size_(b.size()), bytes_(new uint8_t[b.size() == 0 ? 1 : b.size()]) {
        if (!b.empty()) std::memcpy(bytes_.get(), b.data(), b.size());
    }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    uint32_t length() const { return static_cast<uint32_t>(size_); }
    template <class T>
    const T* as() const {
        return reinterpret_cast<const T*>(bytes_.get());
    }

private:
    size_t size_;
    std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace vzt
