// Statistics and performance statistics buffers over arbitrary bytes, with
// the firmware and LED texts on keys from the input. The input is copied
// into a heap block of exactly its size, so a read past the given length,
// or of the dataLength field of a block too short for it, is caught.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"

namespace {

void touch(const void* record, uint32_t size) {
    volatile uint8_t last = static_cast<const uint8_t*>(record)[size - 1];
    (void)last;
}

uint32_t stats_record_size(const uint8_t* data, size_t size, uint8_t kind) {
    const bool wide = size >= 68 && data[66] == 0 && data[67] == 1;
    return kind == 1 ? 104 : kind == 2 && wide ? 256 : 96;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) std::memcpy(block.get(), input, size);
    const vzf::Input in{block.get(), size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        for (uint8_t kind : {uint8_t{1}, uint8_t{2}, uint8_t{3}, in.key8(0)}) {
            uint32_t count = 0;
            decod_getBufferCountStats(in.buffer(), len, kind, &count);
            decod_getBufferCountPerfStats(in.buffer(), len, kind, &count);
            const StatsRecord* s = nullptr;
            if (decod_locateBufferStatistics(in.buffer(), len, in.key16(1), kind, &s) == DECOD_OK)
                touch(s, stats_record_size(in.data, size, kind));
            const PerfStatsRecord* p = nullptr;
            if (decod_locateBufferPerfStats(in.buffer(), len, in.key8(3), kind, &p) == DECOD_OK)
                touch(p, kind == 1 ? 64 : 56);
        }
    }
    char text[32];
    const uint64_t value = (uint64_t{in.key32(0)} << 32) | in.key32(4);
    decod_getStringStatsNumber(value, text, in.key8(8) % sizeof text);
    decod_LedIDToStr(text, in.key8(9) % sizeof text, in.key8(0));
    decod_LedStatusToStr(text, in.key8(9) % sizeof text, in.key8(1));
    char causes[256];
    decod_LedDescrToStr(causes, in.key8(10), 16, in.key16(2));
    if (size >= 109) decod_getStatusFlashImageType(reinterpret_cast<const FlashImageHeader*>(in.data + size - 109));
    return 0;
}
