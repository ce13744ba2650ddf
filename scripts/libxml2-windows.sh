#!/usr/bin/env bash
# Builds libxml2 for 64-bit Windows as a static library, from Debian's own
# source package of the version installed here (libxml2-dev), with the MinGW
# cross compilers, and prints the prefix it is installed in. Debian ships no
# Windows build of it. The result is kept outside the tree, in
# ${VZ_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vzdecode-win}/libxml2-<version>,
# and built again only when that folder is missing or incomplete.
#
# The source comes through apt-get with a private source list (deb-src
# entries for the suites of this system's Debian entries) and private
# package lists, so the system's apt configuration is left as it is and no
# root is needed. Compiled with LIBXML_STATIC, as its users are, so that
# none of its functions is marked for export from the DLL it goes into.
# Built without iconv, zlib, lzma, HTTP, FTP, Python,
# programs and tests: the library parses a small local file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VZ_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vzdecode-win}"
jobs="${VZ_JOBS:-$(nproc)}"

version="$(dpkg-query -W -f='${Version}' libxml2-dev 2>/dev/null || true)"
if [[ -z "$version" ]]; then
  echo "libxml2-windows.sh: libxml2-dev is not installed; its version names the source to build" >&2
  exit 1
fi
prefix="$cache/libxml2-${version//[:~+]/_}"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-libxml2"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"

# deb-src twins of the Debian entries of this system's own release: deb822
# stanzas under /etc/apt/sources.list.d and one-line entries in
# /etc/apt/sources.list, whose suites are the release's codename or start
# with it (bookworm, bookworm-updates, bookworm-security).
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [[ -z "$codename" ]]; then
  echo "libxml2-windows.sh: no VERSION_CODENAME in /etc/os-release" >&2
  exit 1
fi
sources="$work/apt/sources.sources"
: >"$sources"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  awk -v codename="$codename" '
    function flush() {
      if (stanza != "" && deb && suite) { gsub(/Types:[^\n]*/, "Types: deb-src", stanza); printf "%s\n", stanza }
      stanza = ""; deb = 0; suite = 0
    }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    {
      stanza = stanza $0 "\n"
      if ($1 == "Types:") for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1
      if ($1 == "Suites:") for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) suite = 1
    }
    END { flush() }' "$f" >>"$sources"
done
list="$work/apt/sources.list"
: >"$list"
if [[ -f /etc/apt/sources.list ]]; then
  awk -v codename="$codename" '
    $1 == "deb" {
      n = 2; if ($2 ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
      suite = $(n + 1)
      if (suite == codename || index(suite, codename "-") == 1) { $1 = "deb-src"; print }
    }' /etc/apt/sources.list >"$list"
fi
if [[ ! -s "$sources" && ! -s "$list" ]]; then
  echo "libxml2-windows.sh: no Debian entry for $codename in the apt sources" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$work/apt/parts"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
          -o "APT::Sandbox::User=$(id -un)")
mkdir -p "$work/apt/parts"
cp "$sources" "$work/apt/parts/debian-src.sources"
echo "libxml2-windows.sh: fetching Debian's libxml2 $version source" >&2
apt-get "${apt_opts[@]}" -qq update >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source "libxml2=$version" >&2)
srcdir="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libxml2-*' | head -n 1)"
if [[ -z "$srcdir" || ! -f "$srcdir/CMakeLists.txt" ]]; then
  echo "libxml2-windows.sh: the unpacked source has no CMake build" >&2
  exit 1
fi

echo "libxml2-windows.sh: building it for Windows into $prefix" >&2
cmake -S "$srcdir" -B "$work/build" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DCMAKE_C_FLAGS=-DLIBXML_STATIC \
  -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_LZMA=OFF \
  -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_PYTHON=OFF \
  -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_MODULES=OFF >&2
cmake --build "$work/build" -j "$jobs" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
