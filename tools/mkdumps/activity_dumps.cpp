// Background activities and events of the sample subsystem.
//
// events.bin is its event log: an event of every class from 0 to 42 and a
// few above (255, 256, 259, 65535), the rows at the edges of every class
// whose device word depends on its device index or event code, the eight
// kinds of progress event with percentages from 0 to 255 next to events of
// the same classes with neighbouring codes, and a device text the library
// leaves empty. Each record keeps its time stamp at offset 0, a place the
// library does not read: the sample layout of this log, which the inspector
// shows when told so (--stamp-offset 0). The last two stamps are 2^31 and
// 2^32 - 1.
//
// One progress buffer of each kind: two rebuild records, three redundancy
// check, two spare check and four initialization records, migration records
// of ids 2, 5 and 9, and a synchronization buffer of 12 data bytes (one
// record and four bytes), which the library refuses.
#include "activity_records.h"
#include "dumps.h"

namespace {

struct Row {
    uint16_t event_class, code, device;
    uint8_t enclosure = 0, controller = 0;
    int percent = -1;  // a progress event's percentage; -1: none set
};

const Row kRows[] = {
    {0, 1, 7},
    {1, 1, 0, 0},
    {2, 2, 1, 1},
    {3, 1, 3},
    {3, 8, 3},
    {3, 9, 3, 0, 0, 45},
    {3, 10, 3},
    {4, 1, 0, 0, 1},
    {5, 1, 5, 1},
    {5, 1, 6, 1},
    {6, 1, 0, 1},
    {7, 0x9F, 0, 0, 1},
    {7, 0xA0, 1, 0, 1},
    {7, 0xBF, 2, 0, 1},
    {7, 0xC0, 3, 0, 1},
    {8, 16, 1, 0, 0, 100},
    {9, 1, 2},
    {10, 1, 0},
    {11, 9, 0, 0, 0, 0},
    {12, 11, 1},
    {12, 12, 1, 0, 0, 99},
    {13, 1, 0xFFFF},
    {13, 1, 0xFFFE},
    {13, 1, 0},
    {14, 0x0F, 0, 1},
    {14, 0x10, 1, 1},
    {14, 0x22, 2, 1},
    {14, 0x23, 3, 1},
    {15, 17, 2},
    {15, 18, 2, 0, 0, 12},
    {15, 19, 2, 0, 0, 255},
    {16, 1, 0xFFFF},
    {17, 1, 0},
    {18, 9, 4, 0, 0, 70},
    {19, 1, 1},
    {20, 1, 0},
    {21, 1, 1},
    {22, 1, 2},
    {23, 1, 3},
    {24, 1, 0},
    {25, 1, 0},
    {26, 1, 1, 1},
    {27, 11, 2, 0, 0, 33},
    {27, 12, 2},
    {28, 1, 3},
    {29, 1, 0x0102},
    {29, 1, 0},
    {30, 1, 4, 1},
    {31, 1, 0, 0, 0},
    {32, 1, 0},
    {33, 1, 0, 0},
    {34, 1, 1},
    {35, 1, 4},
    {36, 1, 0},
    {37, 1, 2},
    {38, 1, 3},
    {39, 0, 1},
    {39, 1, 1},
    {39, 4, 1},
    {39, 5, 1},
    {39, 8, 1},
    {39, 9, 1},
    {40, 8, 1},
    {40, 9, 1},
    {40, 15, 1},
    {40, 16, 1},
    {41, 9, 1},
    {41, 10, 1},
    {41, 11, 1},
    {41, 12, 1},
    {42, 1, 1},
    {255, 1, 2},
    {256, 1, 3},
    {259, 1, 4},  // class 3 in its low byte: all 16 bits count
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF},
};

// Where the sample log keeps an event's time stamp.
constexpr size_t kStampOffset = 0;
constexpr uint32_t kFirstStamp = 1709802303;  // 2024-03-07 09:05:03 UTC

vzt::Bytes event_log() {
    constexpr size_t n = sizeof kRows / sizeof kRows[0];
    vzt::BufferBuilder log;
    for (size_t i = 0; i < n; ++i) {
        const Row& row = kRows[i];
        vzt::Event e{.event_class = row.event_class,
                     .code = row.code,
                     .device = row.device,
                     .enclosure = row.enclosure,
                     .controller = row.controller};
        for (size_t j = 0; j < e.specific.size(); ++j) e.specific[j] = static_cast<uint8_t>(i * 7 + j * 0x11);
        if (row.percent >= 0) e.specific[1] = static_cast<uint8_t>(row.percent);
        uint32_t stamp = kFirstStamp + static_cast<uint32_t>(i) * 61;
        if (i == n - 2) stamp = 0x80000000u;
        if (i == n - 1) stamp = 0xFFFFFFFFu;
        log.record(vzt::event_record(e).u32(kStampOffset, stamp));
    }
    return log.build();
}

vzt::Bytes migration_log() {
    vzt::BufferBuilder b;
    for (uint16_t id : {2, 5, 9}) b.record(vzt::migration_record(id));
    return b.build();
}

void make(std::vector<vzm::Dump>& out) {
    const vzt::Bytes log = event_log();
    out.push_back({"events.bin", "events {}", log});
    out.push_back({"events.bin", "events {} --stamp-offset 0 --location 1", log});

    out.push_back({"progress_rebuild.bin", "progress rebuild {}", vzt::progress_buffer(vzt::kRebuildProgressSize, 2)});
    out.push_back({"progress_rc.bin", "progress rc {}", vzt::progress_buffer(vzt::kActivityProgressSize, 3)});
    out.push_back({"progress_sc.bin", "progress sc {}", vzt::progress_buffer(vzt::kActivityProgressSize, 2)});
    out.push_back({"progress_ldi.bin", "progress ldi {}", vzt::progress_buffer(vzt::kActivityProgressSize, 4)});
    out.push_back({"progress_migration.bin", "progress migration {} --id 3", migration_log()});
    out.push_back({"progress_synch_partial.bin", "progress synch {}",
                   vzt::BufferBuilder().raw(vzt::Bytes(12, 0x5A)).build(), vzm::kRefused});
}

VZM_DUMPS(make);

}  // namespace
