"""Disk arrays and spares: the configuration records of a disk array
configuration buffer with their member drive and logical drive entries,
sizes, free fragments and migration eligibility (against the controller's
capability and limits records), and the spare records with the arrays they
serve.

    ctl = vzdecode.array.ControllerRecords(caps, limits)
    for arr in vzdecode.array.arrays(cfg):
        print(arr.array_id, arr.status_text, size_text(arr.available_bytes(ctl)))
        for drive in arr.drives():
            print("  drive", drive.pd_id, drive.status_text)
"""
from __future__ import annotations

from typing import TYPE_CHECKING, Callable, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import ArrayCfgFields, ArrayLdFields, ArrayPdFields, CtrlLimitsFields, SpareFields
from vzdecode._view import (HEADER_SIZE, LE_LOADS, Buffer, BufferLike, as_buffer, constant_text, count as _count, data_end,
                            from_field, text)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData
from vzdecode.logdrv import raid_level_text, status_text as ld_status_text
from vzdecode.phydrv import status_text as pd_status_text

_le16_load = LE_LOADS[2]


def _le16(view: memoryview, offset: int) -> int:
    return _le16_load(view, offset)[0]

#: Bytes of a drive entry; the controller records' sizes.
PD_ENTRY_SIZE = 76
#: A configuration record's (and a spare record's) head without extension
#: words, and where the words (or a dedicated spare's array ids) begin.
HEAD_SIZE = 120
EXTENSIONS = 116
#: The u32 extension count K of a configuration record's head, and the u16
#: member count M of a logical drive entry.
_EXT_COUNT = 48
_LD_MEMBERS = 72
#: A logical drive entry: its size for up to one axle, where its axles begin
#: and the bytes of an axle's first member and of each further member.
LD_ENTRY_MIN = 208
LD_AXLES = 136
LD_AXLE_SIZE = 72
LD_MEMBER_SIZE = 48
#: The spare type that a dedicated spare has.
DEDICATED_SPARE = 2
CAPS_SIZE = 100
LIMITS_SIZES = (22, 24)
#: The spare type that serves every array.
GLOBAL_SPARE = 3


class ControllerRecords:
    """The controller's capability record (100 bytes) and limits record (22
    or 24 bytes) that the array sizes and RAID level rules take."""

    __slots__ = ("caps", "limits", "_limits_fields")

    def __init__(self, caps: Union[BufferLike, Buffer], limits: Union[BufferLike, Buffer]) -> None:
        self.caps = as_buffer(caps)
        self.limits = as_buffer(limits)
        if self.caps.length != CAPS_SIZE:
            raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"a capability record holds {CAPS_SIZE} bytes")
        if self.limits.length not in LIMITS_SIZES:
            raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, "a limits record holds 22 or 24 bytes")
        self._limits_fields = CtrlLimitsFields(self.limits, self.limits.data, self.limits.length)

    @property
    def c(self) -> CData:
        return ffi.cast("const CtrlCapabilityRecord *", self.caps.data)

    @property
    def l(self) -> CData:  # noqa: E743 - the limits record, as the library names it
        return ffi.cast("const CtrlLimitsRecord *", self.limits.data)

    @property
    def max_free_fragments(self) -> int:
        return self._limits_fields.max_free_fragments or 0

    def supported_levels(self, drive_count: int) -> list[int]:
        """The RAID level codes offered for the drive count."""
        levels = ffi.new("uint16_t[10]")
        number = ffi.new("uint32_t *")
        lib.decod_getSupportedRAIDLevels(self.c, self.l, drive_count, levels, number)
        return [int(levels[i]) for i in range(min(number[0], 10))]

    def supported_levels_text(self, drive_count: int) -> str:
        out = ffi.new("char[]", lib.VZ_SUPPORTED_RAID_LEVELS_TEXT_SIZE)
        lib.decod_getStringSupportedRAIDLevels(self.c, self.l, out, lib.VZ_SUPPORTED_RAID_LEVELS_TEXT_SIZE, drive_count)
        return str(ffi.string(out).decode("latin-1"))

    def automatic(self, drive_count: int) -> tuple[int, int]:
        """(level, axle count) the controller picks for the drive count; the
        library's refusal when it picks none."""
        level = ffi.new("uint8_t *")
        axles = ffi.new("uint16_t *")
        check(lib.decod_getAutoRaidLevelAndAxle(self.c, self.l, drive_count, level, axles), f"{drive_count} drives")
        return int(level[0]), int(axles[0])

    def is_supported(self, level: int, drive_count: int) -> bool:
        return bool(lib.decod_isSupportedRAIDLevel(self.c, self.l, level, drive_count))

    def is_valid_axle(self, level: int, axles: int, drive_count: int) -> bool:
        return bool(lib.decod_isValidAxle(self.c, self.l, level, axles, drive_count))

    def minimum_axles(self, level: int, drive_count: int) -> int:
        return int(lib.decod_getMinimumAxle(self.l, drive_count, level))


