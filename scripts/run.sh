#!/usr/bin/env bash
# The main job: builds the library and the inspector, then decodes every
# bundled sample dump of examples/dumps as its manifest says. Extra arguments
# go to the inspector before the view (for example --json). With --json the
# whole run is one JSON document: {"runs": [{"command": ..., "output": ...}]},
# each output the inspector's own document; nothing else is printed on
# standard output. When the build fails, its output is shown. A manifest line
# with exit=<n> is a sample the inspector refuses: it is shown with its
# message, and the run fails only when its exit status is another.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --runtime-only

log=out/run-build.log
mkdir -p out
if ! { cmake -S . -B out/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF &&
       cmake --build out/run --target vzdecode_inspector; } >"$log" 2>&1; then
  echo "scripts/run.sh: the build failed; its output (also in $log):" >&2
  cat "$log" >&2
  exit 1
fi

inspector=out/run/bin/vzdecode
dumps=examples/dumps
json=0
for a in "$@"; do
  [[ "$a" == "--json" || "$a" == "-j" ]] && json=1
done

status=0
first=1
[[ $json -eq 1 ]] && printf '{\n"format_version": 2,\n"runs": ['
while read -r file args; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  expected=0
  if [[ "$args" =~ ^exit=([0-9]+)\ (.*)$ ]]; then
    expected=${BASH_REMATCH[1]}
    args=${BASH_REMATCH[2]}
  fi
  args=${args//\{\}/$dumps/$file}
  args=${args//\{dumps\}/$dumps}
  command="vzdecode${*:+ $*} $args"
  if [[ $json -eq 1 ]]; then
    quoted=${command//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    [[ $first -eq 1 ]] || printf ','
    first=0
    printf '\n{"command": "%s", "output":\n' "$quoted"
    rc=0
    # shellcheck disable=SC2086
    "$inspector" "$@" $args || rc=$?
    [[ $rc -eq $expected ]] || status=1
    printf '}'
  else
    echo "\$ $command"
    rc=0
    # shellcheck disable=SC2086
    "$inspector" "$@" $args || rc=$?
    [[ $rc -eq $expected ]] || status=1
    if [[ $rc -ne $expected ]]; then
      echo "(exit status $rc; this sample's is $expected)"
    elif [[ $expected -ne 0 ]]; then
      echo "(refused, as this sample should be: exit status $rc)"
    fi
    echo
  fi
done < "$dumps/manifest.txt"
[[ $json -eq 1 ]] && printf '\n]\n}\n'
exit "$status"
