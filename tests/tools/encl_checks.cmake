# The enclosure screen and the UPS records over the sample enclosures.
set(VZ_ENCL_TZ encl {dumps}/encl_info.bin --status {dumps}/encl_t_status.bin --status {dumps}/encl_z_status.bin)
vz_inspector_check(encl_count MATCH "encl_info.bin: 2 enclosures\n" ARGS ${VZ_ENCL_TZ})
# Slow and unreadable fans and a voltage past its range are critical; the
# temperatures at the thresholds are a warning and a critical one.
vz_inspector_check(encl_summary_critical
  MATCH "summary: Critical: 2 fan\\(s\\) critical; 1 temperature sensor\\(s\\) critical; 1 voltage sensor\\(s\\) critical\n"
  ARGS ${VZ_ENCL_TZ})
vz_inspector_check(encl_temperatures_at_thresholds
  MATCH "45C/113F     warning      [^\n]*\n *2  55C/131F     critical"
  ARGS ${VZ_ENCL_TZ})
vz_inspector_check(encl_fans
  MATCH "2  fan     System 2          Functional          no reading  minimum -\n *3  fan     PSU 1             Functional            1757 rpm  minimum 600 rpm  \\(PSU 0\\)\n *4  fan     PSU 2             Not Installed"
  ARGS ${VZ_ENCL_TZ})
# Blowers of a model without a speed formula are judged by their status.
# The batteries' status codes from the command line, their cells and
# capacity from their records.
# (The battery record's file closes its line, which a long path breaks.)
vz_inspector_check(encl_blowers_and_batteries
  MATCH "summary: Critical: 3 PSU\\(s\\) critical. 1 fan\\(s\\) critical. 1 battery\\(s\\) critical\n.*0  blower  CPU               Functional          no reading  minimum 600 rpm\n.*2 batteries\n *0  FullyCharged   2-Cell    capacity 1403.*\n *1  Malfunction    -         capacity -      no battery record\n"
  ARGS ${VZ_ENCL_TZ} --battery-status none --battery-status 2,3 --battery {dumps}/battery_info.bin)
# Each reading in its model's encoding beside the raw one: hundredths for a
# 'T' model, a fraction digit for the others, as the summary judges them.
vz_inspector_check(encl_voltage_bounds
  MATCH "0x0446  4.70V        Controller  5.0V    healthy range \\(4.7 - 5.3\\) V\n *2  0x0C3D  12.61V"
  ARGS ${VZ_ENCL_TZ})
# Thresholds from the sample thres.xml: the PSU maker's warning, the tab of
# a location escaped; without the file, the built-in ones.
vz_inspector_check(encl_thresholds_file
  MATCH "Controller\\\\x09board  file: warning 45C, critical 55C\n *2  55C/131F     critical     PSU 1             file: warning 52C, critical 60C"
  ARGS ${VZ_ENCL_TZ} --settings-dir {dumps}/..)
vz_inspector_check(encl_thresholds_built_in MATCH "PSU 1             built in: threshold 50C" ARGS ${VZ_ENCL_TZ})
vz_inspector_check(encl_thresholds_json
  MATCH "\"location\": \"Controller\\\\tboard\",\n *\"thresholds_source\": \"file\",\n *\"warning\": 45,\n *\"critical\": 55,\n *\"threshold\": null"
  ARGS --json ${VZ_ENCL_TZ} --settings-dir {dumps}/..)
vz_inspector_expect(encl_thresholds_malformed STATUS 0
  ERR "warning: the threshold file's entry for enclosure type 'T', controller type 0x0806 is malformed \\(DECOD_ERR_XML\\); built-in thresholds are shown\n.*3 more like the one above"
  ARGS ${VZ_ENCL_TZ} --settings-dir ${CMAKE_CURRENT_SOURCE_DIR}/encl_bad_thres)
vz_inspector_expect(encl_thresholds_no_file STATUS 0 ERR "warning: holds no threshold file thres.xml"
  ARGS ${VZ_ENCL_TZ} --settings-dir ${CMAKE_CURRENT_SOURCE_DIR})
# A healthy enclosure with its settings record and FRU page.
vz_inspector_expect(encl_healthy STATUS 0
  OUT "FRU page [^\n]*encl_fru.bin: located, 256 data bytes\n.*summary: OK: Everything is OK\n  temperature thresholds: warning 50C, critical 60C \\(from[ \n]+[^\n]*encl_p_settings.bin\\)"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin --settings {dumps}/encl_p_settings.bin
       --fru {dumps}/encl_fru.bin)
vz_inspector_check(encl_voltage_fraction_digit
  MATCH "0  0x0050  5.0V         Controller  5.0V    healthy range \\(4.7 - 5.3\\) V\n *1  0x0010  1.0V [^\n]*\n *2  0x00C0  12.0V        Controller  12.0V"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin)
