vz_inspector_check(convert_size MATCH "1\\.50GB.*1\\.50GB.*1\\.61GB.*1GB" ARGS convert size 1610612736)
vz_inspector_check(convert_size_json MATCH "\"bytes_s\": \"18446744073709551615\",\n *\"size_text\": \"16777216TB\",\n *\"size_max_text\": \"16777215\\.99TB\"" ARGS --json convert size 18446744073709551615)
vz_inspector_check(convert_parse_size MATCH "= 1649267441664 bytes" ARGS convert parse-size "1.5 TB")
vz_inspector_check(convert_parse_size_refused FAILS MATCH "DECOD_ERR_SIZE_SYNTAX" ARGS convert parse-size 1PB)
vz_inspector_check(convert_time MATCH "Mar 7, 2024 09:05:03.*Mar 8, 2024 02:05 AM" ARGS convert time 1709802303)
vz_inspector_check(convert_time_json MATCH "\"local_time_text\": \"Mar 7, 2024 09:05:03\"" ARGS --json convert time 1709802303)
vz_inspector_check(convert_time_refused FAILS MATCH "DECOD_ERR_INVALID_TIME" ARGS convert time -1)
vz_inspector_check(convert_duration MATCH "1 hr 1 min 1 sec.*1 hour 1 minute 1 second" ARGS convert duration 3661)
vz_inspector_check(convert_ip MATCH "10\\.0\\.0\\.1.*0A 00 00 01" ARGS convert ip 10.0.0.1)
vz_inspector_check(convert_ip_zero FAILS MATCH "DECOD_ERR_ZERO_ADDRESS" ARGS convert ip 0.0.0.0)
vz_inspector_check(convert_mac MATCH "00:11:22:AA:BB:CC" ARGS convert mac 00:11:22:AA:bb:cc)
vz_inspector_check(convert_mac_json MATCH "187,[^,]*204.*\"address_text\": \"00:11:22:AA:BB:CC\"" ARGS --json convert mac 00:11:22:AA:bb:cc)
vz_inspector_check(convert_mac_refused FAILS MATCH "DECOD_ERR_INVALID_KEYWORD" ARGS convert mac 00-11-22-33-44-55)
# A text the library cannot read: the message names the form it takes.
vz_inspector_cases(convert_form ERR CASES
  "mac|2|00:11:22:AA:BB: not a MAC address: six pairs of hex digits separated by ':', such as 00:11:22:AA:BB:CC \\(DECOD_ERR_INVALID_KEYWORD\\)\n$|convert mac 00:11:22:AA:BB"
  "ip|2|10\\.0\\.0: not an IPv4 address: four numbers from 0 to 255 separated by '\\.', such as 10\\.0\\.0\\.1 \\(DECOD_ERR_INVALID_IP_ADDRESS\\)\n$|convert ip 10.0.0")
vz_inspector_expect(convert_duration_too_long STATUS 1
  ERR "seconds: 99999999999 is out of range; a duration in seconds is from 0 to 4294967295" ARGS convert duration 99999999999)
vz_inspector_expect(convert_duration_not_a_number STATUS 1 ERR "seconds: \"1h\" is not a number; a duration in seconds is from"
  ARGS convert duration 1h)
vz_inspector_expect(convert_size_negative STATUS 1 ERR "bytes: -5 is out of range; a byte count is from 0 to" ARGS convert size -5)
vz_inspector_expect(convert_parse_size_words STATUS 2 ERR "1PB: not a capacity such as .1.5 TB. .DECOD_ERR_SIZE_SYNTAX."
  ARGS convert parse-size 1PB)
# Time stamps are shown in the host's local time zone.
set_tests_properties(inspector_convert_time inspector_convert_time_json PROPERTIES ENVIRONMENT "TZ=UTC")
