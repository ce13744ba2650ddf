/*
 * Assembles list data, node and LMM records and settings entries. The count of a list or settings
 * block is passed apart from its records, so the two can disagree.
 */
#include "network_records.h"

namespace vzt {

Bytes list_data(const ListHead& head, uint32_t count, const std::vector<Record>& records) {
    // Taking off 64 turns buffer offsets into data offsets: a count at 68 and a first record at 72
    // give an 8-byte head with the count at 4.
    Record r(head.first_record - 64);
    if (head.count_width == 2) r.u16(head.count_offset - 64, static_cast<uint16_t>(count));
    if (head.count_width == 4) r.u32(head.count_offset - 64, count);
    for (const Record& rec : records) r.append(rec);
    return r.bytes();
}

Bytes resized(Bytes b, size_t n) {
    b.resize(n, 0);
    return b;
}

Bytes exact_buffer(const Bytes& data) { return BufferBuilder().raw(data).build(); }

Record keyed_record(size_t size, size_t key_offset, uint16_t key, uint8_t fill) {
    Record r;
    r.raw(0, Bytes(size, fill));
    r.u16(key_offset, key);
    return r;
}

Record node_info_record(uint32_t entries_field, uint32_t room) {
    // Room of 0 still gets one entry, 296 + 16 = 312 bytes; room of 3 gives 344.
    Record r(296 + 16 * size_t{room > 1 ? room : 1});
    r.u32(288, entries_field);
    return r;
}

Record node_info_record(uint32_t entries) { return node_info_record(entries, entries); }

Record lmm_record(uint16_t entries) {
    Record r(264 + 8 * size_t{entries > 1 ? entries : 1u});
    r.u16(258, entries);
    return r;
}

Bytes settings_entries(uint16_t count, const std::vector<uint16_t>& keys, size_t entry_size) {
    Record r(2);
    r.u16(0, count);
    for (uint16_t key : keys) r.append(keyed_record(entry_size, 0, key, 0x5A));
    return r.bytes();
}

}  // namespace vzt
