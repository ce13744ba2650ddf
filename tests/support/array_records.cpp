/*
 * Lays out array, spare, transition and controller records, each as a zeroed Record that gets its
 * fields by offset. A configuration record is a head followed by its drive entries and then its
 * logical drive entries, all appended end to end. Since nothing marks where an entry starts, the
 * sizes computed here must agree with the counts written into the records.
 */
#include "array_records.h"

#include <numeric>

namespace vzt {

size_t ld_entry_size(uint16_t axles, uint16_t members) {
    // 136 fixed bytes, then for each axle a 24-byte head and 48 bytes per member; 72 is a head
    // plus one member. Two axles with six members take 136 + 144 + 4 * 48 = 472 bytes.
    size_t s = axles <= 1 ? 208 : 136 + 72 * size_t{axles};
    if (members > axles) s += 48 * size_t(members - axles);
    return s;
}

Record cfg_pd_entry(const CfgPd& pd) {
    Record r(cfg::kPdEntrySize);
    r.u16(0, pd.id).u32(24, pd.status).u64(28, pd.physical_blocks).u64(36, pd.configurable_blocks);
    return r;
}

Record cfg_ld_entry(const CfgLd& ld) {
    const auto axles = static_cast<uint16_t>(ld.members_per_axle.size());
    const auto members = static_cast<uint16_t>(
        std::accumulate(ld.members_per_axle.begin(), ld.members_per_axle.end(), size_t{0}));
    // An override also sets the entry's size, not just the field, so the size follows the
    // announced counts.
    const uint16_t a = ld.axle_count_field >= 0 ? static_cast<uint16_t>(ld.axle_count_field) : axles;
    const uint16_t m = ld.member_count_field >= 0 ? static_cast<uint16_t>(ld.member_count_field) : members;
    Record r(ld_entry_size(a, m));
    r.u16(4, ld.id).u8(12, ld.raid_level).u32(60, ld.status).u16(68, a).u16(72, m);
    size_t pos = 136;
    for (size_t i = 0; i < ld.members_per_axle.size() && pos + 24 <= r.size(); ++i) {
        const uint16_t c = ld.members_per_axle[i];
        r.u16(pos, static_cast<uint16_t>(i)).u16(pos + 2, c);
        for (size_t j = 0; j < c; ++j)
            r.u64(pos + 24 + 48 * j + 4, ld.first_block).u64(pos + 24 + 48 * j + 12, ld.blocks);
        pos += 24 + 48 * size_t{c};
    }
    return r;
}

Record cfg_record(const CfgArray& a) {
    // The extension area has room for at least one word: K of 0 and of 1 both give 120 bytes, K of
    // 3 gives 128.
    const size_t head = a.ext_words == 0 ? 120 : 116 + 4 * size_t{a.ext_words};
    Record r(head);
    r.u16(cfg::kArrayId, a.id)
        .u16(cfg::kLdCount, static_cast<uint16_t>(a.lds.size()))
        .u16(cfg::kPdCount, static_cast<uint16_t>(a.pds.size()))
        .u32(cfg::kStatus, a.status)
        .u32(cfg::kExtCount, a.ext_words);
    for (const CfgPd& pd : a.pds) r.append(cfg_pd_entry(pd));
    for (const CfgLd& ld : a.lds) r.append(cfg_ld_entry(ld));
    return r;
}

Bytes cfg_buffer(const std::vector<CfgArray>& arrays) {
    BufferBuilder b;
    for (const CfgArray& a : arrays) b.record(cfg_record(a));
    return b.build();
}

Record da_settings_record(uint16_t id, uint16_t ext_words) {
    Record r(ext_words == 0 ? 112 : 108 + 4 * size_t{ext_words});
    r.u16(0, id).u16(46, ext_words);
    return r;
}

Record array_info_record(uint16_t id) { return Record(184).u16(0, id); }

Record spare_record(const Spare& s) {
    const auto k = static_cast<uint32_t>(s.arrays.size());
    // Only a dedicated spare's head grows with its ids: three arrays give 128 bytes. Other types
    // stay at 120, though K still holds the full count.
    const size_t head = s.type == kSpareDedicated && k > 0 ? 116 + 4 * size_t{k} : 120;
    Record r(head);
    r.u16(32, s.id).u8(40, s.type).u32(kSpareFlags, s.flags).u32(48, k);
    // The bound keeps ids from growing the head, which would shift the drive entry appended next.
    // A 120-byte head takes one id.
    for (size_t i = 0; i < s.arrays.size() && 116 + 4 * i + 4 <= head; ++i) r.u32(116 + 4 * i, s.arrays[i]);
    r.append(cfg_pd_entry(s.pd));
    return r;
}

Bytes transition_data(uint16_t announced, uint16_t missing, size_t entries) {
    Record r(8);
    r.u16(0, announced).u16(2, missing);
    // The entry count is independent of the announced one, so the two can differ.
    for (size_t i = 0; i < entries; ++i) r.append(Bytes(264, static_cast<uint8_t>(i + 1)));
    return r.bytes();
}

Record caps_record(uint32_t raid_mask, uint8_t migration, uint32_t stripe_mask) {
    Record r(100);
    r.u32(64, raid_mask).u8(68, migration).u32(96, stripe_mask);
    return r;
}

Record limits_record(const Limits& l) {
    Record r(24);
    r.u16(12, l.max_array_drives)
        .u16(14, l.max_free_fragments)
        .u16(16, l.axle_limit)
        .u16(18, l.max_parity_axle_drives)
        .u16(20, l.max_raid6_axle_drives);
    return r;
}

}  // namespace vzt
