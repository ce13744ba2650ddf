/*
 * Replaces the program's heap functions, `operator new` and `opendir` with wrappers that pass the
 * work on to glibc and keep a tally while counting is on. `init()` records the address ranges of
 * the program and of libxml2; `start()` clears the tally and `stop()` returns it. In between,
 * `allocated()` puts a block down to its caller by testing the return address against those
 * ranges, and `freed()` takes it off the live count. The flag and tally are plain globals without
 * locks, so a count presumes one thread.
 */
#include "counting_heap.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <new>

extern "C" {
// glibc's own entry points to its heap. The wrappers below must use these, since calling `malloc`
// from inside `malloc` would recurse without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace vzg::heap {
namespace {

struct Range {
    // The starting values make an empty range: no address lies at or above the maximum and below
    // 0, so `holds()` is false if libxml2 is not loaded.
    uintptr_t first = UINTPTR_MAX;
    uintptr_t end = 0;
    bool holds(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p);
        return a >= first && a < end;
    }
};

Range g_program;
Range g_xml;
bool g_counting = false;
int g_in_opendir = 0;
Tally g_tally;
DIR* (*g_real_opendir)(const char*) = nullptr;

void span_of(const dl_phdr_info* info, Range& r) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        // Segment addresses are relative to where the object was loaded, so the load base is added
        // before comparing with return addresses.
        const uintptr_t first = info->dlpi_addr + ph.p_vaddr;
        if (first < r.first) r.first = first;
        if (first + ph.p_memsz > r.end) r.end = first + ph.p_memsz;
    }
}

int find_objects(dl_phdr_info* info, size_t, void* data) {
    bool& first = *static_cast<bool*>(data);
    if (first) {
        span_of(info, g_program);  // the program itself comes first
        first = false;
    } else if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libxml2") != nullptr) {
        span_of(info, g_xml);
    }
    // A nonzero result would end the iteration before libxml2 is reached.
    return 0;
}

void allocated(const void* p, const void* caller) {
    if (!g_counting || p == nullptr) return;
    // Counted before the caller is looked at, so the program's own blocks enter `live` too and
    // must be freed before `stop()`.
    ++g_tally.live;
    if (g_program.holds(caller)) return;
    if (g_xml.holds(caller))
        ++g_tally.xml;
    else if (g_in_opendir > 0)
        ++g_tally.walk;
    else
        ++g_tally.other;
}

void freed(const void* p) {
    // Freeing a block from before `start()` takes `live` below zero.
    if (g_counting && p != nullptr) --g_tally.live;
}

}  // namespace

void init() {
    bool first = true;
    dl_iterate_phdr(find_objects, &first);
    // `RTLD_NEXT` finds the C library's `opendir` behind the one defined here.
    g_real_opendir = reinterpret_cast<DIR* (*)(const char*)>(dlsym(RTLD_NEXT, "opendir"));
}

void start() {
    g_tally = Tally{};
    g_counting = true;
}

Tally stop() {
    g_counting = false;
    return g_tally;
}

}  // namespace vzg::heap

using vzg::heap::allocated;
using vzg::heap::freed;

extern "C" {

void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    allocated(p, __builtin_return_address(0));
    return p;
}
void* calloc(size_t n, size_t size) {
    void* p = __libc_calloc(n, size);
    allocated(p, __builtin_return_address(0));
    return p;
}
void* realloc(void* old, size_t n) {
    void* p = __libc_realloc(old, n);
    if (old == nullptr) {
        allocated(p, __builtin_return_address(0));
    } else if (n == 0) {
        freed(old);
    } else if (p != nullptr) {
        // A moved or resized block: one more allocation, the block count unchanged.
        allocated(p, __builtin_return_address(0));
        // Balances the increment just made. When a resize fails, the old block stays valid and
        // nothing is counted.
        freed(old);
    }
    return p;
}
void free(void* p) {
    freed(p);
    __libc_free(p);
}
void* memalign(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    allocated(p, __builtin_return_address(0));
    return p;
}
void* aligned_alloc(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    allocated(p, __builtin_return_address(0));
    return p;
}
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    if (p == nullptr) return 12;  // ENOMEM
    allocated(p, __builtin_return_address(0));
    *out = p;
    return 0;
}

// The directory walk's allocations are those made while it opens a directory.
DIR* opendir(const char* name) {
    ++vzg::heap::g_in_opendir;
    DIR* d = vzg::heap::g_real_opendir(name);
    --vzg::heap::g_in_opendir;
    return d;
}

}  // extern "C"

namespace {

void* counted_new(size_t n, const void* caller) {
    // `operator new` must return a usable pointer even for 0 bytes, so at least 1 is requested.
    void* p = __libc_malloc(n == 0 ? 1 : n);
    allocated(p, caller);
    return p;
}
void* counted_new(size_t n, std::align_val_t align, const void* caller) {
    void* p = __libc_memalign(static_cast<size_t>(align), n == 0 ? 1 : n);
    allocated(p, caller);
    return p;
}

}  // namespace

void* operator new(size_t n) {
    // The return address is taken here, because inside `counted_new` it would point into the
    // program and the block would go uncounted.
    void* p = counted_new(n, __builtin_return_address(0));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n) {
    void* p = counted_new(n, __builtin_return_address(0));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return counted_new(n, __builtin_return_address(0)); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return counted_new(n, __builtin_return_address(0)); }
void* operator new(size_t n, std::align_val_t a) {
    void* p = counted_new(n, a, __builtin_return_address(0));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n, std::align_val_t a) {
    void* p = counted_new(n, a, __builtin_return_address(0));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
// Every form of `delete` ends in the `free` above, which keeps `live` in step; aligned blocks are
// released the same way.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }
