// The uninterruptible power supply: its status records, operating status and
// factory date, its type, the detection and action modes shown and parsed by
// keyword, and the power-supply arrangement of an enclosure.
#include "format/dates.h"
#include "frame/codetable.h"
#include "frame/fixed.h"
#include "frame/keyword_value.h"
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr uint32_t kRecordSize = VZ_UPS_STATUS_SIZE;

// UPS status record.
constexpr uint32_t kStateOffset = 0;         // u8, bits 0-3
constexpr uint32_t kSourceOffset = 1;        // u8, bits 0-1
constexpr uint32_t kFactoryDateOffset = 56;  // u16: day bits 0-4, month bits 5-8, year - 2000 bits 9-15
constexpr uint32_t kLowReadingOffset = 72;   // u16, critical at or below bits 24-31 of the limit word
constexpr uint32_t kHighReadingOffset = 78;  // u16, critical at or above bits 16-23 of the limit word
constexpr uint32_t kCallerReadingOffset = 80;  // u8, critical at or below the caller's limit

constexpr uint32_t kFactoryEpoch = 2000;

// Operating states; the power source is shown with the two in which the UPS
// carries the load.
struct StateWord {
    uint32_t code;
    const char* text;
    bool shows_source;
};
constexpr StateWord kStates[] = {{1, "OK", true}, {2, "Error", false}, {3, "re-calibration", true}};
static_assert(vz::rows_sorted_unique<StateWord>(kStates));

constexpr vz::CodeText kPowerSources[] = {{0, ", On AC"}, {1, ", On Battery"}};
static_assert(vz::sorted_unique(kPowerSources));

constexpr vz::CodeText kUpsTypes[] = {
    {0, "Unknown"}, {1, "USB connect UPS"}, {2, "SNMP connect UPS"}, {3, "Serial connect UPS"}};
static_assert(vz::sorted_unique(kUpsTypes));

// Shown by these words and parsed by the same words.
constexpr vz::CodeText kDetectionModes[] = {{0, "Auto"}, {1, "Enable"}, {2, "Disable"}};
static_assert(vz::sorted_unique(kDetectionModes));

constexpr vz::CodeText kActions[] = {{0, "None"}, {1, "Shutdown subsystem"}};
static_assert(vz::sorted_unique(kActions));
// The action keywords: the shown "Shutdown subsystem" is set by "shutdown".
constexpr vz::Keyword kActionKeywords[] = {{"none", 0}, {"shutdown", 1}};

constexpr vz::CodeText kPsuTypes[] = {{1, "Single"}, {2, "Redundant"}, {3, "RedundantGreen"}};
static_assert(vz::sorted_unique(kPsuTypes));

// A signed code outside every table (negative) reads as the fallback.
template <const auto& Table>
const char* signed_code_text(int8_t code, const char* fallback) noexcept {
    return code < 0 ? fallback : vz::code_text<Table>(static_cast<uint32_t>(code), fallback);
}

// Any reading beyond its limit makes the UPS critical.
bool is_critical(const uint8_t* ups, uint32_t limits, uint8_t limit) noexcept {
    const uint32_t high_limit = (limits >> 16) & 0xFF;
    const uint32_t low_limit = (limits >> 24) & 0xFF;
    return vz::le16(ups, kHighReadingOffset) >= high_limit || vz::le16(ups, kLowReadingOffset) <= low_limit ||
           vz::u8(ups, kCallerReadingOffset) <= limit;
}

}  // namespace

extern "C" {

uint32_t decod_getBufferCountUPSStatus(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, {.record_size = kRecordSize});
}

uint32_t decod_locateBufferUPSStatus(const ResponseBuffer* buffer, uint32_t length, uint32_t index,
                                     const UpsStatus** record) noexcept {
    return vz::locate_fixed_at(buffer, length, kRecordSize, index, record);
}

uint32_t decod_getStringUPSOpStatus(char* text, uint32_t size, const UpsStatus* ups, uint32_t limits,
                                    uint8_t limit) noexcept {
    if (text == nullptr || ups == nullptr) return DECOD_ERR_NULL_POINTER;
    // Any other state leaves the caller's text as it was.
    const StateWord* state = vz::find_row<kStates>(vz::u8(ups, kStateOffset) & 0x0F);
    int written = vz::kTextOk;
    if (state != nullptr) written = vz::copy(text, size, state->text);
    if (is_critical(vz::bytes_of(ups), limits, limit)) written = vz::copy(text, size, "Critical");
    // The power source completes the word; after a word that did not fit it
    // would stand alone, so it is left out.
    const char* source = vz::code_text<kPowerSources>(vz::u8(ups, kSourceOffset) & 0x03, nullptr);
    if (state != nullptr && state->shows_source && source != nullptr && written == vz::kTextOk)
        vz::append(text, size, source);
    return DECOD_OK;
}

uint32_t decod_getStringUPSFactoryDate(char* text, uint32_t size, const UpsStatus* ups) noexcept {
    if (text == nullptr || ups == nullptr) return DECOD_ERR_NULL_POINTER;
    const uint16_t packed = vz::le16(ups, kFactoryDateOffset);
    const uint32_t day = packed & 0x1F;
    const uint32_t month = (packed >> 5) & 0x0F;
    const uint32_t year = (packed >> 9) & 0x7F;  // a multiple of 4 is a leap year, as is year + 2000
    if (!vz::is_calendar_date(static_cast<int32_t>(year), month, day)) {
        vz::copy(text, size, "N/A");
        return DECOD_ERR_INVALID_DATE;
    }
    vz::date_text(text, size, month, day, year + kFactoryEpoch);
    return DECOD_OK;
}

uint32_t decod_setCmdlineDetectionMode(const char* keyword, uint8_t* mode) noexcept {
    return vz::keyword_value<vz::CodeText>(kDetectionModes, keyword, mode, DECOD_ERR_INVALID_KEYWORD);
}

uint32_t decod_setActionMode(const char* keyword, uint8_t* action) noexcept {
    return vz::keyword_value<vz::Keyword>(kActionKeywords, keyword, action, DECOD_ERR_INVALID_KEYWORD);
}

const char* decod_getStringUPSType(int8_t code) noexcept { return signed_code_text<kUpsTypes>(code, "N/A"); }

const char* decod_getStringDetection(int8_t code) noexcept { return signed_code_text<kDetectionModes>(code, "N/A"); }

const char* decod_getStringAction(int8_t code) noexcept { return signed_code_text<kActions>(code, "N/A"); }

const char* decod_getStringPSUType(int8_t code) noexcept { return signed_code_text<kPsuTypes>(code, "Unknown"); }

}  // extern "C"
