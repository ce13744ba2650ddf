// A physical drive's operational status, configuration role and the tests
// on its status word.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "pd_records.h"
#include "vzdecode.h"

namespace {

// Checks the functions that turn a physical drive's 32-bit status word into status entries, texts,
// error codes and truth values. Tables and loops feed status words in and compare what comes out,
// while the helpers config_text and partner wrap one call each so that a test can compare plain
// strings. The low byte of the word holds the configuration, and bit 22 tells whether the drive is
// accessible. Several texts are also tried at tight buffer sizes, because one that does not fit
// must come back empty, not cut.
constexpr uint16_t N = 0xFFFF;  // empty entry

// The entries have fixed places: main state, running activity, condition, and a last one that
// holds only 0x8008 or nothing. So count is not the number of filled entries: {2, N, N, N} still
// counts 3, and a row has 4 exactly when its last entry is filled.
struct StatusCase {
    uint32_t status;
    std::array<uint16_t, 4> entries;
    uint32_t count;
    // This is the first filled entry other than 2 (OK), or OK when there is none. {2, 0x8006, 5,
    // N} reads "Media Patrol Running" although PFA is listed too.
    const char* word;  // single status word
};

// Every rule of the status computation, and the precedence inside the
// condition entry.
const StatusCase kStatusCases[] = {
    // Unconfigured and pass-through drives: OK or PFA, media patrol only.
    {0x00000000, {2, N, N, 0x8008}, 4, "Not usable"},
    {0x00420000, {5, N, N, N}, 3, "PFA"},
    {0x00400510, {2, 0x8006, N, N}, 3, "Media Patrol Running"},
    {0x05400710, {2, N, N, N}, 3, "OK"},
    // Stale configuration.
    {0x01420008, {0x800D, N, 5, N}, 3, "Stale"},
    {0x00000008, {0x800D, N, N, 0x8008}, 4, "Stale"},
    // Configured drives, online.
    {0x01600001, {2, N, N, N}, 3, "OK"},
    {0x01220001, {2, N, 5, 0x8008}, 4, "PFA"},
    {0x01640001, {2, N, 0x8002, N}, 3, "Forced Online"},
    {0x01660001, {2, N, 5, N}, 3, "PFA"},
    {0x01440001, {2, N, 0x8009, N}, 3, "Not Present"},
    {0x01200001, {2, N, 0x8008, N}, 3, "Not usable"},
    {0x01000001, {2, N, 0x8009, 0x8008}, 4, "Not Present"},
    {0x01620501, {2, 0x8006, 5, N}, 3, "Media Patrol Running"},
    {0x01600701, {2, 0x800B, N, N}, 3, "Transition Running"},
    {0x01600901, {2, 0x800C, N, N}, 3, "PDM Running"},
    {0x01600801, {2, 0x800A, N, N}, 3, "Migration Running"},
    {0x01600601, {2, N, N, N}, 3, "OK"},
    // Missing and rebuilding; the condition replacement applies to
    // rebuilding drives but not to missing ones.
    {0x02620001, {0x8001, N, N, N}, 3, "Missing"},
    {0x08600001, {0x8005, N, N, N}, 3, "Rebuilding"},
    {0x08400001, {0x8005, N, 0x8009, N}, 3, "Rebuilding"},
    {0x08620801, {0x8005, 0x800A, 5, N}, 3, "Rebuilding"},
    // Any other state is dead: forced offline before temporary offline.
    {0x05400501, {0x8000, 0x8006, N, N}, 3, "Dead"},
    {0x00440001, {0x8000, N, 0x8003, N}, 3, "Dead"},
    {0x004C0001, {0x8000, N, 0x8003, N}, 3, "Dead"},
    {0x00480001, {0x8000, N, 0x8004, N}, 3, "Dead"},
    {0x10020001, {0x8000, N, N, 0x8008}, 4, "Dead"},
    // Spares and unknown configuration bytes are configured drives.
    {0x01600002, {2, N, N, N}, 3, "OK"},
    {0x01640004, {2, N, 0x8002, N}, 3, "Forced Online"},
    {0xFF6000FF, {0x8000, N, N, N}, 3, "Dead"},
};

// The rows also fix which condition wins when several apply. On an online drive PFA beats forced
// online (0x01660001 gives 5), and so does a clear bit 21 (0x01440001 gives 0x8009).
TEST(PhyDrvOpStatus, EveryRule) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "status 0x" << c.status);
        // No row expects a 1, so an entry the function leaves unwritten fails the comparison, even
        // where the row wants it empty.
        std::array<uint16_t, 4> list{1, 1, 1, 1};
        uint32_t count = 0;
        decod_getPhyDrvOpStatus(c.status, list.data(), &count);
        EXPECT_EQ(list, c.entries);
        EXPECT_EQ(count, c.count);
        char text[64];
        EXPECT_EQ(decod_getStringPhyDrvOpStatus(text, sizeof text, c.status), 0);
        EXPECT_STREQ(text, c.word);
    }
}

