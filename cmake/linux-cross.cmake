# Cross build for Linux on another processor with Debian's cross compilers
# (packages g++-<triple>), read through one of the files that name the
# target: cmake/linux-i386.cmake, cmake/linux-arm64.cmake,
# cmake/linux-s390x.cmake. Those set
#   CMAKE_SYSTEM_PROCESSOR  the target processor
#   VZ_CROSS_TRIPLE         the compilers' prefix, and /usr/<triple> the C
#                           and C++ runtimes of Debian's cross packages
#   VZ_CROSS_MULTIARCH      Debian's multiarch folder name of the target
#   VZ_CROSS_QEMU           the qemu-user program that runs its programs, or
#                           empty where the host runs them itself
# and the sysroot comes on the command line:
#   cmake -S . -B out/hosts/s390x/build --toolchain cmake/linux-s390x.cmake \
#         -DCMAKE_SYSROOT=$PWD/out/hosts/s390x/sysroot
# It holds the target's libxml2, its headers and the libraries it loads, from
# Debian's packages of that architecture (scripts/sysroot-linux.sh). With it
# as the compilers' sysroot, the host's /usr/include and library folders are
# out of their sight; the runtimes of /usr/<triple> stay in it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VZ_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VZ_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VZ_CROSS_MULTIARCH})
if(NOT CMAKE_SYSROOT OR NOT IS_DIRECTORY "${CMAKE_SYSROOT}/usr/include/libxml2")
  message(FATAL_ERROR "CMAKE_SYSROOT must name the target's sysroot with libxml2 "
                      "(scripts/sysroot-linux.sh makes one); given: '${CMAKE_SYSROOT}'")
endif()

# Headers, libraries and packages of the target come from the sysroot, the
# runtimes' folder and the prefixes given in CMAKE_PREFIX_PATH (such as an
# install of this library, for its consumers), never from the host's;
# programs run at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${VZ_CROSS_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, asked where libxml2 is, answers from the target's package
# files (for this configure step only).
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/${VZ_CROSS_MULTIARCH}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")

# The libraries of the sysroot, for the programs that run: the ones the
# library loads (libxml2 and what it loads in turn), ahead of the caller's
# own library path.
set(vz_sysroot_libs "${CMAKE_SYSROOT}/usr/lib/${VZ_CROSS_MULTIARCH}:${CMAKE_SYSROOT}/lib/${VZ_CROSS_MULTIARCH}")
# The linker looks for the libraries that the libraries it links load in
# the sysroot's folders only: it is given those and the runtimes' folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${vz_sysroot_libs}:/usr/${VZ_CROSS_TRIPLE}/lib")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# Programs of the build and the tests run through cmake/linux-run.sh, which
# adds those libraries to the library path, and under qemu-user where the
# processor is another; qemu takes the target's loader and runtimes from
# /usr/<triple>.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/linux-run.sh ${vz_sysroot_libs})
if(VZ_CROSS_QEMU)
  find_program(VZ_QEMU ${VZ_CROSS_QEMU} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VZ_QEMU)
    message(FATAL_ERROR "${VZ_CROSS_QEMU} not found (Debian package qemu-user)")
  endif()
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${VZ_QEMU} -L /usr/${VZ_CROSS_TRIPLE})
endif()