def _offset(buf: Buffer, pointer: CData, base: CData) -> int:
    return int(ffi.cast("const uint8_t *", pointer) - ffi.cast("const uint8_t *", base))


# ---- the framing of the chained records ---------------------------------------
# The library's next-record searches start from the first record on every
# call, so a walk that asks them for each record is quadratic in the record
# count. The walks here step through the framing the header documents once,
# each record sized by the counts inside it (array.h).

def _u32(view: memoryview, offset: int) -> int:
    return int.from_bytes(view[offset:offset + 4], "little")


def _chained(view: memoryview, begin: int, end: int, size_of: Callable[[memoryview, int, int], int],
             limit: Optional[int] = None) -> Iterator[tuple[int, int]]:
    """(offset, size) of the whole records from `begin`, each sized by
    size_of(view, offset, end) (0: it does not fit), up to the first that
    does not lie wholly before `end`, and at most `limit` of them."""
    at, n = begin, 0
    while at < end and (limit is None or n < limit):
        size = size_of(view, at, end)
        if size == 0 or size > end - at:
            return
        yield at, size
        at += size
        n += 1


def _ld_entry_size(view: memoryview, at: int, end: int) -> int:
    """A logical drive entry reserves one member per axle (at least one
    axle's worth) and 48 bytes for each further member."""
    if at + LD_ENTRY_MIN > end:
        return 0
    axles, members = _le16(view, at + LogicalDriveEntry.OFFSETS["axle_count"]), _le16(view, at + _LD_MEMBERS)
    size = LD_ENTRY_MIN if axles <= 1 else LD_AXLES + LD_AXLE_SIZE * axles
    return size + LD_MEMBER_SIZE * max(members - axles, 0)


def _head_size(view: memoryview, at: int) -> int:
    words = _u32(view, at + _EXT_COUNT)
    return HEAD_SIZE if words == 0 else EXTENSIONS + 4 * words


def _cfg_record_size(view: memoryview, at: int, end: int) -> int:
    """A configuration record: its head (which ends before the end of the
    data), its P drive entries and all L logical drive entries."""
    if at + HEAD_SIZE >= end:
        return 0
    lds = at + _head_size(view, at) + PD_ENTRY_SIZE * _le16(view, at + ArrayCfgFields.OFFSETS["pd_count"])
    if lds > end:
        return 0
    wanted = _le16(view, at + ArrayCfgFields.OFFSETS["ld_count"])
    stop = lds
    for offset, size in _chained(view, lds, end, _ld_entry_size, wanted):
        stop, wanted = offset + size, wanted - 1
    return 0 if wanted else stop - at


def _spare_record_size(view: memoryview, at: int, end: int) -> int:
    """A spare record: a dedicated spare's head holds its K array ids, any
    other head is 120 bytes, and ends before the end of the data; then the
    spare's drive entry."""
    if at + HEAD_SIZE >= end:
        return 0
    k = _u32(view, at + SpareFields.OFFSETS["array_count"])
    head = EXTENSIONS + 4 * k if view[at + SpareFields.OFFSETS["type"]] == DEDICATED_SPARE and k > 0 else HEAD_SIZE
    return 0 if at + head >= end else head + PD_ENTRY_SIZE


def _records(buf: Buffer, size_of: Callable[[memoryview, int, int], int]) -> Iterator[tuple[int, int]]:
    """The whole records of a buffer the library has checked."""
    return _chained(buf.view, HEADER_SIZE, data_end(buf), size_of)


class DriveEntry(ArrayPdFields):
    """A member drive entry (76 bytes) of a configuration record."""

    __slots__ = ("free_bytes",)
    SIZE = PD_ENTRY_SIZE

    def __init__(self, buffer: Buffer, pointer: CData, free_bytes: int = 0) -> None:
        super().__init__(buffer, pointer)
        #: The drive's free bytes: its configurable size less every logical drive's extent.
        self.free_bytes = free_bytes

    status_text = from_field("status", pd_status_text)


class LogicalDriveEntry(ArrayLdFields):
    """A logical drive entry of a configuration record (its fields up to the block count)."""

    __slots__ = ()
    SIZE = 180



    raid_level_text = from_field("raid_level", raid_level_text)
    status_text = from_field("status", ld_status_text)


