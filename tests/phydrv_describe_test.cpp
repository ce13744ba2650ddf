// Descriptive texts of a physical drive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pd_records.h"
#include "vzdecode.h"

namespace {

// Checks the conversions between physical drive codes and texts: keywords to codes in one
// direction, codes and records to display texts in the other. Each test calls the decoder directly
// with plain values or hand-built records; no state passes from one test to the next. Output
// variables and buffers are often pre-filled with a marker such as 77, 'x' or "old", so a skipped
// or partial write shows. The tests with small buffers pin how each function reports a text that
// does not fit, which differs between functions.
TEST(PhyDrvKeywords, SpeedAndTransferMode) {
    struct Case {
        const char* keyword;
        uint32_t result;
        uint8_t value;
    };
    // Keywords match in either case but only as a whole: "3GB" gives 2, while "3g" and "3gbx" are
    // refused. A refusal leaves the output alone, so v keeps its 77. A null keyword counts as an
    // invalid keyword, not as a null pointer.
    const Case speeds[] = {{"1.5gb", DECOD_OK, 1}, {"3GB", DECOD_OK, 2},  {"Auto", DECOD_OK, 0},
                           {"6gb", DECOD_ERR_INVALID_KEYWORD, 77}, {"3g", DECOD_ERR_INVALID_KEYWORD, 77},
                           {"3gbx", DECOD_ERR_INVALID_KEYWORD, 77}, {nullptr, DECOD_ERR_INVALID_KEYWORD, 77}};
    for (const Case& c : speeds) {
        uint8_t v = 77;
        EXPECT_EQ(decod_getPDSpeed(c.keyword, &v), c.result) << (c.keyword ? c.keyword : "(null)");
        EXPECT_EQ(v, c.value);
    }
    // The code is a base plus the mode number: 0x40 for UDMA and 0x20 for MDMA, so "udma5" gives
    // 0x45 and "mdma2" gives 0x22. The first number past each range, UDMA6 and MDMA3, is refused.
    const Case modes[] = {{"UDMA0", DECOD_OK, 0x40}, {"udma5", DECOD_OK, 0x45}, {"MDMA0", DECOD_OK, 0x20},
                          {"mdma2", DECOD_OK, 0x22}, {"UDMA6", DECOD_ERR_INVALID_KEYWORD, 77},
                          {"MDMA3", DECOD_ERR_INVALID_KEYWORD, 77}, {"UDMA", DECOD_ERR_INVALID_KEYWORD, 77}};
    for (const Case& c : modes) {
        uint8_t v = 77;
        EXPECT_EQ(decod_getPDTransferMode(c.keyword, &v), c.result) << c.keyword;
        EXPECT_EQ(v, c.value);
    }
    // The keywords here are valid, so the null output pointer alone causes the error.
    EXPECT_EQ(decod_getPDSpeed("auto", nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getPDTransferMode("UDMA1", nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(PhyDrvConstantTexts, DmaQueuingAndType) {
    // These codes count from one: 1 is UDMA0 and 6 is UDMA5. They are not the 0x40-based values
    // that the keyword lookup returns, so the two must not be mixed.
    EXPECT_STREQ(decod_getStringPDUltraDMAMode(1), "UDMA0");
    EXPECT_STREQ(decod_getStringPDUltraDMAMode(6), "UDMA5");
    EXPECT_STREQ(decod_getStringPDUltraDMAMode(0), "Not Selected");
    EXPECT_STREQ(decod_getStringPDUltraDMAMode(7), "Not Selected");
    EXPECT_STREQ(decod_getStringPDMultiDMAMode(1), "MDMA0");
    EXPECT_STREQ(decod_getStringPDMultiDMAMode(3), "MDMA2");
    EXPECT_STREQ(decod_getStringPDMultiDMAMode(4), "Not Selected");
    // The multiword code comes first and wins whenever it is not 0; the ultra code 6 is used only
    // when it is 0. An unknown multiword code such as 9 does not fall back to the ultra code.
    EXPECT_STREQ(decod_getStringPDDMAMode(2, 6), "MDMA1");
    EXPECT_STREQ(decod_getStringPDDMAMode(0, 6), "UDMA5");
    EXPECT_STREQ(decod_getStringPDDMAMode(9, 6), "Not Selected");  // multiword code set but unknown
    EXPECT_STREQ(decod_getStringPDDMAMode(0, 0), "Not Selected");

    const char* queuing[] = {"Not Supported", "TCQ", "NCQ", "Unknown"};
    for (uint8_t c = 0; c < 4; ++c) {
        EXPECT_STREQ(decod_getStringPDCmdQueuingSupport(c), queuing[c]);
        EXPECT_EQ(decod_isPDCmdQueuingSupported(c), (c == 1 || c == 2) ? 1 : 0);
    }
    EXPECT_EQ(decod_isPDCmdQueuingSupported(255), 0);
    EXPECT_STREQ(decod_getStringPhyDrvType(4), "SAS");
    EXPECT_STREQ(decod_getStringPhyDrvType(1), "SATA");
    // A type without a text of its own reads as SATA, not as unknown.
    EXPECT_STREQ(decod_getStringPhyDrvType(0xFFFF), "SATA");
}

TEST(PhyDrvTexts, Location) {
    char text[32];
    EXPECT_EQ(decod_getStringPhyDrvLocation(text, sizeof text, 1, 3), 11);
    EXPECT_STREQ(text, "Encl1 Slot3");
    // 65534 is the largest number still printed, because 0xFFFF in either place means unknown. The
    // result is the text length without the terminator: 9 + 1 + 9 = 19.
    EXPECT_EQ(decod_getStringPhyDrvLocation(text, sizeof text, 65534, 65534), 19);
    EXPECT_STREQ(text, "Encl65534 Slot65534");
    // The result is 0 although seven characters are written, so 0 does not mean an empty text.
    EXPECT_EQ(decod_getStringPhyDrvLocation(text, sizeof text, 1, 0xFFFF), 0);
    EXPECT_STREQ(text, "Unknown");
    EXPECT_EQ(decod_getStringPhyDrvLocation(text, sizeof text, 0xFFFF, 2), 0);
    EXPECT_STREQ(text, "Unknown");
    // "Encl1 Slot3" has 11 characters and needs 12 bytes with its terminator. One byte short gives
    // -1 and an empty text, not a truncated one.
    EXPECT_EQ(decod_getStringPhyDrvLocation(text, 11, 1, 3), -1);
    EXPECT_STREQ(text, "");
}

TEST(PhyDrvTexts, TypeWithDeviceType) {
    struct Case {
        uint16_t drive, device;
        const char* text;
    };
    // Device types 2 and 11 have no name here, so the drive type stands alone and keeps its
    // trailing space.
    const Case cases[] = {{4, 0, "SAS Disk"},     {1, 1, "SATA Tape"},         {4, 4, "SAS CDROM"},
                          {1, 5, "SATA CDROM"},   {4, 12, "SAS Array Ctrl"},   {1, 13, "SATA SES Expender"},
                          {4, 2, "SAS "},         {1, 11, "SATA "}};
    for (const Case& c : cases) {
        char text[32];
        std::memset(text, 'x', sizeof text);
        decod_getStringPhyDrvTypeEx_ts(text, sizeof text, c.drive, c.device);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(text[sizeof text - 1], '\0');  // the whole buffer is cleared
    }
    char text[8];
    std::memset(text, 'x', sizeof text);
    // Device type 14 yields no text at all, not even the "SAS " prefix, yet all eight bytes are
    // zeroed.
    decod_getStringPhyDrvTypeEx_ts(text, sizeof text, 4, 14);
    EXPECT_EQ(std::string(text, sizeof text), std::string(sizeof text, '\0'));
    // The refill serves both calls below: size 0 must write nothing, and size 4 must leave text[4]
    // alone although the array is longer.
    std::memset(text, 'x', sizeof text);
    decod_getStringPhyDrvTypeEx_ts(text, 0, 4, 0);
    EXPECT_EQ(text[0], 'x');
    decod_getStringPhyDrvTypeEx_ts(text, 4, 1, 0);  // "SATA Disk" does not fit
    EXPECT_STREQ(text, "");
    EXPECT_EQ(text[4], 'x');
}

std::string version(uint16_t v, uint16_t minor = 0) {
    char text[32];
    decod_getStringPhyDrvProtocolVersion(text, sizeof text, v, minor);
    return text;
}

TEST(PhyDrvTexts, ProtocolVersion) {
    EXPECT_EQ(version(0), "Not reported");
    EXPECT_EQ(version(0xFFFF), "Not reported");
    // With any of bits 3 to 14 set, the highest of them is the ATA major version: 0x00F0 has bits
    // 4 to 7 set and gives 7. The name changes from "ATA-" to "ATA/ATAPI-" at version 4.
    EXPECT_EQ(version(0x00F0), "ATA/ATAPI-7");
    EXPECT_EQ(version(0x0008), "ATA-3");
    EXPECT_EQ(version(0x000E), "ATA-3");
    EXPECT_EQ(version(0x0010), "ATA/ATAPI-4");
    EXPECT_EQ(version(0x7FFF), "ATA/ATAPI-14");
    // Bit 15 is passed over, so 0xC000 counts as bit 14.
    EXPECT_EQ(version(0xC000), "ATA/ATAPI-14");
    // Values with none of the bits 3 to 14 are read as plain numbers. 3, 4 and 5 have names;
    // others such as 6 are printed together with the minor version.
    EXPECT_EQ(version(3), "SPC");
    EXPECT_EQ(version(4), "SPC-2");
    EXPECT_EQ(version(5), "SPC-3");
    EXPECT_EQ(version(6, 2), "SCSI 6.2");
    EXPECT_EQ(version(0x8000, 1), "SCSI 32768.1");  // bit 15 is no ATA major version
    char text[6];
    // Six bytes hold "SPC-2" and its terminator exactly. The SCSI, ATA and "Not reported" texts
    // are longer, and each gives -1.
    EXPECT_EQ(decod_getStringPhyDrvProtocolVersion(text, sizeof text, 6, 0), -1);
    EXPECT_EQ(decod_getStringPhyDrvProtocolVersion(text, sizeof text, 0x10, 0), -1);
    EXPECT_EQ(decod_getStringPhyDrvProtocolVersion(text, sizeof text, 4, 0), 5);
    EXPECT_STREQ(text, "SPC-2");
    EXPECT_EQ(decod_getStringPhyDrvProtocolVersion(text, sizeof text, 0, 0), -1);  // "Not reported"
    EXPECT_STREQ(text, "");
}

// A negative sas_rate passes a null SAS record; the record itself is still built, with rate 0, but
// not handed over.
std::string iface(uint16_t interface, uint8_t sata_link, int sas_rate = -1, int* result = nullptr) {
    const vzt::Record drive = vzt::pd_info_record({.id = 1, .sata_link = sata_link, .interface = interface});
    const vzt::Record sas = vzt::pd_sas_record(1, static_cast<uint8_t>(sas_rate < 0 ? 0 : sas_rate));
    char text[32] = "old";
    const int rc = decod_getStringPhyDrvInterface(text, sizeof text,
                                                  reinterpret_cast<const PhyDrvInfo*>(drive.bytes().data()),
                                                  sas_rate < 0 ? nullptr : reinterpret_cast<const PhyDrvInfo*>(sas.bytes().data()));
    if (result != nullptr) *result = rc;
    return text;
}

TEST(PhyDrvTexts, Interface) {
    int rc = 0;
    EXPECT_EQ(iface(1, 1), "SATA 1.5Gb/s");
    EXPECT_EQ(iface(1, 2), "SATA 3Gb/s");
    // Every interface text is formatted: the result counts its characters.
    EXPECT_EQ(iface(1, 3, -1, &rc), "SATA 6Gb/s");
    EXPECT_EQ(rc, 10);
    EXPECT_EQ(iface(1, 1, -1, &rc), "SATA 1.5Gb/s");
    EXPECT_EQ(rc, 12);
    EXPECT_EQ(iface(1, 5, -1, &rc), "Unknown (5)");  // the SATA prefix is gone
    EXPECT_EQ(rc, 11);
    // For SAS the speed comes from the second record, so the SATA link of 0 plays no part. An
    // unknown rate keeps the "SAS " prefix, unlike an unknown SATA link.
    EXPECT_EQ(iface(4, 0, 8), "SAS 1.5Gb/s");
    EXPECT_EQ(iface(4, 0, 9), "SAS 3Gb/s");
    EXPECT_EQ(iface(4, 0, 10, &rc), "SAS unknown(10)");
    EXPECT_EQ(rc, 15);
    EXPECT_EQ(iface(4, 2, -1, &rc), "Unknown");  // SAS without its SAS record
    EXPECT_EQ(rc, 7);
    // Interface 2 is neither SATA nor SAS, so usable speeds in both records do not help.
    EXPECT_EQ(iface(2, 2, 9), "Unknown");
    char text[8] = "old";
    EXPECT_EQ(decod_getStringPhyDrvInterface(text, sizeof text, nullptr, nullptr), 7);
    EXPECT_STREQ(text, "Unknown");
    // "SATA 3Gb/s" needs 11 bytes: in 10 the text is empty and the result -1.
    const vzt::Record sata = vzt::pd_info_record({.id = 1, .sata_link = 2, .interface = 1});
    const auto* rec = reinterpret_cast<const PhyDrvInfo*>(sata.bytes().data());
    char ten[10] = "old";
    EXPECT_EQ(decod_getStringPhyDrvInterface(ten, sizeof ten, rec, nullptr), -1);
    EXPECT_STREQ(ten, "");
    char eleven[11];
    EXPECT_EQ(decod_getStringPhyDrvInterface(eleven, sizeof eleven, rec, nullptr), 10);
    EXPECT_STREQ(eleven, "SATA 3Gb/s");
}

TEST(PhyDrvTexts, LinkSpeed) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    // Two code ranges share the texts: 1 to 3 and 8 to 10 both run from 1.5Gb/s to 6Gb/s, and 11
    // adds 12Gb/s. Code 10 is known here, while the interface text above calls the same SAS rate
    // unknown.
    const Case cases[] = {{1, "1.5Gb/s"}, {8, "1.5Gb/s"}, {2, "3Gb/s"},       {9, "3Gb/s"},
                          {3, "6Gb/s"},   {10, "6Gb/s"},  {11, "12Gb/s"},     {0, "Unknown (0)"},
                          {4, "Unknown (4)"}, {12, "Unknown (12)"}, {255, "Unknown (255)"}};
    for (const Case& c : cases) {
        char text[32];
        decod_getStringPhyDrvSpeed(text, sizeof text, c.code);
        EXPECT_STREQ(text, c.text);
    }
    char text[6];
    // "12Gb/s" needs seven bytes. A known speed that does not fit returns 34, a formatted unknown
    // one returns -1, so callers have to treat both as failures.
    EXPECT_EQ(decod_getStringPhyDrvSpeed(text, sizeof text, 11), 34);
    EXPECT_EQ(decod_getStringPhyDrvSpeed(text, sizeof text, 4), -1);
}

std::string model(const std::string& field) {
    char raw[40];
    std::memset(raw, 0, sizeof raw);
    std::memcpy(raw, field.data(), field.size() < 40 ? field.size() : 40);
    // The function takes no size, so the caller must provide 41 bytes: a full 40-byte field plus
    // the terminator.
    char text[41];
    std::memset(text, 'x', sizeof text);
    decod_getStringPhyDrvModel(text, raw);
    return text;
}

TEST(PhyDrvTexts, ModelName) {
    EXPECT_EQ(model("  VZ4000  "), "VZ4000");
    EXPECT_EQ(model(std::string(40, ' ')), "");
    // Only the ends are trimmed; spaces inside the name stay.
    EXPECT_EQ(model("ST3500 NS  inner"), "ST3500 NS  inner");
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";  // 40 bytes, no terminator
    EXPECT_EQ(model(full), full);
    // The leading space uses up one of the 40 field bytes, so the last character is cut off and 39
    // remain after trimming.
    EXPECT_EQ(model(" " + full), full.substr(0, 39));
    char text[41] = "old";
    decod_getStringPhyDrvModel(text, nullptr);
    EXPECT_STREQ(text, "");
}

}  // namespace
