// Physical drive record counts and locates, and settings page locates, over
// arbitrary buffers.
#include <cstdint>

#include "fuzz_input.h"

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Text written into a buffer of `room` bytes is terminated inside it.
void check_text(const char* text, uint32_t room) {
    uint32_t n = 0;
    while (n < room && text[n] != '\0') ++n;
    if (n == room) __builtin_trap();
}

// A record handed out lies inside the data: touch its last byte, and read
// its texts, into a buffer of a size taken from the input, when it reaches
// the fields they read.
void touch_record(const PhyDrvInfo* rec, uint32_t room) {
    const uint8_t* r = reinterpret_cast<const uint8_t*>(rec);
    const uint32_t size = 4u + le16(r + 2);
    volatile uint8_t last = r[size - 1];
    (void)last;
    char text[64] = "";
    if (size >= 88) {
        decod_getStringPhyDrvConfigStatus(text, room, rec);
        check_text(text, room);
    }
    if (size >= 104) {
        decod_getStringPhyDrvInterface(text, room, rec, rec);
        check_text(text, room);
    }
}

// A page handed out holds at least its first u16.
void touch_page(const PhyDrvSettingsPage* page) {
    volatile uint16_t first = le16(reinterpret_cast<const uint8_t*>(page));
    (void)first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    const uint16_t id = in.key16(0), tag = in.key16(2);
    const uint32_t id32 = in.key32(4);
    const uint32_t room = 1u + in.key8(8) % 64u;
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountPhyDrvInfo(in.buffer(), len, &count);
        const PhyDrvInfo* rec = nullptr;
        if (decod_locateBufferPhyDrvInfo(in.buffer(), len, id, tag, &rec) == DECOD_OK) touch_record(rec, room);
        if (decod_locateBufferPhyDrvInfoPrecise(in.buffer(), len, id32, tag & 3, &rec) == DECOD_OK)
            touch_record(rec, room);
        if (decod_locateBufferPhyDrvInfoPrecise(in.buffer(), len, id, tag, &rec) == DECOD_OK) touch_record(rec, room);

        const PhyDrvSettingsPage* page = nullptr;
        if (decod_locatePDPage0Settings(in.buffer(), len, id, &page) == DECOD_OK) touch_page(page);
        if (decod_locatePDPage1Settings(in.buffer(), len, id32, &page) == DECOD_OK) touch_page(page);
        if (decod_locatePDPage3Settings(in.buffer(), len, id32, &page) == DECOD_OK) touch_page(page);
        if (decod_locateBufferPhyDrvSettingsPrecise(in.buffer(), len, id32, tag % 5, &page) == DECOD_OK)
            touch_page(page);
    }
    return 0;
}
