"""The bulk paths of the extension's own C helpers give what the per-record
paths give: the event log's lines against the event views (and the
inspector's text), the drive table and rows against the drive views; on the
sample dumps, on large made-up dumps and on random and cut buffers."""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import pytest
from hypothesis import given, settings

import vzdecode
from vzdecode import activity, phydrv
from conftest import DUMPS, ROOT
from test_random_buffers import buffers

sys.path.insert(0, str(ROOT / "examples" / "python"))
import fleet_dumps  # noqa: E402

PD_SAMPLES = ["pd_info.bin", "pd_info_empty_records.bin", "pd_info_partial.bin"]
LARGE_LOG = fleet_dumps.events_dump(3000, seed=7)
LARGE_DRIVES = fleet_dumps.drives_dump(2000, seed=8)


def _printable(text):
    """A library text as the inspector prints it."""
    return "".join("\\\\" if c == "\\" else c if " " <= c < "\x7f" else f"\\x{ord(c):02X}" for c in text)


def _event_lines_by_views(buf):
    out = []
    for i, e in enumerate(activity.events(buf)):
        out.append(f"event {i}: {_printable(e.device_text) if e.device_text else '-'} "
                   f"(class {e.event_class}, code {e.event_code} (0x{e.event_code:04X}))")
        out.append(f"  data {e.specific_data_text}")
        if e.percent_text:
            out.append(f'  progress {e.percent}% "{_printable(e.percent_text)}"')
    return out


def _drive_rows_by_views(buf, tag=phydrv.INFO_TAG):
    return [tuple(getattr(d, name) for name in phydrv.ROW_FIELDS) for d in phydrv.drives(buf, tag)]


def _kinds(data):
    return [data, bytearray(data), memoryview(data), vzdecode.Buffer(data)]


def test_event_lines_are_the_inspectors_text():
    program = os.environ.get("VZ_INSPECTOR", str(ROOT / "out" / "plain" / "bin" / "vzdecode"))
    done = subprocess.run([program, "events", str(DUMPS / "events.bin"), "--all"], capture_output=True, text=True,
                          timeout=30, check=True)
    printed = done.stdout.split("\n")[1:-1]  # after the line naming the dump
    data = (DUMPS / "events.bin").read_bytes()
    assert any(line.startswith("  progress ") for line in printed) and any(" - (" in line for line in printed)
    for buf in _kinds(data):
        assert activity.lines(buf) == printed


@pytest.mark.parametrize("log", [(DUMPS / "events.bin").read_bytes(), LARGE_LOG], ids=["sample", "large"])
def test_event_lines_are_the_views(log, monkeypatch):
    expected = _event_lines_by_views(log)
    assert activity.lines(log) == expected
    # Room for too few lines at first: written again into a text that holds them.
    monkeypatch.setattr(activity, "_LINE_BYTES", 1)
    assert activity.lines(log) == expected


def test_event_lines_escape_the_librarys_texts():
    # A percentage the library writes as it is: its carriage return is shown
    # escaped, as the inspector shows it.
    data = (DUMPS / "events.bin").read_bytes()
    progress = [line for line in activity.lines(data) if line.startswith("  progress ")]
    assert progress and all(line.endswith('%%\\x0D"') for line in progress)


def test_event_lines_refuse_what_the_count_refuses():
    data = (DUMPS / "events.bin").read_bytes()
    ragged = bytearray(data[:-1])
    ragged[36:40] = (len(ragged) - 64).to_bytes(4, "little")
    for bad in (b"", data[:63], data[:-1], bytes(ragged)):
        with pytest.raises(vzdecode.BufferTooShort) as caught:
            activity.count(bad)
        with pytest.raises(vzdecode.BufferTooShort) as refused:
            activity.lines(bad)
        assert refused.value.code == caught.value.code
    empty = bytearray(data[:64])
    empty[36:40] = bytes(4)
    assert activity.lines(empty) == [] and activity.count(bytes(empty)) == 0


@pytest.mark.parametrize("sample", PD_SAMPLES + ["large"])
def test_drive_table_and_rows_are_the_views(sample):
    data = LARGE_DRIVES if sample == "large" else (DUMPS / sample).read_bytes()
    expected = _drive_rows_by_views(data)
    offsets = [d.offset for d in phydrv.drives(data)]
    assert expected
    for buf in _kinds(data):
        assert phydrv.rows(buf) == expected
        table = phydrv.table(buf)
        assert list(table) == ["offset", "length", *phydrv.ROW_FIELDS]
        assert list(table["offset"]) == offsets
        assert list(zip(*(table[name] for name in phydrv.ROW_FIELDS))) == expected
    assert phydrv.rows(data, tag=phydrv.SAS_TAG) == _drive_rows_by_views(data, phydrv.SAS_TAG)


def _short(record, payload):
    return (record[:2] + payload.to_bytes(2, "little") + record[4:])[:4 + payload]


def test_drive_rows_of_short_records_hold_none():
    sample = (DUMPS / "pd_info.bin").read_bytes()
    drives = fleet_dumps.sample_drives()
    records = [_short(drives[0][0], 90), _short(drives[1][0], 20)]  # to the status; the ids only
    records += [record for drive in drives[2:] for record in drive]
    data = b"".join(records)
    buf = sample[:36] + len(data).to_bytes(4, "little") + sample[40:64] + data
    expected = _drive_rows_by_views(buf)
    assert expected[0][3] is not None and expected[0][4] is None and expected[1][1:] == (0, None, None, None)
    assert phydrv.rows(buf) == expected
    table = phydrv.table(buf)
    assert list(table["length"][:2]) == [94, 24]
    assert (table["type"][0], table["status"][1]) == (0, 0)  # 0 where the view gives None


def test_drive_walk_grows_to_every_record():
    data = (DUMPS / "pd_info.bin").read_bytes()
    offsets, lengths, columns, shortest = phydrv._walk(data, phydrv.INFO_TAG, 1, len(phydrv.ROW_FIELDS))
    assert list(offsets) == [d.offset for d in phydrv.drives(data)]
    assert list(zip(*columns)) == _drive_rows_by_views(data) and shortest == min(lengths)


@settings(max_examples=300, deadline=None, derandomize=True, database=None)
@given(buffers)
def test_bulk_paths_on_random_buffers_are_the_per_record_paths(buf):
    for bulk, per_record in ((activity.lines, _event_lines_by_views), (phydrv.rows, _drive_rows_by_views),
                             (lambda b: list(zip(*(phydrv.table(b)[n] for n in phydrv.ROW_FIELDS))),
                              lambda b: [tuple(v or 0 for v in row) for row in _drive_rows_by_views(b)])):
        try:
            expected = per_record(buf)
        except vzdecode.Error as caught:
            with pytest.raises(vzdecode.Error) as refused:
                bulk(buf)
            assert refused.value.code == caught.code
        else:
            assert bulk(buf) == expected


def test_eight_threads_walk_as_one():
    def walk(_):
        return [activity.lines(LARGE_LOG), phydrv.rows(LARGE_DRIVES), phydrv.table(LARGE_DRIVES)["status"].tolist()]

    alone = walk(0)
    with ThreadPoolExecutor(max_workers=8) as pool:
        assert list(pool.map(walk, range(16))) == [alone] * 16
