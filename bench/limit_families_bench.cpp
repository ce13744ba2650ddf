// The limit comparison, continued for the activity, network, enclosure, SAS
// topology and statistics families: each count and locate against a bare
// hand loop over the same buffer (the same checks, only the loads the walk
// needs), each text against one snprintf of the same final text. Both sides
// are checked to agree before timing; the counter `ratio` is library time
// over bare time. The bare functions are kept out of line, as the library's
// are (and not specialised for their arguments), so a constant-time call
// compares with a call and not with inlined code; the locates hand their
// record out through a pointer, as the library's do. Run as limit_bench.cpp says (filter Limit).
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "activity_records.h"
#include "encl_power_records.h"
#include "encl_records.h"
#include "floor.h"
#include "keep.h"
#include "limit.h"
#include "misc_records.h"
#include "network_records.h"
#include "ports_records.h"
#include "vzdecode.h"

namespace {

using namespace vzb;

#define BARE __attribute__((noinline, noclone))

// The sizes of a family whose ids or positions are single bytes: 255 keys,
// and one value left over for the key that is not found.
constexpr int64_t kByteSizes[] = {100, 255};
void byte_sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : kByteSizes) b->Arg(n);
    b->UseManualTime();
}

uint32_t u32(int64_t v) { return static_cast<uint32_t>(v); }

// ---- activity: progress and event counts, the migration locate -----------

// The fixed-size counts against the floor's: the buffer checks, the
// whole-record rule where the family has it, then dataLength / R.
template <uint32_t R>
void fixed_count_case(benchmark::State& state, CountFn lib, CountFn bare) {
    const vzt::Bytes b = vzt::progress_buffer(R, u32(state.range(0)));
    count_case_of(state, b, state.range(0), lib, bare);
}

void BM_LimitCountRebuildProgress(benchmark::State& s) { fixed_count_case<24>(s, decod_getBufferCountRebuildProgress, vzf_count_rebuild); }
void BM_LimitCountRCProgress(benchmark::State& s) { fixed_count_case<8>(s, decod_getBufferCountRCProgress, vzf_count_rc); }
void BM_LimitCountMigrationProg(benchmark::State& s) { fixed_count_case<160>(s, decod_getBufferCountMigrationProg, vzf_count_migration); }
void BM_LimitCountEventInfo(benchmark::State& s) { fixed_count_case<64>(s, decod_getBufferCountEventInfo, vzf_count_event); }
BENCHMARK(BM_LimitCountRebuildProgress)->Apply(sizes);
BENCHMARK(BM_LimitCountRCProgress)->Apply(sizes);
BENCHMARK(BM_LimitCountMigrationProg)->Apply(sizes);
BENCHMARK(BM_LimitCountEventInfo)->Apply(sizes);

BARE const uint8_t* bare_find_migration(const void* buffer, uint32_t length, uint16_t key, const void* out) {
    return bare_find_fixed(buffer, length, 160, 0, key, out);
}

void BM_LimitLocateMigrationProg(benchmark::State& state) {
    vzt::BufferBuilder bb;
    for (int64_t i = 0; i < state.range(0); ++i) bb.record(vzt::migration_record(static_cast<uint16_t>(i)));
    const vzt::Bytes b = bb.build();
    locate_case(
        state, state.range(0) / 2,
        [&](uint16_t id) {
            return located<MigrationProgressRecord>(
                [&](auto r) { return decod_locateBufferMigrationProg(rb(b), len(b), id, r); });
        },
        [&](uint16_t id) {
            const MigrationProgressRecord* out = nullptr;
            return static_cast<const void*>(bare_find_migration(hidden(b), len(b), id, &out));
        });
}
BENCHMARK(BM_LimitLocateMigrationProg)->Apply(sizes);

// ---- iSCSI lists ----------------------------------------------------------

// A list of n keyed records (key i at key_offset of record i), in an
// exact-size buffer.
vzt::Bytes list_buffer(const Kind& k, uint32_t n, uint32_t key_offset = 0) {
    std::vector<vzt::Record> records;
    for (uint32_t i = 0; i < n; ++i) records.push_back(vzt::keyed_record(k.size, key_offset, static_cast<uint16_t>(i)));
    return vzt::exact_buffer(vzt::list_data({k.count_at, k.width, k.first}, n, records));
}

using ListCount = uint32_t (*)(const ResponseBuffer*, uint32_t*) noexcept;
using BareListCount = uint32_t (*)(const ResponseBuffer*, uint32_t*);
template <const Kind& K>
void list_count_case(benchmark::State& state, ListCount lib, BareListCount bare) {
    count_case_of(state, list_buffer(K, u32(state.range(0))), state.range(0), lib, bare);
}

vzt::Bytes node_info_buffer(uint32_t n) {
    std::vector<vzt::Record> records;
    for (uint32_t i = 0; i < n; ++i) records.push_back(vzt::node_info_record(i % 3));
    return vzt::exact_buffer(vzt::list_data({64, 4, 68}, n, records));
}
vzt::Bytes lmm_buffer(uint32_t n) {
    std::vector<vzt::Record> records;
    for (uint32_t i = 0; i < n; ++i) records.push_back(vzt::lmm_record(static_cast<uint16_t>(i % 3)));
    return vzt::exact_buffer(vzt::list_data({64, 2, 72}, n, records));
}

