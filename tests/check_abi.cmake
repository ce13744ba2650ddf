# The library's ABI against the checked-in baseline: the exported functions
# with their parameter and result types, and the size and members of every
# public structure they reach, as libabigail reads them from the debug
# information.
#   cmake -DABIDW=<abidw> -DABIDIFF=<abidiff> -DLIB=<library> -DHEADERS=<include>
#         -DABI_DIR=<abi> -DBASELINE=<baseline> -DOUT=<scratch file>
#         [-DUPDATE=ON] [-DOTHER_ARCHITECTURE=ON] [-DBUILD_DIR=<build>] -P check_abi.cmake
# Without UPDATE, any difference fails: a removed or changed function or type
# with abidiff's report, and an added export too, until the baseline is taken
# again on purpose. With UPDATE, the library's ABI becomes the baseline.
# With OTHER_ARCHITECTURE (a library of another processor than the
# baseline's), the architecture named in the two is not compared.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/AbiNames.cmake)
if(NOT ABIDW OR NOT ABIDIFF)
  message(FATAL_ERROR "abidw and abidiff not found: install Debian's abigail-tools (scripts/deps.sh)")
endif()

# Only what the public headers declare, and only what the exports reach;
# no path of the sources, the build or the library, and type ids by content,
# so that the file changes only where the ABI does.
execute_process(COMMAND ${ABIDW} --headers-dir ${HEADERS} --drop-private-types --exported-interfaces-only
                        --no-corpus-path --no-comp-dir-path --short-locs --type-id-style hash
                        --out-file ${OUT} ${LIB}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "abidw failed on ${LIB}:\n${err}")
endif()

# Every export with its signature: a function whose body the debug
# information does not tie to its symbol would be checked by name alone.
file(GLOB lists ${ABI_DIR}/*.txt)
vz_abi_names(names ${lists})
file(READ ${OUT} abi)
string(REGEX MATCHALL "<function-decl [^>]* elf-symbol-id='[^'@]+" described "${abi}")
list(TRANSFORM described REPLACE ".*elf-symbol-id='" "")
set(bare ${names})
if(described)
  list(REMOVE_ITEM bare ${described})
endif()
if(bare)
  list(JOIN bare "\n  " text)
  message(FATAL_ERROR "exports whose signature the debug information of ${LIB} does not give:\n  ${text}")
endif()

if(UPDATE)
  configure_file(${OUT} ${BASELINE} COPYONLY)
  message(STATUS "ABI baseline written: ${BASELINE}")
  return()
endif()

# The headers' filter (abidiff's --hd1/--hd2) is applied above, when the ABI
# is read; given again here it would also drop a change of a member's type
# whose typedef lies outside include/, such as uint8_t to int8_t.
set(diff_options "")
if(OTHER_ARCHITECTURE)
  set(diff_options --no-architecture)
endif()
execute_process(COMMAND ${ABIDIFF} ${diff_options} ${BASELINE} ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ABI differs from ${BASELINE} (abidiff status ${rc}):\n${report}${err}\n"
                      "If the change is meant, take the baseline again:\n"
                      "  cmake --build ${BUILD_DIR} --target abi_baseline_update")
endif()
message(STATUS "the ABI of ${LIB} matches ${BASELINE}")
