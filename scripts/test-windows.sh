#!/usr/bin/env bash
# The Windows build: vzdecode.dll with its import library, the inspector as
# vzdecode.exe and the tests, cross-built with Debian's MinGW-w64 compilers
# (cmake/mingw-w64-x86_64.cmake) against a static libxml2 built from
# Debian's source package (scripts/libxml2-windows.sh, cached outside the
# tree), then tested through CTest under Wine: the export table against
# abi/*.txt, the GoogleTest programs (one test each), the C header program,
# the inspector over every sample dump and the install for MinGW consumers.
# Warnings are errors. Missing Debian packages are installed when run as
# root; otherwise they are listed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --windows

jobs=${VZ_JOBS:-$(nproc)}
build=out/windows

echo "== libxml2 for Windows"
libxml2=$(VZ_JOBS=$jobs scripts/libxml2-windows.sh)

echo "== Wine"
# A Wine prefix of the build's own, quiet, with one wineserver kept running
# for the whole run (the build runs programs too), so each program starts
# without setting Wine up anew.
# Wine's programs start without address randomization, as the build and
# the tests run them (cmake/mingw-w64-x86_64.cmake says why).
wine=(/usr/lib/wine/wine64)
if setarch x86_64 -R true 2>/dev/null; then
  wine=(setarch x86_64 -R /usr/lib/wine/wine64)
fi
wineserver=/usr/lib/wine/wineserver64
export WINEDEBUG=-all
export WINEPREFIX="$PWD/out/windows-wine"
export WINEDLLOVERRIDES="mscoree,mshtml="   # no .NET or Gecko installer prompts
mkdir -p "$WINEPREFIX"
"$wineserver" -p 2>/dev/null || true   # (already running for this prefix: kept)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# Wine's own services start here, with no terminal or pipe of a test: they
# stay as long as the wineserver does and would hold a test's output open.
"${wine[@]}" wineboot --init </dev/null >/dev/null 2>&1 || { echo "wineboot --init failed" >&2; exit 1; }
# A crashing program ends with its exception code, not by way of Wine's
# debugger, which would end it with status 0.
"${wine[@]}" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
  /v Debugger /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1 || { echo "wine reg add failed" >&2; exit 1; }

echo "== cross build"
cmake -S . -B "$build" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON -DVZ_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$libxml2"
cmake --build "$build" -j "$jobs"

echo "== tests under Wine"
# No test reads the terminal: with one as standard input, Wine would start
# a console host beside every program, holding the test's output too.
ctest --test-dir "$build" -j "$jobs" --output-on-failure </dev/null

echo "== all Windows tests passed"
