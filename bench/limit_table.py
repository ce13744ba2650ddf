#!/usr/bin/env python3
"""The limit benchmarks' table from Google Benchmark JSON output.

Run a program with repetitions and JSON output, e.g. through the shared library:
    taskset -c 14 out/release/bin/vz_bench_so --benchmark_filter=Limit \\
        --benchmark_repetitions=5 --benchmark_out=so.json --benchmark_out_format=json
then: bench/limit_table.py so.json [objects.json]
Each row: the median of the repetitions' ratios (library time over bare
time), their lowest and highest, and the median library and bare times per
call. The bare side is the floor library's function for the constant-time
calls and the enclosure getters and summary ("floor"), an empty exported call
for the two measured against one ("empty"), and a bare loop in the program
otherwise ("loop"). With a second file its median ratio is shown beside.
"""
import json
import re
import statistics
import sys

# The pairs whose bare side is a function of the floor library (floor.cpp).
FLOOR = re.compile(
    r"BM_Limit(Count(RebuildProgress|RCProgress|MigrationProg|EventInfo|UPSStatus|Stats|PerfStats|ISCSI\w+|MutNode|"
    r"Portal|LinkAggr|VLAN|Chap|NodeInfo|LMMEntry)|Locate(ISCSISessionData|BufferInitiator|MutNodeRecord|PortalRecord|"
    r"LinkAggrRecord|VLANRecord|ChapRecord|UPSStatus|PerfStats)|Encl\w+|TextVoltageSensorLocation)\b")
EMPTY = re.compile(r"BM_Limit(CountLogDrvInfoO1|StringRAIDLevel|Word/\w+)")


def load(path):
    rows = {}
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") != "iteration" or "ratio" not in b:
                continue
            name = b["run_name"].replace("/manual_time", "")
            rows.setdefault(name, []).append(b)
    return rows


def main():
    first = load(sys.argv[1])
    second = load(sys.argv[2]) if len(sys.argv) > 2 else {}
    head = f"{'benchmark':58} {'against':7} {'ratio':>6} {'low':>6} {'high':>6} {'lib ns':>9} {'bare ns':>9}"
    print(head + (f" {'other':>6}" if second else ""))
    for name, runs in first.items():
        ratios = [r["ratio"] for r in runs]
        kind = "floor" if FLOOR.match(name) else "empty" if EMPTY.match(name) else "loop"
        line = (f"{name:58} {kind:7} {statistics.median(ratios):6.3f} {min(ratios):6.3f} {max(ratios):6.3f} "
                f"{statistics.median(r['lib_ns'] for r in runs):9.2f} {statistics.median(r['bare_ns'] for r in runs):9.2f}")
        if second:
            other = second.get(name)
            line += f" {statistics.median(r['ratio'] for r in other):6.3f}" if other else "      -"
        print(line)


if __name__ == "__main__":
    main()
