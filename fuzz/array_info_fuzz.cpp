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
    }
    return 0;
}
