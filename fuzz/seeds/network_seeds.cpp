// iSCSI list buffers of every kind (whole, with counts above the data, with
// a walked record cut short) and network settings buffers of kinds 4, 5, 7.
#include "network_records.h"
#include "seeds.h"

namespace {

using vzt::Bytes;
using vzt::Record;

// Builds the network_records seeds: a list head, a count and records become list data, which
// exact_buffer wraps as a whole input. The count is passed apart from the records, so a seed can
// announce more than it holds. Records of fixed size come from keyed, those sized by their own
// entries from separate helpers, and the settings seeds from tagged records.
Bytes buffer(const vzt::ListHead& head, uint32_t count, const std::vector<Record>& records) {
    return vzt::exact_buffer(vzt::list_data(head, count, records));
}

// Makes one record per key, in the order given and with duplicates kept. The size must be the one
// network_records_fuzz reads for that list, such as 32 for ports or 448 for sessions.
std::vector<Record> keyed(size_t size, size_t key_offset, std::initializer_list<uint16_t> keys) {
    std::vector<Record> out;
    for (uint16_t k : keys) out.push_back(vzt::keyed_record(size, key_offset, k));
    return out;
}

void make(std::vector<vzf::Seed>& out) {
    const std::string t = "network_records";
    out.push_back({t, "tcpip_ports", buffer({68, 2, 72}, 2, keyed(32, 0, {1, 2}))});
    // Announces 3 records but holds 2, so key 2 or a third index must be checked against the data
    // and not just the count.
    out.push_back({t, "tcpip_count_above_data", buffer({68, 2, 72}, 3, keyed(32, 0, {1, 2}))});
    out.push_back({t, "port_settings", buffer({68, 2, 72}, 2, keyed(16, 2, {0, 1}))});
    out.push_back({t, "slp", buffer({68, 2, 72}, 1, keyed(24, 6, {1}))});
    out.push_back({t, "isns", buffer({68, 2, 72}, 2, keyed(312, 0, {1, 2}))});
    out.push_back({t, "sessions", buffer({70, 2, 72}, 2, keyed(448, 0, {0, 0}))});
    out.push_back({t, "mutual_nodes", buffer({70, 2, 80}, 3, keyed(332, 0, {0, 0}))});
    out.push_back({t, "node_settings", buffer({64, 0, 80}, 0, keyed(332, 0, {0, 0}))});
    out.push_back({t, "portals", buffer({70, 2, 88}, 2, keyed(64, 0, {0, 0}))});
    out.push_back({t, "initiators", buffer({64, 2, 72}, 2, keyed(264, 0, {0, 0}))});
    out.push_back({t, "link_aggregation", buffer({72, 2, 96}, 5, keyed(32, 0, {0, 0}))});
    out.push_back({t, "vlan", buffer({72, 2, 96}, 2, keyed(120, 0, {0, 0}))});
    out.push_back({t, "chap", buffer({64, 4, 80}, 2, keyed(368, 0, {0, 0}))});
    // The list starts at 88, which is 24 bytes into the data behind the 64-byte header. 24 + 64 =
    // 88 bytes just hold the statistics record; the next seed's 608 is 24 + 584.
    out.push_back({t, "stats", vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, 1, {}), 88))});
    out.push_back({t, "port_sb_stats",
                   vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, 1, keyed(8, 0, {4})), 608))});
    // The fuzz target reads 296 + 16 bytes per entry and takes no entries as one, so 312 is the
    // shortest record it accepts.
    out.push_back({t, "node_info",
                   buffer({64, 4, 68}, 3, {vzt::node_info_record(3), vzt::node_info_record(0), vzt::node_info_record(1)})});
    const Bytes nodes = vzt::list_data({64, 4, 68}, 2, {vzt::node_info_record(2), vzt::node_info_record(1)});
    // The cut comes before wrapping. Cutting the finished buffer would leave dataLength too large,
    // and the target returns before its list calls then.
    out.push_back({t, "node_info_cut", vzt::exact_buffer(vzt::resized(nodes, nodes.size() - 1))});
    out.push_back({t, "lmm", buffer({64, 2, 72}, 2, {vzt::lmm_record(0), vzt::lmm_record(4)})});

    out.push_back({t, "settings_kind4",
                   vzt::BufferBuilder().tagged(4, 1, vzt::settings_entries(2, {1, 2}, vzt::kSettingsEntry4)).build()});
    // Kind 5 appears again behind kind 7, so records of one kind are not adjacent.
    out.push_back({t, "settings_kind5_7",
                   vzt::BufferBuilder()
                       .tagged(5, 1, vzt::settings_entries(1, {1}, vzt::kSettingsEntry))
                       .tagged(7, 1, vzt::settings_entries(1, {2}, vzt::kSettingsEntry))
                       .tagged(5, 1, vzt::settings_entries(1, {1}, vzt::kSettingsEntry))
                       .build()});
}

VZF_SEEDS(make);

}  // namespace
