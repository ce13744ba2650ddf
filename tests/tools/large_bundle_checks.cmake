# The large bundle (vz_mkdumps --bundle-mib, docs/report.md): the same bytes
# on every run, its planted faults counted by the report, and the report's
# benchmark (bench/report_bench.py) kept working.
set(VZ_LARGE ${CMAKE_CURRENT_BINARY_DIR}/large_bundle)
add_test(NAME large_bundle_made COMMAND vz_mkdumps --bundle-mib 1 ${VZ_LARGE}/first)
set_tests_properties(large_bundle_made PROPERTIES TIMEOUT 60 FIXTURES_SETUP vz_large_bundle)
add_test(NAME large_bundle_reproducible
  COMMAND ${CMAKE_COMMAND} "${VZ_EMULATOR_ARG}" -DMKDUMPS=$<TARGET_FILE:vz_mkdumps> "-DMODE=--bundle-mib$<SEMICOLON>1"
          -DDUMPS=${VZ_LARGE}/first -DWORK=${VZ_LARGE}/second -P ${CMAKE_CURRENT_SOURCE_DIR}/dumps_match.cmake)
set_tests_properties(large_bundle_reproducible PROPERTIES TIMEOUT 60 FIXTURES_REQUIRED vz_large_bundle)
foreach(mib 0 65 1x)
  add_test(NAME large_bundle_refuses_${mib} COMMAND vz_mkdumps --bundle-mib ${mib} ${VZ_LARGE}/refused)
  set_tests_properties(large_bundle_refuses_${mib} PROPERTIES TIMEOUT 60
    PASS_REGULAR_EXPRESSION "--bundle-mib ${mib}: give a whole number of MiB from 1 to 64")
endforeach()

vz_inspector_cases(report_large OUT CASES
  "text|0|verdict: Critical \\(21 critical, 9 degraded, 1 warning\\)\n|report --problems ${VZ_LARGE}/first"
  "json|0|\"counts\": {\n    \"critical\": 21,\n    \"degraded\": 9,\n    \"warning\": 1\n  }|report --json --problems ${VZ_LARGE}/first")
set_tests_properties(inspector_report_large_text inspector_report_large_json PROPERTIES FIXTURES_REQUIRED vz_large_bundle)

# The benchmark runs the programs itself and measures them as its children:
# not in a cross build, whose programs run through a runner, nor on Windows.
# Its memory bound (peak RSS at most 3 x the bytes read + 64 MiB over the 64
# MiB bundle, in every form and as a .tar.gz) holds peak memory, not time,
# and only in the plain build: the sanitizers' shadow memory passes it.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  set(vz_bench_programs --inspector $<TARGET_FILE:vzdecode_inspector> --mkdumps $<TARGET_FILE:vz_mkdumps>)
  add_test(NAME report_bench_smoke
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/report_bench.py --smoke ${vz_bench_programs})
  set_tests_properties(report_bench_smoke PROPERTIES TIMEOUT 60)
  if(NOT VZ_SANITIZE AND NOT VZ_TSAN)
    add_test(NAME report_bench_memory_bound
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/report_bench.py --memory-bound ${vz_bench_programs})
    set_tests_properties(report_bench_memory_bound PROPERTIES TIMEOUT 120)
  endif()
endif()
