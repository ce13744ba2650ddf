"""SAS topologies through the Python layer, against the inspector's `sas`
view on every sample dump of the manifest."""
import dataclasses

import pytest

from vzdecode import ports
from conftest import DUMPS, manifest_runs, refused, run_id


@pytest.mark.parametrize("dump, args", manifest_runs("sas"), ids=run_id)
def test_topologies_are_the_inspectors(inspector_json, dump, args):
    doc = inspector_json(*args)
    data = (DUMPS / dump).read_bytes()
    if refused(doc, lambda: ports.SasTopology(data)):
        return
    topo = ports.SasTopology(data)
    assert (topo.enclosure_count, topo.port_count) == (doc["enclosure_count"], doc["port_count"])
    got = [{"enclosure": e.enclosure, "offset": e.offset, "length": e.length, "unit_count": e.unit_count,
            "index": e.index, "field": e.field, "values": e.values,
            "values_s": None if e.values is None else [str(v) for v in e.values]} for e in topo.enclosures()]
    assert got == doc["enclosures"]
    connections = [dataclasses.asdict(c) for c in topo.connections()]
    assert len(connections) == doc["connection_count"]
    assert connections == doc["connections"]


def test_connection_words_are_the_inspectors(inspector_json):
    for status in range(5):
        assert ports.connection_status_text(status) == \
            inspector_json("explain", "sas-port", "connection-status", str(status))["connection_status_text"]
