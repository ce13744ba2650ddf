// Writes a bundle whose dumps disagree, for the report checks: an enclosure
// slot names drive 9 and an event drive 7, neither of which the drive list
// (drives 1 and 2) holds, and a progress event names logical drive 5, which
// the logical drive list (logical drive 0, online) does not hold. A second
// enclosure runs degraded, a PSU not present and a fan not installed: each
// is judged degraded, and the summary's counts trace to them.
//   vzi_report_mismatch <folder>
#include <iostream>
#include <string>

#include "activity_records.h"
#include "buffer_builder.h"
#include "bundle_file.h"
#include "encl_records.h"
#include "ld_records.h"
#include "pd_records.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vzi_report_mismatch <folder>\n";
        return 1;
    }
    const std::string dir = argv[1];
    vzt::BufferBuilder pds;
    for (uint16_t id = 1; id <= 2; ++id)
        pds.record(vzt::pd_info_record({.id = id, .array = 0xFFFF, .sequence = 0xFFFF, .status = 0x01600002u}));
    const vzt::EnclModel p{.fans = 6, .psus = 2, .slots = 2, .temp_sensors = 3, .voltage_sensors = 5,
                           .type = 'P', .id = 0, .ctrl = 0x0701, .variant = 4, .controllers = 1};
    vzt::EnclReadings r;
    r.fan_status = {0, 0, 0, 0, 0, 0};
    r.fan_speeds = {75, 75, 75, 75, 75, 75};
    r.slots = {1, 9};
    r.temperatures = {30, 31, 32};
    r.voltages = {5 << 4, 1 << 4, 12 << 4, 3 << 4 | 3, 1 << 4 | 5};
    r.singles = {40, 45, 10, 42, 70, 85};
    vzt::EnclModel q = p;
    q.id = 1;
    q.slots = 0;
    vzt::EnclReadings qr = r;
    qr.slots.clear();
    qr.psu_status = {0x00, 0x20};
    qr.fan_status = {0, 0, 2, 0, 0, 0};
    vzt::BufferBuilder log;
    log.record(vzt::event_record({.event_class = 13, .code = 1, .device = 6}));
    log.record(vzt::progress_event_record(3, 9, 20).u16(vzt::event::kDevice, 5));
    constexpr uint32_t kOnline = (1u << 24) | (1u << 16) | (1u << 18);
    const vzt::Bytes lds = vzt::BufferBuilder()
                               .record(vzt::ld_info_record({.id = 0, .array_id = 0, .raid_level = 1,
                                                            .status = kOnline, .name = "Zero"}))
                               .build();
    if (!vzt::write_file(dir + "/pd_info.bin", pds.build()) || !vzt::write_file(dir + "/ld_info.bin", lds) ||
        !vzt::write_file(dir + "/encl_info.bin", vzt::encl_info_buffer({vzt::encl_info(p), vzt::encl_info(q)})) ||
        !vzt::write_file(dir + "/encl_status.bin", vzt::encl_status(p, r)) ||
        !vzt::write_file(dir + "/encl_status_1.bin", vzt::encl_status(q, qr)) ||
        !vzt::write_file(dir + "/events.bin", log.build())) {
        std::cerr << "vzi_report_mismatch: cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
