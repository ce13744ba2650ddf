#include "pd_records.h"

namespace vzt {

Record pd_info_record(const PdInfo& d, uint16_t tag) {
    Record r(104);
    r.u16(0, tag).u16(2, static_cast<uint16_t>(r.size() - 4)).u16(4, d.id);
    r.u16(6, d.array).u16(24, d.sequence).u32(84, d.status).u8(89, d.sata_link).u16(102, d.interface);
    return r;
}

Record pd_sas_record(uint16_t id, uint8_t link_rate, uint16_t tag) {
    Record r(40);
    r.u16(0, tag).u16(2, static_cast<uint16_t>(r.size() - 4)).u16(4, id).u8(36, link_rate);
    return r;
}

Bytes pd_settings_page(uint16_t code, uint16_t drive_id, size_t page_size) {
    Record data(8 + page_size);
    data.u16(0, code).u16(8, drive_id);
    return BufferBuilder().record(data).build();
}

}  // namespace vzt
