// Flash image types and the check of an image before it is written; the
// front-panel LED identities, states and system error causes; the LCD mode.
#include "frame/codetable.h"
#include "frame/le.h"
#include "frame/text.h"
#include "frame/bittext.h"
#include "vzdecode.h"

namespace {

// Names for display only: a row here does not make a type acceptable, since
// decod_getStatusFlashImageType keeps its own list of cases.
constexpr vz::CodeText kImageTypes[] = {
    {1, "Manufacturing"},      {2, "Universal Firmware"},  {3, "Redboot ROM"},
    {4, "Kernel"},             {5, "Firmware"},            {6, "Software"},
    {7, "User Configuration"}, {8, "Ramdisk"},             {9, "FIS Configuration"},
    {10, "FIS Directory"},     {11, "Versions"},           {12, "SEP Firmware"},
    {13, "Redboot RAM"},       {14, "OEM Customization"},  {15, "Boot Diagnosis"},
    {16, "conf_init"},         {17, "conf_user"},          {18, "3rd Party Firmware"},
    {19, "BIOS"},              {20, "EFI"},                {21, "3rd Party Microcode"},
    {22, "sb_mcode"},          {23, "nand fis"},           {24, "special redboot"},
    {25, "application"},       {26, "reserve"},            {0x80, "Zoning Exp Firmware"},
};
// A row added out of code order or with a repeated code stops the build.
static_assert(vz::sorted_unique(kImageTypes));

// The image head's fields read by the check.
constexpr uint32_t kImageTypeOffset = 32;
constexpr uint32_t kModelOffset = 42;
// The furthest byte the check reads, so a header must span at least 109 bytes; no length is passed
// to test that.
constexpr uint32_t kVariantOffset = 108;
// The model on which the Redboot ROM image needs its variant and the zoning
// expander images are refused.
constexpr uint16_t kModelWithVariants = 12;
constexpr uint8_t kRedbootVariant = 2;

// The ids have gaps: 20, for instance, has no row and ends in the numbered fallback text.
constexpr vz::CodeText kLedIds[] = {
    {2, "FB1FAN1 LED info:"},  {3, "FB1FAN2 LED info:"},    {12, "RAID STS LED info:"},
    {13, "USB1 LED info:"},    {14, "USB2 LED info:"},      {15, "REC LED info:"},
    {16, "SYSTEM LED info:"},  {17, "GLOBE SATA LED info:"}, {18, "ETH1 LED info:"},
    {19, "ETH2 LED info:"},    {21, "ETH3 LED info:"},      {22, "ETH4 LED info:"},
    {23, "HEARTBEAT LED info:"},
};
static_assert(vz::sorted_unique(kLedIds));

// The codes are single bits but are matched as whole values, so state 3 is not shown as green plus
// red; it gives "led status unknown: 3".
constexpr vz::CodeText kLedStates[] = {
    {1, "led status=green"},       {2, "led status=red"},        {4, "led status=amber"},
    {8, "led status=green-blink"}, {16, "led status=red-blink"}, {32, "led status=amber-blink"},
    {128, "led status=off"},
};
static_assert(vz::sorted_unique(kLedStates));

// The system LED's causes; bits 6 to 15 have no text and show the whole
// value as one item.
constexpr uint8_t kSystemLed = 16;
// Rows hold masks, not bit numbers as in misc/bits.h. Each text brings its own leading tab, which
// is why the list is built with an empty separator.
constexpr vz::BitText kSystemCauses[] = {
    {1u << 0, "\tController Temperatur Abnormal"}, {1u << 1, "\tHDD Temperatur Abnormal"},
    {1u << 2, "\tVoltage Abnormal"},               {1u << 3, "\tFan Abnormal"},
    {1u << 4, "\tLD Status Abnormal"},             {1u << 5, "\tPromiscuous Error"},
};
static_assert(vz::distinct_masks(kSystemCauses));
// The six masks above joined: 1+2+4+8+16+32 = 63. A new cause has to extend both, or it would also
// be reported as unknown.
constexpr uint16_t kNamedCauses = 0x3F;

constexpr vz::CodeText kLcdModes[] = {{1, "ReadOnly"}, {3, "ReadWrite"}, {4, "Disabled"}};
static_assert(vz::sorted_unique(kLcdModes));

// A word of the table, or the fallback format with the code; DECOD_OK
// whether or not it fitted.
template <const auto& Table>
uint32_t word_or_number(char* text, uint32_t size, uint8_t code, const char* fallback_format) noexcept {
    if (text == nullptr) return DECOD_ERR_NULL_POINTER;
    if (const char* word = vz::code_text<Table>(code, nullptr)) vz::format(text, size, "%s", word);
    else vz::format(text, size, fallback_format, code);
    return DECOD_OK;
}

}  // namespace

extern "C" {

const char* decod_getStringFlashImageType(uint8_t type) noexcept {
    return vz::code_text<kImageTypes>(type, "Unknown");
}

// For type 3, model 12 with variant 2 passes, model 12 with variant 1 gives the variant error, and
// another model gives the type error without the variant being read.
uint32_t decod_getStatusFlashImageType(const FlashImageHeader* header) noexcept {
    if (header == nullptr) return DECOD_ERR_NULL_POINTER;
    const bool variants = vz::le16(header, kModelOffset) == kModelWithVariants;
    // The whole 32-bit field is compared, so 0x103 is refused rather than taken as 3.
    switch (vz::le32(header, kImageTypeOffset)) {
        case 4:
        case 5:
        case 6:
        case 7: return DECOD_OK;
        case 3:
            if (!variants) return DECOD_ERR_FLASH_IMAGE_TYPE;
            return vz::u8(header, kVariantOffset) == kRedbootVariant ? DECOD_OK : DECOD_ERR_FLASH_IMAGE_VARIANT;
        case 0x80:
        case 0x81: return variants ? DECOD_ERR_FLASH_IMAGE_TYPE : DECOD_OK;
        default: return DECOD_ERR_FLASH_IMAGE_TYPE;
    }
}

uint32_t decod_LedIDToStr(char* text, uint32_t size, uint8_t led_id) noexcept {
    return word_or_number<kLedIds>(text, size, led_id, "No info for the specified led: %d");
}

uint32_t decod_LedStatusToStr(char* text, uint32_t size, uint8_t state) noexcept {
    return word_or_number<kLedStates>(text, size, state, "led status unknown: %d");
}

uint32_t decod_LedDescrToStr(char* text, uint32_t size, uint8_t led_id, uint16_t causes) noexcept {
    if (text == nullptr) return DECOD_ERR_NULL_POINTER;
    // These cases succeed with text left as it was, so the caller must give it a defined content
    // beforehand.
    if (led_id != kSystemLed || causes == 0) return DECOD_OK;
    vz::Appender out = vz::list_set(text, size, "SYSYEM ERROR CAUSE:\n", kSystemCauses, causes, "");
    // The named causes fill the low six bits, so being greater means a higher bit is set. Causes
    // 0x41 list the controller temperature text, then "unknown:65".
    if (causes > kNamedCauses) {
        // Needs at most 15 bytes: a tab, "unknown:", five digits for 65535 and the terminator.
        char unknown[32];
        vz::format(unknown, sizeof unknown, "\tunknown:%d", causes);
        out(unknown);
    }
    return DECOD_OK;
}

const char* decod_getStringLCDMode(uint8_t mode) noexcept { return vz::code_text<kLcdModes>(mode, "N/A"); }

}  // extern "C"
