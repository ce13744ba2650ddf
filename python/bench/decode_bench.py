"""How fast the package decodes, against the pure-Python `struct` decoder a
user would otherwise write, and what the package adds to a bare cffi call.

    PYTHONPATH=out/plain/python taskset -c 11 /usr/bin/python3 python/bench/decode_bench.py
    ... decode_bench.py --smoke     # small inputs, one round: the decoders agree, nothing timed

Each measure after checking that both sides give the same values:
- events: an event log of 65,536 records into the inspector's text lines
  (device text, class and code, the event-specific data in hex, the
  percentage of progress events), through `activity.lines` (one call into
  the extension) and, as an extra row, built from the event views;
- drives: a walk of 10,000 drives of a drive list reading the fields of the
  inspector's `pd` view (id, array, sequence number, status word, type),
  through `phydrv.table` (columns, one call into the extension) and, as
  extra rows, `phydrv.rows` (a tuple a drive) and the drive views;
- call: a constant-time count (the events of a one-record log) through
  `vzdecode.activity.count` against the bare `lib.` call as a caller writes
  it for a buffer it has just read (the pointer and out-parameter made for
  it, the result code checked) and ("call, bare made once") against the
  bare call with the buffer's pointer and the out-parameter made once.
Each time is the best of several rounds; the ratios are printed at the end.
"""
from __future__ import annotations

import argparse
import struct
import sys
import timeit
from pathlib import Path
from typing import Callable, Iterator

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "examples" / "python"))
import fleet_dumps  # noqa: E402

from vzdecode import activity, phydrv  # noqa: E402
from vzdecode._vzdecode_cffi import ffi, lib  # noqa: E402

# ---- through the package ------------------------------------------------------


def package_event_lines(buf: bytes) -> list[str]:
    lines = []
    for i, e in enumerate(activity.events(buf)):
        lines.append(f"event {i}: {e.device_text or '-'} (class {e.event_class}, code {e.event_code} "
                     f"(0x{e.event_code:04X}))")
        lines.append(f"  data {e.specific_data_text}")
        percent = e.percent_text
        if percent:
            lines.append(f"  progress {e.percent}% {_quoted(percent)}")
    return lines


def package_drive_fields(buf: bytes) -> list[tuple[object, ...]]:
    return [(d.pd_id, d.array_id, d.sequence_number, d.status, d.type) for d in phydrv.drives(buf)]


def package_drive_table(buf: bytes) -> list[tuple[object, ...]]:
    """The table's columns as the rows the other walks give (for the check)."""
    table = phydrv.table(buf)
    return list(zip(*(table[name] for name in phydrv.ROW_FIELDS)))


def _quoted(text: str) -> str:
    return '"' + text.replace("\r", "\\x0D") + '"'


# ---- the pure-Python decoder ----------------------------------------------------

