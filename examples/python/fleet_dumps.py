"""Made-up dumps of any size for the fleet example and the Python benchmark,
re-packed from the sample dumps in examples/dumps (which the repository's
buffer builder writes): an event log of any number of the sample's event
records, and a physical drive list of any number of drives, each a copy of
one sample drive's records under a new drive id.

    python3 fleet_dumps.py DIR [--subsystems N]   # DIR/<subsystem>/events.bin, pd_info.bin

A response buffer is the sample's 64-byte header with the u32 at offset 36
counting the data bytes after it; an event record is 64 bytes; a drive's
records are tagged (u16 tag, u16 payload length, a payload opening with the
u16 drive id)."""
from __future__ import annotations

import argparse
import random
import struct
from pathlib import Path

SAMPLES = Path(__file__).resolve().parents[1] / "dumps"
HEADER_SIZE = 64
DATA_LENGTH = 36  # offset of the header's u32 count of data bytes
EVENT_SIZE = 64


def _sample(name: str) -> bytes:
    return (SAMPLES / name).read_bytes()


def _buffer(header: bytes, data: bytes) -> bytes:
    head = bytearray(header[:HEADER_SIZE])
    struct.pack_into("<I", head, DATA_LENGTH, len(data))
    return bytes(head) + data


def sample_events() -> list[bytes]:
    """The event records of the sample event log."""
    raw = _sample("events.bin")
    end = HEADER_SIZE + struct.unpack_from("<I", raw, DATA_LENGTH)[0]
    return [raw[o:o + EVENT_SIZE] for o in range(HEADER_SIZE, end, EVENT_SIZE)]


def sample_drives() -> list[list[bytes]]:
    """The records of each sample drive (its information record, then a SAS
    link record where it has one), in the sample's order."""
    raw = _sample("pd_info.bin")
    end = HEADER_SIZE + struct.unpack_from("<I", raw, DATA_LENGTH)[0]
    drives: dict[int, list[bytes]] = {}
    offset = HEADER_SIZE
    while offset + 6 <= end:
        length, drive_id = struct.unpack_from("<2xHH", raw, offset)
        drives.setdefault(drive_id, []).append(raw[offset:offset + 4 + length])
        offset += 4 + length
    return list(drives.values())


def events_dump(count: int, seed: int = 0) -> bytes:
    """An event log of `count` records drawn from the sample's."""
    records = random.Random(seed).choices(sample_events(), k=count)
    return _buffer(_sample("events.bin"), b"".join(records))


def drives_dump(count: int, seed: int = 0) -> bytes:
    """A drive list of drives 1 to `count`, each a sample drive's records."""
    rng = random.Random(seed)
    samples = sample_drives()
    data = bytearray()
    for drive_id in range(1, count + 1):
        for record in rng.choice(samples):
            copy = bytearray(record)
            struct.pack_into("<H", copy, 4, drive_id)
            data += copy
    return _buffer(_sample("pd_info.bin"), bytes(data))


def write_fleet(root: Path, subsystems: int, seed: int = 0) -> list[Path]:
    """Folders root/subsys-NNNN, each with a small events.bin and pd_info.bin."""
    rng = random.Random(seed)
    folders = []
    for n in range(subsystems):
        folder = root / f"subsys-{n:04d}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "events.bin").write_bytes(events_dump(rng.randint(20, 120), rng.randrange(2**32)))
        (folder / "pd_info.bin").write_bytes(drives_dump(rng.randint(4, 24), rng.randrange(2**32)))
        folders.append(folder)
    return folders


def main() -> None:
    ap = argparse.ArgumentParser(description="write made-up subsystems' dumps for the fleet example")
    ap.add_argument("root", type=Path)
    ap.add_argument("--subsystems", type=int, default=200)
    ap.add_argument("--seed", type=int, default=0)
    args = ap.parse_args()
    write_fleet(args.root, args.subsystems, args.seed)


if __name__ == "__main__":
    main()
