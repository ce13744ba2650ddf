"""Physical drives through the Python layer, against the inspector's `pd`
view on the sample dumps."""
import mmap

import pytest

import vzdecode
from vzdecode import phydrv
from conftest import DUMPS

SAMPLES = ["pd_info.bin", "pd_info_empty_records.bin", "pd_info_partial.bin"]


def _kinds(path):
    data = path.read_bytes()
    f = open(path, "rb")
    mm = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    f.close()
    return {"bytes": data, "bytearray": bytearray(data), "memoryview": memoryview(data), "mmap": mm}


@pytest.mark.parametrize("kind", ["bytes", "bytearray", "memoryview", "mmap"])
@pytest.mark.parametrize("sample", SAMPLES)
def test_drives_are_the_inspectors(inspector_json, sample, kind):
    doc = inspector_json("pd", str(DUMPS / sample))
    buf = _kinds(DUMPS / sample)[kind]
    assert phydrv.count(buf) == doc["pd_count"]
    # The inspector lists every run of records; the walk gives the drives
    # that have an information record.
    expected = [d for d in doc["pds"] if d["offset"] is not None]
    got = list(phydrv.drives(buf))
    assert expected, sample
    assert [{k: getattr(d, k) for k in e} for d, e in zip(got, expected)] == expected
    assert len(got) == len(expected)
    for e in expected:
        assert {k: getattr(phydrv.locate(buf, e["pd_id"]), k) for k in e} == e


def test_views_read_the_callers_bytes_in_place():
    buf = bytearray((DUMPS / "pd_info.bin").read_bytes())
    drive = next(phydrv.drives(buf))
    assert drive.status_text == "OK"
    buf[drive.offset + 84 + 3] = 8  # state byte: Rebuilding
    assert drive.status == 0x08000000 | (drive.status & 0xFFFFFF)
    assert drive.status_text == "Rebuilding"
    assert "pd_id=1" in repr(drive) and "status_text='Rebuilding'" in repr(drive)


def test_fields_past_a_short_record_are_none():
    buf = bytearray((DUMPS / "pd_info.bin").read_bytes())
    drive = next(phydrv.drives(buf))
    buf[drive.offset + 2:drive.offset + 4] = (90).to_bytes(2, "little")  # reaches the status only
    short = phydrv.locate(buf, 1)
    assert len(short) == 94
    assert short.status is not None and short.type is None
    assert short.type_text is None and short.interface_text is None


def test_missing_drives_and_refused_buffers():
    data = (DUMPS / "pd_info.bin").read_bytes()
    with pytest.raises(KeyError) as caught:
        phydrv.locate(data, 99)
    assert isinstance(caught.value, vzdecode.NotFound)
    assert caught.value.code == vzdecode.ResultCode.DECOD_ERR_PD_NOT_FOUND
    with pytest.raises(vzdecode.NotFound):  # no record of the tag
        phydrv.locate(data, 1, tag=2)
    for cut in (b"", data[:63], data[:-1]):
        with pytest.raises(vzdecode.BufferTooShort):
            phydrv.count(cut)
        with pytest.raises(vzdecode.BufferTooShort):
            list(phydrv.drives(cut))


@pytest.mark.parametrize("status", [0x01600001, 0x08600001, 0x00400000, 0x00000000, 0xFFFFFFFF])
def test_status_texts_are_the_inspectors(inspector_json, status):
    doc = inspector_json("explain", "pd-status", hex(status))
    assert phydrv.status_text(status) == doc["status_text"]
    assert phydrv.status_list_text(status) == doc["status_list_text"]


def _by_locates(buf, tag=0):
    """The drives as repeated library locates give them: the first record of
    the tag with an id at or above the last one found + 1."""
    from vzdecode import _ffi as ffi, _lib as lib
    b = vzdecode.Buffer(buf)
    record = ffi.new("const PhyDrvInfo **")
    found, drive_id = [], 0
    while drive_id <= 0xFFFF:
        if lib.decod_locateBufferPhyDrvInfo(b.pointer, b.length, drive_id, tag, record) != 0:
            break
        offset = b.offset_of(record[0])
        if int.from_bytes(buf[offset + 2:offset + 4], "little") < 2:
            break
        found.append(offset)
        drive_id = int.from_bytes(buf[offset + 4:offset + 6], "little") + 1
    return found


def _with_ids(data, ids, data_length=None):
    buf = bytearray(data)
    offsets = [d.offset for d in phydrv.drives(data)]
    for offset, drive_id in zip(offsets, ids):
        buf[offset + 4:offset + 6] = drive_id.to_bytes(2, "little")
    if data_length is not None:
        buf[36:40] = data_length.to_bytes(4, "little")
    return bytes(buf)


@pytest.mark.parametrize("ids, data_length", [
    ([8, 7, 6, 5, 4, 3, 2, 1], None),          # descending: only the first
    ([3, 1, 4, 1, 5, 9, 2, 6], None),          # the running maximum
    ([0xFFFF, 1, 2, 3, 4, 5, 6, 7], None),     # the top id ends the walk
    ([1, 2, 3, 4, 5, 6, 7, 8], 1056 - 64 - 1),  # the last record runs past the data
    ([1, 2, 3, 4, 5, 6, 7, 8], 400 - 64),      # a record cut in the middle
])
def test_the_walk_is_the_librarys_locates(ids, data_length):
    buf = _with_ids((DUMPS / "pd_info.bin").read_bytes(), ids, data_length)
    assert [d.offset for d in phydrv.drives(buf)] == _by_locates(buf)


class _CountingLib:
    def __init__(self, lib):
        self._lib, self.calls = lib, 0

    def __getattr__(self, name):
        function = getattr(self._lib, name)
        if not name.startswith("decod_locate"):
            return function

        def counted(*args):
            self.calls += 1
            return function(*args)
        return counted


def test_the_walk_searches_the_buffer_once(monkeypatch):
    # Repeated locates each search from the buffer's start: quadratic in the
    # number of drives. The walk steps through the records once instead.
    counting = _CountingLib(phydrv.lib)
    monkeypatch.setattr(phydrv, "lib", counting)
    for sample in SAMPLES:
        assert list(phydrv.drives((DUMPS / sample).read_bytes()))
    assert counting.calls == 0
