// Disk array configuration buffers: the record walk, the drive, logical drive
// and axle walks inside each record, status, capacity, free fragments and
// migration over whatever the records hold.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Every entry handed out lies inside what it was taken from: touch its last byte.
void touch(const void* p, size_t size) {
    // The volatile store keeps the compiler from dropping the read. The size must be at least 1,
    // since 0 would wrap size - 1.
    volatile uint8_t last = static_cast<const uint8_t*>(p)[size - 1];
    (void)last;
}

// Offsets fed back as prev are counted from the start of this record, not from the whole buffer,
// and each walk restarts at 0.
void one_record(const DiskArrayCfg* rec, uint32_t size, const vzf::Input& in) {
    touch(rec, size);
    const CfgPhyDrvEntry* pd = nullptr;
    uint32_t prev = 0;
    while (decod_locateBufferNextPhyDrvInDiskArray(rec, size, prev, &pd) == DECOD_OK) {
        touch(pd, 76);
        prev = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(pd) - reinterpret_cast<const uint8_t*>(rec));
    }
    const CfgLogDrvEntry* ld = nullptr;
    prev = 0;
    while (decod_locateBufferNextLogDrvInDiskArray(rec, size, prev, &ld) == DECOD_OK) {
        const uint8_t* e = reinterpret_cast<const uint8_t*>(ld);
        touch(e, 208);
        // The axle count is arbitrary input and can reach 65535, so the loop stops after 64 axles,
        // or sooner at the first index the locate refuses.
        const uint16_t axles = le16(e + 68);
        for (uint16_t i = 0; i < axles && i < 64; ++i) {
            const AxleEntry* axle = nullptr;
            if (decod_locateBufferAxleInLogDrv(ld, i, &axle) != DECOD_OK) break;
            // An axle's length follows from its own count at offset 2: with 2 there it is 24 + 48
            // * 2 = 120 bytes, so byte 119 is read.
            touch(axle, 24 + 48 * size_t{le16(reinterpret_cast<const uint8_t*>(axle) + 2)});
        }
        prev = static_cast<uint32_t>(e - reinterpret_cast<const uint8_t*>(rec));
    }
    decod_locateBufferLogDrvInDaPrecise(rec, size, in.key16(0), &ld);

    uint16_t list[3];
    uint32_t count = 0;
    char text[48];
    decod_getDiskArrayOpStatus(rec, size, list, &count);
    decod_getStringDiskArrayOpStatus(text, sizeof text, rec, size);
    decod_getStringDiskArrayOpStatusEx(text, sizeof text, rec, size);
    decod_getStringDiskArrayIncompleteArrayStatus(text, sizeof text, rec, size);

    uint64_t bytes = 0;
    decod_getDiskArrayPhysicalSize(rec, &bytes);
    decod_getDiskArrayConfigurableSize(rec, &bytes);
    decod_getPartitionConfigurableSize(rec, &bytes);
    decod_getPartitionMaxConfigurableSize(rec, &bytes);
    decod_getDiskArrayPhyDrvFreeSize(rec, size, in.key16(2), &bytes);

    // Limits with a fragment room taken from the input, up to 64 entries.
    uint8_t limits[24] = {};
    // The remainder keeps the room within 0 to 64, which the block below can hold: a key of 64
    // stays 64, while 65 becomes 0.
    limits[14] = static_cast<uint8_t>(in.key8(4) % 65);
    const auto* lim = reinterpret_cast<const CtrlLimitsRecord*>(limits);
    // One 8-byte word for the head plus two for each of 64 entries, 1032 bytes in all; uint64_t
    // elements also give the block their alignment.
    std::vector<uint64_t> block(1 + 2 * 64);
    auto* frags = reinterpret_cast<FragmentList*>(block.data());
    decod_getDiskArrayFreeFragments(nullptr, lim, rec, size, frags);
    decod_getDiskArrayAvailableSize(nullptr, lim, rec, size, &bytes);
    decod_getDiskArrayMaxSupportedSize(nullptr, lim, rec, size, &bytes);

    uint8_t caps[100] = {};
    caps[68] = in.key8(5);
    uint32_t reasons[5];
    decod_getMigrationEligibility(rec, size, reasons, &count, reinterpret_cast<const CtrlCapabilityRecord*>(caps));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    for (uint32_t len : {in.length(), in.short_length()}) {
        uint32_t count = 0;
        decod_getBufferCountDiskArrayCfg(in.buffer(), len, &count);
        const DiskArrayCfg* rec = nullptr;
        uint32_t rec_size = 0, prev = 0, seen = 0;
        while (decod_locateBufferNextDiskArrayCfg(in.buffer(), len, prev, &rec, &rec_size) == DECOD_OK) {
            one_record(rec, rec_size, in);
            // The next search starts from this record's offset in the whole input, as in.buffer()
            // is the same pointer as data.
            prev = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(rec) - data);
            ++seen;
        }
        // Only the whole length is held to this; with a length cut short the two may differ
        // without a trap.
        if (seen != count && len == in.length()) __builtin_trap();  // the count is what the walk returns
    }
    return 0;
}