void BM_LimitCountISCSITcpIpPorts(benchmark::State& s) { list_count_case<kTcpIp>(s, decod_getISCSINumOfTcpIpPorts, vzf_count_tcpip); }
void BM_LimitCountISCSIPortSettings(benchmark::State& s) { list_count_case<kPortSettings>(s, decod_getISCSINumOfPortSettings, vzf_count_port_settings); }
void BM_LimitCountISCSISLPPort(benchmark::State& s) { list_count_case<kSlp>(s, decod_getISCSINumOfSLPPort, vzf_count_slp); }
void BM_LimitCountISCSIISNSPort(benchmark::State& s) { list_count_case<kIsns>(s, decod_getISCSINumOfISNSPort, vzf_count_isns); }
void BM_LimitCountISCSISessions(benchmark::State& s) { list_count_case<kSessions>(s, decod_getISCSINumOfSessions, vzf_count_sessions); }
void BM_LimitCountMutNode(benchmark::State& s) { list_count_case<kMutNodes>(s, decod_getNumOfmutNode, vzf_count_mut_nodes); }
void BM_LimitCountPortal(benchmark::State& s) { list_count_case<kPortals>(s, decod_getNumOfPortal, vzf_count_portals); }
void BM_LimitCountLinkAggr(benchmark::State& s) { list_count_case<kLinkAggr>(s, decod_getLinkAggrNumOfRecords, vzf_count_link_aggr); }
void BM_LimitCountVLAN(benchmark::State& s) { list_count_case<kVlans>(s, decod_getVLANNumOfRecords, vzf_count_vlans); }
void BM_LimitCountChap(benchmark::State& s) { list_count_case<kChap>(s, decod_getChapNumOfRecords, vzf_count_chap); }
void BM_LimitCountNodeInfo(benchmark::State& s) {
    count_case_of(s, node_info_buffer(u32(s.range(0))), s.range(0), decod_getNodeInfoNumOfNode, vzf_count_node_info);
}
void BM_LimitCountLMMEntry(benchmark::State& s) {
    count_case_of(s, lmm_buffer(u32(s.range(0))), s.range(0), decod_getNumOfLMMEntry, vzf_count_lmm);
}
BENCHMARK(BM_LimitCountISCSITcpIpPorts)->Apply(sizes);
BENCHMARK(BM_LimitCountISCSIPortSettings)->Apply(sizes);
BENCHMARK(BM_LimitCountISCSISLPPort)->Apply(sizes);
BENCHMARK(BM_LimitCountISCSIISNSPort)->Apply(sizes);
BENCHMARK(BM_LimitCountISCSISessions)->Apply(sizes);
BENCHMARK(BM_LimitCountMutNode)->Apply(sizes);
BENCHMARK(BM_LimitCountPortal)->Apply(sizes);
BENCHMARK(BM_LimitCountLinkAggr)->Apply(sizes);
BENCHMARK(BM_LimitCountVLAN)->Apply(sizes);
BENCHMARK(BM_LimitCountChap)->Apply(sizes);
BENCHMARK(BM_LimitCountNodeInfo)->Apply(sizes);
BENCHMARK(BM_LimitCountLMMEntry)->Apply(sizes);

// Key search: data below the smallest reads as an empty list; the data must
// hold the announced records; then the first record whose key equals the id.
template <const Kind& K, uint32_t KeyOffset>
inline const uint8_t* bare_list_key(const ResponseBuffer* buffer, uint32_t id) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    const uint32_t n = size < K.min ? 0 : ld16(b + K.count_at);
    if (size < K.first - 64 + uint64_t{n} * K.size) return nullptr;
    const uint8_t* r = b + K.first;
    for (uint32_t i = 0; i < n; ++i, r += K.size)
        if (ld16(r + KeyOffset) == id) return r;
    return nullptr;
}
// iSNS: every reason for no record first (short data, an empty list), then
// the announced records.
inline const uint8_t* bare_isns_key(const ResponseBuffer* buffer, uint32_t id) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    if (size < 32) return nullptr;
    const uint32_t n = ld16(b + 68);
    if (n == 0 || size < 8 + uint64_t{n} * 312) return nullptr;
    const uint8_t* r = b + 72;
    for (uint32_t i = 0; i < n; ++i, r += 312)
        if (ld16(r) == id) return r;
    return nullptr;
}

template <class Rec>
using KeyLocate = uint32_t (*)(const ResponseBuffer*, uint32_t, const Rec**);

// Every key (or position) from first in turn, the buffer hidden from the
// optimiser on both sides.
using BareLocate = uint32_t (*)(const ResponseBuffer*, uint32_t, const void**);
template <class Rec>
void list_sweep(benchmark::State& state, const vzt::Bytes& b, KeyLocate<Rec> lib, BareLocate bare, uint32_t first,
                uint32_t miss, int64_t steps) {
    const uint32_t n = u32(state.range(0));
    sweep_case(
        state, first, n, miss, steps,
        [&](uint32_t k) { return located<Rec>([&](const Rec** r) { return hide(lib)(hidden(b), k, r); }); },
        [&](uint32_t k) {
            const void* r = nullptr;
            return hide(bare)(hidden(b), k, &r) == 0 ? r : nullptr;
        });
}

