// Event texts over arbitrary 64-byte records: the device and event-specific
// texts at every text size, the stamps, and the percentage append with an
// arbitrary text and size. Record and texts lie in blocks of exactly their
// size, so a read or write past them is caught.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input.h"

namespace {

// A text block of exactly `size` bytes (one byte when size is 0, so the
// pointer is a real one), filled with a mark.
std::vector<char> block(uint32_t size) { return std::vector<char>(size == 0 ? 1 : size, '#'); }

bool terminated(const std::vector<char>& t, uint32_t size) {
    return size != 0 && std::memchr(t.data(), '\0', size) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    std::vector<uint8_t> record(64, 0);
    std::memcpy(record.data(), data, size < 64 ? size : 64);
    const auto* event = reinterpret_cast<const EventRecord*>(record.data());

    for (uint32_t n = 0; n <= 80; ++n) {
        std::vector<char> t = block(n);
        decod_getStringEventDeviceId(t.data(), n, event);
        if (n != 0 && t[0] != '#' && !terminated(t, n)) __builtin_trap();

        std::vector<char> s = block(n);
        const uint32_t rc = decod_getStrEventSpecificData(s.data(), n, event);
        if ((rc == DECOD_OK) != (n >= 73)) __builtin_trap();
        if (rc == DECOD_OK && std::strlen(s.data()) != 67) __builtin_trap();

        std::vector<char> st = block(n);
        decod_getStringEventTimeStamp(st.data(), n, in.key32(0));
        if (n != 0 && !terminated(st, n)) __builtin_trap();
    }

    // The bytes after the record are the text, in a block of their own
    // size; the size passed is at most that capacity.
    const size_t rest = size > 64 ? size - 64 : 0;
    std::vector<char> text(rest == 0 ? 1 : rest);
    if (rest != 0) std::memcpy(text.data(), data + 64, rest);
    const uint32_t capacity = static_cast<uint32_t>(rest);
    for (uint32_t given : {capacity, capacity == 0 ? 0u : in.key8(0) % (capacity + 1)}) {
        std::vector<char> t = text;
        uint32_t used = given;
        if (decod_appendEventPercentString(t.data(), &used, event) != DECOD_OK) __builtin_trap();
        if (used > given || (used != given && !terminated(t, used))) __builtin_trap();
    }
    decod_appendEventPercentString(nullptr, nullptr, event);
    return 0;
}
