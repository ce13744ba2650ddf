set(vz_ctl --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_check(array_screen MATCH "disk array 1: Rebuilding .OK, Rebuilding, PFA."
  ARGS array {dumps}/array_cfg.bin ${vz_ctl})
# Refusal reasons in words next to their code names, one a line.
vz_inspector_check(array_migration
  MATCH "may not be migrated:\n    the controller cannot migrate RAID 6 \\(DECOD_ERR_MIG_RAID6_UNSUPPORTED\\)\n    a background activity is running \\(DECOD_ERR_MIG_ACTIVITY_RUNNING\\)\n"
  ARGS array {dumps}/array_cfg.bin ${vz_ctl})
vz_inspector_check(array_json MATCH "\"largest_free_bytes\": 22545432576,\n *\"largest_free_bytes_s\": \"22545432576\",\n *\"largest_free_text\": \"21GB\""
  ARGS --json array {dumps}/array_cfg.bin ${vz_ctl})
vz_inspector_check(array_json_reasons MATCH "\"reasons\": .\n *{\n *\"code\": [0-9]+,\n *\"name\": \"DECOD_ERR_MIG_RAID6_UNSUPPORTED\""
  ARGS --json array {dumps}/array_cfg.bin ${vz_ctl})
vz_inspector_check(array_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH"
  ARGS array ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt ${vz_ctl})
# Controller records of the wrong size are refused, whatever their size.
vz_inspector_expect(array_short_caps STATUS 2
  ERR "ctrl_limits.bin: a capability record is 100 bytes, the file holds 24 \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS array {dumps}/array_cfg.bin --caps {dumps}/ctrl_limits.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_expect(array_long_limits STATUS 2
  ERR "ctrl_info.bin: a limits record is 22 to 24 bytes, the file holds 2164 \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS array {dumps}/array_cfg.bin --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_info.bin)
vz_inspector_expect(convert_raid_long_caps_json STATUS 2 OUT "\"name\": \"DECOD_ERR_BUFFER_LENGTH\""
  ARGS --json convert raid --caps {dumps}/ctrl_info.bin --limits {dumps}/ctrl_limits.bin --drives 4)
vz_inspector_expect(array_caps_device STATUS 2 ERR "a capability record is 100 bytes, the file holds more than 100"
  ARGS array {dumps}/array_cfg.bin --caps /dev/zero --limits {dumps}/ctrl_limits.bin)
# A dump of another kind is warned about: data left after the last whole record.
vz_inspector_expect(array_wrong_kind STATUS 0
  ERR "ctrl_info.bin: warning: 180 bytes of data after the last whole configuration record \\(from offset 1984\\)"
  ARGS array {dumps}/ctrl_info.bin ${vz_ctl})
vz_inspector_expect(array_wrong_kind_json STATUS 0 OUT "\"warnings\": .\n *{\n *\"where\": \"[^\"]*ctrl_info.bin\",\n *\"message\": \"180 bytes of data"
  ARGS array {dumps}/ctrl_info.bin ${vz_ctl} --json)
vz_inspector_check(spares_of_arrays MATCH "disk array 1: spares 8, 9"
  ARGS spares {dumps}/array_spares.bin --config {dumps}/array_cfg.bin)
vz_inspector_expect(spares_bad_config STATUS 2
  ERR "CMakeLists.txt: header says [0-9]+ data bytes, the file holds [0-9]+ after the header \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS spares {dumps}/array_spares.bin --config ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
# Every file is read before anything is written: one JSON document with the error.
vz_inspector_expect(spares_bad_config_json STATUS 3 OUT "^{\n  \"format_version\": 3,\n  \"warnings\": ..,\n  \"error\": {.*\"exit_status\": 3\n}\n$"
  ARGS --json spares {dumps}/array_spares.bin --config ${CMAKE_CURRENT_SOURCE_DIR})
vz_inspector_check(spares_unnamed_type MATCH "spare 10: Unknown spare, drive 10 \\(.*\\), serves no array"
  ARGS spares {dumps}/spares_unnamed_type.bin --config {dumps}/array_cfg.bin)
vz_inspector_check(spares_unnamed_type_json MATCH "\"serves_every_array\": false"
  ARGS --json spares {dumps}/spares_unnamed_type.bin)
vz_inspector_check(spares_json MATCH "\"type\": 2,\n *\"type_text\": \"Dedicated\""
  ARGS --json spares {dumps}/array_spares.bin)
vz_inspector_check(convert_raid MATCH "levels 0 3 5 6 10 1E.*partition 1024 \\(unrounded 1000\\), physical 4096"
  ARGS convert raid ${vz_ctl} --drives 4 --level 5 --size 3000)
# Levels by name everywhere: "RAID5" is RAID5, "10" is RAID10.
vz_inspector_check(convert_raid_level_names MATCH "RAID10: 2 axles"
  ARGS convert raid ${vz_ctl} --drives 4 --level 10)
vz_inspector_check(convert_raid_level_raid_prefix MATCH "RAID5: 1 axle"
  ARGS convert raid ${vz_ctl} --drives 4 --level RAID5)
vz_inspector_expect(convert_raid_bad_level STATUS 2 ERR "^vzdecode: RAID7: not a RAID level the library knows \\(the levels: 0, 1, 3, [^\n]*, 60\\)\n$"
  ARGS convert raid ${vz_ctl} --drives 4 --level RAID7)
# Numbers out of range are refused with the range.
foreach(bad "drives_none|--drives|0|a drive count is from 1 to 65535"
            "drives_many|--drives|65536|a drive count is from 1 to 65535"
            "size_negative|--size|-1|a size in blocks is from 1 to 36028797018963967"
            "size_huge|--size|99999999999999999999|a size in blocks is from 1 to"
            "stripe_zero|--stripe|0|a stripe size in KB \\(a power of two\\) is from 4 to 8192"
            "stripe_three|--stripe|3|a stripe size in KB \\(a power of two\\) is from 4 to 8192"
            "stripe_odd|--stripe|96|96 is not a power of two"
            "axles_negative|--axles|-2|an axle count is from 0 to 65535")
  string(REPLACE "|" ";" bad "${bad}")
  list(GET bad 0 name)
  list(GET bad 1 option)
  list(GET bad 2 value)
  list(GET bad 3 words)
  set(drives --drives 4)
  if(option STREQUAL "--drives")
    set(drives "")
  endif()
  vz_inspector_expect(convert_raid_${name} STATUS 1 ERR "${option}: .*${words}"
    ARGS convert raid ${vz_ctl} ${drives} ${option} ${value})
endforeach()
