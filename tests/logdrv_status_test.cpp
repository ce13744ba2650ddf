// A logical drive's status list, single word, joined text and truth tests,
// and the identity texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vzdecode.h"

namespace {

// Checks how a packed 32-bit status word is turned into a list of codes, a single word, a joined
// text and yes/no answers, and how a drive's partner status, access state, serial number and user
// name become text. The word helper packs a state, an activity and condition flags, and one table
// then runs each word through the list, single and joined forms, so that the three stay in step.
// The remaining tests cover null pointers, exact buffer sizes and what is left in the buffer when
// a text does not fit.
constexpr uint16_t kNone = 0xFFFF;

// The state goes into bits 24 to 31 and the activity into bits 8 to 15; flags are added as they
// are. For example, word(2, 1, kPfa) is 0x02020100.
constexpr uint32_t word(uint8_t state, uint8_t activity, uint32_t flags = 0) {
    return (uint32_t{state} << 24) | (uint32_t{activity} << 8) | flags;
}
// These flags use bits 16 to 20, between the activity and state bytes, so they can be combined
// with either without changing it.
constexpr uint32_t kInit = 1u << 16, kPfa = 1u << 17, kSync = 1u << 18, kWatermark = 1u << 19,
                   kTransport = 1u << 20;

std::string single(uint32_t status) {
    // The old text is there so that a call which reports success without writing is noticed.
    char buf[64] = "old";
    EXPECT_EQ(decod_getStringLogDrvOpStatus(buf, sizeof buf, status), 0);
    return buf;
}

// The size is what the decoder is told, while the real buffer stays at 64 bytes; a test may pass
// less to provoke a lack of room, but must not pass more.
std::string joined(uint32_t status, uint32_t size = 64) {
    char buf[64] = "old";
    decod_getStringLogDrvOpStatusEx(buf, size, status);
    return buf;
}

// Every state, activity and condition the status word names, and the
// precedence between them in the single word.
TEST(LogDrvOpStatus, ListSingleWordAndJoinedText) {
    struct Case {
        uint32_t status;
        // In order: the code of the state, of the activity and of the condition. A slot with
        // nothing to report holds kNone, so positions never shift.
        uint16_t list[3];
        // The one word chosen by precedence, whereas the joined text names each filled slot of the
        // list.
        const char* single;
        const char* joined;
    };
    // In the word(4, 8, kPfa) row the list has all three slots filled and the joined text names
    // all three, but the single word stays at Degraded, because a migration does not displace that
    // state.
    const Case cases[] = {
        // States alone.
        {word(0, 0), {0x8033, kNone, kNone}, "Offline", "Offline"},
        {word(1, 0), {0x0002, kNone, kNone}, "OK", "OK"},
        {word(2, 0), {0x8032, kNone, kNone}, "Critical", "Critical"},
        {word(3, 0), {0x8033, kNone, kNone}, "Offline", "Offline"},
        {word(4, 0), {0x0003, kNone, kNone}, "Degraded", "Degraded"},
        {word(0xFF, 0), {0x8033, kNone, kNone}, "Offline", "Offline"},
        // OK drive: the activity shows.
        {word(1, 1), {0x0002, 0x8005, kNone}, "Rebuilding", "OK, Rebuilding"},
        {word(1, 4), {0x0002, 0x8034, kNone}, "Initializing", "OK, Initializing"},
        {word(1, 5), {0x0002, 0x8036, kNone}, "Redundancy Checking", "OK, Redundancy Checking"},
        {word(1, 6), {0x0002, 0x8035, kNone}, "Synchronizing", "OK, Synchronizing"},
        {word(1, 8), {0x0002, 0x800A, kNone}, "Migration Running", "OK, Migration Running"},
        {word(1, 2), {0x0002, kNone, kNone}, "OK", "OK"},
        {word(1, 0xFF), {0x0002, kNone, kNone}, "OK", "OK"},
        // OK drive: without an activity the condition shows; with one, the activity.
        {word(1, 0, kPfa), {0x0002, kNone, 0x0005}, "PFA", "OK, PFA"},
        {word(1, 0, kWatermark), {0x0002, kNone, 0x8066}, "Missing Watermark", "OK, Missing Watermark"},
        {word(1, 4, kPfa), {0x0002, 0x8034, 0x0005}, "Initializing", "OK, Initializing, PFA"},
        {word(1, 6, kWatermark), {0x0002, 0x8035, 0x8066}, "Synchronizing", "OK, Synchronizing, Missing Watermark"},
        // Transport-ready wins over everything in the single word.
        {word(1, 1, kTransport), {0x0002, 0x8005, 0x8069}, "Transport Ready", "OK, Rebuilding, Transport Ready"},
        {word(2, 1, kTransport), {0x8032, 0x8005, 0x8069}, "Transport Ready", "Critical, Rebuilding, Transport Ready"},
        {word(0, 0, kTransport), {0x8033, kNone, 0x8069}, "Transport Ready", "Offline, Transport Ready"},
        // One condition: transport-ready, then missing watermark, then PFA.
        {word(1, 0, kTransport | kPfa), {0x0002, kNone, 0x8069}, "Transport Ready", "OK, Transport Ready"},
        {word(1, 0, kTransport | kWatermark | kPfa), {0x0002, kNone, 0x8069}, "Transport Ready", "OK, Transport Ready"},
        {word(1, 0, kWatermark | kPfa), {0x0002, kNone, 0x8066}, "Missing Watermark", "OK, Missing Watermark"},
        // Critical or degraded: only rebuilding displaces the state.
        {word(2, 1), {0x8032, 0x8005, kNone}, "Rebuilding", "Critical, Rebuilding"},
        {word(2, 4), {0x8032, 0x8034, kNone}, "Critical", "Critical, Initializing"},
        {word(4, 1), {0x0003, 0x8005, kNone}, "Rebuilding", "Degraded, Rebuilding"},
        {word(4, 8, kPfa), {0x0003, 0x800A, 0x0005}, "Degraded", "Degraded, Migration Running, PFA"},
        {word(2, 0, kWatermark), {0x8032, kNone, 0x8066}, "Critical", "Critical, Missing Watermark"},
        // Offline: the state alone, whatever runs.
        {word(0, 1, kPfa), {0x8033, 0x8005, 0x0005}, "Offline", "Offline, Rebuilding, PFA"},
        // The initialized and synchronized flags are not shown.
        {word(1, 0, kInit | kSync), {0x0002, kNone, kNone}, "OK", "OK"},
    };
    for (const Case& c : cases) {
        // The first three entries start at 1, a code no case expects, so an entry left unwritten
        // fails the comparison. The fourth is a guard behind the list.
        uint16_t list[4] = {1, 1, 1, 0x1234};
        uint32_t count = 0;
        decod_getLogDrvOpStatus(c.status, list, &count);
        EXPECT_EQ(count, 3u) << std::hex << c.status;
        EXPECT_EQ(list[0], c.list[0]) << std::hex << c.status;
        EXPECT_EQ(list[1], c.list[1]) << std::hex << c.status;
        EXPECT_EQ(list[2], c.list[2]) << std::hex << c.status;
        EXPECT_EQ(list[3], 0x1234) << "only three entries are written";
        EXPECT_EQ(single(c.status), c.single) << std::hex << c.status;
        EXPECT_EQ(joined(c.status), c.joined) << std::hex << c.status;
    }
}

// Each output is optional on its own: a null list still gives the count, and a null count still
// gives the list.
TEST(LogDrvOpStatus, NullOutputsAreNotWritten) {
    uint16_t list[3] = {1, 1, 1};
    uint32_t count = 0;
    decod_getLogDrvOpStatus(word(1, 0), nullptr, &count);
    EXPECT_EQ(count, 3u);
    decod_getLogDrvOpStatus(word(1, 0), list, nullptr);
    EXPECT_EQ(list[0], 2);
    // With both outputs null there is nothing to compare; the call only has to return.
    decod_getLogDrvOpStatus(word(1, 0), nullptr, nullptr);
}

TEST(LogDrvOpStatus, SingleWordIsABoundedCopy) {
    char buf[16];
    // "Rebuilding" needs 11 bytes.
    std::strcpy(buf, "old");
    // The ten letters and the terminator fill the 11 bytes exactly.
    EXPECT_EQ(decod_getStringLogDrvOpStatus(buf, 11, word(2, 1)), 0);
    EXPECT_STREQ(buf, "Rebuilding");
    std::strcpy(buf, "old");
    // One byte too few gives 34 and an empty text rather than a shortened word.
    EXPECT_EQ(decod_getStringLogDrvOpStatus(buf, 10, word(2, 1)), 34);
    EXPECT_STREQ(buf, "");
    std::strcpy(buf, "old");
    // With size 0 not even a terminator may be written, so the old text stays and the result is
    // 22, the same as for a null buffer.
    EXPECT_EQ(decod_getStringLogDrvOpStatus(buf, 0, word(2, 1)), 22);
    EXPECT_STREQ(buf, "old");
    EXPECT_EQ(decod_getStringLogDrvOpStatus(nullptr, 16, word(2, 1)), 22);
}

TEST(LogDrvOpStatus, JoinWithRoomForTheFirstWordOnly) {
    // "Critical" fits in 9 bytes; the separator does not and empties the
    // text; the last word is then appended to the empty text.
    EXPECT_EQ(joined(word(2, 0, kPfa), 9), "PFA");
    // Here the last word is "Rebuilding", which needs 11 bytes and does not fit even the emptied
    // text.
    EXPECT_EQ(joined(word(2, 1), 9), "");
    // With three words the second separator lands on the empty text too.
    EXPECT_EQ(joined(word(2, 1, kPfa), 9), ", PFA");
    // Exactly the size of the whole text, and one byte less.
    EXPECT_EQ(joined(word(2, 1, kPfa), sizeof "Critical, Rebuilding, PFA"), "Critical, Rebuilding, PFA");
    // With 25 bytes it is the last word that fails, and nothing follows it to refill the text.
    EXPECT_EQ(joined(word(2, 1, kPfa), sizeof "Critical, Rebuilding, PFA" - 1), "");
}

// In each row exactly one of online, critical and offline is 1: state 1 is online, state 2 is
// critical, and the other states tried count as offline.
TEST(LogDrvTruthTests, StateActivityAndFlagBits) {
    struct Case {
        uint32_t status;
        uint8_t initialized, synchronized, initializing, rebuilding, online, critical, offline;
    };
    // The last row sets all bits. Both flags read as set, but state and activity are 0xFF, which
    // matches no running activity, so the drive is offline and neither initializing nor
    // rebuilding.
    const Case cases[] = {
        {word(1, 0), 0, 0, 0, 0, 1, 0, 0},
        {word(2, 0), 0, 0, 0, 0, 0, 1, 0},
        {word(4, 0), 0, 0, 0, 0, 0, 0, 1},  // degraded counts as offline here
        {word(0, 0), 0, 0, 0, 0, 0, 0, 1},
        {word(9, 0), 0, 0, 0, 0, 0, 0, 1},
        {word(1, 4), 0, 0, 1, 0, 1, 0, 0},
        {word(2, 1), 0, 0, 0, 1, 0, 1, 0},
        {word(1, 0, kInit), 1, 0, 0, 0, 1, 0, 0},
        {word(1, 0, kSync), 0, 1, 0, 0, 1, 0, 0},
        {0xFFFFFFFFu, 1, 1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const uint32_t s = c.status;
        EXPECT_EQ(decod_isLogDrvInitialized(s), c.initialized) << std::hex << s;
        // The disk array tests read the same bits as the drive tests: this one follows the
        // initialized flag, and the PDM one below follows the synchronized flag.
        EXPECT_EQ(decod_isDiskArrayMPEnabled(s), c.initialized) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvSynchronized(s), c.synchronized) << std::hex << s;
        EXPECT_EQ(decod_isDiskArrayPDMEnabled(s), c.synchronized) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvInitializing(s), c.initializing) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvRebuilding(s), c.rebuilding) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvOnline(s), c.online) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvCritical(s), c.critical) << std::hex << s;
        EXPECT_EQ(decod_isLogDrvOffline(s), c.offline) << std::hex << s;
        EXPECT_STREQ(decod_getStringLogDrvInitStatus(s), c.initialized ? "Yes" : "No");
        EXPECT_STREQ(decod_getStringLogDrvSyncStatus(s), c.synchronized ? "Yes" : "No");
    }
}

