// Controller information and settings of the sample subsystem, a VZ-3800
// with two controllers. Each controller has its information record (tag 1,
// the controller information structure) and a status record (tag 2), and
// one settings record (and, in a second settings dump, empty records between
// them; a third ends with one). Controller 0 is healthy and idle; controller
// 1 is rebuilding a critical array and holds an orphan watermark. A last
// dump ends before the data its header announces.
#include "ctrl_records.h"
#include "dumps.h"

namespace {

void make(std::vector<vzm::Dump>& out) {
    vzt::CtrlInfoFields healthy;
    healthy.id = 0;
    healthy.model = "VZ-3800 A";
    healthy.state = 1;
    healthy.overall_raid = 1;

    vzt::CtrlInfoFields rebuilding;
    rebuilding.id = 1;
    rebuilding.model = "VZ-3800 B";
    rebuilding.state = 1;
    rebuilding.overall_raid = 2;        // critical
    rebuilding.orphan_watermark = 1;
    rebuilding.activities[1] = 1;       // one rebuild

    vzt::BufferBuilder info;
    for (const vzt::CtrlInfoFields& f : {healthy, rebuilding}) {
        vzt::add_ctrl_info(info, f);
        info.tagged(2, f.id, vzt::concat({vzt::le32(0), vzt::le32(0), vzt::Bytes(8)}));
    }
    out.push_back({"ctrl_info.bin", "ctrl {}", info.build()});

    vzt::BufferBuilder settings;
    for (uint16_t id = 0; id < 2; ++id) settings.tagged(1, id, vzt::concat({vzt::le16(1), vzt::le16(30), vzt::Bytes(12)}));
    out.push_back({"ctrl_settings.bin", "ctrl {}", settings.build()});

    // The same settings with empty records (tag 9, no payload) in front of
    // and after controller 0's: an empty record belongs to the controller
    // of the record before it, the one in front to no controller.
    vzt::BufferBuilder sparse;
    sparse.tagged_payload(9, {});
    for (uint16_t id = 0; id < 2; ++id) {
        sparse.tagged(1, id, vzt::concat({vzt::le16(1), vzt::le16(30), vzt::Bytes(12)}));
        if (id == 0) sparse.tagged_payload(9, {});
    }
    out.push_back({"ctrl_settings_empty_records.bin", "ctrl {}", sparse.build()});

    // An empty record that ends the data: a whole record of controller 1.
    settings.tagged_payload(9, {});
    out.push_back({"ctrl_settings_empty_last.bin", "ctrl {}", settings.build()});

    // Refused: the header says 1 data byte, the file ends with the header.
    out.push_back({"ctrl_one_byte_missing.bin", "ctrl {}", vzt::BufferBuilder().data_length(1).build(),
                   vzm::kRefused});
}

VZM_DUMPS(make);

}  // namespace
