/*
 * Builds logical drive records by writing fields at their named offsets into a record created at
 * its full size, so the gaps between fields need no writes.
 */
#include "ld_records.h"

#include <algorithm>

namespace vzt {

Record ld_info_record(const LdInfo& ld) {
    Record r(kLdInfoSize);
    // At most 20 serial bytes are copied: the field spans 40 to 59, and a longer serial would run
    // into the name at 60. A shorter one is copied whole.
    r.u16(ldinfo::kId, ld.id)
        .u16(ldinfo::kArrayId, ld.array_id)
        .u8(ldinfo::kRaidLevel, ld.raid_level)
        .u8(ldinfo::kSectorCode, ld.sector_code)
        .u16(ldinfo::kAxles, ld.axles)
        .u32(ldinfo::kStatus, ld.status)
        .u32(ldinfo::kPolicy, ld.policy)
        .u32(ldinfo::kStripeKb, ld.stripe_kb)
        .u64(ldinfo::kCapacity, ld.capacity_blocks)
        .u64(ldinfo::kPhysical, ld.physical_blocks)
        .raw(ldinfo::kSerial, Bytes(ld.serial.begin(), ld.serial.begin() + std::min<size_t>(20, ld.serial.size())))
        .text(ldinfo::kName, ld.name, 32)
        .u8(ldinfo::kAlua, static_cast<uint8_t>(ld.alua))
        .u32(ldinfo::kPartnerStatus, ld.partner_status);
    return r;
}

Record ld_info_record(uint16_t id) { return Record(kLdInfoSize).u16(ldinfo::kId, id); }

Record ld_settings_record(uint16_t id, uint32_t policy, const std::string& name) {
    return Record(kLdSettingsSize).u16(ldsettings::kId, id).u32(ldsettings::kPolicy, policy).text(ldsettings::kName, name, 32);
}

}  // namespace vzt
