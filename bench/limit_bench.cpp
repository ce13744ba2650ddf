// The library against the physical limit, in one run: every count and
// locate against a bare hand loop over the same buffer (the same buffer
// checks, only the loads the walk needs), every text against one snprintf
// of the same final text, and the constant-time calls against an empty
// exported call. Before timing, each benchmark checks that both sides give
// the same counts, pointers and texts.
//
// The two sides run in alternating batches inside one benchmark, so a busy
// machine slows both alike; the counter `ratio` is library time over bare
// time (lib_ns and bare_ns are per call). Run pinned, with repetitions:
//     taskset -c 3 vz_bench --benchmark_filter=Limit --benchmark_repetitions=3
//         --benchmark_report_aggregates_only=true
// vz_bench calls the library's objects linked into it; vz_bench_so runs the
// same benchmarks through libvzdecode.so, as callers call, with the bare
// constant-time functions in a shared library of their own (floor.cpp), so
// both sides pay a call into a shared library. limit_table.py makes the
// table of either program's JSON output (--benchmark_out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "array_records.h"
#include "ctrl_records.h"
#include "keep.h"
#include "limit.h"
#include "ld_records.h"
#include "pd_records.h"
#include "vzdecode.h"

namespace {

using namespace vzb;

// Runs of equal ids over tagged records; `whole_only` stops at the first
// record running past the data and makes the first run count always.
template <bool whole_only>
uint32_t bare_count_tagged(const void* buffer, uint32_t length, uint32_t* count) {
    // Each step reads only the length at offset 2 and the id at offset 4 of a record. The count is
    // of runs, not distinct ids: ids 4, 4, 7, 4 give 3.
    Bare d;
    if (!bare_check(buffer, length, count, &d)) return 1;
    const uint8_t* p = d.b + 64;
    // The offset is 64 bits wide, so adding a header and a 16-bit length near the top of a 32-bit
    // size cannot wrap and restart the walk.
    uint64_t off = 0;
    uint32_t n = 0;
    // An id has 16 bits, so the start value 0x10000 equals none of them and the first run counts
    // whatever its id. Starting from 0xFFFF instead, a buffer that opens with id 0xFFFF gets
    // nothing for that run.
    uint32_t previous = whole_only ? 0x10000u : 0xFFFFu, current = 0;
    bool have = false;
    // Six bytes are the 4-byte header and the id behind it, so both loads in the body stay inside
    // the data. Leftover bytes too few for that end the walk, and an empty buffer counts 0.
    while (off + 6 <= d.size) {
        const uint32_t l = ld16(p + off + 2);
        // Without whole_only a last record whose length runs past the data still has its id
        // counted; the step below then takes off beyond d.size and the loop ends.
        if (whole_only && off + 4 + l > d.size) break;
        // A record of length 0 has no id of its own. The last id seen stays current, so such a
        // record does not split a run, and one at the very front counts nothing because have is
        // still false.
        if (l != 0) {
            current = ld16(p + off + 4);
            have = true;
        }
        if (have && current != previous) {
            previous = current;
            ++n;
        }
        // The step is at least 4 bytes even for length 0, so the walk moves on with each record. A
        // record with 58 bytes behind its header moves it by 62.
        off += 4 + l;
    }
    *count = n;
    return 0;
}

// Returns the first record that carries the tag and an id of at least key, so a missing id yields
// the next higher one in buffer order. The out pointer is not written; it is here only for
// bare_check to test, as a library locate is also given a place for its result.
const uint8_t* bare_find_tagged(const void* buffer, uint32_t length, uint16_t tag, uint16_t key, const void* out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d)) return nullptr;
    const uint8_t* p = d.b + 64;
    uint64_t off = 0;
    while (off + 6 <= d.size) {
        // The end of the record is worked out before its tag is looked at, so a record cut off by
        // the end of the data is not returned even if its tag and id match.
        const uint64_t next = off + 4 + ld16(p + off + 2);
        if (next > d.size) return nullptr;
        if (ld16(p + off) == tag && ld16(p + off + 4) >= key) return p + off;
        off = next;
    }
    return nullptr;
}

// Record sizes of the chained kinds at buffer offset pos, 0 when the record
// does not fit before end.
uint64_t bare_cfg_size(const uint8_t* b, uint64_t pos, uint64_t end) {
    // The fixed head takes 120 bytes and something must follow it, so exactly 120 remaining bytes
    // count as no record. Passing this test also covers the loads at offsets 34, 36 and 48.
    if (pos + 120 >= end) return 0;
    const uint8_t* r = b + pos;
    // The list of k 4-byte entries has its first entry inside the 120-byte head: k = 0 and k = 1
    // both give 120, k = 2 gives 124. Blocks of 76 bytes follow, as many as the u16 at offset 36
    // says.
    const uint32_t k = ld32(r + 48);
    // The products are taken in 64 bits, since k is a full 32-bit value from the buffer and 4 * k
    // could wrap in 32.
    uint64_t q = pos + (k == 0 ? 120 : 116 + 4 * uint64_t{k}) + 76 * uint64_t{ld16(r + 36)};
    if (q > end) return 0;
    for (uint32_t i = 0, l = ld16(r + 34); i < l; ++i) {
        // The smallest entry has 208 bytes, so this test must come before the loads at q + 68 and
        // q + 72. After it q + 208 is within end.
        if (q + 208 > end) return 0;
        const uint16_t axles = ld16(b + q + 68), members = ld16(b + q + 72);
        // One axle is already part of the 208 bytes and each further one adds 72: 2 axles give 136
        // + 144 = 280. Zero axles are sized like one.
        uint64_t s = axles <= 1 ? 208 : 136 + 72 * uint64_t{axles};
        // Members beyond one per axle take 48 bytes each: 1 axle with 2 members gives 208 + 48 =
        // 256. The comparison also keeps the 16-bit difference from going negative.
        if (members > axles) s += 48 * uint64_t(members - axles);
        // q is at most end here, so end - q cannot wrap. Adding s only after this test keeps that
        // true for the next entry.
        if (s > end - q) return 0;
        q += s;
    }
    // A size returned here is at least 120, which leaves 0 free to mean that the record does not
    // fit.
    return q - pos;
}
uint64_t bare_spare_size(const uint8_t* b, uint64_t pos, uint64_t end) {
    if (pos + 120 >= end) return 0;
    const uint8_t* r = b + pos;
    const uint32_t k = ld32(r + 48);
    // Only type 2 has a variable list, again with its first entry inside the head. With k = 2 the
    // head is 124 and the whole record 200 bytes; for other types the value at offset 48 is
    // ignored.
    const uint64_t head = r[40] == 2 && k > 0 ? 116 + 4 * uint64_t{k} : 120;
    // This test covers the head alone. Whether the closing 76 bytes also fit is left to
    // bare_chain, which compares the whole size with what remains.
    return pos + head >= end ? 0 : head + 76;
}
uint64_t bare_settings_size(const uint8_t* b, uint64_t pos, uint64_t end) {
    if (pos + 112 > end) return 0;
    // One 4-byte entry is part of the 112 bytes: e = 0 and e = 1 both give 112, e = 3 gives 120.
    // The result may exceed the data left, and bare_chain then refuses the record.
    const uint16_t e = ld16(b + pos + 46);
    return e == 0 ? 112 : 108 + 4 * uint64_t{e};
}

