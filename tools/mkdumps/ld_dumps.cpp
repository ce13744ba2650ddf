// Logical drives of the sample subsystem: a RAID 5 volume that is OK and
// fully initialized, a RAID 1 volume that is critical and rebuilding, and
// a RAID 10 volume on two axles that synchronizes while a drive predicts a
// failure; their information records and their settings records. A third
// dump holds a volume named on an older console that stored its user names
// in Latin-1: the name field carries bytes that are not UTF-8. A fourth
// holds a volume whose name carries terminal escape sequences and a line
// break, as a hostile or corrupted name may.
#include "dumps.h"
#include "ld_records.h"

namespace {

constexpr uint32_t status_word(uint8_t state, uint8_t activity, uint32_t flags) {
    return (uint32_t{state} << 24) | (uint32_t{activity} << 8) | flags;
}
constexpr uint32_t kInitialized = 1u << 16, kPfa = 1u << 17, kSynchronized = 1u << 18;

vzt::Bytes serial(uint8_t seed) {
    vzt::Bytes b(20);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(seed + 0x11 * i);
    return b;
}

std::vector<vzt::LdInfo> drives() {
    return {
        {.id = 0,
         .array_id = 0,
         .raid_level = 5,
         .status = status_word(1, 0, kInitialized | kSynchronized),
         .policy = 0x13,
         .capacity_blocks = 2147483648ull,  // 1 TiB
         .physical_blocks = 2863311531ull,  // four drives, one for parity
         .serial = serial(0x20),
         .name = "Finance"},
        {.id = 1,
         .array_id = 1,
         .raid_level = 1,
         .status = status_word(2, 1, kInitialized),
         .policy = 0x06,
         .capacity_blocks = 1048576000ull,  // 500 GiB
         .physical_blocks = 2097152000ull,
         .serial = serial(0x41),
         .name = "Mail",
         .alua = 2,
         .partner_status = 2},
        {.id = 3,
         .array_id = 2,
         .raid_level = 16,
         .sector_code = 4,
         .axles = 2,
         .status = status_word(1, 6, kInitialized | kPfa),
         .policy = 0x01,
         .stripe_kb = 256,
         .capacity_blocks = 4294967296ull,  // 2 TiB
         .physical_blocks = 8589934592ull,
         .serial = serial(0x90),
         .name = "Archive volume, thirty-two bytes",  // fills the field: no terminator
         .alua = 3,
         .partner_status = 16},
    };
}

void make(std::vector<vzm::Dump>& out) {
    vzt::BufferBuilder info, settings;
    for (const vzt::LdInfo& ld : drives()) {
        info.record(vzt::ld_info_record(ld));
        settings.record(vzt::ld_settings_record(ld.id, ld.policy, ld.name));
    }
    out.push_back({"ld_info.bin", "ld {}", info.build()});
    out.push_back({"ld_settings.bin", "ld --settings {}", settings.build()});

    vzt::LdInfo latin1{.id = 4, .raid_level = 6, .status = status_word(1, 0, kInitialized), .name = "B\xFCro Z\xFCrich"};
    out.push_back({"ld_info_latin1_name.bin", "ld {}", vzt::BufferBuilder().record(vzt::ld_info_record(latin1)).build()});

    vzt::LdInfo control{.id = 5, .raid_level = 1, .status = status_word(1, 0, kInitialized),
                        .name = "\x1B[2J\x1B[Hlogical drive 9\nok"};
    out.push_back({"ld_info_control_name.bin", "ld {}",
                   vzt::BufferBuilder().record(vzt::ld_info_record(control)).build()});
}

VZM_DUMPS(make);

}  // namespace
