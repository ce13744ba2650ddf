#!/usr/bin/env bash
# The main job: builds the library and the inspector, then decodes every
# bundled sample dump of examples/dumps as its manifest says, and reports on
# each sample support bundle of examples/bundles (text, and an HTML page in
# out/run/reports whose path it prints). Extra arguments
# go to the inspector before the view (for example --json). With --json the
# whole run is one JSON document: {"runs": [{"command": ..., "output": ...}]},
# each output the inspector's own document; nothing else is printed on
# standard output. When the build fails, its output is shown. A manifest
# line whose arguments open with "exit=<n>" holds a dump the inspector
# refuses: the run is as expected when it ends with that status.
# VZ_INSPECTOR: an inspector built already, to run in place of building one
# (scripts/test-packages.sh compares a packaged inspector with the plain
# build's this way).
set -euo pipefail
cd "$(dirname "$0")/.."

inspector=${VZ_INSPECTOR:-}
if [[ -z "$inspector" ]]; then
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
fi
dumps=examples/dumps
json=0
for a in "$@"; do
  [[ "$a" == "--json" || "$a" == "-j" ]] && json=1
done

status=0
first=1
[[ $json -eq 1 ]] && printf '{\n"format_version": 3,\n"runs": ['
# Runs the inspector with the script's arguments, then the words of $2,
# and expects exit status $1.
extra=("$@")
run_one() {
  local expected=$1 args=$2 command rc quoted
  command="vzdecode${extra[*]:+ ${extra[*]}} $args"
  if [[ $json -eq 1 ]]; then
    quoted=${command//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    [[ $first -eq 1 ]] || printf ','
    first=0
    printf '\n{"command": "%s", "output":\n' "$quoted"
    rc=0
    # shellcheck disable=SC2086
    "$inspector" ${extra[@]+"${extra[@]}"} $args || rc=$?
    [[ $rc -eq $expected ]] || status=1
    printf '}'
  else
    echo "\$ $command"
    rc=0
    # shellcheck disable=SC2086
    "$inspector" ${extra[@]+"${extra[@]}"} $args || rc=$?
    [[ $rc -eq $expected ]] || status=1
    if [[ $rc -ne $expected ]]; then
      echo "(exit status $rc, expected $expected)"
    elif [[ $expected -ne 0 ]]; then
      echo "(exit status $rc: a sample the inspector refuses, as expected)"
    fi
    echo
  fi
}
while read -r file args; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  expected=0
  if [[ "$args" == exit=* ]]; then
    expected=${args%% *}
    expected=${expected#exit=}
    args=${args#* }
  fi
  args=${args//\{\}/$dumps/$file}
  args=${args//\{dumps\}/$dumps}
  run_one "$expected" "$args"
done < "$dumps/manifest.txt"
# The sample support bundles' reports, each also as its HTML page in
# out/run/reports (named in the text run; a JSON run names it in its command).
pages=out/run/reports
mkdir -p "$pages"
for bundle in examples/bundles/*/; do
  bundle=${bundle%/}
  page=$pages/${bundle##*/}.html
  run_one 0 "report --html $page $bundle"
  [[ $json -eq 1 ]] || printf 'HTML page of %s: %s\n\n' "$bundle" "$page"
done
[[ $json -eq 1 ]] && printf '\n]\n}\n'
exit "$status"
