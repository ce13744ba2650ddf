// Logical drive information and settings records, the status word's list,
// single word, joined text and truth tests, and the identity texts.
#include <cstring>

#include "controller/opstatus.h"
#include "frame/codetable.h"
#include "frame/fixed.h"
#include "frame/locate.h"
#include "frame/text.h"
#include "logdrv/ld_status.h"
#include "vzdecode.h"

namespace {

// One size drives both the count and the searches over info records, so a position counted and a
// record found refer to the same packing.
constexpr uint32_t kInfoSize = VZ_LOGDRV_INFO_SIZE;
constexpr uint32_t kSettingsSize = VZ_LOGDRV_SETTINGS_SIZE;
constexpr uint32_t kSerialBytes = 20;
constexpr uint32_t kUserNameBytes = 32;

using vz::Match;

// Whole records only: a trailing partial record is never examined.
constexpr vz::FixedLocate kInfo{kInfoSize, DECOD_ERR_LD_NOT_FOUND};
// A settings search differs from an info search in its not-found code as well as its size; callers
// must test for the code of the search they made.
constexpr vz::FixedLocate kSettings{kSettingsSize, DECOD_ERR_NOT_FOUND};

// The codes jump from 9 to 17 by way of 16 alone, so 10 to 15 have no row and take the caller's
// fallback. Rows must stay ascending and without duplicates, or the assertion below stops the
// build.
constexpr vz::CodeText kPartnerStatus[] = {
    {0, "Good"},           {1, "Critical"},          {2, "Rebuilding"},       {3, "Rebuild Failed"},
    {4, "Data Lost"},      {5, "Migrating"},         {6, "Verifying"},        {7, "Verify Failed"},
    {8, "Rebuilding Paused"}, {9, "Verifying Paused"}, {16, "Not Configured"}, {17, "Broken"},
};
static_assert(vz::sorted_unique(kPartnerStatus));

// Code 1 has no row and therefore reads as the fallback.
constexpr vz::CodeText kAluaAccessState[] = {{0, "Active/optimized"}, {2, "Standby"}, {3, "Unavailable"}};
static_assert(vz::sorted_unique(kAluaAccessState));

// Taking a bool lets callers pass a masked word directly: any non-zero result, such as 0x40000,
// converts to true whatever its bit position.
const char* yes_no(bool b) noexcept { return b ? "Yes" : "No"; }

}  // namespace

extern "C" {

uint32_t decod_getBufferCountLogDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, {.record_size = kInfoSize});
}

uint32_t decod_locateBufferLogDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                      const LogDrvInfo** record) noexcept {
    // A missing id is answered by a higher one: with ids 1 and 5 in the buffer, asking for 3 gives
    // 5. A caller stepping with the last id plus 1 must stop at 0xFFFF, where the 16-bit id would
    // wrap to 0.
    return vz::locate(buffer, length, ld_id, Match::AtOrAbove, kInfo, record);
}

uint32_t decod_locateLogDrvInfoforInit(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                       const LogDrvInfo** record) noexcept {
    // Here the same request for 3 among ids 1 and 5 fails instead of moving on to 5.
    return vz::locate(buffer, length, ld_id, Match::Exact, kInfo, record);
}

uint32_t decod_locateBufferLogDrvSettings(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                          const LogDrvSettings** record) noexcept {
    return vz::locate(buffer, length, ld_id, Match::AtOrAbove, kSettings, record);
}

void decod_getLogDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) noexcept {
    // Null outputs are skipped rather than written through.
    if (list != nullptr) {
        // No size is passed, so list must have room for three 16-bit codes.
        const vz::ld::StatusList l = vz::ld::op_status(status);
        std::memcpy(list, l.entries, sizeof l.entries);
    }
    // The count is the fixed length of the list, so entries holding the empty code 0xFFFF are
    // included and the caller has to skip them.
    if (count != nullptr) *count = vz::ld::kStatusEntries;
}

int decod_getStringLogDrvOpStatus(char* text, uint32_t size, uint32_t status) noexcept {
    // The three entries are reduced to one code before the text lookup, so a critical drive that
    // rebuilds shows its activity and not its state.
    return vz::copy(text, size, vz::op_status_text(vz::ld::status_word(vz::ld::op_status(status))));
}

