"""Controllers through the Python layer, against the inspector's `ctrl` view
on the sample dumps."""
import pytest

import vzdecode
from vzdecode import controller
from conftest import DUMPS

SAMPLES = ["ctrl_info.bin", "ctrl_one_byte_missing.bin", "ctrl_settings.bin", "ctrl_settings_empty_last.bin",
           "ctrl_settings_empty_records.bin"]
RECORD_FIELDS = ["offset", "tag", "payload_length", "ctrl_id", "whole", "located"]
STATUS = ["op_status_text", "op_status_list_text", "overall_raid_status_text"]


@pytest.mark.parametrize("sample", SAMPLES)
def test_controllers_are_the_inspectors(inspector_json, sample):
    doc = inspector_json("ctrl", str(DUMPS / sample))
    data = (DUMPS / sample).read_bytes()
    if "error" in doc:
        with pytest.raises(vzdecode.Error) as caught:
            controller.count(data)
        assert caught.value.code == doc["error"]["result"]["code"]
        return
    assert controller.count(data) == doc["ctrl_count"]
    got = {r.offset: r for r in controller.records(data)}
    assert doc["records"]
    for e in doc["records"]:
        assert {k: getattr(got[e["offset"]], k) for k in RECORD_FIELDS} == e
    ctrls = list(controller.controllers(data))
    assert [{"ctrl_id": c.ctrl_id, "offset": c.offset, "record_count": c.record_count,
             "status": None if c.op_status_text is None else {k: getattr(c, k) for k in STATUS}} for c in ctrls] \
        == doc["ctrls"]
    for e in doc["records"]:
        if e["located"]:
            assert controller.locate(data, e["ctrl_id"], e["tag"]).offset == e["offset"]


def test_missing_controllers_and_refused_buffers():
    data = (DUMPS / "ctrl_info.bin").read_bytes()
    with pytest.raises(KeyError) as caught:
        controller.locate(data, 7)
    assert isinstance(caught.value, vzdecode.NotFound)
    assert "ctrl_id=0" in repr(next(controller.controllers(data)))
    for call in (controller.count, lambda b: list(controller.records(b)), lambda b: list(controller.controllers(b))):
        with pytest.raises(vzdecode.BufferTooShort):
            call(data[:-1])
