// RAID level names and parsing, cache policies, stripe and sector sizes,
// the RAID 6 parity texts and the controller record mask tests.
#include "logdrv/raid_levels.h"

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace vz {

// The bound stops before the last two rows, so only real levels can match. The result points into
// the constant table, stays valid for the whole run and must not be freed.
const RaidLevelEntry* raid_level_by_short_name(const char* text) noexcept {
    for (size_t i = 0; i < kRaidLevelAllRow; ++i)
        if (keyword_equal(text, kRaidLevels[i].short_name)) return &kRaidLevels[i];
    return nullptr;
}

}  // namespace vz

namespace {

// Logical drive policy word.
constexpr uint32_t kWriteBack = 1u << 0;         // configured write policy
constexpr uint32_t kReadAhead = 1u << 1;         // read-ahead, when the read cache is on
// This bit overrides read-ahead wherever the policy is read, so both may be set at once.
constexpr uint32_t kNoReadCache = 1u << 2;
// Separate from bit 0, so the configured and the effective write policy can differ. The keyword
// edits below leave this bit alone.
constexpr uint32_t kCurrentWriteBack = 1u << 4;  // write policy in effect

// What a policy keyword does to the policy word.
enum PolicyEdit : uint32_t {
    // Both keyword tables draw on this one numbering, which lets a single function apply either
    // kind of edit.
    kSetWriteThru,
    kSetWriteBack,
    kSetNoCache,
    kSetReadCache,
    kSetReadAhead,
};

constexpr vz::Keyword kWritePolicies[] = {{"WriteThru", kSetWriteThru}, {"WriteBack", kSetWriteBack}};
constexpr vz::Keyword kReadPolicies[] = {
    {"NoCache", kSetNoCache}, {"ReadCache", kSetReadCache}, {"ReadAhead", kSetReadAhead}};

// Returns the changed word and keeps every bit the keyword does not concern. From 0x2, "NoCache"
// gives 0x6; from 0x6, "ReadCache" gives 0x0 and "ReadAhead" gives 0x2.
uint32_t edited(uint32_t policy, uint32_t edit) noexcept {
    switch (edit) {
        case kSetWriteThru: return policy & ~kWriteBack;
        case kSetWriteBack: return policy | kWriteBack;
        case kSetNoCache: return policy | kNoReadCache;  // read-ahead bit kept as it was
        case kSetReadCache: return policy & ~(kReadAhead | kNoReadCache);
        default: return (policy & ~kNoReadCache) | kReadAhead;
    }
}

uint32_t edit_policy(std::span<const vz::Keyword> table, const char* text, uint32_t* policy,
                     uint32_t unknown) noexcept {
    // The keyword is checked before the pointer, so an unknown word reports the family's own code
    // even when policy is null. On either failure the policy word is unchanged.
    const vz::Keyword* k = vz::find_keyword(table, text);
    if (k == nullptr) return unknown;
    if (policy == nullptr) return DECOD_ERR_NULL_POINTER;
    *policy = edited(*policy, k->value);
    return DECOD_OK;
}

const char* write_policy(bool write_back) noexcept { return write_back ? "WriteBack" : "WriteThru"; }

// These codes are a numbering of their own: 3 is JBOD here but RAID3 in the level table, so the
// two must not be mixed.
constexpr vz::CodeText kPartnerRaidModes[] = {{0, "Normal Mode"}, {1, "RAID 0"},     {2, "RAID 1"},
                                              {3, "JBOD"},        {4, "Crossweave"}, {5, "Split Volumes Mode"}};
static_assert(vz::sorted_unique(kPartnerRaidModes));

// Codes 2 and 3 share one text, so a scheme cannot be recovered from its text.
constexpr vz::CodeText kRaid6CodecSchemes[] = {{1, "P+Q"}, {2, "Q+Q"}, {3, "Q+Q"}};
static_assert(vz::sorted_unique(kRaid6CodecSchemes));

// Controller capability record.
constexpr uint32_t kRaidSupportMaskOffset = 64;
constexpr uint32_t kStripeSupportMaskOffset = 96;
// Stripe sizes 128, 256, ... 8192 are mask bits 3, 4, ... 9.
constexpr uint32_t kSmallestStripe = 128;
constexpr uint32_t kSmallestStripeBit = 3;
// The last size is 128 << 6 = 8192, tested at mask bit 3 + 6 = 9.
constexpr uint32_t kStripeSizes = 7;

// Sector sizes 512, 1024, 2048, 4096 have codes 1 to 4.
constexpr uint32_t kSmallestSector = 512;
constexpr uint8_t kLargestSectorCode = 4;

// Firmware version fields of a controller record.
constexpr uint32_t kFwMajorOffset = 8;
constexpr uint32_t kFwMinorOffset = 9;
// The build number is a 16-bit little-endian value in bytes 10 and 11, unlike the single bytes
// before it.
constexpr uint32_t kFwBuildOffset = 10;
constexpr uint32_t kDriveInterfaceOffset = 32;

}  // namespace

