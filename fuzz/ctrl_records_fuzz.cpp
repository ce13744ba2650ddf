// Controller record counts and locates over arbitrary buffers; the status
// texts of every located information record long enough for the controller
// information structure; the keyword parsers and the slave-port text on
// text and keys taken from the input.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"

namespace {

void status_texts(const uint8_t* record) {
    const uint16_t payload = static_cast<uint16_t>(record[2] | (record[3] << 8));
    if (payload < VZ_CTRL_INFO_MIN_SIZE) return;
    const CtrlInfo* info = reinterpret_cast<const CtrlInfo*>(record + 4);
    char text[64];
    decod_getStringCtrlOpStatus(text, sizeof text, info);
    decod_getStringCtrlOpStatusEx(text, sizeof text, info);
    // A short buffer exercises the joined text's emptying steps.
    decod_getStringCtrlOpStatusEx(text, 1u + record[4] % 24u, info);
    decod_getStringCtrlOverallRaidStatus(text, sizeof text, info);
}

void keywords(const vzf::Input& in) {
    // The input's first bytes up to a zero, as a keyword (at most 32 bytes,
    // the part of the header the library never reads).
    std::string word;
    for (size_t i = 0; i < in.size && i < 32 && in.data[i] != 0; ++i) word += static_cast<char>(in.data[i]);
    uint8_t v = 0;
    decod_getControllerDebugLevel(word.c_str(), &v);
    decod_getBgaRate(word.c_str(), &v);
    decod_getCtrlCoercionMethod(word.c_str(), &v);
    decod_getMigrationStorage(word.c_str(), &v);
    const char* ports = decod_getStringSlavePort(in.key32(0));
    volatile size_t length = std::strlen(ports);
    (void)length;
}

}  // namespace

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
            status_texts(r);
        }
        decod_locateBufferCtrlSettings(in.buffer(), len, id, tag, &rec);
        decod_locateBufferCtrlInfoPrecise(in.buffer(), len, in.key32(4), tag, &rec);
    }
    keywords(in);
    return 0;
}
