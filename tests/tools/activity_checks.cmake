# events: the library's device texts at the edges of the classes that choose
# their word by device index or event code, and a class above 255.
vz_inspector_check(events_count MATCH "events.bin: 75 events\n" ARGS events {dumps}/events.bin)
vz_inspector_check(events_fan_psu MATCH "event 8: Fan 6 Enc 2 \\(class 5, [^\n]*\n[^\n]*\nevent 9: PSU 1 Fan \\(class 5,"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_channel_port
  MATCH "event 13: Ch 3 Ctrl 2 \\(class 7, code 191 \\(0x00BF\\)\\)\n[^\n]*\nevent 14: Port 4 Ctrl 2 \\(class 7, code 192 \\(0x00C0\\)\\)"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_pd_all MATCH "event 21: PD All \\(class 13,.*event 31: PD 65536 \\(class 16,"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_spare MATCH "event 45: Spare 2 \\(class 29,[^\n]*\n[^\n]*\nevent 46: Spare -256 \\(class 29,"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_wide_class MATCH "event 73: 0x103-4 \\(class 259, code 1 \\(0x0001\\)\\)\n"
  ARGS events {dumps}/events.bin)
# Class 39 with a code outside 1 to 8: the library gives no device text.
vz_inspector_check(events_no_device MATCH "event 56: - \\(class 39, code 0 \\(0x0000\\)\\)\n"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_no_device_json MATCH "\"event_class\": 39,\n *\"event_code\": 0,\n[^}]*\"device_text\": null,"
  ARGS --json events {dumps}/events.bin)
vz_inspector_check(events_specific_data
  MATCH "event 0: 0x0-7 \\(class 0, code 1 \\(0x0001\\)\\)\n  data 0011223344556677 8899AABBCCDDEEFF 1021324354657687 98A9BACBDCEDFE0F\n"
  ARGS events {dumps}/events.bin)
# Progress events: the library's appended text, its carriage return escaped;
# a neighbouring code of the same class gets none.
vz_inspector_check(events_progress MATCH "event 5: LD 3 \\(class 3, code 9 \\(0x0009\\)\\)\n  data [0-9A-F ]+\n  progress 45% \" 45%%\\\\x0D\"\nevent 6"
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_progress_near_miss MATCH "event 28: DA 2 \\(class 15, code 17 \\(0x0011\\)\\)\n  data [0-9A-F ]+\nevent 29: [^\n]*\n  data [0-9A-F ]+\n  progress 12% "
  ARGS events {dumps}/events.bin)
vz_inspector_check(events_progress_json MATCH "\"percent\": 255,\n *\"percent_text\": \" 255%%\\\\r\""
  ARGS --json events {dumps}/events.bin)
vz_inspector_check(events_no_stamp_json MATCH "\"percent_text\": null,\n *\"stamp\": null,\n *\"time_text\": null,\n *\"time_result\": null"
  ARGS --json events {dumps}/events.bin)
# The time only where the user says the stamp lies, in the host's local
# time zone; stamps 2^31 and 2^32 - 1 are unsigned.
vz_inspector_expect(events_stamps STATUS 0
  OUT "events.bin: 75 events, location 1, stamps at record offset 0\nevent 0: 0x0-7 [^\n]*, Mar 7, 2024 09:05:03\n.*event 73: [^\n]*, Jan 19, 2038 03:14:08\n.*event 74: [^\n]*, Feb 7, 2106 06:28:15\n"
  ARGS events {dumps}/events.bin --stamp-offset 0 --location 1)
vz_inspector_expect(events_stamps_local STATUS 0 OUT "event 0: 0x0-7 [^\n]*, Mar 7, 2024 04:05:03\n"
  ARGS events {dumps}/events.bin --stamp-offset 0)
vz_inspector_expect(events_stamps_json STATUS 0
  OUT "\"location\": 2,\n  \"stamp_offset\": 0,.*\"stamp\": 4294967295,\n *\"time_text\": \"Feb 7, 2106 06:28:15\",\n *\"time_result\": {\n *\"code\": 0,"
  ARGS --json events {dumps}/events.bin --stamp-offset 0 --location 2)
set_tests_properties(inspector_events_stamps inspector_events_stamps_json PROPERTIES ENVIRONMENT TZ=UTC)
set_tests_properties(inspector_events_stamps_local PROPERTIES ENVIRONMENT TZ=EST5EDT)
vz_inspector_expect(events_stdin STATUS 0 OUT "standard input: 75 events\n" INPUT {dumps}/events.bin ARGS events -)
# Refusals: the location the library does not accept, numbers out of range,
# a dump shorter than its header says, data that is no whole number of events.
vz_inspector_expect(events_bad_location STATUS 2
  ERR "--location: 3 is not an event location; the library accepts 1, 2 and 4 \\(DECOD_ERR_INVALID_EVENT_LOCATION\\)"
  ARGS events {dumps}/events.bin --location 3)
