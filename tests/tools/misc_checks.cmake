# Statistics: counters as grouped numbers, the wide kind 2 records with their
# 16-bit ids, performance records where the library places each kind's list.
vz_inspector_check(stats_counters
  MATCH "stats_ctrl.bin: 2 statistics records of kind 1 \\(104 bytes, 8-bit object ids\\)\nrecord 0: object 0, at offset 72\n +\\+8 218,953 +\\+16 875,812 +\\+24 1,970,577\n"
  ARGS stats {dumps}/stats_ctrl.bin --kind 1)
vz_inspector_check(stats_wide MATCH "record 1: object 512, at offset 328\n"
  ARGS stats {dumps}/stats_ld_wide.bin --kind 2)
vz_inspector_check(stats_json
  MATCH "\"object_id_bits\": 16,.*\"object_id\": 256,\n *\"counters\": .\n *{\n *\"offset\": 8,\n *\"value\": 218953,\n *\"value_s\": \"218953\",\n *\"value_text\": \"218,953\""
  ARGS --json stats {dumps}/stats_ld_wide.bin --kind 2)
# The library locates the first record at or above an id.
vz_inspector_check(stats_located MATCH "object 300 \\(the first record at or above it\\): the record at offset 328, object 512\n"
  ARGS stats {dumps}/stats_ld_wide.bin --kind 2 --id 300)
vz_inspector_check(stats_located_json MATCH "\"located\": {\n *\"object_id\": 513,\n *\"result\": {\n *\"code\": 256,\n *\"name\": \"DECOD_ERR_NOT_FOUND\"\n *},\n *\"offset\": null"
  ARGS --json stats {dumps}/stats_ld_wide.bin --kind 2 --id 513)
vz_inspector_expect(stats_perf_id STATUS 1 ERR "--perf excludes --id" ARGS stats {dumps}/perf_stats.bin --perf --kind 1 --id 2)
vz_inspector_check(stats_perf_kind3 MATCH "1 performance statistics record of kind 3 \\(56 bytes each\\)\nrecord 0 at offset 368\n"
  ARGS stats {dumps}/perf_stats.bin --perf --kind 3)
vz_inspector_expect(stats_from_stdin STATUS 0 OUT "standard input: 2 statistics records" INPUT {dumps}/stats_ctrl.bin
  ARGS stats - --kind 1)
# Counts past the data: listed as far as the data goes, with a warning.
vz_inspector_expect(stats_count_past_data STATUS 0
  OUT "record 1: object 5, at offset 168\n"
  ERR "warning: the list head announces 4 records of 96 bytes, the data holds 2 whole\n"
  ARGS stats {dumps}/stats_count_past_data.bin --kind 3)
vz_inspector_expect(stats_perf_count_past_data_json STATUS 0
  OUT "\"record_count\": 4,.*\"index\": 1,.*\"message\": \"the list head announces 4 records of 56 bytes, the data holds 2 whole\""
  ARGS --json stats {dumps}/perf_stats_count_past_data.bin --perf --kind 2)
