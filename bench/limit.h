// The harness of the limit benchmarks: both sides of a comparison run in
// alternating batches, the buffer checks of the bare loops, and the count,
// locate and text cases that check both sides give the same results before
// timing them. See limit_bench.cpp for how to run them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "bare.h"
#include "buffer_builder.h"
#include "keep.h"
#include "vzdecode.h"

namespace vzb {

inline const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
inline uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }
// The buffer's address as the library sees it, unknown to the optimiser: a
// bare loop may not hoist its checks out of a run of calls.
inline const ResponseBuffer* hidden(const vzt::Bytes& b) {
    const ResponseBuffer* p = rb(b);
    keep(p);
    return p;
}

// An argument as a value the optimiser cannot know. A bare function called
// from one place with a constant would otherwise have its test of that value
// folded away, while the library's export must test it.
template <class T>
T unknown(T v) {
    keep(v);
    return v;
}

inline const uint8_t* bare_find_fixed(const void* buffer, uint32_t length, uint32_t record, uint32_t key_off, uint16_t key,
                               const void* out) {
    Bare d;
    if (!bare_check(buffer, length, out, &d)) return nullptr;
    const uint8_t* p = d.b + 64;
    for (uint32_t i = 0, n = d.size / record; i < n; ++i, p += record)
        if (ld16(p + key_off) >= key) return p;
    return nullptr;
}


// ---- one run of both sides ----------------------------------------------

using Clock = std::chrono::steady_clock;

template <class F>
double seconds(F& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// lib() and bare() each run `calls` calls; they alternate in order from one
// iteration to the next.
template <class Lib, class BareF>
void compare(benchmark::State& state, int64_t calls, Lib lib, BareF bare) {
    double lib_s = 0, bare_s = 0;
    bool lib_first = true;
    for (auto _ : state) {
        double a, b;
        if (lib_first) {
            a = seconds(lib);
            b = seconds(bare);
        } else {
            b = seconds(bare);
            a = seconds(lib);
        }
        lib_first = !lib_first;
        lib_s += a;
        bare_s += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations() * calls);
    state.counters["ratio"] = lib_s / bare_s;
    state.counters["lib_ns"] = lib_s * 1e9 / n;
    state.counters["bare_ns"] = bare_s * 1e9 / n;
}

// A batch: `calls` calls of f in a row.
template <class F>
auto repeated(int64_t calls, F f) {
    return [calls, f]() mutable {
        for (int64_t i = 0; i < calls; ++i) f();
    };
}

// Enough calls per batch that the clock reads are lost in it.
inline int64_t batch(int64_t steps_per_call) { return std::max<int64_t>(1, 400000 / std::max<int64_t>(1, steps_per_call)); }

using CountFn = uint32_t (*)(const ResponseBuffer*, uint32_t, uint32_t*);

// One count over b, buffer and results hidden from the optimiser.
inline auto counting(CountFn fn, const vzt::Bytes& b) {
    return [fn, &b] {
        uint32_t c = 0;
        uint32_t rc = fn(hidden(b), len(b), &c);
        keep(rc);
        keep(c);
    };
}

inline void count_case(benchmark::State& state, const vzt::Bytes& b, CountFn lib, CountFn bare) {
    const int64_t n = state.range(0);
    uint32_t lc = 0, bc = 0;
    if (lib(rb(b), len(b), &lc) != DECOD_OK || bare(rb(b), len(b), &bc) != 0 || lc != bc || lc != n)
        return state.SkipWithError("library and bare loop count differently");
    const int64_t calls = batch(n);
    compare(state, calls, repeated(calls, counting(lib, b)), repeated(calls, counting(bare, b)));
}

// ---- locates: every id in turn --------------------------------------------

// lib(id) and bare(id) give the record address for an id, or null.
template <class Lib, class BareF>
void locate_case(benchmark::State& state, int64_t steps_per_id, Lib lib, BareF bare) {
    const int64_t n = state.range(0);
    for (int64_t id = 0; id <= n; ++id) {  // n itself: not found
        const void* a = lib(static_cast<uint16_t>(id));
        const void* b = bare(static_cast<uint16_t>(id));
        if (a != b || (a == nullptr) != (id == n)) return state.SkipWithError("library and bare loop locate differently");
    }
    const int64_t sweeps = batch(n * steps_per_id);
    auto sweep = [&](auto& f) {
        for (int64_t s = 0; s < sweeps; ++s)
            for (int64_t id = 0; id < n; ++id) {
                uint16_t key = static_cast<uint16_t>(id);
                keep(key);
                const void* p = f(key);
                keep(p);
            }
    };
    compare(state, sweeps * n, [&] { sweep(lib); }, [&] { sweep(bare); });
}

template <class Rec, class Fn>
const void* located(Fn fn) {
    const Rec* r = nullptr;
    return fn(&r) == DECOD_OK ? static_cast<const void*>(r) : nullptr;
}


// A fixed-record locate (buffer, length, id, record), the id the first u16.
template <class Rec>
using FixedLocate = uint32_t (*)(const ResponseBuffer*, uint32_t, uint16_t, const Rec**);
template <class Rec>
void fixed_locate_case(benchmark::State& state, const vzt::Bytes& b, FixedLocate<Rec> fn, uint32_t record_size) {
    locate_case(
        state, state.range(0) / 2,
        [&](uint16_t id) { return located<Rec>([&](const Rec** r) { return fn(rb(b), len(b), id, r); }); },
        [&](uint16_t id) {
            const Rec* out = nullptr;
            return static_cast<const void*>(bare_find_fixed(hidden(b), len(b), record_size, 0, id, &out));
        });
}

constexpr int64_t kSizes[] = {100, 1000, 10000};
inline void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : kSizes) b->Arg(n);
    b->UseManualTime();
}