// Steps through whole chained records; stop(pos) ends the walk early.
template <class SizeFn, class Stop>
uint32_t bare_chain(const Bare& d, SizeFn size_of, Stop stop, uint64_t* at, uint64_t* record_size) {
    // Positions count from the start of the buffer, not of the data, so the records lie from 64 up
    // to end. The sum is 64 bits wide because 64 plus a large 32-bit size could wrap.
    const uint64_t end = 64 + uint64_t{d.size};
    uint64_t pos = 64;
    uint32_t n = 0;
    while (pos < end) {
        const uint64_t s = size_of(d.b, pos, end);
        // A size of 0 would keep the walk in place for good, and a size past end would make end -
        // pos wrap on the next round. Either one ends the chain, and the records before it still
        // count.
        if (s == 0 || s > end - pos) break;
        // The stop test runs only on records known to fit whole, so its callback may load a field
        // from the record's head.
        if (stop(pos)) {
            *at = pos;
            *record_size = s;
            return n;
        }
        // n counts the records passed over; the one at which stop ends the walk is not included.
        ++n;
        pos += s;
    }
    *at = 0;
    // Records start at 64, so a position of 0 cannot be a real one and tells the callers that the
    // walk reached its end without a stop. The record_size output is left as it was.
    return n;
}

// Counting is the walk with a stop that says no to each record. The stop is a template argument,
// so the compiler can fold it away and leave the bare stepping.
template <class SizeFn>
uint32_t bare_count_chained(const void* buffer, uint32_t length, uint32_t* count, SizeFn size_of) {
    Bare d;
    if (!bare_check(buffer, length, count, &d)) return 1;
    // bare_chain needs places for a position and a size, but nothing stops this walk, so neither
    // value is used.
    uint64_t at, s;
    *count = bare_chain(d, size_of, [](uint64_t) { return false; }, &at, &s);
    return 0;
}


// ---- buffers ------------------------------------------------------------

vzt::Bytes ctrl_buffer(int64_t n) {
    // Ids run from 0 to n - 1 without repeats, so the number of runs is n, which count_case
    // demands, and id n is missing, which locate_case demands. The cast limits this to 65536
    // records before ids repeat; the largest size used is 10000.
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) b.tagged(vzt::kCtrlInfoTag, static_cast<uint16_t>(i), vzt::Bytes(58));
    return b.build();
}
vzt::Bytes pd_buffer(int64_t n) {
    // One record per id in rising order. The bare searches return the first id at or above the
    // key, so this order makes the record found the one with exactly that id.
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) b.record(vzt::pd_info_record({.id = static_cast<uint16_t>(i)}));
    return b.build();
}
vzt::Bytes ld_buffer(int64_t n) {
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) b.record(vzt::ld_info_record(static_cast<uint16_t>(i)));
    return b.build();
}
vzt::Bytes cfg_buffer(int64_t n) {
    // One description serves for all records and only its id changes in the loop, so the records
    // differ in nothing else that is set here.
    vzt::CfgArray a;
    a.pds = {{1, vzt::kPdOnlineMember, 1000, 1000}, {2, vzt::kPdOnlineMember, 1000, 1000}};
    a.lds = {{.id = 0, .members_per_axle = {2}}};
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) {
        a.id = static_cast<uint16_t>(i);
        b.record(vzt::cfg_record(a));
    }
    return b.build();
}
vzt::Bytes spare_buffer(int64_t n) {
    vzt::BufferBuilder b;
    // Each spare names two arrays, which gives the records a list to be sized by rather than the
    // fixed head alone.
    for (int64_t i = 0; i < n; ++i)
        b.record(vzt::spare_record({.id = static_cast<uint16_t>(i), .type = vzt::kSpareDedicated, .arrays = {1, 2}}));
    return b.build();
}
vzt::Bytes settings_buffer(int64_t n) {
    vzt::BufferBuilder b;
    // Even ids are built with 0 and odd ids with 3, so that the records are not all made alike and
    // the size has to be read from each one.
    for (int64_t i = 0; i < n; ++i) b.record(vzt::da_settings_record(static_cast<uint16_t>(i), i % 2 ? 3 : 0));
    return b.build();
}
vzt::Bytes array_info_buffer(int64_t n) {
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) b.record(vzt::array_info_record(static_cast<uint16_t>(i)));
    return b.build();
}

