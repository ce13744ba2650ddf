vz_inspector_check(ctrl_count MATCH "2 controller\\(s\\)" ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_json MATCH "\"controller_count\": 2" ARGS --json ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH" ARGS ctrl ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
# A wrong command line gets one line saying what is wrong.
vz_inspector_check(no_view FAILS MATCH "^vzdecode: A subcommand is required \\(vzdecode --help shows the usage\\)\n$" ARGS)
# An empty dump is a buffer of length 0, refused by the length check.
vz_inspector_check(ctrl_empty_dump FAILS MATCH "null: DECOD_ERR_BUFFER_LENGTH" ARGS ctrl /dev/null)
vz_inspector_check(ctrl_status_healthy MATCH "controller 0\n  status: OK \\(OK\\)\n  overall RAID status: OK\n"
                   ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_condition
                   MATCH "status: Orphan Watermark \\(OK, BGA Running, Orphan Watermark\\)\n  overall RAID status: Critical\n"
                   ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_json
                   MATCH "\"op_status\": \"Orphan Watermark\",\n *\"op_status_list\": \"OK, BGA Running, Orphan Watermark\",\n *\"overall_raid_status\": \"Critical\""
                   ARGS --json ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_status_absent_json MATCH "\"id\": 1,\n *\"status\": null" ARGS --json ctrl {dumps}/ctrl_settings.bin)
vz_inspector_check(ctrl_status_absent MATCH "status: no controller information record" ARGS ctrl {dumps}/ctrl_settings.bin)
# An empty record belongs to the controller of the record before it, as the
# count has it; one in front of the first payload belongs to none.
vz_inspector_check(ctrl_empty_records
                   MATCH "2 controller\\(s\\)\nrecords before the first controller\n  tag     9      0 bytes  at offset 64\ncontroller 0\n  status: no controller information record\n  tag     1     18 bytes  at offset 68\n  tag     9      0 bytes  at offset 90\ncontroller 1\n"
                   ARGS ctrl {dumps}/ctrl_settings_empty_records.bin)
vz_inspector_check(ctrl_empty_records_json
                   MATCH "\"leading_records\": \\[\n *{\n *\"tag\": 9,[^]]*\\],\n *\"controllers\": \\[\n *{\n *\"id\": 0,"
                   ARGS --json ctrl {dumps}/ctrl_settings_empty_records.bin)
vz_inspector_check(ctrl_explain_status
                   MATCH "single word:  Maintenance\n  joined:       Maintenance, BGA Running, Orphan Watermark\n  overall RAID: Degraded\n"
                   ARGS explain ctrl-status --state 2 --orphan-watermark 1 --activities 3 --overall-raid 4)
vz_inspector_check(ctrl_explain_status_json
                   MATCH "\"op_status\": \"Orphan Watermark\",\n  \"op_status_list\": \"OK, Orphan Watermark\",\n  \"overall_raid_status\": \"Unknown\""
                   ARGS --json explain ctrl-status --orphan-watermark 1 --overall-raid 0)
vz_inspector_check(ctrl_explain_bad_state FAILS MATCH "not a number from 0 to 255" ARGS explain ctrl-status --state 256)
vz_inspector_check(ctrl_explain_op_status MATCH "status code 0x8096: Orphan Watermark" ARGS explain op-status 0x8096)
vz_inspector_check(ctrl_explain_op_status_json MATCH "\"code\": 32768,\n  \"text\": \"Dead\"" ARGS --json explain op-status 32768)
vz_inspector_check(ctrl_explain_bad_code FAILS MATCH "not a number from 0 to 65535" ARGS explain op-status 0x10000)
