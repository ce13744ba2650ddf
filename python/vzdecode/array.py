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

from typing import Any, Callable, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import ArrayCfgFields, ArrayLdFields, ArrayPdFields, CtrlLimitsFields, SpareFields
from vzdecode._view import Buffer, BufferLike, as_buffer, constant_text, count as _count, from_field, text
from vzdecode._vzdecode_cffi import ffi, lib
from vzdecode.logdrv import raid_level_text, status_text as ld_status_text
from vzdecode.phydrv import status_text as pd_status_text

#: Bytes of a drive entry; the controller records' sizes.
PD_ENTRY_SIZE = 76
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
    def c(self) -> Any:
        return ffi.cast("const CtrlCapabilityRecord *", self.caps.data)

    @property
    def l(self) -> Any:  # noqa: E743 - the limits record, as the library names it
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


def _offset(buf: Buffer, pointer: Any, base: Any) -> int:
    return int(ffi.cast("const uint8_t *", pointer) - ffi.cast("const uint8_t *", base))


class DriveEntry(ArrayPdFields):
    """A member drive entry (76 bytes) of a configuration record."""

    __slots__ = ("free_bytes",)
    SIZE = PD_ENTRY_SIZE

    def __init__(self, buffer: Buffer, pointer: Any, free_bytes: int = 0) -> None:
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


def _entries(record: "DiskArray", next_entry: Any, ctype: str) -> Iterator[int]:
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
    def cfg(self) -> Any:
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

    def _size(self, function: Callable[..., int], *args: Any) -> int:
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
        for o in _entries(self, lib.decod_locateBufferNextLogDrvInDiskArray, "CfgLogDrvEntry"):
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


def _chained(buf: Buffer, next_record: Any, ctype: str) -> Iterator[tuple[Any, int]]:
    record = ffi.new(f"const {ctype} **")
    size = ffi.new("uint32_t *")
    previous = 0
    while next_record(buf.pointer, buf.length, previous, record, size) == ResultCode.DECOD_OK:
        previous = buf.offset_of(record[0])
        yield record[0], int(size[0])


def count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of configuration records."""
    return _count(lib.decod_getBufferCountDiskArrayCfg, as_buffer(buffer))


def arrays(buffer: Union[BufferLike, Buffer]) -> Iterator[DiskArray]:
    """The whole configuration records in buffer order, each the library's
    next after the one before (the buffer is checked first)."""
    buf = as_buffer(buffer)
    count(buf)
    return (DiskArray(buf, p, size) for p, size in _chained(buf, lib.decod_locateBufferNextDiskArrayCfg,
                                                             "DiskArrayCfg"))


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
    """The whole spare records in buffer order (the buffer is checked first)."""
    buf = as_buffer(buffer)
    spare_count(buf)
    return (Spare(buf, p, size) for p, size in _chained(buf, lib.decod_locateBufferNextSpareInfo, "SpareInfo"))


def spares_of_array(buffer: Union[BufferLike, Buffer], array_id: int) -> Iterator[Spare]:
    """The spares that serve the array, in buffer order, as the library's
    next-spare-of-array search finds them."""
    buf = as_buffer(buffer)
    spare_count(buf)
    record = ffi.new("const SpareInfo **")
    size = ffi.new("uint32_t *")
    previous = 0
    while lib.decod_locateBufferNextSpareInfoOfArray(buf.pointer, buf.length, previous, array_id, record,
                                                     size) == ResultCode.DECOD_OK:
        previous = buf.offset_of(record[0])
        yield Spare(buf, record[0], int(size[0]))
