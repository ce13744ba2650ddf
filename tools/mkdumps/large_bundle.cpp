// The large support bundle (vz_mkdumps --bundle-mib <N> <dir>): a subsystem
// that grows with N, for the report's benchmark and the checks that it
// stays linear in the bundle. Per MiB it holds
//   - 8 arrays of 8 drives (array a holds drives 8a+1 to 8a+8), each with a
//     RAID 6 and a RAID 5 logical drive (2a and 2a+1),
//   - 3 spare drives after the members: a global spare, a dedicated spare of
//     one array, and a dedicated spare that names an array the
//     configuration record does not hold (a cross-reference warning),
//   - 2 enclosures of 16 slots (enclosure e, from 1, holds drives 16(e-1)+1
//     onwards while they are members with ids up to 255, the most a slot
//     can name; the others' slots are empty), each with a status dump of 6
//     fans, 2 PSUs, 3 temperature and 5 voltage sensors; enclosures 1 and 2
//     each have a battery (OK, and a malfunction),
//   - and the event log, which fills the rest: stamps at offset 0, most
//     events information about drives, logical drives and arrays in turn.
// Faults at fixed rates: in every array a with a % 4 == 1, its third drive
// is dead and its fourth rebuilds (the array degraded, logical drive 2a
// degraded, 2a+1 critical and rebuilding; a rebuild progress record each);
// every 100th event (from 50) is a progress event of such an array or its
// logical drive 2a+1, every 1000th (from 999) a critical event (class 13,
// code 2, named by the manifest's critical_events) about a dead drive; the
// enclosures of even e have fan 3 failed, those with e % 4 == 1 temperature
// sensor 2 past its critical threshold, and those with e % 4 == 2 temperature
// sensor 1 past its warning threshold and PSU 1 failed.
#include <algorithm>
#include <cstdio>

#include "activity_records.h"
#include "array_records.h"
#include "bundle_parts.h"
#include "encl_records.h"
#include "ld_records.h"
#include "pd_records.h"

