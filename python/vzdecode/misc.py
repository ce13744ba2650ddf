"""Statistics, associations, flash image heads and the LED, LCD and
power-saving words: the records of statistics and performance statistics
buffers with their counters, the association records with their one entry,
and a flash image's type and whether it may be written.

    for record in vzdecode.misc.stats_records(buf, kind=1):
        print(record.object_id, [number_text(v) for _, v in record.counters])
"""
from __future__ import annotations

from typing import TYPE_CHECKING, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import AssnEntryFields, AssnRecordFields, FlashHeadFields, StatsBufferFields
from vzdecode._view import (HEADER_SIZE, Buffer, BufferLike, RecordView, as_buffer, constant_text, from_field, text,
                            text_of)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData


def number_text(value: int) -> str:
    """A counter with "," between groups of three digits ("1,234,567")."""
    return text_of(lib.decod_getStringStatsNumber, lib.VZ_STATS_NUMBER_TEXT_SIZE, value)


# ---- statistics -------------------------------------------------------------

#: Where the statistics records begin, and the record format (the u16 at
#: offset 66) of the wide kind 2 records.
STATS_RECORDS = 72
WIDE_FORMAT = 256
#: Bytes per performance statistics record of kinds 1, 2 and 3.
PERF_SIZES = {1: 64, 2: 56, 3: 56}


class _Counters(RecordView):
    """A record of u64 counters from COUNTERS_FROM to its end."""

    __slots__ = ()
    COUNTERS_FROM = 0

    @property
    def counters(self) -> list[tuple[int, int]]:
        """(offset in the record, value) of each counter."""
        return [(o, int.from_bytes(self._bytes[o:o + 8], "little"))
                for o in range(self.COUNTERS_FROM, len(self._bytes) - 7, 8)]


class StatsRecord(_Counters):
    """A statistics record: its object id (u8, u16 in the wide records) and
    its counters from offset 8, as the inspector's sample layout reads them."""

    __slots__ = ("index", "id_width")
    COUNTERS_FROM = 8

    def __init__(self, buffer: Buffer, pointer: CData, size: int, id_width: int, index: int) -> None:
        super().__init__(buffer, pointer, size)
        self.index = index
        #: Bytes of the object id: 1, or 2 in the 256-byte records.
        self.id_width = id_width

    @property
    def object_id(self) -> int:
        value = self._read(0, self.id_width)
        assert value is not None  # a statistics record lies wholly inside the data
        return value

    def __repr__(self) -> str:
        return f"StatsRecord(index={self.index}, offset={self.offset}, object_id={self.object_id})"


class PerfStatsRecord(_Counters):
    """A performance statistics record: u64 counters from its first byte."""

    __slots__ = ("index",)

    def __init__(self, buffer: Buffer, pointer: CData, size: int, index: int) -> None:
        super().__init__(buffer, pointer, size)
        self.index = index

    def __repr__(self) -> str:
        return f"PerfStatsRecord(index={self.index}, offset={self.offset})"


def _kind(kind: int) -> int:
    if kind not in (1, 2, 3):
        raise ValueError(f"a statistics kind is 1, 2 or 3, not {kind}")
    return kind


def _with_header(buffer: Union[BufferLike, Buffer]) -> Buffer:
    """The buffer, refused when it is too short for its header: the library
    counts no records of a buffer whose data length reads as 0 before it
    checks the buffer's length."""
    buf = as_buffer(buffer)
    if buf.length < HEADER_SIZE:
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"{buf.length} bytes, less than the {HEADER_SIZE}-byte header")
    return buf


def stats_count(buffer: Union[BufferLike, Buffer], kind: int) -> int:
    """The library's count of statistics records of the kind, as the firmware gives it."""
    buf = _with_header(buffer)
    out = ffi.new("uint32_t *")
    check(lib.decod_getBufferCountStats(buf.pointer, buf.length, _kind(kind), out))
    return int(out[0])


def stats_shape(buffer: Union[BufferLike, Buffer], kind: int) -> tuple[int, int]:
    """(bytes per record, bytes of the object id) of the kind's records:
    104 (kind 1), 96 (kinds 2 and 3) or 256 with u16 ids (kind 2 when the
    record format says so)."""
    buf = as_buffer(buffer)
    head = StatsBufferFields(buf, buf.data, HEADER_SIZE + int.from_bytes(buf.view[36:40], "little"))
    if _kind(kind) == 2 and head.record_format == WIDE_FORMAT:
        return 256, 2
    return (104 if kind == 1 else 96), 1


