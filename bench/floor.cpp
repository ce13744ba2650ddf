// The floor library's bare functions (see floor.h).
#include "floor.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace vzb;

// The fixed-size counts: the buffer checks, the whole-record rule where the
// family has it, then dataLength / R.
template <uint32_t R, bool whole>
inline uint32_t count_fixed(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) {
    if (buffer == nullptr) return 1;
    Bare d;
    // bare_check refuses a length under 64 before it subtracts 64, so the subtraction cannot wrap.
    // It also tests count, and *count stays as it was on every refusal.
    if (!bare_check(buffer, length, count, &d)) return 1;
    // With R = 24 a dataLength of 50 leaves 2 bytes over and is refused. Without the whole-record
    // rule the division drops the rest, so 200 bytes of 160-byte records count as 1. Empty data
    // passes both ways and counts as 0.
    if (whole && d.size % R != 0) return 1;
    *count = d.size / R;
    return 0;
}

// The list counts: a null count or buffer, data below the smallest, then
// the count field as it stands.
template <const Kind& K>
inline uint32_t list_count(const ResponseBuffer* buffer, uint32_t* count) {
    // The null test has to come before the zeroing that follows. Once past it, each later refusal
    // leaves the caller with a count of 0.
    if (count == nullptr) return 1;
    *count = 0;
    if (buffer == nullptr) return 1;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    // No length is passed in, so the caller must supply at least the 64-byte header. The minimum
    // makes sure the count field lies inside the data, but the announced number is not compared
    // with dataLength here.
    if (ld32(b + 36) < K.min) return 1;
    *count = announced(b, K);
    return 0;
}

// Positions counted from 0 (sessions, initiators) or from 1 (the others).
// Sessions: short data reads as an empty list, then the announced records,
// then the position. Initiators: every reason for no record first, then the
// announced records. The from-1 kinds: short data, the announced records
// where the kind is bounded (CHAP), the position, then the record must lie
// inside the data.
inline const uint8_t* session(const ResponseBuffer* buffer, uint32_t index) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    // 456 is the 8 bytes before the first record plus one record of 448, so anything shorter gives
    // n = 0 and every index is refused below.
    const uint32_t n = size < 456 ? 0 : ld16(b + 70);
    // The whole announced list has to fit, so any index below n needs no check of its own. Two
    // records need 8 + 2 * 448 = 904 bytes, and index 1 then starts at b + 520.
    if (size < 8 + uint64_t{n} * 448 || index >= n) return nullptr;
    return b + 72 + uint64_t{index} * 448;
}
inline const uint8_t* initiator(const ResponseBuffer* buffer, uint32_t index) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    if (size < 272) return nullptr;
    const uint32_t n = ld16(b + 64);
    // Needs room for all n records, not only the one asked for: with n = 3 the data must hold 8 +
    // 3 * 264 = 800 bytes even for index 0.
    if (index >= n || size < 8 + uint64_t{n} * 264) return nullptr;
    return b + 72 + uint64_t{index} * 264;
}
template <const Kind& K, bool bounded>
inline const uint8_t* from1(const ResponseBuffer* buffer, uint32_t index) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    // Must precede the read of the count, which may lie outside shorter data.
    if (size < K.min) return nullptr;
    const uint32_t n = announced(b, K);
    // K.first counts from the start of the buffer, so K.first - 64 is the same place counted from
    // the start of the data. The product is taken in 64 bits because a 4-byte count times the
    // record size can pass 32 bits.
    if (bounded && size < K.first - 64 + uint64_t{n} * K.size) return nullptr;
    // Index 0 must be refused before index - 1 is formed, as the unsigned subtraction would wrap.
    if (index == 0 || index > n) return nullptr;
    const uint64_t off = K.first - 64 + uint64_t{index - 1} * K.size;
    // Only the requested record has to fit, so an unbounded list that announces too many still
    // yields the ones present. For kVlans, index 2 gives off = 32 + 120 = 152, needs a dataLength
    // of 272 and returns b + 216.
    return off + K.size <= size ? b + 64 + off : nullptr;
}

