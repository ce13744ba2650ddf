// The enclosure model as the per-model rules see it, decoded from the
// fields of the enclosure information record that a function uses, and the
// rule rows that pick per-model data: the first row whose enclosure types,
// controller type and counts match.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "frame/le.h"

namespace vz::encl {

// Fields of the enclosure information record.
namespace info {
inline constexpr uint32_t kFanCount = 0;
inline constexpr uint32_t kPsuCount = 1;
inline constexpr uint32_t kSlotCount = 2;
inline constexpr uint32_t kTempSensorCount = 4;
inline constexpr uint32_t kExtraLength = 7;
inline constexpr uint32_t kVoltageSensorCount = 8;
inline constexpr uint32_t kBatteryCount = 9;
inline constexpr uint32_t kEnclosureType = 14;
inline constexpr uint32_t kEnclosureId = 15;
inline constexpr uint32_t kControllerCount = 16;
inline constexpr uint32_t kSepCount = 17;
inline constexpr uint32_t kCoolingUnitCount = 18;
inline constexpr uint32_t kFruLocatable = 19;
inline constexpr uint32_t kControllerType = 28;
inline constexpr uint32_t kModelVariant = 32;
inline constexpr uint32_t kPsuManufacturer = 37;
}  // namespace info

// A set of the record's fields that make up a model. A record is 8 +
// extraLength bytes and may end before the later fields, so each function
// decodes only the fields it uses and reads no byte beyond the last of them.
using Fields = uint32_t;
namespace field {
inline constexpr Fields kFans = 1u << 0;
inline constexpr Fields kPsus = 1u << 1;
inline constexpr Fields kSlots = 1u << 2;
inline constexpr Fields kTempSensors = 1u << 3;
inline constexpr Fields kVoltageSensors = 1u << 4;
inline constexpr Fields kType = 1u << 5;
inline constexpr Fields kCtrl = 1u << 6;
inline constexpr Fields kVariant = 1u << 7;
inline constexpr Fields kPsuMaker = 1u << 8;
}  // namespace field

// True when the fields `have` include every field of `need`.
constexpr bool covers(Fields have, Fields need) noexcept { return (need & ~have) == 0; }

struct Model {
    uint8_t fans, psus, slots, temp_sensors, voltage_sensors;
    uint8_t type;
    uint16_t ctrl;        // controllerType
    uint8_t variant;      // modelVariant
    uint8_t psu_maker;    // psuManufacturer AND 0xF0