void BM_LimitLocateISCSITcpIpData(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kTcpIp, n), decod_locateISCSITcpIpData, through<bare_list_key<kTcpIp, 0>>, 0, n, n / 2);
}
void BM_LimitLocateISCSIPortSetting(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kPortSettings, n, 2), decod_locateISCSIPortSetting, through<bare_list_key<kPortSettings, 2>>, 0,
               n, n / 2);
}
void BM_LimitLocateISCSISLPData(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kSlp, n, 6), decod_locateISCSISLPData, through<bare_list_key<kSlp, 6>>, 0, n, n / 2);
}
void BM_LimitLocateISCSIISNSData(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kIsns, n), decod_locateISCSIISNSData, through<bare_isns_key>, 0, n, n / 2);
}
BENCHMARK(BM_LimitLocateISCSITcpIpData)->Apply(sizes);
BENCHMARK(BM_LimitLocateISCSIPortSetting)->Apply(sizes);
BENCHMARK(BM_LimitLocateISCSISLPData)->Apply(sizes);
BENCHMARK(BM_LimitLocateISCSIISNSData)->Apply(sizes);

// Positions counted from 0 (sessions, initiators) or from 1 (the others),
// against the floor's locates.
void BM_LimitLocateISCSISessionData(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kSessions, n), decod_locateISCSISessionData, vzf_session, 0, n, 1);
}
void BM_LimitLocateBufferInitiator(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(kInitiators, n), decod_locateBufferInitiator, vzf_initiator, 0, n, 1);
}
template <const Kind& K, class Rec>
void from1_case(benchmark::State& s, KeyLocate<Rec> lib, BareLocate bare) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, list_buffer(K, n), lib, bare, 1, 0, 1);
}
void BM_LimitLocateMutNodeRecord(benchmark::State& s) { from1_case<kMutNodes>(s, decod_locateMutNodeRecord, vzf_mut_node); }
void BM_LimitLocatePortalRecord(benchmark::State& s) { from1_case<kPortals>(s, decod_locatePortalRecord, vzf_portal); }
void BM_LimitLocateLinkAggrRecord(benchmark::State& s) { from1_case<kLinkAggr>(s, decod_locateLinkAggrRecord, vzf_link_aggr); }
void BM_LimitLocateVLANRecord(benchmark::State& s) { from1_case<kVlans>(s, decod_locateVLANRecord, vzf_vlan); }
void BM_LimitLocateChapRecord(benchmark::State& s) { from1_case<kChap>(s, decod_locateChapRecord, vzf_chap); }
BENCHMARK(BM_LimitLocateISCSISessionData)->Apply(sizes);
BENCHMARK(BM_LimitLocateBufferInitiator)->Apply(sizes);
BENCHMARK(BM_LimitLocateMutNodeRecord)->Apply(sizes);
BENCHMARK(BM_LimitLocatePortalRecord)->Apply(sizes);
BENCHMARK(BM_LimitLocateLinkAggrRecord)->Apply(sizes);
BENCHMARK(BM_LimitLocateVLANRecord)->Apply(sizes);
BENCHMARK(BM_LimitLocateChapRecord)->Apply(sizes);

// Walked records: every reason for no record first, the announced records
// (each of one entry), then a step over each record before the position by
// its own size, fixed + entry_size * max(E, 1); a record that leaves the
// data ends the walk.
template <uint32_t Fixed, uint32_t CountAt, uint32_t Width, uint32_t Entry>
BARE const uint8_t* bare_walked(const ResponseBuffer* buffer, const Kind& k, uint32_t index) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    if (size < k.min) return nullptr;
    const uint32_t n = announced(b, k);
    if (n == 0 || index >= n || size < k.first - 64 + uint64_t{n} * k.size) return nullptr;
    const uint64_t end = 64 + uint64_t{size};
    uint64_t pos = k.first;
    for (uint32_t i = 0;; ++i) {
        if (pos + CountAt + Width > end) return nullptr;
        const uint64_t e = Width == 2 ? ld16(b + pos + CountAt) : ld32(b + pos + CountAt);
        const uint64_t s = Fixed + uint64_t{Entry} * (e > 1 ? e : 1);
        if (s > end - pos) return nullptr;
        if (i == index) return b + pos;
        pos += s;
    }
}
inline const uint8_t* bare_node_info(const ResponseBuffer* b, uint32_t i) { return bare_walked<296, 288, 4, 16>(b, kNodeInfo, i); }
inline const uint8_t* bare_lmm(const ResponseBuffer* b, uint32_t i) { return bare_walked<264, 258, 2, 8>(b, kLmm, i); }

void BM_LimitLocateNodeInfoData(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, node_info_buffer(n), decod_locateNodeInfoData, through<bare_node_info>, 0, n, n / 2);
}
void BM_LimitLocateBufferLMMEntry(benchmark::State& s) {
    const uint32_t n = u32(s.range(0));
    list_sweep(s, lmm_buffer(n), decod_locateBufferLMMEntry, through<bare_lmm>, 0, n, n / 2);
}
BENCHMARK(BM_LimitLocateNodeInfoData)->Apply(sizes);
BENCHMARK(BM_LimitLocateBufferLMMEntry)->Apply(sizes);

// ---- network settings -----------------------------------------------------

