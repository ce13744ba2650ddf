// Descriptive texts of a physical drive: link speed and transfer mode
// keywords, DMA modes, command queuing, location, type, protocol version,
// interface, link speed and model name.
#include <cstring>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/keyword_value.h"
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr vz::Keyword kSpeedKeywords[] = {{"1.5gb", 1}, {"3gb", 2}, {"auto", 0}};

// ATA transfer-mode encoding: Ultra DMA mode m is 0x40 + m, multiword DMA
// mode m is 0x20 + m.
constexpr vz::Keyword kTransferModeKeywords[] = {
    {"UDMA0", 0x40}, {"UDMA1", 0x41}, {"UDMA2", 0x42}, {"UDMA3", 0x43}, {"UDMA4", 0x44},
    {"UDMA5", 0x45}, {"MDMA0", 0x20}, {"MDMA1", 0x21}, {"MDMA2", 0x22},
};

// Mode codes count from 1; 0 is no mode selected.
constexpr vz::CodeText kUltraDmaModes[] = {{1, "UDMA0"}, {2, "UDMA1"}, {3, "UDMA2"},
                                           {4, "UDMA3"}, {5, "UDMA4"}, {6, "UDMA5"}};
static_assert(vz::sorted_unique(kUltraDmaModes));
constexpr vz::CodeText kMultiwordDmaModes[] = {{1, "MDMA0"}, {2, "MDMA1"}, {3, "MDMA2"}};
static_assert(vz::sorted_unique(kMultiwordDmaModes));
constexpr const char* kNotSelected = "Not Selected";

constexpr vz::CodeText kCmdQueuing[] = {{0, "Not Supported"}, {1, "TCQ"}, {2, "NCQ"}};
static_assert(vz::sorted_unique(kCmdQueuing));

constexpr uint16_t kDriveTypeSas = 4;

// Device types 0-13; the types without a word of their own show the drive
// type word alone.
constexpr uint16_t kDeviceTypeCount = 14;
constexpr vz::CodeText kDeviceTypes[] = {
    {0, "Disk"}, {1, "Tape"}, {4, "CDROM"}, {5, "CDROM"}, {12, "Array Ctrl"}, {13, "SES Expender"},
};
static_assert(vz::sorted_unique(kDeviceTypes));

// SCSI version codes (a version without ATA major version bits).
constexpr vz::CodeText kScsiVersions[] = {{3, "SPC"}, {4, "SPC-2"}, {5, "SPC-3"}};
static_assert(vz::sorted_unique(kScsiVersions));

// Link speed codes: SATA codes 1-3, SAS codes 8-11.
constexpr vz::CodeText kLinkSpeeds[] = {{1, "1.5Gb/s"}, {2, "3Gb/s"},  {3, "6Gb/s"},
                                        {8, "1.5Gb/s"}, {9, "3Gb/s"},  {10, "6Gb/s"}, {11, "12Gb/s"}};
static_assert(vz::sorted_unique(kLinkSpeeds));

// The drive information record's interface fields, counted from its tag,
// and the SAS record's link rate.
constexpr uint32_t kSataLinkOffset = 89;
constexpr uint32_t kInterfaceOffset = 102;
constexpr uint32_t kSasLinkRateOffset = 36;
constexpr uint16_t kInterfaceSata = 1;
constexpr uint16_t kInterfaceSas = 4;
constexpr vz::CodeText kSataLinkSuffix[] = {{1, " 1.5Gb/s"}, {2, " 3Gb/s"}, {3, " 6Gb/s"}};
static_assert(vz::sorted_unique(kSataLinkSuffix));

constexpr uint32_t kModelLength = 40;

// Every interface text is formatted, so the result is always a character
// count or -1: "SATA" with the speed of a known link code, else the whole
// text is "Unknown" with the code.
int sata_interface(char* text, uint32_t size, uint8_t link) noexcept {
    const char* suffix = vz::code_text<kSataLinkSuffix>(link, nullptr);
    if (suffix == nullptr) return vz::format(text, size, "%s (%d)", "Unknown", link);
    return vz::format(text, size, "SATA%s", suffix);
}

int sas_interface(char* text, uint32_t size, uint8_t rate) noexcept {
    switch (rate) {
        case 8: return vz::format(text, size, "%s 1.5Gb/s", "SAS");
        case 9: return vz::format(text, size, "%s 3Gb/s", "SAS");
        default: return vz::format(text, size, "%s unknown(%d)", "SAS", rate);
    }
}

}  // namespace

