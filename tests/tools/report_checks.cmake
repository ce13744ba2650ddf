# The report of a whole support bundle (docs/report.md): the sample bundles,
# their archives, and hostile bundles built at test time.
set(VZ_BUNDLES ${PROJECT_SOURCE_DIR}/examples/bundles)
add_test(NAME sample_bundles_reproducible
  COMMAND ${CMAKE_COMMAND} "${VZ_EMULATOR_ARG}" -DMKDUMPS=$<TARGET_FILE:vz_mkdumps> -DMODE=--bundles
          -DDUMPS=${VZ_BUNDLES} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/bundles -P ${CMAKE_CURRENT_SOURCE_DIR}/dumps_match.cmake)
set_tests_properties(sample_bundles_reproducible PROPERTIES TIMEOUT 60)

# The degraded bundle's first screen (24 lines) shows every planted fault
# with its path. the healthy one is OK with no problem.
add_test(NAME inspector_report_first_screen
  COMMAND ${CMAKE_COMMAND} "${VZ_EMULATOR_ARG}" -DINSPECTOR=$<TARGET_FILE:vzdecode_inspector> -DBUNDLES=${VZ_BUNDLES}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/report_screen.cmake)
set_tests_properties(inspector_report_first_screen PROPERTIES TIMEOUT 60)

vz_inspector_cases(report OUT CASES
  "healthy|0|verdict: OK \\(0 critical, 0 degraded, 0 warnings\\)\n\nproblems: none\n|report ${VZ_BUNDLES}/healthy"
  "healthy_json|0|\"verdict\": \"OK\",\n  \"counts\": {\n    \"critical\": 0,\n    \"degraded\": 0,\n    \"warning\": 0\n  },\n  \"problems\": ..,\n  \"pds\"|report --json ${VZ_BUNDLES}/healthy"
  "degraded_json|0|\"verdict\": \"Critical\".*\"severity\": \"critical\",\n      \"object\": \"pd\",\n      \"id\": 3,\n      \"status_text\": \"Dead\",\n      \"message\": \"drive 3: Dead\",\n      \"path\": .\n        {\n          \"object\": \"encl\",\n          \"id\": 2\n        },\n        {\n          \"object\": \"slot\",\n          \"id\": 2\n        },\n        {\n          \"object\": \"array\",\n          \"id\": 0\n        },\n        {\n          \"object\": \"ld\",\n          \"ids\": .\n            0,\n            1|report --json ${VZ_BUNDLES}/degraded"
  "sensor_json|0|\"sensors\": .*{\n      \"encl_id\": 2,\n      \"sensor\": \"fan\",\n      \"sensor_id\": 3,\n      \"status_text\": \"Malfunction\",\n      \"location\": \"\",\n      \"severity\": \"critical\"\n    }|report --json ${VZ_BUNDLES}/degraded"
  "summary_json|0|\"encl_id\": 2,\n      \"status_file\": \"encl_status.bin\",\n      \"state_text\": \"Critical\",\n      \"detail_text\": \"1 fan.s. critical. 1 temperature sensor.s. critical. 1 battery.s. critical\",\n      \"severity\": \"critical\",\n      \"slot_count\": 5,\n      \"slots\": .\n        {\n          \"slot_id\": 0,\n          \"pd_id\": 1|report --json ${VZ_BUNDLES}/degraded"
  "battery_json|0|\"batteries\": .\n    {\n      \"encl_id\": 2,\n      \"battery_id\": 0,\n      \"status\": 3,\n      \"status_text\": \"Malfunction\",\n      \"severity\": \"critical\"|report --json ${VZ_BUNDLES}/degraded"
  "activity_json|0|\"activities\": .\n    {\n      \"object\": \"ld\",\n      \"id\": 1,\n      \"percent\": 40,\n      \"event\": 9,\n      \"severity\": \"degraded\"\n    },\n    {\n      \"object\": \"array\",\n      \"id\": 0,|report --json ${VZ_BUNDLES}/degraded"
  "event_json|0|\"index\": 6,\n      \"event_class\": 13,\n      \"event_code\": 2,\n      \"device_text\": \"PD 3\",\n      \"object\": \"pd\",\n      \"object_id\": 3,\n      \"percent\": null,\n      \"severity\": \"critical\"|report --json ${VZ_BUNDLES}/degraded"
  "activity_path_json|0|\"object\": \"activity\",\n          \"id\": 8,\n          \"percent\": 40\n|report --json ${VZ_BUNDLES}/degraded"
  "problems_only|0|none\n$|report --problems ${VZ_BUNDLES}/healthy"
  "colour_always|0|verdict: ..1.31mCritical..0m|report --color=always ${VZ_BUNDLES}/degraded"
  "colour_never|0|verdict: Critical \\(|report --color=never ${VZ_BUNDLES}/degraded")
