// The sample support bundles: what a front end captures from the sample
// subsystem when all is well (healthy) and after a drive died (degraded).
// Both hold one array of four drives with two logical drives and a global
// spare, each bundle with its manifest bundle.json. In the degraded one
// drive 3 is dead, drive 4 rebuilds in its place, so array 0 is degraded
// and its logical drive 1 critical and rebuilding; a dedicated spare names
// array 7, which the configuration record does not hold.
#include "array_records.h"
#include "dumps.h"
#include "ld_records.h"
#include "pd_records.h"

namespace vzm {

namespace {

constexpr uint64_t kDrive = 1ull << 26;  // 32 GiB in blocks
constexpr uint64_t k8GiB = 1ull << 24;
constexpr uint32_t kOnline = 0x01600001u;      // online, present, accessible, a member
constexpr uint32_t kDead = 0x05400001u;        // dead, present, not accessible
constexpr uint32_t kRebuilding = 0x08600001u;  // rebuilding
constexpr uint32_t kSpareDrive = 0x01600002u;  // online, a global spare

constexpr uint32_t ld_word(uint8_t state, uint8_t activity) {
    return (uint32_t{state} << 24) | (uint32_t{activity} << 8) | (1u << 16) | (1u << 18);
}

struct Bundle {
    std::string name;
    std::vector<std::pair<std::string, vzt::Bytes>> files;
};

Bundle make_bundle(bool degraded) {
    const uint32_t third = degraded ? kDead : kOnline, fourth = degraded ? kRebuilding : kOnline;
    Bundle b{degraded ? "degraded" : "healthy", {}};

    vzt::BufferBuilder pds;
    const uint32_t statuses[] = {kOnline, kOnline, third, fourth};
    for (uint16_t id = 1; id <= 4; ++id)
        pds.record(vzt::pd_info_record({.id = id, .array = 0, .sequence = static_cast<uint16_t>(id - 1),
                                        .status = statuses[id - 1], .sata_link = 2, .interface = 1}));
    pds.record(vzt::pd_info_record({.id = 5, .array = 0xFFFF, .sequence = 0xFFFF, .status = kSpareDrive, .interface = 4}));
    b.files.emplace_back("pd_info.bin", pds.build());

    vzt::CfgArray a;
    a.id = 0;
    for (uint16_t id = 1; id <= 4; ++id) a.pds.push_back({id, statuses[id - 1], kDrive, kDrive - 2048});
    a.lds = {
        {.id = 0, .raid_level = 6, .status = vzt::ld_status_word(degraded ? 4 : 1), .members_per_axle = {4},
         .first_block = 0, .blocks = k8GiB},
        {.id = 1, .raid_level = 5, .status = vzt::ld_status_word(degraded ? 2 : 1, degraded ? 1 : 0),
         .members_per_axle = {4}, .first_block = k8GiB, .blocks = k8GiB},
    };
    b.files.emplace_back("array_cfg.bin", vzt::cfg_buffer({a}));

    vzt::BufferBuilder lds;
    lds.record(vzt::ld_info_record({.id = 0, .array_id = 0, .raid_level = 6,
                                    .status = degraded ? ld_word(4, 0) : ld_word(1, 0), .name = "Finance"}));
    lds.record(vzt::ld_info_record({.id = 1, .array_id = 0, .raid_level = 5,
                                    .status = degraded ? ld_word(2, 1) : ld_word(1, 0), .name = "Mail"}));
    b.files.emplace_back("ld_info.bin", lds.build());

    vzt::BufferBuilder spares;
    spares.record(vzt::spare_record({.id = 5, .type = vzt::kSpareGlobal, .pd = {5, kSpareDrive, kDrive, kDrive - 2048}}));
    if (degraded)
        spares.record(vzt::spare_record({.id = 6, .type = vzt::kSpareDedicated, .arrays = {7},
                                         .pd = {5, kSpareDrive, kDrive, kDrive - 2048}}));
    b.files.emplace_back("array_spares.bin", spares.build());

    std::string manifest = "{\n  \"format_version\": 1,\n  \"captured\": \"2027-01-04T10:15:00Z\",\n  \"files\": [\n";
    const char* kinds[] = {"pd", "array", "ld", "spares"};
    for (size_t i = 0; i < b.files.size(); ++i)
        manifest += "    {\"file\": \"" + b.files[i].first + "\", \"kind\": \"" + kinds[i] + "\"}" +
                    (i + 1 < b.files.size() ? ",\n" : "\n");
    manifest += "  ]\n}\n";
    b.files.emplace_back("bundle.json", vzt::Bytes(manifest.begin(), manifest.end()));
    return b;
}

}  // namespace

std::vector<std::pair<std::string, vzt::Bytes>> bundle_files() {
    std::vector<std::pair<std::string, vzt::Bytes>> all;
    for (const bool degraded : {false, true}) {
        Bundle b = make_bundle(degraded);
        for (auto& [name, bytes] : b.files) all.emplace_back(b.name + "/" + name, std::move(bytes));
    }
    return all;
}

}  // namespace vzm
