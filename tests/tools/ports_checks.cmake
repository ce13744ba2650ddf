# The SAS topology view: enclosures, then the cabling as the library reports it.
vz_inspector_expect(sas_count STATUS 0 OUT "^standard input: 3 enclosures, 8 ports, 10 connections\nenclosures:\n"
                    INPUT {dumps}/sas_topology.bin ARGS sas -)
vz_inspector_check(sas_enclosure MATCH
  "  enclosure 2: index 1, 1 unit, 200 bytes at offset 264\n    field 0x02, values 0x5001438000C2D000 0x5001438000C2D03F 0x0000000000000002 0x0000000000000000\n"
  ARGS sas {dumps}/sas_topology.bin)
# A wide port gives one row per link; a port without links one row of its state;
# two ports of kind 2 cabled together are illegal, seen from both ends.
vz_inspector_check(sas_cabling MATCH
  "           1/1/1  2/1/1           OK           1        0x11\n           1/1/1  2/1/2           OK           2        0x11\n           1/1/2  -               N/C\n           1/1/3  -               Unknown\n           1/1/4  3/1/2           Illegal      1        0x14\n"
  ARGS sas {dumps}/sas_topology.bin)
vz_inspector_check(sas_cabling_far_end MATCH "           3/1/2  1/1/4           Illegal      1        0x32\n$"
                   ARGS sas {dumps}/sas_topology.bin)
vz_inspector_check(sas_json_linked MATCH
  "\"enclosure\": 2,\n *\"unit\": 1,\n *\"port\": 2,\n *\"offset\": 408,\n *\"status\": 0,\n *\"status_text\": \"OK\",\n *\"link\": 1,\n *\"attached_enclosure\": 3,\n *\"attached_unit\": 1,\n *\"attached_port\": 1,\n *\"port_field\": 34\n"
  ARGS --json sas {dumps}/sas_topology.bin)
vz_inspector_check(sas_json_not_connected MATCH
  "\"status\": 3,\n *\"status_text\": \"N/C\",\n *\"link\": null,\n *\"attached_enclosure\": null,\n *\"attached_unit\": null,\n *\"attached_port\": null,\n *\"port_field\": null\n"
  ARGS --json sas {dumps}/sas_topology.bin)
vz_inspector_check(sas_json_values MATCH "\"values_s\": .\n *\"5764963215058591744\",\n *\"5764963215058591807\",\n *\"3\""
                   ARGS --json sas {dumps}/sas_topology.bin)
# More links than the library reports: the first 64, and a warning.
vz_inspector_expect(sas_65_links STATUS 0 OUT "1 port, 64 connections\n.*2/1/64 .*\n$"
                    ERR "warning: port 1/1/1 at offset 88 has 65 links; the library reports the first 64\n"
                    ARGS sas {dumps}/sas_topology_65_links.bin)
vz_inspector_expect(sas_65_links_json STATUS 0 OUT "\"connection_count\": 64,.*has 65 links; the library reports the first 64\""
                    ARGS --json sas {dumps}/sas_topology_65_links.bin)
# A unit shorter than its head ends the library's walk of the ports there.
vz_inspector_expect(sas_short_unit STATUS 0 OUT "6 ports, 8 connections\n.*           2/1/2  3/1/1 [^\n]*\n$"
                    ERR "warning: unit 2 of enclosure 2 at offset 464 gives a length of 20, shorter than its 24-byte head; the library's walk of the ports ends there\n"
                    ARGS sas {dumps}/sas_topology_short_unit.bin)
# A topology that runs past the file is refused before anything is shown.
vz_inspector_expect(sas_cut STATUS 2 OUT "^$"
                    ERR "sas_topology_cut.bin: enclosure block 3 at offset 464 gives a length of 176, but the file holds 136 from there\n"
                    ARGS sas {dumps}/sas_topology_cut.bin)
vz_inspector_expect(sas_cut_json STATUS 2 OUT "\"warnings\": \\[\\],\n  \"error\": {\n    \"where\": \"[^\"]*sas_topology_cut.bin\""
                    ARGS sas {dumps}/sas_topology_cut.bin --json)
vz_inspector_expect(sas_count_past_end STATUS 2
                    ERR "the topology counts 4 enclosures; enclosure block 4 would begin at offset 640, but the file holds 640 bytes\n"
                    ARGS sas {dumps}/sas_topology_count_past_end.bin)
vz_inspector_expect(sas_empty STATUS 2 ERR "/dev/null: the file is empty: a SAS topology opens with its enclosure count\n"
                    ARGS sas /dev/null)
vz_inspector_expect(sas_response_buffer STATUS 0 OUT "^standard input: 0 enclosures, 0 ports, 0 connections\n"
                    ERR "warning: [0-9]+ bytes follow the 0 enclosure blocks \\(from offset 8\\); they are not read; is this a SAS topology\\?"
                    INPUT {dumps}/ctrl_info.bin ARGS sas - )