TEST(PhyDrvOpStatus, JoinedTextAndSmallBuffers) {
    struct Case {
        uint32_t status;
        const char* text;
    };
    // The joined text names the filled entries in their order and skips empty ones: 0x01000001 has
    // entries {2, N, 0x8009, 0x8008} and so three words.
    const Case cases[] = {{0x01220001, "OK, PFA, Not usable"},
                          {0x00000000, "OK, Not usable"},
                          {0x05400501, "Dead, Media Patrol Running"},
                          {0x01000001, "OK, Not Present, Not usable"},
                          {0x01600001, "OK"}};
    for (const Case& c : cases) {
        char text[64] = "old";
        decod_getStringPhyDrvOpStatusEx(text, sizeof text, c.status);
        EXPECT_STREQ(text, c.text) << std::hex << c.status;
    }
    // Three bytes hold "OK" and its terminator exactly. The refused call must also clear the old
    // "xx".
    char small[3] = "xx";
    EXPECT_EQ(decod_getStringPhyDrvOpStatus(small, sizeof small, 0x05400501), 34);  // "Dead" does not fit
    EXPECT_STREQ(small, "");
    EXPECT_EQ(decod_getStringPhyDrvOpStatus(small, sizeof small, 0x01600001), 0);
    EXPECT_STREQ(small, "OK");
    // A null list or count is not written through.
    uint32_t count = 0;
    // Status 0 fills the fourth entry, so the count of 4 here and the 0x8008 below each prove that
    // one output is still computed while the other pointer is null.
    decod_getPhyDrvOpStatus(0, nullptr, &count);
    EXPECT_EQ(count, 4u);
    uint16_t list[4] = {};
    decod_getPhyDrvOpStatus(0, list, nullptr);
    EXPECT_EQ(list[3], 0x8008);
}

// Builds a drive record around the status and returns its configuration text. The size is only
// what the function is told, so it must not exceed the 64 bytes of the local buffer. The call's
// result is not checked here but handed out through result.
std::string config_text(uint32_t status, uint16_t array = 2, uint16_t sequence = 1, uint32_t size = 64,
                        int* result = nullptr) {
    const vzt::Record r = vzt::pd_info_record({.id = 3, .array = array, .sequence = sequence, .status = status});
    char text[64] = "old";
    const int rc = decod_getStringPhyDrvConfigStatus(text, size, reinterpret_cast<const PhyDrvInfo*>(r.bytes().data()));
    if (result != nullptr) *result = rc;
    return text;
}

TEST(PhyDrvConfigText, EveryConfigurationByte) {
    constexpr uint32_t kPresentAccessible = 0x01600000;
    for (uint32_t c = 0; c < 256; ++c) {
        const char* want = "Unknown";
        // The configuration byte is compared as a whole, not bit by bit: 3 is no mix of array and
        // spare but "Unknown", like all 250 values without a case.
        switch (c) {
            case 0: want = "Unconfigured"; break;
            case 1: want = "Array2 SeqNo1"; break;
            case 2: want = "Global Spare"; break;
            case 4: want = "Dedicated Spare"; break;
            case 8: want = "StaleConfig"; break;
            case 16: want = "PassThru"; break;
        }
        EXPECT_EQ(config_text(kPresentAccessible | c), want) << "configuration byte " << c;
        // Present but not accessible reads N/A whatever the role; absent
        // and not accessible shows the role.
        EXPECT_EQ(config_text(0x00200000 | c), "N/A") << "configuration byte " << c;
        EXPECT_EQ(config_text(c), want) << "configuration byte " << c;
    }
}

