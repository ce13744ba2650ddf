// Disk arrays of the sample subsystem: a configuration of two arrays with
// five logical drives, a global and a dedicated spare, and the controller's
// capability and limit records that the array screens read.
#include "array_records.h"
#include "dumps.h"

namespace {

// Sizes count 512-byte blocks: 2^26 * 512 = 2^35 bytes, which is the 32 GiB, and 2^24 blocks come
// to 8 GiB.
constexpr uint64_t kDrive = 1ull << 26;  // 32 GiB in blocks
constexpr uint64_t k8GiB = 1ull << 24;

// Drives 1 to 4 each give 2048 blocks (1 MiB) less than their size as the last value. Each
// volume's members_per_axle adds up to these four drives, 2 + 2 for the two-axle one, so a change
// to the drive loop must be carried into all three.
vzt::CfgArray healthy_array() {
    vzt::CfgArray a;
    a.id = 0;
    for (uint16_t id = 1; id <= 4; ++id) a.pds.push_back({id, vzt::kPdOnlineMember, kDrive, kDrive - 2048});
    a.lds = {
        {.id = 0, .raid_level = 5, .members_per_axle = {4}, .first_block = 0, .blocks = k8GiB},
        {.id = 1, .raid_level = 16, .members_per_axle = {2, 2}, .first_block = 2 * k8GiB, .blocks = k8GiB / 2},
        {.id = 2, .raid_level = 6, .status = vzt::ld_status_word(1, 4), .members_per_axle = {4},
         .first_block = 3 * k8GiB, .blocks = k8GiB / 4},
    };
    return a;
}

vzt::CfgArray rebuilding_array() {
    vzt::CfgArray a;
    a.id = 1;
    // Ids go on from the first array's 1 to 4, so no drive id occurs twice; the spares below take
    // 8 to 10.
    a.pds = {{5, vzt::kPdOnlineMember, kDrive, kDrive - 2048},
             {6, vzt::kPdOnlineMember | (1u << 17), kDrive, kDrive - 2048},
             {7, vzt::kPdRebuildingMember, kDrive / 2, kDrive / 2 - 2048}};
    a.lds = {
        {.id = 3, .raid_level = 5, .status = vzt::ld_status_word(2, 1), .members_per_axle = {3}, .first_block = 0,
         .blocks = k8GiB},
        {.id = 4, .raid_level = 0, .status = vzt::ld_status_word(1), .members_per_axle = {3},
         .first_block = k8GiB, .blocks = k8GiB / 8},
    };
    return a;
}

void make(std::vector<vzm::Dump>& out) {
    // These name files that are pushed further down. That works because the arguments are plain
    // text here, and main sorts all dumps by file name anyway; a renamed file must be renamed in
    // every such string.
    const std::string caps = "--caps {dumps}/ctrl_caps.bin", limits = "--limits {dumps}/ctrl_limits.bin";
    out.push_back({"array_cfg.bin", "array {} " + caps + " " + limits,
                   vzt::cfg_buffer({healthy_array(), rebuilding_array()})});

    vzt::Spare global{.id = 8, .type = vzt::kSpareGlobal, .pd = {8, 0x01600002u, kDrive, kDrive - 2048}};
    // The 1 in arrays is the id rebuilding_array() sets, so the two must change together.
    vzt::Spare dedicated{.id = 9, .type = vzt::kSpareDedicated, .flags = vzt::kSpareTemporary, .arrays = {1},
                         .pd = {9, 0x01600004u, kDrive, kDrive - 2048}};
    out.push_back({"array_spares.bin", "spares {} --config {dumps}/array_cfg.bin",
                   vzt::BufferBuilder()
                       .record(vzt::spare_record(global))
                       .record(vzt::spare_record(dedicated))
                       .build()});
    // A spare of a type this firmware does not name (as a newer firmware may
    // send) serves no array.
    vzt::Spare unnamed{.id = 10, .type = 5, .pd = {10, 0x01600002u, kDrive, kDrive - 2048}};
    out.push_back({"spares_unnamed_type.bin", "spares {} --config {dumps}/array_cfg.bin",
                   vzt::BufferBuilder().record(vzt::spare_record(unnamed)).build()});

    const uint32_t mask = vzt::kCapsRaid5 | vzt::kCapsRaid6 | vzt::kCapsRaid3 | vzt::kCapsRaid30 | vzt::kCapsRaid60;
    out.push_back({"ctrl_caps.bin", "convert raid --caps {} " + limits + " --drives 4 --level 5 --size 3000",
                   vzt::caps_record(mask, 0, 0x1F8).bytes()});
    // Twelve drives on three axles make four per axle, against the 16 set here; three axles stand
    // against a limit of 4.
    out.push_back({"ctrl_limits.bin", "convert raid " + caps + " --limits {} --drives 12 --level 50 --axles 3",
                   vzt::limits_record({.max_array_drives = 32, .max_free_fragments = 16, .axle_limit = 4,
                                       .max_parity_axle_drives = 16, .max_raid6_axle_drives = 16})
                       .bytes()});
}

VZM_DUMPS(make);

}  // namespace
