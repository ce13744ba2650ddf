# Discovery: the version from the build, help with examples and exit statuses.
vz_inspector_expect(version STATUS 0 OUT "^vzdecode ${PROJECT_VERSION}\n$" ARGS --version)
vz_inspector_expect(help STATUS 0 OUT "Examples:\n  vzdecode array .*Exit status:\n  0  done.*  4  the inspector itself failed"
  ARGS --help)
vz_inspector_expect(help_of_view STATUS 0 OUT "Example:\n  vzdecode pd pd_info.bin\n" ARGS pd --help)
# Every wrong argument is a usage error that opens the same way, also those
# the views find after the command line was parsed.
vz_inspector_cases(usage_prefix ERR CASES
  "convert_size|1|^vzdecode: usage: bytes: -5 is out of range|convert size -5"
  "convert_duration|1|^vzdecode: usage: seconds: 99999999999 is out of range|convert duration 99999999999"
  "convert_time|1|^vzdecode: usage: stamp: \"abc\" is not a number. a time stamp is a number of seconds from|convert time abc"
  "raid_level_code|1|^vzdecode: usage: level: 70000 is out of range|explain raid-level --code 70000"
  "chap_type|1|^vzdecode: usage: type: 99999999999 is out of range|explain chap-type 99999999999"
  "flag_byte|1|^vzdecode: usage: flags: 0x100 is out of range|explain iscsi-flags 0x100 --width 8")
# Standard input is read once: "-" for two inputs is refused before anything is read.
vz_inspector_cases(stdin_twice ERR INPUT {dumps}/array_cfg.bin CASES
  "array|1|^vzdecode: usage: \"-\" \\(standard input\\) is given for dump and --caps. it can be read only once|array - --caps - --limits {dumps}/ctrl_limits.bin"
  "spares|1|^vzdecode: usage: \"-\" \\(standard input\\) is given for dump and --config.|spares - --config -"
  "encl|1|^vzdecode: usage: \"-\" \\(standard input\\) is given for dump and --status.|encl - --status -"
  "convert_raid|1|^vzdecode: usage: \"-\" \\(standard input\\) is given for --caps and --limits.|convert raid --caps - --limits - --drives 4")
# The shared tagged walk: an empty record that ends the data is a whole
# record, listed with the controller, drive or block before it; no byte of
# the data is left over.
vz_inspector_expect(empty_record_ends_ctrl STATUS 0
  OUT "controller 1\n  status: [^\n]*\n  tag     1     18 bytes  at offset 86\n  tag     9      0 bytes  at offset 108\n$"
  ARGS ctrl {dumps}/ctrl_settings_empty_last.bin)
vz_inspector_expect(empty_record_ends_ctrl_json STATUS 0
  OUT "\"offset\": 108,\n *\"tag\": 9,\n *\"payload_length\": 0,\n *\"ctrl_id\": 1,\n *\"whole\": true,\n *\"located\": false\n *}\n *.,\n *\"warnings\": ..,"
  ARGS --json ctrl {dumps}/ctrl_settings_empty_last.bin)
vz_inspector_expect(empty_record_ends_pd STATUS 0 ERR "^$"
  OUT ": 2 drives\n[^\n]*\n +1  Array0 SeqNo0 [^\n]*\n +2  Array0 SeqNo1 [^\n]*\n$"
  ARGS pd {dumps}/pd_info_empty_records.bin)
vz_inspector_expect(empty_record_ends_net STATUS 0 ERR "^$" OUT "\n +216 +5 +0 +- +- +-\n2 blocks\n"
  ARGS net {dumps}/net_settings_empty_last.bin)
vz_inspector_expect(empty_record_ends_net_json STATUS 0
  OUT "\"offset\": 216,\n *\"kind\": 5,\n *\"length\": 0,\n *\"block_key\": null,\n *\"entry_count\": null,\n *\"first_entry_key\": null,\n *\"whole\": true,\n *\"located\": false\n *}\n *.,\n *\"block_count\": 2,\n *\"warnings\": ..,"
  ARGS --json net {dumps}/net_settings_empty_last.bin)
# Counts in messages take the singular for one.
vz_inspector_cases(one_byte ERR CASES
  "trailing|0|iscsi_stats_trailing.bin: warning: 1 byte follows the 88 data bytes the header describes. it is not read\n|iscsi port-stats {dumps}/iscsi_stats_trailing.bin"
  "past_topology|0|warning: 1 byte follows the 3 enclosure blocks \\(from offset 640\\). it is not read. is this a SAS topology\\?\n|sas {dumps}/sas_topology_one_more_byte.bin"
  "header|2|ctrl_one_byte_missing.bin: header says 1 data byte, the file holds 0 after the header \\(DECOD_ERR_BUFFER_LENGTH\\)\n$|ctrl {dumps}/ctrl_one_byte_missing.bin")
# A file name that is not UTF-8 keeps its bytes in "file_hex", as every
# text that is not does (not on Windows, whose file names are UTF-16).
if(NOT WIN32)
  string(ASCII 252 vz_latin1_ue)
  set(vz_latin1_dump "${CMAKE_CURRENT_BINARY_DIR}/B${vz_latin1_ue}ro.bin")
  configure_file(${VZ_DUMPS}/ctrl_info.bin "${vz_latin1_dump}" COPYONLY)
  vz_inspector_expect(file_name_not_utf8 STATUS 0
    OUT "\"file\": \"[^\"]*/B[^\"/]+ro.bin\",\n *\"file_hex\": \"[0-9a-f]*2f42fc726f2e62696e\",\n *\"ctrl_count\": 2,"
    ARGS --json ctrl "${vz_latin1_dump}")
endif()
