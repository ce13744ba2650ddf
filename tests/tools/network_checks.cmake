# The iSCSI list view: keys or indexes, offsets, sizes and the library's answer per record.
vz_inspector_check(iscsi_tcpip_rows MATCH "TCP/IP port data, 3 records counted\n.*\n      0      1        72     32  found here \\(DECOD_OK\\)\n         flags 0x00000005 at \\+4: node enabled, immediate data, port marker,\n"
  ARGS iscsi tcpip {dumps}/iscsi_tcpip.bin --flags-at 4)
vz_inspector_check(iscsi_tcpip_no_flags MATCH "flags 0x00000000 at \\+4: none set\n" ARGS iscsi tcpip {dumps}/iscsi_tcpip.bin --flags-at 4)
vz_inspector_check(iscsi_flags_outside MATCH "flags at \\+30: not inside the record\n" ARGS iscsi tcpip {dumps}/iscsi_tcpip.bin --flags-at 30)
vz_inspector_check(iscsi_tcpip_flags_json MATCH "\"value\": 6,\n *\"tests\": {\n *\"node_enabled\": false,\n *\"immediate_data_enabled\": false,\n *\"port_marker_enabled\": false,\n *\"vlan_supported\": true,"
  ARGS --json iscsi tcpip {dumps}/iscsi_tcpip.bin --flags-at 4)
vz_inspector_check(iscsi_slp_flag_byte MATCH "\"width\": 8,\n *\"value\": 4,\n *\"tests\": {\n *\"isns_enabled\": false,\n *\"slp_use_da\": false,\n *\"isns_auto_ip\": false,\n *\"slp_sa_enabled\": false,\n *\"isns_esi_enabled\": true"
  ARGS --json iscsi slp {dumps}/iscsi_slp.bin --flags-at 0 --width 8)
# A port id met twice: the library's search returns the first.
vz_inspector_check(iscsi_duplicate_key MATCH "      2      1       104     16  the record at offset 72 \\(DECOD_OK\\)\n"
  ARGS iscsi port-settings {dumps}/iscsi_port_settings.bin)
vz_inspector_check(iscsi_duplicate_key_json MATCH "\"index\": 2,\n *\"key\": 1,\n *\"offset\": 104,[^}]*}[^}]*\"located_offset\": 72"
  ARGS --json iscsi port-settings {dumps}/iscsi_port_settings.bin)
# A count the data does not hold: the searches are refused, the view still lists what is there.
vz_inspector_expect(iscsi_overstated STATUS 0
  OUT "      1      2       104     32  the data does not hold it \\(DECOD_ERR_BUFFER_LENGTH\\)\n"
  ERR "iscsi_tcpip_overstated.bin: warning: the count field says 3 records, the data holds 2\n"
  ARGS iscsi tcpip {dumps}/iscsi_tcpip_overstated.bin)
vz_inspector_expect(iscsi_overstated_json STATUS 0 OUT "\"count\": 3,.*\"code\": 1030,.*\"located_offset\": null"
  ARGS iscsi tcpip {dumps}/iscsi_tcpip_overstated.bin --json)
# Link aggregation trusts its count, but the records present stay reachable.
vz_inspector_expect(iscsi_link_aggr_overstated STATUS 0 OUT "      2      -       128     32  found here \\(DECOD_OK\\)\n"
  ERR "warning: the count field says 3 records, the data holds 2" ARGS iscsi link-aggr {dumps}/iscsi_link_aggr_overstated.bin)
# Walked records: each found at the end of the one before, by its own entry count.
vz_inspector_check(iscsi_node_info_walk MATCH "      0      -        68    344  found here \\(DECOD_OK\\)\n      1      -       412    312  found here \\(DECOD_OK\\)\n"
  ARGS iscsi node-info {dumps}/iscsi_node_info.bin)
vz_inspector_check(iscsi_lmm_walk MATCH "      1      -       344    280  found here \\(DECOD_OK\\)\n" ARGS iscsi lmm {dumps}/iscsi_lmm.bin)
vz_inspector_expect(iscsi_node_info_truncated STATUS 0
  OUT "      1      -       380    328  \\(cut short\\) the data does not hold it \\(DECOD_ERR_BUFFER_LENGTH\\)\n"
  ARGS iscsi node-info {dumps}/iscsi_node_info_truncated.bin)
vz_inspector_check(iscsi_node_info_truncated_json MATCH "\"offset\": 380,\n *\"size\": 328,\n *\"whole\": false,\n *\"result\": {\n *\"code\": 1030,"
  ARGS --json iscsi node-info {dumps}/iscsi_node_info_truncated.bin)
vz_inspector_check(iscsi_mutual_from_one MATCH "      1      -        80    332  found here.*\n      2      -       412    332  found here"
  ARGS iscsi mutual-nodes {dumps}/iscsi_mutual_nodes.bin)
