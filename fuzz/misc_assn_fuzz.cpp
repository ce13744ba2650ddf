// The association locate over arbitrary records. It takes no length and
// trusts dataLength, so each input becomes a heap block of exactly 64 +
// dataLength bytes, dataLength cut to the bytes the input holds; the record
// count at offset 64 is left as the input has it, so it may announce more
// records than the data holds. Keys come from the input's last bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 64, kRecords = 68, kRecordSize = 24;
    if (size < kHeader) return 0;
    const vzf::Input keys{data, size};
    const uint32_t stated = static_cast<uint32_t>(data[36] | (data[37] << 8) | (data[38] << 16)) |
                            (static_cast<uint32_t>(data[39]) << 24);
    const uint64_t room = size - kHeader;
    const uint32_t data_length = stated < room ? stated : static_cast<uint32_t>(room);
    const size_t bytes = kHeader + size_t{data_length};
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes]);
    std::memcpy(block.get(), data, bytes);
    for (size_t i = 0; i < 4; ++i) block[36 + i] = static_cast<uint8_t>(data_length >> (8 * i));
    const uint32_t announced =
        data_length < 4 ? 0
                        : static_cast<uint32_t>(block[64] | (block[65] << 8) | (block[66] << 16)) |
                              (static_cast<uint32_t>(block[67]) << 24);
    const uint64_t present = data_length < 4 ? 0 : (data_length - 4) / kRecordSize;
    const uint32_t count = announced < present ? announced : static_cast<uint32_t>(present);

    const auto* buffer = reinterpret_cast<const ResponseBuffer*>(block.get());
    const AssnEntry* entry = nullptr;
    if (decod_locateBufferAssnPrecise(buffer, &entry, keys.key16(0), keys.key16(2)) == DECOD_OK) {
        const auto* e = reinterpret_cast<const uint8_t*>(entry);
        volatile uint8_t last = e[15];
        (void)last;
        if (e[0] != keys.key8(2) || e[1] != keys.key8(3)) __builtin_trap();
    }
    // Every record's own key pair is found among the records the data holds.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = block.get() + kRecords + kRecordSize * i;
        const auto outer = static_cast<uint16_t>(r[0] | (r[1] << 8));
        const auto inner = static_cast<uint16_t>(r[8] | (r[9] << 8));
        if ((r[2] | r[3]) == 0) continue;
        if (decod_locateBufferAssnPrecise(buffer, &entry, outer, inner) != DECOD_OK) __builtin_trap();
    }
    char text[96];
    const uint32_t size_arg = keys.key8(4) % sizeof text;
    decod_getStringAssnType(text, size_arg, keys.key8(5));
    decod_getStringAssnHealth(text, size_arg, keys.key8(5));
    decod_getStringLogdrvAssnState(text, size_arg, keys.key32(6));
    decod_getStringLogdrvStorageServiceStatus(text, size_arg, keys.key32(6));
    decod_getStringPowerSavingTime(text, size_arg, keys.key16(6));
    return 0;
}
