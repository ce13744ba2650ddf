// Logical drive information and settings buffers: whole records, a trailing
// partial record, ids out of order, and a short header.
#include "ld_records.h"
#include "seeds.h"

namespace {

// Builds the ld_records seeds from information and settings records of logical drives. The
// information ids 0, 2, 7 have gaps, and the settings ids 5, 1 run backwards, so an id cannot
// serve as an index. Each partial seed has one whole record and then a tail, of 2 + 197 = 199
// bytes for information and 111 for settings. The last seed has no records.
void make(std::vector<vzf::Seed>& out) {
    vzt::LdInfo ld;
    ld.id = 2;
    ld.raid_level = 5;
    ld.status = 0x01000400u;
    ld.name = "Seed";
    out.push_back({"ld_records", "info_three",
                   vzt::BufferBuilder()
                       .record(vzt::ld_info_record(0))
                       .record(vzt::ld_info_record(ld))
                       .record(vzt::ld_info_record(7))
                       .build()});
    out.push_back({"ld_records", "info_partial",
                   vzt::BufferBuilder().record(vzt::ld_info_record(3)).raw(vzt::concat({vzt::le16(7), vzt::Bytes(197)})).build()});
    out.push_back({"ld_records", "settings_two",
                   vzt::BufferBuilder().record(vzt::ld_settings_record(5, 0x13, "A")).record(vzt::ld_settings_record(1)).build()});
    out.push_back({"ld_records", "settings_partial",
                   vzt::BufferBuilder().record(vzt::ld_settings_record(0)).raw(vzt::Bytes(111, 0xFF)).build()});
    out.push_back({"ld_records", "header_only", vzt::BufferBuilder().build()});
}

VZF_SEEDS(make);

}  // namespace
