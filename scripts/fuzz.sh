#!/usr/bin/env bash
# Long fuzzing: builds every fuzz target under AddressSanitizer and
# UndefinedBehaviorSanitizer with libFuzzer (clang) in out/fuzz, then runs all
# of them at once for the given seconds (default 600), sharing the cores out
# among them. Each target's corpus lives outside the tree, under
# ${VZ_FUZZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vzdecode-fuzz}/<target>,
# starts from the seed corpus and the regression seeds, grows from run to run
# and is merged down to the inputs that add coverage at the end.
# Prints per target the executions and any finding; a finding is minimised
# and the commands that keep it as a regression seed are printed.
# VZ_FUZZ_JOBS caps the cores used (all by default). Exit status 1 when a
# target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-600}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi
cores=${VZ_FUZZ_JOBS:-$(nproc)}
cache=${VZ_FUZZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vzdecode-fuzz}
build=out/fuzz

scripts/deps.sh
echo "== building the fuzz targets in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_SANITIZE=ON -DVZ_FUZZ=ON -DVZ_WERROR=ON \
  -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_TOOLS=OFF -DVZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$cores" >/dev/null

# Every fuzzer binary of the build: a new fuzz/<name>_fuzz.cpp is found here
# without a change to this script.
mapfile -t fuzzers < <(find "$build/fuzz" -maxdepth 1 -type f -name '*_fuzzer' -perm -u+x | sort)
if [[ ${#fuzzers[@]} -eq 0 ]]; then
  echo "no fuzz targets built" >&2
  exit 1
fi
targets=${#fuzzers[@]}
workers=$(( cores / targets ))
(( workers < 1 )) && workers=1

run=$(mktemp -d "${TMPDIR:-/tmp}/vzdecode-fuzz.XXXXXX")
trap 'rm -rf "$run"' EXIT
echo "== $targets targets, $workers worker(s) each on $cores cores, ${seconds}s; corpora in $cache"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
pids=()
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer" _fuzzer)
  corpus=$cache/$name
  mkdir -p "$corpus" "$run/$name"
  inputs=("$build/fuzz/corpus/$name")
  [[ -d fuzz/regressions/$name ]] && inputs+=("fuzz/regressions/$name")
  for ((w = 0; w < workers; ++w)); do
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$run/$name/" "$corpus" "${inputs[@]}" >"$run/$name/log.$w" 2>&1 &
    pids+=($!)
  done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || true; done

echo "== results"
report=$run/report
printf '%-24s %14s %8s  %s\n' target executions corpus finding >"$report"
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer" _fuzzer)
  corpus=$cache/$name
  execs=$(cat "$run/$name"/log.* | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')

  # Merge the grown corpus down to the inputs that add coverage.
  merged=$run/$name/merged
  mkdir -p "$merged"
  if "$fuzzer" -merge=1 -timeout=10 -rss_limit_mb=2048 "$merged" "$corpus" >"$run/$name/merge.log" 2>&1; then
    rm -rf "$corpus" && mv "$merged" "$corpus"
  fi
  inputs=$(find "$corpus" -type f | wc -l)

  mapfile -t found < <(find "$run/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
                        -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | sort)
  if [[ ${#found[@]} -eq 0 ]]; then
    printf '%-24s %14s %8s  %s\n' "$name" "$execs" "$inputs" none >>"$report"
    continue
  fi
  status=1
  printf '%-24s %14s %8s  %s\n' "$name" "$execs" "$inputs" "${#found[@]} finding(s), below" >>"$report"
  mkdir -p "$cache/findings/$name"
  cp "$run/$name"/log.* "$cache/findings/$name/"
  echo "-- $name (logs in $cache/findings/$name)"
  grep -h -m1 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$run/$name"/log.* | sed 's/^/   /' || true
  for f in "${found[@]}"; do
    kind=$(basename "$f" | cut -d- -f1)
    small=$cache/findings/$name/$(basename "$f")
    "$fuzzer" -minimize_crash=1 -max_total_time=60 -timeout=10 -exact_artifact_path="$small" "$f" \
      >"$run/$name/minimise.log" 2>&1 || true
    [[ -s "$small" ]] || cp "$f" "$small"
    echo "   $kind input, minimised to $(stat -c %s "$small") bytes: $small"
    echo "   reproduce: $root/$fuzzer $small"
    echo "   keep it as a regression seed, named after what it catches (fuzz_replay_$name replays it in every build):"
    echo "     mkdir -p $root/fuzz/regressions/$name && cp $small $root/fuzz/regressions/$name/<what-it-catches>"
  done
done
cat "$report"
exit "$status"