// ---- counts -------------------------------------------------------------


uint32_t bare_count_ctrl(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return bare_count_tagged<false>(b, l, c); }
// This kind needs whole records, so a last record that is cut off ends the count instead of adding
// to it.
uint32_t bare_count_pd(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return bare_count_tagged<true>(b, l, c); }
uint32_t bare_count_cfg(const ResponseBuffer* b, uint32_t l, uint32_t* c) { return bare_count_chained(b, l, c, bare_cfg_size); }
uint32_t bare_count_spares(const ResponseBuffer* b, uint32_t l, uint32_t* c) {
    // A null count is refused before the buffer is looked at.
    if (c == nullptr) return 1;
    return bare_count_chained(b, l, c, bare_spare_size);
}

// The buffer is a temporary, but it lives until count_case returns, so the batches that hold a
// reference to it inside count_case stay valid. The same goes for the three counts below.
void BM_LimitCountCtrlInfo(benchmark::State& s) { count_case(s, ctrl_buffer(s.range(0)), decod_getBufferCountCtrlInfo, bare_count_ctrl); }
void BM_LimitCountPhyDrvInfo(benchmark::State& s) { count_case(s, pd_buffer(s.range(0)), decod_getBufferCountPhyDrvInfo, bare_count_pd); }
void BM_LimitCountDiskArrayCfg(benchmark::State& s) { count_case(s, cfg_buffer(s.range(0)), decod_getBufferCountDiskArrayCfg, bare_count_cfg); }
void BM_LimitCountSpareInfo(benchmark::State& s) { count_case(s, spare_buffer(s.range(0)), decod_getBufferCountSpareInfo, bare_count_spares); }

// The array ids: one pass listing each id above all before it.
void BM_LimitCountArrayIDs(benchmark::State& state) {
    const int64_t n = state.range(0);
    const vzt::Bytes b = array_info_buffer(n);
    // Neither side is told how much room the list has, so both vectors get an entry for each
    // record before the first call.
    std::vector<uint32_t> lib_ids(static_cast<size_t>(n)), bare_ids(static_cast<size_t>(n));
    auto bare = [&](const ResponseBuffer* buffer, uint32_t length, uint32_t* count, uint32_t* ids) -> uint32_t {
        uint32_t k = 0;
        Bare d;
        // When the check refuses the buffer, the count is 0 and the call still returns 0.
        if (bare_check(buffer, length, ids, &d)) {
            const uint8_t* p = d.b + 64;
            uint32_t wanted = 0;
            // The division drops a partial record at the end. The walk also ends once id 0xFFFF
            // has been listed, as wanted is then 0x10000 and no 16-bit id can follow.
            for (uint32_t i = 0, records = d.size / 184; i < records && wanted <= 0xFFFF; ++i, p += 184) {
                const uint16_t id = ld16(p);
                // wanted is one above the highest id listed so far, so repeats and ids out of
                // order fall out here: 0, 1, 1, 5, 3, 6 lists 0, 1, 5, 6.
                if (id < wanted) continue;
                ids[k++] = id;
                // The sum is made in 32 bits. In 16 bits an id of 0xFFFF would bring wanted back
                // to 0 and let lower ids in again.
                wanted = uint32_t{id} + 1;
            }
        }
        *count = k;
        return 0;
    };
    uint32_t lc = 0, bc = 0;
    decod_getBufferCountArrayIDs(rb(b), len(b), &lc, lib_ids.data());
    bare(rb(b), len(b), &bc, bare_ids.data());
    // The return codes are not looked at. A failed call shows up as a count other than n or as
    // lists that differ.
    if (lc != bc || lc != n || lib_ids != bare_ids) return state.SkipWithError("library and bare loop list differently");
    // fn is copied into the closure, while the buffer and the id arrays are only referred to; they
    // are locals of the benchmark and outlive the timing.
    auto listing = [&b](auto fn, uint32_t* ids) {
        return [&b, fn, ids] {
            uint32_t c = 0;
            uint32_t rc = fn(hidden(b), len(b), &c, ids);
            keep(rc);
            keep(c);
            // The ids are written but not read while timing. Without this the compiler could drop
            // the stores of the inlined bare loop and time less work than the library does.
            keep_memory(ids);
        };
    };
    const int64_t calls = batch(n);
    compare(state, calls, repeated(calls, listing(decod_getBufferCountArrayIDs, lib_ids.data())),
            repeated(calls, listing(bare, bare_ids.data())));
}

// A tagged locate (buffer, length, id, tag, record) against the bare search.
template <class Rec>
using TaggedLocate = uint32_t (*)(const ResponseBuffer*, uint32_t, uint16_t, uint16_t, const Rec**);
template <class Rec>
void tagged_locate_case(benchmark::State& state, const vzt::Bytes& b, TaggedLocate<Rec> fn, uint16_t tag) {
    // Searching from the front for each id in turn passes about n / 2 records on average, which is
    // the step count handed over to size the batch. For n = 100 that is 5000 steps a sweep and 80
    // sweeps; for n = 10000 the quotient is 0 and batch raises it to 1.
    locate_case(
        state, state.range(0) / 2,
        [&](uint16_t id) { return located<Rec>([&](const Rec** r) { return fn(rb(b), len(b), id, tag, r); }); },
        [&](uint16_t id) {
            // Only the address of out matters: bare_check is given a result pointer to test, and
            // the record itself comes back as the return value.
            const Rec* out = nullptr;
            return static_cast<const void*>(bare_find_tagged(hidden(b), len(b), tag, id, &out));
        });
}


