# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (packages
# g++-mingw-w64-x86-64-posix and gcc-mingw-w64-x86-64-posix: the POSIX thread
# model, whose libstdc++ has std::thread and std::call_once). Programs built
# here run under Wine (wine64) for the tests.
#   cmake -S . -B out/windows --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VZ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VZ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VZ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VZ_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${VZ_MINGW_TRIPLE}-objdump)

# Libraries and headers of the target come from the MinGW tree and from the
# prefixes given in CMAKE_PREFIX_PATH (libxml2, built for Windows by
# scripts/libxml2-windows.sh), never from the host's; programs run at build
# time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${VZ_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes (libgcc, libstdc++, winpthreads) are linked into
# every DLL and program, so they need nothing beyond the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Tests run their programs under Wine; its 64-bit loader is not on PATH in
# Debian's wine64 package.
#
# Debian's Wine comes without its preloader, the part of Wine that keeps the
# fixed addresses of Windows free before Linux lays out the process. With
# address randomization the C heap of Wine's loader starts anywhere in the
# gigabyte above it, and now and then (about one start in 5000) it covers the
# page at 0x7ffe0000 where Windows' shared user data must be mapped: Wine then
# ends at once with status 1, and with WINEDEBUG=-all without a word ("failed
# to map the shared user data"). Without randomization (setarch -R, inherited
# by every process Wine starts) the heap starts just past the loader, far
# below that page, on every start. A system that refuses to turn it off (a
# container's seccomp profile may) is warned about.
find_program(VZ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(VZ_SETARCH setarch NO_CMAKE_FIND_ROOT_PATH)
if(VZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VZ_WINE})
  set(vz_fixed_layout 1)
  if(VZ_SETARCH)
    execute_process(COMMAND ${VZ_SETARCH} x86_64 -R true RESULT_VARIABLE vz_fixed_layout OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(vz_fixed_layout EQUAL 0)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VZ_SETARCH} x86_64 -R ${VZ_WINE})
  else()
    # (This file is read more than once a configure: one warning.)
    get_property(vz_warned GLOBAL PROPERTY VZ_WINE_LAYOUT_WARNED)
    if(NOT vz_warned AND NOT CMAKE_IN_TRY_COMPILE)
      set_property(GLOBAL PROPERTY VZ_WINE_LAYOUT_WARNED 1)
      message(WARNING "Programs run under Wine with address randomization (setarch x86_64 -R is missing "
                      "or refused here): now and then one of them ends at start with status 1 and no output")
    endif()
  endif()
endif()