// Kind 4: one block of n entries; every entry key in turn.
BARE const uint8_t* bare_settings4(const ResponseBuffer* buffer, uint32_t length, uint32_t block, uint32_t key,
                                   const void* out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d) || d.size < 8) return nullptr;
    const uint8_t* p = d.b + 64;
    if (ld16(p) != 4 || ld16(p + 4) != block) return nullptr;
    const uint32_t n = ld16(p + 6);
    for (uint64_t i = 0, off = 8; i < n; ++i, off += 152) {
        if (off + 152 > d.size) return nullptr;
        if (ld16(p + off) == key) return p + off;
    }
    return nullptr;
}

// Kinds 5 and 7: every block, the last whose kind and block key match and
// whose first entry has the entry key.
BARE const uint8_t* bare_settings57(const ResponseBuffer* buffer, uint32_t length, uint16_t kind, uint32_t block,
                                    uint32_t key, const void* out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d)) return nullptr;
    const uint8_t* p = d.b + 64;
    const uint8_t* found = nullptr;
    for (uint64_t off = 0; off + 6 <= d.size; off += 4 + uint64_t{ld16(p + off + 2)}) {
        if (ld16(p + off) != kind || ld16(p + off + 4) != block) continue;
        const uint64_t e = off + 8;
        if (e + 144 <= d.size && ld16(p + e) == key) found = p + e;
    }
    return found;
}

void BM_LimitLocateNetworkSettings4(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    std::vector<uint16_t> keys;
    for (uint32_t i = 0; i < n; ++i) keys.push_back(static_cast<uint16_t>(i));
    vzt::BufferBuilder bb;
    bb.tagged(4, 9, vzt::settings_entries(static_cast<uint16_t>(n), keys, vzt::kSettingsEntry4));
    const vzt::Bytes b = bb.build();
    sweep_case(
        state, 0, n, n, n / 2,
        [&](uint32_t k) {
            return located<NetworkSettingsEntry>(
                [&](auto r) { return decod_locateNetworkSettings(hidden(b), len(b), 4, unknown(9u), k, r); });
        },
        [&](uint32_t k) {
            const NetworkSettingsEntry* out = nullptr;
            return static_cast<const void*>(bare_settings4(hidden(b), len(b), unknown(9u), k, unknown(&out)));
        });
}
// n blocks of kind 5, block i holding entry key i: every block in turn (the
// walk always runs to the end).
void BM_LimitLocateNetworkSettings5(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    vzt::BufferBuilder bb;
    for (uint32_t i = 0; i < n; ++i)
        bb.tagged(5, static_cast<uint16_t>(i), vzt::settings_entries(1, {static_cast<uint16_t>(i)}, vzt::kSettingsEntry));
    const vzt::Bytes b = bb.build();
    sweep_case(
        state, 0, n, n, n,
        [&](uint32_t k) {
            return located<NetworkSettingsEntry>(
                [&](auto r) { return decod_locateNetworkSettings(hidden(b), len(b), unknown<uint16_t>(5), k, k, r); });
        },
        [&](uint32_t k) {
            const NetworkSettingsEntry* out = nullptr;
            return static_cast<const void*>(bare_settings57(hidden(b), len(b), unknown<uint16_t>(5), k, k, unknown(&out)));
        });
}
BENCHMARK(BM_LimitLocateNetworkSettings4)->Apply(sizes);
BENCHMARK(BM_LimitLocateNetworkSettings5)->Apply(sizes);

// ---- enclosure records ------------------------------------------------------

// Information records of 40 bytes (extraLength 32), ids 0 .. n-1 (cut to a
// byte for the counts beyond 255).
vzt::Bytes encl_buffer(uint32_t n) {
    std::vector<vzt::Record> records;
    for (uint32_t i = 0; i < n; ++i) records.push_back(vzt::encl_info({.id = static_cast<uint8_t>(i)}));
    return vzt::encl_info_buffer(records);
}

// Records over recordsLength, bounded by the data.
inline uint64_t encl_limit(const Bare& d) {
    const uint32_t r = ld32(d.b + 32);
    return r < d.size ? r : d.size;
}
BARE uint32_t bare_count_encl(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) {
    Bare d;
    if (!bare_check(buffer, length, count, &d)) return 1;
    const uint64_t limit = encl_limit(d);
    const uint8_t* p = d.b + 64;
    uint32_t n = 0;
    for (uint64_t off = 0; off < limit && off + 8 <= d.size; off += 8u + p[off + 7]) ++n;
    *count = n;
    return 0;
}
BARE const uint8_t* bare_find_encl(const ResponseBuffer* buffer, uint32_t length, uint8_t id, const void* out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d)) return nullptr;
    const uint64_t limit = encl_limit(d);
    const uint8_t* p = d.b + 64;
    for (uint64_t off = 0; off + 8 <= limit;) {
        const uint64_t s = 8u + p[off + 7];
        if (off + s > limit) return nullptr;
        if (s > 15 && p[off + 15] >= id) return p + off;
        off += s;
    }
    return nullptr;
}

void BM_LimitCountEnclInfo(benchmark::State& s) {
    count_case_of(s, encl_buffer(u32(s.range(0))), s.range(0), decod_getBufferCountEnclInfo, bare_count_encl);
}
void BM_LimitLocateEnclInfo(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    const vzt::Bytes b = encl_buffer(n);
    sweep_case(
        state, 0, n, n, n / 2,
        [&](uint32_t k) {
            return located<EnclInfo>(
                [&](auto r) { return decod_locateBufferEnclInfo(hidden(b), len(b), static_cast<uint8_t>(k), r); });
        },
        [&](uint32_t k) {
            const EnclInfo* out = nullptr;
            return static_cast<const void*>(bare_find_encl(hidden(b), len(b), static_cast<uint8_t>(k), &out));
        });
}
BENCHMARK(BM_LimitCountEnclInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocateEnclInfo)->Apply(byte_sizes);