void decod_getStringLogDrvOpStatusEx(char* text, uint32_t size, uint32_t status) noexcept {
    const vz::ld::StatusList l = vz::ld::op_status(status);
    vz::join_op_status(text, size, l.entries, vz::ld::kStatusEntries);
}

int decod_getStringPartnerLogDrvOpStatus(char* text, uint32_t size, uint32_t partner_status) noexcept {
    // The partner's status is a plain code compared whole, not a packed status word: 2 gives
    // "Rebuilding" and 10 gives "Unknown".
    return vz::copy(text, size, vz::code_text<kPartnerStatus>(partner_status, "Unknown"));
}

const char* decod_getStringLogDrvInitStatus(uint32_t status) noexcept {
    return yes_no(status & vz::ld::kFlagInitialized);
}

const char* decod_getStringLogDrvSyncStatus(uint32_t status) noexcept {
    return yes_no(status & vz::ld::kFlagSynchronized);
}

// The comparison with 0 must come before the narrowing to uint8_t: the masked bit is 0x10000,
// whose low eight bits are all zero.
uint8_t decod_isLogDrvInitialized(uint32_t status) noexcept { return (status & vz::ld::kFlagInitialized) != 0; }

// A disk array's flag word keeps its media-patrol bit where a logical drive
// keeps its initialized bit.
uint8_t decod_isDiskArrayMPEnabled(uint32_t flags) noexcept { return decod_isLogDrvInitialized(flags); }

uint8_t decod_isLogDrvSynchronized(uint32_t status) noexcept { return (status & vz::ld::kFlagSynchronized) != 0; }

// ... and its PDM bit where a logical drive keeps its synchronized bit.
uint8_t decod_isDiskArrayPDMEnabled(uint32_t flags) noexcept { return decod_isLogDrvSynchronized(flags); }

uint8_t decod_isLogDrvInitializing(uint32_t status) noexcept {
    // The activity is a number filling its byte, not a set of flags, so it is compared for
    // equality: 0x0400 matches, while 0x0500 is a redundancy check although it shares bit 2.
    return vz::ld::activity(status) == vz::ld::kActivityInitialize;
}

uint8_t decod_isLogDrvRebuilding(uint32_t status) noexcept {
    return vz::ld::activity(status) == vz::ld::kActivityRebuild;
}

uint8_t decod_isLogDrvOnline(uint32_t status) noexcept { return vz::ld::state(status) == vz::ld::kStateOnline; }

uint8_t decod_isLogDrvCritical(uint32_t status) noexcept {
    return vz::ld::state(status) == vz::ld::kStateCritical;
}

uint8_t decod_isLogDrvOffline(uint32_t status) noexcept {
    return !decod_isLogDrvOnline(status) && !decod_isLogDrvCritical(status);
}

int decod_getStringLogDrvSerialNo(char* text, uint32_t size, const uint8_t* serial) noexcept {
    if (serial == nullptr) return -1;
    // The format below spells out twenty conversions by hand; this ties them to the field size, so
    // a changed size cannot go unnoticed.
    static_assert(kSerialBytes == 20);
    const uint8_t* s = serial;
    // Two digits per byte keep leading zeros, so 0x0A prints as "0A". The full text takes 40
    // characters and a terminator, 41 bytes in all.
    return vz::format(text, size,
                      "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X", s[0],
                      s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14],
                      s[15], s[16], s[17], s[18], s[19]);
}

void decod_getStringLogDrvUserName(char* text, const void* name) noexcept {
    // The field is fixed-width and need not be terminated: all 32 bytes are
    // taken and the terminator goes after them.
    if (text == nullptr || name == nullptr) return;
    // The caller must provide 33 bytes of text and 32 readable bytes of name. Padding inside the
    // field is copied unchanged.
    std::memcpy(text, name, kUserNameBytes);
    text[kUserNameBytes] = '\0';
}

const char* decod_getStringLogDrvALUAAccessState(int8_t state) noexcept {
    // Going through uint8_t keeps a negative state from being sign-extended to 32 bits: -1 is
    // looked up as 255, which has no row and gives "N/A".
    return vz::code_text<kAluaAccessState>(static_cast<uint8_t>(state), "N/A");
}

}  // extern "C"
