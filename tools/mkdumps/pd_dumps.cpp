// Physical drive information of the sample subsystem: eight drives. Drives
// 1-3 form array 0 (drive 2 runs media patrol, drive 3 rebuilds), drives 4
// and 5 array 1 (drive 4 predicts its failure), drive 6 is a revertible
// global spare, drive 7 a dedicated spare, drive 8 is unconfigured. Drives
// 1-4 are SATA at 3Gb/s; drives 5-8 are SAS with a SAS link record.
#include "dumps.h"
#include "pd_records.h"

namespace {

void make(std::vector<vzm::Dump>& out) {
    constexpr uint32_t kOnlineUsable = 0x01600000;  // online, present, accessible
    const vzt::PdInfo drives[] = {
        {.id = 1, .array = 0, .sequence = 0, .status = kOnlineUsable | 0x01, .sata_link = 2, .interface = 1},
        {.id = 2, .array = 0, .sequence = 1, .status = kOnlineUsable | 0x0501, .sata_link = 2, .interface = 1},
        {.id = 3, .array = 0, .sequence = 2, .status = 0x08600001, .sata_link = 2, .interface = 1},
        {.id = 4, .array = 1, .sequence = 0, .status = kOnlineUsable | 0x00020001, .sata_link = 2, .interface = 1},
        {.id = 5, .array = 1, .sequence = 1, .status = kOnlineUsable | 0x01, .interface = 4},
        {.id = 6, .array = 0xFFFF, .sequence = 0xFFFF, .status = kOnlineUsable | 0x00100002, .interface = 4},
        {.id = 7, .array = 1, .sequence = 0xFFFF, .status = kOnlineUsable | 0x04, .interface = 4},
        {.id = 8, .array = 0xFFFF, .sequence = 0xFFFF, .status = 0x00600000, .interface = 4},
    };
    vzt::BufferBuilder info;
    for (const vzt::PdInfo& d : drives) {
        info.record(vzt::pd_info_record(d));
        if (d.interface == 4) info.record(vzt::pd_sas_record(d.id, 9));
    }
    out.push_back({"pd_info.bin", "pd {}", info.build()});

    // Empty records (tag 9, no payload) after drives 1 and 2, the second
    // ending the data: each belongs to the drive before it.
    vzt::BufferBuilder sparse;
    sparse.record(vzt::pd_info_record(drives[0])).tagged_payload(9, {});
    sparse.record(vzt::pd_info_record(drives[1])).tagged_payload(9, {});
    out.push_back({"pd_info_empty_records.bin", "pd {}", sparse.build()});

    // Drives 5 and 6 with their SAS link records alone, drive 7 whole, then
    // drive 8's information record cut after its id: two drives without an
    // information record, and a record that runs past the data.
    vzt::BufferBuilder partial;
    partial.record(vzt::pd_sas_record(5, 9)).record(vzt::pd_sas_record(6, 9)).record(vzt::pd_info_record(drives[6]));
    partial.raw(vzt::concat({vzt::le16(vzt::kPdInfoTag), vzt::le16(100), vzt::le16(8)}));
    out.push_back({"pd_info_partial.bin", "pd {}", partial.build()});
}

VZM_DUMPS(make);

}  // namespace