// UPS status records: 96 bytes each, located by position (the floor's).
void BM_LimitCountUPSStatus(benchmark::State& s) {
    const vzt::Bytes b = vzt::ups_buffer(std::vector<vzt::UpsFields>(static_cast<size_t>(s.range(0))));
    count_case_of(s, b, s.range(0), decod_getBufferCountUPSStatus, vzf_count_ups);
}
void BM_LimitLocateUPSStatus(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    const vzt::Bytes b = vzt::ups_buffer(std::vector<vzt::UpsFields>(n));
    sweep_case(
        state, 0, n, n, 1,
        [&](uint32_t k) {
            return located<UpsStatus>([&](auto r) { return hide(decod_locateBufferUPSStatus)(hidden(b), len(b), k, r); });
        },
        [&](uint32_t k) {
            const void* out = nullptr;
            return hide(vzf_ups)(hidden(b), len(b), k, &out) == 0 ? out : nullptr;
        });
}
BENCHMARK(BM_LimitCountUPSStatus)->Apply(sizes);
BENCHMARK(BM_LimitLocateUPSStatus)->Apply(sizes);

// ---- SAS topology -----------------------------------------------------------

const SasTopology* topo(const vzt::Bytes& t) {
    const SasTopology* p = reinterpret_cast<const SasTopology*>(t.data());
    keep(p);
    return p;
}

// Enclosure k (from 1): at most k blocks, never past the count, each at
// least its head long.
BARE void bare_sas_encl(uint8_t k, const SasTopology* topology, SasEnclosureInfo* info) {
    if (k == 0 || topology == nullptr || info == nullptr) return;
    const uint8_t* t = reinterpret_cast<const uint8_t*>(topology);
    const uint32_t count = t[0];
    uint64_t off = 8;
    for (uint32_t e = 0; e < count && e < k; ++e) {
        const uint8_t* block = t + off;
        const uint32_t length = ld32(block);
        if (length < 56) return;
        if (block[8] == k - 1) {
            info->index = block[8];
            info->field = block[16];
            std::memcpy(info->values, block + 24, 32);
            return;
        }
        off += length;
    }
}

// n enclosure blocks with no units, enclosure i with index i and value i + 1.
void BM_LimitSASTopologyEnclInfo(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    std::vector<vzt::sas::Enclosure> es(n);
    for (uint32_t i = 0; i < n; ++i) {
        es[i].index = static_cast<uint8_t>(i);
        es[i].values[0] = i + 1;
    }
    const vzt::Bytes t = vzt::sas::topology(es);
    auto answer = [&t](auto fn) {
        return [&t, fn](uint32_t k) {
            SasEnclosureInfo info{};
            fn(static_cast<uint8_t>(k), topo(t), &info);
            keep_memory(&info);
            return info.values[0];
        };
    };
    sweep_case(
        state, 1, n, 0, n / 2,
        answer([](uint8_t k, const SasTopology* p, SasEnclosureInfo* i) { decod_getSASTopologyEnclInfo(k, p, i); }),
        answer(bare_sas_encl));
}
BENCHMARK(BM_LimitSASTopologyEnclInfo)->Apply(byte_sizes);

// The connections of port (e, u, p): the walk of enclosures, units and port
// items with the library's checks, up to the port asked for.
BARE uint8_t bare_sas_connections(uint8_t enclosure, uint8_t unit, uint8_t port, SasConnectionEntry* entries,
                                  const SasTopology* topology) {
    const uint8_t* t = reinterpret_cast<const uint8_t*>(topology);
    const uint32_t count = t[0];
    uint64_t off = 8;
    for (uint32_t e = 0; e < count; ++e) {
        const uint8_t* eb = t + off;
        const uint64_t elen = ld32(eb);
        if (elen < 56) return 0;
        uint64_t uoff = 56;
        for (uint32_t u = 0, units = eb[11]; u < units; ++u) {
            if (uoff > elen || elen - uoff < 4) return 0;
            const uint8_t* ub = eb + uoff;
            const uint64_t ulen = ld32(ub);
            if (ulen < 24 || ulen > elen - uoff) return 0;
            uint64_t poff = 24;
            for (uint32_t p = 0, ports = ub[18]; p < ports; ++p) {
                if (poff > ulen || ulen - poff < 32) return 0;
                const uint8_t* item = ub + poff;
                const uint32_t links = item[9] == 0xFF ? 0 : item[9];
                const uint64_t isize = 32 + uint64_t{links} * 16;
                if (isize > ulen - poff) return 0;
                if (e + 1 == enclosure && u + 1 == unit && p + 1 == port) {
                    uint32_t w = 0;
                    if (links == 0) {
                        SasConnectionEntry& s = entries[w++];
                        s = SasConnectionEntry{};
                        s.status = item[9] == 0 ? 3 : 2;
                        s.enclosure = enclosure;
                        s.unit = unit;
                        s.port = port;
                    } else {
                        for (uint32_t i = 0; i < links && w < VZ_SAS_MAX_CONNECTIONS; ++i) {
                            const uint8_t* l = item + 32 + 16 * i;
                            SasConnectionEntry& s = entries[w++];
                            s = SasConnectionEntry{};
                            s.status = item[2] == 2 && l[9] == 2 ? 1 : 0;
                            s.enclosure = enclosure;
                            s.unit = unit;
                            s.port = port;
                            s.link = l[4];
                            s.attached_enclosure = static_cast<uint8_t>(l[0] + 1);
                            s.attached_unit = static_cast<uint8_t>(l[6] + 1);
                            s.attached_port = static_cast<uint8_t>(l[8] + 1);
                            s.port_field = item[1];
                        }
                    }
                    return static_cast<uint8_t>(w);
                }
                poff += isize;
            }
            uoff += ulen;
        }
        off += elen;
    }
    return 0;
}

