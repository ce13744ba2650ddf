// Text from dumps made safe, counts in words, and numbers and RAID levels
// from the command line.
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "inspector.h"

namespace vzi {

// Converts between raw values and what people read or type. One half makes dump bytes, counts and
// sizes presentable; the other reads numbers and RAID levels. parse sorts a text into number, too
// large, negative or not a number, and the other number functions build on it. range_check judges
// a text without converting it and number_of converts without judging, so the check has to come
// first.
std::string printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        // Doubled so that it cannot pass for an escape: the byte 0x0A gives \x0A, the four typed
        // characters \x0A give \\x0A.
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += fmt::format("\\x{:02X}", c);
    }
    return out;
}

bool shown_as_utf8(std::string_view bytes, std::string* shown) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool valid = true;
    for (size_t i = 0; i < bytes.size();) {
        const ptrdiff_t n = utf8_step(p + i, bytes.size() - i);
        if (n <= 0) {
            *shown += "\xEF\xBF\xBD";  // U+FFFD
            valid = false;
            ++i;
        } else {
            shown->append(bytes.substr(i, static_cast<size_t>(n)));
            i += static_cast<size_t>(n);
        }
    }
    return valid;
}

std::string hex_of(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hexed;
    hexed.reserve(2 * bytes.size());
    for (unsigned char c : bytes) {
        hexed += kHex[c >> 4];
        hexed += kHex[c & 0xF];
    }
    return hexed;
}

void put_text(json& object, const std::string& key, std::string_view bytes) {
    std::string shown;
    const bool valid = shown_as_utf8(bytes, &shown);
    object[key] = shown;
    if (!valid) object[key + "_hex"] = hex_of(bytes);
}

Flat& Flat::dump_text(std::string_view key, std::string_view bytes) {
    std::string shown;
    const bool valid = shown_as_utf8(bytes, &shown);
    text(key, shown);
    if (!valid) {
        name(key, "_hex");
        append_json_string(body_, hex_of(bytes));
    }
    return *this;
}

void put_u64(json& object, const std::string& key, uint64_t value) {
    object[key] = value;
    // Readers that hold JSON numbers as doubles lose exactness above 2^53; the string keeps every
    // digit.
    object[key + "_s"] = std::to_string(value);
}

