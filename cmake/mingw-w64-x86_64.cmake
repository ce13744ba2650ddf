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
find_program(VZ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VZ_WINE})
endif()
