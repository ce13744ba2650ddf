# Installs a build into a scratch prefix, then builds and runs a consumer
# once through find_package(vzdecode) and once through pkg-config, and runs
# the installed inspector (when the build has it) as it is, without help
# finding the library.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch> -DCONSUMER=<consumer source>
#         -DGENERATOR=<generator> [-DLIBDIR=<library folder, default lib>]
#         [-DDUMPS=<sample dumps>] [-DEXTRA_FILES=<installed files, "|" between>]
#         -P run.cmake
if(NOT LIBDIR)
  set(LIBDIR lib)
endif()
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(f ${LIBDIR}/libvzdecode.so ${LIBDIR}/libvzdecode.so.1 include/vzdecode.h
          ${LIBDIR}/cmake/vzdecode/vzdecodeConfig.cmake ${LIBDIR}/pkgconfig/vzdecode.pc)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The installed inspector starts from the installed tree alone.
if(EXISTS ${prefix}/bin/vzdecode)
  unset(ENV{LD_LIBRARY_PATH})
  run(${prefix}/bin/vzdecode --version)
  if(NOT out MATCHES "^vzdecode [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "installed inspector: unexpected version line: ${out}")
  endif()
  if(DUMPS)
    run(${prefix}/bin/vzdecode ctrl ${DUMPS}/ctrl_info.bin)
  endif()
  string(REPLACE "|" ";" extras "${EXTRA_FILES}")
  foreach(f ${extras})
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
endif()

# find_package
run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/cmake-build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
run(${WORK}/cmake-build/consumer)

# pkg-config, from the library folder the build installs to
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs vzdecode OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know vzdecode")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
find_program(CC NAMES cc gcc clang REQUIRED)
run(${CC} -std=c11 -Wall -Werror ${CONSUMER}/main.c -o ${WORK}/pc-consumer ${flags})
set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
run(${WORK}/pc-consumer)
message(STATUS "installed tree (${LIBDIR}) serves both consumers")