// Performance statistics: counts c1 (u16 at 64), c2 (u16 at 66), c3 (u8 at
// 68), then the lists of 64-, 56- and 56-byte records one after another from
// offset 72.
inline const uint8_t* open_perf(const ResponseBuffer* buffer, uint32_t length, const void* out, uint8_t kind, Bare* d) {
    if (buffer == nullptr || out == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    // bare_check accepts a dataLength of 0, so empty data is refused here. The length test comes
    // first because the field occupies bytes 36 to 39.
    if (length >= 40 && ld32(b + 36) == 0) return nullptr;
    if (!bare_check(buffer, length, out, d) || kind < 1 || kind > 3) return nullptr;
    return b;
}

// ---- the enclosure ------------------------------------------------------

// A status byte or u16 at a data offset; 0 outside the data.
struct Status {
    const uint8_t* b;
    uint32_t size;
    // Reads the header at once, so callers test the pointer for null before building a Status.
    explicit Status(const EnclStatus* s) : b(reinterpret_cast<const uint8_t*>(s)), size(ld32(b + 36)) {}
    uint8_t u8(uint64_t off) const { return off < size ? b[64 + off] : 0; }
    // Both bytes must lie inside the data; a value cut off by its end reads as 0, not as half a
    // number.
    uint16_t u16(uint64_t off) const { return off + 2 <= size ? ld16(b + 64 + off) : 0; }
};
// The counts of the record.
struct Counts {
    // Held in 64 bits so that the offset sums built from these byte counts cannot wrap. With f =
    // 4, p = 2, s = 12, t = 3, v = 4, the PSU statuses start at data offset 4, temperatures at 20,
    // voltages at 25 and fan speeds at 33.
    uint64_t f, p, s, t, v;
    explicit Counts(const EnclInfo* info) {
        const uint8_t* r = reinterpret_cast<const uint8_t*>(info);
        f = r[0], p = r[1], s = r[2], t = r[4], v = r[8];
    }
};

inline uint32_t speed_of(const EnclRules& r, uint8_t index, uint8_t raw) {
    // A raw value of 0 would also divide by zero below. When r.speed is set, the factor used for
    // this index must be nonzero for the same reason.
    if (!r.speed || raw == 0 || raw == 0xFF) return 0;
    // The speed is inversely proportional to the raw byte, and the division truncates. A raw value
    // of 45 with a factor of 10 gives 1350000 / 450 = 3000; for index 2 a fan2_shift of 1 halves
    // that to 1500.
    uint32_t speed = 1350000 / (raw * (index < 2 ? r.first_two : r.others));
    if (index == 2) speed >>= r.fan2_shift;
    return speed;
}

inline bool healthy(const EnclRules& r, uint8_t index, uint16_t reading) {
    double volts;
    if (r.hundredths) {
        // The high byte holds whole volts and the low byte hundredths: 0x0321 is 3 + 33 / 100 =
        // 3.33.
        volts = (reading >> 8) + (reading & 0xFF) / 100.0;
    } else {
        const unsigned digit = reading & 0x0F;
        // The low four bits are tenths up to 9 and hundredths from 10 on: 0x33 reads as 3.3 and
        // 0x5C as 5.12.
        volts = (reading >> 4) + (digit < 10 ? digit / 10.0 : digit / 100.0);
    }
    // The bounds are floats, so the reading is narrowed before comparing. As a double, 3.3 is
    // slightly above 3.3f and would fail an upper bound of exactly that value.
    const float v = static_cast<float>(volts);
    if (index == 1 && v == 0.0f && r.unused_second_voltage) return true;
    // A voltage without a range of its own counts as unhealthy. Testing the index first also keeps
    // a null ranges pointer from being read when range_count is 0.
    return index < r.range_count && r.ranges[index][0] <= v && v <= r.ranges[index][1];
}

// Each loop in vzf_summary runs at most 255 times and adds at most one to a given counter, so
// eight bits are enough.
struct Tally {
    uint8_t psu_degraded, psu_critical, fan_degraded, fan_critical, blower_degraded, blower_critical, temp_warning,
        temp_critical, voltage_critical, battery_critical;
};

// Speed matters only when the status is 0. A status of 2 is degraded however slow the fan is, and
// every other value is critical.
inline void judge(uint8_t status, bool too_slow, uint8_t* degraded, uint8_t* critical) {
    if (status == 0) {
        if (too_slow) ++*critical;
    } else if (status == 2) {
        ++*degraded;
    } else {
        ++*critical;
    }
}

}  // namespace

