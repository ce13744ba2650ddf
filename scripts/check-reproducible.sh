#!/usr/bin/env bash
# Builds the library and the inspector twice from this source, as a packager
# does (RelWithDebInfo, no tests or benchmarks, the default compiler), in two
# folders of different absolute paths and lengths, under umask 022 and then
# 077, the second started after the first has finished; installs each with
# DESTDIR into its own root, and checks that both roots hold the same entries,
# every file with the same bytes and mode, every link with the same target.
# (Folders are compared by presence: those an install creates on its way take
# the installer's umask, as mkdir -p's do. The C reference, built only on
# request, is left out.)
# On a difference it names the files and, for programs and libraries, shows
# the strings found in one build only, among all and among the debug strings
# (readelf -p .debug_str, .debug_line_str).
#   scripts/check-reproducible.sh [<build folder>]
# With a build folder (configured RelWithDebInfo with the tools, as CI's
# plain build is, and built), that build is the first one and only the
# second is made. VZ_JOBS: build jobs, default nproc.
set -euo pipefail
reuse=""
if [ $# -gt 0 ]; then
  reuse=$(cd "$1" && pwd)
fi
cd "$(dirname "$0")/.."
src=$PWD
jobs=${VZ_JOBS:-$(nproc)}
work=$src/out/reproducible
first=$work/a
second=$work/second-build-in-a-longer-folder

build() {  # build <folder> <umask>
  local dir=$1
  (
    umask "$2"
    cmake -S "$src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_WERROR=ON \
      -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF -DVZ_BUILD_TOOLS=ON >/dev/null
    cmake --build "$dir/build" -j "$jobs" >/dev/null
    DESTDIR=$dir/root cmake --install "$dir/build" >/dev/null
  )
}

# Every entry under a root, one line each: path, type, and the mode of a file
# or the target of a link.
listing() {
  (cd "$1" && find . -mindepth 1 \( -type d -printf '%P d\n' \) -o \( -type l -printf '%P l %l\n' \) -o -printf '%P %y %m\n' | LC_ALL=C sort)
}

# The strings of a debug section, without their offsets, sorted.
debug_strings() {
  readelf -p "$1" "$2" 2>/dev/null | sed -n 's/^ *\[ *[0-9a-f]*\] *//p' | LC_ALL=C sort
}

rm -rf "$work"
if [ -n "$reuse" ]; then
  mkdir -p "$first"
  DESTDIR=$first/root cmake --install "$reuse" >/dev/null
else
  build "$first" 022
fi
build "$second" 077
# The C reference is installed only by a build that made it (the first one,
# when it is CI's plain build): it goes, with the folders only it filled.
for root in "$first/root" "$second/root"; do
  find "$root" -depth -path '*/doc/vzdecode/reference' -exec rm -rf {} +
  find "$root" -depth -mindepth 1 -type d -empty -delete
done

status=0
if ! diff -u <(listing "$first/root") <(listing "$second/root") >"$work/listing.diff"; then
  echo "check-reproducible: the installed trees differ in files, modes or links:"
  cat "$work/listing.diff"
  status=1
fi
while read -r path type _; do
  [ "$type" = f ] || continue
  a=$first/root/$path b=$second/root/$path
  [ -f "$b" ] || continue
  if ! cmp -s "$a" "$b"; then
    echo "check-reproducible: $path differs between the two builds"
    status=1
    if readelf -h "$a" >/dev/null 2>&1; then
      echo "  its strings only in the first (<) or the second (>) build:"
      diff <(strings -a -n 6 "$a" | LC_ALL=C sort) <(strings -a -n 6 "$b" | LC_ALL=C sort) | grep '^[<>]' | head -n 20 || true
      for section in .debug_str .debug_line_str; do
        echo "  strings of $section only in the first (<) or the second (>) build:"
        diff <(debug_strings "$section" "$a") <(debug_strings "$section" "$b") | grep '^[<>]' | head -n 20 || true
      done
    else
      diff "$a" "$b" | head -n 20 || true
    fi
  fi
done < <(listing "$first/root")
if [ "$status" -ne 0 ]; then
  echo "check-reproducible: the builds are kept in $work"
  exit 1
fi
echo "check-reproducible: $(listing "$first/root" | wc -l) installed entries identical in two builds"
rm -rf "$work"
