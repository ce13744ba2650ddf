// Capacity and date-and-time texts against one plain snprintf of the same
// final text, in the same run: the cost of the library's unit choice,
// calendar conversion and bounded writing over bare formatting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "vzdecode.h"

namespace {

constexpr uint64_t kBytes = 1610612736;   // 1.50GB
constexpr int64_t kStamp = 1709802303;    // Mar 7, 2024 09:05:03 UTC

void BM_GetStringSize(benchmark::State& state) {
    char buf[32];
    uint64_t bytes = kBytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(decod_getStringSize(buf, sizeof buf, bytes));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetStringSize);

void BM_SnprintfSize(benchmark::State& state) {
    char buf[32];
    unsigned whole = 1, hundredths = 50;
    for (auto _ : state) {
        benchmark::DoNotOptimize(whole);
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%u.%u%s", whole, hundredths, "GB"));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfSize);

void BM_GetStringTime(benchmark::State& state) {
    setenv("TZ", "UTC", 1);
    char buf[64];
    int64_t stamp = kStamp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stamp);
        benchmark::DoNotOptimize(decod_getStringTime(buf, sizeof buf, stamp));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetStringTime);

void BM_SnprintfTime(benchmark::State& state) {
    char buf[64];
    int day = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(day);
        benchmark::DoNotOptimize(
            std::snprintf(buf, sizeof buf, "%s %d, %04d %02d:%02d:%02d", "Mar", day, 2024, 9, 5, 3));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfTime);

}  // namespace