def _entries(record: "DiskArray", next_entry: Callable[..., int], ctype: str) -> Iterator[int]:
    """Offsets in the record of its drive or logical drive entries, each the
    library's next entry after the one before."""
    entry = ffi.new(f"const {ctype} **")
    previous = 0
    while next_entry(record.cfg, len(record), previous, entry) == ResultCode.DECOD_OK:
        previous = _offset(record._buffer, entry[0], record.cfg)
        yield previous


class DiskArray(ArrayCfgFields):
    """A disk array configuration record in the caller's buffer (chained:
    its size is the library's)."""

    __slots__ = ()

    @property
    def cfg(self) -> CData:
        return ffi.cast("const DiskArrayCfg *", self.pointer)

    @property
    def record_size(self) -> int:
        return len(self)

    @property
    def status_text(self) -> str:
        return text(lib.decod_getStringDiskArrayOpStatus, lib.VZ_DISK_ARRAY_OP_STATUS_TEXT_SIZE, self.cfg, len(self))

    @property
    def status_list_text(self) -> str:
        return text(lib.decod_getStringDiskArrayOpStatusEx, lib.VZ_DISK_ARRAY_OP_STATUS_EX_TEXT_SIZE, self.cfg,
                    len(self))

    def _size(self, function: Callable[..., int], *args: Union[CData, int]) -> int:
        out = ffi.new("uint64_t *")
        function(*args, out)
        return int(out[0])

    @property
    def physical_bytes(self) -> int:
        return self._size(lib.decod_getDiskArrayPhysicalSize, self.cfg)

    @property
    def configurable_bytes(self) -> int:
        return self._size(lib.decod_getDiskArrayConfigurableSize, self.cfg)

    def available_bytes(self, ctl: ControllerRecords) -> int:
        return self._size(lib.decod_getDiskArrayAvailableSize, ctl.c, ctl.l, self.cfg, len(self))

    def largest_free_bytes(self, ctl: ControllerRecords) -> int:
        return self._size(lib.decod_getDiskArrayMaxSupportedSize, ctl.c, ctl.l, self.cfg, len(self))

    def free_fragments(self, ctl: ControllerRecords) -> list[tuple[int, int]]:
        """(start, size) in bytes of each free fragment, in room for as many
        as the controller allows."""
        room = max(ctl.max_free_fragments, 1)
        block = ffi.new("uint64_t[]", 1 + 2 * room)
        frags = ffi.cast("FragmentList *", block)
        lib.decod_getDiskArrayFreeFragments(ctl.c, ctl.l, self.cfg, len(self), frags)
        return [(int(frags.entries[i].start), int(frags.entries[i].size)) for i in range(min(frags.count, room))]

    def migration(self, ctl: ControllerRecords) -> tuple[bool, list[ResultCode]]:
        """(eligible, the reasons it may not be migrated)."""
        reasons = ffi.new("uint32_t[5]")
        number = ffi.new("uint32_t *")
        lib.decod_getMigrationEligibility(self.cfg, len(self), reasons, number, ctl.c)
        codes = [ResultCode(reasons[i]) for i in range(min(number[0], 5))]
        eligible = codes == [ResultCode.DECOD_OK]
        return eligible, [] if eligible else codes

    def drives(self) -> Iterator[DriveEntry]:
        """The member drive entries in order, each with its free bytes."""
        entries = [DriveEntry(self._buffer, self.pointer + o) for o in
                   _entries(self, lib.decod_locateBufferNextPhyDrvInDiskArray, "CfgPhyDrvEntry")]
        used = min(sum(ld.blocks or 0 for ld in self.logical_drives()), 0xFFFFFFFFFFFFFFFF)
        probe = _FreeSpace(used)
        for e in entries:
            e.free_bytes = probe.of(e)
            yield e

    def logical_drives(self) -> Iterator[LogicalDriveEntry]:
        """The L logical drive entries that lie wholly inside the record, in
        order, stepped through once."""
        view = self._bytes
        if len(view) < HEAD_SIZE:
            return
        first = _head_size(view, 0) + PD_ENTRY_SIZE * _le16(view, ArrayCfgFields.OFFSETS["pd_count"])
        for o, _ in _chained(view, first, len(view), _ld_entry_size, _le16(view, ArrayCfgFields.OFFSETS["ld_count"])):
            yield LogicalDriveEntry(self._buffer, self.pointer + o)

    def __repr__(self) -> str:
        return f"DiskArray(offset={self.offset}, array_id={self.array_id}, status_text={self.status_text!r})"


