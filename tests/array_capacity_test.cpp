// Array capacity, free fragments and size conversions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "array_fixture.h"
#include "vzdecode.h"

namespace {

using vzt::Located;

// Checks how an array's capacity and free space are worked out from its drives and logical drives,
// and how sizes convert between logical, partition and physical figures. Arrays are described in
// blocks of 512 bytes by array_of and placed in a configuration by Located, whose record and size
// go to the calls. Capacities and fragments come back in bytes, per drive for fragments and over
// all drives for totals. Limits supplies the controller limits that bound a fragment list. The
// conversion tests need no configuration, only numbers.
constexpr uint64_t kMiB = 1ull << 20, kGiB = 1ull << 30;

struct Limits {
    vzt::Record rec;
    explicit Limits(uint16_t max_fragments) : rec(vzt::limits_record({.max_free_fragments = max_fragments})) {}
    // The Limits must outlive the use of this pointer. A temporary, as in Limits(32).l(), lasts to
    // the end of the full expression and so through the call it is passed to.
    const CtrlLimitsRecord* l() const { return reinterpret_cast<const CtrlLimitsRecord*>(rec.bytes().data()); }
};

// Drives of the given configurable sizes (blocks), logical drives as
// (first block, block count) extents.
vzt::CfgArray array_of(std::vector<uint64_t> drives, std::vector<std::pair<uint64_t, uint64_t>> extents) {
    vzt::CfgArray a;
    // Drive ids count from 1. The physical size is 10 blocks above the configurable size, so a
    // figure taken from the wrong field shows up.
    for (size_t i = 0; i < drives.size(); ++i)
        a.pds.push_back({static_cast<uint16_t>(i + 1), vzt::kPdOnlineMember, drives[i] + 10, drives[i]});
    // Logical drive ids count from 0, unlike drive ids.
    for (size_t i = 0; i < extents.size(); ++i)
        a.lds.push_back({.id = static_cast<uint16_t>(i), .first_block = extents[i].first, .blocks = extents[i].second});
    return a;
}

using Frags = std::vector<std::pair<uint64_t, uint64_t>>;
Frags frags_of(const FragmentList& f) {
    Frags out;
    // Entries at count and beyond are not part of the list and may hold leftovers.
    for (uint32_t i = 0; i < f.count; ++i) out.emplace_back(f.entries[i].start, f.entries[i].size);
    return out;
}

Frags free_fragments(const Located& l, uint16_t max_fragments) {
    FragmentList f{};
    // A marker that the call must leave alone; it fills only the count and the entries.
    f.reserved = 0xABCD;
    EXPECT_EQ(decod_getDiskArrayFreeFragments(nullptr, Limits(max_fragments).l(), l.rec, l.size, &f), DECOD_OK);
    EXPECT_EQ(f.reserved, 0xABCDu);
    return frags_of(f);
}

// The block built by hand for 100 entries relies on this layout: 8 bytes ahead of the entries,
// then 16 bytes for each.
TEST(FragmentListLayout, MatchesTheRecordOffsets) {
    static_assert(offsetof(FragmentList, count) == 0);
    static_assert(offsetof(FragmentList, entries) == 8);
    static_assert(sizeof(FragmentEntry) == 16 && offsetof(FragmentEntry, size) == 8);
}

TEST(ArrayCapacity, WholeArrayFigures) {
    // The smallest drive sets the partition size: 1000 * 512 = 512000 bytes, and two drives give
    // 1024000. The largest gives the maximum, 1200 * 512 = 614400. With no logical drives the free
    // space is one fragment of the partition size.
    const Located l(array_of({1000, 1200}, {}));
    uint64_t s = 0;
    ASSERT_EQ(decod_getDiskArrayConfigurableSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, 1024000u);
    ASSERT_EQ(decod_getPartitionConfigurableSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, 512000u);
    ASSERT_EQ(decod_getPartitionMaxConfigurableSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, 614400u);
    ASSERT_EQ(decod_getDiskArrayPhysicalSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, (1010u + 1210u) * 512);
    ASSERT_EQ(decod_getDiskArrayAvailableSize(nullptr, Limits(32).l(), l.rec, l.size, &s), DECOD_OK);
    EXPECT_EQ(s, 1024000u);
    ASSERT_EQ(decod_getDiskArrayMaxSupportedSize(nullptr, Limits(32).l(), l.rec, l.size, &s), DECOD_OK);
    EXPECT_EQ(s, 1024000u);
    EXPECT_EQ(free_fragments(l, 32), (Frags{{0, 512000}}));
    EXPECT_EQ(decod_getDiskArrayPhysicalSize(nullptr, &s), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getDiskArrayAvailableSize(nullptr, nullptr, l.rec, l.size, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(ArrayCapacity, WithoutDrives) {
    const Located l(array_of({}, {}));
    // Starts at 1 so that a result of 0 has to be written by the call.
    uint64_t s = 1;
    ASSERT_EQ(decod_getDiskArrayConfigurableSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, 0u);
    ASSERT_EQ(decod_getPartitionConfigurableSize(l.rec, &s), DECOD_OK);
    // With no drive to lower it, the smallest block count stays at all ones, and turning it into
    // bytes shifts it left by 9. This is a huge number, not 0, unlike the other figures here.
    EXPECT_EQ(s, ~uint64_t{0} << 9);
    ASSERT_EQ(decod_getPartitionMaxConfigurableSize(l.rec, &s), DECOD_OK);
    EXPECT_EQ(s, 0u);
    ASSERT_EQ(decod_getDiskArrayAvailableSize(nullptr, Limits(32).l(), l.rec, l.size, &s), DECOD_OK);
    EXPECT_EQ(s, 0u);
}

TEST(ArrayCapacity, PhysicalDriveFreeSize) {
    // Both logical drives take space on each drive: 1000 - 100 - 200 = 700 blocks, or 358400
    // bytes.
    const Located l(array_of({1000, 1000}, {{0, 100}, {100, 200}}));
    uint64_t s = 0;
    ASSERT_EQ(decod_getDiskArrayPhyDrvFreeSize(l.rec, l.size, 2, &s), DECOD_OK);
    EXPECT_EQ(s, 358400u);
    s = 7;
    // The ids are 1 and 2, so 3 is not found and the result keeps its old value.
    EXPECT_EQ(decod_getDiskArrayPhyDrvFreeSize(l.rec, l.size, 3, &s), DECOD_ERR_NOT_FOUND);
    EXPECT_EQ(s, 7u);
    // Logical drives claiming more than the drive holds leave nothing free.
    const Located over(array_of({250}, {{0, 100}, {100, 200}}));
    ASSERT_EQ(decod_getDiskArrayPhyDrvFreeSize(over.rec, over.size, 1, &s), DECOD_OK);
    EXPECT_EQ(s, 0u);
}

TEST(FreeFragments, CarvingRules) {
    // 2^24 blocks of 512 bytes are 2^33 bytes, and 2^20 blocks are 2^29.
    constexpr uint64_t k8GiB = 1ull << 24, k512MiB = 1ull << 20;  // in blocks
    struct Case {
        const char* what;
        std::vector<uint64_t> drives;
        std::vector<std::pair<uint64_t, uint64_t>> extents;
        uint16_t max_fragments;
        // In bytes, whereas drives and extents are in blocks.
        Frags expected;
    };
    // A carve splits the fragment that holds the extent: taking 512 MiB to 1 GiB out of 8 GiB
    // leaves a head at 0 and a remainder of 7 GiB at 1 GiB. The remainder needs a free entry and
    // is lost when the list is full, and carved pieces below 4 MiB are dropped. An extent that no
    // fragment holds changes nothing, as when it repeats or runs past the drive. In the last case
    // 2^55 blocks would be 2^64 bytes and wrap to 0, which must not pass for an extent at the
    // start.
    const Case cases[] = {
        {"head piece below 4 MiB is dropped", {1000, 1200}, {{0, 400}}, 32, {}},
        {"middle carve", {k8GiB, k8GiB}, {{k512MiB, k512MiB}}, 2, {{0, 512 * kMiB}, {kGiB, 7 * kGiB}}},
        {"middle carve, no room for the remainder", {k8GiB}, {{k512MiB, k512MiB}}, 1, {{0, 512 * kMiB}}},
        {"from the start", {k8GiB}, {{0, k512MiB}}, 32, {{512 * kMiB, 7680 * kMiB}}},
        {"up to the end", {k8GiB}, {{k8GiB - k512MiB, k512MiB}}, 32, {{0, 7680 * kMiB}}},
        {"whole fragment", {k8GiB}, {{0, k8GiB}}, 32, {}},
        {"remainder below 4 MiB", {k8GiB}, {{k512MiB, k8GiB - k512MiB - 100}}, 32, {{0, 512 * kMiB}}},
        {"the same extent twice", {k8GiB}, {{k512MiB, k512MiB}, {k512MiB, k512MiB}}, 32,
         {{0, 512 * kMiB}, {kGiB, 7 * kGiB}}},
        {"extent past the drive", {k8GiB}, {{k8GiB - 8, 16}}, 32, {{0, 8 * kGiB}}},
        {"extent whose byte figures would wrap", {k8GiB}, {{1ull << 55, 1}, {0, (1ull << 56) + 8}}, 32,
         {{0, 8 * kGiB}}},
    };
    for (const Case& c : cases) {
        const Located l(array_of(c.drives, c.extents));
        EXPECT_EQ(free_fragments(l, c.max_fragments), c.expected) << c.what;
    }
}

TEST(FreeFragments, TotalsUseAListOfThirtyTwo) {
    // 40 logical drives of 8 MiB with 8 MiB gaps: every carve leaves a
    // remainder, but the internal list stops growing at 32 entries.
    constexpr uint64_t k8MiB = 16384;  // blocks
    std::vector<std::pair<uint64_t, uint64_t>> extents;
    // The first extent covers 8 to 16 MiB, the next 24 to 32, and the last ends at 640 MiB on
    // drives of 800 MiB.
    for (uint64_t i = 0; i < 40; ++i) extents.emplace_back((2 * i + 1) * k8MiB, k8MiB);
    const Located l(array_of({100 * k8MiB, 100 * k8MiB}, extents));
    uint64_t available = 0, largest = 0;
    // A limit of 100 does not lengthen the internal list, so the space after the 32nd extent is
    // not counted. The factor 2 in the expected values is the number of drives.
    ASSERT_EQ(decod_getDiskArrayAvailableSize(nullptr, Limits(100).l(), l.rec, l.size, &available), DECOD_OK);
    ASSERT_EQ(decod_getDiskArrayMaxSupportedSize(nullptr, Limits(100).l(), l.rec, l.size, &largest), DECOD_OK);
    // 31 carves each leave a head of 8 MiB and insert the rest; the 32nd
    // finds the list full and keeps only its head piece.
    EXPECT_EQ(available, 2 * 32 * 8 * kMiB);
    EXPECT_EQ(largest, 2 * 8 * kMiB);
    // A caller's list grows to maxFreeFragments: a block of 100 entries.
    std::vector<uint64_t> block(1 + 2 * 100);
    // One 8-byte word holds what comes before the entries and two hold each entry; uint64_t
    // elements also give the alignment the entries need.
    auto* big = reinterpret_cast<FragmentList*>(block.data());
    ASSERT_EQ(decod_getDiskArrayFreeFragments(nullptr, Limits(100).l(), l.rec, l.size, big), DECOD_OK);
    // 40 gaps ahead of the extents plus the tail, which starts at 640 MiB and runs 160 MiB to the
    // end.
    EXPECT_EQ(big->count, 41u);
    const FragmentEntry* e = big->entries;
    EXPECT_EQ(e[40].start, 640 * kMiB);
    EXPECT_EQ(e[40].size, 160 * kMiB);
}

TEST(FreeFragments, BreakAndRemove) {
    const Limits lim(32);
    FragmentList f{};
    // An empty list has no fragment to hold the extent, so the call reports an error.
    EXPECT_EQ(decod_breakFragments(nullptr, lim.l(), &f, 0, 1), DECOD_ERR_BUFFER_LENGTH);
    f.count = 3;
    f.entries[0] = {0, 16 * kMiB};
    f.entries[1] = {32 * kMiB, 16 * kMiB};
    f.entries[2] = {64 * kMiB, 16 * kMiB};
    const FragmentList before = f;
    // 20 MiB lies in the gap between the fragments ending at 16 MiB and starting at 32 MiB. The
    // shift by 9 turns bytes into blocks.
    EXPECT_EQ(decod_breakFragments(nullptr, lim.l(), &f, (20 * kMiB) >> 9, 1), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(frags_of(f), frags_of(before));
    // An extent exactly equal to a fragment removes it alone.
    ASSERT_EQ(decod_breakFragments(nullptr, lim.l(), &f, (32 * kMiB) >> 9, (16 * kMiB) >> 9), DECOD_OK);
    EXPECT_EQ(frags_of(f), (Frags{{0, 16 * kMiB}, {64 * kMiB, 16 * kMiB}}));
    // Two entries are left, so index 2 is just past the end and is ignored, as is a null list.
    decod_removeFragment(&f, 2);
    decod_removeFragment(nullptr, 0);
    EXPECT_EQ(f.count, 2u);
    // Removing the first entry moves the later one down, so the list stays without holes.
    decod_removeFragment(&f, 0);
    EXPECT_EQ(frags_of(f), (Frags{{64 * kMiB, 16 * kMiB}}));
    EXPECT_EQ(decod_breakFragments(nullptr, lim.l(), nullptr, 0, 1), DECOD_ERR_NULL_POINTER);
}

TEST(SizeConversions, ByLevelAndStripe) {
    struct Case {
        const char* what;
        uint64_t (*fn)(uint64_t, uint16_t, uint16_t, uint16_t, uint32_t);
        uint64_t in;
        uint16_t n, level, a;
        uint32_t stripe;
        uint64_t out;
    };
    // A stripe of 64 is 128 blocks. RAID5 on 4 drives has 3 for data: 3000 / 3 = 1000 is rounded
    // up to 1024 per partition, and 4 * 1024 = 4096 is the physical size. The way back rounds
    // down: 4100 / 4 = 1025 becomes 1024, times 3 is 3072. RAID60 on 8 drives with 2 axles loses 2
    // drives per axle, so 4 * 256 = 1024. RAID51 on 6 drives keeps 6 / 2 - 1 = 2 for data, giving
    // 512. Levels without a conversion give 0.
    const Case cases[] = {
        {"RAID5 logical to partition", decod_convertLogSizeToPartitionSize, 3000, 4, 5, 1, 64, 1024},
        {"RAID5 logical to physical", decod_convertLogSizeToPhySize, 3000, 4, 5, 1, 64, 4096},
        {"RAID5 partition to logical", decod_convertPartitionSizeToLogSize, 1024, 4, 5, 1, 64, 3072},
        {"RAID5 physical to logical", decod_convertPhySizeToLogSize, 4100, 4, 5, 1, 64, 3072},
        {"RAID10 logical to partition", decod_convertLogSizeToPartitionSize, 1000, 4, 16, 2, 64, 512},
        {"RAID1 partition to logical", decod_convertPartitionSizeToLogSize, 1000, 2, 1, 1, 64, 896},
        {"RAID60 partition to logical", decod_convertPartitionSizeToLogSize, 256, 8, 96, 2, 64, 1024},
        {"RAID50 partition to logical", decod_convertPartitionSizeToLogSize, 256, 6, 80, 2, 64, 1024},
        {"RAID51 partition to logical", decod_convertPartitionSizeToLogSize, 256, 6, 81, 2, 64, 512},
        {"RAID0 partition to logical", decod_convertPartitionSizeToLogSize, 256, 3, 0, 1, 64, 768},
        {"tiny RAID5 logical", decod_convertLogSizeToPartitionSize, 2, 4, 5, 1, 64, 128},
        {"a multiple stays", decod_convertLogSizeToPartitionSize, 3 * 256, 4, 5, 1, 64, 256},
        {"JBOD_INTERNAL", decod_convertPartitionSizeToLogSize, 1024, 4, 11, 1, 64, 0},
        {"RAID55", decod_convertLogSizeToPhySize, 1024, 4, 85, 1, 64, 0},
        {"above 96", decod_convertLogSizeToPartitionSize, 1024, 4, 97, 1, 64, 0},
        // No division by zero: drive count, data drives or stripe of 0 give 0.
        {"no drives, physical", decod_convertPhySizeToLogSize, 4096, 0, 5, 1, 64, 0},
        {"no drives, mirror", decod_convertLogSizeToPartitionSize, 4096, 0, 1, 1, 64, 0},
        {"RAID5 of one drive", decod_convertLogSizeToPartitionSize, 4096, 1, 5, 1, 64, 0},
        {"RAID50 with as many axles as drives", decod_convertLogSizeToPhySize, 4096, 2, 80, 2, 64, 0},
        {"stripe 0, to partition", decod_convertLogSizeToPartitionSize, 4096, 4, 5, 1, 0, 0},
        {"stripe 0, to logical", decod_convertPartitionSizeToLogSize, 4096, 4, 5, 1, 0, 0},
        // A count that leaves fewer than no data drives gives 0, not a huge factor.
        {"RAID6 of one drive", decod_convertPartitionSizeToLogSize, 1024, 1, 6, 1, 64, 0},
        {"RAID60 with too many axles", decod_convertLogSizeToPartitionSize, 1024, 4, 96, 3, 64, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.in, c.n, c.level, c.a, c.stripe), c.out) << c.what;
    // Only the rounding to stripes is left out: 2 blocks over 3 data drives still give 1, not 0.
    EXPECT_EQ(decod_logSizeToPartitionSizeNoRounding(2, 4, 5, 1), 1u);
    EXPECT_EQ(decod_logSizeToPartitionSizeNoRounding(3000, 4, 5, 1), 1000u);
    EXPECT_EQ(decod_logSizeToPartitionSizeNoRounding(1000, 4, 16, 2), 500u);
    EXPECT_EQ(decod_logSizeToPartitionSizeNoRounding(1000, 4, 11, 1), 0u);
    EXPECT_EQ(decod_logSizeToPartitionSizeNoRounding(1000, 2, 6, 1), 0u);
}

TEST(SizeConversions, AxleCheck) {
    // The two limits differ so that the cases show which one applies to a level.
    const vzt::Record lim = vzt::limits_record({.max_parity_axle_drives = 16, .max_raid6_axle_drives = 8});
    const auto* l = reinterpret_cast<const CtrlLimitsRecord*>(lim.bytes().data());
    struct Case {
        uint16_t level, a, n;
        uint8_t valid;
    };
    // Levels 5, 85 and 97 pass whatever the axle count. For 80, 12 drives split evenly over 3
    // axles but not over 5, and 0 axles is refused. Drives per axle may reach the limit but not
    // pass it: 32 / 2 = 16 is accepted for 81, while 18 / 2 = 9 is over the 8 allowed for 96.
    // Levels 16 and 81 are refused with 3 axles even though 6 drives divide evenly.
    const Case cases[] = {
        {5, 0, 4, 1},   {97, 0, 4, 1},  {16, 2, 4, 1},  {16, 3, 6, 0},  {80, 3, 12, 1}, {80, 5, 12, 0},
        {80, 0, 12, 0}, {48, 1, 17, 0}, {81, 2, 32, 1}, {81, 2, 33, 0}, {81, 3, 6, 0},  {96, 2, 16, 1},
        {96, 2, 18, 0}, {96, 0, 8, 0},  {96, 3, 11, 0}, {85, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decod_isValidAxle(nullptr, l, c.level, c.a, c.n), c.valid) << c.level << " a=" << c.a << " n=" << c.n;
}

}  // namespace
