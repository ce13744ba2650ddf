"""The event log and progress buffers through the Python layer, against the
inspector's `events` and `progress` views on the sample dumps."""
import pytest

import vzdecode
from vzdecode import activity
from conftest import DUMPS

EVENT_FIELDS = ["offset", "event_class", "event_code", "device_index", "enclosure_index", "controller_index",
                "specific_data_text", "percent"]


def test_events_are_the_inspectors(inspector_json):
    doc = inspector_json("events", str(DUMPS / "events.bin"), "--stamp-offset", "0")
    data = (DUMPS / "events.bin").read_bytes()
    got = list(activity.events(data))
    assert activity.count(data) == doc["event_count"] == len(got)
    # The inspector may fold runs of blank records: compare the ones it lists.
    assert len(doc["events"]) > 10
    for e in doc["events"]:
        ev = got[e["index"]]
        assert {k: getattr(ev, k) for k in EVENT_FIELDS} == {k: e[k] for k in EVENT_FIELDS}
        assert ev.device_text == (e["device_text"] or "")
        assert ev.percent_text == (e["percent_text"] or "")
        assert ev.stamp(0) == e["stamp"]
        assert ev.time_text(0) == e["time_text"]
        assert activity.event(data, e["index"]).offset == ev.offset
    assert any(e["percent"] is not None for e in doc["events"]), "the sample has a progress event"
    assert any(e["device_text"] is None for e in doc["events"]), "the sample has an event without device text"
    assert "device_text=" in repr(got[1]) and "event_class=1" in repr(got[1])


def test_event_views_and_refusals():
    data = (DUMPS / "events.bin").read_bytes()
    with pytest.raises(vzdecode.OutOfRange):
        activity.event(data, activity.count(data))
    with pytest.raises(ValueError):
        activity.event(data, 0).stamp(61)
    cut = data[:-1]
    for call in (activity.count, lambda b: list(activity.events(b))):
        with pytest.raises(vzdecode.BufferTooShort):
            call(cut)
    # Data that is no whole number of records: the header says one byte less.
    ragged = bytearray(data[:-1])
    ragged[36:40] = (len(ragged) - 64).to_bytes(4, "little")
    with pytest.raises(vzdecode.BufferTooShort) as caught:
        activity.count(ragged)
    assert caught.value.name == "DECOD_ERR_BUFFER_LENGTH"
    activity.validate_location(4)
    with pytest.raises(vzdecode.Error) as caught:
        activity.validate_location(3)
    assert caught.value.name == "DECOD_ERR_INVALID_EVENT_LOCATION"


@pytest.mark.parametrize("kind, sample", [("rebuild", "progress_rebuild.bin"), ("rc", "progress_rc.bin"),
                                          ("sc", "progress_sc.bin"), ("ldi", "progress_ldi.bin"),
                                          ("synch", "progress_synch_partial.bin"),
                                          ("migration", "progress_migration.bin")])
def test_progress_counts_are_the_inspectors(inspector_json, kind, sample):
    doc = inspector_json("progress", kind, str(DUMPS / sample))
    data = (DUMPS / sample).read_bytes()
    if "error" in doc:
        with pytest.raises(vzdecode.Error) as caught:
            activity.progress_count(data, kind)
        assert caught.value.code == doc["error"]["result"]["code"]
    else:
        assert activity.progress_count(data, kind) == doc["record_count"]


@pytest.mark.parametrize("search", [0, 3, 6, 65535])
def test_migrations_are_the_inspectors(inspector_json, search):
    sample = str(DUMPS / "progress_migration.bin")
    doc = inspector_json("progress", "migration", sample, "--id", str(search))
    data = (DUMPS / "progress_migration.bin").read_bytes()
    got = list(activity.migrations(data))
    assert len(got) == doc["record_count"]
    for r in doc["records"]:
        assert (got[r["index"]].offset, got[r["index"]].id) == (r["offset"], r["id"])
    located = doc["located"]
    if located["offset"] is None:
        with pytest.raises(KeyError) as caught:
            activity.locate_migration(data, search)
        assert caught.value.code == located["result"]["code"]
    else:
        found = activity.locate_migration(data, search)
        assert (found.offset, found.id) == (located["offset"], located["id"])


@pytest.mark.parametrize("function, sub, field", [(activity.state_text, "bga-state", "bga_state_text"),
                                                  (activity.rebuild_type_text, "rebuild-type", "rebuild_type_text"),
                                                  (activity.sc_status_text, "sc-status", "sc_status_text")])
def test_activity_words_are_the_inspectors(inspector_json, function, sub, field):
    for code in (0, 1, 2, 3, 4, 5, 17, 19, 255):
        assert function(code) == inspector_json("explain", sub, str(code))[field]
