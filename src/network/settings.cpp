// Network settings buffers: blocks of settings in the tagged-record framing
// (the kind is the tag, the block key the first u16 of the payload), each
// block's entries from block offset 8; and the port link status word.
#include "frame/checks.h"
#include "frame/codetable.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

// Kind 4: one block at data offset 0, its entry count at 6 and entries of
// 152 bytes from 8.
constexpr uint16_t kSingleBlockKind = 4;
constexpr vz::CountedLayout kSingleBlock{70, 2, 72, 152};
constexpr uint32_t kBlockKeyOffset = 4;  // data offset of the kind 4 block key
constexpr uint32_t kBlockHead = 8;
// Kinds 5 and 7: only the first entry of a block, 144 bytes, is looked at.
constexpr uint32_t kBlockEntrySize = 144;

bool key_equals(uint16_t field, uint32_t key) noexcept { return key <= 0xFFFF && field == key; }

// The first entry of the single block whose key is the entry key; only the
// entries that lie wholly inside the data are looked at.
const uint8_t* single_block_entry(const vz::Data& d, uint32_t block_key, uint32_t entry_key) noexcept {
    if (!d.fits(0, kBlockHead)) return nullptr;
    if (d.u16(0) != kSingleBlockKind || !key_equals(d.u16(kBlockKeyOffset), block_key)) return nullptr;
    const vz::CountedEntries entries(d, kSingleBlock);
    for (uint32_t i = 0, n = entries.announced(); i < n; ++i) {
        const uint8_t* e = entries.entry(i);
        if (e == nullptr) return nullptr;
        if (key_equals(vz::le16(e), entry_key)) return e;
    }
    return nullptr;
}

// The entry of the last block of the kind and block key whose first entry
// has the entry key. The walk ends at the first block whose head leaves the
// data; an entry counts only when it lies wholly inside the data.
const uint8_t* last_block_entry(const vz::Data& d, uint16_t kind, uint32_t block_key, uint32_t entry_key) noexcept {
    const uint8_t* found = nullptr;
    vz::TaggedRecords walk(d);
    vz::TaggedRecord block;
    while (walk.next(&block)) {
        if (block.tag != kind || !key_equals(block.id, block_key)) continue;
        const uint64_t entry = uint64_t{block.offset} + kBlockHead;
        if (d.fits(entry, kBlockEntrySize) && key_equals(d.u16(static_cast<uint32_t>(entry)), entry_key))
            found = d.at(entry);
    }
    return found;
}

constexpr vz::CodeText kLinkStatus[] = {{1, "Up"}, {2, "Down"}, {3, "Disabled"}};
static_assert(vz::sorted_unique(kLinkStatus));

}  // namespace

extern "C" {

uint32_t decod_locateNetworkSettings(const ResponseBuffer* buffer, uint32_t length, uint16_t kind,
                                     uint32_t block_key, uint32_t entry_key,
                                     const NetworkSettingsEntry** entry) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, entry, &d); rc != DECOD_OK) return rc;
    const uint8_t* e = nullptr;
    switch (kind) {
        case kSingleBlockKind: e = single_block_entry(d, block_key, entry_key); break;
        case 5:
        case 7: e = last_block_entry(d, kind, block_key, entry_key); break;
        default: break;
    }
    if (e == nullptr) return DECOD_ERR_NETWORK_NOT_FOUND;
    *entry = reinterpret_cast<const NetworkSettingsEntry*>(e);
    return DECOD_OK;
}

const char* decod_getStringPortLinkStatus(uint8_t status) noexcept {
    return vz::code_text<kLinkStatus>(status, "Unknown");
}

}  // extern "C"