def stats_records(buffer: Union[BufferLike, Buffer], kind: int) -> Iterator[StatsRecord]:
    """The records of the kind from offset 72, as many as the count says and
    the data holds whole (the buffer is checked first)."""
    buf = as_buffer(buffer)
    number = stats_count(buf, kind)
    size, id_width = stats_shape(buf, kind)
    end = HEADER_SIZE + int.from_bytes(buf.view[36:40], "little")
    whole = (end - STATS_RECORDS) // size if end >= STATS_RECORDS else 0
    return (StatsRecord(buf, buf.data + STATS_RECORDS + i * size, size, id_width, i) for i in range(min(number, whole)))


def locate_stats(buffer: Union[BufferLike, Buffer], object_id: int, kind: int) -> StatsRecord:
    """The first record of the kind whose object id is at or above the id
    (compare `.object_id`); NotFound (a KeyError) when none is."""
    if not 0 <= object_id <= 0xFFFFFFFF:
        raise OverflowError(f"an object id is 0 to 4294967295, not {object_id}")
    buf = as_buffer(buffer)
    record = ffi.new("const StatsRecord **")
    check(lib.decod_locateBufferStatistics(buf.pointer, buf.length, object_id, _kind(kind), record),
          f"object {object_id}, kind {kind}")
    size, id_width = stats_shape(buf, kind)
    offset = buf.offset_of(record[0])
    return StatsRecord(buf, record[0], size, id_width, (offset - STATS_RECORDS) // size)


def perf_count(buffer: Union[BufferLike, Buffer], kind: int) -> int:
    """The library's count of performance statistics records of the kind."""
    buf = _with_header(buffer)
    out = ffi.new("uint32_t *")
    check(lib.decod_getBufferCountPerfStats(buf.pointer, buf.length, _kind(kind), out))
    return int(out[0])


def perf_records(buffer: Union[BufferLike, Buffer], kind: int) -> Iterator[PerfStatsRecord]:
    """The records of the kind, each as the library places it by its index,
    as far as they lie inside the data (the buffer is checked first)."""
    buf = as_buffer(buffer)
    return _perf_records(buf, perf_count(buf, kind), kind)


def _perf_records(buf: Buffer, number: int, kind: int) -> Iterator[PerfStatsRecord]:
    record = ffi.new("const PerfStatsRecord **")
    for i in range(number):
        if lib.decod_locateBufferPerfStats(buf.pointer, buf.length, i, kind, record) != ResultCode.DECOD_OK:
            return
        yield PerfStatsRecord(buf, record[0], PERF_SIZES[kind], i)


# ---- associations -----------------------------------------------------------

#: The u32 record count's offset, where the records begin, and their size.
ASSN_COUNT = 64
ASSN_RECORDS = 68
ASSN_RECORD_SIZE = 24
ASSN_ENTRY_SIZE = 16


def assn_type_text(code: int) -> str:
    """An association's type ("clone", "snapshot"); "" for a code without a name."""
    return text(lib.decod_getStringAssnType, lib.VZ_ASSN_TYPE_TEXT_SIZE, code & 0xFF)


def assn_health_text(code: int) -> str:
    """An association's health ("Ok", "Disjoint, missing source"); "" for a code without a name."""
    return text(lib.decod_getStringAssnHealth, lib.VZ_ASSN_HEALTH_TEXT_SIZE, code & 0xFF)


class AssnEntry(AssnEntryFields):
    """An association entry (16 bytes): the inner key, and the type and
    health the inspector's sample layout reads."""

    __slots__ = ()
    SIZE = ASSN_ENTRY_SIZE

    type_text = from_field("type", assn_type_text)
    health_text = from_field("health", assn_health_text)


class Assn(AssnRecordFields):
    """An association record (24 bytes): the outer key, the entry count and
    room for one entry."""

    __slots__ = ("index",)
    SIZE = ASSN_RECORD_SIZE

    def __init__(self, buffer: Buffer, pointer: CData, index: int) -> None:
        super().__init__(buffer, pointer)
        self.index = index

    @property
    def entry(self) -> Optional[AssnEntry]:
        """The record's entry; None when it announces none."""
        if not self.entry_count:
            return None
        return AssnEntry(self._buffer, self.pointer + self.OFFSETS["inner_key"])


def _assn_checked(buf: Buffer) -> int:
    """The record count, once the buffer holds what its header describes and
    the count (the library takes no length here)."""
    end = HEADER_SIZE + int.from_bytes(buf.view[36:40], "little") if buf.length >= HEADER_SIZE else None
    if end is None or end > buf.length or end < ASSN_RECORDS:
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, "an association buffer")
    return int.from_bytes(buf.view[ASSN_COUNT:ASSN_RECORDS], "little")


