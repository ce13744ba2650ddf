"""The fleet example on a Dask LocalCluster of two worker processes gives
the table a serial run gives, over made-up dumps of 200 subsystems."""
import os
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples" / "python"
sys.path.insert(0, str(EXAMPLES))
import fleet  # noqa: E402
import fleet_dumps  # noqa: E402
import vzdecode  # noqa: E402

distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def fleet_root(tmp_path_factory):
    root = tmp_path_factory.mktemp("fleet")
    fleet_dumps.write_fleet(root / "site", 200, seed=7)
    # One refused dump: an event log cut inside its first record.
    cut = root / "site" / "subsys-0003" / "events.bin"
    cut.write_bytes(cut.read_bytes()[:100])
    return root


def test_two_workers_give_the_serial_table(fleet_root, monkeypatch):
    serial = fleet.decode_fleet(fleet_root)
    # The worker processes import the example and the package as this one does.
    package = str(Path(vzdecode.__file__).resolve().parents[1])
    monkeypatch.setenv("PYTHONPATH", os.pathsep.join([str(EXAMPLES), package, os.environ.get("PYTHONPATH", "")]))
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None, scheduler_port=0) as cluster, \
            distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        parallel = fleet.decode_fleet(fleet_root, client, batch=7)  # 29 tasks over both workers
    assert parallel == serial

    assert [row["subsystem"] for row in serial] == [f"site/subsys-{n:04d}" for n in range(200)]
    refused = [row for row in serial if row["refused"]]
    assert [(r["subsystem"], r["refused"], r["events"]) for r in refused] == \
        [("site/subsys-0003", {"events.bin": "DECOD_ERR_SHORT_BUFFER"}, {})]
    # Each row counts every drive and event of its dumps.
    for row in serial[:20]:
        folder = fleet_root / row["subsystem"]
        assert sum(row["drives"].values()) == vzdecode.phydrv.count((folder / "pd_info.bin").read_bytes())
        if not row["refused"]:
            assert sum(row["events"].values()) == vzdecode.activity.count((folder / "events.bin").read_bytes())
    assert sum(row["newest_critical"] is not None for row in serial) > 100


def test_the_newest_critical_event_is_the_highest_stamp(tmp_path):
    site = tmp_path / "one"
    site.mkdir()
    log = bytearray(fleet_dumps.events_dump(60, seed=3))
    # Every event critical: stamps 0..59 in log order, then event 10 the newest.
    for i in range(60):
        log[64 + i * 64:64 + i * 64 + 4] = i.to_bytes(4, "little")
    log[64 + 10 * 64:64 + 10 * 64 + 4] = (1000).to_bytes(4, "little")
    (site / "events.bin").write_bytes(bytes(log))
    every_class = frozenset(range(0x10000))
    [row] = fleet.decode_fleet(tmp_path, critical=every_class)
    event = vzdecode.activity.event(bytes(log), 10)
    assert row["newest_critical"] == {"index": 10, "stamp": 1000, "event_class": event.event_class,
                                      "event_code": event.event_code, "device_text": event.device_text}
    assert row["drives"] == {} and row["subsystem"] == "one"
