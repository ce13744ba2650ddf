/*
 * Measures configuration records in a raw buffer and finds the drive entries inside one. Both jobs
 * rest on one layout: a head sized by its extension count, then the physical drive entries, then
 * the variable-length logical drive entries. The CfgRecord constructor works out these offsets
 * once, and pd_after and LdWalk::next rely on them.
 */
#include "array/cfg.h"

#include <algorithm>

namespace vz::array {

uint64_t cfg_record_size(const uint8_t* buffer, uint64_t pos, uint64_t end) noexcept {
    if (pos + kCfgHeadMin >= end) return 0;
    const uint8_t* r = buffer + pos;
    // With K = 2 and P = 3 the head takes 124 bytes and the drive entries 228, so the logical
    // drives begin at pos + 352.
    const uint64_t lds_begin = pos + head_size(le32(r + kCfgExtCount)) + uint64_t{kPdEntrySize} * le16(r + kCfgPdCount);
    if (lds_begin > end) return 0;
    LdChain chain(buffer, lds_begin, end, ld_entry_at);
    uint32_t at = 0, size = 0;
    for (uint32_t i = 0, n = le16(r + kCfgLdCount); i < n; ++i)
        if (!chain.next(&at, &size)) return 0;  // a truncated record ends the walk
    return chain.position() - pos;
}

namespace {
uint64_t pd_begin_of(const uint8_t* rec) noexcept { return head_size(le32(rec + kCfgExtCount)); }
}  // namespace

CfgRecord::CfgRecord(const void* record, uint32_t size) noexcept
    : rec_(bytes_of(record)), size_(size), readable_(record != nullptr && size >= kCfgHeadMin),
      pd_walk_(rec_, 0, kPdEntrySize) {
    if (!readable_) return;
    lds_ = le16(rec_ + kCfgLdCount);
    pds_ = le16(rec_ + kCfgPdCount);
    pd_begin_ = pd_begin_of(rec_);
    ld_begin_ = pd_begin_ + uint64_t{kPdEntrySize} * pds_;
    const uint64_t room = pd_begin_ < size_ ? size_ - pd_begin_ : 0;
    const uint64_t bytes = std::min<uint64_t>(room, uint64_t{kPdEntrySize} * pds_);
    pd_walk_ = FixedRecords(rec_ + (pd_begin_ < size_ ? pd_begin_ : 0), static_cast<uint32_t>(bytes), kPdEntrySize);
}

const uint8_t* CfgRecord::pd_after(uint32_t prev) const noexcept {
    if (pds_ == 0) return nullptr;
    // prev may point anywhere inside an entry: with pd_begin_ at 120, both 120 and 195 give index
    // 1, the entry at 196.
    const uint64_t index = prev < pd_begin_ ? 0 : (prev - pd_begin_) / kPdEntrySize + 1;
    return index < pd_walk_.count() ? pd_walk_.record(static_cast<uint32_t>(index)) : nullptr;
}

bool CfgRecord::LdWalk::next(const uint8_t** entry, uint32_t* offset) noexcept {
    if (left_ == 0) return false;
    uint32_t size = 0;
    if (!chain_.next(offset, &size)) return false;
    --left_;
    *entry = rec_ + *offset;
    return true;
}

}  // namespace vz::array
