// Disk array records as the firmware lays them out: configuration records
// with their drive and logical drive entries and axles, settings and array
// information records, spare records, transition lists, and the controller's
// capability and limit records. For tests, sample dumps and fuzz seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_builder.h"

namespace vzt {

// Configuration record head; the array id at offset 0 is the sample
// firmware's (the library does not read it).
namespace cfg {
inline constexpr size_t kArrayId = 0;    // u16
inline constexpr size_t kLdCount = 34;   // u16 L
inline constexpr size_t kPdCount = 36;   // u16 P
inline constexpr size_t kStatus = 44;    // u32 array status word
inline constexpr size_t kExtCount = 48;  // u32 K
inline constexpr size_t kExtWords = 116;
inline constexpr size_t kPdEntrySize = 76;
}  // namespace cfg

// Array status word bits.
inline constexpr uint32_t kDaValid = 1u << 4;
inline constexpr uint32_t kDaMissingPd = 1u << 5;
inline constexpr uint32_t kDaIncomplete = 1u << 6;
inline constexpr uint32_t kDaMigrating = 1u << 7;
inline constexpr uint32_t kDaTransportReady = 1u << 12;

// Drive status words of array members: online, present and accessible.
inline constexpr uint32_t kPdOnlineMember = 0x01600001u;
inline constexpr uint32_t kPdRebuildingMember = 0x08600001u;

// Logical drive status words: state byte, activity byte.
inline constexpr uint32_t ld_status_word(uint8_t state, uint8_t activity = 0) {
    return (uint32_t{state} << 24) | (uint32_t{activity} << 8);
}

struct CfgPd {
    uint16_t id = 0;
    uint32_t status = kPdOnlineMember;
    uint64_t physical_blocks = 0;
    uint64_t configurable_blocks = 0;
};

struct CfgLd {
    uint16_t id = 0;
    uint8_t raid_level = 0;
    uint32_t status = ld_status_word(1);
    std::vector<uint16_t> members_per_axle = {1};  // member count of each axle, axles 0, 1, ...
    uint64_t first_block = 0;                      // the extent, written into every member
    uint64_t blocks = 0;
    int axle_count_field = -1;    // >= 0: written as A instead of the number of axles
    int member_count_field = -1;  // >= 0: written as M instead of the number of members
};

struct CfgArray {
    uint16_t id = 0;
    uint32_t status = kDaValid;
    uint32_t ext_words = 0;  // K
    std::vector<CfgPd> pds = {};
    std::vector<CfgLd> lds = {};
};

// The size a logical drive entry takes by its A and M.
size_t ld_entry_size(uint16_t axles, uint16_t members);

Record cfg_pd_entry(const CfgPd& pd);
Record cfg_ld_entry(const CfgLd& ld);
Record cfg_record(const CfgArray& a);
// A configuration buffer holding the arrays' records in order.
Bytes cfg_buffer(const std::vector<CfgArray>& arrays);

// Disk array settings record with E extension words (112 bytes, or 108 + 4E).
Record da_settings_record(uint16_t id, uint16_t ext_words = 0);
// Array information record, 184 bytes.
Record array_info_record(uint16_t id);

// Spare record: head (id at 32, type at 40, K at 48, array ids from 116), then
// the spare's drive entry. The flag word at offset 44 is the sample
// firmware's (bit 17: temporary).
inline constexpr uint8_t kSpareDedicated = 2;
inline constexpr uint8_t kSpareGlobal = 3;
inline constexpr size_t kSpareFlags = 44;
inline constexpr uint32_t kSpareTemporary = 1u << 17;
struct Spare {
    uint16_t id = 0;
    uint8_t type = kSpareGlobal;
    uint32_t flags = 0;
    std::vector<uint32_t> arrays = {};  // K ids
    CfgPd pd = {};
};
Record spare_record(const Spare& s);

// Transition list data: u16 N, u16 missing, 4 bytes, then `entries` entries
// of 264 bytes (entry i filled with byte i + 1).
Bytes transition_data(uint16_t announced, uint16_t missing, size_t entries);

// Controller records: capability (RAID-level mask at 64, migration options
// at 68, stripe-size mask at 96) and limits (u16 fields from offset 12).
inline constexpr uint32_t kCapsRaid5 = 1u << 3, kCapsRaid6 = 1u << 4, kCapsRaid3 = 1u << 5,
                          kCapsRaid60 = 1u << 20, kCapsRaid30 = 1u << 21;
Record caps_record(uint32_t raid_mask, uint8_t migration = 1, uint32_t stripe_mask = 0);
struct Limits {
    uint16_t max_array_drives = 32;
    uint16_t max_free_fragments = 32;
    uint16_t axle_limit = 4;
    uint16_t max_parity_axle_drives = 16;
    uint16_t max_raid6_axle_drives = 16;
};
Record limits_record(const Limits& l);

}  // namespace vzt
