vz_inspector_check(ctrl_count MATCH "2 controller\\(s\\)" ARGS ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_json MATCH "\"controller_count\": 2" ARGS --json ctrl {dumps}/ctrl_info.bin)
vz_inspector_check(ctrl_bad_dump FAILS MATCH "DECOD_ERR_BUFFER_LENGTH" ARGS ctrl ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