extern "C" {

// An unlisted code lands on the "Unknown" row, so the result is never null.
const char* decod_getStringRAIDLevel(uint32_t level) noexcept { return vz::raid_level_row(level).long_name; }

const char* decod_getNumberRAIDLevel(uint32_t level) noexcept { return vz::raid_level_row(level).short_name; }

uint32_t decod_getRAIDLevel(const char* text, uint16_t* level) noexcept {
    const vz::RaidLevelEntry* row = vz::raid_level_by_short_name(text);
    // An unmatched text and a null output share one code, and level is not written in either case.
    // The narrowing that follows loses nothing, since the codes that can match end at 96.
    if (row == nullptr || level == nullptr) return DECOD_ERR_NULL_POINTER;
    *level = static_cast<uint16_t>(row->code);
    return DECOD_OK;
}

const char* decod_getStringPartnerRAIDLevel(uint16_t mode) noexcept {
    return vz::code_text<kPartnerRaidModes>(mode, "Unknown");
}

uint8_t decod_isHybridRAIDLevel(uint16_t level) noexcept { return vz::is_hybrid_raid_level(level); }

const char* decod_getStringLogDrvWritePolicy(uint32_t policy) noexcept { return write_policy(policy & kWriteBack); }

// For a policy word of 0x01 this gives "WriteThru" while the configured policy reads "WriteBack".
const char* decod_getStringLogDrvCurrentWritePolicy(uint32_t policy) noexcept {
    return write_policy(policy & kCurrentWriteBack);
}

const char* decod_getStringLogDrvReadPolicy(uint32_t policy) noexcept {
    // Tested first so that 0x6, with a leftover read-ahead bit, still reads as no cache.
    if (policy & kNoReadCache) return "NoCache";
    return (policy & kReadAhead) ? "ReadAhead" : "ReadCache";
}

const char* decod_getStringLogDrvCachePolicy(uint32_t policy) noexcept {
    // Without a read cache the write policy is not shown: always write-through.
    if (policy & kNoReadCache) return "NoCache/WThru";
    // The configured bit is used here, not the one in effect: 0x3 gives "RAhead/WBack", and 0x10
    // alone gives "RCache/WThru".
    const bool back = policy & kWriteBack;
    if (policy & kReadAhead) return back ? "RAhead/WBack" : "RAhead/WThru";
    return back ? "RCache/WBack" : "RCache/WThru";
}

uint32_t decod_getLogDrvWritePolicy(const char* text, uint32_t* policy) noexcept {
    return edit_policy(kWritePolicies, text, policy, DECOD_ERR_INVALID_WRITE_POLICY);
}

uint32_t decod_getLogDrvReadPolicy(const char* text, uint32_t* policy) noexcept {
    return edit_policy(kReadPolicies, text, policy, DECOD_ERR_INVALID_READ_POLICY);
}

uint8_t decod_isSupportedStripeSize(const CtrlCapabilityRecord* capability, uint32_t stripe_size) noexcept {
    if (capability == nullptr) return 0;
    const uint32_t mask = vz::le32(capability, kStripeSupportMaskOffset);
    // Only an exact listed size reaches the mask: 1024 is 128 << 3, so i is 3 and bit 6 decides. A
    // size such as 1000 matches nothing and yields 0.
    for (uint32_t i = 0; i < kStripeSizes; ++i)
        if (stripe_size == kSmallestStripe << i) return (mask >> (kSmallestStripeBit + i)) & 1u;
    return 0;
}

uint32_t decod_getLogDrvSectorSizeCode(uint32_t sector_size, uint8_t* code) noexcept {
    for (uint8_t c = 1; c <= kLargestSectorCode; ++c)
        if (sector_size == kSmallestSector << (c - 1)) {
            // The null test sits inside the match, so an unsupported size is reported as such even
            // when code is null.
            if (code == nullptr) return DECOD_ERR_NULL_POINTER;
            *code = c;
            return DECOD_OK;
        }
    return DECOD_ERR_INVALID_SECTOR_SIZE;
}

uint32_t decod_getLogDrvSectorSize(uint8_t code, uint32_t* sector_size) noexcept {
    // Code 0 passes this range test and needs its own case below, because code - 1 would make the
    // shift count negative. Code 4 gives 512 << 3 = 4096.
    if (code > kLargestSectorCode) return DECOD_ERR_INVALID_SECTOR_SIZE;
    if (sector_size == nullptr) return DECOD_ERR_NULL_POINTER;
    // Code 0 reads as 512, like code 1.
    *sector_size = code == 0 ? kSmallestSector : kSmallestSector << (code - 1);
    return DECOD_OK;
}

uint32_t decod_getRAID6ParityPace(char* text, uint32_t size, uint8_t pace) noexcept {
    if (pace == 1) vz::format(text, size, "%s", "narrow pace");
    else vz::format(text, size, "wide pace (%d)", pace);
    // The formatter's result is dropped, so the caller is not told whether the text fitted.
    return DECOD_OK;
}

uint32_t decod_getRAID6CodecScheme(char* text, uint32_t size, uint8_t scheme) noexcept {
    vz::format(text, size, "%s", vz::code_text<kRaid6CodecSchemes>(scheme, "Unknown"));
    return DECOD_OK;
}

uint8_t decod_isSameFwVersion(uint32_t major, uint32_t minor, uint32_t build, const void* record) noexcept {
    if (record == nullptr) return 0;
    // The caller's values are compared at full width, so a major of 256 does not match a stored 0.
    // The record must hold at least 12 bytes.
    return major == vz::u8(record, kFwMajorOffset) && minor == vz::u8(record, kFwMinorOffset) &&
           build == vz::le16(record, kFwBuildOffset);
}

uint8_t decod_isHostInterface(const uint32_t* record, uint32_t mask) noexcept {
    // One shared bit is enough, and a mask of 0 gives 0.
    return record != nullptr && (vz::le32(record, 0) & mask) != 0;
}

uint8_t decod_isDriveInterface(const void* record, uint32_t mask) noexcept {
    // The field has only 16 bits, so mask bits 16 and up can never match.
    return record != nullptr && (vz::le16(record, kDriveInterfaceOffset) & mask) != 0;
}

uint8_t decod_isRAIDLevel(const CtrlCapabilityRecord* capability, uint32_t mask) noexcept {
    // The argument is a bit mask, not a level code: passing 5 would test bits 0 and 2. With
    // several bits set, one supported level suffices.
    return capability != nullptr && (vz::le32(capability, kRaidSupportMaskOffset) & mask) != 0;
}

}  // extern "C"
