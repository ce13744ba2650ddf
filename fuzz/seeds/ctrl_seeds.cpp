// Controller information buffers: runs of ids, zero-length records, a
// record running past the data, a short header, and information records
// carrying the controller information structure, with the keys that locate
// them and a settings keyword in the header.
#include <string>

#include "ctrl_records.h"
#include "seeds.h"

namespace {

// The fuzz target takes the id and tag to locate from the input's last four
// bytes (tag high, tag low, id high, id low) and a keyword from the
// header's first bytes.
vzt::Bytes located(vzt::Bytes b, uint16_t tag, uint16_t id, const std::string& keyword) {
    for (size_t i = 0; i < keyword.size() && i < 32; ++i) b[i] = static_cast<uint8_t>(keyword[i]);
    for (uint16_t v : {tag, id}) {
        b.push_back(static_cast<uint8_t>(v >> 8));
        b.push_back(static_cast<uint8_t>(v));
    }
    return b;
}

void make(std::vector<vzf::Seed>& out) {
    out.push_back({"ctrl_records", "two_controllers",
                   vzt::BufferBuilder().tagged(1, 0, {1, 2}).tagged(2, 0).tagged(1, 1, {3}).build()});
    out.push_back({"ctrl_records", "ids_0_1_0", vzt::BufferBuilder().tagged(1, 0).tagged(1, 1).tagged(1, 0).build()});
    out.push_back({"ctrl_records", "zero_length",
                   vzt::BufferBuilder().tagged_payload(1, {}).tagged(1, 2).tagged_payload(3, {}).build()});
    out.push_back({"ctrl_records", "truncated",
                   vzt::BufferBuilder().tagged(1, 0).raw(vzt::concat({vzt::le16(1), vzt::le16(90), vzt::le16(1)})).build()});
    out.push_back({"ctrl_records", "header_only", vzt::BufferBuilder().build()});

    vzt::CtrlInfoFields healthy;
    vzt::CtrlInfoFields busy;
    busy.id = 1;
    busy.state = 2;
    busy.orphan_watermark = 1;
    busy.activities = {0, 1, 0, 0, 0, 0, 0, 0, 2};
    busy.overall_raid = 4;
    vzt::BufferBuilder two;
    vzt::add_ctrl_info(two, healthy);
    vzt::add_ctrl_info(two, busy);
    out.push_back({"ctrl_records", "info_healthy", located(two.build(), vzt::kCtrlInfoTag, 0, "Medium")});
    out.push_back({"ctrl_records", "info_condition", located(two.build(), vzt::kCtrlInfoTag, 1, "silent")});

    // The structure at its shortest, ending where the data ends.
    vzt::CtrlInfoFields shortest;
    shortest.size = vzt::kCtrlInfoMinSize;
    shortest.state = 254;
    vzt::BufferBuilder tight;
    tight.tagged(2, 0);
    vzt::add_ctrl_info(tight, shortest);
    out.push_back({"ctrl_records", "info_shortest", located(tight.build(), vzt::kCtrlInfoTag, 0, "10GBTruncate")});
}

VZF_SEEDS(make);

}  // namespace
