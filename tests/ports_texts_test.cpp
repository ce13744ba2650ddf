// Fibre Channel, SAS and SCSI port texts: the tables at their edges and
// fallbacks, the formatted fields, the lists at the size that fits exactly
// and one byte less, and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buffer_builder.h"
#include "vzdecode.h"

namespace {

using TextFn = std::function<uint32_t(char*, uint32_t)>;

// The text a function writes into a buffer of the given size that starts
// out full of junk, so a text that is not written shows.
std::string text_of(const TextFn& fn, uint32_t size = 64) {
    // The extra byte past the given size holds a terminator, so the string built below ends even
    // if the function writes nothing; the result is then a run of X and never mistaken for an
    // empty text. The result must be DECOD_OK even when the text does not fit, so callers of this
    // helper see a lack of room only as an empty or shorter text.
    std::vector<char> t(size + 1, 'X');
    t[size] = '\0';
    EXPECT_EQ(fn(t.data(), size), DECOD_OK);
    return t.data();
}

// Byte arrays are vectors built from their values: exact-size heap blocks,
// so an over-read is caught.
using Bytes = std::vector<uint8_t>;

struct Case {
    const char* name;
    TextFn fn;
    const char* text;
};

// The classes of service of a port record as the function takes them: a
// pointer to the record's eight u16 fields, little-endian bytes.
const uint16_t* class_fields(const Bytes& fields) { return reinterpret_cast<const uint16_t*>(fields.data()); }

// The text function f with the value v, and the pair of its name and it.
#define FN(f, ...) [=](char* t, uint32_t n) { return f(t, n, __VA_ARGS__); }
#define WORD(f, ...) #f "(" #__VA_ARGS__ ")", FN(f, __VA_ARGS__)

TEST(FcPortTexts, TablesAtTheirEdgesAndFallbacks) {
    const Case cases[] = {
        {WORD(decode_getStringFCPortState, 0), "Invalid Mode"},
        {WORD(decode_getStringFCPortState, 1), "Offline"},
        {WORD(decode_getStringFCPortState, 2), "Online"},
        {WORD(decode_getStringFCPortState, 3), "Offline"},
        {WORD(decode_getStringFCPortState, 8), "Loopback Mode"},
        {WORD(decode_getStringFCPortState, 9), "Invalid Mode"},
        {WORD(decode_getStringFCCurrentSpeed, 1), "1Gb/s"},
        {WORD(decode_getStringFCCurrentSpeed, 3), "2Gb/s"},
        {WORD(decode_getStringFCCurrentSpeed, 5), "10Gb/s"},
        {WORD(decode_getStringFCCurrentSpeed, 9), "4Gb/s"},
        {WORD(decode_getStringFCCurrentSpeed, 0x0E), "2Gb/s"},
        {WORD(decode_getStringFCCurrentSpeed, 0), "Unknown"},
        {WORD(decode_getStringFCCurrentSpeed, 0x10), "Unknown"},
        {WORD(decode_getStringFCLinkConfigSpeed, 0), "1Gb/s"},
        {WORD(decode_getStringFCLinkConfigSpeed, 2), "4Gb/s"},
        {WORD(decode_getStringFCLinkConfigSpeed, 3), "Unknown"},
        {WORD(decode_getStringFCLinkConfigSpeed, 15), "Auto"},
        {WORD(decode_getStringFCLinkType, 0), "Reserved"},
        {WORD(decode_getStringFCLinkType, 2), "Unknown"},
        {WORD(decode_getStringFCLinkType, 8), "62.5u Laser Multi-mode"},
        {WORD(decode_getStringFCLinkType, 15), "1500nm Long Wave"},
        {WORD(decode_getStringFCLinkType, 16), "Unknown"},
        {WORD(decode_getStringFCLinkType, 0x100000000 - 1), "Unknown"},
        {WORD(decode_getStringFCTopologyConfiged, 0), "Unknown"},
        {WORD(decode_getStringFCTopologyConfiged, 1), "NL-Port"},
        {WORD(decode_getStringFCTopologyConfiged, 2), "N-Port"},
        {WORD(decode_getStringFCTopologyConfiged, 15), "Auto"},
        {WORD(decode_getStringFCTransceiver, 0), "Unknown"},
        {WORD(decode_getStringFCTransceiver, 4), "SFP MIN"},
        {WORD(decode_getStringFCTransceiver, 5), "Unknown"},
        {WORD(decode_getStringFCTransceiver, 127), "SFP MAX"},
        {WORD(decode_getStringFCTransceiver, 128), "Vendor Specific"},
        {WORD(decode_getStringFCConnector, 0), "Unknown"},
        {WORD(decode_getStringFCConnector, 7), "LC"},
        {WORD(decode_getStringFCConnector, 11), "OPTICAL PIGT"},
        {WORD(decode_getStringFCConnector, 12), "Unknown"},
        {WORD(decode_getStringFCConnector, 0x20), "HSSDC II"},
        {WORD(decode_getStringFCConnector, 0x21), "COPPER PIGT"},
        {WORD(decode_getStringFCConnector, 0x80), "Vendor specific"},
        {WORD(decod_getStringFCSerialEncoding, 0), "UNSPEC"},
        {WORD(decod_getStringFCSerialEncoding, 4), "Manchester"},
        {WORD(decod_getStringFCSerialEncoding, 5), "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.fn), c.text) << c.name;
}

TEST(FcPortTexts, FormattedFields) {
    // The arrays have the exact lengths the fields use: eight, three and four bytes. In the last
    // one a leading zero byte makes the whole revision "N/A", although letters follow it.
    const Bytes code_bytes{0x00, 0x01, 0x0a, 0xab, 0xff, 0x10, 0x20, 0x30}, oui_bytes{0x00, 0x90, 0xfa},
        rev_bytes{'1', '.', '0', 'A'}, rev_zero_bytes{0, 'A', 'B', 'C'};
    // Named pointers let the rows pass what the functions take and keep the printed names short.
    const uint8_t *code = code_bytes.data(), *oui = oui_bytes.data(), *rev = rev_bytes.data(),
                  *rev_zero = rev_zero_bytes.data();
    const Case cases[] = {
        {WORD(decod_getStringFCPortWWN, 0x2000001122334455), "20-00-00-11-22-33-44-55"},
        {WORD(decod_getStringFCPortWWN, 0xABCDEF0000000001), "ab-cd-ef-00-00-00-00-01"},
        {WORD(decode_getStringFCWareVersion, 0x01020304), "1.02.03.04"},
        {WORD(decode_getStringFCWareVersion, 0x1A0B0C0D), "1a.0b.0c.0d"},
        {WORD(decode_getStringFCWareVersion, 0), "0.00.00.00"},
        {WORD(decod_getStringFCLoggedInDevicePortId, 0xFF010203), "0x010203"},
        {WORD(decod_getStringFCLoggedInDevicePortId, 0x00ABCDEF), "0xabcdef"},
        {WORD(decod_getStringFCTransceiverCode, code), "00-01-0a-ab-ff-10-20-30"},
        {WORD(decod_getStringFCVendorOUI, oui), "00-90-fa"},
        {WORD(decod_getStringFCVendorRevision, rev), "1.0A"},
        {WORD(decod_getStringFCVendorRevision, rev_zero), "N/A"},
        // All 64 bits, past the 32 that a platform-specific spelling reads.
        {WORD(decod_getStringFCu64, 0), "0"},
        {WORD(decod_getStringFCu64, 0xFFFFFFFF), "4294967295"},
        {WORD(decod_getStringFCu64, 0x100000000), "4294967296"},
        {WORD(decod_getStringFCu64, UINT64_MAX), "18446744073709551615"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.fn), c.text) << c.name;
}

TEST(FcPortTexts, FormattedTextThatDoesNotFitLeavesTheEmptyText) {
    const Bytes rev{'1', '.', '0', 'A'};
    const uint8_t* r = rev.data();
    // UINT64_MAX has 20 digits, so 21 bytes are the smallest size that holds it with its
    // terminator.
    EXPECT_EQ(text_of(FN(decod_getStringFCu64, UINT64_MAX), 21), "18446744073709551615");
    EXPECT_EQ(text_of(FN(decod_getStringFCu64, UINT64_MAX), 20), "");
    // Eight pairs of digits and seven dashes make 23 characters, or 24 bytes with the terminator.
    EXPECT_EQ(text_of(FN(decod_getStringFCPortWWN, 1), 24), "00-00-00-00-00-00-00-01");
    EXPECT_EQ(text_of(FN(decod_getStringFCPortWWN, 1), 23), "");
    // Four revision characters that do not fit read "N/A" where that fits.
    EXPECT_EQ(text_of(FN(decod_getStringFCVendorRevision, r), 5), "1.0A");
    // Size 4 is one short for "1.0A" but just enough for "N/A"; at size 3 neither fits and the
    // text is empty.
    EXPECT_EQ(text_of(FN(decod_getStringFCVendorRevision, r), 4), "N/A");
    EXPECT_EQ(text_of(FN(decod_getStringFCVendorRevision, r), 3), "");
}

// A list, and the list and port type at the size that fits exactly and
// one byte less: never a cut list. A list is written item by item, each
// with its separator after it, the last separator dropped once the list is
// whole; so a list needs room for that separator too (2 bytes more than its
// text), a port type only for its terminator.
TEST(FcPortTexts, ListsAndPortType) {
    const Bytes early_end = vzt::le16s({3, 0xFFFF, 1, 2, 4, 5, 6, 7}),
                skipped = vzt::le16s({2, 9, 7, 0x8000, 0xFFFF, 1, 1, 1}),
                unknown_first = vzt::le16s({0, 1, 2, 3, 4, 5, 6, 7}),
                all_ends = vzt::le16s({0xFFFF, 1, 1, 1, 1, 1, 1, 1});
    const uint16_t *a = class_fields(early_end), *b = class_fields(skipped), *c = class_fields(unknown_first),
                   *d = class_fields(all_ends);
    constexpr uint32_t kList = 2, kPortType = 0;  // room needed beyond the text and its terminator
    struct Sized {
        const char* name;
        TextFn fn;
        const char* text;
        uint32_t room;
    };
    const Sized cases[] = {
        {WORD(decod_getStringFCSupportedSpeed, 0x0F), "10Gb/s, 4Gb/s, 2Gb/s, 1Gb/s", kList},
        {WORD(decod_getStringFCSupportedSpeed, 0x05), "10Gb/s, 1Gb/s", kList},
        {WORD(decod_getStringFCSupportedSpeed, 0x08), "4Gb/s", kList},
        {WORD(decod_getStringFCSupportedSpeed, 0xF0), "", kList},
        {WORD(decod_getStringFCSupportedSpeed, 0), "", kList},
        {WORD(decode_getStringFCTSupportedCOS, a), "Class Of Service 3", kList},
        {WORD(decode_getStringFCTSupportedCOS, b), "Class Of Service 2, Class Of Service F", kList},
        {WORD(decode_getStringFCTSupportedCOS, d), "", kList},
        {WORD(decode_getStringFCTSupportedCOS, c),
         "Class Of Service Unknown, Class Of Service 1, Class Of Service 2, Class Of Service 3, Class Of Service 4, "
         "Class Of Service 5, Class Of Service 6, Class Of Service F",
         kList},
        {WORD(decode_getStringFCPortType, 0x300, 10), "N-Port (Point to Point)", kPortType},
        {WORD(decode_getStringFCPortType, 0xC00, 11), "NL-Port (Fabric Direct)", kPortType},
        {WORD(decode_getStringFCPortType, 0x800, 11), "NL-Port (Public Loop)", kPortType},
        {WORD(decode_getStringFCPortType, 0x0FF, 10), "N-Port", kPortType},
        {WORD(decode_getStringFCPortType, 0, 5), "N/A", kPortType},
        {WORD(decode_getStringFCPortType, 0x200, 5), "N/A (Private Loop)", kPortType},
    };
    for (const Sized& k : cases) {
        const std::string whole = text_of(k.fn, 256);
        EXPECT_EQ(whole, k.text) << k.name;
        if (whole.empty()) continue;
        const uint32_t exact_size = static_cast<uint32_t>(whole.size() + 1 + k.room);
        EXPECT_EQ(text_of(k.fn, exact_size), k.text) << k.name << " at its exact size";
        EXPECT_EQ(text_of(k.fn, exact_size - 1), "") << k.name << " one byte short";
        EXPECT_EQ(text_of(k.fn, static_cast<uint32_t>(whole.size() + 1)), k.room == 0 ? k.text : "")
            << k.name << " with room for the text alone";
    }
    // A text too short for the whole list keeps none of it: neither its
    // head nor a tail appended after a part that did not fit ("1Gb/s" in 16
    // bytes, once "2Gb/s, " has emptied the text).
    EXPECT_EQ(text_of(FN(decod_getStringFCSupportedSpeed, 0x0F), 16), "");
    EXPECT_EQ(text_of(FN(decod_getStringFCSupportedSpeed, 0x0F), 12), "");
    EXPECT_EQ(text_of(FN(decode_getStringFCPortType, 0x100, 10), 10), "");
}

// The class codes are fields of the port record, read little-endian on
// every host: codes whose bytes read the other way round would name other
// classes (0x0500 as 5, 0x0300 as 3) add nothing, and 2 and 7 are 2 and 7.
TEST(FcPortTexts, ClassesAreLittleEndianFields) {
    const Bytes fields = vzt::le16s({2, 0x0500, 7, 0x0300, 0xFFFF, 1, 1, 1});
    EXPECT_EQ(text_of(FN(decode_getStringFCTSupportedCOS, class_fields(fields))),
              "Class Of Service 2, Class Of Service F");
}

TEST(SasScsiPortTexts, Words) {
    // Fallbacks differ here too. A maximum rate of 0 or 4 gives the empty text, while 0xFF has its
    // own word, "Unknown". The running mode is a code whose hex digits spell the rate: 0x0320
    // means 320, but decimal 320 is 0x0140, which matches no rate and reads "0MB/s". Termination
    // status is ON for 1 and OFF for the other values tried.
    const Case cases[] = {
        {WORD(decode_getStringSASPortLinkStatus, 0), "Offline"},
        {WORD(decode_getStringSASPortLinkStatus, 1), "Online"},
        {WORD(decode_getStringSASPortLinkStatus, 2), "Invalid status"},
        {WORD(decode_getStringSASPortType, 0), "Host In"},
        {WORD(decode_getStringSASPortType, 1), "Host In/Out"},
        {WORD(decode_getStringSASPortType, 2), "Invalid type"},
        {WORD(decode_getStringSASPortLinkSpeed, 0), "Invalid speed"},
        {WORD(decode_getStringSASPortLinkSpeed, 1), "Unknown"},
        {WORD(decode_getStringSASPortLinkSpeed, 3), "3Gb/s"},
        {WORD(decode_getStringSASPortLinkSpeed, 4), "Invalid speed"},
        {WORD(decode_getStringSCSIPortMaxRate, 1), "320MB/s"},
        {WORD(decode_getStringSCSIPortMaxRate, 3), "80MB/s"},
        {WORD(decode_getStringSCSIPortMaxRate, 4), ""},
        {WORD(decode_getStringSCSIPortMaxRate, 0), ""},
        {WORD(decode_getStringSCSIPortMaxRate, 0xFF), "Unknown"},
        {WORD(decode_getStringSCSITermStatus, 1), "ON"},
        {WORD(decode_getStringSCSITermStatus, 0), "OFF"},
        {WORD(decode_getStringSCSITermStatus, 2), "OFF"},
        {WORD(decode_getStringSCSITargetRunningMode, 0x0320), "320MB/s"},
        {WORD(decode_getStringSCSITargetRunningMode, 320), "0MB/s"},
        {WORD(decode_getStringSCSITargetRunningMode, 0x0160), "160MB/s"},
        {WORD(decode_getStringSCSITargetRunningMode, 0x0005), "5MB/s"},
        {WORD(decode_getStringSCSITargetRunningMode, 0), "0MB/s"},
        {WORD(decode_getStringSCSITargetBusWidth, 1), "Narrow"},
        {WORD(decode_getStringSCSITargetBusWidth, 2), "Wide"},
        {WORD(decode_getStringSCSITargetBusWidth, 3), ""},
        {WORD(decode_getStringSCSIPortSetTermCtl, 1), "Automatic"},
        {WORD(decode_getStringSCSIPortSetTermCtl, 2), "OFF"},
        {WORD(decode_getStringSCSIPortSetTermCtl, 3), "ON"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.fn), c.text) << c.name;
    // "Invalid status" has 14 characters, so a fallback word also needs its terminator's byte and
    // is dropped whole at size 14.
    EXPECT_EQ(text_of(FN(decode_getStringSASPortLinkStatus, 2), 15), "Invalid status");
    EXPECT_EQ(text_of(FN(decode_getStringSASPortLinkStatus, 2), 14), "");
}

TEST(SasDiagnosticWords, CodesAndFallbacks) {
    struct Diag {
        const char* (*fn)(uint8_t);
        uint8_t code;
        const char* text;
    };
    const Diag cases[] = {
        {decod_getSASTopologyConnectionStatus, 0, "OK"},
        {decod_getSASTopologyConnectionStatus, 1, "Illegal"},
        {decod_getSASTopologyConnectionStatus, 2, "Unknown"},
        {decod_getSASTopologyConnectionStatus, 3, "N/C"},
        {decod_getSASTopologyConnectionStatus, 7, "Unknown"},
        {decod_getSASDiagAttachedType, 0x00, "No device attached"},
        {decod_getSASDiagAttachedType, 0x10, "End device attached"},
        {decod_getSASDiagAttachedType, 0x30, "Fanout attached"},
        {decod_getSASDiagAttachedType, 0x01, "Unknown"},
        {decod_getSASDiagPhyLinkRate, 3, "Enabled SATA"},
        {decod_getSASDiagPhyLinkRate, 4, "Unknown"},
        {decod_getSASDiagPhyLinkRate, 9, "Enabled 3Gb/s"},
        {decod_getSASDiagInitiator, 0, "No initiator"},
        {decod_getSASDiagInitiator, 3, "Unknown"},
        {decod_getSASDiagInitiator, 8, "SSP initiator"},
        {decod_getSASDiagAttachedTgt, 128, "SATA PS"},
        {decod_getSASDiagAttachedTgt, 129, "Unknown"},
        {decod_getSASDiagAttachedTgt, 4, "STP target"},
        {decod_getSASDiagRouting, 2, "Table"},
        {decod_getSASDiagRouting, 3, "Unknown"},
    };
    for (const Diag& d : cases) EXPECT_STREQ(d.fn(d.code), d.text) << d.text << " " << int{d.code};
}

// Every text function: a null text (or value array) is refused with
// DECOD_ERR_FAILURE, and a size of 0 neither reads nor writes the text (it
// is given as a pointer one past a heap block, so any access is caught
// under the sanitizer, and as a text that must stay as it was).
TEST(PortTexts, NullTextAndZeroSize) {
    const Bytes eight(8, 1);
    const Bytes classes = vzt::le16s({1, 1, 1, 1, 1, 1, 1, 1});
    const uint8_t* p = eight.data();
    const uint16_t* cl = class_fields(classes);
    const TextFn all[] = {
        FN(decod_getStringFCPortWWN, 1),
        FN(decode_getStringFCPortState, 1),
        FN(decode_getStringFCCurrentSpeed, 1),
        FN(decode_getStringFCLinkConfigSpeed, 1),
        FN(decode_getStringFCLinkType, 1),
        FN(decode_getStringFCTopologyConfiged, 1),
        FN(decode_getStringFCWareVersion, 1),
        FN(decode_getStringFCTransceiver, 1),
        FN(decode_getStringFCConnector, 1),
        FN(decod_getStringFCTransceiverCode, p),
        FN(decod_getStringFCSerialEncoding, 1),
        FN(decod_getStringFCVendorOUI, p),
        FN(decod_getStringFCVendorRevision, p),
        FN(decod_getStringFCu64, 1),
        FN(decod_getStringFCLoggedInDevicePortId, 1),
        FN(decod_getStringFCSupportedSpeed, 1),
        FN(decode_getStringFCTSupportedCOS, cl),
        FN(decode_getStringFCPortType, 0x100, 10),
        FN(decode_getStringSASPortLinkStatus, 1),
        FN(decode_getStringSASPortType, 1),
        FN(decode_getStringSASPortLinkSpeed, 1),
        FN(decode_getStringSCSIPortMaxRate, 1),
        FN(decode_getStringSCSITermStatus, 1),
        FN(decode_getStringSCSITargetRunningMode, 0x0320),
        FN(decode_getStringSCSITargetBusWidth, 1),
        FN(decode_getStringSCSIPortSetTermCtl, 1),
    };
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(all[i](nullptr, 16), DECOD_ERR_FAILURE) << "function " << i;
        auto block = std::make_unique<char[]>(1);
        EXPECT_EQ(all[i](block.get() + 1, 0), DECOD_OK) << "function " << i;
        char kept[] = "kept";
        EXPECT_EQ(all[i](kept, 0), DECOD_OK) << "function " << i;
        EXPECT_STREQ(kept, "kept") << "function " << i;
    }
    char t[32] = "untouched";
    EXPECT_EQ(decod_getStringFCTransceiverCode(t, sizeof t, nullptr), DECOD_ERR_FAILURE);
    EXPECT_EQ(decod_getStringFCVendorOUI(t, sizeof t, nullptr), DECOD_ERR_FAILURE);
    EXPECT_EQ(decod_getStringFCVendorRevision(t, sizeof t, nullptr), DECOD_ERR_FAILURE);
    EXPECT_EQ(decode_getStringFCTSupportedCOS(t, sizeof t, nullptr), DECOD_ERR_FAILURE);
    EXPECT_STREQ(t, "untouched");
}

}  // namespace