vz_inspector_expect(events_bad_location_json STATUS 2 OUT "\"name\": \"DECOD_ERR_INVALID_EVENT_LOCATION\""
  ARGS --json events {dumps}/events.bin --location 0)
vz_inspector_expect(events_location_range STATUS 1 ERR "256 is out of range; an event location code is from 0 to 255"
  ARGS events {dumps}/events.bin --location 256)
vz_inspector_expect(events_stamp_range STATUS 1 ERR "61 is out of range; a stamp's offset in the event record is from 0 to 60"
  ARGS events {dumps}/events.bin --stamp-offset 61)
vz_inspector_expect(events_short STATUS 2
  ERR "CMakeLists.txt: header says [0-9]+ data bytes, the file holds [0-9]+ after the header \\(DECOD_ERR_SHORT_BUFFER\\)"
  ARGS events ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_expect(events_not_whole STATUS 2
  ERR "ld_info.bin: header says 600 data bytes, not a whole number of 64-byte event records \\(9 records and 24 bytes\\) \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS events {dumps}/ld_info.bin)

# progress: counts, the refused partial record, migration records in one pass.
vz_inspector_check(progress_rc MATCH "progress_rc.bin: 3 redundancy check progress records \\(8 bytes each\\)\n"
  ARGS progress rc {dumps}/progress_rc.bin)
vz_inspector_check(progress_rebuild_json MATCH "\"kind\": \"rebuild\",\n  \"record_size\": 24,\n  \"record_count\": 2,\n  \"warnings\""
  ARGS --json progress rebuild {dumps}/progress_rebuild.bin)
vz_inspector_expect(progress_synch_refused STATUS 2
  ERR "progress_synch_partial.bin: header says 12 data bytes, not a whole number of 8-byte synchronization progress records \\(1 record and 4 bytes\\) \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS progress synch {dumps}/progress_synch_partial.bin)
vz_inspector_expect(progress_short STATUS 2 ERR "\\(DECOD_ERR_SHORT_BUFFER\\)"
  ARGS --json progress ldi ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
vz_inspector_check(progress_migration
  MATCH "3 migration progress records \\(160 bytes each\\)\n  record 0: id 2 at offset 64\n  record 1: id 5 at offset 224  <- the first at or above id 3\n  record 2: id 9 at offset 384\n"
  ARGS progress migration {dumps}/progress_migration.bin --id 3)
vz_inspector_check(progress_migration_not_found MATCH "no record at or above id 10: not found \\(DECOD_ERR_NOT_FOUND\\)"
  ARGS progress migration {dumps}/progress_migration.bin --id 10)
vz_inspector_check(progress_migration_json
  MATCH "\"search_id\": 0,\n  \"located\": {\n *\"result\": {\n *\"code\": 0,\n *\"name\": \"DECOD_OK\"\n *},\n *\"offset\": 64,\n *\"id\": 2\n *},\n *\"records\": .\n *{\n *\"index\": 0,\n *\"offset\": 64,\n *\"id\": 2,\n *\"located\": true"
  ARGS --json progress migration {dumps}/progress_migration.bin --id 0)
# A migration buffer keeps its whole records and warns about the rest.
vz_inspector_expect(progress_migration_partial STATUS 0 OUT "ld_info.bin: 3 migration progress records"
  ERR "warning: 120 bytes of data after the last whole migration progress record \\(from offset 544\\)"
  ARGS progress migration {dumps}/ld_info.bin)
vz_inspector_expect(progress_migration_id_range STATUS 1 ERR "65536 is out of range; a record id is from 0 to 65535"
  ARGS progress migration {dumps}/progress_migration.bin --id 65536)

# explain: the activity words.
vz_inspector_check(explain_bga_state MATCH "background activity state 17: Queued-Paused\n" ARGS explain bga-state 17)
vz_inspector_check(explain_bga_state_gap MATCH "background activity state 15: Unknown\n" ARGS explain bga-state 15)
vz_inspector_check(explain_bga_state_json MATCH "\"bga_state\": 4,\n  \"bga_state_text\": \"Auto-Paused\""
  ARGS --json explain bga-state 0x4)
vz_inspector_check(explain_rebuild_type MATCH "rebuild type 1: Transition\n" ARGS explain rebuild-type 1)
vz_inspector_check(explain_sc_status_json MATCH "\"sc_status\": 4,\n  \"sc_status_text\": \"Not Checked\""
  ARGS explain sc-status 4 --json)
vz_inspector_expect(explain_sc_status_range STATUS 1 ERR "256 is out of range; a spare check status code is from 0 to 255"
  ARGS explain sc-status 256)
