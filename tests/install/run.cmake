# Installs a build into a scratch prefix, then builds and runs a consumer
# once through find_package(vzdecode) and once through pkg-config, and runs
# the installed inspector (when the build has it) as it is, without help
# finding the library.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch> -DCONSUMER=<consumer source>
#         -DGENERATOR=<generator> [-DLIBDIR=<library folder, default lib>]
#         [-DSYSTEM=<the target's CMAKE_SYSTEM_NAME, default the host's>]
#         [-DDUMPS=<sample dumps>] [-DEXTRA_FILES=<installed files, "|" between>]
#         [-DTOOLCHAIN=<toolchain file> -DEMULATOR=<runner> -DCC=<C compiler> -DNM=<nm>
#          [-DSYSROOT=<sysroot> -DLINK_FLAGS=<linker flags>]]
#         -P run.cmake
# With -DPREFIX=<installed tree> in place of BUILD_DIR, the same checks run
# against a tree installed already: the system's /usr after the Debian
# packages are installed, or the usr folder of a root they were unpacked
# into. Its inspector has no runtime path of its own (the system's library
# folder serves it), so there every program runs with the tree's library
# folder in LD_LIBRARY_PATH.
# With TOOLCHAIN (a cross build), the consumers are built with that toolchain
# (and SYSROOT) and the C compiler CC, every program runs through EMULATOR,
# and the target's nm reads the symbols. On Windows (SYSTEM Windows) the
# install holds a DLL and its import library, and the DLL is copied beside
# each consumer, where Windows looks for it.
# The version node of the library's exports.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/AbiNames.cmake)
if(NOT LIBDIR)
  set(LIBDIR lib)
endif()
if(NOT SYSTEM)
  set(SYSTEM ${CMAKE_HOST_SYSTEM_NAME})
endif()
if(NOT NM)
  set(NM nm)
endif()
file(REMOVE_RECURSE ${WORK})
if(PREFIX)
  set(prefix ${PREFIX})
else()
  set(prefix ${WORK}/prefix)
endif()
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
if(PREFIX)
  set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
else()
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
endif()
if(SYSTEM STREQUAL "Windows")
  set(library_files bin/vzdecode.dll ${LIBDIR}/libvzdecode.dll.a)
  set(inspector ${prefix}/bin/vzdecode.exe)
  set(exe .exe)
else()
  set(library_files ${LIBDIR}/libvzdecode.so ${LIBDIR}/libvzdecode.so.1)
  set(inspector ${prefix}/bin/vzdecode)
  set(exe "")
endif()
foreach(f ${library_files} include/vzdecode.h
          ${LIBDIR}/cmake/vzdecode/vzdecodeConfig.cmake ${LIBDIR}/pkgconfig/vzdecode.pc)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The installed inspector starts from the installed tree alone. An installed
# tree given by PREFIX holds it.
if(PREFIX AND NOT EXISTS ${inspector})
  message(FATAL_ERROR "not installed: bin/vzdecode")
endif()
if(EXISTS ${inspector})
  if(NOT PREFIX)
    unset(ENV{LD_LIBRARY_PATH})
  endif()
  run(${EMULATOR} ${inspector} --version)
  if(NOT out MATCHES "^vzdecode [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "installed inspector: unexpected version line: ${out}")
  endif()
  if(DUMPS)
    run(${EMULATOR} ${inspector} ctrl ${DUMPS}/ctrl_info.bin)
  endif()
  string(REPLACE "|" ";" extras "${EXTRA_FILES}")
  foreach(f ${extras})
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
endif()

# A consumer on an ELF host binds each name it takes from the library to the
# library's version node, so it loads only with a library that defines the
# name in that node.
function(check_versioned program)
  if(SYSTEM STREQUAL "Windows")
    return()
  endif()
  execute_process(COMMAND ${NM} -D --defined-only ${prefix}/${LIBDIR}/libvzdecode.so
                  OUTPUT_VARIABLE defined RESULT_VARIABLE rc1)
  execute_process(COMMAND ${NM} -D --undefined-only --with-symbol-versions ${program}
                  OUTPUT_VARIABLE used RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "nm failed on the library or on ${program}")
  endif()
  string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [^\n]+" defined "${defined}")
  list(TRANSFORM defined REPLACE "^[0-9a-fA-F]+ [A-Za-z] ([^@]+).*" "\\1")
  string(REGEX MATCHALL "U [^\n]+" used "${used}")
  set(bound 0)
  foreach(u ${used})
    string(REGEX REPLACE "^U ([^@]+).*" "\\1" name "${u}")
    list(FIND defined ${name} at)
    if(at LESS 0)
      continue()
    endif()
    if(NOT u STREQUAL "U ${name}@${VZ_ABI_VERSION_NODE}")
      message(FATAL_ERROR "${program} takes ${name} without the version ${VZ_ABI_VERSION_NODE}: ${u}")
    endif()
    math(EXPR bound "${bound} + 1")
  endforeach()
  if(bound EQUAL 0)
    message(FATAL_ERROR "${program} takes no name from the library")
  endif()
endfunction()

# find_package
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain --toolchain ${TOOLCHAIN})
endif()
if(SYSROOT)
  list(APPEND toolchain -DCMAKE_SYSROOT=${SYSROOT})
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/cmake-build -G ${GENERATOR} ${toolchain} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
if(SYSTEM STREQUAL "Windows")
  file(COPY ${prefix}/bin/vzdecode.dll DESTINATION ${WORK}/cmake-build)
  file(COPY ${prefix}/bin/vzdecode.dll DESTINATION ${WORK})
endif()
run(${EMULATOR} ${WORK}/cmake-build/consumer${exe})
check_versioned(${WORK}/cmake-build/consumer${exe})

# pkg-config, from the library folder the build installs to
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs vzdecode OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know vzdecode")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
if(NOT CC)
  find_program(CC NAMES cc gcc clang REQUIRED)
endif()
set(target_flags "")
if(SYSROOT)
  separate_arguments(target_flags UNIX_COMMAND "--sysroot=${SYSROOT} ${LINK_FLAGS}")
endif()
run(${CC} -std=c11 -Wall -Werror ${target_flags} ${CONSUMER}/main.c -o ${WORK}/pc-consumer${exe} ${flags})
set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
run(${EMULATOR} ${WORK}/pc-consumer${exe})
check_versioned(${WORK}/pc-consumer${exe})
message(STATUS "installed tree (${LIBDIR}) serves both consumers")