extern "C" {

uint32_t vzf_count_rebuild(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return count_fixed<24, true>(b, l, c); }
uint32_t vzf_count_rc(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return count_fixed<8, true>(b, l, c); }
uint32_t vzf_count_migration(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return count_fixed<160, false>(b, l, c); }
uint32_t vzf_count_event(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return count_fixed<64, true>(b, l, c); }
uint32_t vzf_count_ups(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return count_fixed<96, false>(b, l, c); }
uint32_t vzf_count_tcpip(const ResponseBuffer* b, uint32_t* c) { return list_count<kTcpIp>(b, c); }
uint32_t vzf_count_port_settings(const ResponseBuffer* b, uint32_t* c) { return list_count<kPortSettings>(b, c); }
uint32_t vzf_count_slp(const ResponseBuffer* b, uint32_t* c) { return list_count<kSlp>(b, c); }
uint32_t vzf_count_isns(const ResponseBuffer* b, uint32_t* c) { return list_count<kIsns>(b, c); }
uint32_t vzf_count_sessions(const ResponseBuffer* b, uint32_t* c) { return list_count<kSessions>(b, c); }
uint32_t vzf_count_mut_nodes(const ResponseBuffer* b, uint32_t* c) { return list_count<kMutNodes>(b, c); }
uint32_t vzf_count_portals(const ResponseBuffer* b, uint32_t* c) { return list_count<kPortals>(b, c); }
uint32_t vzf_count_link_aggr(const ResponseBuffer* b, uint32_t* c) { return list_count<kLinkAggr>(b, c); }
uint32_t vzf_count_vlans(const ResponseBuffer* b, uint32_t* c) { return list_count<kVlans>(b, c); }
uint32_t vzf_count_chap(const ResponseBuffer* b, uint32_t* c) { return list_count<kChap>(b, c); }
uint32_t vzf_count_node_info(const ResponseBuffer* b, uint32_t* c) { return list_count<kNodeInfo>(b, c); }
uint32_t vzf_count_lmm(const ResponseBuffer* b, uint32_t* c) { return list_count<kLmm>(b, c); }

uint32_t vzf_count_stats(const ResponseBuffer* buffer, uint32_t length, uint8_t kind, uint32_t* count) {
    Bare d;
    // bare_open_stats has already required two bytes of data, which covers this count.
    if (bare_open_stats(buffer, length, count, kind, &d) == nullptr) return 1;
    *count = ld16(d.b + 64);
    return 0;
}

uint32_t vzf_count_perf(const ResponseBuffer* buffer, uint32_t length, uint8_t kind, uint32_t* count) {
    Bare d;
    const uint8_t* b = open_perf(buffer, length, count, kind, &d);
    if (b == nullptr) return 1;
    switch (kind) {
        case 1:
            // Each kind asks only for data up to the end of its own count, so a short head can
            // answer kind 1 and still refuse kind 3.
            if (d.size < 2) return 1;
            *count = ld16(b + 64);
            return 0;
        case 2:
            if (d.size < 4) return 1;
            *count = ld16(b + 66);
            return 0;
        // open_perf lets through only kinds 1 to 3, so this case is kind 3.
        default:
            if (d.size < 5) return 1;
            *count = b[68];
            return 0;
    }
}

// through leaves *r untouched whenever the locate finds nothing.
uint32_t vzf_session(const ResponseBuffer* b, uint32_t i, const void** r) { return through<session>(b, i, r); }
uint32_t vzf_initiator(const ResponseBuffer* b, uint32_t i, const void** r) { return through<initiator>(b, i, r); }
uint32_t vzf_mut_node(const ResponseBuffer* b, uint32_t i, const void** r) { return through<from1<kMutNodes, false>>(b, i, r); }
uint32_t vzf_portal(const ResponseBuffer* b, uint32_t i, const void** r) { return through<from1<kPortals, false>>(b, i, r); }
uint32_t vzf_link_aggr(const ResponseBuffer* b, uint32_t i, const void** r) { return through<from1<kLinkAggr, false>>(b, i, r); }
uint32_t vzf_vlan(const ResponseBuffer* b, uint32_t i, const void** r) { return through<from1<kVlans, false>>(b, i, r); }
uint32_t vzf_chap(const ResponseBuffer* b, uint32_t i, const void** r) { return through<from1<kChap, true>>(b, i, r); }

// UPS status records: 96 bytes each, located by position.
uint32_t vzf_ups(const ResponseBuffer* buffer, uint32_t length, uint32_t index, const void** out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d)) return 1;
    // The sum is made in 64 bits; in 32 bits the largest index would wrap to 0 and pass. Index 2
    // needs 3 * 96 = 288 bytes.
    if (d.size < (uint64_t{index} + 1) * 96) return 1;
    *out = d.b + 64 + uint64_t{index} * 96;
    return 0;
}

