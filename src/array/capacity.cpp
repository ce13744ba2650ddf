// Array capacity and free space. Every logical drive occupies the same extent
// on each member drive, so free space is worked out once for the smallest
// member and multiplied by the number of drives.
#include <algorithm>
#include <cstdint>

#include "array/cfg.h"
#include "array/limits.h"
#include "vzdecode.h"

namespace vz::array {
namespace {

constexpr uint64_t kMinFragment = 0x400000;  // 4 MiB: smaller pieces are dropped
constexpr uint32_t kInternalFragments = VZ_FRAGMENT_LIST_ENTRIES;

// The drive entries of a record handed over without its size, as the walk
// returned it: all P entries are taken to be there.
template <class Fn>
void for_each_listed_pd(const uint8_t* rec, Fn fn) noexcept {
    const uint64_t first = head_size(le32(rec + kCfgExtCount));
    for (uint32_t i = 0, n = le16(rec + kCfgPdCount); i < n; ++i) fn(rec + first + uint64_t{kPdEntrySize} * i);
}

struct Extremes {
    uint64_t min_configurable = UINT64_MAX;  // all bits set without drives
    uint64_t max_configurable = 0;
    uint64_t physical = 0;
};

Extremes listed_extremes(const uint8_t* rec) noexcept {
    Extremes x;
    for_each_listed_pd(rec, [&](const uint8_t* e) {
        const uint64_t c = le64(e + kPdConfigurable);
        x.min_configurable = std::min(x.min_configurable, c);
        x.max_configurable = std::max(x.max_configurable, c);
        x.physical += le64(e + kPdPhysical);
    });
    return x;
}

// A caller's fragment list with room for `room` entries; entries are reached
// through the first one so that a larger caller block serves as well.
class Fragments {
public:
    Fragments(FragmentList* list, uint32_t room) noexcept : list_(list), e_(list->entries), room_(room) {}

    uint32_t count() const noexcept { return list_->count; }
    FragmentEntry& at(uint32_t i) noexcept { return e_[i]; }
    void reset(uint64_t start, uint64_t size) noexcept {
        e_[0] = {start, size};
        list_->count = 1;
    }
    void remove(uint32_t i) noexcept {
        if (i >= list_->count) return;
        std::copy(e_ + i + 1, e_ + list_->count, e_ + i);
        --list_->count;
    }
    // Inserts after position i when there is room; false when there is not.
    bool insert_after(uint32_t i, FragmentEntry f) noexcept {
        if (list_->count >= room_) return false;
        std::copy_backward(e_ + i + 1, e_ + list_->count, e_ + list_->count + 1);
        e_[i + 1] = f;
        ++list_->count;
        return true;
    }

private:
    FragmentList* list_;
    FragmentEntry* e_;
    uint32_t room_;
};

// Carves the extent of `blocks` blocks from block `first` out of the first
// fragment that wholly contains it. An extent whose byte figures do not fit
// 64 bits lies in no fragment.
uint32_t carve(Fragments& f, uint64_t first, uint64_t blocks) noexcept {
    if (f.count() == 0) return DECOD_ERR_BUFFER_LENGTH;
    if ((first >> (64 - kBlockShift)) != 0 || (blocks >> (64 - kBlockShift)) != 0) return DECOD_ERR_BUFFER_LENGTH;
    const uint64_t s = first << kBlockShift, l = blocks << kBlockShift;
    for (uint32_t i = 0; i < f.count(); ++i) {
        FragmentEntry& g = f.at(i);
        // F <= S, S < F + Z and S + L <= F + Z, compared without wrap-around.
        if (s < g.start || s - g.start >= g.size || l > g.size - (s - g.start)) continue;
        const uint64_t head = s - g.start, tail = g.size - head - l;
        if (head == 0 && tail == 0) {
            f.remove(i);
            return DECOD_OK;
        }
        if (head == 0) {
            g = {g.start + l, g.size - l};
        } else {
            g.size = head;
            // A remainder too small, or without room in the list, is dropped.
            if (tail >= kMinFragment) f.insert_after(i, {s + l, tail});
        }
        if (f.at(i).size < kMinFragment) f.remove(i);
        return DECOD_OK;
    }
    return DECOD_ERR_BUFFER_LENGTH;
}

// The free fragments of one member drive: the smallest member's configurable
// space less every logical drive's extent, in record order.
void free_fragments(Fragments& f, const CfgRecord& rec) noexcept {
    uint64_t smallest = UINT64_MAX;
    const FixedRecords pds = rec.pds();
    for (uint32_t i = 0, n = pds.count(); i < n; ++i)
        smallest = std::min(smallest, le64(pds.record(i) + kPdConfigurable));
    f.reset(0, smallest << kBlockShift);
    // An extent that lies in no fragment leaves the list as it is.
    rec.for_each_ld([&](const uint8_t* e) { carve(f, le64(e + kLdExtentFirst), le64(e + kLdExtentBlocks)); });
}

struct Totals {
    uint64_t sum = 0;
    uint64_t largest = 0;
};

Totals internal_fragments(const void* limits, const CfgRecord& rec) noexcept {
    FragmentList list;
    list.count = 0;
    Fragments f(&list, std::min<uint32_t>(limits_of(limits).max_fragments, kInternalFragments));
    free_fragments(f, rec);
    Totals t;
    for (uint32_t i = 0; i < f.count(); ++i) {
        t.sum += f.at(i).size;
        t.largest = std::max(t.largest, f.at(i).size);
    }
    return t;
}

}  // namespace
}  // namespace vz::array

