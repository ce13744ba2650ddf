// Physical drive information and settings buffers: drives with several
// records, runs of ids, a zero-length record, a record running one byte past
// the data, settings pages 0, 1 and 3 and a page cut short.
#include "pd_records.h"
#include "seeds.h"

namespace {

void make(std::vector<vzf::Seed>& out) {
    vzt::BufferBuilder drives;
    drives.record(vzt::pd_info_record({.id = 1, .array = 0, .sequence = 0, .status = 0x01600001, .sata_link = 2}));
    drives.record(vzt::pd_info_record({.id = 2, .status = 0x01700002, .interface = 4}));
    drives.record(vzt::pd_sas_record(2, 9));
    drives.record(vzt::pd_info_record({.id = 3, .status = 0x00000000}, 3));
    out.push_back({"pd_records", "three_drives", drives.build()});

    out.push_back({"pd_records", "runs_3_3_5_3",
                   vzt::BufferBuilder().tagged(0, 3).tagged(1, 3).tagged(0, 5).tagged(3, 3).build()});
    out.push_back({"pd_records", "zero_length",
                   vzt::BufferBuilder().tagged_payload(0, {}).tagged(0, 2).tagged_payload(1, {}).build()});
    out.push_back({"pd_records", "one_byte_past", vzt::pd_last_record_one_byte_past(3, 5)});
    for (uint16_t code : {0, 1, 3}) out.push_back({"pd_records", "page" + std::to_string(code), vzt::pd_settings_page(code, 7)});
    out.push_back({"pd_records", "page0_cut", vzt::BufferBuilder().raw({0, 0, 0, 0, 0, 0, 0, 0, 7}).build()});
    out.push_back({"pd_records", "header_only", vzt::BufferBuilder().build()});
}

VZF_SEEDS(make);

}  // namespace
