// The enclosure information buffer, the threshold settings record, the FRU
// page and the FRU type words.
#include <cstdint>
#include <cstring>

#include "enclosure/model.h"
#include "frame/checks.h"
#include "frame/codetable.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

using vz::encl::Rule;

// Records walk over recordsLength, bounded by the data.
vz::ByteLengthRecords info_records(const vz::Data& d) noexcept {
    // Both the count and the lookup below go through this walk, so they agree on where each record
    // starts and where the buffer ends.
    return vz::ByteLengthRecords(d, vz::records_length(d));
}

// Where the threshold pairs lie in the settings record: pair k at 8 + 2k.
constexpr uint32_t kPairsOffset = 8;
constexpr uint32_t kPairCount = 8;
// Pair 0 lies at offset 8, pair 4 at 16 and pair 7 at 22, so the eight two-byte pairs fill bytes 8
// to 23.
constexpr uint32_t pair_offset(uint32_t k) { return kPairsOffset + 2 * k; }

// Reading: the settings pairs copied into the setting's two pairs (-1: the
// setting's pair is left as it was).
struct ReadPattern {
    // Only first may be -1. The reader uses second without a test, so each row needs a real pair
    // index there.
    int first, second;
};
constexpr Rule<ReadPattern> kReadPatterns[] = {
    {{.types = "\x04\x07\x20\x08\xE3\x7F"}, {0, 4}},
    {{.ctrl = vz::encl::family(0x05)}, {-1, 0}},
};
constexpr ReadPattern kDefaultRead = {0, 4};
constexpr vz::encl::Fields kReadFields = vz::encl::fields_of(kReadPatterns);

// Writing: which of the setting's pairs (0 = A, 1 = B) goes into each of the
// eight settings pairs.
struct WritePattern {
    // The writer doubles each value to index the threshold bytes, so only 0 and 1 are valid here.
    uint8_t pair[kPairCount];
};
constexpr Rule<WritePattern> kWritePatterns[] = {
    {{.types = "\x04"}, {{0, 0, 0, 0, 1, 0, 1, 0}}},
    {{.ctrl = vz::encl::family(0x05)}, {{0, 0, 0, 0, 1, 0, 1, 0}}},
    {{.types = "\x07\x20\x08"}, {{0, 0, 0, 0, 1, 1, 1, 1}}},
};
constexpr vz::encl::Fields kWriteFields = vz::encl::fields_of(kWritePatterns);

constexpr uint32_t kFruMinimumData = 256;
// Two plain characters without a terminator, so sizeof gives exactly the length to compare.
constexpr uint8_t kFruSignature[2] = {'Q', 'K'};

constexpr vz::CodeText kFruTypes[] = {
    {VZ_FRU_CONTROLLER, "Controller"}, {VZ_FRU_SEP, "Storage Enclosure Processor"},
    {VZ_FRU_BATTERY, "Battery Backup Unit"}, {VZ_FRU_COOLING_UNIT, "Cooling Unit"},
    {VZ_FRU_PSU, "Power Supply Unit"}, {VZ_FRU_BACKPLANE, "Backplane"},
    {VZ_FRU_DAUGHTER_CARD, "Daughter Card"},
};
static_assert(vz::sorted_unique(kFruTypes));

}  // namespace

extern "C" {

uint32_t decod_getBufferCountEnclInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = info_records(d).count_started();
    return DECOD_OK;
}

// Finds the first record in buffer order whose id is at least the one asked for, not an exact
// match. With ids 1, 3, 5, asking for 2 gives record 3, so a caller can step through ascending ids
// by passing the last id plus one. The result points into the record data and lives only as long
// as that does.
uint32_t decod_locateBufferEnclInfo(const ResponseBuffer* buffer, uint32_t length, uint8_t id,
                                    const EnclInfo** record) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, record, &d); rc != DECOD_OK) return rc;
    vz::ByteLengthRecords walk = info_records(d);
    vz::ByteLengthRecord r;
    while (walk.next(&r)) {
        // A record too short to hold the enclosure id has none.
        if (r.size > vz::encl::info::kEnclosureId && r.head[vz::encl::info::kEnclosureId] >= id) {
            *record = reinterpret_cast<const EnclInfo*>(r.head);
            return DECOD_OK;
        }
    }
    return DECOD_ERR_NOT_FOUND;
}

uint32_t decod_getEnclSetting(EnclTempSetting* setting, const EnclSettings* settings, const EnclInfo* info) noexcept {
    if (setting == nullptr || settings == nullptr || info == nullptr) return DECOD_ERR_NULL_POINTER;
    const ReadPattern* found = vz::encl::first_match<kReadPatterns>(vz::encl::model_of<kReadFields>(info));
    const ReadPattern& p = found != nullptr ? *found : kDefaultRead;
    const uint8_t* s = vz::bytes_of(settings);
    if (p.first >= 0) std::memcpy(&setting->thresholds[0], s + pair_offset(static_cast<uint32_t>(p.first)), 2);
    std::memcpy(&setting->thresholds[2], s + pair_offset(static_cast<uint32_t>(p.second)), 2);
    return DECOD_OK;
}

uint32_t decod_setEnclSetting(const EnclTempSetting* setting, EnclSettings* settings, const EnclInfo* info) noexcept {
    if (setting == nullptr || settings == nullptr || info == nullptr) return DECOD_ERR_NULL_POINTER;
    const WritePattern* p = vz::encl::first_match<kWritePatterns>(vz::encl::model_of<kWriteFields>(info));
    if (p == nullptr) return DECOD_ERR_NOT_SUPPORTED;
    auto* s = reinterpret_cast<uint8_t*>(settings);
    for (uint32_t k = 0; k < kPairCount; ++k) std::memcpy(s + pair_offset(k), &setting->thresholds[2 * p->pair[k]], 2);
    return DECOD_OK;
}

uint32_t decod_locateFruInfo(const ResponseBuffer* buffer, const FruInfo** page) noexcept {
    if (buffer == nullptr) return DECOD_ERR_BUFFER_LENGTH;
    if (page == nullptr) return DECOD_ERR_NULL_POINTER;
    const uint8_t* b = vz::bytes_of(buffer);
    if (std::memcmp(b + vz::kHeaderSize, kFruSignature, sizeof kFruSignature) != 0) return DECOD_ERR_BUFFER_LENGTH;
    *page = reinterpret_cast<const FruInfo*>(b + vz::kHeaderSize);
    // The page pointer is already stored when a data length under 256 is refused, so callers must
    // go by the return code and not by the pointer.
    return vz::le32(b + vz::kDataLengthOffset) < kFruMinimumData ? DECOD_ERR_BUFFER_LENGTH : DECOD_OK;
}

const char* decod_getStringFruType(uint16_t type) noexcept { return vz::code_text<kFruTypes>(type, "Unknown"); }

}  // extern "C"