vz_inspector_cases(report ERR CASES
  "colour_wrong|1|--color: sometimes not in|report --color=sometimes ${VZ_BUNDLES}/degraded"
  "kind_wrong|1|--kind pd_info.bin: give FILE=KIND|report --kind pd_info.bin ${VZ_BUNDLES}/degraded"
  "missing_bundle|3|nothing-here: cannot open it|report ${CMAKE_CURRENT_BINARY_DIR}/nothing-here"
  "not_a_bundle|2|pd_info.bin: neither a folder nor a .tar, .tar.gz or .zip archive|report ${VZ_BUNDLES}/degraded/pd_info.bin")

# Hostile bundles: each is a warning in every output form, and the report
# shows what could be read.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND NOT WIN32)
  set(VZ_HOSTILE ${CMAKE_CURRENT_BINARY_DIR}/hostile_bundles)
  add_test(NAME inspector_report_hostile_bundles_made
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/report_bundles.py ${VZ_BUNDLES} ${VZ_HOSTILE})
  set_tests_properties(inspector_report_hostile_bundles_made PROPERTIES TIMEOUT 60 FIXTURES_SETUP vz_hostile_bundles)
  set(VZ_HOSTILE_CASES
    "symlink|0|symlink/outside.bin: warning: a symbolic link. links are not followed|report ${VZ_HOSTILE}/symlink"
    "manifest_not_json|0|bundle.json: warning: is not JSON. kinds come from the file names|report ${VZ_HOSTILE}/manifest_not_json"
    "bad_options|0|bundle.json: warning: entry 0: \"status\" is not a list of texts. it is left out\n.*bundle.json: warning: 2 more like the one above|report ${VZ_HOSTILE}/bad_options"
    "missing_file|0|bundle.json: warning: names \"ld_info.bin\", which the bundle does not hold|report ${VZ_HOSTILE}/missing_file"
    "truncated|0|pd_info.bin: warning: not a pd dump the library takes: header says [0-9]+ data bytes, the file holds 36 after the header \\(DECOD_ERR_BUFFER_LENGTH\\). it is not read|report ${VZ_HOSTILE}/truncated"
    "wrong_kind|0|pd_info.bin: warning: not a pd dump the library takes|report ${VZ_HOSTILE}/wrong_kind"
    "duplicate|0|pd_info.bin: warning: a second dump of kind pd \\(more_drives.bin\\). it is not read|report --kind more_drives.bin=pd ${VZ_HOSTILE}/duplicate"
    "trailing_separator|0|[^/]/truncated/pd_info.bin: warning|report ${VZ_HOSTILE}/truncated/")

  # Archives are read where the inspector is built with libarchive: not in
  # cross builds, which read bundles as folders only.
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND VZ_HOSTILE_CASES
      "zip|0|^$|report ${VZ_HOSTILE}/degraded.zip"
      "tar|0|^$|report ${VZ_HOSTILE}/degraded.tar"
      "tar_gz|0|^$|report ${VZ_HOSTILE}/degraded.tar.gz"
      "outside_paths|0|warning: member \"/etc/pd_info.bin\": a path outside the bundle. it is not read\n.*warning: 2 more like the one above|report ${VZ_HOSTILE}/outside.tar"
      "member_twice|0|warning: member \"again/pd_info.bin\": a second \"pd_info.bin\". only the first is read|report ${VZ_HOSTILE}/twice.tar"
      "too_many|0|warning: more than 4096 members. the rest are not read|report ${VZ_HOSTILE}/many.tar"
      "too_large|0|warning: member \"degraded/huge.bin\": holds more than 64 MiB. it is not read|report ${VZ_HOSTILE}/large.tar.gz"
      "not_an_archive|2|not.tar: not a tar archive|report ${VZ_HOSTILE}/not.tar")
  endif()
  vz_inspector_cases(report_hostile ERR CASES ${VZ_HOSTILE_CASES})
  # (A "." stands for a semicolon or a bracket, which would split the case.)
  # The report goes on: each shows what could be read, and in JSON carries
  # the warning.
  foreach(case IN LISTS VZ_HOSTILE_CASES)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 status)
    list(GET case 3 args)
    separate_arguments(args UNIX_COMMAND "${args}")
    set_tests_properties(inspector_report_hostile_${name} PROPERTIES FIXTURES_REQUIRED vz_hostile_bundles)
    if(status EQUAL 0)
      vz_inspector_expect(report_hostile_${name}_json STATUS 0 OUT "\"verdict\": \"(Critical|Degraded)\"" ARGS --json ${args})
      set_tests_properties(inspector_report_hostile_${name}_json PROPERTIES FIXTURES_REQUIRED vz_hostile_bundles)
    endif()
  endforeach()
