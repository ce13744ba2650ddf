"""The raw layer: every export and header constant at vzdecode._lib."""
import vzdecode
from conftest import ROOT, abi_names


def test_every_export_is_reachable():
    names = abi_names()
    assert len(names) == 410
    missing = [n for n in names if not callable(getattr(vzdecode._lib, n, None))]
    assert missing == []


def test_text_sizes_and_codes_are_the_compilers():
    # One constant of each kind, against the value the header gives.
    assert vzdecode._lib.VZ_PHYDRV_OP_STATUS_TEXT_SIZE == 21
    assert vzdecode._lib.VZ_RESPONSE_HEADER_SIZE == 64
    assert vzdecode._lib.DECOD_ERR_PD_NOT_FOUND == 0x4020
    assert vzdecode._lib.VZ_OP_STATUS_NONE == 0xFFFF
    headers = "".join(p.read_text() for p in (ROOT / "include" / "vzdecode").glob("*.h"))
    sizes = {w for w in headers.split() if w.startswith("VZ_") and w.endswith("_TEXT_SIZE")}
    assert sizes and [s for s in sorted(sizes) if not hasattr(vzdecode._lib, s)] == []
