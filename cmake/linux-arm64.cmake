# Cross build for 64-bit ARM Linux (Debian arm64) with Debian's cross
# compilers, package g++-aarch64-linux-gnu. Its programs run under
# qemu-user. cmake/linux-cross.cmake says how to use it.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VZ_CROSS_TRIPLE aarch64-linux-gnu)
set(VZ_CROSS_MULTIARCH aarch64-linux-gnu)
set(VZ_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