void BM_LimitLocateCtrlInfo(benchmark::State& state) {
    tagged_locate_case<CtrlTaggedRecord>(state, ctrl_buffer(state.range(0)), decod_locateBufferCtrlInfo, vzt::kCtrlInfoTag);
}
void BM_LimitLocatePhyDrvInfo(benchmark::State& state) {
    tagged_locate_case<PhyDrvInfo>(state, pd_buffer(state.range(0)), decod_locateBufferPhyDrvInfo, vzt::kPdInfoTag);
}
void BM_LimitLocateLogDrvInfo(benchmark::State& state) {
    // The bare search steps by this size and divides the data by it, so it must equal the length
    // of the records that ld_buffer builds.
    fixed_locate_case<LogDrvInfo>(state, ld_buffer(state.range(0)), decod_locateBufferLogDrvInfo, 200);
}
void BM_LimitLocateNextArrayInfo(benchmark::State& state) {
    // The 184 bytes are the same record size that the bare loop of the array ids steps by.
    fixed_locate_case<ArrayInfo>(state, array_info_buffer(state.range(0)), decod_locateBufferNextArrayInfo, 184);
}

// The first chained record for which key_at(record) >= id.
template <class SizeFn>
const void* bare_find_chained(const vzt::Bytes& b, SizeFn size_of, uint32_t key_off, uint16_t id, const void* out,
                              const void* size_out) {
    Bare d;
    // size_out stands for the second result pointer of a library locate and is only tested for
    // null. The buffer address is hidden here, once per call, so the callers pass the buffer
    // itself.
    if (!bare_check(hidden(b), len(b), out, &d) || size_out == nullptr) return nullptr;
    uint64_t at = 0, s = 0;
    // The walk sizes each record before it compares the id, so a match in a record that does not
    // fit is not found.
    bare_chain(d, size_of, [&](uint64_t pos) { return ld16(d.b + pos + key_off) >= id; }, &at, &s);
    return at == 0 ? nullptr : d.b + at;
}

void BM_LimitLocateSpareInfo(benchmark::State& state) {
    // The buffer has a name here because both lambdas refer to it for as long as locate_case runs.
    const vzt::Bytes b = spare_buffer(state.range(0));
    locate_case(
        state, state.range(0) / 2,
        [&](uint16_t id) {
            uint32_t size = 0;
            return located<SpareInfo>([&](auto r) { return decod_locateBufferSpareInfo(rb(b), len(b), id, r, &size); });
        },
        [&](uint16_t id) {
            const SpareInfo* out = nullptr;
            uint32_t size = 0;
            // The id of a spare record is the u16 at offset 32, unlike the settings records below,
            // which have it at 0.
            return bare_find_chained(b, bare_spare_size, 32, id, &out, &size);
        });
}

void BM_LimitLocateDiskArraySettings(benchmark::State& state) {
    const vzt::Bytes b = settings_buffer(state.range(0));
    locate_case(
        state, state.range(0) / 2,
        [&](uint16_t id) {
            return located<DiskArraySettings>([&](auto r) { return decod_locateBufferDiskArraySettings(rb(b), len(b), id, r); });
        },
        [&](uint16_t id) {
            const DiskArraySettings* out = nullptr;
            // This locate has no size result, so the address of out is given a second time to
            // satisfy the null test on the size pointer.
            return bare_find_chained(b, bare_settings_size, 0, id, &out, &out);
        });
}

// The next-record rule, from each record's offset in turn (0 for the first).
void BM_LimitLocateNextDiskArrayCfg(benchmark::State& state) {
    const int64_t n = state.range(0);
    const vzt::Bytes b = cfg_buffer(n);
    // Entry 0 asks for the first record and entry i for the one after record i - 1. With n records
    // this makes n + 1 entries, and the last of them has to find nothing.
    std::vector<uint32_t> previous{0};
    // The library itself supplies the offsets: each record found is turned into its distance from
    // the buffer start and becomes the next question. A call that fails ends the loop early.
    for (const DiskArrayCfg* r = nullptr; previous.size() <= static_cast<size_t>(n);) {
        uint32_t size = 0;
        if (decod_locateBufferNextDiskArrayCfg(rb(b), len(b), previous.back(), &r, &size) != DECOD_OK) break;
        previous.push_back(static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(r) - b.data()));
    }
    // locate_case calls both sides with each index from 0 to n. With fewer entries previous[i]
    // would read past the end of the vector.
    if (previous.size() != static_cast<size_t>(n) + 1) return state.SkipWithError("library walks too few records");
    locate_case(
        state, n / 2,
        [&](uint16_t i) {
            uint32_t size = 0;
            return located<DiskArrayCfg>(
                [&](auto r) { return decod_locateBufferNextDiskArrayCfg(rb(b), len(b), previous[i], r, &size); });
        },
        [&](uint16_t i) {
            const DiskArrayCfg* out = nullptr;
            Bare d;
            // The cast gives this return the same type as the last one; a lambda without a
            // declared return type needs them to agree.
            if (!bare_check(hidden(b), len(b), &out, &d)) return static_cast<const void*>(nullptr);
            uint64_t at = 0, s = 0;
            const uint32_t prev = previous[i];
            // The first record beyond the previous offset is wanted: 0 gives the record at 64, and
            // 64 gives the one after it. The bare side walks from the front on each call, so call
            // i passes i records.
            bare_chain(d, bare_cfg_size, [prev](uint64_t pos) { return pos > prev; }, &at, &s);
            return at == 0 ? static_cast<const void*>(nullptr) : static_cast<const void*>(d.b + at);
        });
}

// sizes adds the arguments 100, 1000 and 10000 and switches to manual time. Manual time is needed
// because compare reports its own clock readings through SetIterationTime.
BENCHMARK(BM_LimitCountCtrlInfo)->Apply(sizes);
BENCHMARK(BM_LimitCountPhyDrvInfo)->Apply(sizes);
BENCHMARK(BM_LimitCountDiskArrayCfg)->Apply(sizes);
BENCHMARK(BM_LimitCountSpareInfo)->Apply(sizes);
BENCHMARK(BM_LimitCountArrayIDs)->Apply(sizes);
BENCHMARK(BM_LimitLocateCtrlInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocatePhyDrvInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocateLogDrvInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocateNextArrayInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocateSpareInfo)->Apply(sizes);
BENCHMARK(BM_LimitLocateDiskArraySettings)->Apply(sizes);
BENCHMARK(BM_LimitLocateNextDiskArrayCfg)->Apply(sizes);

