"""A fleet's dumps into one table, decoded in parallel by Dask's distributed
scheduler: on the cores of this machine, or on the workers of a Dask cluster
of many machines, with the same code.

    python3 fleet.py ROOT                          # a local cluster of this machine's cores
    python3 fleet.py ROOT --workers 4              # ... of 4 worker processes
    python3 fleet.py ROOT --scheduler tcp://head:8786   # a running cluster's scheduler
    python3 fleet.py ROOT --serial                 # one process, no Dask
    python3 fleet.py ROOT --json                   # the table as JSON

ROOT is a folder tree with one folder per subsystem (any depth): a folder
that holds an event log `events.bin` or a physical drive list `pd_info.bin`
is a subsystem, named by its path below ROOT. Per subsystem the table has
its drives by state (the library's one-word status), its events by class,
and its newest critical event.

Event records carry no severity and no time stamp of their own: which
classes count as critical is the site's choice (--critical, the physical
drive classes by default), and the stamp is the u32 at the record offset the
site's firmware keeps it (--stamp-offset, 0 as in the sample dumps). The
newest critical event is the one with the highest stamp (the later in the log
on a tie).

A task decodes a batch of subsystems (--batch, 50) and reads their dumps
itself, so on a cluster ROOT must be a path every worker sees (a shared file
system), and every worker needs the vzdecode package (and this file, which
--scheduler sends to the workers).
"""
from __future__ import annotations

import argparse
import json
import sys
from collections import Counter
from pathlib import Path
from typing import Any, Optional, Sequence

import vzdecode
from vzdecode import activity, phydrv

EVENTS = "events.bin"
DRIVES = "pd_info.bin"
#: The physical drive event classes: what --critical means by default.
DEFAULT_CRITICAL = frozenset({13, 16})


def subsystems(root: Path) -> list[Path]:
    """The folders below root (root itself too) that hold a dump, sorted."""
    found = {p.parent for name in (EVENTS, DRIVES) for p in root.rglob(name) if p.is_file()}
    return sorted(found)


def decode_subsystem(folder: str, name: str, critical: frozenset[int] = DEFAULT_CRITICAL,
                     stamp_offset: int = 0) -> dict[str, Any]:
    """One row of the table: the subsystem's drives by state, events by class
    and newest critical event (None without one). A dump the library refuses
    is named under "refused" with the library's code name."""
    row: dict[str, Any] = {"subsystem": name, "drives": {}, "events": {}, "newest_critical": None, "refused": {}}
    events = Path(folder, EVENTS)
    drives = Path(folder, DRIVES)
    if drives.is_file():
        try:
            row["drives"] = dict(sorted(Counter(d.status_text for d in phydrv.drives(drives.read_bytes())).items()))
        except vzdecode.Error as e:
            row["refused"][DRIVES] = e.name
    if events.is_file():
        try:
            classes: Counter[int] = Counter()
            newest: Optional[tuple[int, int, Any]] = None
            for index, event in enumerate(activity.events(events.read_bytes())):
                cls = event.event_class
                assert cls is not None  # an event view holds its whole record
                classes[cls] += 1
                if cls in critical:
                    key = (event.stamp(stamp_offset), index)
                    if newest is None or key > newest[:2]:
                        newest = (*key, event)
            row["events"] = {str(c): n for c, n in sorted(classes.items())}
            if newest is not None:
                stamp, index, event = newest
                row["newest_critical"] = {"index": index, "stamp": stamp, "event_class": event.event_class,
                                          "event_code": event.event_code, "device_text": event.device_text}
        except vzdecode.Error as e:
            row["refused"][EVENTS] = e.name
    return row


def decode_batch(batch: Sequence[tuple[str, str]], critical: frozenset[int] = DEFAULT_CRITICAL,
                 stamp_offset: int = 0) -> list[dict[str, Any]]:
    """The rows of a batch of (folder, name) subsystems: one task's work."""
    return [decode_subsystem(folder, name, critical, stamp_offset) for folder, name in batch]


def decode_fleet(root: Path, client: Any = None, critical: frozenset[int] = DEFAULT_CRITICAL,
                 stamp_offset: int = 0, batch: int = 50) -> list[dict[str, Any]]:
    """The table of every subsystem below root, in subsystem order: on the
    Dask client's workers, `batch` subsystems a task (a subsystem decodes in
    a fraction of a millisecond, less than the scheduler spends on a task),
    or in this process without a client."""
    folders = subsystems(root)
    work = [(str(f), str(f.relative_to(root))) for f in folders]
    if client is None:
        return decode_batch(work, critical, stamp_offset)
    batches = [work[i:i + batch] for i in range(0, len(work), batch)]
    futures = client.map(decode_batch, batches, critical=critical, stamp_offset=stamp_offset, pure=False)
    return [row for rows in client.gather(futures) for row in rows]


def text_table(rows: Sequence[dict[str, Any]]) -> str:
    lines = []
    for row in rows:
        drives = ", ".join(f"{state} {n}" for state, n in row["drives"].items()) or "-"
        events = ", ".join(f"class {c}: {n}" for c, n in row["events"].items()) or "-"
        newest = row["newest_critical"]
        critical = "-" if newest is None else (f"event {newest['index']} {newest['device_text'] or '-'} "
                                               f"(class {newest['event_class']}, code {newest['event_code']}), "
                                               f"stamp {newest['stamp']}")
        lines.append(f"{row['subsystem']}: drives {drives}; events {events}; newest critical {critical}")
        lines += [f"  {dump}: refused, {code}" for dump, code in row["refused"].items()]
    return "\n".join(lines)


def main(argv: Optional[Sequence[str]] = None) -> int:
    ap = argparse.ArgumentParser(description="decode a fleet's dumps into one table with Dask")
    ap.add_argument("root", type=Path)
    where = ap.add_mutually_exclusive_group()
    where.add_argument("--scheduler", help="address of a running Dask scheduler (tcp://host:8786)")
    where.add_argument("--workers", type=int, help="worker processes of a local cluster (default: the cores)")
    where.add_argument("--serial", action="store_true", help="decode in this process, without Dask")
    ap.add_argument("--critical", default=",".join(str(c) for c in sorted(DEFAULT_CRITICAL)),
                    help="event classes that count as critical, comma-separated (default %(default)s)")
    ap.add_argument("--stamp-offset", type=int, default=0, help="record offset of the u32 stamp (0 to 60)")
    ap.add_argument("--batch", type=int, default=50, help="subsystems a task (default %(default)s)")
    ap.add_argument("--json", action="store_true")
    args = ap.parse_args(argv)
    critical = frozenset(int(c) for c in args.critical.split(",") if c)
    if not 0 <= args.stamp_offset <= 60:
        ap.error("--stamp-offset is 0 to 60")
    if args.batch < 1:
        ap.error("--batch is at least 1")
    if args.serial:
        rows = decode_fleet(args.root, None, critical, args.stamp_offset)
    else:
        from dask.distributed import Client, LocalCluster

        if args.scheduler:
            with Client(args.scheduler) as client:
                client.upload_file(__file__)  # the workers import this module to run its tasks
                rows = decode_fleet(args.root, client, critical, args.stamp_offset, args.batch)
        else:
            with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                              dashboard_address=None) as cluster, Client(cluster) as client:
                rows = decode_fleet(args.root, client, critical, args.stamp_offset, args.batch)
    print(json.dumps(rows, indent=1) if args.json else text_table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
