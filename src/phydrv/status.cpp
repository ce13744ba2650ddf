// A drive's operational status and configuration role as text, the
// configuration keyword, and the truth tests on the status word.
#include <cstring>

#include "controller/opstatus.h"
#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/le.h"
#include "frame/text.h"
#include "phydrv/pd_status.h"
#include "vzdecode.h"

namespace {

// Offsets in a drive information record, counted from its tag.
constexpr uint32_t kArrayIdOffset = 6;
constexpr uint32_t kSequenceOffset = 24;
constexpr uint32_t kStatusOffset = 84;

constexpr vz::CodeText kPartnerStatus[] = {
    {0, "Good"},        {1, "Rebuilding"},         {2, "Empty"},      {3, "Missing"},
    {4, "Blank"},       {5, "ID Mismatch"},        {6, "Rejected"},   {7, "Predictive"},
    {8, "Failed"},      {9, "Spare"},              {10, "Not Participating"},
    {11, "Verifying"},  {12, "Migrating"},         {17, "Rebuilding Pause"},
    {27, "Verifying Pause"},
};
static_assert(vz::sorted_unique(kPartnerStatus));

constexpr vz::CodeText kSpindownType[] = {{1, "All drives"}, {2, "Spare drives only"}};
static_assert(vz::sorted_unique(kSpindownType));

// Only the first 8 characters of the configuration keyword are compared.
constexpr size_t kConfigKeywordLength = 8;

// "Revert ", the spare kind and "Spare", appended in turn on an emptied
// buffer. Once a part does not fit the rest are skipped, so a buffer too
// small for the whole role is left empty rather than holding its tail
// ("Spare" alone would hide a revertible or global spare).
int spare_text(char* text, uint32_t size, uint32_t status, uint8_t config) noexcept {
    if (text == nullptr || size == 0) return vz::kTextInvalid;
    text[0] = '\0';
    vz::Appender out(text, size);
    if (status & vz::kPdRevertible) out("Revert ");
    out(config == vz::kPdGlobalSpare ? "Global " : "Dedicated ")("Spare");
    return out.result();
}

}  // namespace

extern "C" {

void decod_getPhyDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) noexcept {
    const vz::PdOpStatus s = vz::pd_op_status(status);
    if (list != nullptr) std::memcpy(list, s.entries, sizeof s.entries);
    if (count != nullptr) *count = s.count;
}

int decod_getStringPhyDrvOpStatus(char* text, uint32_t size, uint32_t status) noexcept {
    return vz::copy(text, size, vz::op_status_text(vz::pd_single_status(vz::pd_op_status(status))));
}

void decod_getStringPhyDrvOpStatusEx(char* text, uint32_t size, uint32_t status) noexcept {
    const vz::PdOpStatus s = vz::pd_op_status(status);
    vz::join_op_status(text, size, s.entries, s.count);
}

int decod_getStringPartnerPhyDrvOpStatus(char* text, uint32_t size, uint32_t code) noexcept {
    return vz::copy(text, size, vz::code_text<kPartnerStatus>(code, "Unknown"));
}

int decod_getStringPhyDrvConfigStatus(char* text, uint32_t size, const PhyDrvInfo* record) noexcept {
    if (record == nullptr) return vz::kTextInvalid;
    const uint32_t status = vz::le32(record, kStatusOffset);
    const uint8_t config = vz::pd_configuration(status);
    if ((status & vz::kPdPresent) && !(status & vz::kPdAccessible)) return vz::copy(text, size, "N/A");
    switch (config) {
        case vz::kPdUnconfigured: return vz::copy(text, size, "Unconfigured");
        case vz::kPdArrayMember:
            return vz::format(text, size, "Array%d SeqNo%d", vz::le16(record, kArrayIdOffset),
                              vz::le16(record, kSequenceOffset));
        case vz::kPdStaleConfig: return vz::copy(text, size, "StaleConfig");
        case vz::kPdGlobalSpare:
        case vz::kPdDedicatedSpare: return spare_text(text, size, status, config);
        case vz::kPdPassThrough: return vz::copy(text, size, "PassThru");
        default: return vz::copy(text, size, "Unknown");
    }
}

uint32_t decod_setPDConfigFlags(const char* keyword, uint32_t* status) noexcept {
    if (status == nullptr) return DECOD_ERR_NULL_POINTER;
    uint8_t config;
    if (vz::keyword_prefix_equal(keyword, "unconfig", kConfigKeywordLength)) config = vz::kPdUnconfigured;
    else if (vz::keyword_prefix_equal(keyword, "passthru", kConfigKeywordLength)) config = vz::kPdPassThrough;
    else return DECOD_ERR_NULL_POINTER;
    *status = (*status & ~uint32_t{0xFF}) | config;
    return DECOD_OK;
}

uint8_t decod_isPhyDrvUnconfigured(int8_t configuration) noexcept { return configuration == 0 ? 1 : 0; }

uint8_t decod_isPhyDrvAccessible(uint32_t status) noexcept { return vz::pd_accessible(status) ? 1 : 0; }

// The NAS logical drive test reads the same accessible bit.
uint8_t decod_isNASLD(uint32_t status) noexcept { return decod_isPhyDrvAccessible(status); }

uint32_t decod_checkPhyDrvForConfig(uint32_t status) noexcept { return vz::pd_check_for_config(status); }

uint32_t decod_getStringPdVisibleToController(char* text, uint32_t size, uint8_t controller) noexcept {
    if (controller == 255) vz::copy(text, size, "All Controllers");
    else vz::format(text, size, "Controller %d", controller + 1);
    return DECOD_OK;
}

uint32_t decod_getStringSpindownType(char* text, uint32_t size, uint8_t type) noexcept {
    vz::copy(text, size, vz::code_text<kSpindownType>(type, "N/A"));
    return DECOD_OK;
}

}  // extern "C"
