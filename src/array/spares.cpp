// Spare records, the drives of an array transition, and partner counts.
#include "array/cfg.h"
#include "array/chained.h"
#include "frame/checks.h"
#include "frame/codetable.h"
#include "frame/lists.h"
#include "frame/trusted.h"
#include "vzdecode.h"

namespace {

using namespace vz::array;

// Spare record: head, then the spare's drive entry.
constexpr uint32_t kSpareId = 32;
constexpr uint32_t kSpareType = 40;
constexpr uint32_t kSpareArrayCount = 48;  // u32 K
constexpr uint32_t kSpareArrays = 116;     // K u32 array ids
constexpr uint8_t kDedicated = 2, kGlobal = 3;
constexpr uint32_t kTemporary = 1u << 17;

// A dedicated spare's head holds its K array ids; any other head is 120 bytes.
// The head must end before the end of the data.
constexpr auto spare_at = [](const uint8_t* buffer, uint64_t pos, uint64_t end) noexcept -> uint64_t {
    if (pos + kCfgHeadMin >= end) return 0;
    const uint8_t* r = buffer + pos;
    const uint32_t k = vz::le32(r + kSpareArrayCount);
    const uint64_t head = r[kSpareType] == kDedicated && k > 0 ? kSpareArrays + 4 * uint64_t{k} : kCfgHeadMin;
    if (pos + head >= end) return 0;
    return head + kPdEntrySize;
};
using SpareChain = vz::ChainedRecords<decltype(spare_at)>;

bool serves(const uint8_t* r, uint32_t size, uint32_t array_id) noexcept {
    if (r[kSpareType] == kGlobal) return true;
    const uint32_t k = vz::le32(r + kSpareArrayCount);
    for (uint64_t i = 0, off = kSpareArrays; i < k && off + 4 <= size; ++i, off += 4)
        if (vz::le32(r + off) == array_id) return true;
    return false;
}

// Transition list: u16 N at 64, u16 missing drives at 66, entries of 264
// bytes from 72. The list trusts its own dataLength (the caller passes no
// buffer length) and is usable from 272 data bytes, room for one entry; an
// entry is found by its position from 0, and any reason for there being no
// such entry is told before data too short for the N entries.
constexpr uint32_t kTransitionMinData = 272;
constexpr vz::ListKind kTransitionList{
    .layout = {64, 2, 72, 264},
    .min_count = kTransitionMinData,
    .min_locate = kTransitionMinData,
    .pick = vz::ListPick::from0,
    .key_offset = 0,
    .order = vz::ListOrder::found_first,
    .bounded = true,
    .codes = {DECOD_ERR_NOT_FOUND, DECOD_ERR_NOT_FOUND, DECOD_ERR_NOT_FOUND, DECOD_ERR_NOT_FOUND,
              DECOD_ERR_BUFFER_LENGTH},
};
constexpr uint32_t kMissingOffset = 66;

uint32_t partner_count(const ResponseBuffer* buffer) noexcept {
    if (buffer == nullptr) return 0;
    const vz::Data d = vz::trusted(buffer);
    return d.fits(0, 4) ? d.u32(0) : 0;
}

constexpr vz::CodeText kSpareTypes[] = {{kDedicated, "Dedicated"}, {kGlobal, "Global"}};
static_assert(vz::sorted_unique(kSpareTypes));

}  // namespace

extern "C" {

// The count pointer is refused before the buffer is looked at: a null count
// is DECOD_ERR_NULL_POINTER even for a buffer too short.
uint32_t decod_getBufferCountSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    if (count == nullptr) return DECOD_ERR_NULL_POINTER;
    return count_chained(buffer, length, count, spare_at);
}

uint32_t decod_locateBufferNextSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t previous,
                                         const SpareInfo** record, uint32_t* record_size) noexcept {
    return next_chained(buffer, length, previous, record, record_size, spare_at);
}

uint32_t decod_locateBufferSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t spare_id,
                                     const SpareInfo** record, uint32_t* record_size) noexcept {
    vz::Data d;
    if (const uint32_t rc = check_chained(buffer, length, record, record_size, &d); rc != DECOD_OK) return rc;
    SpareChain walk(d, spare_at);
    uint32_t pos = 0, size = 0;
    while (walk.next(&pos, &size))
        if (vz::le16(d.buffer + pos + kSpareId) >= spare_id) return hand_out(d, pos, size, record, record_size);
    return DECOD_ERR_SPARE_NOT_FOUND;
}

// A walk that cannot start (null or short buffer, null outputs) finds nothing.
uint32_t decod_locateBufferNextSpareInfoOfArray(const ResponseBuffer* buffer, uint32_t length, uint32_t previous,
                                                uint32_t array_id, const SpareInfo** record,
                                                uint32_t* record_size) noexcept {
    vz::Data d;
    if (check_chained(buffer, length, record, record_size, &d) != DECOD_OK) return DECOD_ERR_NOT_FOUND;
    SpareChain walk(d, spare_at);
    uint32_t pos = 0, size = 0;
    while (walk.next(&pos, &size))
        if (pos > previous && serves(d.buffer + pos, size, array_id))
            return hand_out(d, pos, size, record, record_size);
    return DECOD_ERR_NOT_FOUND;
}

const char* decod_getStringSpareType(uint32_t type) noexcept { return vz::code_text<kSpareTypes>(type, "Unknown"); }

uint8_t decod_isSpareDedicated(uint32_t type) noexcept { return type == kDedicated; }

uint8_t decod_isSpareTemporary(uint32_t flags) noexcept { return (flags & kTemporary) != 0; }

uint32_t decod_getDANumOfTransitionPD(const TransitionList* list, uint32_t* count) noexcept {
    return vz::list_count(kTransitionList, list, count);
}

uint32_t decod_getNumOfInitiator(const TransitionList* list, uint32_t* count) noexcept {
    return vz::list_count(kTransitionList, list, count);
}

uint32_t decod_locateDATransitionPD(const TransitionList* list, uint32_t index,
                                    const TransitionPhyDrvEntry** entry) noexcept {
    return vz::locate_by_index(kTransitionList, list, index, entry);
}

// The missing count is believed only when that many entries would fit.
uint32_t decod_getNumOfMissingPD(const TransitionList* list) noexcept {
    if (list == nullptr) return 0;
    const vz::Data d = vz::trusted(list);
    if (d.size < kTransitionMinData) return 0;
    const uint16_t missing = d.u16(kMissingOffset - vz::kHeaderSize);
    const vz::CountedLayout& l = kTransitionList.layout;
    return vz::holds_records(d, l.first_entry, missing, l.entry_size) ? missing : 0;
}

uint32_t decod_getNumOfPartnerLD(const ResponseBuffer* buffer) noexcept { return partner_count(buffer); }

uint32_t decod_getNumOfPartnerPD(const ResponseBuffer* buffer) noexcept { return partner_count(buffer); }

}  // extern "C"
