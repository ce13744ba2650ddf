// Controller record counts and locates over arbitrary buffers.
#include <cstdint>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountCtrlInfo(in.buffer(), len, &count);
        decod_getBufferCountCtrlSettings(in.buffer(), len, &count);
        const CtrlTaggedRecord* rec = nullptr;
        const uint16_t id = in.key16(0), tag = in.key16(2);
        if (decod_locateBufferCtrlInfo(in.buffer(), len, id, tag, &rec) == DECOD_OK) {
            // The record handed out lies inside the data: touch its last byte.
            const uint8_t* r = reinterpret_cast<const uint8_t*>(rec);
            volatile uint8_t last = r[3 + static_cast<uint16_t>(r[2] | (r[3] << 8))];
            (void)last;
        }
        decod_locateBufferCtrlSettings(in.buffer(), len, id, tag, &rec);
        decod_locateBufferCtrlInfoPrecise(in.buffer(), len, in.key32(4), tag, &rec);
    }
    return 0;
}
