"""Random and cut buffers given to every walk, locate and count of the
Python layer: each returns or raises vzdecode.Error, and every view it hands
out reads its fields and texts inside the buffer."""
from hypothesis import given, settings, strategies as st

import vzdecode
from vzdecode import activity, array, controller, enclosure, logdrv, misc, network, phydrv, ports
from conftest import DUMPS

SAMPLES = [(DUMPS / name).read_bytes() for name in
           ["pd_info.bin", "pd_info_partial.bin", "events.bin", "ld_info.bin", "ld_settings.bin", "ctrl_info.bin",
            "ctrl_settings_empty_records.bin", "progress_migration.bin", "array_cfg.bin", "array_spares.bin",
            "encl_info.bin", "encl_t_status.bin", "encl_fru.bin", "ups_status.bin", "stats_ld_wide.bin",
            "perf_stats.bin", "assn.bin",
            "net_settings.bin", "iscsi_portals.bin", "iscsi_node_info.bin", "iscsi_tcpip.bin", "sas_topology.bin",
            "flash_firmware.bin"]]
CTL = array.ControllerRecords((DUMPS / "ctrl_caps.bin").read_bytes(), (DUMPS / "ctrl_limits.bin").read_bytes())
ENCL_INFO = (DUMPS / "encl_info.bin").read_bytes()
ENCL_STATUS = (DUMPS / "encl_t_status.bin").read_bytes()


def _views(view):
    repr(view)
    return view


CALLS = [
    lambda b: phydrv.count(b),
    lambda b: [(_views(d), d.interface_text, d.type_text, d.status_list_text) for d in phydrv.drives(b)],
    lambda b: _views(phydrv.locate(b, 1)),
    lambda b: phydrv.sas_link(b, 5),
    lambda b: activity.count(b),
    lambda b: [(_views(e), e.percent, e.specific_data_text, e.stamp(60)) for e in activity.events(b)],
    lambda b: _views(activity.event(b, 0)),
    lambda b: [activity.progress_count(b, kind) for kind in activity.PROGRESS_KINDS],
    lambda b: [_views(m) for m in activity.migrations(b)],
    lambda b: _views(activity.locate_migration(b, 3)),
    lambda b: logdrv.count(b),
    lambda b: [(_views(d), d.policy_texts, d.sector_size, d.alua_access_state_text) for d in logdrv.drives(b)],
    lambda b: [(_views(s), s.name, s.policy_texts) for s in logdrv.settings(b)],
    lambda b: _views(logdrv.locate(b, 1)),
    lambda b: _views(logdrv.locate_settings(b, 1)),
    lambda b: [controller.count(b), controller.count(b, settings=True)],
    lambda b: [_views(r) for r in controller.records(b)],
    lambda b: [(_views(c), c.op_status_list_text, c.overall_raid_status_text) for c in controller.controllers(b)],
    lambda b: _views(controller.locate(b, 0)),
    lambda b: [(_views(a), a.status_list_text, a.free_fragments(CTL), a.available_bytes(CTL), a.migration(CTL),
                [_views(d) for d in a.drives()], [(_views(d), d.status_text) for d in a.logical_drives()])
               for a in array.arrays(b)],
    lambda b: [(_views(s), s.array_ids, s.pd_status_text) for s in array.spares(b)],
    lambda b: list(array.spares_of_array(b, 1)),
    lambda b: [(_views(e), e.frus, e.setting_range) for e in enclosure.enclosures(b)],
    lambda b: [(e.psus(b), e.temperatures(b), e.voltages(b), e.slots(b), e.ctrl_temperature(b))
               for e in enclosure.enclosures(ENCL_INFO)],
    lambda b: [(e.summary(b, battery_status=[3, 5]), e.fans(b)) for e in enclosure.enclosures(ENCL_INFO)],
    lambda b: [(e.summary(ENCL_STATUS, b[:4096]), e.temperatures(ENCL_STATUS, b[:4096]), e.fans(ENCL_STATUS),
                e.sensor_thresholds(0)) for e in enclosure.enclosures(b)],
    lambda b: enclosure.fru_page(b),
    lambda b: enclosure.Battery(b).cell_type_text,
    lambda b: [(_views(u), u.op_status_text(), u.factory_date_text) for u in enclosure.upss(b)],
    lambda b: [[(_views(r), r.counters) for r in misc.stats_records(b, kind)] for kind in (1, 2, 3)],
    lambda b: [[(_views(r), r.counters) for r in misc.perf_records(b, kind)] for kind in (1, 2, 3)],
    lambda b: _views(misc.locate_stats(b, 1, 2)),
    lambda b: [(_views(a), a.entry and _views(a.entry).health_text) for a in misc.assns(b)],
    lambda b: _views(misc.locate_assn(b, 5, 6)),
    lambda b: (_views(misc.FlashHead(b)), misc.FlashHead(b).writable),
    lambda b: [_views(k) for k in network.blocks(b)],
    lambda b: network.locate_entry(b, 5, 1, 0),
    lambda b: [[(_views(r), r.flags(0, 8)) for r in network.iscsi_records(b, kind)] for kind in network.ISCSI_KINDS],
    lambda b: [(list(t.enclosures()), list(t.connections())) for t in [ports.SasTopology(b)]],
]


