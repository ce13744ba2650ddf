#!/usr/bin/env bash
# The library and its whole suite on other Linux hosts, cross-built with
# Debian's cross compilers (cmake/linux-<host>.cmake): i386, 32-bit, whose
# programs the host runs itself; arm64; and s390x, 64-bit big-endian; the
# last two under qemu-user. Each is built against its own libxml2 from
# Debian's packages of that architecture (scripts/sysroot-linux.sh, unpacked
# under out/hosts/<host>/sysroot) and tested through CTest, with every
# program run through the build's runner: the library's tests, the C header
# programs, the install, the inspector and its tests, which compare its
# output with the expected texts, so the results are those of x86-64. A test
# that cannot run on a host is left out by its CMake condition, which says
# why. Warnings are errors.
#   scripts/test-hosts.sh [--library-only <host>[,<host>...]] [<host>...]
# Without hosts, all three. --library-only builds the hosts it names without
# the inspector (VZ_BUILD_TOOLS=OFF), so that only the library's tests run
# there. Each host's test count and times are listed at the end. Missing
# Debian packages are installed when run as root; otherwise they are listed.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: $0 [--library-only <host>[,<host>...]] [i386|arm64|s390x...]"
library_only=","
hosts=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --library-only)
      [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
      library_only=",$2,"
      shift 2 ;;
    i386|arm64|s390x) hosts+=("$1"); shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[[ ${#hosts[@]} -gt 0 ]] || hosts=(i386 arm64 s390x)

scripts/deps.sh --hosts
jobs=${VZ_JOBS:-$(nproc)}

summary=()
for host in "${hosts[@]}"; do
  dir=out/hosts/$host
  start=$SECONDS
  echo "== $host: the target's libxml2"
  scripts/sysroot-linux.sh "$host" "$dir/sysroot"

  tools=ON
  what="the whole suite"
  if [[ $library_only == *",$host,"* ]]; then
    tools=OFF
    what="the library's tests only"
  fi
  echo "== $host: cross build, $what"
  cmake -S . -B "$dir/build" -G Ninja --toolchain "$PWD/cmake/linux-$host.cmake" \
    -DCMAKE_SYSROOT="$PWD/$dir/sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON \
    -DVZ_BUILD_BENCH=OFF -DVZ_BUILD_TOOLS=$tools
  cmake --build "$dir/build" -j "$jobs"
  built=$SECONDS

  echo "== $host: tests"
  ctest --test-dir "$dir/build" -j "$jobs" --output-on-failure
  count=$(ctest --test-dir "$dir/build" --show-only | sed -n 's/^Total Tests: //p')
  summary+=("$host: $count tests passed, $what; build $((built - start)) s, tests $((SECONDS - built)) s")
done

echo "== all tests passed on the other hosts"
printf '  %s\n' "${summary[@]}"
