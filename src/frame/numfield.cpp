/*
 * Parses signed decimal and hex numbers from text fields. Both readers share one scan that yields
 * a sign and a capped magnitude, and each then fits these into its own 32-bit type. A field
 * without digits returns false and leaves the caller's value untouched.
 */
#include "frame/numfield.h"

#include <cstdint>
#include <limits>

namespace vz {
namespace {

bool is_space(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digit_value(char c, unsigned base) noexcept {
    unsigned v;
    if (c >= '0' && c <= '9') v = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') v = static_cast<unsigned>(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F') v = static_cast<unsigned>(c - 'A') + 10;
    else return -1;
    return v < base ? static_cast<int>(v) : -1;
}

// Reads sign and magnitude; the magnitude saturates at limit.
bool read_number(const char* f, size_t n, unsigned base, uint64_t limit, bool* negative,
                 uint64_t* magnitude) noexcept {
    if (f == nullptr) return false;
    size_t i = 0;
    // Positions at or past n read as a zero byte, so looking ahead for a prefix cannot leave a
    // fixed-width field.
    auto at = [&](size_t k) -> char { return k < n ? f[k] : '\0'; };
    while (at(i) != '\0' && is_space(at(i))) ++i;
    *negative = false;
    if (at(i) == '+' || at(i) == '-') {
        *negative = at(i) == '-';
        ++i;
    }
    // The prefix is skipped only when a hex digit follows it; "0xg" therefore still reads as 0
    // from its leading zero.
    if (base == 16 && at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X') &&
        digit_value(at(i + 2), 16) >= 0)
        i += 2;
    uint64_t v = 0;
    bool any = false;
    for (int d; at(i) != '\0' && (d = digit_value(at(i), base)) >= 0; ++i) {
        any = true;
        v = v * base + static_cast<unsigned>(d);
        // One above the limit marks overflow, and that times the base plus a digit still fits 64
        // bits.
        if (v > limit) v = limit + 1;  // keeps saturating without overflow
    }
    *magnitude = v > limit ? limit : v;
    return any;
}

}  // namespace

bool read_decimal(const char* field, int32_t* value, size_t max_len) noexcept {
    bool neg = false;
    uint64_t mag = 0;
    // The limit is 2147483648, the magnitude of the lowest int32_t; a positive value that reaches
    // it is lowered by one below.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1;
    if (!read_number(field, max_len, 10, limit, &neg, &mag)) return false;
    int64_t v = neg ? -static_cast<int64_t>(mag) : static_cast<int64_t>(mag);
    if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
    if (value != nullptr) *value = static_cast<int32_t>(v);
    return true;
}

bool read_hex(const char* field, uint32_t* value, size_t max_len) noexcept {
    bool neg = false;
    uint64_t mag = 0;
    if (!read_number(field, max_len, 16, std::numeric_limits<uint32_t>::max(), &neg, &mag))
        return false;
    const uint32_t m = static_cast<uint32_t>(mag);
    // A minus sign wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
    if (value != nullptr) *value = neg ? static_cast<uint32_t>(0u - m) : m;
    return true;
}

}  // namespace vz
