// Conversions between the physical size of an array, the partition size on
// each member drive and the logical size a RAID level makes of them, each
// member's share rounded to whole stripes. Sizes in 512-byte blocks.
#include <cstdint>

#include "array/limits.h"
#include "logdrv/raid_levels.h"
#include "vzdecode.h"

namespace vz::array {
namespace {

bool is_mirror(uint16_t level) { return level == kRaidLevel1 || level == kRaidLevel10 || level == kRaidLevel1E; }

// Drives' worth of user data per stripe row; 0 when the level has none, or
// when the drive and axle counts leave no data drive at all.
uint64_t data_drives(uint16_t level, uint64_t n, uint64_t a) noexcept {
    auto less = [](uint64_t x, uint64_t y) { return x > y ? x - y : 0; };
    switch (level) {
    case vz::kRaidLevel0:
    case vz::kRaidLevelJbod:
        return n;
    case vz::kRaidLevel3:
    case vz::kRaidLevel5:
        return less(n, 1);
    case vz::kRaidLevel6:
        return less(n, 2);
    case vz::kRaidLevel30:
    case vz::kRaidLevel50:
        return less(n, a);
    case vz::kRaidLevel51:
        return less(n / 2, 1);
    case vz::kRaidLevel60:
        return less(n, 2 * a);
    default:
        return 0;
    }
}

// One stripe in blocks: twice the stripe size in KiB.
uint64_t stripe_blocks(uint32_t stripe_kib) { return 2 * uint64_t{stripe_kib}; }

uint64_t partition_to_logical(uint64_t partition, uint16_t n, uint16_t level, uint16_t a, uint32_t stripe) noexcept {
    const uint64_t u = stripe_blocks(stripe);
    if (u == 0) return 0;
    const uint64_t p = partition - partition % u;
    if (is_mirror(level)) return (p * n) >> 1;
    return p * data_drives(level, n, a);
}

// The share of each member before stripe rounding; 0 when there is no data
// drive to share it.
uint64_t share(uint64_t logical, uint16_t n, uint16_t level, uint16_t a, bool* none) noexcept {
    *none = true;
    uint64_t p = 0;
    if (is_mirror(level)) {
        if (n == 0) return 0;
        p = 2 * logical / n;
    } else {
        const uint64_t f = data_drives(level, n, a);
        if (f == 0) return 0;
        p = logical / f;
    }
    *none = false;
    return p == 0 ? 1 : p;
}

uint64_t logical_to_partition(uint64_t logical, uint16_t n, uint16_t level, uint16_t a, uint32_t stripe) noexcept {
    const uint64_t u = stripe_blocks(stripe);
    if (u == 0) return 0;
    bool none = false;
    uint64_t p = share(logical, n, level, a, &none);
    if (none) return 0;
    if (p % u != 0) p = (p + u) - (p + u) % u;
    return p;
}

}  // namespace
}  // namespace vz::array

using namespace vz::array;

extern "C" {

uint64_t decod_convertPhySizeToLogSize(uint64_t physical, uint16_t drives, uint16_t level, uint16_t axles,
                                       uint32_t stripe) noexcept {
    if (drives == 0) return 0;
    return partition_to_logical(physical / drives, drives, level, axles, stripe);
}

uint64_t decod_convertLogSizeToPhySize(uint64_t logical, uint16_t drives, uint16_t level, uint16_t axles,
                                       uint32_t stripe) noexcept {
    return logical_to_partition(logical, drives, level, axles, stripe) * drives;
}

uint64_t decod_convertPartitionSizeToLogSize(uint64_t partition, uint16_t drives, uint16_t level, uint16_t axles,
                                             uint32_t stripe) noexcept {
    return partition_to_logical(partition, drives, level, axles, stripe);
}

uint64_t decod_convertLogSizeToPartitionSize(uint64_t logical, uint16_t drives, uint16_t level, uint16_t axles,
                                             uint32_t stripe) noexcept {
    return logical_to_partition(logical, drives, level, axles, stripe);
}

uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logical, uint16_t drives, uint16_t level,
                                                uint16_t axles) noexcept {
    bool none = false;
    return share(logical, drives, level, axles, &none);
}

uint8_t decod_isValidAxle(const CtrlCapabilityRecord*, const CtrlLimitsRecord* limits, uint16_t level,
                          uint16_t axles, uint16_t drives) noexcept {
    const Limits l = limits_of(limits);
    const uint32_t r = axles == 0 ? 0 : drives / axles;  // no axle: no drives per axle
    switch (level) {
    case vz::kRaidLevel10:
        return axles == 2;
    case vz::kRaidLevel30:
    case vz::kRaidLevel50:
        return axles != 0 && r >= 3 && r <= l.max_parity_axle;
    case vz::kRaidLevel51:
        return axles == 2 && drives <= 2u * l.max_parity_axle;
    case vz::kRaidLevel60:
        return axles != 0 && r >= 4 && r <= l.max_raid6_axle;
    default:
        return 1;  // single-axle levels, and the other multi-axle codes
    }
}

}  // extern "C"