// ---- constant-time calls against an empty exported call ------------------

// An exported call that does nothing but return.
const char* empty_call() {
    // The library has to supply the call, so that the empty side costs the same way into the
    // library as the side it is compared with. Keeping the result makes it count as used.
    const char* t = decod_getStringNotApplicable();
    keep(t);
    return t;
}

void BM_LimitCountLogDrvInfoO1(benchmark::State& state) {
    const vzt::Bytes b = ld_buffer(100);
    uint32_t c = 0;
    // A call that gave up early would be about as quick as the empty one and pass for a good
    // result, so the count is checked before timing.
    if (decod_getBufferCountLogDrvInfo(rb(b), len(b), &c) != DECOD_OK || c != 100)
        return state.SkipWithError("wrong count");
    // The batch is a fixed number because the other side is a single empty call, with no steps
    // over records to divide by.
    const int64_t calls = 20000;
    compare(state, calls, repeated(calls, counting(decod_getBufferCountLogDrvInfo, b)), repeated(calls, [] { empty_call(); }));
}
BENCHMARK(BM_LimitCountLogDrvInfoO1)->UseManualTime();

// The RAID level names, every code of the table and one outside it in turn.
void BM_LimitStringRAIDLevel(benchmark::State& state) {
    static constexpr uint32_t kLevels[] = {0, 1, 3, 5, 6, 10, 11, 16, 48, 80, 81, 85, 95, 96, 0xFFFF, 7};
    // One code from the table and one outside it are checked by text, so that both outcomes are
    // known to work before they are timed.
    if (std::strcmp(decod_getStringRAIDLevel(96), "RAID60") != 0 || std::strcmp(decod_getStringRAIDLevel(7), "Unknown") != 0)
        return state.SkipWithError("wrong RAID level names");
    const int64_t rounds = 2000;
    // The 16 is the number of entries in kLevels and must change with it, or the times per call
    // come out wrong. As it stands, a batch makes 2000 * 16 = 32000 calls.
    compare(
        state, rounds * 16,
        [&] {
            for (int64_t i = 0; i < rounds; ++i)
                for (uint32_t level : kLevels) {
                    keep(level);
                    const char* t = decod_getStringRAIDLevel(level);
                    keep(t);
                }
        },
        [&] {
            for (int64_t i = 0; i < rounds; ++i)
                for (uint32_t level : kLevels) {
                    // The code is hidden on this side too, although empty_call takes no argument,
                    // so that the two loops differ only in the call.
                    keep(level);
                    empty_call();
                }
        });
}
BENCHMARK(BM_LimitStringRAIDLevel)->UseManualTime();