uint32_t vzf_perf(const ResponseBuffer* buffer, uint32_t length, uint32_t index, uint8_t kind, const void** out) {
    Bare d;
    const uint8_t* b = open_perf(buffer, length, out, kind, &d);
    if (b == nullptr) return 1;
    uint32_t n = 0, size = 0;
    // Data offset of the first list, just past the 8-byte head. Kinds 2 and 3 add the full length
    // of the lists before theirs.
    uint64_t off = 8;
    switch (kind) {
        case 1:
            if (d.size < 2) return 1;
            n = ld16(b + 64), size = 64;
            break;
        case 2:
            if (d.size < 4) return 1;
            n = ld16(b + 66), size = 56, off += uint64_t{ld16(b + 64)} * 64;
            break;
        default:
            if (d.size < 5) return 1;
            // With 2 and 3 records in the earlier lists, this one starts at 8 + 128 + 168 = 304,
            // so index 1 lies at 360 and needs 416 bytes of data.
            n = b[68], size = 56, off += uint64_t{ld16(b + 64)} * 64 + uint64_t{ld16(b + 66)} * 56;
            break;
    }
    if (index >= n) return 1;
    off += uint64_t{index} * size;
    if (off + size > d.size) return 1;
    *out = b + 64 + off;
    return 0;
}

uint32_t vzf_fan_speed(const EnclRules* r, const EnclInfo* info, uint8_t index, const EnclStatus* status) {
    if (info == nullptr || status == nullptr) return 0;
    const Counts c(info);
    // Status guards only the end of the data, so the caller keeps index below the fan count; a
    // larger one reads whatever bytes follow the speeds.
    return speed_of(*r, index, Status(status).u8(c.f + c.p + c.s + c.t + 2 * c.v + 4 + index));
}

uint8_t vzf_fan_status(const EnclInfo*, uint8_t index, const EnclStatus* status) {
    // Fan statuses open the data, so no counts are needed and info may be null.
    return status == nullptr ? 0 : Status(status).u8(index);
}

uint8_t vzf_psu_status(const EnclInfo* info, uint8_t index, const EnclStatus* status) {
    if (info == nullptr || status == nullptr) return 0;
    return Status(status).u8(Counts(info).f + index);
}

uint8_t vzf_temperature(const EnclInfo* info, uint8_t index, const EnclStatus* status) {
    if (info == nullptr || status == nullptr) return 0;
    const Counts c(info);
    // Two bytes lie between the end of the group counted by s and the first temperature.
    return Status(status).u8(c.f + c.p + c.s + 2 + index);
}

uint8_t vzf_temperature_present(const EnclInfo* info, uint8_t) { return info == nullptr ? 0 : 1; }

uint16_t vzf_voltage(const EnclInfo* info, uint8_t index, const EnclStatus* status) {
    if (info == nullptr || status == nullptr) return 0;
    const Counts c(info);
    // Gives the reading still encoded; healthy shows how it turns into volts under either
    // encoding.
    return Status(status).u16(c.f + c.p + c.s + c.t + 4 + 2 * uint64_t{index});
}

