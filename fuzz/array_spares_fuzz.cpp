// Spare buffers, transition lists and partner counts over arbitrary buffers.
// The transition and partner functions take no buffer length and trust the
// header's dataLength, so they get only inputs whose data is all there.
#include <cstdint>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountSpareInfo(in.buffer(), len, &count);
        const SpareInfo* rec = nullptr;
        uint32_t rec_size = 0, prev = 0, seen = 0;
        while (decod_locateBufferNextSpareInfo(in.buffer(), len, prev, &rec, &rec_size) == DECOD_OK) {
            // rec_size comes from the locate, so this reads the last byte the record is said to
            // own.
            volatile uint8_t last = reinterpret_cast<const uint8_t*>(rec)[rec_size - 1];
            (void)last;
            prev = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(rec) - data);
            ++seen;
        }
        if (seen != count && len == in.length()) __builtin_trap();
        decod_locateBufferSpareInfo(in.buffer(), len, in.key32(0), &rec, &rec_size);
        // The walk by array starts again from offset 0, with an array key from the input; each
        // hit's offset becomes the next prev.
        prev = 0;
        while (decod_locateBufferNextSpareInfoOfArray(in.buffer(), len, prev, in.key32(4), &rec, &rec_size) ==
               DECOD_OK)
            prev = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(rec) - data);
    }
    if (size >= 64) {
        // Little-endian dataLength: bytes 10 01 00 00 give 272. The top byte is widened before its
        // shift, because 0x80 or more shifted by 24 would not fit an int.
        const uint32_t data_length = static_cast<uint32_t>(data[36] | (data[37] << 8) | (data[38] << 16)) |
                                     (static_cast<uint32_t>(data[39]) << 24);
        // The size check above keeps size - 64 from wrapping. With a length of 272, an input of
        // 336 bytes passes and one of 335 is skipped.
        if (data_length <= size - 64) {
            const auto* list = reinterpret_cast<const TransitionList*>(data);
            uint32_t count = 0;
            decod_getDANumOfTransitionPD(list, &count);
            decod_getNumOfMissingPD(list);
            const TransitionPhyDrvEntry* entry = nullptr;
            if (decod_locateDATransitionPD(list, in.key16(0), &entry) == DECOD_OK) {
                // An entry handed out spans 264 bytes, and its last one must be readable.
                volatile uint8_t last = reinterpret_cast<const uint8_t*>(entry)[263];
                (void)last;
            }
            decod_getNumOfPartnerLD(in.buffer());
        }
    }
    return 0;
}