def assn_count(buffer: Union[BufferLike, Buffer]) -> int:
    """The record count as the firmware gives it (BufferTooShort when the
    buffer does not hold its data or the count)."""
    return _assn_checked(as_buffer(buffer))


def assns(buffer: Union[BufferLike, Buffer]) -> Iterator[Assn]:
    """The records the count announces, as far as the data holds them whole."""
    buf = as_buffer(buffer)
    number = _assn_checked(buf)
    end = HEADER_SIZE + int.from_bytes(buf.view[36:40], "little")
    whole = (end - ASSN_RECORDS) // ASSN_RECORD_SIZE
    return (Assn(buf, buf.data + ASSN_RECORDS + i * ASSN_RECORD_SIZE, i) for i in range(min(number, whole)))


def locate_assn(buffer: Union[BufferLike, Buffer], outer_key: int, inner_key: int) -> AssnEntry:
    """The entry the library finds for the two objects; NotFound (a
    KeyError) when there is none."""
    buf = as_buffer(buffer)
    _assn_checked(buf)
    entry = ffi.new("const AssnEntry **")
    check(lib.decod_locateBufferAssnPrecise(buf.pointer, entry, outer_key & 0xFFFF, inner_key & 0xFFFF),
          f"objects {outer_key} and {inner_key}")
    return AssnEntry(buf, entry[0])


# ---- flash images -----------------------------------------------------------

#: Bytes of a flash image head, to its variant byte.
FLASH_HEAD_SIZE = 109


def image_type_text(image_type: int) -> str:
    """The name of an image type ("Firmware"); "Unknown" also above 255."""
    return constant_text(lib.decod_getStringFlashImageType(image_type)) if image_type <= 0xFF else "Unknown"


class FlashHead(FlashHeadFields):
    """A flash image head (or the image itself): its type, model field and
    variant byte, and the library's check whether it may be written."""

    __slots__ = ()
    SIZE = FLASH_HEAD_SIZE

    def __init__(self, image: Union[BufferLike, Buffer]) -> None:
        buf = as_buffer(image)
        if buf.length < FLASH_HEAD_SIZE:
            raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"a flash image head holds {FLASH_HEAD_SIZE} bytes")
        super().__init__(buf, buf.data)

    image_type_text = from_field("image_type", image_type_text)

    @property
    def check(self) -> ResultCode:
        """The library's verdict: DECOD_OK, or why the image may not be written."""
        return ResultCode(lib.decod_getStatusFlashImageType(ffi.cast("const FlashImageHeader *", self.pointer)))

    @property
    def writable(self) -> bool:
        return self.check == ResultCode.DECOD_OK


# ---- LEDs, LCD and power saving ---------------------------------------------

def led_id_text(led_id: int) -> str:
    """The heading of an LED's information ("SYSTEM LED info:")."""
    return text(lib.decod_LedIDToStr, lib.VZ_LED_ID_TEXT_SIZE, led_id & 0xFF)


def led_state_text(state: int) -> str:
    return text(lib.decod_LedStatusToStr, lib.VZ_LED_STATUS_TEXT_SIZE, state & 0xFF)


def led_causes_text(led_id: int, causes: int) -> str:
    """The causes of the system LED (16) as the library lists them; "" for
    any other LED or no cause bit."""
    return text(lib.decod_LedDescrToStr, lib.VZ_LED_DESCR_TEXT_SIZE, led_id & 0xFF, causes & 0xFFFF)


def lcd_mode_text(mode: int) -> str:
    return constant_text(lib.decod_getStringLCDMode(mode & 0xFF))


def power_saving_text(minutes: int) -> str:
    """A power-saving delay in words."""
    return text(lib.decod_getStringPowerSavingTime, lib.VZ_POWER_SAVING_TIME_TEXT_SIZE, minutes & 0xFFFF)