namespace vzm {

namespace {

using namespace bundle;

constexpr uint32_t kArraysPerMib = 8, kMembers = 8, kEnclsPerMib = 2, kSlots = 16;
constexpr uint16_t kMaxSlotDrive = 255;  // a slot names its drive in one byte
constexpr uint32_t kProgressEvery = 100, kCriticalEvery = 1000;

bool degraded_array(uint32_t a) { return a % 4 == 1; }

uint32_t member_status(uint32_t a, uint32_t m) {
    if (!degraded_array(a)) return kOnline;
    return m == 2 ? kDead : m == 3 ? kRebuilding : kOnline;
}

uint16_t drive_id(uint32_t a, uint32_t m) { return static_cast<uint16_t>(a * kMembers + m + 1); }

}  // namespace

Files bundle::large_bundle(unsigned mib) {
    const uint32_t arrays = kArraysPerMib * mib, members = arrays * kMembers, encls = kEnclsPerMib * mib;
    Files files;
    std::vector<std::string> kinds;

    // The drive list, the configuration record and the logical drives.
    vzt::BufferBuilder pds, lds;
    std::vector<vzt::CfgArray> cfg;
    std::vector<uint32_t> degraded;  // the degraded arrays
    for (uint32_t a = 0; a < arrays; ++a) {
        vzt::CfgArray c;
        c.id = static_cast<uint16_t>(a);
        for (uint32_t m = 0; m < kMembers; ++m) {
            const uint16_t id = drive_id(a, m);
            pds.record(vzt::pd_info_record({.id = id, .array = c.id, .sequence = static_cast<uint16_t>(m),
                                            .status = member_status(a, m), .sata_link = 2, .interface = 4}));
            c.pds.push_back({id, member_status(a, m), kDrive, kDrive - 2048});
        }
        const bool bad = degraded_array(a);
        if (bad) degraded.push_back(a);
        const auto ld = [&](uint32_t k) { return static_cast<uint16_t>(2 * a + k); };
        c.lds = {
            {.id = ld(0), .raid_level = 6, .status = vzt::ld_status_word(bad ? 4 : 1), .members_per_axle = {kMembers},
             .first_block = 0, .blocks = k8GiB},
            {.id = ld(1), .raid_level = 5, .status = vzt::ld_status_word(bad ? 2 : 1, bad ? 1 : 0),
             .members_per_axle = {kMembers}, .first_block = k8GiB, .blocks = k8GiB},
        };
        cfg.push_back(std::move(c));
        char name[32];
        std::snprintf(name, sizeof name, "Volume %u", static_cast<unsigned>(ld(0)));
        lds.record(vzt::ld_info_record({.id = ld(0), .array_id = static_cast<uint16_t>(a), .raid_level = 6,
                                        .status = ld_word(bad ? 4 : 1, 0), .name = name}));
        std::snprintf(name, sizeof name, "Volume %u", static_cast<unsigned>(ld(1)));
        lds.record(vzt::ld_info_record({.id = ld(1), .array_id = static_cast<uint16_t>(a), .raid_level = 5,
                                        .status = ld_word(bad ? 2 : 1, bad ? 1 : 0), .name = name}));
    }

    // The spares: three drives per MiB after the members.
    vzt::BufferBuilder spares;
    for (uint32_t i = 0; i < mib; ++i) {
        for (uint32_t k = 0; k < 3; ++k) {
            const uint16_t id = static_cast<uint16_t>(members + 3 * i + k + 1);
            pds.record(vzt::pd_info_record({.id = id, .array = 0xFFFF, .sequence = 0xFFFF, .status = kSpareDrive,
                                            .interface = 4}));
            const vzt::CfgPd pd{id, kSpareDrive, kDrive, kDrive - 2048};
            if (k == 0) spares.record(vzt::spare_record({.id = id, .type = vzt::kSpareGlobal, .pd = pd}));
            else
                spares.record(vzt::spare_record({.id = id, .type = vzt::kSpareDedicated,
                                                 .arrays = {k == 1 ? i * kArraysPerMib : arrays + i}, .pd = pd}));
        }
    }
    files.emplace_back("pd_info.bin", pds.build());
    kinds.emplace_back("\"pd\"");
    files.emplace_back("array_cfg.bin", vzt::cfg_buffer(cfg));
    kinds.emplace_back("\"array\"");
    files.emplace_back("ld_info.bin", lds.build());
    kinds.emplace_back("\"ld\"");
    files.emplace_back("array_spares.bin", spares.build());
    kinds.emplace_back("\"spares\"");

    // The enclosures, each with its status dump.
    std::vector<vzt::Record> records;
    std::string status_list, battery_list;
    Files status_files;
    const uint32_t slotted = std::min<uint32_t>(members, kMaxSlotDrive);
    for (uint32_t e = 1; e <= encls; ++e) {
        const uint8_t batteries = e <= 2 ? 1 : 0;
        const vzt::EnclModel model{.fans = 6, .psus = 2, .slots = kSlots, .temp_sensors = 3, .voltage_sensors = 5,
                                   .batteries = batteries, .type = 'P', .id = static_cast<uint8_t>(e),
                                   .ctrl = 0x0701, .variant = 4, .controllers = 1, .seps = 1, .cooling_units = 2};
        records.push_back(vzt::encl_info(model));
        vzt::EnclReadings r;
        r.fan_status = {0, 0, 0, static_cast<uint8_t>(e % 2 == 0 ? 1 : 0), 0, 0};
        r.fan_speeds = {75, 75, 75, 75, 75, 75};
        r.psu_status = {0x00, static_cast<uint8_t>(e % 4 == 2 ? 0x10 : 0x00)};
        for (uint32_t s = 0; s < kSlots; ++s) {
            const uint32_t id = (e - 1) * kSlots + s + 1;
            r.slots.push_back(static_cast<uint8_t>(id <= slotted ? id : 0));
        }
        r.temperatures = {30, static_cast<uint8_t>(e % 4 == 2 ? 42 : 31), static_cast<uint8_t>(e % 4 == 1 ? 52 : 32)};
        r.voltages = {5 << 4, 1 << 4, 12 << 4, 3 << 4 | 3, 1 << 4 | 5};
        r.singles = {40, 45, 10, 42, 70, 85};
        char name[32];
        std::snprintf(name, sizeof name, "encl_%03u_status.bin", static_cast<unsigned>(e));
        status_files.emplace_back(name, vzt::encl_status(model, r));
        status_list += std::string(e > 1 ? ", " : "") + "\"" + name + "\"";
        battery_list += std::string(e > 1 ? ", " : "") + (batteries == 0 ? "\"none\"" : e == 1 ? "\"2\"" : "\"3\"");
    }
    files.emplace_back("encl_info.bin", vzt::encl_info_buffer(records));
    kinds.push_back("\"encl\", \"status\": [" + status_list + "], \"battery_status\": [" + battery_list + "]");
    for (auto& f : status_files) {
        files.push_back(std::move(f));
        kinds.emplace_back("\"encl-status\"");
    }
    files.emplace_back("progress_rebuild.bin", vzt::progress_buffer(vzt::kRebuildProgressSize, degraded.size()));
    kinds.emplace_back("\"progress-rebuild\"");

    // The event log fills the bundle to its size; its manifest entry is
    // known before its length, so the manifest is sized first.
    files.emplace_back("events.bin", vzt::Bytes{});
    kinds.emplace_back("\"events\", \"stamp_offset\": 0, \"critical_events\": [{\"class\": 13, \"code\": 2}]");
    const vzt::Bytes json = manifest(files, kinds);
    size_t others = json.size() + 64;  // the manifest and the event log's header
    for (const auto& f : files) others += f.second.size();
    const size_t target = size_t{mib} << 20;
    const size_t events = others < target ? (target - others) / vzt::kEventSize : 0;

    vzt::BufferBuilder log;
    // One event each 7 seconds, the last 7 seconds before the capture.
    constexpr uint32_t kCapturedAt = 1799057700;  // 2027-01-04 10:15:00 UTC, kCaptured
    uint32_t stamp = kCapturedAt - static_cast<uint32_t>(7 * events);
    const uint32_t lds_count = 2 * arrays;
    for (size_t j = 0; j < events; ++j, stamp += 7) {
        vzt::Event ev;
        const uint32_t turn = static_cast<uint32_t>(j / 3);
        if (j % kCriticalEvery == kCriticalEvery - 1) {
            // A dead drive: the third of a degraded array (device index id - 1).
            ev = {.event_class = 13, .code = 2,
                  .device = static_cast<uint16_t>(drive_id(degraded[(j / kCriticalEvery) % degraded.size()], 2) - 1)};
        } else if (j % kProgressEvery == kProgressEvery / 2) {
            const size_t k = j / kProgressEvery;
            const uint32_t a = degraded[(k / 2) % degraded.size()];
            const bool of_array = k % 2 == 0;
            ev = {.event_class = static_cast<uint16_t>(of_array ? 15 : 3), .code = static_cast<uint16_t>(of_array ? 18 : 9),
                  .device = static_cast<uint16_t>(of_array ? a : 2 * a + 1)};
            ev.specific[1] = static_cast<uint8_t>(j * 100 / events);
        } else if (j % 3 == 0) {
            ev = {.event_class = 13, .code = 1, .device = static_cast<uint16_t>(turn % members)};
        } else if (j % 3 == 1) {
            ev = {.event_class = 3, .code = 1, .device = static_cast<uint16_t>(turn % lds_count)};
        } else {
            ev = {.event_class = 15, .code = 1, .device = static_cast<uint16_t>(turn % arrays)};
        }
        log.record(vzt::event_record(ev).u32(0, stamp));
    }
    files.back().second = log.build();
    files.emplace_back("bundle.json", json);
    return files;
}

}  // namespace vzm
