// iSCSI and network settings of the sample subsystem: one dump of every
// iSCSI list kind (three TCP/IP ports with their flag words, port settings
// in which port 1 appears twice, SLP and iSNS discovery with their flag
// bytes, two sessions, mutual nodes, node settings, portals, node
// information and LMM records of their own lengths, initiators, link
// aggregation, VLAN and CHAP records, the statistics pages), dumps the
// library refuses in part (a TCP/IP port count that overstates the data, a
// link aggregation count likewise, a node information record cut short), and
// two network settings buffers.
#include "dumps.h"
#include "network_records.h"

namespace {

using vzt::Record;

// A record of `size` zero bytes with its u16 key at `key_offset`.
Record keyed(size_t size, size_t key_offset, uint16_t key) { return Record(size).u16(key_offset, key); }

// A list buffer of exactly 64 + dataLength bytes.
vzt::Bytes list(size_t count_offset, size_t width, size_t first, uint32_t count, const std::vector<Record>& records) {
    return vzt::exact_buffer(vzt::list_data({count_offset, width, first}, count, records));
}

// `n` records of `size` bytes, numbered from 1 in their first u16.
std::vector<Record> numbered(size_t n, size_t size) {
    std::vector<Record> r;
    for (size_t i = 1; i <= n; ++i) r.push_back(keyed(size, 0, static_cast<uint16_t>(i)));
    return r;
}

void make(std::vector<vzm::Dump>& out) {
    // TCP/IP ports 1-3; the u32 at record offset 4 is the port's flag word.
    const std::vector<Record> ports = {keyed(32, 0, 1).u32(4, 0x5), keyed(32, 0, 2), keyed(32, 0, 3).u32(4, 0x6)};
    out.push_back({"iscsi_tcpip.bin", "iscsi tcpip {} --flags-at 4", list(68, 2, 72, 3, ports)});
    // The count says 3, the data holds 2 ports: the searches are refused.
    out.push_back({"iscsi_tcpip_overstated.bin", "iscsi tcpip {}",
                   list(68, 2, 72, 3, {ports[0], ports[1]})});
    out.push_back({"iscsi_port_settings.bin", "iscsi port-settings {}",
                   list(68, 2, 72, 3, {keyed(16, 2, 1), keyed(16, 2, 2), keyed(16, 2, 1)})});
    out.push_back({"iscsi_slp.bin", "iscsi slp {} --flags-at 0 --width 8",
                   list(68, 2, 72, 2, {keyed(24, 6, 1).u8(0, 0x3), keyed(24, 6, 2).u8(0, 0x4)})});
    out.push_back({"iscsi_isns.bin", "iscsi isns {} --flags-at 2 --width 8",
                   list(68, 2, 72, 1, {keyed(312, 0, 1).u8(2, 0x5)})});
    out.push_back({"iscsi_sessions.bin", "iscsi sessions {}", list(70, 2, 72, 2, numbered(2, 448))});
    out.push_back({"iscsi_mutual_nodes.bin", "iscsi mutual-nodes {}", list(70, 2, 80, 2, numbered(2, 332))});
    out.push_back({"iscsi_node_settings.bin", "iscsi node-settings {} --flags-at 4",
                   list(0, 0, 80, 0, {keyed(332, 0, 1).u32(4, 0x1F), keyed(332, 0, 2).u32(4, 0x300)})});
    out.push_back({"iscsi_portals.bin", "iscsi portals {}", list(70, 2, 88, 2, numbered(2, 64))});
    out.push_back({"iscsi_node_info.bin", "iscsi node-info {}",
                   list(64, 4, 68, 2, {vzt::node_info_record(3), vzt::node_info_record(0)})});
    // The second record says 2 entries; the data ends 8 bytes before its end.
    vzt::Bytes cut = vzt::list_data({64, 4, 68}, 2, {vzt::node_info_record(1), vzt::node_info_record(2)});
    out.push_back({"iscsi_node_info_truncated.bin", "iscsi node-info {}",
                   vzt::exact_buffer(vzt::resized(cut, cut.size() - 8))});
    out.push_back({"iscsi_initiators.bin", "iscsi initiators {}", list(64, 2, 72, 2, numbered(2, 264))});
    out.push_back({"iscsi_lmm.bin", "iscsi lmm {}", list(64, 2, 72, 2, {vzt::lmm_record(0), vzt::lmm_record(2)})});
    out.push_back({"iscsi_link_aggr.bin", "iscsi link-aggr {}", list(72, 2, 96, 2, numbered(2, 32))});
    // The count says 3, the data holds 2 records: those present stay reachable.
    out.push_back({"iscsi_link_aggr_overstated.bin", "iscsi link-aggr {}", list(72, 2, 96, 3, numbered(2, 32))});
    out.push_back({"iscsi_vlan.bin", "iscsi vlan {}", list(72, 2, 96, 2, numbered(2, 120))});
    out.push_back({"iscsi_chap.bin", "iscsi chap {}", list(64, 4, 80, 2, numbered(2, 368))});
    // A statistics page: the u16 at 70 is 1, the record at 88.
    const vzt::Bytes stats = list(70, 2, 88, 1, {Record(64)});
    out.push_back({"iscsi_stats.bin", "iscsi port-stats {}", stats});
    out.push_back({"iscsi_stats.bin", "iscsi session-stats {}", stats});
    // The same page with one byte after the data its header describes.
    vzt::Bytes trailing = stats;
    trailing.push_back(0);
    out.push_back({"iscsi_stats_trailing.bin", "iscsi port-stats {}", trailing});
    out.push_back({"iscsi_port_sb_stats.bin", "iscsi port-sb-stats {}", list(70, 2, 88, 1, {keyed(584, 0, 3)})});

    // Port settings of kinds 5 and 7 for ports 1 and 2; port 1's kind 5
    // block comes twice, and the library returns the entry of the last.
    out.push_back({"net_settings.bin", "net {} --kind 5 --block 1 --entry 0",
                   vzt::BufferBuilder()
                       .tagged(5, 1, vzt::settings_entries(1, {0}, vzt::kSettingsEntry))
                       .tagged(7, 1, vzt::settings_entries(1, {0}, vzt::kSettingsEntry))
                       .tagged(5, 2, vzt::settings_entries(1, {0}, vzt::kSettingsEntry))
                       .tagged(5, 1, vzt::settings_entries(2, {0, 1}, vzt::kSettingsEntry))
                       .build()});
    // A block of kind 5, then an empty block (no length after its first 4
    // bytes) that ends the data.
    out.push_back({"net_settings_empty_last.bin", "net {}",
                   vzt::BufferBuilder()
                       .tagged(5, 1, vzt::settings_entries(1, {0}, vzt::kSettingsEntry))
                       .tagged_payload(5, {})
                       .build()});
    // A kind 4 buffer: one block with the entries of keys 3 and 4.
    out.push_back({"net_kind4.bin", "net {} --kind 4 --block 0 --entry 4",
                   vzt::BufferBuilder().tagged(4, 0, vzt::settings_entries(2, {3, 4}, vzt::kSettingsEntry4)).build()});
}

VZM_DUMPS(make);

}  // namespace
