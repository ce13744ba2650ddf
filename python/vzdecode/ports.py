"""Ports: the enclosures and cabling of a SAS topology as a controller
reports it (no response header, no length of its own), and the words of
the SAS connection status.

    topo = vzdecode.ports.SasTopology(open("sas_topology.bin", "rb").read())
    for c in topo.connections():
        print(c.enclosure, c.unit, c.port, c.status_text, c.attached_enclosure)

The library takes a topology without a length and trusts its counts and
block lengths, so the walk here follows the library's rules bounded by the
bytes given, refuses a topology whose enclosure blocks run past them, and
hands the library each block on its own in a one-block topology built
around a copy of it (at most one port item, some 4 KiB), so every answer
costs the size of that block.
"""
from __future__ import annotations

from dataclasses import dataclass
from typing import Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import error
from vzdecode._layouts import SasEnclosureFields, SasPortFields, SasUnitFields
from vzdecode._view import Buffer, BufferLike, as_buffer, constant_text
from vzdecode._vzdecode_cffi import ffi, lib

FIRST_ENCLOSURE = 8
ENCLOSURE_HEAD = 56
UNIT_HEAD = 24
PORT_HEAD = 32
LINK_SIZE = 16
LINKS_UNKNOWN = 0xFF
#: Connection states of a port without links.
STATE_UNKNOWN, NOT_CONNECTED = 2, 3


def connection_status_text(status: int) -> str:
    """"OK", "Illegal", "Unknown" or "N/C"."""
    return constant_text(lib.decod_getSASTopologyConnectionStatus(status & 0xFF))


def _inside(offset: int, n: int, length: int) -> bool:
    return offset <= length and n <= length - offset


class Enclosure(SasEnclosureFields):
    """An enclosure block: its position (from 1), length, unit count and index,
    and the library's field and four values (None for index 255)."""

    __slots__ = ("enclosure", "_info")

    def __init__(self, buffer: Buffer, offset: int, length: int, position: int) -> None:
        super().__init__(buffer, buffer.data + offset, length)
        self.enclosure = position
        self._info: Optional[tuple[int, int, list[int]]] = None
        index = self.index or 0
        if index != 0xFF:
            scratch = ffi.new("uint8_t[]", FIRST_ENCLOSURE + ENCLOSURE_HEAD)
            scratch[0] = 1
            ffi.memmove(scratch + FIRST_ENCLOSURE, bytes(self._bytes[:ENCLOSURE_HEAD]), ENCLOSURE_HEAD)
            ffi.memmove(scratch + FIRST_ENCLOSURE, ENCLOSURE_HEAD.to_bytes(4, "little"), 4)
            info = ffi.new("SasEnclosureInfo *")
            lib.decod_getSASTopologyEnclInfo(index + 1, ffi.cast("const SasTopology *", scratch), info)
            self._info = (int(info.index), int(info.field), [int(v) for v in info.values])

    @property
    def field(self) -> Optional[int]:
        return None if self._info is None else self._info[1]

    @property
    def values(self) -> Optional[list[int]]:
        return None if self._info is None else self._info[2]

    def __repr__(self) -> str:
        return f"Enclosure(enclosure={self.enclosure}, offset={self.offset}, index={self.index})"


@dataclass(frozen=True)
class Connection:
    """A connection the library reports for a port; the attached port's
    numbers (from 1) and the fields are None for a port not connected or of
    unknown state."""

    enclosure: int
    unit: int
    port: int
    offset: int
    status: int
    status_text: str
    link: Optional[int]
    attached_enclosure: Optional[int]
    attached_unit: Optional[int]
    attached_port: Optional[int]
    port_field: Optional[int]


