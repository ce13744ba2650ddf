vz_inspector_check(array_screen MATCH "disk array 1: Rebuilding \\[OK, Rebuilding, PFA\\]"
  ARGS array {dumps}/array_cfg.bin --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_check(array_migration MATCH "may not be migrated: DECOD_ERR_MIG_RAID6_UNSUPPORTED, DECOD_ERR_MIG_ACTIVITY_RUNNING"
  ARGS array {dumps}/array_cfg.bin --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_check(array_json MATCH "\"largest_free_bytes\": 22545432576"
  ARGS --json array {dumps}/array_cfg.bin --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_check(array_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH"
  ARGS array ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin)
# A capability record shorter than the fields read is refused.
vz_inspector_check(array_short_caps FAILS MATCH "ctrl_limits.bin: DECOD_ERR_BUFFER_LENGTH"
  ARGS array {dumps}/array_cfg.bin --caps {dumps}/ctrl_limits.bin --limits {dumps}/ctrl_limits.bin)
vz_inspector_check(spares_of_arrays MATCH "disk array 1: spares 8, 9"
  ARGS spares {dumps}/array_spares.bin --config {dumps}/array_cfg.bin)
vz_inspector_check(spares_bad_config FAILS MATCH "CMakeLists.txt: DECOD_ERR_BUFFER_LENGTH"
  ARGS spares {dumps}/array_spares.bin --config ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_check(spares_unnamed_type MATCH "spare 10: Unknown spare, drive 10 \\(.*\\), serves no array"
  ARGS spares {dumps}/spares_unnamed_type.bin --config {dumps}/array_cfg.bin)
vz_inspector_check(spares_unnamed_type_json MATCH "\"serves_every_array\": false"
  ARGS --json spares {dumps}/spares_unnamed_type.bin)
vz_inspector_check(spares_json MATCH "\"type_name\": \"Dedicated\""
  ARGS --json spares {dumps}/array_spares.bin)
vz_inspector_check(convert_raid MATCH "levels 0 3 5 6 10 1E.*partition 1024 \\(unrounded 1000\\), physical 4096"
  ARGS convert raid --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin --drives 4 --level 5 --size 3000)
vz_inspector_check(convert_raid_too_many_drives FAILS MATCH "drives"
  ARGS convert raid --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin --drives 65536 --size 3000)
vz_inspector_check(convert_raid_bad_level FAILS MATCH "DECOD_ERR_NULL_POINTER"
  ARGS convert raid --caps {dumps}/ctrl_caps.bin --limits {dumps}/ctrl_limits.bin --drives 4 --level RAID5)
