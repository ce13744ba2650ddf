#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present
# (--runtime-only: those of scripts/run.sh; --windows: those of
# scripts/test-windows.sh; --hosts: those of scripts/test-hosts.sh).
# As root, installs what is missing with apt-get; otherwise lists it and fails.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-dev libxml2-dev pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libfmt-dev
          libarchive-dev binutils doxygen help2man abigail-tools)
# The Python package and its tests (python/): Debian's interpreter with cffi,
# pytest, hypothesis, mypy, venv for the pip install check, and Dask's
# distributed scheduler for the fleet example (examples/python/fleet.py).
packages+=(python3 python3-dev python3-cffi python3-setuptools python3-venv python3-pytest python3-hypothesis mypy
           python3-distributed)
# The bundle report's HTML page opened in a real browser
# (tests/tools/report_browser.py): headless Chromium, its WebDriver and
# Debian's Selenium for Python.
packages+=(chromium chromium-driver python3-selenium)
# The Debian packages (scripts/test-packages.sh): their build (no fakeroot:
# the packages build without root) and lintian.
packages+=(build-essential dpkg-dev debhelper lintian)
if [[ "${1:-}" == "--runtime-only" ]]; then
  packages=(cmake ninja-build g++ libxml2-dev pkg-config libcli11-dev nlohmann-json3-dev libfmt-dev libarchive-dev
            help2man)
fi
# The Windows build (scripts/test-windows.sh): the MinGW-w64 cross compilers
# and binutils, Wine, GoogleTest's sources, dpkg-source for libxml2's
# source package, the inspector's header-only libraries and the JSON
# library its tests compare its JSON with.
if [[ "${1:-}" == "--windows" ]]; then
  packages=(cmake ninja-build pkg-config dpkg-dev libxml2-dev g++-mingw-w64-x86-64-posix
            gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest
            libcli11-dev nlohmann-json3-dev libfmt-dev)
fi
# The other Linux hosts (scripts/test-hosts.sh): Debian's cross compilers
# for i386, arm64 and s390x, qemu-user for the last two, the loader and C++
# runtime of i386 programs (which the host runs itself), GoogleTest's
# sources, libxml2-dev (whose version names the target's libxml2), abidiff
# for the ABI check of the 64-bit hosts, the inspector's header-only
# libraries and help2man.
if [[ "${1:-}" == "--hosts" ]]; then
  packages=(cmake ninja-build pkg-config libxml2-dev g++-i686-linux-gnu g++-aarch64-linux-gnu
            g++-s390x-linux-gnu qemu-user libc6-i386 lib32stdc++6 googletest abigail-tools
            libcli11-dev nlohmann-json3-dev libfmt-dev help2man)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ "$(id -u)" -eq 0 ]]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing Debian packages: ${missing[*]}" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
