// Counting the chained disk array records and listing array ids: one pass
// over the buffer, so the time per record stays flat as buffers grow.
#include <benchmark/benchmark.h>

#include <vector>

#include "array_records.h"
#include "keep.h"
#include "vzdecode.h"

namespace {

// The pointer aliases b's own bytes, so b must stay alive and unresized for as long as the result
// is used.
const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }
using vzb::keep;

// Repeats one record n times, id included, outside the timed loop. The check after timing
// therefore holds the library to counting records, not distinct ids: ten equal records must give
// 10.
vzt::Bytes cfg_records(int64_t n) {
    vzt::CfgArray a;
    a.pds = {{1, vzt::kPdOnlineMember, 1000, 1000}, {2, vzt::kPdOnlineMember, 1000, 1000}};
    a.lds = {{.id = 0, .members_per_axle = {2}}};
    const vzt::Record r = vzt::cfg_record(a);
    vzt::BufferBuilder b;
    for (int64_t i = 0; i < n; ++i) b.record(r);
    return b.build();
}

void report_per_record(benchmark::State& state, int64_t records) {
    state.SetItemsProcessed(state.iterations() * records);
    // kIsRate divides the total by the elapsed time and kInvert takes the reciprocal, so the
    // counter is time per record: 1000 records in 2 microseconds give 2 ns.
    state.counters["ns_per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations() * records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CountDiskArrayCfg(benchmark::State& state) {
    const vzt::Bytes b = cfg_records(state.range(0));
    uint32_t count = 0;
    for (auto _ : state) {
        uint32_t rc = decod_getBufferCountDiskArrayCfg(rb(b), len(b), &count);
        keep(rc);
        keep(count);
    }
    // count still holds the last call's result here, and a wrong one marks the whole run as
    // failed.
    if (count != state.range(0)) state.SkipWithError("wrong count");
    report_per_record(state, state.range(0));
}
BENCHMARK(BM_CountDiskArrayCfg)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CountSpareInfo(benchmark::State& state) {
    vzt::BufferBuilder bb;
    for (int64_t i = 0; i < state.range(0); ++i)
        bb.record(vzt::spare_record({.id = static_cast<uint16_t>(i), .type = vzt::kSpareDedicated, .arrays = {1, 2}}));
    const vzt::Bytes b = bb.build();
    uint32_t count = 0;
    for (auto _ : state) {
        uint32_t rc = decod_getBufferCountSpareInfo(rb(b), len(b), &count);
        keep(rc);
        keep(count);
    }
    if (count != state.range(0)) state.SkipWithError("wrong count");
    report_per_record(state, state.range(0));
}
BENCHMARK(BM_CountSpareInfo)->Arg(10)->Arg(10000);

void BM_ArrayIds(benchmark::State& state) {
    vzt::BufferBuilder bb;
    for (int64_t i = 0; i < state.range(0); ++i) bb.record(vzt::array_info_record(static_cast<uint16_t>(i)));
    const vzt::Bytes b = bb.build();
    // One slot per record is enough because the records carry the distinct ids 0 to n - 1. No
    // argument carries the vector's capacity to the call, so it must be sized here.
    std::vector<uint32_t> ids(static_cast<size_t>(state.range(0)));
    uint32_t count = 0;
    for (auto _ : state) {
        uint32_t rc = decod_getBufferCountArrayIDs(rb(b), len(b), &count, ids.data());
        keep(rc);
        // The ids land in memory, not in a register, so clobbering memory is what keeps those
        // writes observable.
        benchmark::ClobberMemory();
    }
    if (count != state.range(0)) state.SkipWithError("wrong count");
    report_per_record(state, state.range(0));
}
BENCHMARK(BM_ArrayIds)->Arg(10)->Arg(10000);

}  // namespace
