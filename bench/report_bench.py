#!/usr/bin/env python3
"""The report's benchmark: time and peak memory of `vzdecode report` over
large bundles (vz_mkdumps --bundle-mib) of 1, 8 and 64 MiB, in text, JSON and,
when the inspector has it, HTML; then the 8 MiB bundle as a folder and as a
.tar.gz (archives are read in memory).

    bench/report_bench.py [--bin DIR] [--core N] [--runs N] [--sizes 1,8,64]

runs the inspector pinned to one core (taskset), keeps the best of the runs
and prints a table of each run (MiB, form, seconds, MiB/s, peak RSS, output
bytes) and the ratios 8/1 and 64/8 of the time and of the peak memory less
the bytes read: linear growth shows as ratios near the ratio of the sizes.

    bench/report_bench.py --smoke [--bin DIR | --inspector FILE --mkdumps FILE]

makes the 1 MiB bundle and runs every form (and its .tar.gz) once, unpinned,
without a table's worth of runs: the check that the script still works. A
report that fails, or writes nothing, fails the script.

    bench/report_bench.py --memory-bound [--bin DIR | --inspector FILE --mkdumps FILE]

runs every form (and the text of its .tar.gz) once over the 64 MiB bundle,
unpinned, and fails when a run's peak RSS
is above MEMORY_FACTOR times the bytes read plus MEMORY_SLACK (the bound the
report's reading of a bundle keeps: its bytes once, and a small amount per
object).

The bundles are made in a temporary folder that is removed at the end.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

MIB = 1 << 20
MEMORY_FACTOR = 3
MEMORY_SLACK = 64 * MIB


def make_bundle(mkdumps, mib, folder):
    """Writes the bundle of `mib` MiB into `folder`; returns its bytes."""
    subprocess.run([mkdumps, "--bundle-mib", str(mib), folder], check=True)
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder))
    if not mib * MIB - 64 < size <= mib * MIB:
        sys.exit(f"report_bench: the bundle of {mib} MiB holds {size} bytes, not {mib} MiB less at most 63")
    return size


def make_tar_gz(folder, path):
    """A .tar.gz of the folder itself, members in name order."""
    with tarfile.open(path, "w:gz", compresslevel=1) as tar:
        name = os.path.basename(folder)
        for n in sorted(os.listdir(folder)):
            tar.add(os.path.join(folder, n), arcname=name + "/" + n)


def has_html(inspector):
    """Whether this inspector's report writes HTML (`--html FILE`)."""
    help_text = subprocess.run([inspector, "report", "--help"], capture_output=True, text=True).stdout
    return "--html" in help_text


def run_once(command, stdout_path, pin_core):
    """Runs the command with its standard output in a file; returns the
    seconds it took, its peak RSS in bytes and its exit status."""
    if pin_core is not None:
        command = ["taskset", "-c", str(pin_core)] + command
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return seconds, usage.ru_maxrss * 1024, child.returncode


def measure(inspector, form, bundle, work, runs, pin_core):
    """The best of `runs` runs of the report in `form`: seconds, the peak
    RSS (the largest of the runs) and the output bytes."""
    stdout_path = os.path.join(work, "report.out")
    html_path = os.path.join(work, "report.html")
    command = [inspector, "report"]
    if form == "json":
        command.append("--json")
    elif form == "html":
        command += ["--html", html_path]
    command.append(bundle)
    best, peak, output = None, 0, 0
    for _ in range(runs):
        seconds, rss, status = run_once(command, stdout_path, pin_core)
        output = os.path.getsize(html_path if form == "html" else stdout_path)
        if status != 0 or output == 0:
            sys.exit(f"report_bench: {' '.join(command)}: exit status {status}, {output} bytes written")
        best = seconds if best is None else min(best, seconds)
        peak = max(peak, rss)
    return best, peak, output


def ratio(a, b):
    return f"{a / b:6.2f}" if b > 0 else "     -"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default="out/rel/bin", help="the folder of vzdecode and vz_mkdumps")
    parser.add_argument("--inspector", help="the inspector (default: vzdecode in --bin)")
    parser.add_argument("--mkdumps", help="the bundle maker (default: vz_mkdumps in --bin)")
    parser.add_argument("--core", type=int, default=2, help="the core the inspector is pinned to")
    parser.add_argument("--runs", type=int, default=3, help="runs of each report; the best counts")
    parser.add_argument("--sizes", default="1,8,64", help="the bundles' MiB, comma-separated")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--smoke", action="store_true", help="the 1 MiB bundle, every form once, unpinned")
    mode.add_argument("--memory-bound", action="store_true", help="check the 64 MiB bundle's peak RSS")
    args = parser.parse_args()

    inspector = args.inspector or os.path.join(args.bin, "vzdecode")
    mkdumps = args.mkdumps or os.path.join(args.bin, "vz_mkdumps")
    sizes = [int(s) for s in args.sizes.split(",")]
    runs, pin_core, archive_mib = args.runs, args.core, 8
    if args.smoke:
        sizes, runs, pin_core, archive_mib = [1], 1, None, 1
    elif args.memory_bound:
        sizes, runs, pin_core, archive_mib = [64], 1, None, 64
    forms = ["text", "json"] + (["html"] if has_html(inspector) else [])

    work = tempfile.mkdtemp(prefix="vz-report-bench-")
    try:
        results = {}
        print(f"{'MiB':>4}  {'form':<12} {'seconds':>8} {'MiB/s':>8} {'peak RSS MiB':>13} {'output bytes':>13}")
        rows = [(mib, form) for mib in sizes for form in forms]
        bundles = {}
        for mib in sizes:
            folder = os.path.join(work, f"large{mib}")
            bundles[mib] = (folder, make_bundle(mkdumps, mib, folder))
        if archive_mib is not None:
            folder, read = bundles.get(archive_mib, (None, 0))
            if folder is None:
                folder = os.path.join(work, f"large{archive_mib}")
                read = make_bundle(mkdumps, archive_mib, folder)
            archive = folder + ".tar.gz"
            make_tar_gz(folder, archive)
            bundles[(archive_mib, "tar.gz")] = (archive, read)
            rows += [((archive_mib, "folder"), "text"), ((archive_mib, "tar.gz"), "text")]
            bundles[(archive_mib, "folder")] = (folder, read)
        failed = False
        for key, form in rows:
            bundle, read = bundles[key]
            seconds, peak, output = measure(inspector, form, bundle, work, runs, pin_core)
            results[(key, form)] = (seconds, peak, read)
            mib = key if isinstance(key, int) else key[0]
            label = form if isinstance(key, int) else f"{form} {key[1]}"
            print(f"{mib:>4}  {label:<12} {seconds:8.3f} {read / MIB / seconds:8.1f} {peak / MIB:13.1f} {output:13}")
            if args.memory_bound and peak > MEMORY_FACTOR * read + MEMORY_SLACK:
                print(f"report_bench: the {form} report of {read} bytes peaked at {peak} bytes of RSS, "
                      f"more than {MEMORY_FACTOR} x the bytes read + {MEMORY_SLACK // MIB} MiB")
                failed = True

        pairs = [(a, b) for a, b in zip(sizes, sizes[1:])]
        if pairs:
            print()
            print("ratios (time; peak RSS less the bytes read):")
            for form in forms:
                parts = []
                for a, b in pairs:
                    ta, pa, ra = results[(a, form)]
                    tb, pb, rb = results[(b, form)]
                    parts.append(f"{b}/{a} time {ratio(tb, ta)} memory {ratio(pb - rb, pa - ra)}")
                print(f"  {form:<5} " + "   ".join(parts))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
