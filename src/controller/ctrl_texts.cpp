// Words of the controller's setting and hardware codes, and the few texts
// the controller screens show whatever the controller reports.
#include <cstring>
#include <string>

#include "frame/codetable.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

// The fallback for a code without a row, except where a function below passes another word.
constexpr const char* kUnknown = "Unknown";

constexpr vz::CodeText kUserPrivilege[] = {
    {0, "None"}, {1, "View"}, {2, "Maintenance"}, {3, "Power"}, {4, "Super"}};
// A row added out of code order, or with a code already present, stops the build. The same check
// follows each table below.
static_assert(vz::sorted_unique(kUserPrivilege));

// Code 0 shares its word with the fallback used for this table, so a reported error and an
// unlisted code such as 7 read alike.
constexpr vz::CodeText kDaemonStatus[] = {{0, "Error"}, {1, "Started"}, {2, "Stopped"}};
static_assert(vz::sorted_unique(kDaemonStatus));

constexpr vz::CodeText kDaemonStartupType[] = {{0, "None"}, {1, "Automatic"}, {2, "Manual"}};
static_assert(vz::sorted_unique(kDaemonStartupType));

// Code 5 has its own text, while codes from 6 up get the plain "Unknown".
constexpr vz::CodeText kImportError[] = {{0, "File is ready to be imported"},
                                         {1, "File has syntex warning"},
                                         {2, "File has data error"},
                                         {3, "File type is not supported"},
                                         {4, "File format is not recongnizable"},
                                         {5, "Unknown import error"}};
static_assert(vz::sorted_unique(kImportError));

// Has no row for 0, so a zeroed field reads "Unknown" and not as the first type.
constexpr vz::CodeText kImportType[] = {{1, "User Database"}, {2, "Event Customization"}};
static_assert(vz::sorted_unique(kImportType));

constexpr vz::CodeText kMemoryType[] = {
    {1, "DDR SDRAM"}, {2, "DDR2 SDRAM"}, {3, "DDR3 SDRAM"}, {4, "DDR4 SDRAM"}};
static_assert(vz::sorted_unique(kMemoryType));

// Only codes must be unique, not words. Both codes give the same text, so it cannot be turned back
// into a code.
constexpr vz::CodeText kFlashType[] = {{1, "Flash Memory"}, {2, "Flash Memory"}};
static_assert(vz::sorted_unique(kFlashType));

constexpr vz::CodeText kNvramType[] = {{1, "FRAM"}, {2, "SRAM"}};
static_assert(vz::sorted_unique(kNvramType));

constexpr vz::CodeText kMemoryEccType[] = {{0, "NO ECC"}, {1, "ECC"}};
static_assert(vz::sorted_unique(kMemoryEccType));

constexpr vz::CodeText kMasterMode[] = {{1, "Not Applicable"}, {2, "Master"}, {3, "Slave"}};
static_assert(vz::sorted_unique(kMasterMode));

// Code 3 is a listed "N/A", distinct from the "Unknown" that 0 or 4 gives.
constexpr vz::CodeText kActiveMode[] = {{1, "Active"}, {2, "Passive"}, {3, "N/A"}};
static_assert(vz::sorted_unique(kActiveMode));

constexpr vz::CodeText kRedundancyStatus[] = {{0, "Not Redundant"}, {1, "Redundant"}, {2, "Critical"}};
static_assert(vz::sorted_unique(kRedundancyStatus));

// Codes 1 and 3 share a word, so the text does not tell them apart.
constexpr vz::CodeText kRedundancyType[] = {
    {0, "N/A"}, {1, "Active-Active"}, {2, "Active-Standby"}, {3, "Active-Active"}};
static_assert(vz::sorted_unique(kRedundancyType));

constexpr vz::CodeText kReadinessStatus[] = {{0, "Active"}, {1, "Standby"}};
static_assert(vz::sorted_unique(kReadinessStatus));

// Codes here are port numbers, not bits: 3 means "Port3", whereas the slave-port mask 3 means
// ports 1 and 2.
constexpr vz::CodeText kFeaturePort[] = {{0, "none"}, {1, "Port1"}, {2, "Port2"}, {3, "Port3"}, {4, "Port4"}};
static_assert(vz::sorted_unique(kFeaturePort));

constexpr vz::CodeText kCmdProtocol[] = {{1, "Other"}, {2, "SCSI-2"}, {3, "SCSI-3"}};
static_assert(vz::sorted_unique(kCmdProtocol));

constexpr vz::CodeText kSmtpAuthentication[] = {{1, "Login"}, {2, "Plain"}, {3, "No"}};  // others, 0 too: "Yes"
static_assert(vz::sorted_unique(kSmtpAuthentication));

// The codes are not contiguous: 2 has no row and reads "N/A", as 0 does.
constexpr vz::CodeText kCacheMirroring[] = {{1, "Enabled"}, {3, "Disabled"}};
static_assert(vz::sorted_unique(kCacheMirroring));

// The slave-port text is rebuilt in this buffer on every call. One buffer
// per thread: a thread sees its text replaced by its own next call only.
constexpr size_t kSlavePortSize = 100;
// The longest text is four words of six characters, 24 plus the terminator, well within the size.
// A caller that keeps the text past its next call on the same thread must copy it.
thread_local char slave_port_text[kSlavePortSize];

