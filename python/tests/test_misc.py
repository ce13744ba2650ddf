"""Statistics, associations and flash image heads through the Python layer,
against the inspector's `stats`, `assn` and `flash` views on every sample
dump of the manifest."""
import pytest

from vzdecode import misc
from conftest import DUMPS, manifest_runs, option, refused, run_id


def _counters(record):
    return [{"offset": o, "value": v, "value_s": str(v), "value_text": misc.number_text(v)} for o, v in record.counters]


@pytest.mark.parametrize("dump, args", manifest_runs("stats"), ids=run_id)
def test_stats_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    kind, perf = int(option(args, "--kind")[0]), "--perf" in args
    if refused(doc, lambda: (misc.perf_count if perf else misc.stats_count)(data, kind)):
        return
    if perf:
        assert misc.perf_count(data, kind) == doc["record_count"]
        got = [{"index": r.index, "offset": r.offset, "counters": _counters(r)} for r in misc.perf_records(data, kind)]
    else:
        assert misc.stats_count(data, kind) == doc["record_count"]
        assert misc.stats_shape(data, kind) == (doc["record_size"], doc["object_id_bits"] // 8)
        got = [{"index": r.index, "offset": r.offset, "object_id": r.object_id, "counters": _counters(r)}
               for r in misc.stats_records(data, kind)]
    assert doc["records"] and got == doc["records"]
    for search in option(args, "--id"):
        located = doc["located"]
        found = misc.locate_stats(data, int(search), kind)
        assert (found.offset, found.object_id) == (located["offset"], located["found_object_id"])


@pytest.mark.parametrize("dump, args", manifest_runs("assn"), ids=run_id)
def test_assns_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    if refused(doc, lambda: list(misc.assns(data))):
        return
    assert misc.assn_count(data) == doc["assn_count"]
    got = []
    for r in misc.assns(data):
        e = r.entry
        got.append({"index": r.index, "offset": r.offset, "outer_key": r.outer_key, "entry_count": r.entry_count,
                    "entry": None if e is None else {"offset": e.offset, "inner_key": e.inner_key, "type": e.type,
                                                     "type_text": e.type_text, "health": e.health,
                                                     "health_text": e.health_text}})
    assert doc["assns"] and got == doc["assns"]
    if option(args, "--outer"):
        outer, inner = int(option(args, "--outer")[0]), int(option(args, "--inner")[0])
        assert misc.locate_assn(data, outer, inner).offset == doc["located"]["offset"]
        with pytest.raises(KeyError):
            misc.locate_assn(data, outer, inner + 100)


@pytest.mark.parametrize("dump, args", manifest_runs("flash"), ids=run_id)
def test_flash_heads_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    if refused(doc, lambda: misc.FlashHead(data)):
        return
    head = misc.FlashHead(data)
    assert {k: getattr(head, k) for k in ("image_type", "image_type_text", "model", "variant", "writable")} == \
        {k: doc[k] for k in ("image_type", "image_type_text", "model", "variant", "writable")}
    assert head.check == doc["check"]["code"]


@pytest.mark.parametrize("explain, call", [
    (["led", "16", "--state", "2", "--causes", "5"],
     lambda: {"led_id_text": misc.led_id_text(16), "state_text": misc.led_state_text(2),
              "causes_text": misc.led_causes_text(16, 5)}),
    (["lcd-mode", "1"], lambda: {"lcd_mode_text": misc.lcd_mode_text(1)}),
    (["power-saving", "90"], lambda: {"power_saving_text": misc.power_saving_text(90)}),
    (["assn-type", "2"], lambda: {"type_text": misc.assn_type_text(2)}),
    (["assn-health", "200"], lambda: {"health_text": misc.assn_health_text(200)}),
])
def test_words_are_the_inspectors(inspector_json, explain, call):
    doc = inspector_json("explain", *explain)
    got = call()
    assert got == {k: doc[k] for k in got}