class _FreeSpace:
    """The library's free bytes of one drive entry, asked about a small
    record: the entry and one logical drive entry whose extent is the
    record's extents added up (so two entries of one drive id each get their
    own figure)."""

    HEAD = 120
    LD = HEAD + PD_ENTRY_SIZE

    def __init__(self, used: int) -> None:
        self.probe = ffi.new("uint8_t[]", self.LD + 208)
        fields = ArrayCfgFields.OFFSETS
        self.probe[fields["ld_count"]] = 1
        self.probe[fields["pd_count"]] = 1
        at = self.LD + ArrayLdFields.OFFSETS["blocks"]
        ffi.memmove(self.probe + at, used.to_bytes(8, "little"), 8)

    def of(self, drive: DriveEntry) -> int:
        ffi.memmove(self.probe + self.HEAD, bytes(drive._bytes), PD_ENTRY_SIZE)
        out = ffi.new("uint64_t *")
        lib.decod_getDiskArrayPhyDrvFreeSize(ffi.cast("const DiskArrayCfg *", self.probe), self.LD + 208,
                                             drive.pd_id or 0, out)
        return int(out[0])


def count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of configuration records."""
    return _count(lib.decod_getBufferCountDiskArrayCfg, as_buffer(buffer))


def arrays(buffer: Union[BufferLike, Buffer]) -> Iterator[DiskArray]:
    """The whole configuration records in buffer order, the ones the
    library's next-record search hands out, in one pass (the buffer is
    checked first)."""
    buf = as_buffer(buffer)
    count(buf)
    return (DiskArray(buf, buf.data + at, size) for at, size in _records(buf, _cfg_record_size))


# ---- spares -----------------------------------------------------------------

def spare_type_text(spare_type: int) -> str:
    return constant_text(lib.decod_getStringSpareType(spare_type))


class Spare(SpareFields):
    """A spare record: its head, the arrays a dedicated spare serves, and
    the drive entry of the spare drive that ends it."""

    __slots__ = ()

    type_text = from_field("type", spare_type_text)

    @property
    def record_size(self) -> int:
        return len(self)

    @property
    def temporary(self) -> bool:
        return bool(lib.decod_isSpareTemporary(self.flags or 0))

    @property
    def serves_every_array(self) -> bool:
        return self.type == GLOBAL_SPARE

    def serves(self, array_id: int) -> bool:
        """The library's rule of a spare that serves an array: a global
        spare, or one whose K array ids (from 116, as far as they lie inside
        the record) list the array."""
        if self.type == GLOBAL_SPARE:
            return True
        first, k = self.OFFSETS["first_array_id"], self.array_count or 0
        room = max(len(self) - first, 0) // 4
        return any(_u32(self._bytes, first + 4 * i) == array_id for i in range(min(k, room)))

    @property
    def array_ids(self) -> list[int]:
        """The arrays a dedicated spare lists, as far as they lie in front of its drive entry."""
        if not lib.decod_isSpareDedicated(self.type or 0):
            return []
        first = self.OFFSETS["first_array_id"]
        room = max(len(self) - PD_ENTRY_SIZE - first, 0) // 4
        return [int.from_bytes(self._bytes[first + 4 * i:first + 4 * i + 4], "little")
                for i in range(min(self.array_count or 0, room))]

    @property
    def drive(self) -> DriveEntry:
        return DriveEntry(self._buffer, self.pointer + len(self) - PD_ENTRY_SIZE)

    @property
    def pd_id(self) -> Optional[int]:
        return self.drive.pd_id

    @property
    def pd_status(self) -> Optional[int]:
        return self.drive.status

    @property
    def pd_status_text(self) -> Optional[str]:
        return self.drive.status_text

    def __repr__(self) -> str:
        return f"Spare(offset={self.offset}, spare_id={self.spare_id}, type_text={self.type_text!r})"


def spare_count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of spare records."""
    return _count(lib.decod_getBufferCountSpareInfo, as_buffer(buffer))


def spares(buffer: Union[BufferLike, Buffer]) -> Iterator[Spare]:
    """The whole spare records in buffer order, the ones the library's
    next-record search hands out, in one pass (the buffer is checked first)."""
    buf = as_buffer(buffer)
    spare_count(buf)
    return (Spare(buf, buf.data + at, size) for at, size in _records(buf, _spare_record_size))


def spares_of_array(buffer: Union[BufferLike, Buffer], array_id: int) -> Iterator[Spare]:
    """The spares that serve the array (Spare.serves), in buffer order, as
    the library's next-spare-of-array search finds them, in one pass."""
    if not 0 <= array_id <= 0xFFFFFFFF:
        raise OverflowError(f"an array id is 0 to 2**32 - 1, not {array_id}")
    return (spare for spare in spares(buffer) if spare.serves(array_id))