// The code words not measured above, each over the codes 0 to 255 in turn
// (the table's codes and the ones outside it), against the empty exported
// call; registered as BM_LimitWord/<name>.
using WordFn = const char* (*)(uint32_t);
// The name becomes the last part of the benchmark's name. The function is a wrapper that takes a
// uint32_t, since the library functions differ in parameter type and one pointer type must hold
// them all.
struct Word {
    const char* name;
    WordFn fn;
};
// The casts narrow the code to what each function takes. For the int8_t ones the codes 128 to 255
// arrive as -128 to -1, so 200 becomes -56. The lambdas capture nothing, which is what lets them
// convert to WordFn.
const Word kWords[] = {
    {"Action", [](uint32_t c) { return decod_getStringAction(static_cast<int8_t>(c)); }},
    {"ActiveMode", [](uint32_t c) { return decod_getStringActiveMode(static_cast<uint8_t>(c)); }},
    {"BGAState", [](uint32_t c) { return decod_getStringBGAState(static_cast<uint8_t>(c)); }},
    {"BatteryStatus", [](uint32_t c) { return decod_getStringBatteryStatus(static_cast<uint8_t>(c)); }},
    {"BgaRate", [](uint32_t c) { return decod_getStringBgaRate(static_cast<uint8_t>(c)); }},
    {"BlowerStatus", [](uint32_t c) { return decod_getStringBlowerStatus(static_cast<uint8_t>(c)); }},
    {"ChapFlagType", [](uint32_t c) { return decod_getStringChapFlagType(static_cast<uint32_t>(c)); }},
    {"ControllerDebugLevel", [](uint32_t c) { return decod_getStringControllerDebugLevel(static_cast<uint8_t>(c)); }},
    {"ControllerRole", [](uint32_t c) { return decod_getStringControllerRole(static_cast<uint8_t>(c)); }},
    {"CtrlCmdProtocol", [](uint32_t c) { return decod_getStringCtrlCmdProtocol(static_cast<uint8_t>(c)); }},
    {"CtrlCoercionMethod", [](uint32_t c) { return decod_getStringCtrlCoercionMethod(static_cast<uint8_t>(c)); }},
    {"DaemonStartupType", [](uint32_t c) { return decod_getStringDaemonStartupType(static_cast<uint8_t>(c)); }},
    {"DaemonStatus", [](uint32_t c) { return decod_getStringDaemonStatus(static_cast<uint8_t>(c)); }},
    {"Detection", [](uint32_t c) { return decod_getStringDetection(static_cast<int8_t>(c)); }},
    {"FeatureEnable", [](uint32_t c) { return decod_getStringFeatureEnable(static_cast<uint8_t>(c)); }},
    {"FeaturePort", [](uint32_t c) { return decod_getStringFeaturePort(static_cast<uint32_t>(c)); }},
    {"FeatureSupport", [](uint32_t c) { return decod_getStringFeatureSupport(static_cast<uint8_t>(c)); }},
    {"FlashImageType", [](uint32_t c) { return decod_getStringFlashImageType(static_cast<uint8_t>(c)); }},
    {"FlashType", [](uint32_t c) { return decod_getStringFlashType(static_cast<uint8_t>(c)); }},
    {"FruType", [](uint32_t c) { return decod_getStringFruType(static_cast<uint16_t>(c)); }},
    {"ISCSINodeStatus", [](uint32_t c) { return decod_getStringISCSINodeStatus(static_cast<uint8_t>(c)); }},
    {"ISCSIPortDigestMethod", [](uint32_t c) { return decod_getStringISCSIPortDigestMethod(static_cast<uint8_t>(c)); }},
    {"ISCSISessionDeviceType", [](uint32_t c) { return decod_getStringISCSISessionDeviceType(static_cast<uint32_t>(c)); }},
    {"ISCSISessionState", [](uint32_t c) { return decod_getStringISCSISessionState(static_cast<uint32_t>(c)); }},
    {"ImportError", [](uint32_t c) { return decod_getStringImportError(static_cast<uint8_t>(c)); }},
    {"ImportType", [](uint32_t c) { return decod_getStringImportType(static_cast<uint8_t>(c)); }},
    {"LCDMode", [](uint32_t c) { return decod_getStringLCDMode(static_cast<uint8_t>(c)); }},
    {"LogDrvALUAAccessState", [](uint32_t c) { return decod_getStringLogDrvALUAAccessState(static_cast<int8_t>(c)); }},
    {"LogDrvCachePolicy", [](uint32_t c) { return decod_getStringLogDrvCachePolicy(static_cast<uint32_t>(c)); }},
    {"LogDrvCurrentWritePolicy", [](uint32_t c) { return decod_getStringLogDrvCurrentWritePolicy(static_cast<uint32_t>(c)); }},
    {"LogDrvInitStatus", [](uint32_t c) { return decod_getStringLogDrvInitStatus(static_cast<uint32_t>(c)); }},
    {"LogDrvReadPolicy", [](uint32_t c) { return decod_getStringLogDrvReadPolicy(static_cast<uint32_t>(c)); }},
    {"LogDrvSyncStatus", [](uint32_t c) { return decod_getStringLogDrvSyncStatus(static_cast<uint32_t>(c)); }},
    {"LogDrvWritePolicy", [](uint32_t c) { return decod_getStringLogDrvWritePolicy(static_cast<uint32_t>(c)); }},
    {"MasterMode", [](uint32_t c) { return decod_getStringMasterMode(static_cast<uint8_t>(c)); }},
    {"MemoryECCType", [](uint32_t c) { return decod_getStringMemoryECCType(static_cast<uint8_t>(c)); }},
    {"MemoryType", [](uint32_t c) { return decod_getStringMemoryType(static_cast<uint8_t>(c)); }},
    {"MigrationStorage", [](uint32_t c) { return decod_getStringMigrationStorage(static_cast<uint8_t>(c)); }},
    {"Month", [](uint32_t c) { return decod_getStringMonth(static_cast<uint8_t>(c)); }},
    {"NTPDay", [](uint32_t c) { return decod_getStringNTPDay(static_cast<uint8_t>(c)); }},
    {"NTPMonth", [](uint32_t c) { return decod_getStringNTPMonth(static_cast<uint8_t>(c)); }},
    {"NTPWeek", [](uint32_t c) { return decod_getStringNTPWeek(static_cast<uint8_t>(c)); }},
    {"NarrowPortType", [](uint32_t c) { return decod_getStringNarrowPortType(static_cast<uint8_t>(c)); }},
    {"NvramType", [](uint32_t c) { return decod_getStringNvramType(static_cast<uint8_t>(c)); }},
    {"OpStatus", [](uint32_t c) { return decod_getStringOpStatus(static_cast<uint16_t>(c)); }},
    {"PDCmdQueuingSupport", [](uint32_t c) { return decod_getStringPDCmdQueuingSupport(static_cast<uint8_t>(c)); }},
    {"PDMultiDMAMode", [](uint32_t c) { return decod_getStringPDMultiDMAMode(static_cast<uint8_t>(c)); }},
    {"PDUltraDMAMode", [](uint32_t c) { return decod_getStringPDUltraDMAMode(static_cast<uint8_t>(c)); }},
    {"PSUType", [](uint32_t c) { return decod_getStringPSUType(static_cast<int8_t>(c)); }},
    {"PartnerRAIDLevel", [](uint32_t c) { return decod_getStringPartnerRAIDLevel(static_cast<uint16_t>(c)); }},
    {"PhyDrvType", [](uint32_t c) { return decod_getStringPhyDrvType(static_cast<uint16_t>(c)); }},
    {"PortLinkStatus", [](uint32_t c) { return decod_getStringPortLinkStatus(static_cast<uint8_t>(c)); }},
    {"PsuStatus", [](uint32_t c) { return decod_getStringPsuStatus(static_cast<uint8_t>(c)); }},
    {"R5Algorithm", [](uint32_t c) { return decod_getStringR5Algorithm(static_cast<uint8_t>(c)); }},
    {"ReadinessStatus", [](uint32_t c) { return decod_getStringReadinessStatus(static_cast<uint8_t>(c)); }},
    {"RebuildType", [](uint32_t c) { return decod_getStringRebuildType(static_cast<uint8_t>(c)); }},
    {"RedundancyStatus", [](uint32_t c) { return decod_getStringRedundancyStatus(static_cast<uint8_t>(c)); }},
    {"RedundancyType", [](uint32_t c) { return decod_getStringRedundancyType(static_cast<uint8_t>(c)); }},
    {"SCStatus", [](uint32_t c) { return decod_getStringSCStatus(static_cast<uint8_t>(c)); }},
    {"SMTPAuthentication", [](uint32_t c) { return decod_getStringSMTPAuthentication(static_cast<uint8_t>(c)); }},
    {"SMTPEncryption", [](uint32_t c) { return decod_getStringSMTPEncryption(static_cast<uint8_t>(c)); }},
    {"SlavePort", [](uint32_t c) { return decod_getStringSlavePort(static_cast<uint32_t>(c)); }},
    {"SpareType", [](uint32_t c) { return decod_getStringSpareType(static_cast<uint32_t>(c)); }},
    {"UPSType", [](uint32_t c) { return decod_getStringUPSType(static_cast<int8_t>(c)); }},
    {"UserPrivilege", [](uint32_t c) { return decod_getStringUserPrivilege(static_cast<uint8_t>(c)); }},
    {"WeekDay", [](uint32_t c) { return decod_getStringWeekDay(static_cast<uint8_t>(c)); }},
    {"WeekNo", [](uint32_t c) { return decod_getStringWeekNo(static_cast<uint8_t>(c)); }},
};