# A fraction digit from 10 to 15 counts hundredths; every failure at once.
vz_inspector_check(encl_voltage_fraction_hundredths
  MATCH "summary: Critical: 4 PSU\\(s\\) critical. 6 fan\\(s\\) critical. 2 blower\\(s\\) critical.\n *6 temperature sensor\\(s\\) critical. 7 voltage sensor\\(s\\) critical. 2 battery\\(s\\) critical\n.*\n *0  0x005C  5.12V  "
  ARGS encl {dumps}/encl_failing_info.bin --status {dumps}/encl_failing_status.bin --battery-status 3,5)
vz_inspector_check(encl_voltage_json
  MATCH "\"reading\": 80,\n *\"encoding\": \"fraction_digit\",\n *\"volts\": 5.0,\n *\"volts_text\": \"5.0V\",\n *\"voltage_text\": \"0.80V\""
  ARGS --json encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin)
vz_inspector_check(encl_voltage_hundredths_json
  MATCH "\"reading\": 3133,\n *\"encoding\": \"hundredths\",\n *\"volts\": 12.61,\n *\"volts_text\": \"12.61V\""
  ARGS --json ${VZ_ENCL_TZ})
# Status data that runs on past the sensors holds no batteries: without
# their codes none is counted, whatever the bytes there.
vz_inspector_expect(encl_no_invented_batteries STATUS 0
  OUT "summary: OK: Everything is OK\n.*  1 battery: no status codes or records given\n$"
  ERR "^$"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin)
vz_inspector_check(encl_batteries_json
  MATCH "\"batteries\": .\n *{\n *\"battery_id\": 0,\n *\"status\": null,\n *\"status_text\": null,\n *\"battery_file\": null,\n *\"cell_type\": null,\n *\"cell_type_text\": null,\n *\"capacity\": null\n"
  ARGS --json encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin)
vz_inspector_expect(encl_battery_status_critical STATUS 0
  OUT "summary: Critical: 1 battery\\(s\\) critical\n.*  1 battery\n *0  Malfunction    -         capacity -      no battery record\n"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin --battery-status 3)
vz_inspector_expect(encl_battery_status_count STATUS 0
  OUT "summary: Critical: 3 PSU\\(s\\) critical. 1 fan\\(s\\) critical\n"
  ERR "encl_info.bin: warning: enclosure 1 has 2 batteries, --battery-status gives 1 code. the summary counts only the batteries given\n.*warning: --battery-status given 3 times for 2 enclosures. the extra ones are not read\n.*battery_info.bin: warning: 3 battery records given for 2 batteries. the extra ones are not read\n$"
  ARGS encl {dumps}/encl_info.bin --status {dumps}/encl_t_status.bin --status {dumps}/encl_z_status.bin
       --battery-status none --battery-status 2 --battery-status 5 --battery {dumps}/battery_info.bin
       --battery {dumps}/battery_info.bin --battery {dumps}/battery_info.bin)
vz_inspector_expect(encl_battery_status_refused STATUS 1
  ERR "vzdecode: usage: --battery-status: 256 is out of range. a battery status code is from 0 to 255\n"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin --battery-status 3,256)
