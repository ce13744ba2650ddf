// iSCSI list buffers and network settings blocks as the firmware lays them
// out, for tests and fuzz seeds. A list's data is a head block holding the
// record count, then the records; a settings block is a tagged record whose
// tag is the settings kind and whose payload opens with the block key.
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_builder.h"

namespace vzt {

// Where a list keeps its count and its first record, as buffer offsets.
struct ListHead {
    size_t count_offset;  // 64, 68, 70 or 72
    size_t count_width;   // 2 or 4 (0: the list has no count)
    size_t first_record;  // 68, 72, 80, 88 or 96
};

// The data of a list: the head block (zeros up to the first record, the
// count written at its place), then the records.
Bytes list_data(const ListHead& head, uint32_t count, const std::vector<Record>& records);

// Bytes cut, or padded with zeros, to exactly n.
Bytes resized(Bytes b, size_t n);

// A response buffer of exactly 64 + dataLength bytes holding the data: the
// lists take no buffer length, so a heap block of that size lets the
// sanitizer catch any read past the data.
Bytes exact_buffer(const Bytes& data);

// A fixed-size record filled with `fill`, its u16 key at key_offset.
Record keyed_record(size_t size, size_t key_offset, uint16_t key, uint8_t fill = 0xA5);

// Node information record: 296 bytes with the u32 entry count E at 288, then
// 16 bytes per entry, room for one when E is 0.
Record node_info_record(uint32_t entries);
// The same with E written as `entries_field` but room for `room` entries.
Record node_info_record(uint32_t entries_field, uint32_t room);
// LMM entry record: 264 bytes with the u16 entry count E at 258, then 8
// bytes per entry, room for one when E is 0.
Record lmm_record(uint16_t entries);

// Payload of a network settings block after its key: the u16 entry count,
// then one entry of entry_size bytes per key, each opening with its key.
Bytes settings_entries(uint16_t count, const std::vector<uint16_t>& keys, size_t entry_size);
inline constexpr size_t kSettingsEntry4 = 152;  // kind 4 entries
inline constexpr size_t kSettingsEntry = 144;   // kinds 5 and 7

}  // namespace vzt