// The check asks only that each of the 256 codes gives some text, not which one. The function to
// time comes in as the extra argument given at registration.
void word_case(benchmark::State& state, WordFn word) {
    for (uint32_t c = 0; c < 256; ++c)
        if (word(c) == nullptr) return state.SkipWithError("a code without a word");
    const int64_t rounds = 100;
    auto sweep = [&](auto f) {
        // f is copied because it is a parameter of sweep and is gone once the closure has been
        // returned; the locals of word_case may be held by reference.
        return [&, f] {
            for (int64_t i = 0; i < rounds; ++i)
                for (uint32_t c = 0; c < 256; ++c) {
                    uint32_t code = c;
                    keep(code);
                    const char* t = f(code);
                    keep(t);
                }
        };
    };
    // The empty call is wrapped in a lambda turned into a pointer and hidden as well. Both sides
    // thus make one indirect call into a wrapper, which then calls the library.
    compare(state, rounds * 256, sweep(hide(word)), sweep(hide(+[](uint32_t) { return empty_call(); })));
}

// The table is registered while the program's globals are initialised, before main can run any
// benchmark. The constant exists only to have the lambda called, and it must stay below kWords in
// this file.
const bool kWordsRegistered = [] {
    for (const Word& w : kWords)
        benchmark::RegisterBenchmark((std::string("BM_LimitWord/") + w.name).c_str(), word_case, w.fn)->UseManualTime();
    return true;
}();

// ---- texts against one snprintf of the same final text --------------------


// A joined status text as one snprintf of its words.
struct Words {
    // Holds at least one entry after construction, because the rest behind the last separator is
    // added even when it is empty.
    std::vector<std::string> w;
    explicit Words(const std::string& joined) {
        size_t at = 0;
        // Each round takes the text up to the next separator and goes on 2 characters behind it:
        // "A, BC" gives "A" with at = 3, and the line after the loop adds "BC".
        for (size_t comma; (comma = joined.find(", ", at)) != std::string::npos; at = comma + 2)
            w.push_back(joined.substr(at, comma - at));
        w.push_back(joined.substr(at));
    }
    int print(char* buf) const {
        // The number of words picks the format, so the text is written by one snprintf and not
        // joined piece by piece.
        switch (w.size()) {
            case 1: return std::snprintf(buf, 128, "%s", w[0].c_str());
            case 2: return std::snprintf(buf, 128, "%s, %s", w[0].c_str(), w[1].c_str());
            case 3: return std::snprintf(buf, 128, "%s, %s, %s", w[0].c_str(), w[1].c_str(), w[2].c_str());
            // Up to four words are printed. A text of five or more would come out shorter than the
            // library's, and text_case would then skip the benchmark because the texts differ.
            default: return std::snprintf(buf, 128, "%s, %s, %s, %s", w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str());
        }
    }
};

template <class Lib>
void joined_case(benchmark::State& state, Lib lib) {
    // The library's own text supplies the words, and they are split before any timing. The bare
    // side therefore pays for the formatting alone, not for finding out which words apply.
    char t[128] = "";
    lib(t);
    const Words words(t);
    // A single word would make this a plain copy rather than a joined text, so a status that
    // yields only one is reported instead of timed.
    if (words.w.size() < 2) return state.SkipWithError((std::string("not a joined text: ") + t).c_str());
    text_case(state, lib, [&](char* buf) { words.print(buf); });
}

void BM_LimitTextLogDrvOpStatusEx(benchmark::State& state) {
    // Critical and rebuilding, with a missing watermark.
    const uint32_t status = (2u << 24) | (1u << 8) | (1u << 19);
    joined_case(state, [=](char* buf) { decod_getStringLogDrvOpStatusEx(buf, 128, status); });
}
BENCHMARK(BM_LimitTextLogDrvOpStatusEx)->UseManualTime();

void BM_LimitTextPhyDrvOpStatusEx(benchmark::State& state) {
    // An online member running media patrol that predicts its own failure.
    const uint32_t status = vzt::kPdOnlineMember | (5u << 8) | (1u << 17);
    joined_case(state, [=](char* buf) { decod_getStringPhyDrvOpStatusEx(buf, 128, status); });
}
BENCHMARK(BM_LimitTextPhyDrvOpStatusEx)->UseManualTime();

void BM_LimitTextDiskArrayOpStatusEx(benchmark::State& state) {
    vzt::CfgArray a;
    a.status = vzt::kDaValid | vzt::kDaMissingPd | vzt::kDaMigrating;
    a.pds = {{1, vzt::kPdOnlineMember, 1000, 1000}};
    a.lds = {{.id = 0, .members_per_axle = {1}}};
    // The bytes are kept in a named local because rec points into them while joined_case runs.
    const vzt::Bytes r = vzt::cfg_record(a).bytes();
    const auto* rec = reinterpret_cast<const DiskArrayCfg*>(r.data());
    // The length of the record goes along with the pointer, because the record varies in size.
    joined_case(state, [&](char* buf) { decod_getStringDiskArrayOpStatusEx(buf, 128, rec, len(r)); });
}
BENCHMARK(BM_LimitTextDiskArrayOpStatusEx)->UseManualTime();

