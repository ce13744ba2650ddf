// iSCSI flag tests, code texts, the CHAP keyword and the session ISID text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vzdecode.h"

namespace {

// Checks one bit position per predicate from both sides. With just that bit set the answer must be
// 1, with just that bit clear it must be 0, so a predicate that looks at a neighbouring bit fails
// one of the two calls.
TEST(ISCSIFlags, EachTestReadsItsBit) {
    struct Word {
        const char* name;
        uint8_t (*f)(uint32_t);
        unsigned bit;
    };
    const Word words[] = {
        {"NodeEnabled", decod_isiSCSINodeEnabled, 0},
        {"ImmediateData", decod_isiSCSINodeImmediateDataEnabled, 0},
        {"PortMarker", decod_isiSCSIPortMarkerEnabled, 0},
        {"Vlan", decod_isVlanSupported, 1},
        {"InitialR2T", decod_isiSCSINodeInitialR2TEnabled, 1},
        {"LinkAggr", decod_isLinkAggrSupported, 2},
        {"DeviceAccessControl", decod_isiSCSIDeviceAccessControlEnabled, 2},
        {"HeaderDigest", decod_isiSCSINodeHeaderDigestEnabled, 2},
        {"DataDigest", decod_isiSCSINodeDataDigestEnabled, 3},
        {"UniChap", decod_isiSCSINodeUniChapAuthEnabled, 4},
        {"AccessControl", decod_isiSCSINodeAccessControlEnabled, 5},
        {"DataPDUInorder", decod_isiSCSINodeDataPDUInorderEnabled, 6},
        {"DataSeqInorder", decod_isiSCSINodeDataSeqInorderEnabled, 7},
        {"BiChap", decod_isiSCSINodeBiChapAuthEnabled, 8},
        {"NOPActive", decod_isiSCSINodeNOPActiveEnabled, 9},
    };
    for (const Word& w : words) {
        EXPECT_EQ(w.f(1u << w.bit), 1) << w.name;
        EXPECT_EQ(w.f(~(1u << w.bit)), 0) << w.name;
    }
    // The predicates return uint8_t, so a plain mask result would be lost here: 0x100 cut to eight
    // bits is 0. The answer has to be reduced to 0 or 1 before it is returned.
    EXPECT_EQ(decod_isiSCSINodeBiChapAuthEnabled(0x100), 1);
    EXPECT_EQ(decod_isiSCSINodeNOPActiveEnabled(0x100), 0);

    struct Byte {
        const char* name;
        uint8_t (*f)(uint8_t);
        unsigned bit;
    };
    const Byte bytes[] = {
        {"ISNSEnabled", decod_isISNSEnabled, 0}, {"SLPUseDA", decod_isSLPUseDA, 0},
        {"ISNSAutoIP", decod_isISNSAutoIP, 1},   {"SLPSAEnabled", decod_isSLPSAEnabled, 1},
        {"ISNSEsi", decod_isISNSEsiEnabled, 2},  {"SLPAutoDAIP", decod_isSLPAutoDAIP, 2},
    };
    for (const Byte& b : bytes) {
        EXPECT_EQ(b.f(static_cast<uint8_t>(1u << b.bit)), 1) << b.name;
        // ~ works on a promoted int, so the cast cuts the result back to one byte. For bit 2 that
        // gives 0xFB.
        EXPECT_EQ(b.f(static_cast<uint8_t>(~(1u << b.bit))), 0) << b.name;
    }
}

TEST(ISCSITexts, CodesAndFallbacks) {
    struct Case {
        const char* got;
        const char* want;
    };
    // 0xFE and 3 fit a node status decided by bit 0 alone: 0xFE has it clear and reads "Down", 3
    // has it set and reads "Up". The other rows pair known codes with the nearest codes outside
    // the range, which must give the fallback text.
    const Case cases[] = {
        {decod_getStringISCSINodeStatus(1), "Up"},
        {decod_getStringISCSINodeStatus(0xFE), "Down"},
        {decod_getStringISCSINodeStatus(3), "Up"},
        {decod_getStringISCSIPortDigestMethod(1), "CRC-32"},
        {decod_getStringISCSIPortDigestMethod(0), "None"},
        {decod_getStringISCSIPortDigestMethod(2), "None"},
        {decod_getStringISCSISessionState(4), "Active"},
        {decod_getStringISCSISessionState(0), "Failed"},
        {decod_getStringISCSISessionState(5), "Failed"},
        {decod_getStringISCSISessionDeviceType(1), "Initiator"},
        {decod_getStringISCSISessionDeviceType(2), "Target"},
        {decod_getStringISCSISessionDeviceType(0), "Unknown"},
        {decod_getStringISCSISessionDeviceType(3), "Unknown"},
        {decod_getStringChapFlagType(0), "Local"},
        {decod_getStringChapFlagType(1), "Peer"},
        {decod_getStringChapFlagType(2), "Unknown"},
        {decod_getStringPortLinkStatus(1), "Up"},
        {decod_getStringPortLinkStatus(2), "Down"},
        {decod_getStringPortLinkStatus(3), "Disabled"},
        {decod_getStringPortLinkStatus(0), "Unknown"},
        {decod_getStringPortLinkStatus(4), "Unknown"},
    };
    // The texts were all fetched while the table was built, so the pointers must stay valid side
    // by side. A getter that reused one buffer for its answers would fail here.
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

// The keyword must match as a whole word in any letter case: "lOcAl" is accepted, while the longer
// "Locals" and the shorter "Pee" are refused.
TEST(ISCSITexts, ChapFlagKeyword) {
    struct Case {
        const char* keyword;
        uint32_t code;
        uint32_t type;
    };
    constexpr uint32_t kBad = DECOD_ERR_INVALID_KEYWORD;
    const Case cases[] = {
        {"Local", DECOD_OK, 0}, {"LOCAL", DECOD_OK, 0}, {"lOcAl", DECOD_OK, 0}, {"peer", DECOD_OK, 1},
        {"PEER", DECOD_OK, 1},  {"Locals", kBad, 7},    {"Peers", kBad, 7},     {"Pee", kBad, 7},
        {"", kBad, 7},          {nullptr, kBad, 7},
    };
    for (const Case& c : cases) {
        // 7 is neither of the two codes, so the check below shows whether a refused keyword left
        // the output alone.
        uint32_t type = 7;
        // A null char pointer must not be streamed, so the message replaces it with the word
        // "null".
        EXPECT_EQ(decod_getChapFlagType(c.keyword, &type), c.code) << (c.keyword ? c.keyword : "null");
        EXPECT_EQ(type, c.type) << (c.keyword ? c.keyword : "null");
    }
    // The keyword is judged first, as every keyword parser does.
    EXPECT_EQ(decod_getChapFlagType("Peer", nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getChapFlagType("Pier", nullptr), DECOD_ERR_INVALID_KEYWORD);
}

// Six bytes become twelve lowercase hex digits, and the result is the text length without the
// terminator. A refused call returns -1 and leaves an empty text if there is room for one.
TEST(ISCSITexts, SessionIsid) {
    const uint8_t isid[6] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB};
    // Exact-size heap texts, so a terminator stored past the text is caught.
    struct Case {
        uint32_t size;
        int result;
        const char* text;
    };
    // Size 13 is the smallest that works: 12 digits and the terminator. Size 12 would hold the
    // digits alone, so the text is emptied instead of being cut short.
    for (const Case& c : {Case{13, 12, "0123456789ab"}, Case{12, -1, ""}, Case{1, -1, ""}}) {
        // The fill holds no terminator, so the string comparison below relies on the call storing
        // one even when it fails.
        std::vector<char> text(c.size, 'x');
        EXPECT_EQ(decod_getStringISCSISessionISID(text.data(), c.size, isid), c.result) << c.size;
        EXPECT_STREQ(text.data(), c.text) << c.size;
    }
    char untouched = 'x';
    // With size 0 there is no room even for a terminator, so the byte must keep its value.
    EXPECT_EQ(decod_getStringISCSISessionISID(&untouched, 0, isid), -1);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(decod_getStringISCSISessionISID(nullptr, 13, isid), -1);
    // Twelve letters and the terminator fill the array, so an empty text afterwards proves that a
    // null ISID still clears the output.
    char text[13] = "xxxxxxxxxxxx";
    EXPECT_EQ(decod_getStringISCSISessionISID(text, sizeof text, nullptr), -1);
    EXPECT_STREQ(text, "");
}

}  // namespace
