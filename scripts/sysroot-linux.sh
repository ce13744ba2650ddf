#!/usr/bin/env bash
# Makes the target's own files for a Linux cross build: libxml2 with its
# headers and the libraries it loads (libicu72, liblzma5, zlib1g) and the
# ICU headers its headers include, from Debian's packages of that
# architecture, unpacked into a sysroot folder. The C and C++ runtimes come
# from Debian's cross compiler packages (/usr/<triple>), not from here.
#   scripts/sysroot-linux.sh <Debian architecture> <sysroot folder>
# e.g. scripts/sysroot-linux.sh s390x out/hosts/s390x/sysroot
#
# The packages come through apt-get with private package lists and a private
# cache beside the sysroot (<sysroot>/../apt), for that one architecture and
# from the system's own apt sources, and are unpacked with dpkg -x: neither
# the system's apt configuration nor its installed packages change, and no
# root is needed (installing libxml2-dev:<arch> beside the host's packages
# would fail anyway on a version skew of libc6). The sysroot is made again
# only when it is missing or incomplete, or when the host's libxml2-dev has
# another version (the target's libxml2 is taken at the same version).
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 <Debian architecture> <sysroot folder>" >&2
  exit 2
fi
arch=$1
mkdir -p "$2"
sysroot="$(cd "$2" && pwd)"
apt_dir="$(dirname "$sysroot")/apt"

# libxml2-dev's own dependencies, as apt-cache depends gives them, but
# libc6 (the cross compiler's) and icu-devtools (programs of the target).
packages=(libxml2 libxml2-dev libicu72 libicu-dev liblzma5 zlib1g)

version="$(dpkg-query -W -f='${Version}' libxml2-dev 2>/dev/null || true)"
if [[ -z "$version" ]]; then
  echo "sysroot-linux.sh: libxml2-dev is not installed; its version names the libxml2 to fetch" >&2
  exit 1
fi
stamp="libxml2-dev $version for $arch"
if [[ -f "$sysroot/.complete" && "$(cat "$sysroot/.complete")" == "$stamp" ]]; then
  exit 0
fi

rm -rf "$sysroot"
mkdir -p "$sysroot" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/debs"
apt_opts=(-o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=/dev/null" -o "APT::Sandbox::User=$(id -un)")
echo "sysroot-linux.sh: fetching Debian's ${packages[*]} for $arch" >&2
apt-get "${apt_opts[@]}" -qq update >&2
wanted=()
for p in "${packages[@]}"; do
  case $p in
    libxml2|libxml2-dev) wanted+=("$p=$version") ;;
    *) wanted+=("$p") ;;
  esac
done
rm -f "$apt_dir/debs"/*.deb
(cd "$apt_dir/debs" && apt-get "${apt_opts[@]}" -qq download "${wanted[@]}" >&2)
for deb in "$apt_dir/debs"/*.deb; do
  dpkg -x "$deb" "$sysroot"
done
if [[ ! -e "$sysroot/usr/include/libxml2/libxml/parser.h" ]]; then
  echo "sysroot-linux.sh: no libxml2 headers in the unpacked packages" >&2
  exit 1
fi
echo "$stamp" >"$sysroot/.complete"
