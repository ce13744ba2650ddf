// Network addresses, world-wide names, SAS addresses, vital product data and
// firmware revisions: parsing the typed forms and showing the binary ones.
#include <cstring>

#include "frame/numfield.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr uint8_t kIPv4Family = 4;
constexpr size_t kMacTextLimit = 31;  // longest MAC text the parser copies

bool read_decimal_field(const char* field, uint32_t* value) noexcept {
    int32_t v = 0;
    if (!vz::read_decimal(field, &v)) return false;
    *value = static_cast<uint32_t>(v);  // negative numbers fail the byte range
    return true;
}

bool read_hex_field(const char* field, uint32_t* value) noexcept { return vz::read_hex(field, value); }

// Cuts a work copy of an address text into count fields at sep and reads
// each into a byte 0..255, storing each byte as it is read. The last field
// runs to the next sep, if any (what follows is not looked at), or to the
// end; every earlier field must end at a sep.
bool read_fields(char* copy, char sep, int count, uint8_t* out,
                 bool (*read)(const char*, uint32_t*)) noexcept {
    char* field = copy;
    for (int i = 0; i < count; ++i) {
        char* next = std::strchr(field, sep);
        if (next != nullptr) *next = '\0';
        else if (i != count - 1) return false;
        uint32_t v = 0;
        if (!read(field, &v) || v > 255) return false;
        out[i] = static_cast<uint8_t>(v);
        if (next != nullptr) field = next + 1;
    }
    return true;
}

uint32_t parse_ipv4(const char* text, uint8_t family, uint8_t* address) noexcept {
    if (family != kIPv4Family) return DECOD_ERR_UNSUPPORTED_FAMILY;
    if (text == nullptr) return DECOD_ERR_INVALID_IP_ADDRESS;
    const size_t n = strnlen(text, 16);
    if (n < 7 || n > 15) return DECOD_ERR_INVALID_IP_ADDRESS;
    char copy[16];
    std::memcpy(copy, text, n + 1);
    if (!read_fields(copy, '.', 4, address, read_decimal_field)) return DECOD_ERR_INVALID_IP_ADDRESS;
    if ((address[0] | address[1] | address[2] | address[3]) == 0) return DECOD_ERR_ZERO_ADDRESS;
    return DECOD_OK;
}

}  // namespace

extern "C" {

uint32_t decod_retrieveIPAddress(const char* text, uint8_t family, uint8_t* address) noexcept {
    uint8_t scratch[4];
    return parse_ipv4(text, family, address != nullptr ? address : scratch);
}

uint32_t decod_validateIPAddress(const char* text, uint8_t family) noexcept {
    uint8_t scratch[4];
    return parse_ipv4(text, family, scratch);
}

// Six hexadecimal fields joined by ":". Front ends take an address whose
// first four bytes are zero while the last two are set for a placeholder
// and expect it refused; every other well-formed address, the all-zero one
// included, is accepted.
uint32_t decod_retrieveMACAddress(const char* text, uint8_t* address) noexcept {
    if (text == nullptr) return DECOD_ERR_INVALID_KEYWORD;
    uint8_t scratch[6];
    uint8_t* a = address != nullptr ? address : scratch;
    const size_t n = strnlen(text, kMacTextLimit + 1);
    if (n < 17) return DECOD_ERR_INVALID_KEYWORD;
    char copy[kMacTextLimit + 1] = "";  // a longer text leaves it empty
    if (n <= kMacTextLimit) std::memcpy(copy, text, n + 1);
    if (!read_fields(copy, ':', 6, a, read_hex_field)) return DECOD_ERR_INVALID_KEYWORD;
    if ((a[0] | a[1] | a[2] | a[3]) == 0 && a[4] != 0 && a[5] != 0) return DECOD_ERR_ZERO_ADDRESS;
    return DECOD_OK;
}

// IPv4 from bytes 0..3; for IPv6 the IPv4 address embedded in bytes 12..15.
uint32_t decod_getStringIPAddress(char* text, uint32_t size, uint8_t version, const uint8_t* address) noexcept {
    if (version != 4 && version != 6) return DECOD_ERR_INVALID_IP_VERSION;
    if (address == nullptr) {
        vz::copy(text, size, "");
        return DECOD_OK;
    }
    const uint8_t* a = address + (version == 6 ? 12 : 0);
    vz::format(text, size, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    return DECOD_OK;
}

uint32_t decod_getStringMACAddress(char* text, uint32_t size, const uint8_t* a) noexcept {
    if (a == nullptr) vz::copy(text, size, "");
    else vz::format(text, size, "%02X:%02X:%02X:%02X:%02X:%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return DECOD_OK;
}

int decod_getStringWWN(char* text, uint32_t size, const uint8_t* n) noexcept {
    if (n == nullptr) {
        vz::copy(text, size, "");
        return -1;
    }
    return vz::format(text, size, "%02x%02x-%02x%02x-%02x%02x-%02x%02x", n[0], n[1], n[2], n[3], n[4], n[5],
                      n[6], n[7]);
}

// The eight bytes from the least significant to the most significant.
uint32_t decod_getStringSASAddress(char* text, uint32_t size, uint64_t address) noexcept {
    if (text == nullptr) return DECOD_ERR_NULL_POINTER;
    uint8_t b[8];
    for (unsigned i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(address >> (8 * i));
    vz::format(text, size, "%02x-%02x-%02x-%02x-%02x-%02x-%02x-%02x", b[0], b[1], b[2], b[3], b[4], b[5], b[6],
               b[7]);
    return DECOD_OK;
}

// Sixteen bytes a line, each line opened by a line feed: 784 characters
// appended to the buffer's text in parts with vz::Appender, which stops at
// the first part that does not fit (the buffer then holds the empty text).
int decod_getStringVPD(char* text, uint32_t size, const uint8_t* page) noexcept {
    if (page == nullptr) return vz::kTextInvalid;
    vz::Appender out(text, size);
    for (unsigned i = 0; i < 256 && !out.failed(); ++i) {
        if (i % 16 == 0) out("\n");
        char hex[4];
        vz::format(hex, sizeof hex, "%02x ", page[i]);
        out(hex);
    }
    return out.result();
}

// Major, minor, patch and build in that order.
int decod_getStringFwRevision(char* text, uint32_t size, uint8_t major, uint8_t minor, uint32_t build,
                              uint8_t patch) noexcept {
    return vz::format(text, size, "%02d.%02d.%02d.%04d", major, minor, patch, static_cast<int>(build));
}

// The major number within two digits; without build part for patch 0.
int decod_getStringFwRevisionF2224(char* text, uint32_t size, uint8_t major, uint8_t minor, uint32_t build,
                                   uint8_t patch) noexcept {
    const int m = major % 100;
    if (patch == 0) return vz::format(text, size, "%02d.%02d.%02d", m, minor, 0);
    return vz::format(text, size, "%02d.%02d.%02d.%04d", m, minor, patch, static_cast<int>(build));
}

}  // extern "C"
