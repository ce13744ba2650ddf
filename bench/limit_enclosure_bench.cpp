// The limit comparison for the enclosure getters and summary: each export
// against the floor's bare equivalent (floor.cpp), which makes the same
// checks and loads with the model's rules already known, on three kinds of
// model: 'P' of controller family 0x07 (three fan groups), 'S' of family
// 0x08 (two blowers) and 'W' of family 0x08 (one fan group, an unused second
// voltage sensor). Both sides are checked to agree before timing. Run as
// limit_bench.cpp says (filter Limit).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "encl_records.h"
#include "floor.h"
#include "keep.h"
#include "limit.h"
#include "vzdecode.h"

namespace {

using namespace vzb;

// Times enclosure decoding calls against hand-written counterparts and refuses to time a pair
// whose answers differ. A kind from the tables below is turned by enclosure() into record and
// status bytes, which getter_case binds to both functions so that index_case can check and then
// time them over the same indexes. The summary benchmark does its own check on whole texts, at
// three levels of health, and the text benchmarks at the end hand their two writers to text_case.
// The rule tables are static, so the pointers to them held by the kinds and the lambdas stay valid
// for the whole run.
constexpr float kRangesP7[][2] = {{4.7f, 5.3f},   {0.6f, 1.3f},   {11.4f, 12.6f}, {3.1f, 3.5f}, {1.4f, 1.6f},
                                  {11.4f, 12.6f}, {11.4f, 12.6f}, {11.4f, 12.6f}, {4.7f, 5.3f}, {3.1f, 3.5f}};
constexpr float kRanges8[][2] = {{0.0f, 1.5f}, {4.7f, 5.3f}, {11.4f, 12.6f}, {3.1f, 3.5f}, {3.1f, 3.5f}, {3.1f, 3.5f}};
constexpr float kRangesWH[][2] = {{1.55f, 1.85f}, {1.55f, 1.85f}, {4.7f, 5.3f}, {3.1f, 3.5f}, {11.4f, 12.6f}};
// Indexed by voltage sensor; the length must stay equal to voltage_location_count and
// voltage_sensors in kTextKind, which are both 8.
constexpr const char* kLocation8[] = {"Controller", "Controller", "Controller", "Controller",
                                      "Controller", "Controller", "PSU1",       "PSU2"};

// A model kind: its record, its rules, and healthy voltage readings (whole
// volts in bits 4-15, a tenth in bits 0-3) for its sensors.
struct Kind {
    vzt::EnclModel model;
    EnclRules rules;
    // Copied whole into the status readings, so it needs one entry for each of the model's voltage
    // sensors.
    std::vector<uint16_t> healthy;
};

// Several numbers in an entry must agree: range_count equals voltage_sensors, and where groups is
// set the group sizes add up to fans (2 + 1 + 3 = 6 for 'P', 5 for 'W'). The second 'W' reading is
// 0.0 V, outside its row of 1.55 to 1.85, so that kind counts as healthy only because
// unused_second_voltage is set. Benchmark arguments index this array, so its order matters too.
const Kind kKinds[] = {
    {{.fans = 6, .psus = 2, .slots = 16, .temp_sensors = 4, .voltage_sensors = 10, .type = 'P', .ctrl = 0x0701,
      .variant = 4},
     {.speed = true, .first_two = 16, .others = 2, .fan2_shift = 3, .blowers = 0, .blower_minimum = 1000,
      .groups = true, .group_size = {2, 1, 3}, .minimums = true, .minimum = {600, 600, 3000}, .hundredths = false,
      .ranges = kRangesP7, .range_count = 10},
     {0x50, 0x10, 0xC0, 0x33, 0x15, 0xC0, 0xC0, 0xC0, 0x50, 0x33}},
    {{.fans = 4, .psus = 2, .slots = 12, .temp_sensors = 3, .voltage_sensors = 6, .type = 'S', .ctrl = 0x0801},
     {.speed = true, .first_two = 16, .others = 2, .fan2_shift = 0, .blowers = 2, .blower_minimum = 600,
      .hundredths = false, .ranges = kRanges8, .range_count = 6},
     {0x10, 0x50, 0xC0, 0x33, 0x33, 0x33}},
    {{.fans = 5, .psus = 2, .slots = 12, .temp_sensors = 3, .voltage_sensors = 5, .type = 'W', .ctrl = 0x0801},
     {.speed = true, .first_two = 2, .others = 2, .fan2_shift = 0, .blowers = 0, .blower_minimum = 600,
      .groups = true, .group_size = {5, 0, 0}, .minimums = true, .minimum = {100, 0, 0}, .hundredths = false,
      .ranges = kRangesWH, .range_count = 5, .unused_second_voltage = true},
     {0x17, 0x00, 0x50, 0x33, 0xC0}},
};
// The 'T' model whose voltage sensors have location texts.
const Kind kTextKind = {
    {.fans = 4, .psus = 2, .slots = 12, .temp_sensors = 3, .voltage_sensors = 8, .type = 'T', .ctrl = 0x0806},
    {.voltage_locations = kLocation8, .voltage_location_count = 8},
    {0, 0, 0, 0, 0, 0, 0, 0}};

constexpr uint8_t kSetting[8] = {0, 0, 50, 60};  // warning 50, critical 60

// The record and a status buffer: everything healthy, or with one PSU bay
// empty, one fan not installed and one temperature at its warning
// (degraded), or besides those one slow fan, one voltage out of range and
// one battery malfunction (critical).
enum Health { kOk, kDegraded, kCritical };
// Owns the bytes that both sides read. record() and readings() only reinterpret the buffers,
// without a copy, so their pointers must not outlive the object.
struct Enclosure {
    vzt::Bytes info, status;
    std::vector<uint8_t> batteries;
    const EnclInfo* record() const { return reinterpret_cast<const EnclInfo*>(info.data()); }
    const EnclStatus* readings() const { return reinterpret_cast<const EnclStatus*>(status.data()); }
};
// Starts from healthy readings and adds faults step by step, so a critical enclosure also carries
// the degraded faults. The faults sit at fixed places, which need at least two PSUs, two fans, one
// temperature sensor and one voltage sensor.
Enclosure enclosure(const Kind& k, Health h) {
    const vzt::EnclModel& m = k.model;
    vzt::EnclReadings r;
    r.fan_status.assign(m.fans, 0);
    r.psu_status.assign(m.psus, 0);
    r.temperatures.assign(m.temp_sensors, 30);
    r.voltages = k.healthy;
    r.fan_speeds.assign(m.fans, 50);
    Enclosure e;
    e.batteries = {0, 0};
    if (h != kOk) {
        r.psu_status[1] = 0x20;
        // The missing fan is the last one, so that it is not fan 0, which the critical case slows
        // down.
        r.fan_status[m.fans - 1] = 2;
        // 55 lies between the warning at 50 and the critical limit at 60 in kSetting; 60 or more
        // would spoil the degraded case.
        r.temperatures[0] = 55;
    }
    if (h == kCritical) {
        // The raw value rises from 50 to 250 for a slow fan: a larger reading here means a lower
        // speed.
        r.fan_speeds[0] = 250;
        // 0x90 is 9.0 V, which is outside the first range of all three kinds: 4.7 to 5.3, 0.0 to
        // 1.5 and 1.55 to 1.85.
        r.voltages[0] = 0x90;
        e.batteries[1] = 3;
    }
    e.info = vzt::encl_info(m).bytes();
    e.status = vzt::encl_status(m, r);
    return e;
}

// Every index 0 .. n-1 in turn: lib(i) and bare(i) agree on each.
template <class Lib, class BareF>
void index_case(benchmark::State& state, uint32_t n, Lib lib, BareF bare) {
    // This pass runs before any timing, and the first difference ends the benchmark with an error
    // instead of a ratio between unlike functions.
    for (uint32_t i = 0; i < n; ++i)
        if (lib(i) != bare(i)) return state.SkipWithError("library and bare function answer differently");
    // Keeps the work near 20000 calls whatever n is: 6 fans give 3333 sweeps and 19998 calls. n
    // must not be 0, which would divide by zero, nor above 20000, which would leave no sweeps.
    const int64_t sweeps = 20000 / n;
    auto sweep = [&](auto& f) {
        for (int64_t s = 0; s < sweeps; ++s)
            for (uint32_t i = 0; i < n; ++i) {
                // A copy is handed to keep, so that hiding the index from the optimiser leaves the
                // loop counter itself alone.
                uint32_t k = i;
                keep(k);
                auto v = f(k);
                // Without a use of the result the compiler could drop a call whose answer nobody
                // reads.
                keep(v);
            }
    };
    // Both sides go through the same sweep, so the loop and the keep calls cost the same on each.
    // The call count passed here must match what one sweep(f) really does.
    compare(state, sweeps * n, [&] { sweep(lib); }, [&] { sweep(bare); });
}

// The getter g(info, index, status) over every index below count(model), on
// the model kind state.range(0).
template <class Count, class Lib, class BareF>
void getter_case(benchmark::State& state, Count count, Lib lib, BareF bare) {
    const Kind& k = kKinds[state.range(0)];
    const Enclosure e = enclosure(k, kOk);
    // Wraps a getter as a function of the index alone. It holds the enclosure by reference, which
    // works because index_case finishes before e goes out of scope.
    auto with = [&e](auto g) {
        return [&e, g](uint32_t i) {
            const EnclInfo* info = e.record();
            const EnclStatus* status = e.readings();
            // Hiding the pointers on each call stops the compiler from loading the fields once and
            // reusing them across the loop.
            keep(info);
            keep(status);
            // The index is narrowed to a byte, so a count above 256 would wrap and test the low
            // indexes again.
            return g(info, static_cast<uint8_t>(i), status);
        };
    };
    index_case(state, count(k.model), with(lib), with(bare));
}
void kinds(benchmark::internal::Benchmark* b) {
    // The bound must follow the size of kKinds, since getter_case indexes the array with this
    // argument unchecked.
    for (int64_t k = 0; k < 3; ++k) b->Arg(k);
    // Makes the library use the time that the benchmark reports itself, so the agreement check and
    // the setup stay out of the result.
    b->UseManualTime();
}

// These four give getter_case the number of valid indexes for a model, so the sweeps stay below
// the count and do not time the out-of-range path.
uint32_t fans(const vzt::EnclModel& m) { return m.fans; }
uint32_t psus(const vzt::EnclModel& m) { return m.psus; }
uint32_t temps(const vzt::EnclModel& m) { return m.temp_sensors; }
uint32_t volts(const vzt::EnclModel& m) { return m.voltage_sensors; }

void BM_LimitEnclFanSpeed(benchmark::State& s) {
    const EnclRules* r = &kKinds[s.range(0)].rules;
    // Hides which rules r points to; otherwise the compiler could fold the constant table into the
    // bare function.
    keep(r);
    getter_case(s, fans, decod_getEnclFanSpeed,
                [r](const EnclInfo* i, uint8_t x, const EnclStatus* st) { return vzf_fan_speed(r, i, x, st); });
}
void BM_LimitEnclFanStatus(benchmark::State& s) { getter_case(s, fans, decod_getEnclFanStatus, vzf_fan_status); }
void BM_LimitEnclPsuStatus(benchmark::State& s) { getter_case(s, psus, decod_getEnclPsuStatus, vzf_psu_status); }
void BM_LimitEnclTemperature(benchmark::State& s) { getter_case(s, temps, decod_getEnclTemperature, vzf_temperature); }
void BM_LimitEnclTemperatueStatus(benchmark::State& s) {
    getter_case(s, temps, decod_getEnclTemperatueStatus,
                [](const EnclInfo* i, uint8_t x, const EnclStatus*) { return vzf_temperature_present(i, x); });
}
void BM_LimitEnclVoltage(benchmark::State& s) { getter_case(s, volts, decod_getEnclVoltage, vzf_voltage); }
void BM_LimitEnclPollInterval(benchmark::State& s) {
    getter_case(
        s, [](const vzt::EnclModel&) { return 1u; },
        [](const EnclInfo* i, uint8_t, const EnclStatus* st) { return decod_getEnclPollInterval(i, st); },
        [](const EnclInfo* i, uint8_t, const EnclStatus* st) { return vzf_poll_interval(i, st); });
}
void BM_LimitEnclNumFan(benchmark::State& s) {
    const EnclRules* r = &kKinds[s.range(0)].rules;
    keep(r);
    // Packs both outputs into one value so that index_case can compare them together: 4 and 2
    // become 0x0402.
    auto both = [](uint8_t f, uint8_t b) { return static_cast<uint32_t>(f << 8 | b); };
    getter_case(
        s, [](const vzt::EnclModel&) { return 1u; },
        [both](const EnclInfo* i, uint8_t, const EnclStatus*) {
            uint8_t f = 0, b = 0;
            decod_getEnclNumFan(i, &f, &b);
            return both(f, b);
        },
        [r, both](const EnclInfo* i, uint8_t, const EnclStatus*) {
            uint8_t f = 0, b = 0;
            vzf_num_fan(r, i, &f, &b);
            return both(f, b);
        });
}
void BM_LimitEnclBlowerId(benchmark::State& s) {
    const EnclRules* r = &kKinds[s.range(0)].rules;
    keep(r);
    getter_case(
        s, fans,
        [](const EnclInfo* i, uint8_t x, const EnclStatus*) {
            uint8_t id = 0;
            uint32_t minimum = 0;
            decod_getEnclBlowerId(i, x, &id, &minimum);
            // Joins minimum and id for the comparison: 600 and 1 give 153601. The shift drops the
            // top eight bits of minimum, which the minimums in kKinds, at most 3000, do not reach.
            return minimum << 8 | id;
        },
        [r](const EnclInfo* i, uint8_t x, const EnclStatus*) {
            uint8_t id = 0;
            uint32_t minimum = 0;
            vzf_blower_id(r, i, x, &id, &minimum);
            return minimum << 8 | id;
        });
}
// Every FRU type and one past them.
void BM_LimitEnclMaxNumOfFrus(benchmark::State& s) {
    auto count = [](auto fn) {
        return [fn](const EnclInfo* i, uint8_t type, const EnclStatus*) {
            // A marker instead of 0: if one function leaves the count unwritten and the other
            // stores 0, the packed results differ.
            uint8_t c = 0xEE;
            const uint32_t rc = fn(i, type, &c);
            return rc << 8 | c;
        };
    };
    getter_case(
        s, [](const vzt::EnclModel&) { return 8u; }, count(decod_getMaxNumOfFrus), count(vzf_max_frus));
}
BENCHMARK(BM_LimitEnclFanSpeed)->Apply(kinds);
BENCHMARK(BM_LimitEnclFanStatus)->Apply(kinds);
BENCHMARK(BM_LimitEnclPsuStatus)->Apply(kinds);
BENCHMARK(BM_LimitEnclTemperature)->Apply(kinds);
BENCHMARK(BM_LimitEnclTemperatueStatus)->Apply(kinds);
BENCHMARK(BM_LimitEnclVoltage)->Apply(kinds);
BENCHMARK(BM_LimitEnclPollInterval)->Apply(kinds);
BENCHMARK(BM_LimitEnclNumFan)->Apply(kinds);
BENCHMARK(BM_LimitEnclBlowerId)->Apply(kinds);
BENCHMARK(BM_LimitEnclMaxNumOfFrus)->Apply(kinds);

// ---- the summary ----------------------------------------------------------

// The state word and detail line, joined for comparing.
template <class F>
std::string summary_of(F f, const Enclosure& e) {
    // Zeroed so that both read as empty strings even if f writes nothing.
    char state[16] = "", detail[256] = "";
    const uint32_t rc = f(e.record(), e.readings(), kSetting, state, sizeof state, detail, sizeof detail,
                          static_cast<uint8_t>(e.batteries.size()), e.batteries.data());
    // The space before the state and the colon after it let the caller search for a whole word
    // such as " OK:".
    return std::to_string(rc) + " " + state + ": " + detail;
}

// Kind state.range(0) in health state.range(1).
void BM_LimitEnclosureOpStatus(benchmark::State& state) {
    const Kind& k = kKinds[state.range(0)];
    const EnclRules* r = &k.rules;
    const Enclosure e = enclosure(k, static_cast<Health>(state.range(1)));
    auto bare = [r](const EnclInfo* info, const EnclStatus* status, const uint8_t* setting, char* st, uint32_t sts,
                    char* detail, uint16_t ds, uint8_t bc, const uint8_t* bs) {
        return vzf_summary(r, info, status, setting, st, sts, detail, ds, bc, bs);
    };
    const std::string a = summary_of(decod_getEnclosureOpStatus, e), b = summary_of(bare, e);
    // Indexed by the Health value, so the order must follow the enum.
    static const char* const kWords[] = {" OK:", " Degraded:", " Critical:"};
    // Agreement alone is not enough: both sides could agree on the wrong health if the readings
    // were built badly, so the expected state word must appear as well.
    if (a != b || a.find(kWords[state.range(1)]) == std::string::npos)
        return state.SkipWithError(("summaries differ: " + a + " / " + b).c_str());
    char st[16], detail[256];
    auto calling = [&](auto f) {
        return [&, f] {
            const EnclInfo* info = e.record();
            const EnclStatus* status = e.readings();
            keep(info);
            keep(status);
            const uint32_t rc = f(info, status, kSetting, st, sizeof st, detail, sizeof detail,
                                  static_cast<uint8_t>(e.batteries.size()), e.batteries.data());
            // Marks the text buffers as read, so the stores that fill them count as needed work.
            keep_memory(detail);
            keep_memory(st);
            uint32_t v = rc;
            keep(v);
        };
    };
    const int64_t calls = 2000;
    // The same count goes to compare and to both repeated loops; if they differed, the time per
    // call would be wrong.
    compare(state, calls, repeated(calls, calling(decod_getEnclosureOpStatus)), repeated(calls, calling(bare)));
}
BENCHMARK(BM_LimitEnclosureOpStatus)->ArgsProduct({{0, 1, 2}, {kOk, kDegraded, kCritical}})->UseManualTime();

// ---- texts --------------------------------------------------------------

void BM_LimitTextVoltageSensorLocation(benchmark::State& state) {
    const Enclosure e = enclosure(kTextKind, kOk);
    const EnclRules* r = &kTextKind.rules;
    keep(r);
    auto at = [&e](auto write) {
        return [&e, write](char* buf) {
            const EnclInfo* info = e.record();
            // Index 6 selects "PSU1" in kLocation8, the first entry that is not "Controller".
            uint32_t index = 6;
            keep(info);
            keep(index);
            write(buf, info, static_cast<uint8_t>(index));
        };
    };
    text_case(
        state, at([](char* buf, const EnclInfo* i, uint8_t x) { decod_getStringVoltageSensorLocation(buf, 128, i, x); }),
        at([r](char* buf, const EnclInfo* i, uint8_t x) { vzf_voltage_location(r, buf, 128, i, x); }));
}
BENCHMARK(BM_LimitTextVoltageSensorLocation)->UseManualTime();

void BM_LimitTextTemperature(benchmark::State& state) {
    text_case(
        state,
        [](char* buf) {
            uint32_t c = 45;
            keep(c);
            decod_getStringTemperature(buf, 128, static_cast<uint8_t>(c), 1);
        },
        [](char* buf) {
            // The bare side multiplies before dividing to keep the integer result exact: 45 * 9 /
            // 5 + 32 is 113, giving "45C/113F".
            int c = 45;
            keep(c);
            std::snprintf(buf, 128, "%dC/%dF", c, c * 9 / 5 + 32);
        });
}
BENCHMARK(BM_LimitTextTemperature)->UseManualTime();

void BM_LimitTextVoltage(benchmark::State& state) {
    text_case(
        state,
        [](char* buf) {
            // Whole volts are in the high byte and hundredths in the low byte here, unlike the
            // tenths in the kind tables: 0x0C is 12 and 0x32 is 50, giving "12.50V".
            uint32_t reading = 0x0C32;
            keep(reading);
            decod_getStringVoltage(buf, 128, static_cast<uint16_t>(reading));
        },
        [](char* buf) {
            int reading = 0x0C32;
            keep(reading);
            std::snprintf(buf, 128, "%d.%02dV", reading >> 8, reading & 0xFF);
        });
}
BENCHMARK(BM_LimitTextVoltage)->UseManualTime();

}  // namespace
