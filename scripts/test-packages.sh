#!/usr/bin/env bash
# Checks first that debian/libvzdecode1.symbols lists exactly the names of
# abi/*.txt (as scripts/debian-symbols.cmake writes it). Then builds the
# Debian packages (debian/) from this source as a packager does, without
# their test run (the suites have run already), and the source package;
# checks both with lintian, which must report no error and no warning;
# unpacks the packages into a scratch root with dpkg -x and checks there that
#  - the packaged library exports exactly the names of abi/*.txt, in their
#    version node;
#  - the documentation package holds the C reference;
#  - a consumer builds and runs against the root through find_package and
#    through pkg-config, and the unpacked inspector runs (debian/tests/consumers,
#    the packages' autopkgtest, pointed at the root);
#  - the unpacked inspector decodes every sample dump exactly as the plain
#    build's inspector does, as text and as JSON.
# Nothing is installed on this machine.
#   scripts/test-packages.sh [<plain build folder, default out/plain>]
# VZ_JOBS: build jobs, default nproc. The packages, the build's log and the
# root are kept under out/deb.
set -euo pipefail
plain=${1:-out/plain}
cd "$(dirname "$0")/.."
src=$PWD
plain=$(cd "$plain" && pwd)
jobs=${VZ_JOBS:-$(nproc)}
work=$src/out/deb
version=$(dpkg-parsechangelog -S Version)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
node=$(sed -n "s/^set(VZ_ABI_VERSION_NODE \(.*\))$/\1/p" cmake/AbiNames.cmake)

rm -rf "$work"
mkdir -p "$work"

echo "-- the symbols file against abi/*.txt"
cmake -DOUT="$work/libvzdecode1.symbols" -P scripts/debian-symbols.cmake
if ! diff -u debian/libvzdecode1.symbols "$work/libvzdecode1.symbols"; then
  echo "test-packages: debian/libvzdecode1.symbols is not what abi/*.txt gives;" \
       "write it again with: cmake -P scripts/debian-symbols.cmake" >&2
  exit 1
fi

# The source as its release holds it: the tracked files and the new ones
# git does not ignore, without build folders or the repository (outside a
# git checkout, everything but out/).
tree=$work/src/vzdecode-$version
mkdir -p "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e "$f" || -L "$f" ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$tree"
else
  tar --exclude=./out -cf - . | tar -xf - -C "$tree"
fi

echo "-- the source package"
(cd "$work/src" && dpkg-source -b "vzdecode-$version" >/dev/null)

echo "-- dpkg-buildpackage -b ($jobs jobs; log in out/deb/build.log)"
start=$SECONDS
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc) \
     >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log" >&2
  echo "test-packages: the package build failed; its log: $work/build.log" >&2
  exit 1
fi
echo "   built in $((SECONDS - start)) s: $(cd "$work/src" && echo *.deb)"

echo "-- lintian"
changes=$(echo "$work"/src/vzdecode_"$version"_*.changes)
lintian --fail-on error,warning --info "$work/src/vzdecode_$version.dsc" "$changes"

echo "-- unpacked into out/deb/root"
root=$work/root
for deb in "$work"/src/*.deb; do
  dpkg -x "$deb" "$root"
done
if [[ ! -f "$root/usr/share/doc/vzdecode/reference/index.html" ]]; then
  echo "test-packages: vzdecode-doc holds no C reference (usr/share/doc/vzdecode/reference/index.html)" >&2
  exit 1
fi
cmake -DLIB="$root/usr/lib/$multiarch/libvzdecode.so.1" -DABI_DIR="$src/abi" -DVERSION_NODE="$node" \
  -P tests/check_exports.cmake
AUTOPKGTEST_TMP=$work/autopkgtest VZ_PACKAGE_ROOT=$root debian/tests/consumers
for mode in "" --json; do
  VZ_INSPECTOR="$plain/bin/vzdecode" scripts/run.sh $mode >"$work/plain.out" 2>&1
  LD_LIBRARY_PATH=$root/usr/lib/$multiarch VZ_INSPECTOR="$root/usr/bin/vzdecode" scripts/run.sh $mode \
    >"$work/packaged.out" 2>&1
  if ! diff -u "$work/plain.out" "$work/packaged.out" >"$work/inspector.diff"; then
    head -n 40 "$work/inspector.diff"
    echo "test-packages: the packaged inspector decodes the sample dumps${mode:+ ($mode)} otherwise than $plain" >&2
    exit 1
  fi
done
echo "-- the packages serve both consumers; the packaged inspector decodes every sample as the plain build's does"
