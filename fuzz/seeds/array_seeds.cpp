// Disk array buffers: configuration records with drives, logical drives and
// axles (whole, truncated, with extension words), settings and array
// information records, spares of each type, transition lists.
#include "array_records.h"
#include "seeds.h"

namespace {

// Builds the seeds of three targets: array_cfg, array_info and array_spares. A sample array with
// two logical drives is the base of the configuration seeds; make turns it into a record, changes
// a copy of it, and cuts its bytes to get a damaged one. The other seeds are put together directly
// from record helpers.
vzt::CfgArray two_lds() {
    vzt::CfgArray a;
    a.id = 1;
    a.status = vzt::kDaValid | vzt::kDaMigrating;
    // The second drive differs from the first in its state and in its last number, which is half
    // as large (2^23 against 2^24).
    a.pds = {{1, vzt::kPdOnlineMember, 1u << 24, 1u << 24}, {2, vzt::kPdRebuildingMember, 1u << 24, 1u << 23}};
    // The first logical drive has one axle of two members, the second two axles of one. Blocks 0
    // to 2^20 - 1 belong to the first and the second starts at 2^21, so a gap of 2^20 blocks lies
    // between them.
    a.lds = {{.id = 0, .raid_level = 1, .members_per_axle = {2}, .first_block = 0, .blocks = 1u << 20},
             {.id = 1, .raid_level = 6, .status = vzt::ld_status_word(2, 1), .members_per_axle = {1, 1},
              .first_block = 1u << 21, .blocks = 1u << 20}};
    return a;
}

void make(std::vector<vzf::Seed>& out) {
    const vzt::Record whole = vzt::cfg_record(two_lds());
    vzt::CfgArray ext = two_lds();
    ext.ext_words = 3;
    // This replaces the status from two_lds, so the migrating flag is gone in this copy.
    ext.status = vzt::kDaValid | vzt::kDaIncomplete | vzt::kDaMissingPd;
    out.push_back({"array_cfg", "two_records", vzt::cfg_buffer({two_lds(), ext})});
    // The third record lacks just its last byte, the smallest cut that a walk over the records has
    // to notice.
    out.push_back({"array_cfg", "truncated_third",
                   vzt::BufferBuilder()
                       .record(whole)
                       .record(whole)
                       .raw(vzt::Bytes(whole.bytes().begin(), whole.bytes().end() - 1))
                       .build()});
    vzt::CfgArray axles;
    axles.pds = {{7, vzt::kPdOnlineMember, 1000, 1000}};
    // The axles ask for 3 + 3 + 2 = 8 members while the array lists a single drive. The raw zero
    // byte behind the record is too short to be another one.
    axles.lds = {{.id = 3, .raid_level = 80, .members_per_axle = {3, 3, 2}}};
    out.push_back({"array_cfg", "three_axles", vzt::BufferBuilder().record(vzt::cfg_record(axles)).raw({0}).build()});
    out.push_back({"array_cfg", "header_only", vzt::BufferBuilder().build()});

    out.push_back({"array_info", "settings",
                   vzt::BufferBuilder()
                       .record(vzt::da_settings_record(1, 2))
                       .record(vzt::da_settings_record(3))
                       .build()});
    vzt::BufferBuilder info;
    // The ids are out of order and end with 0xFFFF, the largest a uint16_t holds.
    for (uint16_t id : {1, 4, 2, 0xFFFF}) info.record(vzt::array_info_record(id));
    out.push_back({"array_info", "ids", info.build()});

    out.push_back({"array_spares", "global_and_dedicated",
                   vzt::BufferBuilder()
                       .record(vzt::spare_record({.id = 1, .type = vzt::kSpareGlobal}))
                       .record(vzt::spare_record({.id = 2, .type = vzt::kSpareDedicated, .arrays = {1, 2}}))
                       .record(vzt::spare_record({.id = 3, .type = 5, .arrays = {4, 5, 6}}))
                       .build()});
    out.push_back({"array_spares", "transition_list", vzt::BufferBuilder().raw(vzt::transition_data(2, 1, 2)).build()});
    out.push_back({"array_spares", "short_transition_list",
                   vzt::BufferBuilder().raw(vzt::transition_data(3, 3, 1)).build()});
}

VZF_SEEDS(make);

}  // namespace