TEST(LogDrvTexts, PartnerStatus) {
    struct Case {
        uint32_t code;
        const char* text;
    };
    // The known codes have a gap from 10 to 15. The last row, 0x10000, has zero in its low 16 bits
    // and would read as "Good" if the code were narrowed.
    const Case cases[] = {{0, "Good"},           {1, "Critical"},          {2, "Rebuilding"},
                          {3, "Rebuild Failed"}, {4, "Data Lost"},         {5, "Migrating"},
                          {6, "Verifying"},      {7, "Verify Failed"},     {8, "Rebuilding Paused"},
                          {9, "Verifying Paused"}, {10, "Unknown"},        {15, "Unknown"},
                          {16, "Not Configured"}, {17, "Broken"},          {18, "Unknown"},
                          {0x10000, "Unknown"}};
    for (const Case& c : cases) {
        char buf[32] = "old";
        EXPECT_EQ(decod_getStringPartnerLogDrvOpStatus(buf, sizeof buf, c.code), 0);
        EXPECT_STREQ(buf, c.text) << c.code;
    }
    char small[4] = "old";
    EXPECT_EQ(decod_getStringPartnerLogDrvOpStatus(small, sizeof small, 0), 34);  // "Good" needs 5
    EXPECT_STREQ(small, "");
}

