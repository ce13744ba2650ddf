# Compares the dynamic symbols defined by the library with abi/*.txt; with
# -DOBJDUMP=<objdump>, the export table of a Windows DLL. With
# -DVERSION_NODE=<node> (ELF), every export must also carry that version as
# its default one.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/AbiNames.cmake)
file(GLOB lists ${ABI_DIR}/*.txt)
vz_abi_names(expected ${lists})

set(actual "")
if(OBJDUMP)
  # A Windows DLL: the names of its export table, as the cross objdump -p
  # lists them ("[   0] name" under "[Ordinal/Name Pointer] Table").
  execute_process(COMMAND ${OBJDUMP} -p ${LIB} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p failed on ${LIB}")
  endif()
  string(FIND "${out}" "[Ordinal/Name Pointer] Table" at)
  if(at LESS 0)
    message(FATAL_ERROR "${LIB} has no export table")
  endif()
  string(SUBSTRING "${out}" ${at} -1 out)
  # The table runs up to its first blank line.
  string(FIND "${out}" "\n\n" end)
  string(SUBSTRING "${out}" 0 ${end} out)
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${out}")
  foreach(e ${entries})
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${e}")
    list(APPEND actual ${name})
  endforeach()
else()
  # "<address> <type> <name>[@@<version>]", the version the default one a
  # caller binds to.
  execute_process(COMMAND nm -D --defined-only --with-symbol-versions ${LIB}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIB}")
  endif()
  string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [^\n]+" lines "${out}")
  set(unversioned "")
  foreach(l ${lines})
    string(REGEX REPLACE "^[0-9a-fA-F]+ ([A-Za-z]) .*" "\\1" type "${l}")
    string(REGEX REPLACE "^[0-9a-fA-F]+ [A-Za-z] " "" name "${l}")
    # The linker's symbol that stands for the version node itself.
    if(VERSION_NODE AND type STREQUAL "A" AND name STREQUAL VERSION_NODE)
      continue()
    endif()
    set(version "")
    if(name MATCHES "^([^@]+)(@@?.*)$")
      set(name ${CMAKE_MATCH_1})
      set(version ${CMAKE_MATCH_2})
    endif()
    # Left by instrumentation, not by the library: coverage section bounds of
    # the fuzzer and the function-type descriptors of clang's UBSan.
    if(name MATCHES "^(__start___sancov_|__stop___sancov_|_ZT[IS]F)")
      continue()
    endif()
    list(APPEND actual ${name})
    if(VERSION_NODE AND NOT version STREQUAL "@@${VERSION_NODE}")
      list(APPEND unversioned "${name}${version}")
    endif()
  endforeach()
  if(unversioned)
    message(FATAL_ERROR "exports without the default version ${VERSION_NODE}: ${unversioned}")
  endif()
endif()
list(SORT actual)

set(missing ${expected})
list(REMOVE_ITEM missing ${actual} "")
set(extra ${actual})
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
list(LENGTH expected n)
if(missing OR extra)
  message(FATAL_ERROR "export mismatch\n missing: ${missing}\n extra: ${extra}")
endif()
message(STATUS "${n} exported names match the list")
