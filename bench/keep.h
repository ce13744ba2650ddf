// Keeping benchmark values from the optimiser: an empty asm that takes the
// value in a register. benchmark::DoNotOptimize on a non-const lvalue (its
// "+m,r" constraint) was seen to hand a wrong pointer to the next call under
// g++-12, so the benchmarks here use these instead.
#pragma once

namespace vzb {

// The value may have changed: the optimiser can neither fold it nor drop it.
template <class T>
inline void keep(T& x) {
    asm volatile("" : "+r"(x));
}

// The memory behind p may have been read and written.
inline void keep_memory(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

}  // namespace vzb