endif()

# vz_report_bundle(<name> <source>): the program <source> writes a bundle,
# with the shared builder, into <name>_bundle; the checks that read it
# require the fixture vz_<name>_bundle.
function(vz_report_bundle name source)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_bundle)
  add_executable(vzi_report_${name} ${source})
  target_link_libraries(vzi_report_${name} PRIVATE vz_builder)
  add_test(NAME inspector_report_${name}_bundle_made COMMAND ${CMAKE_COMMAND} -E make_directory ${dir})
  add_test(NAME inspector_report_${name}_bundle_written
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vzi_report_${name}> ${dir})
  set_tests_properties(inspector_report_${name}_bundle_made PROPERTIES TIMEOUT 60 FIXTURES_SETUP vz_${name}_dir)
  set_tests_properties(inspector_report_${name}_bundle_written PROPERTIES TIMEOUT 60
                       FIXTURES_REQUIRED vz_${name}_dir FIXTURES_SETUP vz_${name}_bundle)
endfunction()

# A wide array: a path names 16 drives and counts the rest, and the arrays
# section its 20 global spares the same way.
vz_report_bundle(wide report_wide.cpp)
set(VZ_WIDE ${CMAKE_CURRENT_BINARY_DIR}/wide_bundle)
vz_inspector_cases(report_wide OUT CASES
  "path|0|DEGRADED  logical drive 0: Critical, Rebuilding\n            path: array 0 / drives 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 and 24 more\n|report ${VZ_WIDE}"
  "spares|0|spares 100, 101, 102,[0-9, \n]* 115 and 4 more\n|report ${VZ_WIDE}"
  "json|0|\"ids\": .\n            1,\n            2,.*\n            16\n          .,\n          \"more\": 24\n|report --json ${VZ_WIDE}")
foreach(name path spares json)
  set_tests_properties(inspector_report_wide_${name} PROPERTIES FIXTURES_REQUIRED vz_wide_bundle)
endforeach()

# Dumps that disagree: a slot and an event name drives the drive list does
# not hold, a progress event a logical drive the logical drive list does not
# hold; each is a finding of the report, not an error. A degraded enclosure's
# summary traces to its PSU and fan, judged degraded (no other finding).
vz_report_bundle(mismatch report_mismatch.cpp)
set(VZ_MISMATCH ${CMAKE_CURRENT_BINARY_DIR}/mismatch_bundle)
vz_inspector_cases(report_mismatch OUT CASES
  "findings|0|verdict: Degraded \\(0 critical, 2 degraded, 3 warnings\\)\n\nproblems:\n  DEGRADED  PSU 1 of enclosure 1: Not Present\n            path: enclosure 1\n  DEGRADED  fan 2 of enclosure 1: Not Installed\n            path: enclosure 1\n  WARNING   enclosure slot 1 holds drive 9, which the drive list does not hold\n            path: enclosure 0 / slot 1\n  WARNING   event 0 is about drive 7, which the drive list does not hold\n            path: drive 7\n  WARNING   activity on logical drive 5, which the bundle does not describe \\(event 1\\)\n            path: logical drive 5\n|report ${VZ_MISMATCH}"
  "json|0|\"object\": \"encl\",\n      \"id\": 0,\n      \"status_text\": null,\n      \"message\": \"enclosure slot 1 holds drive 9, which the drive list does not hold\"|report --json ${VZ_MISMATCH}")