uint8_t vzf_poll_interval(const EnclInfo* info, const EnclStatus* status) {
    if (info == nullptr || status == nullptr) return 0;
    const Counts c(info);
    return Status(status).u8(2 * c.f + c.p + c.s + c.t + c.v + 5 + 2);
}

uint32_t vzf_num_fan(const EnclRules* r, const EnclInfo* info, uint8_t* fans, uint8_t* blowers) {
    if (info == nullptr || fans == nullptr || blowers == nullptr) return DECOD_ERR_NULL_POINTER;
    *fans = reinterpret_cast<const uint8_t*>(info)[0];
    *blowers = r->blowers;
    return DECOD_OK;
}

uint32_t vzf_blower_id(const EnclRules* r, const EnclInfo* info, uint8_t index, uint8_t* id, uint32_t* minimum_speed) {
    if (info == nullptr || id == nullptr || minimum_speed == nullptr) return DECOD_ERR_NULL_POINTER;
    *id = index;
    *minimum_speed = r->blower_minimum;
    return DECOD_OK;
}

// The record offset of each FRU type's count (controllers, SEPs, batteries,
// cooling units, PSUs); backplanes 1, daughter cards 0.
uint32_t vzf_max_frus(const EnclInfo* info, uint8_t type, uint8_t* count) {
    // Indexed by type; -1 marks the types whose count is fixed and not read from the record.
    static constexpr int8_t kAt[] = {16, 17, 9, 18, 1, -1, -1};
    if (type > 6) return DECOD_ERR_INVALID_FRU_TYPE;
    const int at = kAt[type];
    // Types 5 and 6 never touch the record, so they accept a null info.
    if (count == nullptr || (at >= 0 && info == nullptr)) return DECOD_ERR_NULL_POINTER;
    *count = at >= 0 ? reinterpret_cast<const uint8_t*>(info)[at] : type == 5 ? 1 : 0;
    return DECOD_OK;
}

void vzf_voltage_location(const EnclRules* r, char* text, uint32_t size, const EnclInfo* info, uint8_t index) {
    if (text == nullptr || info == nullptr || size == 0) return;
    const char* t = index < r->voltage_location_count ? r->voltage_locations[index] : "ERR";
    const size_t n = std::strlen(t);
    // The text is written whole with its terminator or left empty, never cut short: "ERR" needs a
    // size of 4.
    if (n >= size) {
        text[0] = '\0';
        return;
    }
    std::memcpy(text, t, n + 1);
}

