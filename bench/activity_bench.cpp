// An event log of 65,536 events decoded into lines as a front end shows
// them: device text, event-specific data and the local time stamp, each
// written by the library straight into the line. The reference writes the
// same line with one snprintf from the fields (the device text already
// made, the stamp converted by localtime_r); the ratio of the two times is
// the library's cost over a single formatting pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "activity_records.h"
#include "keep.h"
#include "vzdecode.h"

namespace {

constexpr size_t kEvents = 65536;
constexpr uint32_t kLine = 160;

struct Log {
    vzt::Bytes buffer;
    std::vector<uint32_t> stamps;
    const EventRecord* event(size_t i) const {
        return reinterpret_cast<const EventRecord*>(buffer.data() + 64 + i * vzt::kEventSize);
    }
};

const Log& event_log() {
    static const Log log = [] {
        // Every class with a device text of its own, and two without.
        const uint16_t classes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                    21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 35, 36, 39, 40, 41, 28, 50};
        Log l;
        vzt::BufferBuilder b;
        for (size_t i = 0; i < kEvents; ++i) {
            vzt::Event e{.event_class = classes[i % std::size(classes)],
                         .code = static_cast<uint16_t>((i * 7) % 24),
                         .device = static_cast<uint16_t>(i % 300),
                         .enclosure = static_cast<uint8_t>(i % 4),
                         .controller = static_cast<uint8_t>(i % 2)};
            for (size_t k = 0; k < e.specific.size(); ++k) e.specific[k] = static_cast<uint8_t>(i * 31 + k * 17);
            b.record(vzt::event_record(e));
            l.stamps.push_back(1700000000u + static_cast<uint32_t>(i) * 97u);
        }
        l.buffer = b.build();
        return l;
    }();
    return log;
}

// The line by the library: each text written at the end of the line so far.
void library_line(char* line, const EventRecord* e, uint32_t stamp) {
    line[0] = '\0';
    decod_getStringEventDeviceId(line, kLine, e);
    size_t n = std::strlen(line);
    line[n++] = ' ';
    decod_getStrEventSpecificData(line + n, kLine - static_cast<uint32_t>(n), e);
    n += 67;
    line[n++] = ' ';
    decod_getStringEventTimeStamp(line + n, kLine - static_cast<uint32_t>(n), stamp);
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The same line by one snprintf.
void reference_line(char* line, const std::string& device, const uint8_t* d, uint32_t stamp) {
    const std::time_t t = stamp;
    std::tm tm;
    localtime_r(&t, &tm);
    std::snprintf(line, kLine,
                  "%s %02X%02X%02X%02X%02X%02X%02X%02X %02X%02X%02X%02X%02X%02X%02X%02X "
                  "%02X%02X%02X%02X%02X%02X%02X%02X %02X%02X%02X%02X%02X%02X%02X%02X %s %d, %04d %02d:%02d:%02d",
                  device.c_str(), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12],
                  d[13], d[14], d[15], d[16], d[17], d[18], d[19], d[20], d[21], d[22], d[23], d[24], d[25], d[26],
                  d[27], d[28], d[29], d[30], d[31], kMonths[tm.tm_mon], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
}

std::vector<std::string> device_texts(const Log& log) {
    std::vector<std::string> texts;
    char t[64];
    for (size_t i = 0; i < kEvents; ++i) {
        t[0] = '\0';  // class 39 leaves the text as it was for most codes
        decod_getStringEventDeviceId(t, sizeof t, log.event(i));
        texts.emplace_back(t);
    }
    return texts;
}

const uint8_t* specific(const EventRecord* e) { return reinterpret_cast<const uint8_t*>(e) + vzt::event::kSpecific; }

void BM_EventLinesLibrary(benchmark::State& state) {
    const Log& log = event_log();
    char line[kLine];
    for (auto _ : state) {
        for (size_t i = 0; i < kEvents; ++i) {
            library_line(line, log.event(i), log.stamps[i]);
            vzb::keep_memory(line);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEvents));
}
BENCHMARK(BM_EventLinesLibrary)->Unit(benchmark::kMillisecond);

void BM_EventLinesOneSnprintf(benchmark::State& state) {
    const Log& log = event_log();
    const std::vector<std::string> devices = device_texts(log);
    char line[kLine], check[kLine];
    for (size_t i = 0; i < kEvents; ++i) {
        library_line(check, log.event(i), log.stamps[i]);
        reference_line(line, devices[i], specific(log.event(i)), log.stamps[i]);
        if (std::strcmp(line, check) != 0) {
            state.SkipWithError("the two lines differ");
            return;
        }
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kEvents; ++i) {
            reference_line(line, devices[i], specific(log.event(i)), log.stamps[i]);
            vzb::keep_memory(line);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEvents));
}
BENCHMARK(BM_EventLinesOneSnprintf)->Unit(benchmark::kMillisecond);

}  // namespace