std::string count_of(uint64_t n, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

std::string fitted(std::string_view line, size_t indent) {
    constexpr size_t kColumns = 100;
    indent = std::min(indent, kColumns / 2);
    std::string out;
    std::string rest(line);
    while (rest.size() > kColumns) {
        // Break after the last ", " or "; " that leaves the line at least
        // three fifths full, else at the last blank inside the columns that
        // lies past the indent, so every line holds something.
        size_t at = rest.rfind(' ', kColumns);
        for (size_t p = at; p != std::string::npos && p > kColumns * 3 / 5; p = rest.rfind(' ', p - 1))
            if (rest[p - 1] == ',' || rest[p - 1] == ';') {
                at = p;
                break;
            }
        while (at != std::string::npos && at > indent && rest[at - 1] == ' ') --at;
        const bool blank = at != std::string::npos && at > indent;
        const size_t end = blank ? at : kColumns;
        out.append(rest, 0, end);
        out += '\n';
        const size_t next = blank ? rest.find_first_not_of(' ', end) : end;
        rest = std::string(indent, ' ') + (next == std::string::npos ? std::string() : rest.substr(next));
    }
    out += rest;
    out += '\n';
    return out;
}

std::string bytes_not_read(uint64_t n, std::string_view what) {
    return fmt::format("{} {} {}; {} not read", count_of(n, "byte", "bytes"), n == 1 ? "follows" : "follow", what,
                       n == 1 ? "it is" : "they are");
}

std::string size_text(uint64_t bytes) {
    char text[32] = "";
    decod_getStringSize(text, sizeof text, bytes);
    return text;
}

std::string blocks_text(uint64_t blocks) {
    // A block is 512 bytes. From 2^55 blocks on, the shift by 9 would overflow 64 bits, so no size
    // is worked out.
    if (blocks > (UINT64_MAX >> 9)) return fmt::format("{} blocks (beyond 16 EiB)", blocks);
    return fmt::format("{} ({})", count_of(blocks, "block", "blocks"), size_text(blocks << 9));
}

namespace {

enum class Parsed { kNumber, kTooLarge, kNegative, kNotANumber };

Parsed parse(const std::string& text, uint64_t* value) {
    if (text.empty()) return Parsed::kNotANumber;
    const bool negative = text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    // 0x1F is 31 and 010 is plain 10; a bare 0x is too short to count as hex and fails on the x.
    const bool is_hex = body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    const char* s = body.c_str() + (is_hex ? 2 : 0);
    if (*s == '\0' || *s == '-' || *s == '+' || *s == ' ') return Parsed::kNotANumber;
    // strtoull would stop quietly at the first bad character, so each one is checked beforehand.
    for (const char* c = s; *c != '\0'; ++c)
        if (!(is_hex ? std::isxdigit(static_cast<unsigned char>(*c)) : std::isdigit(static_cast<unsigned char>(*c))))
            return Parsed::kNotANumber;
    if (negative) return Parsed::kNegative;
    // An overflow returns the largest value, which is also a valid input, so only errno tells them
    // apart, and strtoull does not clear it.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, is_hex ? 16 : 10);
    if (errno == ERANGE) return Parsed::kTooLarge;
    *value = v;
    return Parsed::kNumber;
}

std::string range_message(const std::string& text, uint64_t lo, uint64_t hi, const std::string& what,
                          Parsed parsed) {
    const std::string range = fmt::format("{} is from {} to {}", what, lo, hi);
    if (parsed == Parsed::kNotANumber) return fmt::format("\"{}\" is not a number; {}", printable(text), range);
    return fmt::format("{} is out of range; {}", printable(text), range);
}

}  // namespace

bool parse_number(const std::string& text, uint64_t* value) { return parse(text, value) == Parsed::kNumber; }

std::optional<uint64_t> number_in(const std::string& text, uint64_t lo, uint64_t hi, const std::string& what,
                                  std::string* message) {
    uint64_t v = 0;
    const Parsed p = parse(text, &v);
    if (p == Parsed::kNumber && v >= lo && v <= hi) return v;
    *message = range_message(text, lo, hi, what, p == Parsed::kNumber ? Parsed::kTooLarge : p);
    return std::nullopt;
}

CLI::Validator range_check(uint64_t lo, uint64_t hi, const std::string& what) {
    return CLI::Validator(
        [lo, hi, what](std::string& s) {
            std::string message;
            return number_in(s, lo, hi, what, &message) ? std::string() : message;
        },
        fmt::format("{}..{}", lo, hi));
}

// Gives 0 for text that is no number, just as for "0".
uint64_t number_of(const std::string& text) {
    uint64_t v = 0;
    parse(text, &v);
    return v;
}

namespace {

// The names of the levels the library takes, in the order of their codes:
// "0, 1, 3, 5, 6, JBOD, ...". The table of levels is the library's own: it
// is asked for the short name of every code, and a name counts when the
// library reads it back as that code.
std::string known_level_names() {
    std::string names;
    for (uint32_t code = 0; code <= UINT16_MAX; ++code) {
        const char* name = decod_getNumberRAIDLevel(code);
        uint16_t back = 0;
        if (decod_getRAIDLevel(name, &back) == DECOD_OK && back == code)
            names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

}  // namespace

std::optional<uint16_t> raid_level_by_name(const std::string& text, Problem* problem) {
    // "RAID5" and "raid 5" name the level the library knows as "5".
    std::string name = text;
    if (name.size() > 4 && (name.compare(0, 4, "RAID") == 0 || name.compare(0, 4, "raid") == 0 ||
                            name.compare(0, 4, "Raid") == 0)) {
        name.erase(0, 4);
        if (!name.empty() && name[0] == ' ') name.erase(0, 1);
    }
    uint16_t level = 0;
    // The library answers a name it does not know with its code for a value
    // outside the allowed set, DECOD_ERR_NULL_POINTER, which would only
    // mislead here: the message says it in words alone.
    if (decod_getRAIDLevel(name.c_str(), &level) != DECOD_OK) {
        *problem = {printable(text), fmt::format("not a RAID level the library knows (the levels: {})",
                                                 known_level_names()),
                    std::nullopt, kExitRefused};
        return std::nullopt;
    }
    return level;
}

}  // namespace vzi
