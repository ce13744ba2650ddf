// The sample support bundles: what a front end captures from the sample
// subsystem when all is well (healthy) and after a drive died (degraded).
// Both hold one array of four drives with two logical drives and a global
// spare in a 'P' enclosure whose slots 0 to 4 hold drives 1 to 5, with a
// battery, an event log and, each bundle, its manifest bundle.json. In the
// degraded one drive 3 is dead, drive 4 rebuilds in its place, so array 0 is
// degraded and its logical drive 1 critical and rebuilding (40%, by the
// progress events of the array and the logical drive, and one rebuild
// progress record); a dedicated spare names array 7, which the configuration
// record does not hold; fan 3 has failed, temperature sensor 2 is past its
// critical threshold, the battery reports a malfunction, and the event log
// holds an event about drive 3 that the site counts as critical (class 13,
// code 2: the manifest's critical_events). The event log keeps each event's
// time stamp at offset 0, a place the library does not read; the manifest
// says so.
#include "activity_records.h"
#include "array_records.h"
#include "bundle_parts.h"
#include "dumps.h"
#include "encl_records.h"
#include "ld_records.h"
#include "pd_records.h"

namespace vzm {

namespace {

using namespace bundle;

struct Bundle {
    std::string name;
    Files files;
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

    // The enclosure: a healthy 'P' model (the sample dumps' encl_p_info.bin
    // with a fifth slot), its fan 3 failed and sensor 2 hot when degraded.
    const vzt::EnclModel p{.fans = 6, .psus = 2, .slots = 5, .temp_sensors = 3, .voltage_sensors = 5,
                           .batteries = 1, .type = 'P', .id = 2, .ctrl = 0x0701, .variant = 4, .controllers = 1,
                           .seps = 1, .cooling_units = 2};
    vzt::EnclReadings r;
    r.fan_status = {0, 0, 0, static_cast<uint8_t>(degraded ? 1 : 0), 0, 0};
    r.fan_speeds = {75, 75, 75, 75, 75, 75};
    r.psu_status = {0x00, 0x00};
    r.slots = {1, 2, 3, 4, 5};
    r.temperatures = {30, 31, static_cast<uint8_t>(degraded ? 52 : 32)};
    r.voltages = {5 << 4, 1 << 4, 12 << 4, 3 << 4 | 3, 1 << 4 | 5};
    r.singles = {40, 45, 10, 42, 70, 85};
    b.files.emplace_back("encl_info.bin", vzt::encl_info_buffer({vzt::encl_info(p)}));
    b.files.emplace_back("encl_status.bin", vzt::encl_status(p, r));

    // The event log: time stamps at offset 0.
    struct Row {
        uint16_t event_class, code, device;
        int percent = -1;
    };
    std::vector<Row> rows = {{13, 1, 0}, {13, 1, 1}, {13, 1, 2}, {13, 1, 3}, {3, 1, 0}, {3, 1, 1}};
    if (degraded) rows.insert(rows.end(), {{13, 2, 2}, {13, 3, 3}, {15, 18, 0, 40}, {3, 9, 1, 40}});
    vzt::BufferBuilder log;
    uint32_t stamp = 1799054400;  // 2027-01-04 09:20:00 UTC
    for (const Row& row : rows) {
        vzt::Event e{.event_class = row.event_class, .code = row.code, .device = row.device};
        if (row.percent >= 0) e.specific[1] = static_cast<uint8_t>(row.percent);
        log.record(vzt::event_record(e).u32(0, stamp));
        stamp += 300;
    }
    b.files.emplace_back("events.bin", log.build());
    if (degraded) b.files.emplace_back("progress_rebuild.bin", vzt::progress_buffer(vzt::kRebuildProgressSize, 1));

    const std::vector<std::string> kinds = {
        "\"pd\"", "\"array\"", "\"ld\"", "\"spares\"",
        std::string("\"encl\", \"status\": [\"encl_status.bin\"], \"battery_status\": [\"") + (degraded ? "3" : "2") + "\"]",
        "\"encl-status\"", "\"events\", \"stamp_offset\": 0, \"critical_events\": [{\"class\": 13, \"code\": 2}]", "\"progress-rebuild\""};
    b.files.emplace_back("bundle.json", manifest(b.files, kinds));
    return b;
}

}  // namespace

vzt::Bytes bundle::manifest(const Files& files, const std::vector<std::string>& kinds) {
    std::string m = std::string("{\n  \"format_version\": 1,\n  \"captured\": \"") + kCaptured + "\",\n  \"files\": [\n";
    for (size_t i = 0; i < files.size(); ++i)
        m += "    {\"file\": \"" + files[i].first + "\", \"kind\": " + kinds[i] + "}" + (i + 1 < files.size() ? ",\n" : "\n");
    m += "  ]\n}\n";
    return vzt::Bytes(m.begin(), m.end());
}

bundle::Files bundle_files() {
    bundle::Files all;
    for (const bool degraded : {false, true}) {
        Bundle b = make_bundle(degraded);
        for (auto& [name, bytes] : b.files) all.emplace_back(b.name + "/" + name, std::move(bytes));
    }
    return all;
}

}  // namespace vzm
