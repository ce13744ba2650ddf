"""Disk arrays and spares through the Python layer, against the inspector's
`array` and `spares` views on every sample dump of the manifest."""
import pytest

import vzdecode
from vzdecode import array
from vzdecode.format import size_text
from conftest import DUMPS, manifest_runs, option, refused, run_id


def _sizes(name, value):
    return {f"{name}_bytes": value, f"{name}_bytes_s": str(value), f"{name}_text": size_text(value)}


@pytest.mark.parametrize("dump, args", manifest_runs("array"), ids=run_id)
def test_arrays_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    ctl = array.ControllerRecords(open(option(args, "--caps")[0], "rb").read(),
                                  open(option(args, "--limits")[0], "rb").read())
    got = list(array.arrays(data))
    assert array.count(data) == doc["array_count"] == len(got)
    assert doc["arrays"]
    for arr, e in zip(got, doc["arrays"]):
        assert {k: getattr(arr, k) for k in ("array_id", "offset", "record_size", "status", "status_text",
                                             "status_list_text")} == \
            {k: e[k] for k in ("array_id", "offset", "record_size", "status", "status_text", "status_list_text")}
        sizes = {**_sizes("physical", arr.physical_bytes), **_sizes("configurable", arr.configurable_bytes),
                 **_sizes("available", arr.available_bytes(ctl)), **_sizes("largest_free", arr.largest_free_bytes(ctl))}
        assert sizes == {k: e[k] for k in sizes}
        assert [{**_sizes("start", s), **_sizes("size", n)} for s, n in arr.free_fragments(ctl)] == e["free_fragments"]
        assert [{"pd_id": d.pd_id, "status": d.status, "status_text": d.status_text,
                 "physical_blocks": d.physical_blocks, "configurable_blocks": d.configurable_blocks,
                 "free_bytes": d.free_bytes} for d in arr.drives()] == \
            [{k: p[k] for k in ("pd_id", "status", "status_text", "physical_blocks", "configurable_blocks",
                                "free_bytes")} for p in e["pds"]]
        assert [{"ld_id": d.ld_id, "raid_level": d.raid_level, "raid_level_text": d.raid_level_text,
                 "status": d.status, "status_text": d.status_text, "axle_count": d.axle_count,
                 "first_block": d.first_block, "blocks": d.blocks} for d in arr.logical_drives()] == \
            [{k: p[k] for k in ("ld_id", "raid_level", "raid_level_text", "status", "status_text", "axle_count",
                                "first_block", "blocks")} for p in e["lds"]]
        eligible, reasons = arr.migration(ctl)
        assert {"eligible": eligible, "reasons": [{"code": int(r), "name": r.name} for r in reasons]} == e["migration"]
    assert any(e["pds"] and e["lds"] for e in doc["arrays"])


SPARE = ["spare_id", "offset", "record_size", "type", "type_text", "temporary", "serves_every_array", "array_ids",
         "pd_id", "pd_status", "pd_status_text"]


@pytest.mark.parametrize("dump, args", manifest_runs("spares"), ids=run_id)
def test_spares_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    got = list(array.spares(data))
    assert array.spare_count(data) == doc["spare_count"] == len(got)
    assert [{k: getattr(s, k) for k in SPARE} for s in got] == [{k: e[k] for k in SPARE} for e in doc["spares"]]
    for a in doc["arrays"]:
        assert [s.spare_id for s in array.spares_of_array(data, a["array_id"])] == a["spare_ids"]


def test_refused_buffers_and_records():
    data = (DUMPS / "array_cfg.bin").read_bytes()
    for call in (array.count, lambda b: list(array.arrays(b)), lambda b: list(array.spares(b))):
        with pytest.raises(vzdecode.BufferTooShort):
            call(data[:-1])
    with pytest.raises(vzdecode.BufferTooShort):
        array.ControllerRecords(bytes(99), bytes(22))
    assert "array_id=" in repr(next(array.arrays(data)))


def test_raid_rules_are_the_inspectors(inspector_json):
    caps, limits = DUMPS / "ctrl_caps.bin", DUMPS / "ctrl_limits.bin"
    ctl = array.ControllerRecords(caps.read_bytes(), limits.read_bytes())
    for drives in (1, 4, 12):
        doc = inspector_json("convert", "raid", "--caps", str(caps), "--limits", str(limits), "--drives", str(drives))
        assert ctl.supported_levels(drives) == [lv["raid_level"] for lv in doc["supported_levels"]]
        assert ctl.supported_levels_text(drives) == doc["supported_levels_text"]
        if doc["automatic"]["result"]["code"] == 0:
            assert ctl.automatic(drives) == (doc["automatic"]["raid_level"], doc["automatic"]["axle_count"])
            level = doc["level"]
            assert ctl.is_supported(level["raid_level"], drives) == level["supported"]
            assert ctl.minimum_axles(level["raid_level"], drives) == level["minimum_axle_count"]
            assert ctl.is_valid_axle(level["raid_level"], level["axle_count"], drives) == level["axle_count_valid"]
        else:
            with pytest.raises(vzdecode.Error):
                ctl.automatic(drives)
