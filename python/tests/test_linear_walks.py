"""Every walk of the package steps through its buffer once: a walk over four
times the records asks the library's searches (which start from the first
record on every call) no more often, and makes at most four times the calls.
The buffers repeat the records of the sample dumps."""
import pytest

from vzdecode import array, network, phydrv
from conftest import DUMPS


def _sample(name):
    return (DUMPS / name).read_bytes()


def _buffer(data, head=bytes(64)):
    """A response buffer of the header `head` with its dataLength set to the data."""
    return head[:36] + len(data).to_bytes(4, "little") + head[40:64] + data


def _arrays(n):
    cfg = _sample("array_cfg.bin")
    return _buffer(cfg[64:] * n, cfg)


def _logical_drives(n):
    # The first configuration record with its logical drive entries repeated.
    cfg = _sample("array_cfg.bin")
    record = next(array.arrays(cfg))
    first = min(ld.offset for ld in record.logical_drives()) - record.offset
    head = bytearray(cfg[record.offset:record.offset + first])
    head[34:36] = (record.ld_count * n).to_bytes(2, "little")
    return _buffer(bytes(head) + cfg[record.offset + first:record.offset + record.record_size] * n, cfg)


def _spares(n):
    spares = _sample("array_spares.bin")
    return _buffer(spares[64:] * n, spares)


def _drives(n):
    # Drive 5's information and SAS link records, once per drive id.
    pd = _sample("pd_info.bin")
    pair = bytearray(pd[480:624])
    records = b""
    for drive_id in range(1, n + 1):
        pair[4:6] = pair[108:110] = drive_id.to_bytes(2, "little")
        records += bytes(pair)
    return _buffer(records, pd)


def _tcpip(n):
    # TCP/IP port records of distinct port ids.
    tcpip = _sample("iscsi_tcpip.bin")
    records = b"".join(i.to_bytes(2, "little") + tcpip[74:104] for i in range(1, n + 1))
    return _buffer(tcpip[64:68] + n.to_bytes(2, "little") + tcpip[70:72] + records, tcpip)


def _node_info(n):
    nodes = _sample("iscsi_node_info.bin")
    return _buffer(n.to_bytes(4, "little") + nodes[68:412] * n, nodes)


# (A record's drive entries are not among them: the library's next-drive
# search reaches the entry after an offset in one step.)
WALKS = {
    "arrays": (_arrays, lambda b: [(a, a.status_text, list(a.logical_drives())) for a in array.arrays(b)]),
    "logical drives": (_logical_drives, lambda b: [d for a in array.arrays(b) for d in a.logical_drives()]),
    "spares": (_spares, lambda b: list(array.spares(b))),
    "spares of an array": (_spares, lambda b: list(array.spares_of_array(b, 1))),
    "drives and their interfaces": (_drives, lambda b: [(d, d.interface_text) for d in phydrv.drives(b)]),
    "iSCSI records by key": (_tcpip, lambda b: [(r, r.result, r.located_offset)
                                                for r in network.iscsi_records(b, "tcpip")]),
    "iSCSI records walked": (_node_info, lambda b: [(r, r.result, r.located_offset)
                                                    for r in network.iscsi_records(b, "node-info")]),
}


@pytest.mark.parametrize("walk", WALKS)
def test_a_walk_is_linear_in_its_records(library_calls, walk):
    build, run = WALKS[walk]
    counted = []
    for n in (4, 16):
        buf = build(n)
        library_calls.calls = library_calls.searches = 0
        handed_out = len(run(buf))
        counted.append((handed_out, library_calls.searches, library_calls.calls))
    (few, few_searches, few_calls), (many, many_searches, many_calls) = counted
    assert few > 0 and many == 4 * few
    assert many_searches == few_searches
    assert many_calls <= 4 * few_calls
