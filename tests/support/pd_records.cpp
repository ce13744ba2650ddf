/*
 * Builds drive records and settings pages, among them a drive record whose announced length
 * disagrees with its bytes.
 */
#include "pd_records.h"

namespace vzt {

Record pd_info_record(const PdInfo& d, uint16_t tag) {
    Record r(104);
    // The length leaves out the four bytes of tag and length, so a 104-byte record stores 100.
    r.u16(0, tag).u16(2, static_cast<uint16_t>(r.size() - 4)).u16(4, d.id);
    r.u16(6, d.array).u16(24, d.sequence).u32(84, d.status).u8(89, d.sata_link).u16(102, d.interface);
    return r;
}

Record pd_sas_record(uint16_t id, uint8_t link_rate, uint16_t tag) {
    Record r(40);
    r.u16(0, tag).u16(2, static_cast<uint16_t>(r.size() - 4)).u16(4, id).u8(36, link_rate);
    return r;
}

Bytes pd_last_record_one_byte_past(uint16_t first, uint16_t last) {
    BufferBuilder bb;
    bb.tagged(0, first, {1, 2});
    // Added raw so that the length can be wrong: the id and two zero bytes are all the payload
    // there is.
    bb.raw(concat({le16(0), le16(5), le16(last), Bytes(2)}));  // 5-byte payload, 4 of them present
    return bb.build();
}

Bytes pd_settings_page(uint16_t code, uint16_t drive_id, size_t page_size) {
    Record data(8 + page_size);
    data.u16(0, code).u16(8, drive_id);
    return BufferBuilder().record(data).build();
}

}  // namespace vzt