    // The controller family: the high byte of the controller type.
    constexpr uint8_t family() const noexcept { return static_cast<uint8_t>(ctrl >> 8); }
};

// The model of a record (not null) as far as the fields F go; the fields
// outside F are 0 and their bytes are not read.
template <Fields F>
Model model_of(const void* record) noexcept {
    Model m{};
    const auto b = [&](uint32_t off) { return u8(record, off); };
    if constexpr ((F & field::kFans) != 0) m.fans = b(info::kFanCount);
    if constexpr ((F & field::kPsus) != 0) m.psus = b(info::kPsuCount);
    if constexpr ((F & field::kSlots) != 0) m.slots = b(info::kSlotCount);
    if constexpr ((F & field::kTempSensors) != 0) m.temp_sensors = b(info::kTempSensorCount);
    if constexpr ((F & field::kVoltageSensors) != 0) m.voltage_sensors = b(info::kVoltageSensorCount);
    if constexpr ((F & field::kType) != 0) m.type = b(info::kEnclosureType);
    if constexpr ((F & field::kCtrl) != 0) m.ctrl = le16(record, info::kControllerType);
    if constexpr ((F & field::kVariant) != 0) m.variant = b(info::kModelVariant);
    if constexpr ((F & field::kPsuMaker) != 0) m.psu_maker = static_cast<uint8_t>(b(info::kPsuManufacturer) & 0xF0);
    return m;
}

// A set of enclosure type codes, written as the string of their characters
// ("PRS", "\xA0\xA1"); the default set holds every type.
class TypeSet {
public:
    constexpr TypeSet() noexcept : any_(true) {}
    constexpr TypeSet(const char* types) noexcept : any_(false) {  // NOLINT: rows write the string
        for (; *types != '\0'; ++types) {
            const auto c = static_cast<unsigned char>(*types);
            bits_[c / 64] |= uint64_t{1} << (c % 64);
        }
    }
    constexpr bool has(uint8_t type) const noexcept { return any_ || ((bits_[type / 64] >> (type % 64)) & 1u) != 0; }
    constexpr bool any() const noexcept { return any_; }

private:
    bool any_;
    uint64_t bits_[4] = {};
};

// A test on the controller type: (controllerType AND mask) within lo..hi.
struct CtrlTest {
    uint16_t mask = 0, lo = 0, hi = 0;
    constexpr bool operator()(uint16_t ctrl) const noexcept {
        const uint16_t v = static_cast<uint16_t>(ctrl & mask);
        return v >= lo && v <= hi;
    }
    // False when no controller type of family f passes (true when some may:
    // for a mask whose low byte is neither 0 nor 0xFF, always).
    constexpr bool allows_family(uint8_t f) const noexcept {
        const uint16_t low = mask & 0xFF;
        if (low != 0 && low != 0xFF) return true;
        // The masked types of the family run from high to high | low.
        const uint16_t high = static_cast<uint16_t>((f << 8) & mask & 0xFF00);
        return high <= hi && (high | low) >= lo;
    }
};
// One full code, or a run of consecutive codes.
constexpr CtrlTest code(uint16_t c) noexcept { return {0xFFFF, c, c}; }
constexpr CtrlTest codes(uint16_t first, uint16_t last) noexcept { return {0xFFFF, first, last}; }
// The high byte (controller family).
constexpr CtrlTest family(uint8_t f) noexcept {
    return {0xFF00, static_cast<uint16_t>(f << 8), static_cast<uint16_t>(f << 8)};
}
// The three family bits 0x0700 all set (families 0x07 and 0x0F).
inline constexpr CtrlTest kFamilyBits{0x0700, 0x0700, 0x0700};

// A test on a one-byte field (model variant, PSU count).
struct ByteTest {
    enum Kind : uint8_t { kAny, kEqual, kOther } kind = kAny;
    uint8_t value = 0;
    constexpr bool operator()(uint8_t v) const noexcept {
        return kind == kAny || (kind == kEqual ? v == value : v != value);
    }
};
constexpr ByteTest is(uint8_t v) noexcept { return {ByteTest::kEqual, v}; }
constexpr ByteTest is_not(uint8_t v) noexcept { return {ByteTest::kOther, v}; }

struct Match {
    TypeSet types = {};
    CtrlTest ctrl = {};
    ByteTest variant = {};
    ByteTest psus = {};
    constexpr bool operator()(const Model& m) const noexcept { return types.has(m.type) && beyond_type(m); }
    // The tests other than the type's.
    constexpr bool beyond_type(const Model& m) const noexcept {
        return ctrl(m.ctrl) && variant(m.variant) && psus(m.psus);
    }
    // The fields the row tests.
    constexpr Fields fields() const noexcept {
        return (types.any() ? 0 : field::kType) | (ctrl.mask != 0 ? field::kCtrl : 0) |
               (variant.kind != ByteTest::kAny ? field::kVariant : 0) |
               (psus.kind != ByteTest::kAny ? field::kPsus : 0);
    }
};

template <class T>
struct Rule {
    Match when;
    T then;
};

// The rows of a table that can match a model of each enclosure type and of
// each controller family: bit i is set when row i's types hold the type (its
// controller test some code of the family). A match then tests only the rows
// both sets leave, in their order, so that a lookup costs a few rows however
// long the table is, and no more for the model's last row than its first. A
// row whose test the two sets make whole (its types, at most a whole family,
// no variant or PSU test) is not tested again. Each index below is made when
// the table is built, and only for the tables whose lookup reads it.

// The smallest word that holds a bit per row.
template <size_t N>
using RowSet = std::conditional_t<(N <= 8), uint8_t, std::conditional_t<(N <= 16), uint16_t, uint32_t>>;

template <class T, size_t N>
constexpr std::array<RowSet<N>, 256> type_rows(const Rule<T> (&rules)[N]) noexcept {
    static_assert(N <= 32, "a row set is at most one 32-bit word");
    std::array<RowSet<N>, 256> sets{};
    for (size_t i = 0; i < N; ++i)
        for (uint32_t v = 0; v < 256; ++v)
            if (rules[i].when.types.has(static_cast<uint8_t>(v))) sets[v] = static_cast<RowSet<N>>(sets[v] | 1u << i);
    return sets;
}
template <class T, size_t N>
constexpr std::array<RowSet<N>, 256> family_rows(const Rule<T> (&rules)[N]) noexcept {
    std::array<RowSet<N>, 256> sets{};
    for (size_t i = 0; i < N; ++i)
        for (uint32_t f = 0; f < 256; ++f)
            if (rules[i].when.ctrl.allows_family(static_cast<uint8_t>(f)))
                sets[f] = static_cast<RowSet<N>>(sets[f] | 1u << i);
    return sets;
}
// The rows the two sets decide alone.
template <class T, size_t N>
constexpr uint32_t decided_rows(const Rule<T> (&rules)[N]) noexcept {
    uint32_t decided = 0;
    for (size_t i = 0; i < N; ++i) {
        const Match& w = rules[i].when;
        const bool whole_family = w.ctrl.mask == 0 || (w.ctrl.mask == 0xFF00 && w.ctrl.lo == w.ctrl.hi);
        if (whole_family && w.variant.kind == ByteTest::kAny && w.psus.kind == ByteTest::kAny)
            decided |= uint32_t{1} << i;
    }
    return decided;
}
template <class T, size_t N>
constexpr bool tests_ctrl(const Rule<T> (&rules)[N]) noexcept {
    for (const Rule<T>& r : rules)
        if (r.when.ctrl.mask != 0) return true;
    return false;
}
// A table whose rows test the type alone: its first row of each type, N for
// none.
template <class T, size_t N>
constexpr bool by_type_alone(const Rule<T> (&rules)[N]) noexcept {
    return !tests_ctrl(rules) && decided_rows(rules) == (uint64_t{1} << N) - 1;
}
template <class T, size_t N>
constexpr std::array<uint8_t, 256> first_of_type(const Rule<T> (&rules)[N]) noexcept {
    static_assert(N < 256, "a row number is one byte");
    const std::array<RowSet<N>, 256> sets = type_rows(rules);
    std::array<uint8_t, 256> first{};
    for (uint32_t v = 0; v < 256; ++v)
        first[v] = static_cast<uint8_t>(sets[v] != 0 ? std::countr_zero(uint32_t{sets[v]}) : N);
    return first;
}

// A table whose rows test the controller type alone, each within whole
// families (masks 0xFFFF and 0xFF00), and that names at most kMaxPages
// families: the first row of every controller type, as one page of 256 row
// numbers per family the rows name (N for none).
inline constexpr uint32_t kMaxPages = 8;
template <class T, size_t N>
constexpr uint32_t family_count(const Rule<T> (&rules)[N]) noexcept {
    uint32_t families = 0;
    for (uint32_t f = 0; f < 256; ++f) {
        bool named = false;
        for (const Rule<T>& r : rules) named = named || r.when.ctrl.allows_family(static_cast<uint8_t>(f));
        families += named ? 1 : 0;
    }
    return families;
}
template <class T, size_t N>
constexpr bool ctrl_alone(const Rule<T> (&rules)[N]) noexcept {
    for (const Rule<T>& r : rules) {
        const Match& w = r.when;
        if (!w.types.any() || w.variant.kind != ByteTest::kAny || w.psus.kind != ByteTest::kAny) return false;
        if (w.ctrl.mask != 0xFFFF && w.ctrl.mask != 0xFF00) return false;
    }
    const uint32_t families = family_count(rules);
    return families >= 1 && families <= kMaxPages;
}
template <size_t Pages>
struct CtrlPages {
    uint8_t page_of[256] = {};  // 0: no row names the family; else page + 1
    uint8_t row[Pages][256] = {};
};
template <size_t Pages, class T, size_t N>
constexpr CtrlPages<Pages> ctrl_pages(const Rule<T> (&rules)[N]) noexcept {
    CtrlPages<Pages> p{};
    uint32_t pages = 0;
    for (uint32_t f = 0; f < 256; ++f) {
        bool named = false;
        for (const Rule<T>& r : rules) named = named || r.when.ctrl.allows_family(static_cast<uint8_t>(f));
        if (!named) continue;
        p.page_of[f] = static_cast<uint8_t>(++pages);
        for (uint32_t low = 0; low < 256; ++low) {
            const uint16_t ctrl = static_cast<uint16_t>(f << 8 | low);
            uint8_t first = N;
            for (size_t i = N; i-- > 0;)
                if (rules[i].when.ctrl(ctrl)) first = static_cast<uint8_t>(i);
            p.row[pages - 1][low] = first;
        }
    }
    return p;
}

template <const auto& Rules>
static constexpr auto kTypeRows = type_rows(Rules);
template <const auto& Rules>
static constexpr auto kFamilyRows = family_rows(Rules);
template <const auto& Rules>
static constexpr auto kFirstOfType = first_of_type(Rules);
template <const auto& Rules>
static constexpr auto kCtrlPages = ctrl_pages<family_count(Rules)>(Rules);

// What the first matching row of the table Rules gives, or null when no row
// matches. Each row's own test is written out with its constants, and made
// only when the row is left by the two sets and they do not decide it.
template <const auto& Rules>
constexpr const auto* first_match(const Model& m) noexcept {
    constexpr size_t n = std::size(Rules);
    if constexpr (by_type_alone(Rules)) {
        const uint32_t i = kFirstOfType<Rules>[m.type];
        return i < n ? &Rules[i].then : nullptr;
    } else if constexpr (ctrl_alone(Rules)) {
        const auto& pages = kCtrlPages<Rules>;
        const uint32_t page = pages.page_of[m.family()];
        const uint32_t i = page != 0 ? pages.row[page - 1][m.ctrl & 0xFF] : n;
        return i < n ? &Rules[i].then : nullptr;
    } else {
        uint32_t rows = kTypeRows<Rules>[m.type];
        if constexpr (tests_ctrl(Rules)) rows &= kFamilyRows<Rules>[m.family()];
        constexpr uint32_t decided = decided_rows(Rules);
        const auto* found = static_cast<decltype(&Rules[0].then)>(nullptr);
        [&]<size_t... I>(std::index_sequence<I...>) {
            // The type is the one the row's types hold: the type rows say so.
            const auto row = [&]<size_t i>(std::integral_constant<size_t, i>) {
                if (((rows >> i) & 1) == 0) return false;
                if constexpr (((decided >> i) & 1) == 0)
                    if (!Rules[i].when.beyond_type(m)) return false;
                found = &Rules[i].then;
                return true;
            };
            (row(std::integral_constant<size_t, I>{}) || ...);
        }(std::make_index_sequence<n>{});
        return found;
    }
}

// The fields that the rows of a table test: what a model must be decoded
// with before it is matched against them.
template <class T, size_t N>
constexpr Fields fields_of(const Rule<T> (&rules)[N]) noexcept {
    Fields f = 0;
    for (const Rule<T>& r : rules) f |= r.when.fields();
    return f;
}

}  // namespace vz::encl
