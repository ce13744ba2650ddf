// The SAS topology over arbitrary topologies. The input is four key bytes
// (enclosure, unit and port asked for, enclosure of the identity lookup)
// and then the topology. The functions take no length and trust the
// enclosure count and the enclosure blocks' lengths, as a caller would
// after fetching the data; so the count is cut to the blocks that lie
// wholly in the input, and the topology is copied to an exact-size heap
// block, whose end any read past the blocks would cross.
#include <cstdint>
#include <cstring>
#include <memory>

#include "vzdecode.h"

namespace {

constexpr size_t kKeys = 4;
constexpr uint64_t kFirstBlock = 8, kBlockHead = 56;

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// How many of the announced enclosure blocks lie wholly in size bytes.
uint8_t whole_blocks(const uint8_t* t, size_t size) {
    uint64_t off = kFirstBlock;
    uint8_t n = 0;
    while (n < t[0] && off + 4 <= size) {
        const uint64_t length = le32(t + off);
        if (length < kBlockHead || off + length > size) break;
        off += length;
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size <= kKeys) return 0;
    const size_t n = size - kKeys;
    auto block = std::make_unique<uint8_t[]>(n);
    std::memcpy(block.get(), data + kKeys, n);
    block[0] = whole_blocks(block.get(), n);
    const auto* topology = reinterpret_cast<const SasTopology*>(block.get());

    SasConnectionEntry entries[VZ_SAS_MAX_CONNECTIONS];
    uint8_t count = 0;
    if (decod_getSASTopologyConnectionInfo(data[0], data[1], data[2], entries, &count, topology) != DECOD_OK)
        __builtin_trap();
    if (count > VZ_SAS_MAX_CONNECTIONS) __builtin_trap();
    for (uint8_t i = 0; i < count; ++i) {
        const SasConnectionEntry& e = entries[i];
        if (e.enclosure != data[0] || e.unit != data[1] || e.port != data[2] || e.status > 3) __builtin_trap();
        for (uint8_t r : e.reserved)
            if (r != 0) __builtin_trap();
    }
    SasEnclosureInfo info;
    for (uint8_t k : {data[3], uint8_t{1}, uint8_t{255}})
        if (decod_getSASTopologyEnclInfo(k, topology, &info) != DECOD_OK) __builtin_trap();
    return 0;
}
