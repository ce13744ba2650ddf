# Installs a build into a scratch prefix, then builds and runs a consumer
# once through find_package(vzdecode) and once through pkg-config, and runs
# the installed inspector (when the build has it) as it is, without help
# finding the library.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch> -DCONSUMER=<consumer source>
#         -DGENERATOR=<generator> [-DLIBDIR=<library folder, default lib>]
#         [-DDUMPS=<sample dumps>] [-DEXTRA_FILES=<installed files, "|" between>]
#         [-DTOOLCHAIN=<toolchain file> -DEMULATOR=<runner> -DCC=<C compiler>]
#         -P run.cmake
# With TOOLCHAIN (a Windows cross build), the consumers are built with that
# toolchain and the C compiler CC, and every program runs through EMULATOR;
# the DLL is copied beside each consumer, where Windows looks for it.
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
if(TOOLCHAIN)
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

# The installed inspector starts from the installed tree alone.
if(EXISTS ${inspector})
  unset(ENV{LD_LIBRARY_PATH})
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

# find_package
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain --toolchain ${TOOLCHAIN})
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/cmake-build -G ${GENERATOR} ${toolchain} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
if(TOOLCHAIN)
  file(COPY ${prefix}/bin/vzdecode.dll DESTINATION ${WORK}/cmake-build)
  file(COPY ${prefix}/bin/vzdecode.dll DESTINATION ${WORK})
endif()
run(${EMULATOR} ${WORK}/cmake-build/consumer${exe})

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
run(${CC} -std=c11 -Wall -Werror ${CONSUMER}/main.c -o ${WORK}/pc-consumer${exe} ${flags})
set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
run(${EMULATOR} ${WORK}/pc-consumer${exe})
message(STATUS "installed tree (${LIBDIR}) serves both consumers")