TEST(PhyDrvConfigText, RevertibleSparesAndSmallBuffers) {
    EXPECT_EQ(config_text(0x01700002), "Revert Global Spare");
    EXPECT_EQ(config_text(0x01700004), "Revert Dedicated Spare");
    EXPECT_EQ(config_text(0x01700001), "Array2 SeqNo1");  // the revertible bit concerns spares only
    EXPECT_EQ(config_text(0x01600001, 65535, 300), "Array65535 SeqNo300");
    int rc = 0;
    // "Array2 SeqNo1" has 13 characters, so 14 bytes just hold it. An array text returns its
    // length, or -1 when it does not fit, whereas the spare texts below return 0 or 34.
    EXPECT_EQ(config_text(0x01600001, 2, 1, 14, &rc), "Array2 SeqNo1");
    EXPECT_EQ(rc, 13);
    EXPECT_EQ(config_text(0x01600001, 2, 1, 13, &rc), "");
    EXPECT_EQ(rc, -1);
    // A spare's role that does not fit leaves the empty text, never its
    // tail: "Global " does not fit after "Revert ", and "Spare" would fit
    // alone but is not written after it.
    struct Small {
        uint32_t status;
        uint32_t size;
        const char* text;
        int result;
    };
    // "Revert Global Spare" needs 20 bytes and "Dedicated Spare" 16. Size 12 has room for "Revert
    // " but not for "Global " after it, and size 6 would hold "Spare" alone.
    const Small small[] = {
        {0x01700002, 20, "Revert Global Spare", 0}, {0x01700002, 19, "", 34}, {0x01700002, 12, "", 34},
        {0x01700002, 5, "", 34},                    {0x01600004, 16, "Dedicated Spare", 0},
        {0x01600004, 15, "", 34},                   {0x01600004, 6, "", 34},
    };
    for (const Small& c : small) {
        EXPECT_EQ(config_text(c.status, 2, 1, c.size, &rc), c.text) << std::hex << c.status << " size " << c.size;
        EXPECT_EQ(rc, c.result) << std::hex << c.status << " size " << c.size;
    }
    // A null record is refused before the text is touched, unlike a text that does not fit, which
    // is emptied.
    char text[8] = "old";
    EXPECT_EQ(decod_getStringPhyDrvConfigStatus(text, sizeof text, nullptr), 22);
    EXPECT_STREQ(text, "old");
}

