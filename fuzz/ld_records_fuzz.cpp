// Logical drive record counts and locates over arbitrary buffers.
#include <cstdint>

#include "fuzz_input.h"

namespace {

// A record handed out lies wholly inside the data: touch its last byte.
void touch(const void* record, uint32_t size) {
    volatile uint8_t last = static_cast<const uint8_t*>(record)[size - 1];
    (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    const uint16_t id = in.key16(0);
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountLogDrvInfo(in.buffer(), len, &count);
        const LogDrvInfo* info = nullptr;
        if (decod_locateBufferLogDrvInfo(in.buffer(), len, id, &info) == DECOD_OK) touch(info, VZ_LOGDRV_INFO_SIZE);
        if (decod_locateLogDrvInfoforInit(in.buffer(), len, id, &info) == DECOD_OK) touch(info, VZ_LOGDRV_INFO_SIZE);
        const LogDrvSettings* settings = nullptr;
        if (decod_locateBufferLogDrvSettings(in.buffer(), len, id, &settings) == DECOD_OK)
            touch(settings, VZ_LOGDRV_SETTINGS_SIZE);
    }
    return 0;
}