using namespace vz::array;

extern "C" {

uint32_t decod_getDiskArrayPhysicalSize(const DiskArrayCfg* record, uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    *size = listed_extremes(vz::bytes_of(record)).physical << kBlockShift;
    return DECOD_OK;
}

uint32_t decod_getDiskArrayConfigurableSize(const DiskArrayCfg* record, uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    const uint16_t p = vz::le16(record, kCfgPdCount);
    *size = p == 0 ? 0 : p * (listed_extremes(vz::bytes_of(record)).min_configurable << kBlockShift);
    return DECOD_OK;
}

uint32_t decod_getPartitionConfigurableSize(const DiskArrayCfg* record, uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    *size = listed_extremes(vz::bytes_of(record)).min_configurable << kBlockShift;
    return DECOD_OK;
}

uint32_t decod_getPartitionMaxConfigurableSize(const DiskArrayCfg* record, uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    *size = listed_extremes(vz::bytes_of(record)).max_configurable << kBlockShift;
    return DECOD_OK;
}

// Logical drives that together claim more than the drive holds leave no free
// space rather than a wrapped-around figure.
uint32_t decod_getDiskArrayPhyDrvFreeSize(const DiskArrayCfg* record, uint32_t record_size, uint16_t phydrv_id,
                                          uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    const CfgRecord rec(record, record_size);
    const uint8_t* pd = rec.pds().find([&](const uint8_t* e) { return vz::le16(e + kPdId) == phydrv_id; });
    if (pd == nullptr) return DECOD_ERR_NOT_FOUND;
    uint64_t free = vz::le64(pd + kPdConfigurable);
    rec.for_each_ld([&](const uint8_t* e) {
        const uint64_t used = vz::le64(e + kLdExtentBlocks);
        free = used < free ? free - used : 0;
    });
    *size = free << kBlockShift;
    return DECOD_OK;
}

uint32_t decod_getDiskArrayFreeFragments(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits,
                                         const DiskArrayCfg* record, uint32_t record_size,
                                         FragmentList* fragments) noexcept {
    if (record == nullptr || fragments == nullptr) return DECOD_ERR_NULL_POINTER;
    Fragments f(fragments, limits_of(limits).max_fragments);
    free_fragments(f, CfgRecord(record, record_size));
    return DECOD_OK;
}

uint32_t decod_getDiskArrayAvailableSize(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits,
                                         const DiskArrayCfg* record, uint32_t record_size, uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    const CfgRecord rec(record, record_size);
    *size = rec.pd_count() * internal_fragments(limits, rec).sum;
    return DECOD_OK;
}

uint32_t decod_getDiskArrayMaxSupportedSize(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits,
                                            const DiskArrayCfg* record, uint32_t record_size,
                                            uint64_t* size) noexcept {
    if (record == nullptr || size == nullptr) return DECOD_ERR_NULL_POINTER;
    const CfgRecord rec(record, record_size);
    *size = rec.pd_count() * internal_fragments(limits, rec).largest;
    return DECOD_OK;
}

uint32_t decod_breakFragments(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits, FragmentList* fragments,
                              uint64_t first_block, uint64_t block_count) noexcept {
    if (fragments == nullptr) return DECOD_ERR_NULL_POINTER;
    Fragments f(fragments, limits_of(limits).max_fragments);
    return carve(f, first_block, block_count);
}

void decod_removeFragment(FragmentList* fragments, uint32_t index) noexcept {
    if (fragments == nullptr) return;
    Fragments(fragments, 0).remove(index);
}

}  // extern "C"