foreach(name findings json)
  set_tests_properties(inspector_report_mismatch_${name} PROPERTIES FIXTURES_REQUIRED vz_mismatch_bundle)
endforeach()

# The report as an HTML page (--html FILE): the page of each sample bundle
# holds its verdict and each planted problem; with --problems the tables are
# left out; the texts from the bundle are escaped; a hostile bundle still
# gives a page, with its warnings; a page that cannot be written is an error
# that leaves nothing behind. Each run writes the page alone into a folder
# of its own. (A "." in a regex stands for a semicolon, which would split it.)
function(vz_report_html name)
  cmake_parse_arguments(C "" "STATUS;OUT;ERR;PAGE" "ARGS;EXPECT;REJECT" ${ARGN})
  set(defs -DINSPECTOR=$<TARGET_FILE:vzdecode_inspector> -DSTATUS=${C_STATUS}
           -DWORK=${CMAKE_CURRENT_BINARY_DIR}/html/${name})
  foreach(k ARGS EXPECT REJECT)
    string(REPLACE ";" "|" v "${C_${k}}")
    list(APPEND defs "-D${k}=${v}")
  endforeach()
  foreach(k OUT ERR PAGE)
    if(DEFINED C_${k})
      list(APPEND defs "-D${k}=${C_${k}}")
    endif()
  endforeach()
  add_test(NAME inspector_report_html_${name}
    COMMAND ${CMAKE_COMMAND} "${VZ_EMULATOR_ARG}" ${defs} -P ${CMAKE_CURRENT_SOURCE_DIR}/report_html.cmake)
  set_tests_properties(inspector_report_html_${name} PROPERTIES TIMEOUT 60)
endfunction()

vz_report_html(degraded STATUS 0 ARGS ${VZ_BUNDLES}/degraded
  OUT "verdict: Critical \\(5 critical, 4 degraded, 1 warning\\)\n"
  EXPECT "<p id=\"verdict\" class=\"verdict sev-critical\">[^<]* verdict: Critical</p>"
         "<p id=\"counts\">5 critical, 4 degraded, 1 warning</p>"
         "CRITICAL</span> drive 3: Dead<div class=\"path\">path: enclosure 2 / slot 2 / array 0 / logical drives 0, 1 / events 2, 6</div>"
         "CRITICAL</span> event 6: PD 3 \\(class 13, code 0x0002\\)"
         "CRITICAL</span> fan 3 of enclosure 2: Malfunction"
         "CRITICAL</span> temperature sensor 2 of enclosure 2 \\(Controller\\): 52C/125F, critical at 45C"
         "CRITICAL</span> battery 0 of enclosure 2: Malfunction"
         "DEGRADED</span> drive 4: Rebuilding<div class=\"path\">path: [^<]* / activity 40% / events 3, 7</div>"
         "DEGRADED</span> array 0: Degraded, Rebuilding"
         "DEGRADED</span> logical drive 0: Degraded"
         "DEGRADED</span> logical drive 1: Critical, Rebuilding"
         "WARNING</span> spare 6 serves array 7, which the configuration record does not hold"
         "<figure class=\"picture\" id=\"encl-0-front\">.*<text [^>]*>slot 2</text><text [^>]*>drive 3</text><text [^>]*>[^<]* critical</text>"
         "<figure class=\"picture\" id=\"array-0-capacity\">.*<title id=\"array-0-capacity-alt\">Capacity of array 0 \\(degraded\\), 32GB on each of its 4 member drives. logical drive 0: 8GB from the start \\(degraded\\). logical drive 1: 8GB from 8GB \\(degraded\\). free: 1 fragment, 16GB</title>"
         "<figure class=\"picture\" id=\"events-timeline\">.*<title id=\"events-timeline-alt\">Timeline of the event log: 10 events with a stamp, from [^<]* in 48 bins. class 13: 6 events, 1 critical. class 3: 3 events. class 15: 1 event</title>"
         "<figure class=\"picture\" id=\"encl-0-sensors\">.*fan 3: Malfunction \\(critical\\).*temperature sensor 2 \\(Controller\\): 52C/125F, critical at 45C \\(critical\\)"
         "<rect class=\"zone-warning\"" "<rect class=\"range\""
         "<table id=\"table-drives\">" "@media print")