TEST(PhyDrvConfigKeyword, FirstEightCharacters) {
    struct Case {
        const char* keyword;
        uint32_t result;
        uint32_t status;
    };
    // Case is ignored and only eight characters count, so "PASSTHRU!" matches, while "passthrough"
    // differs at the eighth and "unconf" is too short.
    const Case cases[] = {
        {"unconfig", DECOD_OK, 0x01600000},     {"UnConfig", DECOD_OK, 0x01600000},
        {"unconfigured", DECOD_OK, 0x01600000}, {"passthru", DECOD_OK, 0x01600010},
        {"PASSTHRU!", DECOD_OK, 0x01600010},    {"passthrough", DECOD_ERR_NULL_POINTER, 0x01600004},
        {"unconf", DECOD_ERR_NULL_POINTER, 0x01600004}, {"", DECOD_ERR_NULL_POINTER, 0x01600004},
        {nullptr, DECOD_ERR_NULL_POINTER, 0x01600004},
    };
    for (const Case& c : cases) {
        // Each keyword starts from configuration byte 4. An accepted one replaces that byte alone,
        // and a refused one leaves the whole word as it was.
        uint32_t status = 0x01600004;
        EXPECT_EQ(decod_setPDConfigFlags(c.keyword, &status), c.result) << (c.keyword ? c.keyword : "(null)");
        EXPECT_EQ(status, c.status) << (c.keyword ? c.keyword : "(null)");
    }
    EXPECT_EQ(decod_setPDConfigFlags("unconfig", nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(PhyDrvConfigCheck, FirstRefusalWins) {
    struct Case {
        uint32_t status;
        uint32_t result;
    };
    // The order is stale, configured, not accessible, PFA. 0x00020008 meets three of these and
    // reports stale; 0x00220000 reports not accessible although its PFA bit is set.
    const Case cases[] = {
        {0x00600008, DECOD_ERR_PD_STALE_CONFIG}, {0x00020008, DECOD_ERR_PD_STALE_CONFIG},
        {0x00600001, DECOD_ERR_PD_CONFIGURED},   {0x00020010, DECOD_ERR_PD_CONFIGURED},
        {0x00600003, DECOD_ERR_PD_CONFIGURED},   {0x00000000, DECOD_ERR_PD_NOT_ACCESSIBLE},
        {0x00220000, DECOD_ERR_PD_NOT_ACCESSIBLE}, {0x00420000, DECOD_ERR_PD_PFA},
        {0x00400000, DECOD_OK},                  {0x05400500, DECOD_OK},
    };
    for (const Case& c : cases) EXPECT_EQ(decod_checkPhyDrvForConfig(c.status), c.result) << std::hex << c.status;
}

TEST(PhyDrvTruthTests, ConfigurationAndAccessibleBit) {
    EXPECT_EQ(decod_isPhyDrvUnconfigured(0), 1);
    EXPECT_EQ(decod_isPhyDrvUnconfigured(1), 0);
    EXPECT_EQ(decod_isPhyDrvUnconfigured(-128), 0);
    // The words have bit 22 alone, all bits, no bits, and all but bit 22, so a test of a wrong or
    // additional bit fails.
    for (uint32_t status : {0x00400000u, 0xFFFFFFFFu, 0x00000000u, 0xFFBFFFFFu}) {
        const uint8_t want = (status >> 22) & 1;
        EXPECT_EQ(decod_isPhyDrvAccessible(status), want) << std::hex << status;
        EXPECT_EQ(decod_isNASLD(status), want) << std::hex << status;
    }
}

std::string partner(uint32_t code) {
    char text[32];
    EXPECT_EQ(decod_getStringPartnerPhyDrvOpStatus(text, sizeof text, code), 0);
    return text;
}

TEST(PhyDrvSmallTexts, PartnerVisibilityAndSpindown) {
    EXPECT_EQ(partner(0), "Good");
    EXPECT_EQ(partner(5), "ID Mismatch");
    EXPECT_EQ(partner(10), "Not Participating");
    EXPECT_EQ(partner(12), "Migrating");
    EXPECT_EQ(partner(17), "Rebuilding Pause");
    EXPECT_EQ(partner(27), "Verifying Pause");
    // These codes lie in the gaps between known ones or past the last.
    for (uint32_t code : {13u, 16u, 18u, 26u, 28u, 0xFFFFFFFFu}) EXPECT_EQ(partner(code), "Unknown") << code;
    char small[5];
    EXPECT_EQ(decod_getStringPartnerPhyDrvOpStatus(small, sizeof small, 2), 34);

    char text[32];
    // The number is zero-based and printed plus one, so 254 is the last single controller and 255
    // means all.
    EXPECT_EQ(decod_getStringPdVisibleToController(text, sizeof text, 0), DECOD_OK);
    EXPECT_STREQ(text, "Controller 1");
    EXPECT_EQ(decod_getStringPdVisibleToController(text, sizeof text, 254), DECOD_OK);
    EXPECT_STREQ(text, "Controller 255");
    EXPECT_EQ(decod_getStringPdVisibleToController(text, sizeof text, 255), DECOD_OK);
    EXPECT_STREQ(text, "All Controllers");
    // Here a text that does not fit still returns DECOD_OK, unlike the partner text above; only
    // the empty text shows it.
    EXPECT_EQ(decod_getStringPdVisibleToController(small, sizeof small, 255), DECOD_OK);
    EXPECT_STREQ(small, "");

    const char* spindown[] = {"N/A", "All drives", "Spare drives only", "N/A"};
    for (uint8_t t = 0; t < 4; ++t) {
        EXPECT_EQ(decod_getStringSpindownType(text, sizeof text, t), DECOD_OK);
        EXPECT_STREQ(text, spindown[t]);
    }
    EXPECT_EQ(decod_getStringSpindownType(text, sizeof text, 255), DECOD_OK);
    EXPECT_STREQ(text, "N/A");
}

}  // namespace
