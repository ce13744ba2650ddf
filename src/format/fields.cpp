// Text fields: blank-padded identity fields trimmed into plain text, aliases,
// case-insensitive comparison, hexadecimal text to bytes, and the checks of
// user names and aliases.
#include <cstring>

#include "frame/numfield.h"
#include "vzdecode.h"

namespace {

// Widths of the padded identity fields.
constexpr uint32_t kNameWidth = 24;
constexpr uint32_t kModelWidth = 16;
constexpr uint32_t kRevisionWidth = 8;

// Skips leading blanks, stops at the field's end or a zero byte, drops
// trailing blanks; blanks inside stay. The caller provides width + 1 bytes.
void trim_field(char* text, const uint8_t* field, uint32_t width) noexcept {
    if (text == nullptr) return;
    uint32_t begin = 0, end = 0;
    if (field != nullptr) {
        while (begin < width && field[begin] == ' ') ++begin;
        end = begin;
        while (end < width && field[end] != 0) ++end;
        while (end > begin && field[end - 1] == ' ') --end;
        std::memcpy(text, field + begin, end - begin);
    }
    text[end - begin] = '\0';
}

bool is_letter_or_digit(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_hex_digit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letters, digits, "_" and, where allowed, blanks.
bool only_name_characters(const char* text, bool blanks) noexcept {
    for (const char* p = text; *p != '\0'; ++p)
        if (!is_letter_or_digit(*p) && *p != '_' && !(blanks && *p == ' ')) return false;
    return true;
}

int8_t upper_signed(char c) noexcept {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<int8_t>(c);
}

}  // namespace

extern "C" {

void decod_getStringCustName(char* text, const uint8_t* field) noexcept { trim_field(text, field, kNameWidth); }
void decod_getStringPhyDrvSerialNo(char* text, const uint8_t* field) noexcept {
    trim_field(text, field, kNameWidth);
}
void decod_getStringCustModel(char* text, const uint8_t* field) noexcept { trim_field(text, field, kModelWidth); }
void decod_getStringCustPartNo(char* text, const uint8_t* field) noexcept { trim_field(text, field, kModelWidth); }
void decod_getStringCustSerialNo(char* text, const uint8_t* field) noexcept {
    trim_field(text, field, kModelWidth);
}
void decod_getStringCustRev(char* text, const uint8_t* field) noexcept { trim_field(text, field, kRevisionWidth); }
void decod_getStringPhyDrvFirmwareRev(char* text, const uint8_t* field) noexcept {
    trim_field(text, field, kRevisionWidth);
}
void decod_getStringSATAFRUInfo(char* text, const uint8_t* field, uint32_t width) noexcept {
    trim_field(text, field, width);
}

// Exactly length bytes, zero bytes and blanks included, then a terminator.
void decod_getStringAlias(char* text, const void* source, int32_t length) noexcept {
    if (text == nullptr) return;
    const size_t n = (source != nullptr && length > 0) ? static_cast<size_t>(length) : 0;
    if (n > 0) std::memcpy(text, source, n);
    text[n] = '\0';
}

// Over the shorter length, letters compared upper-cased and other bytes as
// signed values; then the longer text is the greater.
int32_t decod_stringCompareNoCase(const char* a, const char* b) noexcept {
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    const size_t la = std::strlen(a), lb = std::strlen(b);
    const size_t n = la < lb ? la : lb;
    for (size_t i = 0; i < n; ++i) {
        const int8_t ca = upper_signed(a[i]), cb = upper_signed(b[i]);
        if (ca != cb) return ca > cb ? 1 : -1;
    }
    return la > lb ? 1 : (la < lb ? -1 : 0);
}

// Groups of 8 characters, each one 32-bit number stored least significant
// byte first at 4 bytes a group; the last group may be shorter.
uint32_t decod_getBinaryFromString(uint8_t* bytes, uint16_t* byte_count, const char* hex,
                                   uint16_t characters) noexcept {
    if (hex == nullptr || characters == 0) return DECOD_OK;
    if (bytes == nullptr || byte_count == nullptr) return DECOD_ERR_NULL_POINTER;
    for (uint32_t i = 0; i < characters; ++i)
        if (!is_hex_digit(hex[i])) return DECOD_ERR_NULL_POINTER;
    for (uint32_t g = 0; g * 8 < characters; ++g) {
        const uint32_t left = characters - g * 8;
        uint32_t v = 0;
        vz::read_hex(hex + g * 8, &v, left < 8 ? left : 8);
        for (uint32_t k = 0; k < 4; ++k) bytes[4 * g + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    *byte_count = static_cast<uint16_t>((uint32_t{characters} + 1) / 2);
    return DECOD_OK;
}

uint32_t decod_validateStringUsername(const char* name) noexcept {
    if (name == nullptr || !only_name_characters(name, false)) return DECOD_ERR_INVALID_USERNAME;
    return DECOD_OK;
}

// Blanks are allowed inside and at the end, not at the start.
uint32_t decod_validateStringAlias(const char* alias) noexcept {
    if (alias == nullptr || alias[0] == ' ' || !only_name_characters(alias, true)) return DECOD_ERR_INVALID_ALIAS;
    return DECOD_OK;
}

}  // extern "C"
