"""Decoding from many Python threads at once gives what one thread gives:
the extension releases the GIL around each library call, so the calls run
side by side over shared buffers."""
from concurrent.futures import ThreadPoolExecutor

from vzdecode import activity, controller, format as fmt, logdrv, phydrv
from conftest import DUMPS


def _decode_all(samples):
    out = []
    for _ in range(4):
        out.append([(d.offset, d.pd_id, d.status_text, d.config_text, d.interface_text)
                    for d in phydrv.drives(samples["pd_info.bin"])])
        out.append([(e.offset, e.device_text, e.specific_data_text, e.percent_text, e.time_text(0))
                    for e in activity.events(samples["events.bin"])])
        out.append([(d.ld_id, d.status_list_text, d.name, d.serial_number) for d in logdrv.drives(samples["ld_info.bin"])])
        out.append([(c.ctrl_id, c.op_status_list_text) for c in controller.controllers(samples["ctrl_info.bin"])])
        out.append([fmt.size_text(n) + fmt.duration_long_text(n) + fmt.time_text(n * 7919) for n in range(0, 10**6, 19997)])
        out.append([fmt.parse_size(f"{n}.5 GB") for n in range(50)])
    return out


def test_eight_threads_decode_as_one():
    samples = {name: (DUMPS / name).read_bytes() for name in ["pd_info.bin", "events.bin", "ld_info.bin", "ctrl_info.bin"]}
    alone = _decode_all(samples)
    assert all(alone)
    with ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(_decode_all, [samples] * 8))
    assert results == [alone] * 8
