// The enclosure information walk and locate over arbitrary buffers, each an
// exact-size heap copy, at the whole length and a few bytes short: every
// located record must lie wholly inside the data.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) std::memcpy(copy.get(), data, size);
    const vzf::Input in{copy.get(), size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountEnclInfo(in.buffer(), len, &count);
        for (uint8_t id : {uint8_t{0}, in.key8(0), uint8_t{0xFF}}) {
            const EnclInfo* rec = nullptr;
            if (decod_locateBufferEnclInfo(in.buffer(), len, id, &rec) != DECOD_OK) continue;
            const auto* r = reinterpret_cast<const uint8_t*>(rec);
            // The record's id and its last byte are inside the data.
            volatile uint8_t last = r[7 + r[7]];
            volatile uint8_t key = r[15];
            (void)last;
            (void)key;
        }
    }
    const FruInfo* page = nullptr;
    if (size >= 66) decod_locateFruInfo(in.buffer(), &page);
    return 0;
}