extern "C" {

uint32_t decod_getPDSpeed(const char* keyword, uint8_t* speed) noexcept {
    return vz::keyword_value<vz::Keyword>(kSpeedKeywords, keyword, speed, DECOD_ERR_INVALID_KEYWORD);
}

uint32_t decod_getPDTransferMode(const char* keyword, uint8_t* mode) noexcept {
    return vz::keyword_value<vz::Keyword>(kTransferModeKeywords, keyword, mode, DECOD_ERR_INVALID_KEYWORD);
}

const char* decod_getStringPDUltraDMAMode(uint8_t ultra) noexcept {
    return vz::code_text<kUltraDmaModes>(ultra, kNotSelected);
}

const char* decod_getStringPDMultiDMAMode(uint8_t multiword) noexcept {
    return vz::code_text<kMultiwordDmaModes>(multiword, kNotSelected);
}

const char* decod_getStringPDDMAMode(uint8_t multiword, uint8_t ultra) noexcept {
    return multiword != 0 ? decod_getStringPDMultiDMAMode(multiword) : decod_getStringPDUltraDMAMode(ultra);
}

const char* decod_getStringPDCmdQueuingSupport(uint8_t code) noexcept {
    return vz::code_text<kCmdQueuing>(code, "Unknown");
}

uint8_t decod_isPDCmdQueuingSupported(uint8_t code) noexcept { return (code == 1 || code == 2) ? 1 : 0; }

int decod_getStringPhyDrvLocation(char* text, uint32_t size, uint16_t enclosure, uint16_t slot) noexcept {
    if (enclosure == 0xFFFF || slot == 0xFFFF) return vz::copy(text, size, "Unknown");
    return vz::format(text, size, "Encl%d Slot%d", enclosure, slot);
}

const char* decod_getStringPhyDrvType(uint16_t drive_type) noexcept {
    return drive_type == kDriveTypeSas ? "SAS" : "SATA";
}

void decod_getStringPhyDrvTypeEx_ts(char* text, uint32_t size, uint16_t drive_type, uint16_t device_type) noexcept {
    if (text == nullptr || size == 0) return;
    std::memset(text, 0, size);
    if (device_type >= kDeviceTypeCount) return;
    vz::format(text, size, "%s %s", decod_getStringPhyDrvType(drive_type),
               vz::code_text<kDeviceTypes>(device_type, ""));
}

int decod_getStringPhyDrvProtocolVersion(char* text, uint32_t size, uint16_t version, uint16_t minor) noexcept {
    // Every text of this one is written by bounded formatting, so the result
    // is always a character count or -1.
    if (version == 0 || version == 0xFFFF) return vz::format(text, size, "%s", "Not reported");
    // The highest ATA major version bit among bits 14 down to 3.
    for (int bit = 14; bit >= 3; --bit) {
        if (!(version & (1u << bit))) continue;
        if (bit == 3) return vz::format(text, size, "ATA-%d", bit);
        return vz::format(text, size, "ATA/ATAPI-%d", bit);
    }
    if (const char* spc = vz::code_text<kScsiVersions>(version, nullptr)) return vz::format(text, size, "%s", spc);
    return vz::format(text, size, "SCSI %d.%d", version, minor);
}

int decod_getStringPhyDrvInterface(char* text, uint32_t size, const PhyDrvInfo* drive, const PhyDrvInfo* sas) noexcept {
    const uint16_t iface = drive != nullptr ? vz::le16(drive, kInterfaceOffset) : 0;
    if (iface == kInterfaceSata) return sata_interface(text, size, vz::u8(drive, kSataLinkOffset));
    if (iface == kInterfaceSas && sas != nullptr) return sas_interface(text, size, vz::u8(sas, kSasLinkRateOffset));
    return vz::format(text, size, "%s", "Unknown");
}

int decod_getStringPhyDrvSpeed(char* text, uint32_t size, uint8_t code) noexcept {
    if (const char* speed = vz::code_text<kLinkSpeeds>(code, nullptr)) return vz::copy(text, size, speed);
    return vz::format(text, size, "%s (%d)", "Unknown", code);
}

void decod_getStringPhyDrvModel(char* text, const char* model) noexcept {
    if (text == nullptr) return;
    char name[kModelLength + 1] = {};
    if (model != nullptr) {
        uint32_t begin = 0;
        while (begin < kModelLength && model[begin] == ' ') ++begin;
        uint32_t end = begin;
        while (end < kModelLength && model[end] != '\0') ++end;
        while (end > begin && model[end - 1] == ' ') --end;
        std::memcpy(name, model + begin, end - begin);
    }
    vz::copy(text, sizeof name, name);
}

}  // extern "C"