void BM_LimitTextCtrlOpStatusEx(benchmark::State& state) {
    vzt::CtrlInfoFields f;
    // Two separate fields are set so that the text has more than one word, as joined_case
    // requires.
    f.activities[0] = 1;
    f.orphan_watermark = 1;
    const vzt::Bytes r = vzt::ctrl_info(f).bytes();
    const auto* info = reinterpret_cast<const CtrlInfo*>(r.data());
    joined_case(state, [&](char* buf) { decod_getStringCtrlOpStatusEx(buf, 128, info); });
}
BENCHMARK(BM_LimitTextCtrlOpStatusEx)->UseManualTime();

// A capacity text, write(buf, bytes), against "<whole>.50GB".
template <class Write>
void size_text_case(benchmark::State& state, uint64_t bytes, unsigned whole, Write write) {
    // The byte count is hidden anew on each call, so the library has to work the text out each
    // time.
    text_case(
        state, [&](char* buf) { keep(bytes); write(buf, bytes); },
        [whole](char* buf) {
            // The bare side gets its digits ready made and does no division. Hiding the hundredths
            // keeps the compiler from knowing the whole text in advance.
            unsigned hundredths = 50;
            keep(hundredths);
            std::snprintf(buf, 128, "%u.%02u%s", whole, hundredths, "GB");
        });
}

void BM_LimitTextSize(benchmark::State& state) {
    // 1610612736 is 1.5 * 1024 * 1024 * 1024, so the text expected is 1.50GB.
    size_text_case(state, 1610612736, 1, [](char* buf, uint64_t b) { decod_getStringSize(buf, 128, b); });
}
BENCHMARK(BM_LimitTextSize)->UseManualTime();

void BM_LimitTextSize1000Based(benchmark::State& state) {
    // 2500000000 is 2.5 * 1000 * 1000 * 1000, so the text expected is 2.50GB. With a base of 1024
    // it would be about 2.33.
    size_text_case(state, 2500000000, 2, [](char* buf, uint64_t b) { decod_getStringSize1000Based(buf, 128, b, 1); });
}
BENCHMARK(BM_LimitTextSize1000Based)->UseManualTime();

void BM_LimitTextTime(benchmark::State& state) {
    // This changes the environment of the whole process, so the zone also holds for the benchmarks
    // that run after this one.
    setenv("TZ", "UTC", 1);  // the same text on every host
    int64_t stamp = 1709802303;  // Mar 7, 2024 09:05:03 UTC
    text_case(
        state, [&](char* buf) { keep(stamp); decod_getStringTime(buf, 128, stamp); },
        [](char* buf) {
            // One hidden number is enough to keep the text from being a constant; the other parts
            // can stay literals.
            int day = 7;
            keep(day);
            std::snprintf(buf, 128, "%s %d, %04d %02d:%02d:%02d", "Mar", day, 2024, 9, 5, 3);
        });
}
BENCHMARK(BM_LimitTextTime)->UseManualTime();

void BM_LimitTextDate(benchmark::State& state) {
    text_case(
        state,
        [](char* buf) {
            // The day is hidden as a 32-bit value and narrowed only in the call. Month and year
            // stay constants, as they do on the bare side.
            uint32_t day = 7;
            keep(day);
            decod_getStringDate(buf, 128, 3, static_cast<uint8_t>(day), 2024);
        },
        [](char* buf) {
            int day = 7;
            keep(day);
            std::snprintf(buf, 128, "%s %d, %04d", "Mar", day, 2024);
        });
}
BENCHMARK(BM_LimitTextDate)->UseManualTime();


// The bytes cover a leading zero and the hex letters, so the comparison also fixes the padding and
// the upper case: 00:11:22:AA:BB:CC.
constexpr uint8_t kMac[6] = {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
void BM_LimitTextMACAddress(benchmark::State& state) {
    bytes_text_case(
        state, kMac, [](char* buf, const uint8_t* m) { decod_getStringMACAddress(buf, 128, m); },
        [](char* buf, const uint8_t* m) {
            std::snprintf(buf, 128, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
        });
}
BENCHMARK(BM_LimitTextMACAddress)->UseManualTime();

constexpr uint8_t kWwn[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
void BM_LimitTextWWN(benchmark::State& state) {
    bytes_text_case(
        state, kWwn, [](char* buf, const uint8_t* w) { decod_getStringWWN(buf, 128, w); },
        [](char* buf, const uint8_t* w) {
            // Dashes stand after each pair of bytes, so this value gives 0011-2233-4455-6677.
            std::snprintf(buf, 128, "%02X%02X-%02X%02X-%02X%02X-%02X%02X", w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
        });
}
BENCHMARK(BM_LimitTextWWN)->UseManualTime();

// The first ten bytes are below 16 and need a zero in front, as 10 becomes 0A; the other ten fill
// both digits. The 20 bytes make 40 characters without separators, well within the 128-byte
// buffers.
constexpr uint8_t kSerial[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x17, 0x28, 0x39, 0x4A};
void BM_LimitTextLogDrvSerialNo(benchmark::State& state) {
    bytes_text_case(
        state, kSerial, [](char* buf, const uint8_t* s) { decod_getStringLogDrvSerialNo(buf, 128, s); },
        [](char* buf, const uint8_t* s) {
            std::snprintf(buf, 128, "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X",
                          s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14],
                          s[15], s[16], s[17], s[18], s[19]);
        });
}
BENCHMARK(BM_LimitTextLogDrvSerialNo)->UseManualTime();

}  // namespace