vz_inspector_expect(sas_directory STATUS 3 ERR "dumps: is a directory, not a dump" ARGS sas {dumps})

# Port words.
vz_inspector_expect(fc_speed STATUS 0 OUT "^FC port current speed 4 \\(0x00000004\\): \"10Gb/s\"\n$"
                    ARGS explain fc-port speed 0x4)
vz_inspector_expect(fc_speed_first_rule STATUS 0 OUT "\"speed_text\": \"4Gb/s\"" ARGS --json explain fc-port speed 9)
vz_inspector_expect(fc_counter_64_bits STATUS 0
                    OUT "\"counter\": 18446744073709551615,\n  \"counter_s\": \"18446744073709551615\",\n  \"counter_text\": \"18446744073709551615\""
                    ARGS --json explain fc-port counter 0xFFFFFFFFFFFFFFFF)
vz_inspector_expect(fc_wwn STATUS 0 OUT ": \"20-00-00-11-22-33-44-55\"\n$" ARGS explain fc-port wwn 0x2000001122334455)
vz_inspector_expect(fc_supported_speeds STATUS 0 OUT ": \"10Gb/s, 4Gb/s, 2Gb/s, 1Gb/s\"\n$"
                    ARGS explain fc-port supported-speeds 0x0F)
vz_inspector_expect(fc_no_speeds STATUS 0 OUT "supported speeds 0 \\(0x00\\): \"\" \\(the empty text\\)\n$"
                    ARGS explain fc-port supported-speeds 0)
vz_inspector_expect(fc_cos_end STATUS 0 OUT "classes of service {3, 65535, 1}: \"Class Of Service 3\"\n$"
                    ARGS explain fc-port cos 3 0xFFFF 1)
vz_inspector_expect(fc_cos_json STATUS 0 OUT "\"classes\": .\n *2,\n *9,\n *7,\n *65535,.*\"classes_text\": \"Class Of Service 2, Class Of Service F\""
                    ARGS --json explain fc-port cos 2 9 7)
vz_inspector_expect(fc_cos_too_many STATUS 1 ERR "usage: codes: " ARGS explain fc-port cos 1 2 3 4 5 6 7 8 9)
vz_inspector_expect(fc_port_type STATUS 0 OUT ": \"N-Port \\(Point to Point\\)\"\n$"
                    ARGS explain fc-port port-type 10 --topology 0x300)
vz_inspector_expect(fc_oui STATUS 0 OUT "\"vendor_oui\": \\[\n *0,\n *144,\n *250\n *\\],\n *\"vendor_oui_text\": \"00-90-fa\""
                    ARGS --json explain fc-port oui 00:90:FA)
vz_inspector_expect(fc_oui_short STATUS 1 ERR "oui: \"0090\" is not 3 bytes in hex" ARGS explain fc-port oui 0090)
vz_inspector_expect(fc_revision STATUS 0 OUT "\"revision\": .\n *49,\n *46,\n *48,\n *0\n *.,\n *\"revision_text\": \"1.0\""
                    ARGS --json explain fc-port revision 1.0)
vz_inspector_expect(fc_state_range STATUS 1 ERR "256 is out of range; a port state is from 0 to 255"
                    ARGS explain fc-port state 256)
vz_inspector_expect(sas_link_speed STATUS 0 OUT ": \"Invalid speed\"\n$" ARGS explain sas-port link-speed 0)
vz_inspector_expect(sas_link_speed_unknown STATUS 0 OUT "\"link_speed\": 1,\n  \"link_speed_text\": \"Unknown\""
                    ARGS --json explain sas-port link-speed 1)
vz_inspector_expect(sas_connection_status STATUS 0 OUT ": \"N/C\"\n$" ARGS explain sas-port connection-status 3)
vz_inspector_expect(sas_initiator_two_bits STATUS 0 OUT ": \"Unknown\"\n$" ARGS explain sas-port initiator 3)
# Running-mode codes read in hex as the rate: 0x0320, not 320.
vz_inspector_expect(scsi_running_mode STATUS 0 OUT "target negotiated rate 800 \\(0x0320\\): \"320MB/s\"\n$"
                    ARGS explain scsi-port running-mode 0x0320)
vz_inspector_expect(scsi_running_mode_decimal STATUS 0 OUT ": \"0MB/s\"\n$" ARGS explain scsi-port running-mode 320)
vz_inspector_expect(scsi_max_rate_empty STATUS 0 OUT "\"max_rate_text\": \"\"" ARGS --json explain scsi-port max-rate 4)
# A topology has no length of its own: a stream is read no further than 64 MiB.
vz_inspector_expect(sas_endless_stream STATUS 2
                    ERR "/dev/zero: a SAS topology is 0 to 67108864 bytes, the file holds more than 67108864 \\(DECOD_ERR_BUFFER_LENGTH\\)\n"
                    ARGS sas /dev/zero)
