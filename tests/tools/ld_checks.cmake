vz_inspector_check(ld_count MATCH "ld_info.bin: 3 logical drives \\(information\\)" ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_rebuilding MATCH "RAID1 \\(1\\), status 0x02010100: Rebuilding .Critical, Rebuilding."
  ARGS ld {dumps}/ld_info.bin)
# Sizes in capacity texts next to block counts; singular and plural.
vz_inspector_check(ld_capacity MATCH "capacity 1048576000 blocks \\(500GB\\), physical 2097152000 blocks \\(1000GB\\)\n  array 1, 1 axle,"
  ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_full_name MATCH "name \"Archive volume, thirty-two bytes\""
  ARGS ld {dumps}/ld_info.bin)
vz_inspector_check(ld_json MATCH "\"status\": 16975360,\n *\"status_text\": \"Synchronizing\",\n *\"status_list_text\": \"OK, Synchronizing, PFA\""
  ARGS --json ld {dumps}/ld_info.bin)
vz_inspector_check(ld_json_level MATCH "\"raid_level\": 16,\n *\"raid_level_text\": \"RAID10\",\n *\"raid_level_short_text\": \"10\""
  ARGS ld {dumps}/ld_info.bin --json)
vz_inspector_check(ld_json_capacity MATCH "\"capacity_blocks\": 4294967296,\n *\"capacity_blocks_s\": \"4294967296\",\n *\"capacity_text\": \"4294967296 blocks \\(2TB\\)\""
  ARGS --json ld {dumps}/ld_info.bin)
vz_inspector_check(ld_settings MATCH "3 logical drives \\(settings\\).*cache NoCache/WThru"
  ARGS ld --settings {dumps}/ld_settings.bin)
vz_inspector_check(ld_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH"
  ARGS ld ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
# A dump of another kind: data left after the last whole record.
vz_inspector_expect(ld_wrong_kind STATUS 0
  ERR "ctrl_info.bin: warning: 100 bytes of data after the last whole logical drive record \\(from offset 2064\\)"
  ARGS ld {dumps}/ctrl_info.bin)
vz_inspector_check(explain_ld_status MATCH "single word: Transport Ready\njoined: OK, Rebuilding, Transport Ready"
  ARGS explain ld-status 0x01100100)
vz_inspector_check(explain_ld_status_json MATCH "\"offline\": true"
  ARGS --json explain ld-status 0x04000000)
# A level is given by its name; a firmware code needs --code.
vz_inspector_check(explain_raid_level MATCH "RAID level code 16: RAID10 \\(short name 10\\), multi-axle"
  ARGS explain raid-level 10)
vz_inspector_check(explain_raid_level_prefix MATCH "RAID level code 5: RAID5 \\(short name 5\\)"
  ARGS explain raid-level RAID5)
vz_inspector_check(explain_raid_level_short MATCH "RAID level code 95: RAID1E \\(short name 1E\\)"
  ARGS explain raid-level 1e)
vz_inspector_check(explain_raid_level_code MATCH "RAID level code 10: JBOD \\(short name JBOD\\)"
  ARGS explain raid-level --code 10)
vz_inspector_check(explain_raid_level_name MATCH "\"raid_level\": 11"
  ARGS --json explain raid-level jbod_int)
# A name the library knows no level by is said to be one, with the names it
# knows; the library's code for it (a null pointer's) would only mislead.
vz_inspector_expect(explain_raid_level_refused STATUS 2
  ERR "^vzdecode: 95: not a RAID level the library knows \\(the levels: 0, 1, 3, 5, 6, JBOD, JBOD_INT, 10, 30, 50, 51, 55, 1E, 60\\); a firmware code needs --code\n$"
  ARGS explain raid-level 95)
vz_inspector_expect(explain_raid_level_bad_code STATUS 1 ERR "70000 is out of range; a RAID level code is from 0 to 65535"
  ARGS explain raid-level --code 70000)
vz_inspector_check(explain_policy MATCH "write WriteBack \\(current WriteBack\\), read ReadAhead, cache RAhead/WBack"
  ARGS explain policy 0x13)
vz_inspector_expect(explain_policy_not_a_number STATUS 1 ERR "0x1FFFFFFFF is out of range; a 32-bit word is from 0 to 4294967295"
  ARGS explain policy 0x1FFFFFFFF)
# Text from a dump: control bytes are escaped in text; in JSON a name that
# is not UTF-8 keeps its bytes in a _hex twin.
vz_inspector_expect(ld_control_name STATUS 0 OUT "  name \"\\\\x1B.2J\\\\x1B.Hlogical drive 9\\\\x0Aok\", serial"
  ARGS ld {dumps}/ld_info_control_name.bin)
vz_inspector_expect(ld_control_name_json STATUS 0 OUT "\"name\": \"\\\\u001b.2J\\\\u001b.Hlogical drive 9\\\\nok\""
  ARGS --json ld {dumps}/ld_info_control_name.bin)
vz_inspector_check(ld_json_latin1_name MATCH "\"name\": \"B.+ro Z.+rich\",\n *\"name_hex\": \"42fc726f205afc72696368\""
  ARGS --json ld {dumps}/ld_info_latin1_name.bin)
vz_inspector_check(ld_latin1_name MATCH "name \"B\\\\xFCro Z\\\\xFCrich\""
  ARGS ld {dumps}/ld_info_latin1_name.bin)
string(ASCII 252 vz_latin1_ue)
# The name is escaped where it is shown; a Windows program gets its
# arguments as UTF-16, in which the byte that is no UTF-8 is already lost.
set(vz_latin1_where "B\\\\\\\\xFCro")
if(WIN32)
  set(vz_latin1_where "B[^\"]*ro")
endif()
vz_inspector_expect(explain_raid_level_latin1_refused STATUS 2
  OUT "\"where\": \"${vz_latin1_where}\",\n *\"message\": \"not a RAID level the library knows [^\n]*\",\n *\"result\": null"
  ARGS --json explain raid-level "B${vz_latin1_ue}ro")
vz_inspector_expect(ld_directory STATUS 3 ERR "vzdecode: .*dumps: is a directory, not a dump" ARGS ld {dumps})
