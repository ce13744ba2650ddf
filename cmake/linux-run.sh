#!/bin/sh
# Runs a program of a Linux cross build (cmake/linux-cross.cmake) with the
# target's libraries of its sysroot ahead of the library path it was given:
#   linux-run.sh <library folders, ":" between> <program or emulator> [arguments...]
libs=$1
shift
LD_LIBRARY_PATH="$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec "$@"
