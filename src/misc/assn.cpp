// Clone and snapshot associations between logical drives: locating the
// association of two objects, and the texts of association types, health,
// roles and clone service status; the drive power-saving delay and the
// narrow-port setting.
#include "frame/codetable.h"
#include "frame/le.h"
#include "frame/text.h"
#include "frame/trusted.h"
#include "frame/walks.h"
#include "frame/bittext.h"
#include "vzdecode.h"

namespace {

// Association buffer: u32 record count at offset 64, then 24-byte records
// from offset 68. A record holds its u16 outer key, its u16 entry count at
// offset 2 and, from offset 8, room for one 16-byte entry opening with its
// u16 inner key. The buffer takes no length, so dataLength is the only
// bound: the count is believed only for the records the data holds.
constexpr vz::CountedLayout kAssnList{64, 4, 68, 24};
constexpr uint32_t kEntryCountOffset = 2;
constexpr uint32_t kEntryOffset = 8;

constexpr vz::CodeText kAssnTypes[] = {{1, "clone"}, {2, "snapshot"}};
static_assert(vz::sorted_unique(kAssnTypes));

constexpr vz::CodeText kAssnHealth[] = {
    {0, "Ok"},
    {1, "Disjoint, missing source"},
    {2, "Disjoint, missing destination"},
    {3, "Incoherent, missing destination info in source"},
    {4, "Incoherent, missing source info in destination"},
};
static_assert(vz::sorted_unique(kAssnHealth));

constexpr vz::BitText kRoles[] = {
    {1u << 0, "Source of clone"},
    {1u << 1, "Destination of clone"},
    {1u << 2, "Source of snapshot"},
    {1u << 3, "Destination of snapshot"},
};
static_assert(vz::distinct_masks(kRoles));

// Tested in this order: the lowest set bit wins.
constexpr vz::BitText kCloneServices[] = {
    {1u << 0, "Clone active"}, {1u << 1, "Clone completed"}, {1u << 2, "Clone failed"}, {1u << 3, "Clone stopped"}};
static_assert(vz::distinct_masks(kCloneServices));

constexpr vz::CodeText kNarrowPort[] = {{0, "Disabled"}, {1, "Enabled"}, {2, "T8 Mode"}, {3, "T8 Mode"}};
static_assert(vz::sorted_unique(kNarrowPort));

}  // namespace

extern "C" {

uint32_t decod_locateBufferAssnPrecise(const ResponseBuffer* buffer, const AssnEntry** entry, uint16_t outer_key,
                                       uint16_t inner_key) noexcept {
    if (buffer == nullptr) return DECOD_ERR_BUFFER_LENGTH;
    if (entry == nullptr) return DECOD_ERR_NULL_POINTER;
    const vz::CountedEntries records(vz::trusted(buffer), kAssnList);
    if (!records.has_head()) return DECOD_ERR_BUFFER_LENGTH;
    for (uint32_t i = 0, n = records.announced(); i < n; ++i) {
        const uint8_t* r = records.entry(i);
        if (r == nullptr) return DECOD_ERR_BUFFER_LENGTH;  // announced, but past the data
        if (vz::le16(r) != outer_key || vz::le16(r + kEntryCountOffset) == 0) continue;
        if (vz::le16(r + kEntryOffset) == inner_key) {
            *entry = reinterpret_cast<const AssnEntry*>(r + kEntryOffset);
            return DECOD_OK;
        }
    }
    return DECOD_ERR_NOT_FOUND;
}

uint32_t decod_getStringAssnType(char* text, uint32_t size, uint8_t type) noexcept {
    vz::copy(text, size, vz::code_text<kAssnTypes>(type, ""));
    return DECOD_OK;
}

uint32_t decod_getStringAssnHealth(char* text, uint32_t size, uint8_t health) noexcept {
    vz::copy(text, size, vz::code_text<kAssnHealth>(health, ""));
    return DECOD_OK;
}

uint32_t decod_getStringLogdrvAssnState(char* text, uint32_t size, uint32_t roles) noexcept {
    vz::list_set(text, size, "", kRoles, roles, ", ");
    return DECOD_OK;
}

uint32_t decod_getStringLogdrvStorageServiceStatus(char* text, uint32_t size, uint32_t services) noexcept {
    vz::copy(text, size, vz::first_set(kCloneServices, services, "N/A"));
    return DECOD_OK;
}

uint32_t decod_getStringPowerSavingTime(char* text, uint32_t size, uint16_t minutes) noexcept {
    if (text == nullptr) return DECOD_ERR_NULL_POINTER;
    if (minutes == 0) vz::copy(text, size, "Never");
    else vz::format(text, size, "%d minutes", minutes);
    return DECOD_OK;
}

const char* decod_getStringNarrowPortType(uint8_t setting) noexcept {
    return vz::code_text<kNarrowPort>(setting, "Unknown");
}

}  // extern "C"
