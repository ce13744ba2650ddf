// Physical drive information records and settings pages as the firmware
// lays them out, for tests, sample dumps and fuzz seeds.
#pragma once

#include <cstdint>
#include <string>

#include "buffer_builder.h"

namespace vzt {

// Tags of the drive information record and of the SAS link record.
inline constexpr uint16_t kPdInfoTag = 0;
inline constexpr uint16_t kPdSasTag = 1;

struct PdInfo {
    uint16_t id = 0;
    uint16_t array = 0;      // array id, offset 6
    uint16_t sequence = 0;   // sequence number in the array, offset 24
    uint32_t status = 0;     // status word, offset 84
    uint8_t sata_link = 0;   // SATA link speed code, offset 89
    uint16_t interface = 1;  // 1 = SATA, 4 = SAS, offset 102
};

// The 104-byte drive information record (tag, length, payload), offsets
// counted from the tag.
Record pd_info_record(const PdInfo& d, uint16_t tag = kPdInfoTag);

// The 40-byte SAS record of a drive with its link rate code at offset 36.
Record pd_sas_record(uint16_t id, uint8_t link_rate, uint16_t tag = kPdSasTag);

// Two tag-0 records of drives first and last; the last one's payload length
// carries it one byte past the end of the data.
Bytes pd_last_record_one_byte_past(uint16_t first, uint16_t last);

// A settings buffer: u16 page code at offset 64, the page at offset 72;
// page 0 opens with the drive id.
Bytes pd_settings_page(uint16_t code, uint16_t drive_id, size_t page_size = 16);

}  // namespace vzt
