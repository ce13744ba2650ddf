#!/usr/bin/env bash
# Builds everything and passes every test: a plain build (gcc) with the C
# reference, the library alone as a packager builds it, a check that a second
# build in another folder installs the same bytes, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer with the libFuzzer targets
# (clang), whose tests include a short run of every fuzz target, then a build
# under ThreadSanitizer (clang, no fuzzing) that runs the suite with its test
# of calls from many threads at once. Between them, the Debian packages are
# built, checked with lintian and tried out unpacked into a scratch root
# (scripts/test-packages.sh). Warnings are errors in all. Missing
# Debian packages are installed when run as root; otherwise they are listed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
fuzz_seconds=${VZ_FUZZ_SECONDS:-5}

echo "== plain build and tests"
cmake -S . -B out/plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON
cmake --build out/plain -j "$jobs"
cmake --build out/plain --target docs   # the C reference; fails on an undocumented export
ctest --test-dir out/plain -j "$jobs" --output-on-failure

echo "== the library alone, as a packager builds it: no tests, tools or benchmarks, a multiarch library folder"
cmake -S . -B out/alone -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON \
  -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_TOOLS=OFF -DVZ_BUILD_BENCH=OFF -DCMAKE_INSTALL_LIBDIR=lib/x86_64-linux-gnu
cmake --build out/alone -j "$jobs"
cmake -DBUILD_DIR=out/alone -DWORK="$PWD/out/alone-install" -DCONSUMER="$PWD/tests/install/consumer" \
  -DGENERATOR=Ninja -DLIBDIR=lib/x86_64-linux-gnu -P tests/install/run.cmake

echo "== the Python package, installed with pip into a virtual environment against that install"
rm -rf out/venv python/build
/usr/bin/python3 -m venv --system-site-packages out/venv
VZDECODE_PREFIX="$PWD/out/alone-install/prefix" out/venv/bin/pip install -q --no-build-isolation ./python
(cd out && VZ_INSPECTOR="$PWD/plain/bin/vzdecode" venv/bin/python -m pytest -q -p no:cacheprovider ../python/tests)

echo "== reproducible: the plain build's installed files against a second build in another folder under umask 077"
VZ_JOBS="$jobs" scripts/check-reproducible.sh out/plain

echo "== the Debian packages: built, clean under lintian, unpacked and used by the consumers"
VZ_JOBS="$jobs" scripts/test-packages.sh out/plain

echo "== sanitizer build, tests and fuzz smoke (${fuzz_seconds}s per target)"
cmake -S . -B out/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_SANITIZE=ON -DVZ_FUZZ=ON -DVZ_WERROR=ON -DVZ_BUILD_BENCH=OFF -DVZ_FUZZ_SECONDS="$fuzz_seconds"
cmake --build out/sanitize -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir out/sanitize -j "$jobs" --output-on-failure

echo "== ThreadSanitizer build and tests"
cmake -S . -B out/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_TSAN=ON -DVZ_WERROR=ON -DVZ_BUILD_BENCH=OFF
cmake --build out/tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir out/tsan -j "$jobs" --output-on-failure

echo "== all tests passed"