vz_inspector_expect(encl_battery_record_short STATUS 2
  ERR "encl_p_settings.bin: a battery record is 48 to 4096 bytes, the file holds 32 \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin --battery {dumps}/encl_p_settings.bin)
# Bytes after the data a status dump's or the FRU page's header describes
# are named as for the information dump.
vz_inspector_expect(encl_status_trailing STATUS 0
  ERR "encl_w_status_trailing.bin: warning: 5 bytes follow the 34 data bytes the header describes. they are not read\n$"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status_trailing.bin)
vz_inspector_expect(encl_fru_trailing STATUS 0
  ERR "encl_fru_trailing.bin: warning: 3 bytes follow the 256 data bytes the header describes. they are not read\n$"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status.bin --fru {dumps}/encl_fru_trailing.bin --json)
# Every line of the enclosure and UPS views within 100 columns: every sample,
# a summary of every kind of failure, 40 slots, a threshold file's long
# location, the widest limits.
add_test(NAME inspector_encl_ups_widths
  COMMAND ${CMAKE_COMMAND} "${VZ_EMULATOR_ARG}" -DINSPECTOR=$<TARGET_FILE:vzdecode_inspector> -DDUMPS=${VZ_DUMPS}
          "-DVIEWS=encl|ups"
          "-DEXTRA=encl|{dumps}/encl_info.bin|--status|{dumps}/encl_t_status.bin|--settings-dir|${CMAKE_CURRENT_SOURCE_DIR}/encl_long_thres#ups|{dumps}/ups_status.bin|--high-limit|255|--low-limit|255|--reading-limit|255"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/widths.cmake)
set_tests_properties(inspector_encl_ups_widths PROPERTIES TIMEOUT 120)
vz_inspector_check(encl_json_summary
  MATCH "\"summary\": {\n *\"state_text\": \"OK\",\n *\"detail_text\": \"Everything is OK\",\n *\"result\": {\n *\"code\": 0"
  ARGS --json encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin)
vz_inspector_check(encl_psu_codes MATCH "0  0x21  Present\n *1  0x42  Unknown\n"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status.bin)
# A status dump of another, smaller model: what lies beyond its data reads as 0.
vz_inspector_expect(encl_short_status STATUS 0
  ERR "encl_t_status.bin: warning: the status data holds 35 bytes, enclosure 2's sensors take 37; what lies beyond reads as 0\n$"
  ARGS encl {dumps}/encl_p_info.bin --status {dumps}/encl_t_status.bin)
vz_inspector_expect(encl_status_one_byte STATUS 0
  ERR "encl_status_one_byte.bin: warning: the status data holds 1 byte, enclosure 0's sensors take"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_status_one_byte.bin)
vz_inspector_expect(encl_extra_status STATUS 0
  ERR "encl_t_status.bin: warning: 2 status dumps given for 1 enclosure; the extra ones are not read"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status.bin --status {dumps}/encl_t_status.bin)
vz_inspector_expect(encl_status_too_short STATUS 2 ERR "ctrl_limits.bin: the file holds 24 bytes, less than the 64-byte header"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/ctrl_limits.bin --json)
vz_inspector_expect(encl_fru_unsigned STATUS 2
  ERR "encl_w_status.bin: the data does not open with the FRU page signature \"QK\" \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status.bin --fru {dumps}/encl_w_status.bin)
# A record that ends beyond the records is counted but not shown.
vz_inspector_expect(encl_record_cut STATUS 0
  OUT "encl_info_cut.bin: 2 enclosures\n\nenclosure 0 "
  ERR "warning: the enclosure record at offset 104 claims 40 bytes, the records end 10 bytes after its start\n$"
  ARGS encl {dumps}/encl_info_cut.bin --status {dumps}/encl_t_status.bin)
vz_inspector_expect(encl_needs_status STATUS 1 ERR "--status is required" ARGS encl {dumps}/encl_w_info.bin)

vz_inspector_check(ups_rows
  MATCH "1  OK, On Battery +Feb 29, 2024 [^\n]*\n +2  Error [^\n]*\n +3  Critical, On AC +N/A  "
  ARGS ups {dumps}/ups_status.bin --reading-limit 20)
vz_inspector_check(ups_json MATCH "\"op_status_text\": \"re-calibration, On AC\",\n *\"factory_date\": 11869,\n *\"factory_date_text\": \"N/A\",\n *\"factory_date_result\": {\n *\"code\": 8242,\n *\"name\": \"DECOD_ERR_INVALID_DATE\""
  ARGS --json ups {dumps}/ups_status.bin)
vz_inspector_expect(ups_partial_record STATUS 0 ERR "warning: 40 bytes of data after the last whole UPS status record \\(from offset 64\\)"
  ARGS ups {dumps}/encl_w_info.bin)

vz_inspector_check(explain_hold_time MATCH ": 72 hours\n" ARGS explain hold-time --capacity 1403 --model-code 0x0111 --memory-size 0x40000)
vz_inspector_check(explain_hold_time_zero MATCH "\"hold_time_hours\": 0,\n *\"hold_time_text\": \"0 hour\""
  ARGS --json explain hold-time --capacity 10 --model-code 0x0300)
vz_inspector_check(explain_battery
  MATCH "battery status 5: Shutdown\n  made: +Mar 14, 2025 \\(packed 0x5A6E\\)\n  serial: +N/A \\(controller model 0x0200\\)\n  chemistry: +LION\n  cells: +2-Cell"
  ARGS explain battery --status 5 --date 0x5A6E --serial 1234 --model-code 0x0200 --chemistry LION --cell-type 2)
vz_inspector_check(explain_ups_detection MATCH "\"detection\": 1,\n *\"detection_text\": \"Enable\"" ARGS --json explain ups-detection ENABLE)
vz_inspector_expect(explain_ups_detection_refused STATUS 2
  ERR "vzdecode: enabled: not a detection mode \\(auto, enable, disable\\) \\(DECOD_ERR_INVALID_KEYWORD\\)"
  ARGS explain ups-detection enabled)
vz_inspector_check(explain_ups_action MATCH "UPS action 1: Shutdown subsystem" ARGS explain ups-action Shutdown)
vz_inspector_check(explain_ups_type MATCH "UPS type 0x03: Serial connect UPS" ARGS explain ups-type 3)
vz_inspector_check(explain_battery_status MATCH "battery status 0x06: Unknown" ARGS explain battery-status 6)
vz_inspector_check(explain_psu_status MATCH "PSU status 0x21: Present" ARGS explain psu-status 0x21)
vz_inspector_check(explain_psu_type MATCH "\"psu_type_text\": \"Redundant\"" ARGS --json explain psu-type 2)
