# Cross build for IBM Z Linux (Debian s390x), a big-endian 64-bit host, with
# Debian's cross compilers, package g++-s390x-linux-gnu. Its programs run
# under qemu-user. cmake/linux-cross.cmake says how to use it.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VZ_CROSS_TRIPLE s390x-linux-gnu)
set(VZ_CROSS_MULTIARCH s390x-linux-gnu)
set(VZ_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
