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
def test_enclosures_are_the_inspectors(inspector_json, monkeypatch, dump, args):
    for folder in option(args, "--settings-dir"):  # the library reads the threshold file's folder from here
        monkeypatch.setenv("VZ_AGENT_SETTING_PATH", folder)
    doc = inspector_json(*args)
    info = _read(args[1])
    statuses = [_read(p) for p in option(args, "--status")]
    settings = next((_read(p) for p in option(args, "--settings")), None)
    codes = [[] if c == "none" else [int(w) for w in c.split(",")] for c in option(args, "--battery-status")]
    got = list(enclosure.enclosures(info))
    assert enclosure.count(info) == doc["encl_count"]
    assert doc["encls"] and len(got) == len(doc["encls"])
    for n, (encl, e) in enumerate(zip(got, doc["encls"])):
        assert {k: getattr(encl, k) for k in MODEL} == {k: e[k] for k in MODEL}
        assert [{"type": t, "type_text": w, "count": c} for t, w, c in encl.frus] == e["frus"]
        if n >= len(statuses):
            assert e["psus"] == [] and e["summary"] is None and e["ctrl_temperature"] is None
            continue
        status = statuses[n]
        summary = encl.summary(status, settings, codes[n] if n < len(codes) else ())
        assert (summary.state_text, summary.detail_text, summary.result, summary.result.name) == \
            (e["summary"]["state_text"], e["summary"]["detail_text"], e["summary"]["result"]["code"],
             e["summary"]["result"]["name"])
        assert vars(encl.temperature_thresholds(status, settings)) == e["temperature_thresholds"]
        assert [vars(p) for p in encl.psus(status)] == e["psus"]
        assert [vars(f) for f in encl.fans(status)] == e["fans"]
        assert [vars(t) for t in encl.temperatures(status, settings)] == e["temperatures"]
        assert [vars(v) for v in encl.voltages(status)] == e["voltages"]
        assert encl.slots(status) == [s["location"] for s in e["slots"]]
        assert vars(encl.ctrl_temperature(status)) == e["ctrl_temperature"]
        assert encl.poll_interval(status) == e["poll_interval"]
    for fru in option(args, "--fru"):
        page = enclosure.fru_page(_read(fru))
        assert (page.offset, page.data_length) == (64, doc["fru_page"]["data_length"])
    batteries = [b for e in doc["encls"] for b in e["batteries"] if b["battery_file"] is not None]
    for b in batteries:
        battery = enclosure.Battery(_read(b["battery_file"]))
        assert (battery.cell_type, battery.cell_type_text, battery.capacity) == \
            (b["cell_type"], b["cell_type_text"], b["capacity"])
        if b["status"] is not None:
            assert enclosure.battery_status_text(b["status"]) == b["status_text"]


def test_a_short_record_reads_as_the_inspectors_zero_padded_copy(inspector_json, tmp_path):
    # A 16-byte record (byte 7 = 8) in front of a whole one: the library
    # reads 38 bytes of a record, so it must get the short one zero-padded
    # (as the inspector does), never the bytes of the record after it.
    whole = _read(DUMPS / "encl_w_info.bin")[64:104]
    short = bytearray(whole[:16])
    short[7] = 8
    records = bytes(short) + whole
    info = tmp_path / "short_info.bin"
    info.write_bytes(bytes(32) + len(records).to_bytes(4, "little") * 2 + bytes(24) + records)
    status = str(DUMPS / "encl_w_status.bin")
    doc = inspector_json("encl", str(info), "--status", status, "--status", status)
    got = list(enclosure.enclosures(info.read_bytes()))
    assert [e.record_size for e in got] == [e["record_size"] for e in doc["encls"]] == [16, 40]
    for encl, e in zip(got, doc["encls"]):
        # A field past the record reads None here, 0 in the inspector's JSON.
        assert {k: getattr(encl, k) or 0 for k in MODEL} == {k: e[k] for k in MODEL}
        assert [{"type": t, "type_text": w, "count": c} for t, w, c in encl.frus] == e["frus"]
        assert [vars(f) for f in encl.fans(_read(status))] == e["fans"]
        assert [vars(t) for t in encl.temperatures(_read(status))] == e["temperatures"]
        assert [vars(v) for v in encl.voltages(_read(status))] == e["voltages"]
        assert encl.summary(_read(status)).detail_text == e["summary"]["detail_text"]


