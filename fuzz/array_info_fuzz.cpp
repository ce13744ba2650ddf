// Disk array settings and array information buffers: the locates and the
// array id list over arbitrary buffers.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        const DiskArraySettings* settings = nullptr;
        if (decod_locateBufferDiskArraySettings(in.buffer(), len, in.key16(0), &settings) == DECOD_OK) {
            // The record lies inside the data: touch the last byte its own E gives it.
            const uint8_t* s = reinterpret_cast<const uint8_t*>(settings);
            const uint32_t e = static_cast<uint32_t>(s[46] | (s[47] << 8));
            volatile uint8_t last = s[(e == 0 ? 112u : 108u + 4u * e) - 1];
            (void)last;
        }
        const ArrayInfo* info = nullptr;
        if (decod_locateBufferNextArrayInfo(in.buffer(), len, in.key16(2), &info) == DECOD_OK) {
            volatile uint8_t last = reinterpret_cast<const uint8_t*>(info)[183];
            (void)last;
        }
        std::vector<uint32_t> ids(size / 184 + 1);
        uint32_t count = 0;
        decod_getBufferCountArrayIDs(in.buffer(), len, &count, ids.data());
        if (count > size / 184) __builtin_trap();  // never more ids than whole records
        // The one-pass list is what repeated searches for the first id at or
        // above the last one + 1 find.
        uint32_t n = 0;
        for (uint32_t wanted = 0; wanted <= 0xFFFF; ++n) {
            if (decod_locateBufferNextArrayInfo(in.buffer(), len, static_cast<uint16_t>(wanted), &info) != DECOD_OK)
                break;
            const uint16_t id = static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(info)[0] |
                                                      (reinterpret_cast<const uint8_t*>(info)[1] << 8));
            if (n >= count || ids[n] != id) __builtin_trap();
            wanted = uint32_t{id} + 1;
        }
        if (n != count) __builtin_trap();
    }
    return 0;
}
