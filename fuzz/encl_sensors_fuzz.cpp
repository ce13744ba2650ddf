// Every sensor getter and text, and the summary, over an arbitrary
// enclosure information record (the input's first 38 bytes, in a block of
// exactly that size) and status buffer (the rest, in a block of exactly 64 +
// dataLength bytes; a dataLength beyond the input is cut to it).
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"

namespace {

constexpr size_t kInfoSize = 38;

// The volatile copy forces the getter's result to be stored, so the compiler cannot discard it as
// unused.
template <class T>
void keep(T v) {
    volatile T sink = v;
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // With at least 102 bytes, the fixed reads below, data[0] to data[11] and rest[36] to
    // rest[39], stay inside the input and rest_size - 64 cannot wrap.
    if (size < kInfoSize + 64) return 0;
    std::unique_ptr<uint8_t[]> info_block(new uint8_t[kInfoSize]);
    std::memcpy(info_block.get(), data, kInfoSize);
    const uint8_t* rest = data + kInfoSize;
    const size_t rest_size = size - kInfoSize;
    uint32_t data_length = static_cast<uint32_t>(rest[36] | (rest[37] << 8) | (rest[38] << 16)) |
                           (static_cast<uint32_t>(rest[39]) << 24);
    // An input of 150 bytes leaves 112 after the information record, so a stated length of 1000 is
    // cut to 48.
    if (data_length > rest_size - 64) data_length = static_cast<uint32_t>(rest_size - 64);
    std::unique_ptr<uint8_t[]> status_block(new uint8_t[64 + size_t{data_length}]);
    std::memcpy(status_block.get(), rest, 64 + size_t{data_length});
    // The copied header still states the uncut length; without this overwrite it could announce
    // data beyond the end of the block.
    std::memcpy(status_block.get() + 36, &data_length, 4);

    const auto* info = reinterpret_cast<const EnclInfo*>(info_block.get());
    const auto* status = reinterpret_cast<const EnclStatus*>(status_block.get());
    char text[64];
    uint8_t a = 0, b = 0;
    uint32_t speed = 0;
    // The step is 1 below 16, 2 from 16 to 31 and grows to 16 from 240, so low indexes are tried
    // densely and high ones sparsely. k is wider than a byte so that it can reach 256 and end the
    // loop.
    for (unsigned k = 0; k < 256; k += 1 + (k >> 4)) {
        const auto i = static_cast<uint8_t>(k);
        keep(decod_getEnclFanStatus(info, i, status));
        keep(decod_getEnclFanSpeed(info, i, status));
        keep(decod_getEnclPsuStatus(info, i, status));
        keep(decod_getEnclSlotLocation(info, i, status));
        keep(decod_getEnclTemperature(info, i, status));
        keep(decod_getEnclVoltage(info, i, status));
        keep(decod_getEnclTemperatueStatus(info, i, status));
        decod_getEnclBlowerId(info, i, &a, &speed);
        // The text size lies in 1 to 64, never 0 and never above the buffer: index 5 gives 6,
        // index 66 gives 3.
        decod_getEnclBlowerLocation(info, i, text, 1 + i % sizeof text);
        decod_getStringVoltageSensorLocation(text, sizeof text, info, i);
        decod_getStringVoltageSensorType(text, sizeof text, info, i);
        decod_getStringVoltageHealthyThreshold(text, 1 + i % sizeof text, info, i);
        decod_getEnclTempSensorLocation(info, text, 1 + i % sizeof text, i, &a);
        decod_getMaxNumOfFrus(info, static_cast<uint8_t>(i % 9), &a);
    }
    keep(decod_getEnclTempThWarning(info, status));
    keep(decod_getEnclTempThCritical(info, status));
    keep(decod_getEnclPollInterval(info, status));
    keep(decod_getEnclCtrlTemp(info, status));
    keep(decod_getEnclCtrlTempThWarning(info, status));
    keep(decod_getEnclCtrlTempThCritical(info, status));
    decod_getEnclNumFan(info, &a, &b);
    decod_getEnclNumFanPerPSU(info, &a, &speed);
    TempSettingRange range;
    decod_getEnclTemperatureSettingRange(info, &range);

    char state[16], detail[256];
    const uint8_t setting[4] = {data[0], data[1], data[2], data[3]};
    const uint8_t batteries[4] = {data[4], data[5], data[6], data[7]};
    decod_getEnclosureOpStatus(info, status, setting, state, sizeof state, detail, sizeof detail, 4, batteries);
    // A state size of 1 leaves room for a terminator alone, and the battery list is null with a
    // count of 0.
    decod_getEnclosureOpStatus(info, status, setting, state, 1, detail, sizeof detail, 0, nullptr);
    EnclTempSetting s = {{data[8], data[9], data[10], data[11]}};
    // The settings calls come after the getters because the set writes into the block that status
    // points at.
    decod_getEnclSetting(&s, reinterpret_cast<const EnclSettings*>(status_block.get()), info);
    // The settings record is the status copy's first 24 bytes, written in
    // place.
    decod_setEnclSetting(&s, reinterpret_cast<EnclSettings*>(status_block.get()), info);
    return 0;
}
