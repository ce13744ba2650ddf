// Capacity and date-and-time texts against one plain snprintf of the same
// final text, in the same run: the cost of the library's unit choice,
// calendar conversion and bounded writing over bare formatting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "keep.h"
#include "vzdecode.h"

namespace {

constexpr uint64_t kBytes = 1610612736;  // 1.50GB
constexpr int64_t kStamp = 1709802303;   // Mar 7, 2024 09:05:03 UTC

// Runs write(buf, value) per iteration, the value hidden from the optimiser.
template <typename T, typename Write>
void measure(benchmark::State& state, T value, Write write) {
    char buf[64];
    for (auto _ : state) {
        vzb::keep(value);
        int written = write(buf, value);
        vzb::keep(written);
        benchmark::ClobberMemory();
    }
}

void BM_GetStringSize(benchmark::State& state) {
    measure(state, kBytes, [](char* buf, uint64_t bytes) { return decod_getStringSize(buf, 64, bytes); });
}
BENCHMARK(BM_GetStringSize);

void BM_SnprintfSize(benchmark::State& state) {
    measure(state, 50u, [](char* buf, unsigned hundredths) {
        return std::snprintf(buf, 64, "%u.%u%s", 1u, hundredths, "GB");
    });
}
BENCHMARK(BM_SnprintfSize);

void BM_GetStringTime(benchmark::State& state) {
    setenv("TZ", "UTC", 1);  // the same text on every host
    measure(state, kStamp, [](char* buf, int64_t stamp) { return decod_getStringTime(buf, 64, stamp); });
}
BENCHMARK(BM_GetStringTime);

void BM_SnprintfTime(benchmark::State& state) {
    measure(state, 7, [](char* buf, int day) {
        return std::snprintf(buf, 64, "%s %d, %04d %02d:%02d:%02d", "Mar", day, 2024, 9, 5, 3);
    });
}
BENCHMARK(BM_SnprintfTime);

}  // namespace
