"""Logical drives through the Python layer, against the inspector's `ld`
view on the sample dumps."""
import pytest

import vzdecode
from vzdecode import logdrv
from conftest import DUMPS

FIELDS = ["ld_id", "offset", "raid_level", "raid_level_text", "raid_level_short_text", "status", "status_text",
          "status_list_text", "initialized", "synchronized", "array_id", "axle_count", "capacity_blocks",
          "physical_capacity_blocks", "stripe_size_kb", "sector_size", "policy", "serial_number",
          "alua_access_state", "alua_access_state_text", "partner_status", "partner_status_text"]
POLICY = ["write_policy_text", "current_write_policy_text", "read_policy_text", "cache_policy_text"]


@pytest.mark.parametrize("sample", ["ld_info.bin", "ld_info_control_name.bin", "ld_info_latin1_name.bin"])
def test_drives_are_the_inspectors(inspector_json, sample):
    doc = inspector_json("ld", str(DUMPS / sample))
    data = (DUMPS / sample).read_bytes()
    got = list(logdrv.drives(data))
    assert logdrv.count(data) == doc["ld_count"] == len(got)
    by_offset = {d.offset: d for d in got}
    assert doc["lds"]
    for e in doc["lds"]:
        drive = by_offset[e["offset"]]
        assert {k: getattr(drive, k) for k in FIELDS} == {k: e[k] for k in FIELDS}
        assert drive.policy_texts == {k: e[k] for k in POLICY}
        # Names are Latin-1: the inspector's JSON shows bytes that are no
        # UTF-8 in its _hex twin.
        assert drive.name.encode("latin-1").hex() == e.get("name_hex", e["name"].encode().hex())
        assert [None if s is None else {"code": s[0], "text": s[1]} for s in logdrv.status_list(drive.status)] \
            == e["status_list"]
        assert logdrv.locate(data, e["ld_id"]).offset == e["offset"]


def test_settings_are_the_inspectors(inspector_json):
    doc = inspector_json("ld", "--settings", str(DUMPS / "ld_settings.bin"))
    data = (DUMPS / "ld_settings.bin").read_bytes()
    got = {d.offset: d for d in logdrv.settings(data)}
    assert len(got) == doc["ld_count"] and doc["lds"]
    for e in doc["lds"]:
        s = got[e["offset"]]
        assert (s.ld_id, s.policy, s.name) == (e["ld_id"], e["policy"], e["name"])
        assert s.policy_texts == {k: e[k] for k in POLICY}
        assert logdrv.locate_settings(data, e["ld_id"]).ld_id == e["ld_id"]


def test_missing_drives_and_refused_buffers():
    data = (DUMPS / "ld_info.bin").read_bytes()
    with pytest.raises(KeyError) as caught:
        logdrv.locate(data, 99)
    assert caught.value.code == vzdecode.ResultCode.DECOD_ERR_LD_NOT_FOUND
    drive = next(logdrv.drives(data))
    assert "ld_id=0" in repr(drive) and "status_text='OK'" in repr(drive)
    for call in (logdrv.count, lambda b: list(logdrv.drives(b)), lambda b: list(logdrv.settings(b))):
        with pytest.raises(vzdecode.BufferTooShort):
            call(data[:-1])
