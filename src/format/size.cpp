// Capacity texts in binary and decimal units, and the capacity parser.
#include <cstring>

#include "frame/text.h"
#include "vzdecode.h"

namespace {

struct Unit {
    const char* word;
    uint64_t size;  // bytes in one unit
};

constexpr uint64_t kKiB = uint64_t{1} << 10;

// Binary units by shift: KB 10, MB 20, GB 30, TB 40.
constexpr Unit kBinaryUnits[] = {{"KB", kKiB}, {"MB", kKiB << 10}, {"GB", kKiB << 20}, {"TB", kKiB << 30}};
constexpr Unit kDecimalUnits[] = {
    {"KB", 1000}, {"MB", 1000000}, {"GB", 1000000000}, {"TB", 1000000000000}};

// The largest unit not above the count (counts below the first unit are
// shown in bytes before this is asked).
template <size_t N>
const Unit& unit_for(const Unit (&units)[N], uint64_t count) noexcept {
    size_t i = 0;
    while (i + 1 < N && count >= units[i + 1].size) ++i;
    return units[i];
}

// Counts too small for a unit: "0Byte", "1Byte", "999Bytes".
int show_bytes(char* text, uint32_t size, uint64_t count) noexcept {
    if (count <= 1) return vz::format(text, size, "%dByte", static_cast<int>(count));
    return vz::format(text, size, "%uBytes", static_cast<unsigned>(count));
}

// A whole number of units and hundredths 0..100, where 100 carries into the
// whole number: 1KB, 1.05KB, 1.50KB.
int show_units(char* text, uint32_t size, uint64_t whole, uint64_t hundredths, const char* unit) noexcept {
    unsigned w = static_cast<unsigned>(whole);
    const unsigned h = static_cast<unsigned>(hundredths);
    if (h == 100) ++w;
    if (h == 0 || h == 100) return vz::format(text, size, "%u%s", w, unit);
    if (h < 10) return vz::format(text, size, "%u.%s%u%s", w, "0", h, unit);
    return vz::format(text, size, "%u.%u%s", w, h, unit);
}

enum class Rounding { HalfUp, Down };

int show_binary(char* text, uint32_t size, uint64_t count, Rounding above_kb) noexcept {
    if (count < kKiB) return show_bytes(text, size, count);
    const Unit& u = unit_for(kBinaryUnits, count);
    const uint64_t rest = count & (u.size - 1);  // below 2^40, so rest * 100 fits
    const bool half_up = u.size == kKiB || above_kb == Rounding::HalfUp;
    const uint64_t hundredths = (rest * 100 + (half_up ? u.size / 2 : 0)) / u.size;
    return show_units(text, size, count / u.size, hundredths, u.word);
}

}  // namespace

extern "C" {

int decod_getStringSize(char* text, uint32_t size, uint64_t bytes) noexcept {
    return show_binary(text, size, bytes, Rounding::HalfUp);
}

int decod_getStringSizeMax(char* text, uint32_t size, uint64_t bytes) noexcept {
    return show_binary(text, size, bytes, Rounding::Down);
}

int decod_getStringSize1000Based(char* text, uint32_t size, uint64_t bytes, uint32_t decimals) noexcept {
    if (bytes < 1000) return show_bytes(text, size, bytes);
    const Unit& u = unit_for(kDecimalUnits, bytes);
    const uint64_t rest = bytes % u.size;  // below 10^12, so (rest + d/200) * 100 fits
    const uint64_t hundredths = decimals == 0 ? 0 : ((rest + u.size / 200) * 100) / u.size;
    return show_units(text, size, bytes / u.size, hundredths, u.word);
}

// A number, optional blanks, an optional unit letter and a final "B". The
// number is read in place, so no length of it can overrun a work area; a
// value that does not fit 64 bits, alone or with its multiplier or
// fraction, is refused rather than wrapped.
uint32_t decod_getSize(const char* text, uint64_t* bytes) noexcept {
    if (text == nullptr || bytes == nullptr) return DECOD_ERR_SIZE_SYNTAX;
    const size_t n = std::strlen(text);
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (n < 2 || n > 22 || upper(text[n - 1]) != 'B') return DECOD_ERR_SIZE_SYNTAX;

    struct Letter {
        char letter;
        uint64_t multiplier;
        size_t longest;  // longest number part, trailing blanks included
    };
    static constexpr Letter kLetters[] = {
        {'K', kKiB, 20}, {'M', kKiB << 10, 17}, {'G', kKiB << 20, 14}, {'T', kKiB << 30, 11}};
    uint64_t multiplier = 1;
    size_t end = n - 1;  // the number part is text[0, end)
    for (const Letter& l : kLetters) {
        if (upper(text[n - 2]) != l.letter) continue;
        if (n - 2 > l.longest) return DECOD_ERR_SIZE_SYNTAX;
        multiplier = l.multiplier;
        end = n - 2;
    }
    while (end > 0 && text[end - 1] == ' ') --end;

    size_t point = end;  // position of the ".", or end
    for (size_t i = 0; i < end; ++i) {
        if (text[i] >= '0' && text[i] <= '9') continue;
        if (text[i] != '.' || point != end) return DECOD_ERR_SIZE_SYNTAX;
        point = i;
    }
    uint64_t fraction = 0;  // hundredths; further digits are dropped, not rounded
    if (point != end) {
        const size_t digits = end - point - 1;
        if (digits == 0) return DECOD_ERR_SIZE_SYNTAX;
        fraction = static_cast<uint64_t>(text[point + 1] - '0') * 10;
        if (digits >= 2) fraction += static_cast<uint64_t>(text[point + 2] - '0');
    }
    if (point == 0) return DECOD_ERR_SIZE_SYNTAX;
    uint64_t integer = 0;
    for (size_t i = 0; i < point; ++i) {
        const uint64_t d = static_cast<uint64_t>(text[i] - '0');
        if (__builtin_mul_overflow(integer, 10, &integer) || __builtin_add_overflow(integer, d, &integer))
            return DECOD_ERR_SIZE_SYNTAX;
    }
    uint64_t value = 0;
    if (__builtin_mul_overflow(integer, multiplier, &value)) return DECOD_ERR_SIZE_SYNTAX;
    *bytes = value;
    if (fraction == 0) return DECOD_OK;
    // A byte count has no fraction: 1.5B is refused, with the whole bytes
    // already written, as front ends have always seen it.
    if (multiplier == 1) return DECOD_ERR_SIZE_SYNTAX;
    if (__builtin_add_overflow(value, fraction * multiplier / 100, &value)) return DECOD_ERR_SIZE_SYNTAX;
    *bytes = value;
    return DECOD_OK;
}

}  // extern "C"
