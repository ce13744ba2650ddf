// Controller information and settings of the sample subsystem: two
// controllers, each with an identity record (tag 1) and a status record
// (tag 2), and one settings record per controller.
#include "dumps.h"

namespace {

vzt::Bytes text_bytes(const std::string& s, size_t width) { return vzt::Record().text(0, s, width).bytes(); }

void make(std::vector<vzm::Dump>& out) {
    vzt::BufferBuilder info;
    for (uint16_t id = 0; id < 2; ++id) {
        info.tagged(1, id, vzt::concat({text_bytes(id == 0 ? "VZ-3800 A" : "VZ-3800 B", 32), vzt::le32(0x00030002u)}));
        info.tagged(2, id, vzt::concat({vzt::le32(0), vzt::le32(0), vzt::Bytes(8)}));
    }
    out.push_back({"ctrl_info.bin", "ctrl {}", info.build()});

    vzt::BufferBuilder settings;
    for (uint16_t id = 0; id < 2; ++id) settings.tagged(1, id, vzt::concat({vzt::le16(1), vzt::le16(30), vzt::Bytes(12)}));
    out.push_back({"ctrl_settings.bin", "ctrl {}", settings.build()});
}

VZM_DUMPS(make);

}  // namespace