TEST(LogDrvTexts, AluaAccessState) {
    struct Case {
        // Signed, so the table also tries negative values, which must give "N/A" and not index
        // anything.
        int8_t state;
        const char* text;
    };
    const Case cases[] = {{0, "Active/optimized"}, {1, "N/A"}, {2, "Standby"}, {3, "Unavailable"},
                          {4, "N/A"},              {-1, "N/A"}, {-128, "N/A"}, {127, "N/A"}};
    // The cast makes a failure message print a number instead of a character.
    for (const Case& c : cases) EXPECT_STREQ(decod_getStringLogDrvALUAAccessState(c.state), c.text) << int{c.state};
}

// Each byte becomes two uppercase digits with its leading zero kept, so 20 bytes give 40
// characters, and the buffer needs 41.
TEST(LogDrvTexts, SerialNumberAsHexDigits) {
    const uint8_t serial[20] = {0x00, 0x0F, 0x10, 0x7F, 0x80, 0xFF, 0xAB, 0xCD, 0xEF, 0x01,
                                0x23, 0x45, 0x67, 0x89, 0x9A, 0xBC, 0xDE, 0xF0, 0x5A, 0xA5};
    const char* expected = "000F107F80FFABCDEF01234567899ABCDEF05AA5";
    char buf[41];
    // Filled with no terminator anywhere, so the text comparison below succeeds only if the call
    // writes one.
    std::memset(buf, 'x', sizeof buf);
    // The result is the number of characters without the terminator.
    EXPECT_EQ(decod_getStringLogDrvSerialNo(buf, sizeof buf, serial), 40);
    EXPECT_STREQ(buf, expected);
    // 40 bytes hold the digits but not the terminator, so the text is emptied and no part of the
    // serial number is left.
    EXPECT_EQ(decod_getStringLogDrvSerialNo(buf, 40, serial), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(decod_getStringLogDrvSerialNo(buf, 0, serial), -1);
    std::strcpy(buf, "old");
    EXPECT_EQ(decod_getStringLogDrvSerialNo(buf, sizeof buf, nullptr), -1);
    // Without a serial number the call fails before it touches the buffer.
    EXPECT_STREQ(buf, "old");
}

// The name field may be full with no terminator, so the copy must stop after 32 bytes by itself.
// The call takes no size: the caller has to provide at least 33 bytes.
TEST(LogDrvTexts, UserNameTakesAllThirtyTwoBytes) {
    char name[32];
    std::memset(name, 'N', sizeof name);
    char buf[40];
    std::memset(buf, 'x', sizeof buf);
    decod_getStringLogDrvUserName(buf, name);
    EXPECT_EQ(std::string(buf), std::string(32, 'N'));
    EXPECT_EQ(buf[33], 'x') << "nothing beyond the terminator";

    // A name with a terminator inside the field ends there.
    char shorter[32] = "Vol-A";
    decod_getStringLogDrvUserName(buf, shorter);
    EXPECT_STREQ(buf, "Vol-A");
    decod_getStringLogDrvUserName(nullptr, shorter);
    decod_getStringLogDrvUserName(buf, nullptr);
    // Both calls with a null pointer did nothing, so the earlier name is still in the buffer.
    EXPECT_STREQ(buf, "Vol-A");
}

}  // namespace
