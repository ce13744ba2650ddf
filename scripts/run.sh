#!/usr/bin/env bash
# The main job: builds the library and the inspector, then decodes every
# bundled sample dump of examples/dumps as its manifest says. Extra arguments
# go to the inspector before the subcommand (for example --json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --runtime-only

cmake -S . -B out/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
cmake --build out/run --target vzdecode_inspector >/dev/null

inspector=out/run/bin/vzdecode
dumps=examples/dumps
status=0
while read -r file args; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  args=${args//\{\}/$dumps/$file}
  args=${args//\{dumps\}/$dumps}
  echo "\$ vzdecode${*:+ $*} $args"
  # shellcheck disable=SC2086
  "$inspector" "$@" $args || status=1
  echo
done < "$dumps/manifest.txt"
exit "$status"