class SasTopology:
    """A SAS topology: the u8 enclosure count at offset 0 and enclosure
    blocks from offset 8. A topology whose blocks (or the count) run past
    the bytes given raises BufferTooShort."""

    __slots__ = ("_buffer", "_enclosures", "short_block", "end")

    def __init__(self, topology: Union[BufferLike, Buffer]) -> None:
        buf = as_buffer(topology)
        if buf.length == 0:
            raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, "a SAS topology opens with its enclosure count")
        self._buffer = buf
        self._enclosures: list[tuple[int, int]] = []
        #: The position (from 0) of a block shorter than its head that ended the walk, else None.
        self.short_block: Optional[int] = None
        view, offset = buf.view, FIRST_ENCLOSURE
        for e in range(view[0]):
            if not _inside(offset, 4, buf.length):
                raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"enclosure block {e + 1} lies past the topology")
            length = int.from_bytes(view[offset:offset + 4], "little")
            if length < ENCLOSURE_HEAD:
                self.short_block = e
                break
            if not _inside(offset, length, buf.length):
                raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"enclosure block {e + 1} runs past the topology")
            self._enclosures.append((offset, length))
            offset += length
        #: Where the walked enclosure blocks end.
        self.end = offset

    @property
    def enclosure_count(self) -> int:
        return int(self._buffer.view[0])

    def enclosures(self) -> Iterator[Enclosure]:
        for position, (offset, length) in enumerate(self._enclosures):
            yield Enclosure(self._buffer, offset, length, position + 1)

    def _ports(self) -> Iterator[tuple[int, int, int, SasPortFields, int]]:
        """(enclosure, unit, port, item, item size) of each port item, as the
        library walks them: the walk ends at a unit or item that does not fit."""
        buf = self._buffer
        for position, (offset, length) in enumerate(self._enclosures):
            encl = SasEnclosureFields(buf, buf.data + offset, length)
            unit_at = ENCLOSURE_HEAD
            for u in range(encl.unit_count or 0):
                if not _inside(unit_at, 4, length):
                    return
                unit = SasUnitFields(buf, buf.data + offset + unit_at, length - unit_at)
                unit_length = unit.length or 0
                if unit_length < UNIT_HEAD or not _inside(unit_at, unit_length, length):
                    return
                port_at = UNIT_HEAD
                for p in range(unit.port_count or 0):
                    if not _inside(port_at, PORT_HEAD, unit_length):
                        return
                    item = SasPortFields(buf, buf.data + offset + unit_at + port_at, unit_length - port_at)
                    links = item.link_count or 0
                    size = PORT_HEAD + (0 if links == LINKS_UNKNOWN else links * LINK_SIZE)
                    if not _inside(port_at, size, unit_length):
                        return
                    yield position + 1, u + 1, p + 1, item, size
                    port_at += size
                unit_at += unit_length

    @property
    def port_count(self) -> int:
        return sum(1 for _ in self._ports())

    def connections(self) -> Iterator[Connection]:
        """The connections the library reports for each port, in walk order."""
        unit_at = FIRST_ENCLOSURE + ENCLOSURE_HEAD
        scratch = ffi.new("uint8_t[]", unit_at + UNIT_HEAD + PORT_HEAD + 254 * LINK_SIZE)
        entries = ffi.new("SasConnectionEntry[]", lib.VZ_SAS_MAX_CONNECTIONS)
        number = ffi.new("uint8_t *")
        for e, u, p, item, size in self._ports():
            ffi.memmove(scratch, bytes(unit_at + UNIT_HEAD), unit_at + UNIT_HEAD)
            scratch[0] = 1
            ffi.memmove(scratch + FIRST_ENCLOSURE, (ENCLOSURE_HEAD + UNIT_HEAD + size).to_bytes(4, "little"), 4)
            scratch[FIRST_ENCLOSURE + SasEnclosureFields.OFFSETS["unit_count"]] = 1
            ffi.memmove(scratch + unit_at, (UNIT_HEAD + size).to_bytes(4, "little"), 4)
            scratch[unit_at + SasUnitFields.OFFSETS["port_count"]] = 1
            ffi.memmove(scratch + unit_at + UNIT_HEAD, bytes(item._bytes[:size]), size)
            lib.decod_getSASTopologyConnectionInfo(1, 1, 1, entries, number, ffi.cast("const SasTopology *", scratch))
            for i in range(number[0]):
                c = entries[i]
                linked = c.status not in (STATE_UNKNOWN, NOT_CONNECTED)

                def given(value: int) -> Optional[int]:
                    return int(value) if linked else None
                yield Connection(e, u, p, item.offset, int(c.status), connection_status_text(c.status), given(c.link),
                                 given(c.attached_enclosure), given(c.attached_unit), given(c.attached_port),
                                 given(c.port_field))