// lib(buf) writes the library's text; bare(buf) the same text by one snprintf.
template <class Lib, class BareF>
void text_case(benchmark::State& state, Lib lib, BareF bare) {
    char a[128] = "", b[128] = "";
    lib(a);
    bare(b);
    if (a[0] == '\0' || std::strcmp(a, b) != 0) return state.SkipWithError((std::string("texts differ: ") + a + " / " + b).c_str());
    auto writing = [](char* buf, auto& write) {
        return [buf, &write] {
            char* p = buf;
            keep(p);
            write(p);
            keep_memory(p);
        };
    };
    const int64_t calls = 5000;
    compare(state, calls, repeated(calls, writing(a, lib)), repeated(calls, writing(b, bare)));
}

// Texts of a byte field: lib(buf, bytes) and bare(buf, bytes), the field's
// address hidden from the optimiser.
template <class Lib, class BareF>
void bytes_text_case(benchmark::State& state, const uint8_t* bytes, Lib lib, BareF bare) {
    auto behind = [bytes](auto write) {
        return [bytes, write](char* buf) {
            const uint8_t* p = bytes;
            keep(p);
            write(buf, p);
        };
    };
    text_case(state, behind(lib), behind(bare));
}

// ---- generic cases ------------------------------------------------------

// A function called through its address as the optimiser cannot know it:
// both sides of a constant-time comparison are then one indirect call.
template <class F>
F* hide(F* f) {
    keep(f);
    return f;
}

// A count whose value is `expected`: lib(buffer, length, &count) and
// bare(buffer, length, &count), DECOD_OK and 0 on success.
// A count with the buffer length or, as the list families take it, without.
template <class F>
uint32_t call_count(F f, const ResponseBuffer* b, uint32_t length, uint32_t* c) {
    if constexpr (std::is_invocable_v<F, const ResponseBuffer*, uint32_t*>) return f(b, c);
    else return f(b, length, c);
}

// lib and bare: functions, or lambdas without captures (called through the
// function they stand for).
template <class LibF, class BareF>
void count_case_of(benchmark::State& state, const vzt::Bytes& b, int64_t expected, LibF lib_f, BareF bare_f) {
    auto* lib = +lib_f;
    auto* bare = +bare_f;
    uint32_t lc = 0, bc = 0;
    if (call_count(lib, rb(b), len(b), &lc) != DECOD_OK || call_count(bare, rb(b), len(b), &bc) != 0 || lc != bc ||
        lc != expected)
        return state.SkipWithError("library and bare loop count differently");
    auto counting_of = [&b](auto fn) {
        return [fn, &b] {
            uint32_t c = 0;
            uint32_t rc = call_count(hide(fn), hidden(b), len(b), &c);
            keep(rc);
            keep(c);
        };
    };
    const int64_t calls = batch(expected);
    compare(state, calls, repeated(calls, counting_of(lib)), repeated(calls, counting_of(bare)));
}

// Every key of first .. first + n - 1 in turn: lib(key) and bare(key) give
// the same answer (a record address, or any value that tells the result),
// never the empty one T{}; for the key `miss` both give T{}.
template <class Lib, class BareF>
void sweep_case(benchmark::State& state, uint32_t first, uint32_t n, uint32_t miss, int64_t steps_per_key, Lib lib,
                BareF bare) {
    using T = decltype(lib(first));
    for (uint32_t k = first; k < first + n; ++k) {
        const T a = lib(k), b = bare(k);
        if (a != b || a == T{}) return state.SkipWithError("library and bare loop locate differently");
    }
    if (lib(miss) != T{} || bare(miss) != T{}) return state.SkipWithError("library or bare loop finds the missing key");
    const int64_t sweeps = batch(int64_t{n} * steps_per_key);
    auto sweep = [&](auto& f) {
        for (int64_t s = 0; s < sweeps; ++s)
            for (uint32_t k = first; k < first + n; ++k) {
                uint32_t key = k;
                keep(key);
                T p = f(key);
                keep(p);
            }
    };
    compare(state, sweeps * n, [&] { sweep(lib); }, [&] { sweep(bare); });
}

}  // namespace vzb