def _header(data_length):
    return bytes(36) + (data_length & 0xFFFFFFFF).to_bytes(4, "little") + bytes(24)


# Buffers: bytes at random; a header that describes the data after it (or
# a few bytes more or less) with random data; a sample cut, with a byte changed.
buffers = st.one_of(
    st.binary(max_size=300),
    st.builds(lambda data, slack: _header(len(data) + slack) + data, st.binary(max_size=1200), st.integers(-3, 3)),
    st.builds(lambda sample, cut, at, value: _cut(sample, cut, at, value),
              st.sampled_from(SAMPLES), st.integers(0, 2000), st.integers(0, 2000), st.integers(0, 255)),
)


def _cut(sample, cut, at, value):
    data = bytearray(sample[:cut])
    if at < len(data):
        data[at] = value
    return bytes(data)


@settings(max_examples=300, deadline=None, derandomize=True, database=None)
@given(buffers)
def test_every_walk_returns_or_raises_the_librarys_errors(buf):
    for call in CALLS:
        try:
            call(buf)
        except vzdecode.Error:
            pass


# The walks that step through a buffer's framing once hand out what the
# library's searches find when asked record by record, on samples cut (with
# the header's dataLength following the cut or not) and with a byte changed.
def _variant(sample, cut, fix, at, value):
    data = bytearray(sample[:cut])
    if fix and len(data) >= 64:
        data[36:40] = (len(data) - 64).to_bytes(4, "little")
    if at < len(data):
        data[at] = value
    return bytes(data)


def _variants(*names):
    samples = [(DUMPS / name).read_bytes() for name in names]
    return st.builds(_variant, st.sampled_from(samples), st.integers(0, 2600), st.booleans(), st.integers(0, 2600),
                     st.integers(0, 255))


def _library_chain(buf, search, *args):
    from vzdecode._vzdecode_cffi import ffi
    b = vzdecode.Buffer(buf)
    record, size = ffi.new("const void **"), ffi.new("uint32_t *")
    found, previous = [], 0
    while search(b.pointer, b.length, previous, *args, ffi.cast("void *", record), size) == 0:
        previous = b.offset_of(record[0])
        found.append((previous, int(size[0])))
    return found


@settings(max_examples=300, deadline=None, derandomize=True, database=None)
@given(_variants("array_cfg.bin", "array_spares.bin"))
def test_the_array_and_spare_walks_are_the_librarys_searches(buf):
    from vzdecode._vzdecode_cffi import ffi, lib
    try:
        arrays = [(a.offset, a.record_size, a) for a in array.arrays(buf)]
    except vzdecode.Error:
        arrays = []
    else:
        assert [(o, n) for o, n, _ in arrays] == _library_chain(buf, lib.decod_locateBufferNextDiskArrayCfg)
    for _, size, a in arrays:
        entry, found, previous = ffi.new("const CfgLogDrvEntry **"), [], 0
        while lib.decod_locateBufferNextLogDrvInDiskArray(a.cfg, size, previous, entry) == 0:
            previous = int(ffi.cast("const uint8_t *", entry[0]) - ffi.cast("const uint8_t *", a.cfg))
            found.append(a.offset + previous)
        assert [d.offset for d in a.logical_drives()] == found
    try:
        spares = [(s.offset, s.record_size) for s in array.spares(buf)]
    except vzdecode.Error:
        return
    assert spares == _library_chain(buf, lib.decod_locateBufferNextSpareInfo)
    for array_id in (0, 1, 2, 3, 0x01010101):
        assert [(s.offset, s.record_size) for s in array.spares_of_array(buf, array_id)] == \
            _library_chain(buf, lib.decod_locateBufferNextSpareInfoOfArray, array_id)


@settings(max_examples=300, deadline=None, derandomize=True, database=None)
@given(_variants("pd_info.bin", "pd_info_partial.bin"), st.sampled_from([1, 0, 2, 3]))
def test_a_drive_walks_interfaces_are_the_located_drives(buf, sas_tag):
    try:
        walked = list(phydrv.drives(buf, sas_tag=sas_tag))
    except vzdecode.Error:
        return
    for drive in walked:
        assert drive.interface_text == phydrv.Drive(drive._buffer, drive.pointer, sas_tag).interface_text


@settings(max_examples=400, deadline=None, derandomize=True, database=None)
@given(_variants("iscsi_tcpip.bin", "iscsi_tcpip_overstated.bin", "iscsi_port_settings.bin", "iscsi_slp.bin",
                 "iscsi_isns.bin", "iscsi_node_info.bin", "iscsi_node_info_truncated.bin", "iscsi_lmm.bin"),
       st.sampled_from(["tcpip", "port-settings", "slp", "isns", "node-info", "lmm"]))
def test_the_iscsi_answers_are_the_librarys_record_by_record(buf, kind):
    from vzdecode._vzdecode_cffi import ffi, lib
    try:
        records = list(network.iscsi_records(buf, kind))
    except vzdecode.Error:
        return
    k = network.ISCSI_KINDS[kind]
    b = vzdecode.Buffer(buf)
    for r in records:
        located = ffi.new(f"const {k.record} **")
        rc = getattr(lib, k.locate)(b.pointer, r.key if k.select == "key" else r.index, located)
        assert (r.result, r.located_offset) == (rc, b.offset_of(located[0]) if rc == 0 else None)
