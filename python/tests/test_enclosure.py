"""Enclosures, batteries and UPSs through the Python layer, against the
inspector's `encl` and `ups` views on every sample dump of the manifest."""
import pytest

import vzdecode
from vzdecode import enclosure
from conftest import DUMPS, manifest_runs, option, refused, run_id

MODEL = ["encl_id", "offset", "record_size", "type", "type_text", "ctrl_type", "ctrl_family", "variant", "psu_maker",
         "fru_locatable", "setting_range"]


def _read(path):
    return open(path, "rb").read()


@pytest.mark.parametrize("dump, args", manifest_runs("encl"), ids=run_id)
def test_enclosures_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    info = _read(args[1])
    statuses = [_read(p) for p in option(args, "--status")]
    got = list(enclosure.enclosures(info))
    assert enclosure.count(info) == doc["encl_count"]
    assert doc["encls"] and len(got) == len(doc["encls"])
    for encl, e, status in zip(got, doc["encls"], statuses + [None] * len(got)):
        assert {k: getattr(encl, k) for k in MODEL} == {k: e[k] for k in MODEL}
        assert [{"type": t, "type_text": w, "count": n} for t, w, n in encl.frus] == e["frus"]
        if status is None:
            assert e["psus"] == [] and e["ctrl_temperature"] is None
            continue
        assert [vars(p) for p in encl.psus(status)] == e["psus"]
        assert [vars(t) for t in encl.temperatures(status)] == \
            [{k: t[k] for k in ("sensor_id", "present", "celsius", "temperature_text")} for t in e["temperatures"]]
        assert [vars(v) for v in encl.voltages(status)] == \
            [{k: v[k] for k in ("sensor_id", "reading", "voltage_text", "location", "type_text", "healthy_range_text")}
             for v in e["voltages"]]
        assert encl.slots(status) == [s["location"] for s in e["slots"]]
        assert vars(encl.ctrl_temperature(status)) == e["ctrl_temperature"]
        assert encl.poll_interval(status) == e["poll_interval"]
    batteries = [b for e in doc["encls"] for b in e["batteries"] if b["battery_file"] is not None]
    for b in batteries:
        battery = enclosure.Battery(_read(b["battery_file"]))
        assert (battery.cell_type, battery.cell_type_text, battery.capacity) == \
            (b["cell_type"], b["cell_type_text"], b["capacity"])
        if b["status"] is not None:
            assert enclosure.battery_status_text(b["status"]) == b["status_text"]


def test_short_status_buffers_and_records_are_refused():
    info = _read(DUMPS / "encl_w_info.bin")
    encl = next(enclosure.enclosures(info))
    with pytest.raises(vzdecode.BufferTooShort):
        encl.psus(_read(DUMPS / "encl_w_status.bin")[:-1])
    with pytest.raises(vzdecode.BufferTooShort):
        enclosure.Battery(bytes(47))
    with pytest.raises(vzdecode.BufferTooShort):
        list(enclosure.enclosures(info[:-1]))
    assert "encl_id=" in repr(encl)


UPS = ["ups_id", "offset", "state", "source", "factory_date", "factory_date_text", "low_reading", "high_reading",
       "reading"]


@pytest.mark.parametrize("dump, args", manifest_runs("ups"), ids=run_id)
@pytest.mark.parametrize("limits", [[], ["--high-limit", "0", "--low-limit", "200"]])
def test_upss_are_the_inspectors(inspector_json, dump, args, limits):
    doc = inspector_json(*args, *limits)
    data = (DUMPS / dump).read_bytes()
    got = list(enclosure.upss(data))
    assert enclosure.ups_count(data) == doc["ups_count"] == len(got)
    lim = doc["limits"]
    for ups, e in zip(got, doc["upss"]):
        assert {k: getattr(ups, k) for k in UPS} == {k: e[k] for k in UPS}
        assert ups.factory_date_result == e["factory_date_result"]["code"]
        assert ups.op_status_text(lim["high_reading"], lim["low_reading"], lim["reading"]) == e["op_status_text"]
        assert enclosure.locate_ups(data, ups.ups_id).offset == ups.offset
    if limits:  # the limits make every record critical
        assert all(e["op_status_text"].startswith("Critical") for e in doc["upss"])


@pytest.mark.parametrize("sub, code, call, field", [
    ("psu-status", 32, enclosure.psu_status_text, "status_text"),
    ("battery-status", 3, enclosure.battery_status_text, "status_text"),
])
def test_words_are_the_inspectors(inspector_json, sub, code, call, field):
    assert call(code) == inspector_json("explain", sub, str(code))[field]
