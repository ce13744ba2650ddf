// The floor library: bare versions of the constant-time calls and of the
// enclosure getters and summary, each the same checks and loads as the
// library's export with nothing else. The benchmark program that calls the
// library's objects links it in; the one that calls the shared library
// (vz_bench_so) calls it as a shared library of its own, so both sides of a
// comparison pay the same cost of a call into a shared library.
#pragma once

#include <cstdint>

#include "bare.h"
#include "vzdecode.h"

namespace vzb {

// A list kind as the bare side sees it: where the count lies (width 2 or 4),
// the first record, the record size and the smallest dataLength.
struct Kind {
    uint32_t count_at, width, first, size, min;
};
inline constexpr Kind kTcpIp{68, 2, 72, 32, 40}, kPortSettings{68, 2, 72, 16, 24}, kSlp{68, 2, 72, 24, 32},
    kIsns{68, 2, 72, 312, 320}, kSessions{70, 2, 72, 448, 456}, kMutNodes{70, 2, 80, 332, 348},
    kPortals{70, 2, 88, 64, 88}, kNodeInfo{64, 4, 68, 312, 316}, kInitiators{64, 2, 72, 264, 272},
    kLmm{64, 2, 72, 272, 280}, kLinkAggr{72, 2, 96, 32, 10}, kVlans{72, 2, 96, 120, 152},
    kChap{64, 4, 80, 368, 384};

inline uint32_t announced(const uint8_t* b, const Kind& k) {
    return k.width == 2 ? ld16(b + k.count_at) : ld32(b + k.count_at);
}

// A locate as a function of the buffer and a key or position: 0 and *record
// written, or 1. A null record pointer is refused first, as the library
// refuses it.
template <auto Find>
uint32_t through(const ResponseBuffer* buffer, uint32_t k, const void** record) {
    if (record == nullptr) return 1;
    const uint8_t* r = Find(buffer, k);
    if (r == nullptr) return 1;
    *record = r;
    return 0;
}

// The statistics checks in their order: null pointers, empty data, a length
// below 64 or below 64 + dataLength, the kind (1 to 3), the list head. The
// buffer, or null.
inline const uint8_t* bare_open_stats(const ResponseBuffer* buffer, uint32_t length, const void* out, uint8_t kind, Bare* d) {
    if (buffer == nullptr || out == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    if (length >= 40 && ld32(b + 36) == 0) return nullptr;
    if (!bare_check(buffer, length, out, d) || kind < 1 || kind > 3 || d->size < 2) return nullptr;
    return b;
}

// What the enclosure exports look up per model, already known: the speed
// formula, blowers and their minimum speed, the fan groups and their minimum
// speeds, the voltage encoding and healthy ranges, and the summary's own rows.
struct EnclRules {
    bool speed = false;
    uint32_t first_two = 0, others = 0;
    uint8_t fan2_shift = 0;
    uint8_t blowers = 0;
    uint32_t blower_minimum = 0;
    bool groups = false;
    uint8_t group_size[3] = {};
    bool minimums = false;
    uint32_t minimum[3] = {};
    bool hundredths = false;
    const float (*ranges)[2] = nullptr;
    uint32_t range_count = 0;
    bool unused_second_voltage = false;
    bool empty_bay_normal = false;
    bool no_summary = false;
    const char* const* voltage_locations = nullptr;
    uint32_t voltage_location_count = 0;
};

}  // namespace vzb

extern "C" {

// Constant-time counts: fixed-size records (rebuild, RC, migration, event,
// UPS), the iSCSI lists' count fields, the statistics and performance counts.
uint32_t vzf_count_rebuild(const ResponseBuffer* b, uint32_t length, uint32_t* count);
uint32_t vzf_count_rc(const ResponseBuffer* b, uint32_t length, uint32_t* count);
uint32_t vzf_count_migration(const ResponseBuffer* b, uint32_t length, uint32_t* count);
uint32_t vzf_count_event(const ResponseBuffer* b, uint32_t length, uint32_t* count);
uint32_t vzf_count_ups(const ResponseBuffer* b, uint32_t length, uint32_t* count);
uint32_t vzf_count_tcpip(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_port_settings(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_slp(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_isns(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_sessions(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_mut_nodes(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_portals(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_link_aggr(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_vlans(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_chap(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_node_info(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_lmm(const ResponseBuffer* b, uint32_t* count);
uint32_t vzf_count_stats(const ResponseBuffer* b, uint32_t length, uint8_t kind, uint32_t* count);
uint32_t vzf_count_perf(const ResponseBuffer* b, uint32_t length, uint8_t kind, uint32_t* count);

// Locates by position: 0 and *record written, or 1.
uint32_t vzf_session(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_initiator(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_mut_node(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_portal(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_link_aggr(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_vlan(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_chap(const ResponseBuffer* b, uint32_t index, const void** record);
uint32_t vzf_ups(const ResponseBuffer* b, uint32_t length, uint32_t index, const void** record);
uint32_t vzf_perf(const ResponseBuffer* b, uint32_t length, uint32_t index, uint8_t kind, const void** record);

// The enclosure getters and summary, the model's rules given.
uint32_t vzf_fan_speed(const vzb::EnclRules* r, const EnclInfo* info, uint8_t index, const EnclStatus* status);
uint8_t vzf_fan_status(const EnclInfo* info, uint8_t index, const EnclStatus* status);
uint8_t vzf_psu_status(const EnclInfo* info, uint8_t index, const EnclStatus* status);
uint8_t vzf_temperature(const EnclInfo* info, uint8_t index, const EnclStatus* status);
uint8_t vzf_temperature_present(const EnclInfo* info, uint8_t index);
uint16_t vzf_voltage(const EnclInfo* info, uint8_t index, const EnclStatus* status);
uint8_t vzf_poll_interval(const EnclInfo* info, const EnclStatus* status);
uint32_t vzf_num_fan(const vzb::EnclRules* r, const EnclInfo* info, uint8_t* fans, uint8_t* blowers);
uint32_t vzf_blower_id(const vzb::EnclRules* r, const EnclInfo* info, uint8_t index, uint8_t* id,
                       uint32_t* minimum_speed);
uint32_t vzf_max_frus(const EnclInfo* info, uint8_t type, uint8_t* count);
void vzf_voltage_location(const vzb::EnclRules* r, char* text, uint32_t size, const EnclInfo* info, uint8_t index);
uint32_t vzf_summary(const vzb::EnclRules* r, const EnclInfo* info, const EnclStatus* status, const uint8_t* setting,
                     char* state, uint32_t state_size, char* detail, uint16_t detail_size, uint8_t battery_count,
                     const uint8_t* battery_status);

}  // extern "C"
