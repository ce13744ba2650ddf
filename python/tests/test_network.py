"""Network settings and iSCSI lists through the Python layer, against the
inspector's `net` and `iscsi` views on every sample dump of the manifest."""
import pytest

import vzdecode
from vzdecode import network
from conftest import DUMPS, manifest_runs, option, refused, run_id


BLOCK = ["offset", "kind", "length", "block_key", "entry_count", "first_entry_key", "whole"]


@pytest.mark.parametrize("dump, args", manifest_runs("net"), ids=run_id)
def test_blocks_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    got = list(network.blocks(data))
    assert doc["blocks"] and len(got) == doc["block_count"]
    search = doc["search"]
    entry_at = search["entry_offset"]
    listed = [{k: getattr(b, k) for k in BLOCK} | {"located": entry_at is not None and
                                                  b.offset <= entry_at < b.offset + 4 + b.length} for b in got]
    assert listed == doc["blocks"]
    if entry_at is None:
        with pytest.raises(vzdecode.Error) as caught:
            network.locate_entry(data, search["kind"], search["block_key"], search["entry_key"])
        assert caught.value.code == search["result"]["code"]
    else:
        assert network.locate_entry(data, search["kind"], search["block_key"], search["entry_key"]) == entry_at


RECORD = ["index", "key", "offset", "size", "whole", "located_offset"]


@pytest.mark.parametrize("dump, args", manifest_runs("iscsi"), ids=run_id)
def test_iscsi_lists_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    kind = args[1]
    assert network.ISCSI_KINDS[kind].what == doc["kind_text"]
    assert network.iscsi_count(data, kind) == doc["count"]
    got = list(network.iscsi_records(data, kind))
    assert doc["records"]
    assert [{k: getattr(r, k) for k in RECORD} | {"result": r.result} for r in got] == \
        [{k: e[k] for k in RECORD} | {"result": e["result"]["code"]} for e in doc["records"]]
    flags_at = option(args, "--flags-at")
    if flags_at:
        width = int((option(args, "--width") or ["32"])[0])
        for r, e in zip(got, doc["records"]):
            tests = r.flags(int(flags_at[0]), width)
            assert tests == (None if e["flags"] is None else e["flags"]["tests"])
    for r in got:
        if r.located_offset is not None:
            assert network.iscsi_locate(data, kind, r.key if r.key is not None else r.index) == r.located_offset


@pytest.mark.parametrize("width, value", [(32, 0), (32, 0xFFFFFFFF), (32, 0x00010005), (8, 0x15), (8, 0xFF)])
def test_flag_tests_are_the_inspectors(inspector_json, width, value):
    assert network.flag_tests(value, width) == \
        inspector_json("explain", "iscsi-flags", hex(value), "--width", str(width))["tests"]


def test_refusals():
    data = (DUMPS / "iscsi_portals.bin").read_bytes()
    with pytest.raises(vzdecode.BufferTooShort):
        list(network.iscsi_records(data[:-1], "portals"))
    with pytest.raises(ValueError):
        network.iscsi_count(data, "ports")
    with pytest.raises(vzdecode.BufferTooShort):
        list(network.blocks((DUMPS / "net_settings.bin").read_bytes()[:-1]))


def test_session_states_are_the_inspectors(inspector_json):
    for state in (0, 1, 2, 5, 99):
        assert network.session_state_text(state) == inspector_json("explain", "session-state", str(state))["state_text"]