// n ports of one link each, in units of at most 250 ports, four units to an
// enclosure; every port in turn.
void BM_LimitSASTopologyConnectionInfo(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    constexpr uint32_t kPorts = 250, kUnits = 4;
    std::vector<vzt::sas::Enclosure> es;
    std::vector<uint32_t> where;  // e << 16 | u << 8 | p, each from 1
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t u = i / kPorts, e = u / kUnits;
        if (es.size() <= e) es.emplace_back().index = static_cast<uint8_t>(e);
        if (es[e].units.size() <= u % kUnits) es[e].units.emplace_back();
        es[e].units[u % kUnits].ports.push_back(
            {.field = static_cast<uint8_t>(i), .kind = 2, .links = {{.port = static_cast<uint8_t>(i), .kind = 2, .field = 7}}});
        where.push_back((e + 1) << 16 | (u % kUnits + 1) << 8 | (i % kPorts + 1));
    }
    const vzt::Bytes t = vzt::sas::topology(es);
    // The answer: the entries' bytes folded with their number.
    auto answer = [&](auto fn) {
        return [&t, &where, fn](uint32_t i) -> uint64_t {
            const uint32_t w = i < where.size() ? where[i] : 0;
            SasConnectionEntry entries[VZ_SAS_MAX_CONNECTIONS] = {};
            const uint8_t c = fn(static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w),
                                 entries, topo(t));
            keep_memory(entries);
            uint64_t v = 0;
            std::memcpy(&v, &entries[0], 8);
            return c == 0 ? 0 : v ^ (uint64_t{entries[0].port_field} << 56) ^ c;
        };
    };
    sweep_case(
        state, 0, n, n, n / 2,
        answer([](uint8_t e, uint8_t u, uint8_t p, SasConnectionEntry* out, const SasTopology* tp) {
            uint8_t c = 0;
            decod_getSASTopologyConnectionInfo(e, u, p, out, &c, tp);
            return c;
        }),
        answer(bare_sas_connections));
}
BENCHMARK(BM_LimitSASTopologyConnectionInfo)->Apply(sizes);

// ---- statistics and associations -------------------------------------------

// The statistics (the floor's checks in their order, bare_open_stats); the
// kind comes to both sides as a value the optimiser cannot know.
// Kind 1: 104-byte records; kind 2: 96 bytes, or 256 bytes keyed by a u16 in
// the wide format; kind 3: 96 bytes. The narrow records' key is one byte.
BARE const uint8_t* bare_find_stats(const ResponseBuffer* buffer, uint32_t length, uint32_t id, uint8_t kind,
                                    const void* out) {
    Bare d;
    if (bare_open_stats(buffer, length, out, kind, &d) == nullptr) return nullptr;
    const bool wide = kind == 2 && d.size >= 4 && ld16(d.b + 66) == 256;
    const uint32_t record = wide ? 256 : kind == 1 ? 104 : 96;
    const uint32_t n = ld16(d.b + 64);
    uint64_t off = 8;
    for (uint32_t i = 0; i < n && off + record <= d.size; ++i, off += record) {
        const uint8_t* r = d.b + 64 + off;
        if ((wide ? ld16(r) : r[0]) >= id) return r;
    }
    return nullptr;
}
vzt::Bytes wide_stats(uint32_t n) {
    std::vector<uint16_t> keys;
    for (uint32_t i = 0; i < n; ++i) keys.push_back(static_cast<uint16_t>(i));
    return vzt::stats_buffer(static_cast<uint16_t>(n), vzt::kStatsWideFormat, 256, keys, 2);
}
void BM_LimitCountStats(benchmark::State& s) {
    count_case_of(
        s, wide_stats(u32(s.range(0))), s.range(0),
        [](const ResponseBuffer* b, uint32_t l, uint32_t* c) { return decod_getBufferCountStats(b, l, unknown<uint8_t>(2), c); },
        [](const ResponseBuffer* b, uint32_t l, uint32_t* c) { return vzf_count_stats(b, l, unknown<uint8_t>(2), c); });
}
void BM_LimitLocateStatistics(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    const vzt::Bytes b = wide_stats(n);
    sweep_case(
        state, 0, n, n, n / 2,
        [&](uint32_t k) {
            return located<StatsRecord>(
                [&](auto r) { return decod_locateBufferStatistics(hidden(b), len(b), k, unknown<uint8_t>(2), r); });
        },
        [&](uint32_t k) {
            const StatsRecord* out = nullptr;
            return static_cast<const void*>(bare_find_stats(hidden(b), len(b), k, unknown<uint8_t>(2), &out));
        });
}
BENCHMARK(BM_LimitCountStats)->Apply(sizes);
BENCHMARK(BM_LimitLocateStatistics)->Apply(sizes);