@pytest.mark.parametrize("body, result", [
    ('<TemperatureSensors><TemperatureSensor location="CPU"><Warning>61</Warning><Critical>71</Critical>'
     '</TemperatureSensor></TemperatureSensors>', vzdecode.ResultCode.DECOD_OK),   # sensor 0 from the file
    ("<TemperatureSensors/>", vzdecode.ResultCode.DECOD_ERR_XML),                     # malformed: built in
])
def test_a_threshold_files_entry_or_its_fallback_is_the_inspectors(inspector_json, monkeypatch, tmp_path, body,
                                                                     result):
    (tmp_path / "thres.xml").write_text('<?xml version="1.0"?>\n<Thresholds><Model encType="57" ctrlType="0805">'
                                        f"{body}</Model></Thresholds>\n")
    monkeypatch.setenv("VZ_AGENT_SETTING_PATH", str(tmp_path))
    info, status = str(DUMPS / "encl_w_info.bin"), str(DUMPS / "encl_w_status.bin")
    doc = inspector_json("encl", info, "--status", status, "--settings-dir", str(tmp_path))
    encl = next(enclosure.enclosures(_read(info)))
    assert [vars(t) for t in encl.temperatures(_read(status))] == doc["encls"][0]["temperatures"]
    assert encl.sensor_thresholds(0).file_result == result
    assert (encl.sensor_thresholds(0).thresholds_source == "file") == (result == vzdecode.ResultCode.DECOD_OK)
    assert any("DECOD_ERR_XML" in w["message"] for w in doc["warnings"]) == \
        (result == vzdecode.ResultCode.DECOD_ERR_XML)


def test_short_status_buffers_and_records_are_refused():
    info = _read(DUMPS / "encl_w_info.bin")
    encl = next(enclosure.enclosures(info))
    status = _read(DUMPS / "encl_w_status.bin")
    for call in (encl.psus, encl.fans, encl.temperatures, encl.summary):
        with pytest.raises(vzdecode.BufferTooShort):
            call(status[:-1])
    with pytest.raises(vzdecode.BufferTooShort):
        encl.summary(status, bytes(23))  # a settings record holds at least 24 bytes
    with pytest.raises(vzdecode.BufferTooShort):
        enclosure.Battery(bytes(47))
    with pytest.raises(vzdecode.BufferTooShort):
        list(enclosure.enclosures(info[:-1]))
    assert "encl_id=" in repr(encl)


@pytest.mark.parametrize("cut", [
    lambda page: page[:-1],                                           # less than its header describes
    lambda page: page[:36] + (1).to_bytes(4, "little") + page[40:65],  # one data byte: no room for "QK"
    lambda page: page[:64] + b"QX" + page[66:],                       # no signature
    lambda page: page[:36] + (255).to_bytes(4, "little") + page[40:],  # fewer than 256 data bytes
])
def test_fru_pages_the_inspector_refuses_are_refused(cut):
    page = _read(DUMPS / "encl_fru.bin")
    assert enclosure.fru_page(page).data_length >= 256
    with pytest.raises(vzdecode.BufferTooShort):
        enclosure.fru_page(cut(page))


@pytest.mark.parametrize("encl_type, reading, expected", [
    ("T", 0x0C3D, ("hundredths", 12.61, "12.61V")),
    ("g", 0x0C64, ("hundredths", 13.0, "13.00V")),   # 100 hundredths carry into the volts
    ("P", 0x0050, ("fraction_digit", 5.0, "5.0V")),
    ("P", 0x005C, ("fraction_digit", 5.12, "5.12V")),
])
def test_volts_in_the_models_encoding(encl_type, reading, expected):
    assert tuple(vars(enclosure.volts(ord(encl_type), reading)).values()) == expected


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


