vz_inspector_check(ld_count MATCH "3 logical drive\\(s\\) \\(information\\)" ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_rebuilding MATCH "RAID1 \\(1\\), status 0x02010100: Rebuilding \\[Critical, Rebuilding\\]"
  ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_full_name MATCH "name \"Archive volume, thirty-two bytes\""
  ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_json MATCH "\"status_text\": \"OK, Synchronizing, PFA\""
  ARGS --json ld {dumps}/ld_info.bin)
vz_inspector_check(ld_json_capacity MATCH "\"capacity_blocks\": 4294967296"
  ARGS --json ld {dumps}/ld_info.bin)
vz_inspector_check(ld_settings MATCH "3 logical drive\\(s\\) \\(settings\\).*cache NoCache/WThru"
  ARGS ld --settings {dumps}/ld_settings.bin)
vz_inspector_check(ld_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH"
  ARGS ld ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_check(explain_ld_status MATCH "single word: Transport Ready\njoined: OK, Rebuilding, Transport Ready"
  ARGS explain ld-status 0x01100100)
vz_inspector_check(explain_ld_status_json MATCH "\"offline\": true"
  ARGS --json explain ld-status 0x04000000)
vz_inspector_check(explain_raid_level MATCH "RAID level 95: RAID1E \\(short name 1E\\)"
  ARGS explain raid-level 95)
vz_inspector_check(explain_raid_level_name MATCH "\"raid_level\": 11"
  ARGS --json explain raid-level jbod_int)
vz_inspector_check(explain_raid_level_refused FAILS MATCH "DECOD_ERR_NULL_POINTER"
  ARGS explain raid-level RAID5)
vz_inspector_check(explain_policy MATCH "write WriteBack \\(current WriteBack\\), read ReadAhead, cache RAhead/WBack"
  ARGS explain policy 0x13)
vz_inspector_check(explain_policy_not_a_number FAILS MATCH "not a 32-bit number"
  ARGS explain policy 0x1FFFFFFFF)
# User names and typed levels are bytes in no known encoding: the JSON output
# shows a byte that is not UTF-8 as U+FFFD, and the program does not abort.
vz_inspector_check(ld_json_latin1_name MATCH "\"name\": \"B.+ro Z.+rich\""
  ARGS --json ld {dumps}/ld_info_latin1_name.bin)
string(ASCII 252 vz_latin1_ue)
vz_inspector_check(explain_raid_level_latin1_refused FAILS MATCH "\"code_name\": \"DECOD_ERR_NULL_POINTER\""
  ARGS --json explain raid-level "B${vz_latin1_ue}ro")
# A path that opens but cannot be read gives the one-line error, not an abort.
vz_inspector_check(ld_directory FAILS MATCH "vzdecode: .*dumps: read error" ARGS ld {dumps})