// The text of each set of the four ports (bits 0 to 3 of the mask): each
// port's word follows a comma.
constexpr const char* kSlavePortTexts[16] = {
    "",
    ",Port1",
    ",Port2",
    ",Port1,Port2",
    ",Port3",
    ",Port1,Port3",
    ",Port2,Port3",
    ",Port1,Port2,Port3",
    ",Port4",
    ",Port1,Port4",
    ",Port2,Port4",
    ",Port1,Port2,Port4",
    ",Port3,Port4",
    ",Port1,Port3,Port4",
    ",Port2,Port3,Port4",
    ",Port1,Port2,Port3,Port4",
};

// The longest text, every port's, ends inside the buffer's first
// kSlavePortUsed bytes, and nothing ever writes past them: clearing those
// leaves the buffer as clearing all of it would.
constexpr size_t kSlavePortUsed = 32;
static_assert(std::char_traits<char>::length(kSlavePortTexts[15]) < kSlavePortUsed &&
              kSlavePortUsed <= kSlavePortSize);

}  // namespace

extern "C" {

const char* decod_getStringUserPrivilege(uint8_t code) noexcept {
    return vz::code_text<kUserPrivilege>(code, kUnknown);
}
const char* decod_getStringDaemonStatus(uint8_t code) noexcept {
    return vz::code_text<kDaemonStatus>(code, "Error");
}
const char* decod_getStringDaemonStartupType(uint8_t code) noexcept {
    return vz::code_text<kDaemonStartupType>(code, kUnknown);
}
const char* decod_getStringImportError(uint8_t code) noexcept {
    return vz::code_text<kImportError>(code, kUnknown);
}
const char* decod_getStringImportType(uint8_t code) noexcept {
    return vz::code_text<kImportType>(code, kUnknown);
}
const char* decod_getStringMemoryType(uint8_t code) noexcept {
    return vz::code_text<kMemoryType>(code, kUnknown);
}
const char* decod_getStringFlashType(uint8_t code) noexcept { return vz::code_text<kFlashType>(code, kUnknown); }
const char* decod_getStringNvramType(uint8_t code) noexcept { return vz::code_text<kNvramType>(code, kUnknown); }
const char* decod_getStringMemoryECCType(uint8_t code) noexcept {
    return vz::code_text<kMemoryEccType>(code, kUnknown);
}
const char* decod_getStringMasterMode(uint8_t code) noexcept {
    return vz::code_text<kMasterMode>(code, kUnknown);
}
const char* decod_getStringActiveMode(uint8_t code) noexcept {
    return vz::code_text<kActiveMode>(code, kUnknown);
}
const char* decod_getStringRedundancyStatus(uint8_t code) noexcept {
    return vz::code_text<kRedundancyStatus>(code, kUnknown);
}
const char* decod_getStringRedundancyType(uint8_t code) noexcept {
    return vz::code_text<kRedundancyType>(code, kUnknown);
}
// Flags and the controller role read as a plain choice of two words: 0 is
// off (the secondary controller), any other value on (the primary).
const char* decod_getStringControllerRole(uint8_t code) noexcept { return code == 0 ? "Secondary" : "Primary"; }
const char* decod_getStringReadinessStatus(uint8_t code) noexcept {
    return vz::code_text<kReadinessStatus>(code, "N/A");
}
const char* decod_getStringFeaturePort(uint32_t code) noexcept {
    return vz::code_text<kFeaturePort>(code, "none");
}
const char* decod_getStringFeatureEnable(uint8_t flag) noexcept { return flag != 0 ? "Enabled" : "Disabled"; }
const char* decod_getStringFeatureSupport(uint8_t flag) noexcept { return flag != 0 ? "Yes" : "No"; }
const char* decod_getStringCtrlCmdProtocol(uint8_t code) noexcept {
    return vz::code_text<kCmdProtocol>(code, kUnknown);
}
const char* decod_getStringSMTPAuthentication(uint8_t code) noexcept {
    return vz::code_text<kSmtpAuthentication>(code, "Yes");
}
const char* decod_getStringSMTPEncryption(uint8_t flag) noexcept { return flag != 0 ? "SSL/TLS" : "None"; }

int decod_getStringCacheMirroring(char* text, uint32_t size, uint8_t code) noexcept {
    return vz::copy(text, size, vz::code_text<kCacheMirroring>(code, "N/A"));
}

// Takes no controller data, so the text is the same for every controller; only the copy's result
// can vary.
int decod_getStringSubsysInterConnectType(char* text, uint32_t size) noexcept {
    return vz::copy(text, size, "unsupported");
}

const char* decod_getStringCtrlCacheLineSize(void) noexcept { return "8KB"; }

// The text handed out starts one byte in, past the first comma. The buffer
// is cleared first, so a mask whose set bits name no port (16 alone) reads
// as the empty text there too, and so does a text handed out before for any
// mask. The buffer's address is taken once: each use of the thread's
// variable by name would look it up again.
const char* decod_getStringSlavePort(uint32_t mask) noexcept {
    char* const text = slave_port_text;
    std::memset(text, 0, kSlavePortUsed);
    if (mask == 0 || mask > 31) return "none";
    vz::copy(text, kSlavePortSize, kSlavePortTexts[mask & 0xFu]);
    return text + 1;
}

}  // extern "C"