def _controller(model_code, memory_size=0, memory_speed=0):
    """The controller's identity and memory records with the fields the battery rules read."""
    identity = bytearray(306)
    identity[304:306] = model_code.to_bytes(2, "little")
    memory = bytearray(264)
    memory[254:256] = memory_speed.to_bytes(2, "little")
    memory[260:264] = memory_size.to_bytes(4, "little")
    return bytes(identity), bytes(memory)


@pytest.mark.parametrize("status, date, serial, model_code, chemistry, cell_type", [
    (2, 0x5A6E, 1234, 0x0111, "LION", 4),
    (3, 0, 65535, 0x0200, "", 17),        # family 0x0200 batteries carry no serial number; no date
    (9, 0x1F, 7, 0x02FF, "NiMH\x01", 2),
])
def test_battery_words_are_the_inspectors(inspector_json, status, date, serial, model_code, chemistry, cell_type):
    doc = inspector_json("explain", "battery", "--status", str(status), "--date", str(date), "--serial", str(serial),
                         "--model-code", str(model_code), "--chemistry", chemistry, "--cell-type", str(cell_type))
    record = bytearray(48)
    record[47] = cell_type
    identity, _ = _controller(model_code)
    assert (enclosure.battery_status_text(status), enclosure.battery_date_text(date),
            enclosure.battery_serial_number_text(serial, identity),
            enclosure.battery_chemistry_text(chemistry.encode()), enclosure.Battery(record).cell_type_text) == \
        (doc["status_text"], doc["manufacture_date_text"], doc["serial_number_text"], doc["chemistry_text"],
         doc["cell_type_text"])


@pytest.mark.parametrize("capacity, model_code, memory_size, memory_speed", [
    (1403, 0x0111, 0x40000, 0), (1, 0x0200, 0, 0), (65535, 0x0301, 0x80000, 667), (0, 0, 0, 0)])
def test_hold_times_are_the_inspectors(inspector_json, capacity, model_code, memory_size, memory_speed):
    doc = inspector_json("explain", "hold-time", "--capacity", str(capacity), "--model-code", str(model_code),
                         "--memory-size", str(memory_size), "--memory-speed", str(memory_speed))
    record = bytearray(48)
    record[40:42] = capacity.to_bytes(2, "little")
    battery = enclosure.Battery(record)
    identity, memory = _controller(model_code, memory_size, memory_speed)
    assert (battery.hold_time(identity, memory), battery.hold_time_text(identity, memory)) == \
        (doc["hold_time_hours"], doc["hold_time_text"])
    with pytest.raises(vzdecode.BufferTooShort):
        battery.hold_time(identity[:-1], memory)


@pytest.mark.parametrize("sub, call, field, codes", [
    ("ups-type", enclosure.ups_type_text, "ups_type_text", [0, 1, 3, 4, 127]),
    ("psu-type", enclosure.psu_type_text, "psu_type_text", [0, 1, 2, 3, 4, 127]),
    ("ups-detection", enclosure.ups_detection_text, "detection_text", [0, 2, 3, 127]),
    ("ups-action", enclosure.ups_action_text, "action_text", [0, 1, 2, 127]),
])
def test_ups_and_psu_words_are_the_inspectors(inspector_json, sub, call, field, codes):
    assert [call(c) for c in codes] == [inspector_json("explain", sub, str(c))[field] for c in codes]


@pytest.mark.parametrize("sub, call, keyword", [
    ("ups-detection", enclosure.ups_detection_mode, "Enable"),
    ("ups-detection", enclosure.ups_detection_mode, "AUTO"),
    ("ups-detection", enclosure.ups_detection_mode, "enabled"),
    ("ups-action", enclosure.ups_action_mode, "shutdown"),
    ("ups-action", enclosure.ups_action_mode, "halt"),
])
def test_ups_keywords_are_the_inspectors(inspector_json, sub, call, keyword):
    doc = inspector_json("explain", sub, keyword)
    if refused(doc, lambda: call(keyword)):
        return
    assert call(keyword) == doc["detection" if sub == "ups-detection" else "action"]
