// The disk array configuration record and its entries: field places, the
// sizing rules, and the walks over records and entries that every array
// function shares. Sizes are computed in 64 bits, so no count can carry an
// offset around.
#pragma once

#include <cstdint>

#include "frame/le.h"
#include "frame/walks.h"

namespace vz::array {

// Configuration record head.
inline constexpr uint32_t kCfgLdCount = 34;   // u16 L
inline constexpr uint32_t kCfgPdCount = 36;   // u16 P
inline constexpr uint32_t kCfgStatus = 44;    // u32 array status word
inline constexpr uint32_t kCfgExtCount = 48;  // u32 K, extension words at 116
inline constexpr uint32_t kCfgHeadMin = 120;

// Physical drive entry (also the drive entry of a spare record).
inline constexpr uint32_t kPdEntrySize = 76;
inline constexpr uint32_t kPdId = 0;
inline constexpr uint32_t kPdStatus = 24;
inline constexpr uint32_t kPdPhysical = 28;      // u64 blocks
inline constexpr uint32_t kPdConfigurable = 36;  // u64 blocks

// Logical drive entry.
inline constexpr uint32_t kLdId = 4;
inline constexpr uint32_t kLdRaidLevel = 12;
inline constexpr uint32_t kLdStatus = 60;
inline constexpr uint32_t kLdAxleCount = 68;    // u16 A
inline constexpr uint32_t kLdMemberCount = 72;  // u16 M
inline constexpr uint32_t kLdAxles = 136;
inline constexpr uint32_t kLdEntryMin = 208;
// The extent the logical drive occupies on every member: first member of axle 0.
inline constexpr uint32_t kLdExtentFirst = 164;   // u64 first block
inline constexpr uint32_t kLdExtentBlocks = 172;  // u64 block count

// Axle: 24-byte head, then its members.
inline constexpr uint32_t kAxleHead = 24;
inline constexpr uint32_t kAxleMemberCount = 2;
inline constexpr uint32_t kAxleMemberSize = 48;

inline constexpr uint32_t kBlockShift = 9;  // 512-byte blocks

// Head size from the count of extension words: room for at least one.
constexpr uint64_t head_size(uint32_t ext_words) {
    return ext_words == 0 ? kCfgHeadMin : 116 + 4 * uint64_t{ext_words};
}

// A logical drive entry reserves one member per axle (at least one axle's
// worth, 208 bytes) and 48 bytes for each further member.
constexpr uint64_t ld_entry_size(uint16_t axles, uint16_t members) {
    uint64_t s = axles <= 1 ? kLdEntryMin : kLdAxles + 72 * uint64_t{axles};
    if (members > axles) s += kAxleMemberSize * uint64_t(members - axles);
    return s;
}
inline uint64_t ld_entry_size(const uint8_t* entry) noexcept {
    return ld_entry_size(le16(entry + kLdAxleCount), le16(entry + kLdMemberCount));
}

// Size of the logical drive entry at base + pos when its fixed part can be
// read before end (the walk checks that the whole entry fits). The walks
// take their sizing rules as function objects, called directly.
inline constexpr auto ld_entry_at = [](const uint8_t* base, uint64_t pos, uint64_t end) noexcept -> uint64_t {
    return pos + kLdEntryMin > end ? 0 : ld_entry_size(base + pos);
};
using LdChain = ChainedRecords<decltype(ld_entry_at)>;

// Size of the configuration record at buffer offset pos: its head (which must
// end before the end of the data), its drive entries and all L logical drive
// entries; 0 when any of them does not fit.
uint64_t cfg_record_size(const uint8_t* buffer, uint64_t pos, uint64_t end) noexcept;
inline constexpr auto cfg_record_at = [](const uint8_t* buffer, uint64_t pos, uint64_t end) noexcept {
    return cfg_record_size(buffer, pos, end);
};

// The entries of one configuration record, bounded by the record size the
// caller gives. A size too small for the head holds no entries.
class CfgRecord {
public:
    CfgRecord(const void* record, uint32_t size) noexcept;

    const uint8_t* bytes() const noexcept { return rec_; }
    uint32_t status() const noexcept { return le32(rec_ + kCfgStatus); }
    uint16_t pd_count() const noexcept { return pds_; }
    uint16_t ld_count() const noexcept { return lds_; }

    // Drive entries wholly inside the record, indexed from 0.
    FixedRecords pds() const noexcept { return pd_walk_; }
    // The first drive entry whose offset from the record start exceeds prev.
    const uint8_t* pd_after(uint32_t prev) const noexcept;

    // Steps through the logical drive entries wholly inside the record, at
    // most L of them; *offset is counted from the record start.
    class LdWalk {
    public:
        bool next(const uint8_t** entry, uint32_t* offset) noexcept;

    private:
        friend class CfgRecord;
        LdWalk(const uint8_t* rec, uint64_t begin, uint64_t end, uint32_t left) noexcept
            : rec_(rec), chain_(rec, begin, end, ld_entry_at), left_(left) {}
        const uint8_t* rec_;
        LdChain chain_;
        uint32_t left_;
    };
    LdWalk lds() const noexcept { return LdWalk(rec_, ld_begin_, readable_ ? size_ : 0, lds_); }

    // Calls fn(entry) for every logical drive entry wholly inside the record.
    template <class Fn>
    void for_each_ld(Fn fn) const noexcept {
        LdWalk w = lds();
        const uint8_t* e = nullptr;
        uint32_t off = 0;
        while (w.next(&e, &off)) fn(e);
    }

private:
    const uint8_t* rec_;
    uint32_t size_;
    bool readable_;  // the head lies inside the record size
    uint16_t lds_ = 0, pds_ = 0;
    uint64_t pd_begin_ = 0, ld_begin_ = 0;
    FixedRecords pd_walk_;
};

}  // namespace vz::array