// Performance statistics, measured on kind 2 (the floor's count and locate).
void BM_LimitCountPerfStats(benchmark::State& s) {
    count_case_of(
        s, vzt::perf_buffer(10, static_cast<uint16_t>(s.range(0)), 3), s.range(0),
        [](const ResponseBuffer* b, uint32_t l, uint32_t* c) {
            return decod_getBufferCountPerfStats(b, l, unknown<uint8_t>(2), c);
        },
        [](const ResponseBuffer* b, uint32_t l, uint32_t* c) { return vzf_count_perf(b, l, unknown<uint8_t>(2), c); });
}
void BM_LimitLocatePerfStats(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    const vzt::Bytes b = vzt::perf_buffer(10, static_cast<uint16_t>(n), 3);
    sweep_case(
        state, 0, n, n, 1,
        [&](uint32_t k) {
            return located<PerfStatsRecord>(
                [&](auto r) { return hide(decod_locateBufferPerfStats)(hidden(b), len(b), k, unknown<uint8_t>(2), r); });
        },
        [&](uint32_t k) {
            const void* out = nullptr;
            return hide(vzf_perf)(hidden(b), len(b), k, unknown<uint8_t>(2), &out) == 0 ? out : nullptr;
        });
}
BENCHMARK(BM_LimitCountPerfStats)->Apply(sizes);
BENCHMARK(BM_LimitLocatePerfStats)->Apply(sizes);

// Associations: the records in order, 24 bytes apart, each inside the data;
// the first whose outer key matches, whose entry count is not 0 and whose
// entry has the inner key.
BARE const uint8_t* bare_assn(const ResponseBuffer* buffer, uint16_t outer, uint16_t inner) {
    if (buffer == nullptr) return nullptr;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
    const uint32_t size = ld32(b + 36);
    if (size < 4) return nullptr;
    const uint32_t n = ld32(b + 64);
    uint64_t off = 4;
    for (uint32_t i = 0; i < n; ++i, off += 24) {
        if (off + 24 > size) return nullptr;
        const uint8_t* r = b + 64 + off;
        if (ld16(r) != outer || ld16(r + 2) == 0) continue;
        if (ld16(r + 8) == inner) return r + 8;
    }
    return nullptr;
}
// Record i joins outer key i to inner key i + 1.
void BM_LimitLocateAssnPrecise(benchmark::State& state) {
    const uint32_t n = u32(state.range(0));
    std::vector<vzt::Assn> records;
    for (uint32_t i = 0; i < n; ++i) records.push_back({static_cast<uint16_t>(i), 1, static_cast<uint16_t>(i + 1)});
    const vzt::Bytes b = vzt::assn_buffer(records);
    sweep_case(
        state, 0, n, n, n / 2,
        [&](uint32_t k) {
            return located<AssnEntry>([&](auto r) {
                return decod_locateBufferAssnPrecise(hidden(b), r, static_cast<uint16_t>(k), static_cast<uint16_t>(k + 1));
            });
        },
        [&](uint32_t k) {
            return static_cast<const void*>(bare_assn(hidden(b), static_cast<uint16_t>(k), static_cast<uint16_t>(k + 1)));
        });
}
BENCHMARK(BM_LimitLocateAssnPrecise)->Apply(sizes);

// ---- texts against one snprintf ---------------------------------------------

void BM_LimitTextEventSpecificData(benchmark::State& state) {
    vzt::Event e;
    for (uint32_t i = 0; i < 32; ++i) e.specific[i] = static_cast<uint8_t>(0x11 * i + 3);
    const vzt::Bytes r = vzt::event_record(e).bytes();
    const auto* event = reinterpret_cast<const EventRecord*>(r.data());
    bytes_text_case(
        state, r.data() + 16,
        [event](char* buf, const uint8_t*) {
            const EventRecord* p = event;
            keep(p);
            decod_getStrEventSpecificData(buf, 128, p);
        },
        [](char* buf, const uint8_t* s) {
            std::snprintf(buf, 128,
                          "%02X%02X%02X%02X%02X%02X%02X%02X %02X%02X%02X%02X%02X%02X%02X%02X "
                          "%02X%02X%02X%02X%02X%02X%02X%02X %02X%02X%02X%02X%02X%02X%02X%02X",
                          s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14],
                          s[15], s[16], s[17], s[18], s[19], s[20], s[21], s[22], s[23], s[24], s[25], s[26], s[27],
                          s[28], s[29], s[30], s[31]);
        });
}
BENCHMARK(BM_LimitTextEventSpecificData)->UseManualTime();

constexpr uint8_t kIsid[6] = {0x80, 0x12, 0x34, 0xAB, 0xCD, 0xEF};
void BM_LimitTextISCSISessionISID(benchmark::State& state) {
    bytes_text_case(
        state, kIsid, [](char* buf, const uint8_t* s) { decod_getStringISCSISessionISID(buf, 128, s); },
        [](char* buf, const uint8_t* s) {
            std::snprintf(buf, 128, "%02x%02x%02x%02x%02x%02x", s[0], s[1], s[2], s[3], s[4], s[5]);
        });
}
BENCHMARK(BM_LimitTextISCSISessionISID)->UseManualTime();