uint32_t vzf_summary(const EnclRules* rules, const EnclInfo* info, const EnclStatus* status, const uint8_t* setting,
                     char* state, uint32_t state_size, char* detail, uint16_t detail_size, uint8_t battery_count,
                     const uint8_t* battery_status) {
    // The longest detail, all six critical pieces with three-digit counts, is 159 characters. The
    // 256 bytes demanded here therefore keep detail_size - at from wrapping in piece.
    if (detail_size < 256) return DECOD_ERR_SHORT_BUFFER;
    if (info == nullptr || status == nullptr || setting == nullptr || state == nullptr || detail == nullptr ||
        (battery_count != 0 && battery_status == nullptr))
        return DECOD_ERR_NULL_POINTER;
    const EnclRules& r = *rules;
    const Counts n(info);
    const Status st(status);
    Tally c{};
    for (uint32_t i = 0; i < battery_count; ++i)
        if (battery_status[i] == 3 || battery_status[i] == 5) ++c.battery_critical;
    for (uint64_t i = 0; i < n.p; ++i) {
        const uint8_t s = st.u8(n.f + i);
        // A status beyond the end of the data reads as 0 and so counts as normal.
        if (s == 0 || (s == 0x20 && r.empty_bay_normal)) continue;
        ++(s == 0x20 ? c.psu_degraded : c.psu_critical);
    }
    const uint64_t speeds = n.f + n.p + n.s + n.t + 2 * n.v + 4;
    const uint32_t ab = uint32_t{r.group_size[0]} + r.group_size[1], abc = ab + r.group_size[2];
    // Lives outside the loop so that fans past the last group keep the last minimum set. Without
    // groups or minimums it stays 0, and no unsigned speed is below that.
    uint32_t minimum = 0;
    for (uint32_t i = 0; i < n.f; ++i) {
        const uint8_t index = static_cast<uint8_t>(i);
        // Group sizes of 2, 2 and 2 give ab = 4 and abc = 6: fans 0 and 1 use minimum[0], 2 and 3
        // minimum[1], 4 and 5 minimum[2].
        if (r.groups && r.minimums && i < abc) minimum = r.minimum[i < r.group_size[0] ? 0 : i < ab ? 1 : 2];
        // speed_of returns 0 for a model without the speed formula, so rules that set nonzero
        // minimums need speed set as well.
        judge(st.u8(i), speed_of(r, index, st.u8(speeds + i)) < minimum, &c.fan_degraded, &c.fan_critical);
    }
    // Blowers are the first of the fans and are judged from the same bytes, so one unit can appear
    // in both tallies.
    const uint32_t blowers = r.blowers < n.f ? r.blowers : static_cast<uint32_t>(n.f);
    for (uint32_t i = 0; i < blowers; ++i) {
        const uint8_t index = static_cast<uint8_t>(i);
        judge(st.u8(i), r.speed && speed_of(r, index, st.u8(speeds + i)) < r.blower_minimum, &c.blower_degraded,
              &c.blower_critical);
    }
    const uint64_t temps = n.f + n.p + n.s + 2;
    for (uint64_t i = 0; i < n.t; ++i) {
        const uint8_t t = st.u8(temps + i);
        // The higher limit is tested first, so a sensor lands in one tally only. With limits of 50
        // and 60, 55 is a warning and 60 is critical.
        if (t >= setting[3]) ++c.temp_critical;
        else if (t >= setting[2]) ++c.temp_warning;
    }
    const uint64_t volts = n.f + n.p + n.s + n.t + 4;
    for (uint32_t i = 0; i < n.v; ++i)
        if (!healthy(r, static_cast<uint8_t>(i), st.u16(volts + 2 * i))) ++c.voltage_critical;

    const char* word = "OK";
    size_t at = 0;
    auto piece = [&](uint8_t count, const char* format) {
        if (count == 0) return;
        // snprintf ends the text each time and the next piece overwrites that terminator.
        const int k = std::snprintf(detail + at, detail_size - at, format, count);
        if (k > 0) at += static_cast<size_t>(k);
    };
    // Any critical finding hides the degraded ones: their counts are then left out of the detail
    // text.
    if (c.psu_critical + c.fan_critical + c.blower_critical + c.temp_critical + c.voltage_critical +
            c.battery_critical !=
        0) {
        word = "Critical";
        piece(c.psu_critical, "%d PSU(s) critical; ");
        piece(c.fan_critical, "%d fan(s) critical; ");
        piece(c.blower_critical, "%d blower(s) critical; ");
        piece(c.temp_critical, "%d temperature sensor(s) critical; ");
        piece(c.voltage_critical, "%d voltage sensor(s) critical; ");
        piece(c.battery_critical, "%d battery(s) critical; ");
    } else if (c.psu_degraded + c.fan_degraded + c.blower_degraded + c.temp_warning != 0) {
        word = "Degraded";
        piece(c.psu_degraded, "%d PSU(s) degraded; ");
        piece(c.fan_degraded, "%d fan(s) degraded; ");
        piece(c.blower_degraded, "%d blower(s) degraded; ");
        piece(c.temp_warning, "%d temperature sensor(s) warning; ");
    } else {
        // Copies the 18 characters without a terminator; the cut below supplies it.
        std::memcpy(detail, "Everything is OK; ", at = 18);
    }
    // Every piece ends in "; ", and each branch above writes at least one, so this removes the
    // last separator.
    detail[at - 2] = '\0';
    // Comes last because it replaces both the word and the detail already built.
    if (r.no_summary) {
        word = "N/A";
        std::memcpy(detail, "N/A", 4);
    }
    const size_t w = std::strlen(word);
    // A state buffer too small for the word gets an empty string, and the call still returns
    // DECOD_OK. "Critical" needs 9 bytes.
    if (state_size > w) std::memcpy(state, word, w + 1);
    else if (state_size != 0) state[0] = '\0';
    return DECOD_OK;
}

}  // extern "C"
