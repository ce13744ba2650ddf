// Walking disk array configuration and spare dumps: the fields a front end
// reads itself, the records each located by the library from the end of the
// one before, and the drive and logical drive entries of a configuration
// record each found from the entry before it. The array and spare views and
// the report share them.
#pragma once

#include "inspector.h"
#include "record_layouts.h"

namespace vzi::array_walk {

// Fields the front end reads itself, as the firmware lays them out; the
// library finds and sizes the records and entries.
namespace cfg {
namespace layout = vzi::layout::array_cfg;
inline constexpr uint32_t kArrayId = layout::array_id.offset, kLdCount = layout::ld_count.offset,
                   kPdCount = layout::pd_count.offset, kStatus = layout::status.offset;
inline constexpr uint32_t kHeadSize = 120;  // a head without extension words
}
namespace pd {
namespace layout = vzi::layout::array_pd;
inline constexpr uint32_t kId = layout::id.offset, kStatus = layout::status.offset, kPhysical = layout::physical.offset,
                   kConfigurable = layout::configurable.offset;
inline constexpr uint32_t kEntrySize = 76;
}
namespace ld {
namespace layout = vzi::layout::array_ld;
inline constexpr uint32_t kId = layout::id.offset, kRaidLevel = layout::raid_level.offset, kStatus = layout::status.offset,
                   kAxles = layout::axles.offset, kFirst = layout::first.offset, kBlocks = layout::blocks.offset;
inline constexpr uint32_t kEntryMin = 208;  // an entry of at most one axle with one member
}
namespace spare {
namespace layout = vzi::layout::spare;
inline constexpr uint32_t kId = layout::id.offset, kType = layout::type.offset, kFlags = layout::flags.offset,
                   kArrayCount = layout::array_count.offset, kArrays = layout::arrays.offset;
inline constexpr uint8_t kGlobalType = 3;
}
inline const uint8_t* bytes(const void* p) { return static_cast<const uint8_t*>(p); }
inline uint64_t offset_in(const void* p, const void* base) { return static_cast<uint64_t>(bytes(p) - bytes(base)); }

// Calls fn(record, size) for each whole record of a chained dump, each
// located by the library from the end of the one before; returns the
// buffer offset after the last.
template <class Rec, class Locate, class Fn>
uint64_t for_each_chained(vzi::Dump& dump, Locate locate, Fn fn) {
    const Rec* rec = nullptr;
    uint32_t size = 0;
    uint64_t from = VZ_RESPONSE_HEADER_SIZE;
    while (vzi::next_record(dump, from, &rec, &size, locate)) {
        from = offset_in(rec, dump.bytes.data()) + size;
        fn(rec, size);
    }
    return from;
}

inline const auto kNextCfg = [](const ResponseBuffer* b, uint32_t len, const DiskArrayCfg** rec, uint32_t* size) {
    return decod_locateBufferNextDiskArrayCfg(b, len, 0, rec, size);
};
inline const auto kNextSpare = [](const ResponseBuffer* b, uint32_t len, const SpareInfo** rec, uint32_t* size) {
    return decod_locateBufferNextSpareInfo(b, len, 0, rec, size);
};

inline const DiskArrayCfg* as_cfg(const uint8_t* p) { return reinterpret_cast<const DiskArrayCfg*>(p); }

// Calls fn(entry) for each drive entry (count_at: the head's P) or logical
// drive entry (L) of a configuration record, in order, each found by the
// library from the one before it. The library's next-entry searches walk
// from the record's first entry, so it is handed a record that begins a
// head's length before the entry last found: a head written there for the
// call (and put back) that announces two entries of the kind, the one found
// and the one after it, and none of the other kind. The entries are as many
// as the record's own head announces.
template <class Entry, class Next, class Fn>
void for_each_entry(uint8_t* rec, uint32_t size, uint32_t count_at, Next next, Fn fn) {
    const Entry* e = nullptr;
    if (next(as_cfg(rec), size, 0, &e) != DECOD_OK) return;
    const uint16_t count = le16(rec + count_at);
    for (uint32_t n = 1;; ++n) {
        fn(bytes(e));
        if (n >= count) return;
        // Every entry lies at least a head's length into the record.
        const uint64_t from = offset_in(e, rec) - cfg::kHeadSize;
        uint8_t* head = rec + from;
        const vzi::Borrowed loan(head, cfg::kHeadSize);
        vzi::put16(head + count_at, 2);
        if (next(as_cfg(head), static_cast<uint32_t>(size - from), cfg::kHeadSize, &e) != DECOD_OK) return;
    }
}
template <class Fn>
void for_each_pd(uint8_t* rec, uint32_t size, Fn fn) {
    for_each_entry<CfgPhyDrvEntry>(rec, size, cfg::kPdCount, decod_locateBufferNextPhyDrvInDiskArray, fn);
}
template <class Fn>
void for_each_ld(uint8_t* rec, uint32_t size, Fn fn) {
    for_each_entry<CfgLogDrvEntry>(rec, size, cfg::kLdCount, decod_locateBufferNextLogDrvInDiskArray, fn);
}

}  // namespace vzi::array_walk