# The device an event concerns, by class: (when, lo, hi, format, values); the
# first rule of a class that applies decides. "code"/"device": the event code
# or the device index lies in lo..hi. Values: d device index, d1 plus 1,
# e enclosure + 1, c controller + 1, d5 device - 5, s device - 256.
_ALWAYS = ("always", 0, 0)
_DEVICE_RULES: dict[int, list[tuple[tuple[str, int, int], str | None, tuple[str, ...]]]] = {}
for _cls, _when, _fmt, _values in [
    (1, _ALWAYS, "BAT {} Enc {}", ("d1", "e")), (2, _ALWAYS, "BBU {} Enc {}", ("d1", "e")),
    (3, _ALWAYS, "LD {}", ("d",)), (4, _ALWAYS, "Ctrl {}", ("c",)),
    (5, ("device", 0, 5), "Fan {} Enc {}", ("d1", "e")), (5, _ALWAYS, "PSU {} Fan", ("d5",)),
    (6, _ALWAYS, "SEP {} Enc {}", ("d1", "e")),
    (7, ("code", 0xA0, 0xBF), "Ch {} Ctrl {}", ("d1", "c")), (7, _ALWAYS, "Port {} Ctrl {}", ("d1", "c")),
    (8, _ALWAYS, "LD {}", ("d",)), (9, _ALWAYS, "LD {}", ("d",)), (10, _ALWAYS, "DA {}", ("d",)),
    (11, _ALWAYS, "Subsys", ()), (12, _ALWAYS, "DA {}", ("d",)),
    (13, ("device", 0xFFFF, 0xFFFF), "PD All", ()), (13, _ALWAYS, "PD {}", ("d1",)),
    (14, ("code", 0x10, 0x22), "Sensor {} Enc {}", ("d1", "e")), (14, _ALWAYS, "PSU {} Enc {}", ("d1", "e")),
    (15, _ALWAYS, "DA {}", ("d",)), (16, _ALWAYS, "PD {}", ("d1",)), (17, _ALWAYS, "Subsys", ()),
    (18, _ALWAYS, "LD {}", ("d",)), (19, _ALWAYS, "DA {}", ("d",)), (20, _ALWAYS, "BEPort {}", ("d1",)),
    (21, _ALWAYS, "LD {}", ("d",)), (22, _ALWAYS, "LD {}", ("d",)), (23, _ALWAYS, "LD {}", ("d",)),
    (24, _ALWAYS, "SW", ()), (25, _ALWAYS, "RES", ()), (26, _ALWAYS, "Blower {} Enc {}", ("d1", "e")),
    (27, _ALWAYS, "DA {}", ("d",)), (29, _ALWAYS, "Spare {}", ("s",)),
    (30, _ALWAYS, "Sensor {} Enc {}", ("d1", "e")), (31, _ALWAYS, "Ctrl {}", ("c",)), (32, _ALWAYS, "NAS", ()),
    (33, _ALWAYS, "UPS {} Enc {}", ("d1", "e")), (35, _ALWAYS, "LD {}", ("d",)), (36, _ALWAYS, "Filesystem", ()),
    (39, ("code", 1, 4), "DA {}", ("d",)), (39, ("code", 5, 8), "PD {}", ("d1",)), (39, _ALWAYS, None, ()),
    (40, ("code", 9, 15), "Port {}", ("d",)), (40, _ALWAYS, "POE", ()),
    (41, ("code", 10, 11), "M.2 Slot {}", ("d",)), (41, _ALWAYS, "M.2 RAID {}", ("d",)),
]:
    _DEVICE_RULES.setdefault(_cls, []).append((_when, _fmt, _values))
_PROGRESS = {(3, 9), (8, 16), (11, 9), (12, 12), (15, 18), (15, 19), (18, 9), (27, 11)}
_EVENT = struct.Struct("<BBH4xHHxB")


def _device_text(cls: int, code: int, device: int, enclosure: int, controller: int) -> str | None:
    for (when, lo, hi), fmt, values in _DEVICE_RULES.get(cls, ()):
        if when == "always" or lo <= (code if when == "code" else device) <= hi:
            if fmt is None:
                return None
            numbers = {"d": device, "d1": device + 1, "e": enclosure + 1, "c": controller + 1, "d5": device - 5,
                       "s": device - 256}
            return fmt.format(*(numbers[v] for v in values))
    return f"0x{cls:X}-{device}"


def python_event_lines(buf: bytes) -> list[str]:
    (length,) = struct.unpack_from("<I", buf, 36)
    if len(buf) < 64 + length or length % 64:
        raise ValueError("not an event log")
    lines = []
    for i, offset in enumerate(range(64, 64 + length, 64)):
        enclosure, controller, device, code, cls, percent = _EVENT.unpack_from(buf, offset + 4)
        hexed = buf[offset + 16:offset + 48].hex().upper()
        lines.append(f"event {i}: {_device_text(cls, code, device, enclosure, controller) or '-'} "
                     f"(class {cls}, code {code} (0x{code:04X}))")
        lines.append(f"  data {hexed[0:16]} {hexed[16:32]} {hexed[32:48]} {hexed[48:64]}")
        if (cls, code) in _PROGRESS:
            lines.append(f'  progress {percent}% " {percent}%%\\x0D"')
    return lines


_TAG = struct.Struct("<HHH")
_DRIVE = struct.Struct("<H16xH58xI14xH")  # array id at 6, sequence at 24, status at 84, type at 102


def python_drive_fields(buf: bytes) -> list[tuple[object, ...]]:
    """The drives of tag 0 by ascending id, as the package's walk gives them."""
    (length,) = struct.unpack_from("<I", buf, 36)
    end = 64 + length
    if len(buf) < end:
        raise ValueError("shorter than its header says")
    out: list[tuple[object, ...]] = []
    offset, last = 64, -1
    while offset + 6 <= end:
        tag, payload, drive_id = _TAG.unpack_from(buf, offset)
        if offset + 4 + payload > end:
            break
        if tag == 0 and drive_id > last:
            last = drive_id
            if payload >= 100:
                out.append((drive_id, *_DRIVE.unpack_from(buf, offset + 6)))
            else:  # a short record: the fields past its end are None
                rec = buf[offset:offset + 4 + payload]
                out.append((drive_id, *(int.from_bytes(rec[o:o + w], "little") if o + w <= len(rec) else None
                                        for o, w in ((6, 2), (24, 2), (84, 4), (102, 2)))))
        offset += 4 + payload
    return out


