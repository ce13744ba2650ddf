// Logical drive information (200 bytes) and settings (112 bytes) records.
// The library reads only the id at offset 0; the other fields are laid out
// as the sample subsystem's firmware lays them out, which the inspector
// reads directly like any front end.
#pragma once

#include <cstdint>
#include <string>

#include "buffer_builder.h"

namespace vzt {

inline constexpr size_t kLdInfoSize = 200;
inline constexpr size_t kLdSettingsSize = 112;

// Offsets in a logical drive information record.
namespace ldinfo {
inline constexpr size_t kId = 0;              // u16
inline constexpr size_t kArrayId = 2;         // u16 disk array id
inline constexpr size_t kRaidLevel = 4;       // u8 RAID level code
inline constexpr size_t kSectorCode = 5;      // u8 sector size code
inline constexpr size_t kAxles = 6;           // u16 axle count
inline constexpr size_t kStatus = 8;          // u32 status word
inline constexpr size_t kPolicy = 12;         // u32 policy word
inline constexpr size_t kStripeKb = 16;       // u32 stripe size in KB
inline constexpr size_t kCapacity = 24;       // u64 blocks of user data
inline constexpr size_t kPhysical = 32;       // u64 blocks taken on the drives
inline constexpr size_t kSerial = 40;         // 20 bytes
inline constexpr size_t kName = 60;           // 32 bytes, not necessarily terminated
inline constexpr size_t kAlua = 92;           // i8 ALUA access state
inline constexpr size_t kPartnerStatus = 96;  // u32
}  // namespace ldinfo

// Offsets in a logical drive settings record.
namespace ldsettings {
inline constexpr size_t kId = 0;      // u16
inline constexpr size_t kPolicy = 4;  // u32 policy word
inline constexpr size_t kName = 8;    // 32 bytes
}  // namespace ldsettings

struct LdInfo {
    uint16_t id = 0;
    uint16_t array_id = 0;
    uint8_t raid_level = 0;
    uint8_t sector_code = 1;
    uint16_t axles = 1;
    uint32_t status = 0;
    uint32_t policy = 0;
    uint32_t stripe_kb = 64;
    uint64_t capacity_blocks = 0;
    uint64_t physical_blocks = 0;
    Bytes serial = Bytes(20);
    std::string name;
    int8_t alua = 0;
    uint32_t partner_status = 0;
};

Record ld_info_record(const LdInfo& ld);
// A record that carries the id alone.
Record ld_info_record(uint16_t id);
Record ld_settings_record(uint16_t id, uint32_t policy = 0, const std::string& name = "");

}  // namespace vzt
