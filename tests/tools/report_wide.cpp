// Writes a bundle of one wide array for the report checks: 40 member drives,
// a critical logical drive on them and 20 global spares, so the paths and
// the arrays section must name 16 objects of a kind and count the rest.
//   vzi_report_wide <folder>
#include <iostream>
#include <string>

#include "array_records.h"
#include "buffer_builder.h"
#include "bundle_file.h"
#include "ld_records.h"
#include "pd_records.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vzi_report_wide <folder>\n";
        return 1;
    }
    const std::string dir = argv[1];
    constexpr uint64_t kDrive = 1ull << 26;
    vzt::BufferBuilder pds;
    vzt::CfgArray a;
    a.id = 0;
    for (uint16_t id = 1; id <= 40; ++id) {
        pds.record(vzt::pd_info_record({.id = id, .array = 0, .sequence = static_cast<uint16_t>(id - 1),
                                        .status = vzt::kPdOnlineMember}));
        a.pds.push_back({id, vzt::kPdOnlineMember, kDrive, kDrive - 2048});
    }
    a.lds = {{.id = 0, .raid_level = 5, .status = vzt::ld_status_word(2, 1), .members_per_axle = {40},
              .first_block = 0, .blocks = kDrive}};
    vzt::BufferBuilder spares;
    for (uint16_t id = 100; id < 120; ++id) {
        pds.record(vzt::pd_info_record({.id = id, .array = 0xFFFF, .sequence = 0xFFFF, .status = 0x01600002u}));
        spares.record(vzt::spare_record({.id = id, .type = vzt::kSpareGlobal, .pd = {id, 0x01600002u, kDrive, kDrive - 2048}}));
    }
    const vzt::Bytes lds = vzt::BufferBuilder()
                               .record(vzt::ld_info_record({.id = 0, .array_id = 0, .raid_level = 5,
                                                            .status = (2u << 24) | (1u << 8), .name = "Wide"}))
                               .build();
    if (!vzt::write_file(dir + "/pd_info.bin", pds.build()) ||
        !vzt::write_file(dir + "/array_cfg.bin", vzt::cfg_buffer({a})) ||
        !vzt::write_file(dir + "/array_spares.bin", spares.build()) || !vzt::write_file(dir + "/ld_info.bin", lds)) {
        std::cerr << "vzi_report_wide: cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
