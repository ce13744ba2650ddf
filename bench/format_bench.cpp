// Capacity and date-and-time texts against one plain snprintf of the same
// final text, in the same run: the cost of the library's unit choice,
// calendar conversion and bounded writing over bare formatting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "keep.h"
#include "vzdecode.h"

namespace {

constexpr uint64_t kBytes = 1610612736;  // 1.50GB
constexpr int64_t kStamp = 1709802303;   // Mar 7, 2024 09:05:03 UTC
constexpr const char* kSizeText = "1.50GB";
constexpr const char* kTimeText = "Mar 7, 2024 09:05:03";
constexpr const char* kRunText = "Mar 8, 2024 02:05 AM";  // the run after 09:05 is the next day's
constexpr const char* kDateText = "Mar 7, 2024";

// Runs write(buf, value) per iteration, the value hidden from the optimiser,
// once it has written the text expected (the one text both sides of a
// comparison write).
template <typename T, typename Write>
void measure(benchmark::State& state, const char* expected, T value, Write write) {
    char buf[64] = "";
    write(buf, value);
    if (std::strcmp(buf, expected) != 0) {
        state.SkipWithError("not the text compared");
        return;
    }
    for (auto _ : state) {
        vzb::keep(value);
        int written = write(buf, value);
        vzb::keep(written);
        benchmark::ClobberMemory();
    }
}

void BM_GetStringSize(benchmark::State& state) {
    measure(state, kSizeText, kBytes, [](char* buf, uint64_t bytes) { return decod_getStringSize(buf, 64, bytes); });
}
BENCHMARK(BM_GetStringSize);

void BM_SnprintfSize(benchmark::State& state) {
    measure(state, kSizeText, 50u,
            [](char* buf, unsigned hundredths) { return std::snprintf(buf, 64, "%u.%u%s", 1u, hundredths, "GB"); });
}
BENCHMARK(BM_SnprintfSize);

// The date-and-time texts read the host's local time zone: UTC gives the
// same text on every host.
void utc() { setenv("TZ", "UTC", 1); }

void BM_GetStringTime(benchmark::State& state) {
    utc();
    measure(state, kTimeText, kStamp, [](char* buf, int64_t stamp) { return decod_getStringTime(buf, 64, stamp); });
}
BENCHMARK(BM_GetStringTime);

void BM_GetStringLocalTime(benchmark::State& state) {
    utc();
    measure(state, kTimeText, kStamp,
            [](char* buf, int64_t stamp) { return decod_getStringLocalTime(buf, 64, stamp); });
}
BENCHMARK(BM_GetStringLocalTime);

void BM_GetStringEventTimeStamp(benchmark::State& state) {
    utc();
    measure(state, kTimeText, static_cast<uint32_t>(kStamp),
            [](char* buf, uint32_t stamp) { return decod_getStringEventTimeStamp(buf, 64, stamp); });
}
BENCHMARK(BM_GetStringEventTimeStamp);

void BM_SnprintfTime(benchmark::State& state) {
    measure(state, kTimeText, 7, [](char* buf, int day) {
        return std::snprintf(buf, 64, "%s %d, %04d %02d:%02d:%02d", "Mar", day, 2024, 9, 5, 3);
    });
}
BENCHMARK(BM_SnprintfTime);

void BM_GetStringScheduleTime(benchmark::State& state) {
    measure(state, kRunText, kStamp,
            [](char* buf, int64_t stamp) { return decod_getStringScheduleTime(buf, 64, stamp); });
}
BENCHMARK(BM_GetStringScheduleTime);

void BM_SnprintfScheduleTime(benchmark::State& state) {
    measure(state, kRunText, 8,
            [](char* buf, int day) { return std::snprintf(buf, 64, "%s %d, %04d 02:05 AM", "Mar", day, 2024); });
}
BENCHMARK(BM_SnprintfScheduleTime);

void BM_GetStringDate(benchmark::State& state) {
    measure(state, kDateText, 7,
            [](char* buf, int day) { return decod_getStringDate(buf, 64, 3, static_cast<uint8_t>(day), 2024); });
}
BENCHMARK(BM_GetStringDate);

void BM_SnprintfDate(benchmark::State& state) {
    measure(state, kDateText, 7,
            [](char* buf, int day) { return std::snprintf(buf, 64, "%s %d, %04d", "Mar", day, 2024); });
}
BENCHMARK(BM_SnprintfDate);

}  // namespace
