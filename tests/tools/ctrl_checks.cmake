vz_inspector_check(ctrl_count MATCH "ctrl_info.bin: 2 controllers\n" ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_json MATCH "\"ctrl_count\": 2" ARGS --json ctrl {dumps}/ctrl_info.bin)
vz_inspector_expect(ctrl_bad_dump STATUS 2
  ERR "CMakeLists.txt: header says [0-9]+ data bytes, the file holds [0-9]+ after the header \\(DECOD_ERR_BUFFER_LENGTH\\)\n$"
  ARGS ctrl ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
# With --json (anywhere on the line) an error is one JSON document.
vz_inspector_expect(ctrl_bad_dump_json STATUS 2
  OUT "\"error\": {\n *\"where\": \"[^\"]*CMakeLists.txt\",\n *\"message\": \"header says [0-9]+ data bytes, the file holds [0-9]+ after the header\",\n *\"result\": {\n *\"code\": 1030,\n *\"name\": \"DECOD_ERR_BUFFER_LENGTH\""
  ARGS ctrl ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt -j)
# A wrong command line gets one line saying what is wrong and what is valid.
vz_inspector_expect(no_view STATUS 1
  ERR "^vzdecode: usage: A subcommand is required \\(the views: array, convert, ctrl, explain, iscsi, ld, net, pd, spares\\); vzdecode --help shows the usage\n$"
  ARGS)
vz_inspector_expect(unknown_view STATUS 1 ERR "unknown view \"ctl\" \\(the views: array, convert, ctrl," ARGS ctl x.bin)
vz_inspector_expect(unknown_view_json STATUS 1 OUT "\"exit_status\": 1" ARGS ctl x.bin --json)
vz_inspector_expect(unknown_option STATUS 1 ERR "--setings \\(ld: its options: .*--settings" ARGS ld --setings x.bin)
# An empty dump is a buffer of length 0, refused by the length check.
vz_inspector_expect(ctrl_empty_dump STATUS 2
  ERR "/dev/null: the file is empty: a dump opens with a 64-byte header \\(DECOD_ERR_BUFFER_LENGTH\\)" ARGS ctrl /dev/null)
# The size is checked before the dump is read: a device is read no further
# than its header says, and bytes beyond are warned about; standard input
# is "-"; a directory is said to be one.
vz_inspector_expect(ctrl_device STATUS 0 OUT "/dev/zero: 0 controllers\n"
  ERR "/dev/zero: warning: more bytes follow the 0 data bytes the header describes" ARGS ctrl /dev/zero)
vz_inspector_expect(ctrl_stdin STATUS 0 OUT "^standard input: 2 controllers\n" INPUT {dumps}/ctrl_info.bin ARGS ctrl -)
vz_inspector_expect(ctrl_stdin_endless STATUS 0 OUT "standard input: 0 controllers" INPUT /dev/zero ARGS ctrl -)
vz_inspector_expect(ctrl_directory STATUS 3 ERR "dumps: is a directory, not a dump\n$" ARGS ctrl {dumps})
vz_inspector_expect(ctrl_missing STATUS 3 ERR "nothing.bin: cannot open it: No such file or directory\n$"
  ARGS ctrl {dumps}/nothing.bin)
# Bytes after the data the header describes are warned about, in JSON too.
vz_inspector_expect(ctrl_trailing_json STATUS 0
  OUT "\"message\": \"36 bytes follow the 0 data bytes the header describes. they are not read\",\n *\"repeats\": 0"
  ARGS --json ctrl {dumps}/ctrl_caps.bin)
vz_inspector_check(ctrl_status_healthy MATCH "controller 0\n  status: OK \\(OK\\)\n  overall RAID status: OK\n"
                   ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_condition
                   MATCH "status: Orphan Watermark \\(OK, BGA Running, Orphan Watermark\\)\n  overall RAID status: Critical\n"
                   ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_json
                   MATCH "\"op_status_text\": \"Orphan Watermark\",\n *\"op_status_list_text\": \"OK, BGA Running, Orphan Watermark\",\n *\"overall_raid_status_text\": \"Critical\""
                   ARGS --json ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_absent_json MATCH "\"ctrl_id\": 1,\n *\"offset\": 86,\n *\"record_count\": 1,\n *\"status\": null"
                   ARGS --json ctrl {dumps}/ctrl_settings.bin)
vz_inspector_check(ctrl_status_absent MATCH "status: no controller information record" ARGS ctrl {dumps}/ctrl_settings.bin)
# An empty record belongs to the controller of the record before it, as the
# count has it; one in front of the first payload belongs to none.
vz_inspector_expect(ctrl_empty_records STATUS 0
                   ERR "warning: the record at offset 64 \\(tag 9\\) has no payload and no controller before it"
                   OUT "2 controllers\nrecords before the first controller\n  tag     9      0 bytes  at offset 64\ncontroller 0\n  status: no controller information record\n  tag     1     18 bytes  at offset 68\n  tag     9      0 bytes  at offset 90\ncontroller 1\n"
                   ARGS ctrl {dumps}/ctrl_settings_empty_records.bin)
vz_inspector_expect(ctrl_empty_records_json STATUS 0
                   OUT "\"records\": .\n *{\n *\"offset\": 64,\n *\"tag\": 9,\n *\"payload_length\": 0,\n *\"ctrl_id\": null,\n *\"whole\": true,\n *\"located\": false\n *},\n *{\n *\"offset\": 68,\n *\"tag\": 1,\n *\"payload_length\": 18,\n *\"ctrl_id\": 0,\n *\"whole\": true,\n *\"located\": true"
                   ARGS --json ctrl {dumps}/ctrl_settings_empty_records.bin)
vz_inspector_check(ctrl_explain_status
                   MATCH "single word:  Maintenance\n  joined:       Maintenance, BGA Running, Orphan Watermark\n  overall RAID: Degraded\n"
                   ARGS explain ctrl-status --state 2 --orphan-watermark 1 --activities 3 --overall-raid 4)
vz_inspector_check(ctrl_explain_status_json
                   MATCH "\"op_status_text\": \"Orphan Watermark\",\n  \"op_status_list_text\": \"OK, Orphan Watermark\",\n  \"overall_raid_status_text\": \"Unknown\""
                   ARGS --json explain ctrl-status --orphan-watermark 1 --overall-raid 0)
vz_inspector_expect(ctrl_explain_bad_state STATUS 1 ERR "--state: 256 is out of range; a state code is from 0 to 255"
                    ARGS explain ctrl-status --state 256)
vz_inspector_check(ctrl_explain_op_status MATCH "status code 0x8096: Orphan Watermark" ARGS explain op-status 0x8096)
vz_inspector_check(ctrl_explain_op_status_json MATCH "\"op_status\": 32768,\n  \"op_status_text\": \"Dead\"" ARGS --json explain op-status 32768)
vz_inspector_expect(ctrl_explain_bad_code STATUS 1 ERR "code: 0x10000 is out of range; a status code is from 0 to 65535"
                    ARGS explain op-status 0x10000)