vz_inspector_check(iscsi_sb_stats MATCH "      0      3        88    584  found here \\(DECOD_OK\\)\n" ARGS iscsi port-sb-stats {dumps}/iscsi_port_sb_stats.bin)
# The dump must hold what its header says before the library is given it;
# data too short for the kind is refused with the library's code.
vz_inspector_expect(iscsi_header_overstates STATUS 2
  ERR "CMakeLists.txt: header says [0-9]+ data bytes, the file holds [0-9]+ after the header \\(DECOD_ERR_BUFFER_LENGTH\\)\n$"
  ARGS iscsi tcpip ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_expect(iscsi_too_short STATUS 2
  ERR "header says 0 data bytes, too few for a list of TCP/IP port data \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS iscsi tcpip /dev/zero)
vz_inspector_expect(iscsi_stats_too_short STATUS 2 OUT "\"exit_status\": 2" ARGS iscsi port-stats /dev/zero --json)
vz_inspector_expect(iscsi_stdin STATUS 0 OUT "^standard input: VLAN, 2 records counted\n" INPUT {dumps}/iscsi_vlan.bin ARGS iscsi vlan -)
vz_inspector_expect(iscsi_bad_width STATUS 1 ERR "--width: 16 not in" ARGS iscsi tcpip {dumps}/iscsi_tcpip.bin --width 16)
vz_inspector_expect(iscsi_no_kind STATUS 1 ERR "iscsi: the views: chap, initiators, isns, link-aggr, lmm," ARGS iscsi)

# The network settings view: the blocks, and the one the library's search returns.
vz_inspector_check(net_last_match MATCH "       520      5     292       1        2          0  <- entry at 528\n4 blocks\nkind 5, block key 1, entry key 0: the entry at offset 528 \\(DECOD_OK\\)"
  ARGS net {dumps}/net_settings.bin --kind 5 --block 1 --entry 0)
vz_inspector_check(net_json MATCH "\"entry_offset\": 528\n  },.*\"offset\": 520,[^}]*\"located\": true\n    }\n  .,\n  \"block_count\": 4"
  ARGS --json net {dumps}/net_settings.bin --kind 5 --block 1 --entry 0)
vz_inspector_check(net_kind4 MATCH "          64      4     308       0        2          3  <- entry at 224\n"
  ARGS net {dumps}/net_kind4.bin --kind 4 --block 0 --entry 4)
# By default the search is for the first block's keys.
vz_inspector_check(net_default_search MATCH "kind 5, block key 1, entry key 0: the entry at offset 528" ARGS net {dumps}/net_settings.bin)
vz_inspector_expect(net_other_kind STATUS 0 OUT "kind 6, block key 1, entry key 0: no such network setting \\(DECOD_ERR_NETWORK_NOT_FOUND\\)"
  ARGS net {dumps}/net_settings.bin --kind 6)
vz_inspector_expect(net_key_above_u16 STATUS 0 OUT "\"entry_offset\": null"
  ARGS net {dumps}/net_settings.bin --kind 5 --block 0x10001 --entry 0 --json)
vz_inspector_expect(net_header_overstates STATUS 2 ERR "header says [0-9]+ data bytes, the file holds [0-9]+ after the header \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS net ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_expect(net_kind_range STATUS 1 ERR "--kind: 65536 is out of range" ARGS net {dumps}/net_settings.bin --kind 65536)

# What an iSCSI flag word, session state or CHAP flag type says.
vz_inspector_check(explain_iscsi_flags MATCH "\"flags\": 256,\n  \"width\": 32,.*\"bi_chap_auth_enabled\": true,\n *\"nop_active_enabled\": false"
  ARGS --json explain iscsi-flags 0x100)
vz_inspector_check(explain_iscsi_flags_text MATCH "iSCSI flag word 0x00000105\n  node enabled +yes\n" ARGS explain iscsi-flags 0x105)
vz_inspector_expect(explain_flag_byte_range STATUS 1 ERR "0x100 is out of range; a flag byte is from 0 to 255"
  ARGS explain iscsi-flags 0x100 --width 8)
vz_inspector_check(explain_session_state MATCH "session state 4: Active\n" ARGS explain session-state 4)
vz_inspector_check(explain_session_failed MATCH "\"state\": 0,\n  \"state_text\": \"Failed\"" ARGS --json explain session-state 0)
vz_inspector_check(explain_chap_keyword MATCH "\"input\": \"pEeR\",\n  \"type\": 1,\n  \"type_text\": \"Peer\"" ARGS --json explain chap-type pEeR)
vz_inspector_check(explain_chap_number MATCH "CHAP flag type 2: Unknown\n" ARGS explain chap-type 2)
vz_inspector_expect(explain_chap_refused STATUS 2 ERR "Peers: not a keyword or value the library knows \\(DECOD_ERR_INVALID_KEYWORD\\)"
  ARGS explain chap-type Peers)
