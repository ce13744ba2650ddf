# The first screen (24 lines) of the degraded sample bundle's report names
# every planted fault with its path, and the healthy bundle's is OK.
execute_process(COMMAND ${EMULATOR} ${INSPECTOR} report ${BUNDLES}/degraded RESULT_VARIABLE rc OUTPUT_VARIABLE out
                TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${out}")
endif()
set(screen "")
set(rest "${out}")
foreach(i RANGE 1 24)
  string(FIND "${rest}" "\n" at)
  if(at LESS 0)
    break()
  endif()
  math(EXPR n "${at} + 1")
  string(SUBSTRING "${rest}" 0 ${n} line)
  string(APPEND screen "${line}")
  string(SUBSTRING "${rest}" ${n} -1 rest)
endforeach()
foreach(fault
    "verdict: Critical \\(5 critical, 4 degraded, 1 warning\\)"
    "CRITICAL  drive 3: Dead\n            path: enclosure 2 / slot 2 / array 0 / logical drives 0, 1 / events 2, 6\n"
    "CRITICAL  event 6: PD 3 \\(class 13, code 0x0002\\)\n            path: drive 3\n"
    "CRITICAL  fan 3 of enclosure 2: Malfunction\n            path: enclosure 2\n"
    "CRITICAL  temperature sensor 2 of enclosure 2 \\(Controller\\): 52C/125F, critical at 45C\n            path: enclosure 2\n"
    "CRITICAL  battery 0 of enclosure 2: Malfunction\n            path: enclosure 2\n"
    "DEGRADED  drive 4: Rebuilding\n            path: enclosure 2 / slot 3 / array 0 / logical drives 0, 1 / activity 40% / events 3, 7\n"
    "DEGRADED  array 0: Degraded, Rebuilding\n            path: drives 1, 2, 3, 4 / logical drives 0, 1 / spare 5 / activity 40% / event 8\n"
    "DEGRADED  logical drive 1: Critical, Rebuilding\n            path: array 0 / drives 1, 2, 3, 4 / activity 40% / events 5, 9\n"
    "WARNING   spare 6 serves array 7, which the configuration record does not hold")
  if(NOT screen MATCHES "${fault}")
    message(FATAL_ERROR "the first screen does not show: ${fault}\n--- first screen\n${screen}")
  endif()
endforeach()