# ---- measuring --------------------------------------------------------------------


def best(function: Callable[[], object], rounds: int) -> float:
    """Seconds of the fastest of `rounds` runs."""
    return min(timeit.repeat(function, number=1, repeat=rounds))


def trivial_calls(buf: bytes, calls: int) -> tuple[Callable[[], object], Callable[[], object], Callable[[], object]]:
    out = ffi.new("uint32_t *")
    pointer = ffi.cast("const ResponseBuffer *", ffi.from_buffer(buf))
    length = len(buf)
    count = lib.decod_getBufferCountEventInfo
    package = activity.count
    loop = range(calls)

    def bare() -> object:
        for _ in loop:
            count(pointer, length, out)
        return out[0]

    def bare_new_buffer() -> object:
        for _ in loop:
            fresh = ffi.new("uint32_t *")
            if count(ffi.cast("const ResponseBuffer *", ffi.from_buffer(buf)), len(buf), fresh):
                raise RuntimeError("refused")
        return fresh[0]

    def through_package() -> object:
        for _ in loop:
            package(buf)
        return None

    return bare, bare_new_buffer, through_package


# (measure, rows or calls it runs over, package, other, the other side's words)
Result = tuple[str, int, float, float, str]


def run(events: int, drives: int, calls: int, rounds: int) -> Iterator[Result]:
    log = fleet_dumps.events_dump(events, seed=1)
    drive_list = fleet_dumps.drives_dump(drives, seed=2)
    one_event = fleet_dumps.events_dump(1, seed=3)

    expected = python_event_lines(log)
    assert activity.lines(log) == expected, "the package's lines and the pure-Python decoder's disagree"
    assert package_event_lines(log) == expected, "the lines of the event views and the pure-Python decoder's disagree"
    assert len([line for line in expected if line.startswith("event ")]) == events
    walked = python_drive_fields(drive_list)
    assert package_drive_table(drive_list) == walked, "the drive table and the pure-Python walk disagree"
    assert phydrv.rows(drive_list) == walked, "the drive rows and the pure-Python walk disagree"
    assert package_drive_fields(drive_list) == walked, "the drive views and the pure-Python walk disagree"
    assert len(walked) == drives
    bare, bare_new_buffer, through_package = trivial_calls(one_event, calls)
    assert bare() == 1 and bare_new_buffer() == 1 and activity.count(one_event) == 1

    python_events = best(lambda: python_event_lines(log), rounds)
    yield ("events, lines()", events, best(lambda: activity.lines(log), rounds), python_events, "pure Python")
    yield ("events, views", events, best(lambda: package_event_lines(log), rounds), python_events, "pure Python")
    python_drives = best(lambda: python_drive_fields(drive_list), rounds)
    yield ("drives, table()", drives, best(lambda: phydrv.table(drive_list), rounds), python_drives, "pure Python")
    yield ("drives, rows()", drives, best(lambda: phydrv.rows(drive_list), rounds), python_drives, "pure Python")
    yield ("drives, views", drives, best(lambda: package_drive_fields(drive_list), rounds), python_drives,
           "pure Python")
    package_call = best(through_package, rounds)
    yield ("call", calls, package_call, best(bare_new_buffer, rounds), "bare, new buffer")
    yield ("call, bare made once", calls, package_call, best(bare, rounds), "bare, made once")


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--smoke", action="store_true", help="small inputs, one round: check, do not measure")
    args = ap.parse_args()
    if args.smoke:
        for _ in run(events=300, drives=40, calls=10, rounds=1):
            pass
        print("the package and the pure-Python decoder agree")
        return
    results = list(run(events=65536, drives=10000, calls=100000, rounds=5))
    print(f"{'measure':<22} {'package':>10} {'other':>10}  ratio")
    for name, per, package, other, words in results:
        if name.startswith("call"):
            ratio = f"the package's call costs {package / other:.2f}x the {words} cffi call (goal: at most 1.30x)"
        else:
            ratio = f"the package is {other / package:.2f}x as fast as {words} (goal: at least 10x)"
        print(f"{name:<22} {package / per * 1e6:7.3f} us {other / per * 1e6:7.3f} us  {ratio}")


if __name__ == "__main__":
    main()
