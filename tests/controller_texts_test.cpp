// Words of the controller's setting and hardware codes, the constant texts
// and the slave-port text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "vzdecode.h"

namespace {

// Checks the words shown for controller codes by trying every 8-bit code against a table, then the
// texts that do not fit that scheme. Each Vocabulary row pairs a text function with its known
// words and the fallback for all other codes, so one loop covers every table. The slave-port text
// differs from the rest: it is assembled in a buffer that each thread has for itself and that the
// next call overwrites, so its tests look at pointers and lifetimes as well as words.
struct Vocabulary {
    const char* name;
    const char* (*text)(uint8_t);
    std::map<int, const char*> words;
    const char* fallback;  // every code not in words
};

// Each table as the controller screens show it. Every 8-bit code is tried:
// codes outside a table read its fallback and never reach past its end.
TEST(CtrlVocabularies, EveryCode) {
    // Where a row lists only code 0, the fallback is the normal word for every other code:
    // FeatureEnable reads "Enabled" for 1 and for 255 alike. A new code needs a row entry only if
    // its word differs from the fallback.
    const Vocabulary vocabularies[] = {
        {"UserPrivilege", decod_getStringUserPrivilege,
         {{0, "None"}, {1, "View"}, {2, "Maintenance"}, {3, "Power"}, {4, "Super"}}, "Unknown"},
        {"DaemonStatus", decod_getStringDaemonStatus, {{1, "Started"}, {2, "Stopped"}}, "Error"},
        {"DaemonStartupType", decod_getStringDaemonStartupType, {{0, "None"}, {1, "Automatic"}, {2, "Manual"}},
         "Unknown"},
        {"ImportError", decod_getStringImportError,
         {{0, "File is ready to be imported"},
          {1, "File has syntex warning"},
          {2, "File has data error"},
          {3, "File type is not supported"},
          {4, "File format is not recongnizable"},
          {5, "Unknown import error"}},
         "Unknown"},
        {"ImportType", decod_getStringImportType, {{1, "User Database"}, {2, "Event Customization"}}, "Unknown"},
        {"MemoryType", decod_getStringMemoryType,
         {{1, "DDR SDRAM"}, {2, "DDR2 SDRAM"}, {3, "DDR3 SDRAM"}, {4, "DDR4 SDRAM"}}, "Unknown"},
        {"FlashType", decod_getStringFlashType, {{1, "Flash Memory"}, {2, "Flash Memory"}}, "Unknown"},
        {"NvramType", decod_getStringNvramType, {{1, "FRAM"}, {2, "SRAM"}}, "Unknown"},
        {"MemoryECCType", decod_getStringMemoryECCType, {{0, "NO ECC"}, {1, "ECC"}}, "Unknown"},
        {"MasterMode", decod_getStringMasterMode, {{1, "Not Applicable"}, {2, "Master"}, {3, "Slave"}}, "Unknown"},
        {"ActiveMode", decod_getStringActiveMode, {{1, "Active"}, {2, "Passive"}, {3, "N/A"}}, "Unknown"},
        {"RedundancyStatus", decod_getStringRedundancyStatus,
         {{0, "Not Redundant"}, {1, "Redundant"}, {2, "Critical"}}, "Unknown"},
        {"RedundancyType", decod_getStringRedundancyType,
         {{0, "N/A"}, {1, "Active-Active"}, {2, "Active-Standby"}, {3, "Active-Active"}}, "Unknown"},
        {"ControllerRole", decod_getStringControllerRole, {{0, "Secondary"}}, "Primary"},
        {"ReadinessStatus", decod_getStringReadinessStatus, {{0, "Active"}, {1, "Standby"}}, "N/A"},
        {"FeatureEnable", decod_getStringFeatureEnable, {{0, "Disabled"}}, "Enabled"},
        {"FeatureSupport", decod_getStringFeatureSupport, {{0, "No"}}, "Yes"},
        {"CtrlCmdProtocol", decod_getStringCtrlCmdProtocol, {{1, "Other"}, {2, "SCSI-2"}, {3, "SCSI-3"}}, "Unknown"},
        {"ControllerDebugLevel", decod_getStringControllerDebugLevel,
         {{1, "Debug"}, {2, "Info"}, {3, "Warning"}, {4, "Error"}, {5, "Fatal"}, {6, "Silent"}}, "Unknown"},
        {"CtrlCoercionMethod", decod_getStringCtrlCoercionMethod,
         {{0, "GBTruncate"}, {1, "10GBTruncate"}, {2, "GrpRounding"}, {3, "TableRounding"}}, "Unknown"},
        {"MigrationStorage", decod_getStringMigrationStorage, {{0, "DDF"}, {1, "NVRAM"}, {2, "Automatic"}},
         "Unknown"},
        {"SMTPAuthentication", decod_getStringSMTPAuthentication, {{1, "Login"}, {2, "Plain"}, {3, "No"}}, "Yes"},
        {"SMTPEncryption", decod_getStringSMTPEncryption, {{0, "None"}}, "SSL/TLS"},
    };
    for (const Vocabulary& v : vocabularies) {
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not
        // end.
        for (int code = 0; code <= 255; ++code) {
            const auto it = v.words.find(code);
            const char* expected = it != v.words.end() ? it->second : v.fallback;
            const char* got = v.text(static_cast<uint8_t>(code));
            // Stops the test at a null text, with the table name and code in the message.
            ASSERT_NE(got, nullptr) << v.name << " " << code;
            EXPECT_STREQ(got, expected) << v.name << " " << code;
        }
        // Constant text: the same pointer on every call.
        EXPECT_EQ(v.text(1), v.text(1)) << v.name;
    }
}

// 0x101 would read "Port1" if the code were cut to 8 bits; at full width it is outside the table.
TEST(CtrlVocabularies, FeaturePortTakesA32BitCode) {
    const std::pair<uint32_t, const char*> cases[] = {{0, "none"},  {1, "Port1"},     {2, "Port2"},
                                                      {3, "Port3"}, {4, "Port4"},     {5, "none"},
                                                      {0x101, "none"}, {0xFFFFFFFFu, "none"}};
    for (auto [code, text] : cases) EXPECT_STREQ(decod_getStringFeaturePort(code), text) << code;
}

TEST(CtrlConstantTexts, CacheLineSize) {
    EXPECT_STREQ(decod_getStringCtrlCacheLineSize(), "8KB");
    // Compares addresses, not characters: both calls must return the same constant.
    EXPECT_EQ(decod_getStringCtrlCacheLineSize(), decod_getStringCtrlCacheLineSize());
}

// Bit 0 stands for Port1 up to bit 3 for Port4, so 5 = 1 + 4 gives "Port1,Port3". Masks from 1 to
// 31 are accepted. Any higher bit turns the whole answer into "none", even when a port bit is set
// too, as in 33 = 32 + 1.
TEST(CtrlSlavePort, Masks) {
    const std::pair<uint32_t, const char*> cases[] = {{1, "Port1"},
                                                      {5, "Port1,Port3"},
                                                      {8, "Port4"},
                                                      {15, "Port1,Port2,Port3,Port4"},
                                                      {31, "Port1,Port2,Port3,Port4"},
                                                      {17, "Port1"},
                                                      {16, ""},  // bit 4 is allowed but names no port
                                                      {0, "none"},
                                                      {32, "none"},
                                                      {33, "none"},
                                                      {0xFFFFFFFFu, "none"}};
    for (auto [mask, text] : cases) EXPECT_STREQ(decod_getStringSlavePort(mask), text) << mask;
}

// The returned pointer is good only until the next call on the same thread; a caller that needs
// two texts at once must copy the first.
TEST(CtrlSlavePort, OneBufferReplacedByTheNextCall) {
    const char* first = decod_getStringSlavePort(1);
    const char* second = decod_getStringSlavePort(2);
    // Equal addresses mean that first now reads "Port2" as well.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Port2");
    // The buffer is cleared, not only re-terminated: after four ports, a mask
    // without a port word reads empty, and so does "none" for the old text.
    EXPECT_STREQ(decod_getStringSlavePort(15), "Port1,Port2,Port3,Port4");
    EXPECT_STREQ(decod_getStringSlavePort(16), "");
    // Keeps the buffer's address across a refused mask. The call returns "none" while the buffer
    // behind ports reads empty, so "none" is not stored in that buffer.
    const char* ports = decod_getStringSlavePort(15);
    EXPECT_STREQ(decod_getStringSlavePort(0), "none");
    EXPECT_STREQ(ports, "");
}

// The other thread's call must leave this thread's text alone; with one buffer for all threads,
// mine would read "Port4" at the end.
TEST(CtrlSlavePort, EachThreadHasItsOwnText) {
    const char* mine = decod_getStringSlavePort(5);
    std::string theirs;
    // The text is copied into a std::string inside the thread, because the thread's own buffer is
    // gone once it ends.
    std::thread other([&] { theirs = decod_getStringSlavePort(8); });
    // Joining first makes sure theirs is fully written before it is read.
    other.join();
    EXPECT_EQ(theirs, "Port4");
    EXPECT_STREQ(mine, "Port1,Port3");
}

}  // namespace
