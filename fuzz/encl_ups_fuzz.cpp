// UPS status records over arbitrary buffers: the count and the locate by
// position, and the operating status and factory date of every record found.
// Besides the input itself (at its whole length and a few bytes short), the
// header and the data it announces are copied into a heap block of exactly
// 64 + dataLength bytes, so a read past the data shows.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"

namespace {

void check(const uint8_t* data, uint32_t length, const vzf::Input& in) {
    const auto* buffer = reinterpret_cast<const ResponseBuffer*>(data);
    uint32_t count = 0;
    const bool counted = decod_getBufferCountUPSStatus(buffer, length, &count) == DECOD_OK;
    const UpsStatus* rec = nullptr;
    uint32_t found = 0;
    for (; decod_locateBufferUPSStatus(buffer, length, found, &rec) == DECOD_OK; ++found) {
        const auto* r = reinterpret_cast<const uint8_t*>(rec);
        // Each record lies at its place, wholly inside the given length.
        if (r != data + 64 + uint64_t{found} * VZ_UPS_STATUS_SIZE) __builtin_trap();
        volatile uint8_t last = r[VZ_UPS_STATUS_SIZE - 1];
        (void)last;
        char text[32];
        decod_getStringUPSOpStatus(text, 1u + in.key8(0) % sizeof text, rec, in.key32(1), in.key8(5));
        decod_getStringUPSFactoryDate(text, 1u + in.key8(6) % sizeof text, rec);
    }
    if (counted && found != count) __builtin_trap();
    decod_locateBufferUPSStatus(buffer, length, in.key32(0), &rec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    check(data, in.length(), in);
    check(data, in.short_length(), in);
    if (size >= 64) {
        uint32_t data_length = 0;
        for (int i = 3; i >= 0; --i) data_length = (data_length << 8) | data[36 + i];
        if (data_length <= size - 64) {
            const size_t exact = 64 + size_t{data_length};
            const std::unique_ptr<uint8_t[]> copy(new uint8_t[exact]);
            std::memcpy(copy.get(), data, exact);
            check(copy.get(), static_cast<uint32_t>(exact), in);
        }
    }
    return 0;
}
