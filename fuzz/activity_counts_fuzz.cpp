// Progress and event buffer counts and the migration progress locate over
// arbitrary buffers: the input as given, and its first 64 + dataLength bytes
// copied into a block of exactly that size, so a read past either is caught.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"

namespace {

using Count = uint32_t (*)(const ResponseBuffer*, uint32_t, uint32_t*);
struct Counter {
    Count count;
    uint32_t record_size;
};
constexpr Counter kCounters[] = {
    {decod_getBufferCountRebuildProgress, 24}, {decod_getBufferCountRCProgress, 8},
    {decod_getBufferCountSCProgress, 8},       {decod_getBufferCountSynchProgress, 8},
    {decod_getBufferCountLdiProgress, 8},      {decod_getBufferCountMigrationProg, 160},
    {decod_getBufferCountEventInfo, 64},
};

uint32_t data_length(const uint8_t* b) {
    // The header's u32 dataLength, little-endian as the firmware writes it.
    return static_cast<uint32_t>(b[36]) | static_cast<uint32_t>(b[37]) << 8 | static_cast<uint32_t>(b[38]) << 16 |
           static_cast<uint32_t>(b[39]) << 24;
}

void run(const vzf::Input& in, uint32_t len) {
    for (const Counter& c : kCounters) {
        uint32_t n = 0;
        if (c.count(in.buffer(), len, &n) == DECOD_OK &&
            (len < 64 || uint64_t{n} * c.record_size > data_length(in.data)))
            __builtin_trap();  // a count beyond the data
        c.count(in.buffer(), len, nullptr);
    }
    const MigrationProgressRecord* r = nullptr;
    const uint16_t key = in.key16(0);
    if (decod_locateBufferMigrationProg(in.buffer(), len, key, &r) == DECOD_OK) {
        const auto* p = reinterpret_cast<const uint8_t*>(r);
        const uint64_t off = static_cast<uint64_t>(p - in.data);
        if (off < 64 || (off - 64) % 160 != 0 || off + 160 > 64 + uint64_t{data_length(in.data)}) __builtin_trap();
        if ((p[0] | (p[1] << 8)) < key) __builtin_trap();
        volatile uint8_t last = p[159];
        (void)last;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> whole(data, data + size);
    const vzf::Input in{whole.data(), whole.size()};
    run(in, in.length());
    run(in, in.short_length());
    if (size >= 64 && data_length(data) <= size - 64) {
        const std::vector<uint8_t> exact(data, data + 64 + data_length(data));
        const vzf::Input e{exact.data(), exact.size()};
        run(e, e.length());
        run(e, e.short_length());
    }
    return 0;
}
