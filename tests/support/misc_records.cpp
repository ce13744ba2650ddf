/*
 * Builds statistics, performance and association data at offsets counted from the data's start, 64
 * less than the buffer offsets. The first two take their counts apart from the records, so a head
 * can announce more than follows.
 */
#include "misc_records.h"

namespace vzt {

Bytes stats_buffer(uint16_t count, uint16_t format, size_t record_size, const std::vector<uint16_t>& keys,
                   size_t key_width) {
    Record data(8);
    data.u16(0, count).u16(2, format);
    for (uint16_t key : keys) {
        Record r;
        // The fill goes first because the key overwrites its start. A one-byte key keeps only the
        // low byte, so 300 is stored as 44.
        r.raw(0, Bytes(record_size, 0xFF));
        if (key_width == 2) r.u16(0, key);
        else r.u8(0, static_cast<uint8_t>(key));
        data.append(r);
    }
    return BufferBuilder().record(data).build();
}

Bytes perf_buffer(uint16_t c1, uint16_t c2, uint8_t c3, int records) {
    Record data;
    data.raw(0, Bytes(8, 0xFF)).u16(0, c1).u16(2, c2).u8(4, c3);
    const size_t all = size_t{c1} + c2 + c3;
    const size_t n = records < 0 ? all : static_cast<size_t>(records);
    // Counts of 1, 1 and 1 give 64 + 56 + 56 = 176 bytes of records. The fill byte wraps, so index
    // 255 gives 0.
    for (size_t i = 0; i < n; ++i) data.append(Bytes(i < c1 ? 64 : 56, static_cast<uint8_t>(i + 1)));
    return BufferBuilder().record(data).build();
}

Bytes assn_buffer(const std::vector<Assn>& records) {
    Record data;
    data.u32(0, static_cast<uint32_t>(records.size()));
    for (const Assn& a : records) {
        Record r;
        r.raw(0, Bytes(kAssnRecordSize, 0)).raw(kAssnEntryOffset, Bytes(16, 0xEE));
        r.u16(0, a.outer).u16(2, a.entries).u16(kAssnEntryOffset, a.inner);
        data.append(r);
    }
    return BufferBuilder().record(data).build();
}

Record flash_header(uint32_t type, uint16_t model, uint8_t variant) {
    Record r(kFlashHeaderSize);
    r.u32(32, type).u16(42, model).u8(108, variant);
    return r;
}

}  // namespace vzt
