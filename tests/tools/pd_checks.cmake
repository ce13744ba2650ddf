vz_inspector_check(pd_count MATCH "pd_info.bin: 8 drives\n" ARGS pd {dumps}/pd_info.bin)
vz_inspector_check(pd_member_row MATCH "      4  Array1 SeqNo0          SATA  SATA 3Gb/s     PFA \\(OK, PFA\\)\n" ARGS pd {dumps}/pd_info.bin)
vz_inspector_check(pd_spare_row MATCH "      6  Revert Global Spare    SAS   SAS 3Gb/s      OK\n" ARGS pd {dumps}/pd_info.bin)
vz_inspector_check(pd_json MATCH "\"pd_count\": 8" ARGS --json pd {dumps}/pd_info.bin)
vz_inspector_check(pd_json_status MATCH "\"status_text\": \"Media Patrol Running\",\n *\"status_list_text\": \"OK, Media Patrol Running\"" ARGS --json pd {dumps}/pd_info.bin)
vz_inspector_check(pd_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH" ARGS pd ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
# A controller dump read as drives: the drives have no information record.
vz_inspector_expect(pd_wrong_kind STATUS 0
  ERR "ctrl_info.bin: warning: drive 0 has no information record \\(tag 0\\); is this a physical drive dump\\?\n.*1 more like the one above"
  ARGS pd {dumps}/ctrl_info.bin)
vz_inspector_expect(pd_wrong_kind_json STATUS 0 OUT "\"repeats\": 1" ARGS pd {dumps}/ctrl_info.bin --json)
# A count of further warnings stands right under the warning it counts: one
# that other warnings followed is given again above it.
vz_inspector_expect(pd_repeats_counted_under_their_warning STATUS 0
  ERR "warning: the record at offset 248 [^\n]*\n[^\n]*: warning: drive 5 has no information record \\(tag 0\\)[^\n]*\n[^\n]*: warning: 1 more like the one above\n$"
  ARGS pd {dumps}/pd_info_partial.bin)
vz_inspector_check(pd_status_list MATCH "OK \\(0x0002\\), -, PFA \\(0x0005\\), Not usable \\(0x8008\\)\n  count: +4\n  single word: +PFA"
                   ARGS explain pd-status 0x01220001)
vz_inspector_check(pd_status_check MATCH "config check: +the drive cannot be used \\(DECOD_ERR_PD_NOT_ACCESSIBLE\\)" ARGS explain pd-status 0)
vz_inspector_check(pd_status_json MATCH "\"status_list_count\": 3,\n  \"status_text\": \"Dead\"" ARGS --json explain pd-status 0x05400501)
vz_inspector_check(pd_status_json_ok MATCH "\"config_check\": {\n *\"code\": 0,\n *\"name\": \"DECOD_OK\"" ARGS --json explain pd-status 4194304)
vz_inspector_expect(pd_status_bad_word STATUS 1 ERR "status: 0x100000000 is out of range; a status word is from 0 to 4294967295"
                    ARGS explain pd-status 0x100000000)
vz_inspector_expect(pd_dump_is_directory STATUS 3 ERR "dumps: is a directory, not a dump" ARGS pd {dumps})