vz_report_html(healthy STATUS 0 ARGS ${VZ_BUNDLES}/healthy
  EXPECT "verdict sev-ok\">[^<]* verdict: OK</p>" "<p id=\"problem-list\" class=\"none\">" "<table id=\"table-files\">"
  REJECT "<li class=\"problem")
vz_report_html(problems_only STATUS 0 ARGS --problems ${VZ_BUNDLES}/degraded
  EXPECT "verdict: Critical</p>" "id=\"pictures\"" REJECT "id=\"tables\"")
# A page that cannot be written: its folder is missing, or the name is a folder.
vz_report_html(unwritable STATUS 3 PAGE ${CMAKE_CURRENT_BINARY_DIR}/html/unwritable/missing/page.html
  ARGS ${VZ_BUNDLES}/degraded ERR "^vzdecode: [^\n]*/missing/page.html: cannot write it: No such file or directory\n$")
vz_report_html(onto_folder STATUS 3 PAGE ${CMAKE_CURRENT_BINARY_DIR}/html/onto_folder/.
  ARGS --json ${VZ_BUNDLES}/degraded ERR "onto_folder/.: cannot write it: " OUT "\"exit_status\": 3\n}")
if(Python3_FOUND AND NOT WIN32)
  vz_report_html(escaped STATUS 0 ARGS ${VZ_HOSTILE}/escaping
    EXPECT "captured &lt.b onclick=&quot.x&quot.&gt.&amp.&#39.&lt./b&gt."
           "&lt.script&gt.alert\\(1\\)&lt.&amp.&quot.&#39.&gt..bin: warning: no kind known for this file name"
           "<td>&lt.script&gt.alert\\(1\\)&lt.&amp.&quot.&#39.&gt..bin</td>"
    REJECT "<script" "<b onclick")
  vz_report_html(hostile_truncated STATUS 0 ARGS ${VZ_HOSTILE}/truncated
    EXPECT "<ul class=\"warnings\" id=\"warnings\">\n<li>[^<]*pd_info.bin: warning: not a pd dump the library takes"
           "verdict: Critical</p>")
  vz_report_html(hostile_links STATUS 0 ARGS ${VZ_HOSTILE}/symlink
    EXPECT "symlink/outside.bin: warning: a symbolic link. links are not followed")
  vz_report_html(hostile_options STATUS 0 ARGS ${VZ_HOSTILE}/bad_options
    EXPECT "bundle.json: warning: entry 0: &quot.status&quot. is not a list of texts. it is left out</li>\n<li>[^<]*bundle.json: warning: 2 more like the one above")
  foreach(name escaped hostile_truncated hostile_links hostile_options)
    set_tests_properties(inspector_report_html_${name} PROPERTIES FIXTURES_REQUIRED vz_hostile_bundles)
  endforeach()
endif()

# The page in a real browser: headless Chromium opens the page of each
# bundle from its file and finds no console error and no network request,
# the verdict, the problem list and every picture visible, a screenshot
# that is not blank and a PDF print (report_browser.py). The plain build
# only: not under the sanitizers, not for other hosts. VZ_BROWSER_BUNDLES
# lists the bundle folders: the two samples and the large bundle of 64 MiB
# (a million events, 128 enclosures).
if(NOT VZ_SANITIZE AND NOT VZ_TSAN AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(VZ_BROWSER_LARGE ${CMAKE_CURRENT_BINARY_DIR}/html/large_64mib)
  add_test(NAME inspector_report_html_large_made COMMAND vz_mkdumps --bundle-mib 64 ${VZ_BROWSER_LARGE})
  set_tests_properties(inspector_report_html_large_made PROPERTIES TIMEOUT 120 FIXTURES_SETUP vz_browser_large)
  list(APPEND VZ_BROWSER_BUNDLES ${VZ_BUNDLES}/healthy ${VZ_BUNDLES}/degraded ${VZ_BROWSER_LARGE})
  add_test(NAME inspector_report_html_browser
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/report_browser.py $<TARGET_FILE:vzdecode_inspector>
            ${CMAKE_CURRENT_BINARY_DIR}/html/browser ${VZ_BROWSER_BUNDLES})
  set_tests_properties(inspector_report_html_browser PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED vz_browser_large)
endif()