# Refused: a capture cut short, data too short for its count, a kind out of range.
vz_inspector_expect(stats_truncated STATUS 2
  ERR "stats_truncated.bin: header says 216 data bytes, the file holds 136 after the header \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ARGS stats {dumps}/stats_truncated.bin --kind 1)
vz_inspector_expect(stats_perf_no_counts_json STATUS 2
  OUT "\"message\": \"the data holds 4 bytes, too few for the kind 3 count \\(u8 at offset 68\\)\""
  ARGS --json stats {dumps}/perf_stats_no_counts.bin --perf --kind 3)
# Shorter than the header, whose dataLength the library reads as 0 first:
# refused as in every view.
vz_inspector_cases(stats_short_header ERR CASES
  "stats|2|stats_short_header.bin: the file holds 50 bytes, less than the 64-byte header \\(DECOD_ERR_BUFFER_LENGTH\\)\n$|stats {dumps}/stats_short_header.bin --kind 1"
  "perf|2|stats_short_header.bin: the file holds 50 bytes, less than the 64-byte header \\(DECOD_ERR_BUFFER_LENGTH\\)\n$|stats {dumps}/stats_short_header.bin --perf --kind 3")
vz_inspector_expect(stats_kind_range STATUS 1 ERR "--kind: 4 is out of range; a statistics kind is from 1 to 3"
  ARGS stats {dumps}/stats_ctrl.bin --kind 4)

# Associations: entry 0 of each record in the library's words; a record that
# announces more entries than it holds is warned about.
vz_inspector_expect(assn_records STATUS 0
  OUT "assn.bin: 4 association records\n.*  record 2 at offset 116: object 4, no entries\n  record 3 at offset 140: object 5 to object 6 \\(2 entries\\)\n    type snapshot, health Incoherent, missing source info in destination\n"
  ERR "warning: the association record at offset 140 announces 2 entries; a record holds one"
  ARGS assn {dumps}/assn.bin)
vz_inspector_check(assn_located MATCH "association of object 5 to object 6: the entry at offset 148\n"
  ARGS assn {dumps}/assn.bin --outer 5 --inner 6)
vz_inspector_check(assn_json MATCH "\"outer_key\": 4,\n *\"entry_count\": 0,\n *\"entry\": null"
  ARGS --json assn {dumps}/assn.bin)
vz_inspector_expect(assn_count_past_data STATUS 0
  OUT "association of object 9 to object 7: the search reached a record the data does not hold \\(DECOD_ERR_BUFFER_LENGTH\\)"
  ERR "warning: the record count announces 5 records, the data holds 2 whole"
  ARGS assn {dumps}/assn_count_past_data.bin --outer 9 --inner 7)
vz_inspector_expect(assn_truncated_json STATUS 2 OUT "\"message\": \"header says 100 data bytes, the file holds 36 after the header\""
  ARGS --json assn {dumps}/assn_truncated.bin)
vz_inspector_expect(assn_outer_alone STATUS 1 ERR "--outer requires --inner" ARGS assn {dumps}/assn.bin --outer 5)

# Flash image heads: the check's verdict is shown, not a failure.
vz_inspector_expect(flash_variant STATUS 0
  OUT "flash image type 3 \\(Redboot ROM\\)\n  model field 12, variant byte 1\n  may not be written: .* \\(DECOD_ERR_FLASH_IMAGE_VARIANT\\)"
  ARGS flash {dumps}/flash_redboot_variant.bin)
vz_inspector_check(flash_json MATCH "\"image_type_text\": \"Firmware\",.*\"writable\": true"
  ARGS --json flash {dumps}/flash_firmware.bin)
vz_inspector_expect(flash_short STATUS 2 ERR "flash_short.bin: a flash image head is 109 to 67108864 bytes, the file holds 100"
  ARGS flash {dumps}/flash_short.bin)

# Explain: LEDs, LCD, power saving, association texts.
vz_inspector_check(explain_led_causes
  MATCH "SYSTEM LED info:\n  led status=red-blink\n  SYSYEM ERROR CAUSE:\n    Controller Temperatur Abnormal\n    unknown:65\n"
  ARGS explain led 16 --state 16 --causes 0x41)
vz_inspector_check(explain_led_other MATCH "\"led_id_text\": \"No info for the specified led: 20\",.*\"causes_text\": \"\""
  ARGS --json explain led 20 --causes 3)
vz_inspector_check(explain_lcd_mode MATCH "lcd-mode 2: N/A" ARGS explain lcd-mode 2)
vz_inspector_check(explain_power_saving MATCH "\"minutes\": 0,\n *\"power_saving_text\": \"Never\"" ARGS --json explain power-saving 0)
vz_inspector_check(explain_assn_type MATCH "\"type\": 3,\n *\"type_text\": \"\"" ARGS --json explain assn-type 3)
vz_inspector_check(explain_assn_health MATCH "assn-health 1: Disjoint, missing source" ARGS explain assn-health 1)
vz_inspector_expect(explain_led_range STATUS 1 ERR "an LED id is from 0 to 255" ARGS explain led 256)