// A number text: lib(buf, v) against bare(buf, v), the value hidden.
template <class Lib, class BareF>
void number_text_case(benchmark::State& state, uint64_t value, Lib lib, BareF bare) {
    auto behind = [value](auto write) {
        return [value, write](char* buf) {
            uint64_t v = value;
            keep(v);
            write(buf, v);
        };
    };
    text_case(state, behind(lib), behind(bare));
}

void BM_LimitTextFCu64(benchmark::State& state) {
    number_text_case(
        state, 12345678901234567890u, [](char* buf, uint64_t v) { decod_getStringFCu64(buf, 128, v); },
        [](char* buf, uint64_t v) { std::snprintf(buf, 128, "%" PRIu64, v); });
}
BENCHMARK(BM_LimitTextFCu64)->UseManualTime();

void BM_LimitTextFCLoggedInDevicePortId(benchmark::State& state) {
    number_text_case(
        state, 0x0A1B2C,
        [](char* buf, uint64_t v) { decod_getStringFCLoggedInDevicePortId(buf, 128, static_cast<uint32_t>(v)); },
        [](char* buf, uint64_t v) {
            std::snprintf(buf, 128, "0x%02x%02x%02x", unsigned(v >> 16 & 0xFF), unsigned(v >> 8 & 0xFF),
                          unsigned(v & 0xFF));
        });
}
BENCHMARK(BM_LimitTextFCLoggedInDevicePortId)->UseManualTime();

// snprintf has no grouping in the C locale; for a value of seven digits one
// snprintf of its three groups is the same text.
void BM_LimitTextStatsNumber(benchmark::State& state) {
    number_text_case(
        state, 1234567, [](char* buf, uint64_t v) { decod_getStringStatsNumber(v, buf, 128); },
        [](char* buf, uint64_t v) {
            std::snprintf(buf, 128, "%llu,%03llu,%03llu", static_cast<unsigned long long>(v / 1000000),
                          static_cast<unsigned long long>(v / 1000 % 1000), static_cast<unsigned long long>(v % 1000));
        });
}
BENCHMARK(BM_LimitTextStatsNumber)->UseManualTime();

void BM_LimitTextPowerSavingTime(benchmark::State& state) {
    number_text_case(
        state, 30, [](char* buf, uint64_t v) { decod_getStringPowerSavingTime(buf, 128, static_cast<uint16_t>(v)); },
        [](char* buf, uint64_t v) { std::snprintf(buf, 128, "%d minutes", static_cast<int>(v)); });
}
BENCHMARK(BM_LimitTextPowerSavingTime)->UseManualTime();

// The event time stamp: the date-and-time text of a 32-bit stamp.
constexpr int64_t kStamp = 1709802303;  // Mar 7, 2024 09:05:03 UTC
void BM_LimitTextEventTimeStamp(benchmark::State& state) {
    setenv("TZ", "UTC", 1);  // the same text on every host
    number_text_case(
        state, kStamp, [](char* buf, uint64_t v) { decod_getStringEventTimeStamp(buf, 128, static_cast<uint32_t>(v)); },
        [](char* buf, uint64_t v) {
            std::snprintf(buf, 128, "%s %d, %04d %02d:%02d:%02d", "Mar", static_cast<int>(v % 8), 2024, 9, 5, 3);
        });
}
BENCHMARK(BM_LimitTextEventTimeStamp)->UseManualTime();

// The next daily run: the run's date (by one UTC conversion) and its clock.
void BM_LimitTextScheduleTime(benchmark::State& state) {
    number_text_case(
        state, kStamp, [](char* buf, uint64_t v) { decod_getStringScheduleTime(buf, 128, static_cast<int64_t>(v)); },
        [](char* buf, uint64_t v) {
            std::snprintf(buf, 128, "%s %d, %04d 02:05 AM", "Mar", static_cast<int>(v % 8 + 1), 2024);
        });
}
BENCHMARK(BM_LimitTextScheduleTime)->UseManualTime();

// The floors of the two: one conversion of the stamp and one snprintf of its
// fields (what any implementation of the texts must do) against the snprintf
// alone. A library ratio near its floor has nothing left to take away.
template <bool local>
void conversion_floor(benchmark::State& state) {
    setenv("TZ", "UTC", 1);
    static constexpr const char* kMon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    number_text_case(
        state, kStamp,
        [](char* buf, uint64_t v) {
            const std::time_t t = static_cast<std::time_t>(v);
            std::tm tm;
            if (local) localtime_r(&t, &tm);
            else gmtime_r(&t, &tm);
            std::snprintf(buf, 128, "%s %d, %04d %02d:%02d:%02d", kMon[tm.tm_mon], tm.tm_mday, tm.tm_year + 1900,
                          tm.tm_hour, tm.tm_min, tm.tm_sec);
        },
        [](char* buf, uint64_t v) {
            std::snprintf(buf, 128, "%s %d, %04d %02d:%02d:%02d", "Mar", static_cast<int>(v % 8), 2024, 9, 5, 3);
        });
}
void BM_LimitFloorLocalTime(benchmark::State& state) { conversion_floor<true>(state); }
void BM_LimitFloorUTCTime(benchmark::State& state) { conversion_floor<false>(state); }
BENCHMARK(BM_LimitFloorLocalTime)->UseManualTime();
BENCHMARK(BM_LimitFloorUTCTime)->UseManualTime();

}  // namespace
