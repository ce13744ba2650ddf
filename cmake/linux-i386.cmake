# Cross build for 32-bit x86 Linux (Debian i386) with Debian's cross
# compilers, package g++-i686-linux-gnu. Its programs run on the host
# itself, with the loader and runtimes of Debian's libc6-i386 and
# lib32stdc++6. cmake/linux-cross.cmake says how to use it.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VZ_CROSS_TRIPLE i686-linux-gnu)
set(VZ_CROSS_MULTIARCH i386-linux-gnu)
set(VZ_CROSS_QEMU "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
