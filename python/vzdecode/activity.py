"""Background activities and events: the event log's records as views with
their texts, the progress buffers' counts and migration progress records,
and the words of an activity's state.

    for event in vzdecode.activity.events(buf):
        print(event.device_text, event.event_class, event.event_code, event.specific_data_text)
"""
from __future__ import annotations

import codecs
from typing import TYPE_CHECKING, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import EventFields, MigrationProgressFields
from vzdecode._view import (CHARS, U32_POINTER, Buffer, BufferLike, as_buffer, constant_text, count as _count, counter,
                            fixed_records, pointer_and_length, refused, text, u16_key)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._view import CountFunction
    from vzdecode._vzdecode_cffi import CData


def state_text(state: int) -> str:
    """The word of a background activity's state: "Running", "Queued-Paused", ..."""
    return constant_text(lib.decod_getStringBGAState(state & 0xFF))


def rebuild_type_text(rebuild_type: int) -> str:
    """The word of a rebuild's type: "Rebuild", "Transition", "PDM"."""
    return constant_text(lib.decod_getStringRebuildType(rebuild_type & 0xFF))


def sc_status_text(status: int) -> str:
    """The word of a spare check's result: "Active", "Healthy", "Sick", "Not Checked"."""
    return constant_text(lib.decod_getStringSCStatus(status & 0xFF))


def validate_location(location: int) -> None:
    """Raises Error (DECOD_ERR_INVALID_EVENT_LOCATION) unless the event
    location code is one the library accepts (1, 2 or 4)."""
    if not 0 <= location <= 0xFF:
        raise OverflowError(f"an event location code is 0 to 255, not {location}")
    check(lib.decod_validateEventLocation(location), f"location {location}")


# ---- events -----------------------------------------------------------------

_EVENT_RECORD = ffi.typeof("const EventRecord *")
_SPECIFIC_DATA_TEXT_SIZE = lib.VZ_EVENT_SPECIFIC_DATA_TEXT_SIZE
# Room for the percentage text: " 255%%\r" and its terminator.
_PERCENT_TEXT_SIZE = 32


class Event(EventFields):
    """An event record (64 bytes) in the caller's buffer, with the fields and
    texts of the inspector's `events` view."""

    __slots__ = ("_event",)
    SIZE = lib.VZ_EVENT_RECORD_SIZE

    def __init__(self, buffer: Buffer, pointer: CData) -> None:
        super().__init__(buffer, pointer)
        # The record as the library's event functions take it, cast once.
        self._event = ffi.cast(_EVENT_RECORD, pointer)

    @property
    def device_text(self) -> str:
        """The device the event concerns ("LD 3", "Fan 6 Enc 1"); "" where the
        library has no word for the class and code."""
        return text(lib.decod_getStringEventDeviceId, lib.VZ_EVENT_DEVICE_ID_TEXT_SIZE, self._event)

    @property
    def specific_data_text(self) -> str:
        """The 32 bytes of event-specific data as hex, four groups of 16 digits."""
        out = ffi.new(CHARS, _SPECIFIC_DATA_TEXT_SIZE)
        code = lib.decod_getStrEventSpecificData(out, _SPECIFIC_DATA_TEXT_SIZE, self._event)
        if code:
            check(code)
        return ffi.string(out).decode("latin-1")

    @property
    def percent_text(self) -> str:
        """The percentage the library appends for a progress event (" 45%%\\r");
        "" for every other event."""
        out = ffi.new(CHARS, _PERCENT_TEXT_SIZE)
        lib.decod_appendEventPercentString(out, ffi.new(U32_POINTER, _PERCENT_TEXT_SIZE), self._event)
        return ffi.string(out).decode("latin-1")

    @property
    def is_progress(self) -> bool:
        return self.percent_text != ""

    @property
    def percent(self) -> Optional[int]:
        """The percentage of a progress event; None for other events."""
        return super().percent if self.is_progress else None

    def stamp(self, offset: int) -> int:
        """The u32 stamp at the given offset of the record: the records place
        none of their own, so the caller says where its firmware keeps it."""
        if not 0 <= offset <= lib.VZ_EVENT_RECORD_SIZE - 4:
            raise ValueError(f"a stamp lies at offset 0 to {lib.VZ_EVENT_RECORD_SIZE - 4}, not {offset}")
        value = self._read(offset, 4)
        assert value is not None  # an event view always holds its whole record
        return value

    def time_text(self, offset: int) -> str:
        """The stamp at the offset in the host's local time; a stamp the host
        cannot convert raises ParseError (DECOD_ERR_INVALID_TIME)."""
        stamp = self.stamp(offset)
        out = ffi.new("char[]", lib.VZ_EVENT_TIME_STAMP_TEXT_SIZE)
        check(lib.decod_getStringEventLocalTimeStamp(out, lib.VZ_EVENT_TIME_STAMP_TEXT_SIZE, stamp), f"stamp {stamp}")
        return str(ffi.string(out).decode("latin-1"))

    def __repr__(self) -> str:
        return f"{super().__repr__()[:-1]}, device_text={self.device_text!r})"


count = counter(lib.decod_getBufferCountEventInfo, "The library's count of event records.")


# Bytes of text to make room for at first, per record of the log: an
# event's two lines take about 130, a progress event's third 25 more. A log
# whose lines take more is written again into a text of the size it needs.
_LINE_BYTES = 160


def lines(buffer: Union[BufferLike, Buffer]) -> list[str]:
    """The lines the inspector's `events` view prints for every event of the
    log, in buffer order (without its first line, which names the dump, and
    without times): `event <i>: <device text or -> (class <c>, code <n>
    (0x<hex>))`, `  data <hex>` and, for a progress event, `  progress <n>%
    "<percent text>"`, the library's texts escaped as the inspector shows
    them (a byte outside printable ASCII as \\xHH). Every event is listed;
    the inspector's text folds runs of blank records unless given --all.
    One call into the extension writes them all; the buffer is checked first."""
    data, length = pointer_and_length(buffer)
    size = (length // lib.VZ_EVENT_RECORD_SIZE) * _LINE_BYTES
    while True:
        out = bytearray(size)
        pointer = ffi.from_buffer(CHARS, out, True)
        used: int = lib.vzpy_event_lines(data, length, pointer, size)
        ffi.release(pointer)
        if used < 0:
            refused(used, buffer)
        if used <= size:
            break
        size = used
    text: list[str] = codecs.latin_1_decode(memoryview(out)[:used])[0].split("\n")
    text.pop()  # after the last line's newline
    return text


def events(buffer: Union[BufferLike, Buffer]) -> Iterator[Event]:
    """The events in buffer order. The buffer is checked before the first
    event is handed out."""
    buf = as_buffer(buffer)
    number = count(buf)
    return (Event(buf, pointer) for pointer in fixed_records(buf, number, lib.VZ_EVENT_RECORD_SIZE))


def event(buffer: Union[BufferLike, Buffer], index: int) -> Event:
    """The event at the index (from 0); OutOfRange (an IndexError) past the last."""
    buf = as_buffer(buffer)
    number = count(buf)
    if not 0 <= index < number:
        raise error(ResultCode.DECOD_ERR_OUT_OF_RANGE, f"event {index} of {number}")
    return Event(buf, buf.data + lib.VZ_RESPONSE_HEADER_SIZE + index * lib.VZ_EVENT_RECORD_SIZE)


# ---- progress ---------------------------------------------------------------

#: The progress buffers by the inspector's names: the library's count and
#: the bytes of one record.
PROGRESS_KINDS: dict[str, tuple[CountFunction, int]] = {
    "rebuild": (lib.decod_getBufferCountRebuildProgress, lib.VZ_REBUILD_PROGRESS_SIZE),
    "rc": (lib.decod_getBufferCountRCProgress, lib.VZ_ACTIVITY_PROGRESS_SIZE),
    "sc": (lib.decod_getBufferCountSCProgress, lib.VZ_ACTIVITY_PROGRESS_SIZE),
    "synch": (lib.decod_getBufferCountSynchProgress, lib.VZ_ACTIVITY_PROGRESS_SIZE),
    "ldi": (lib.decod_getBufferCountLdiProgress, lib.VZ_ACTIVITY_PROGRESS_SIZE),
    "migration": (lib.decod_getBufferCountMigrationProg, lib.VZ_MIGRATION_PROGRESS_SIZE),
}


def progress_count(buffer: Union[BufferLike, Buffer], kind: str) -> int:
    """The library's count of records of a progress buffer of the kind
    ("rebuild", "rc", "sc", "synch", "ldi" or "migration")."""
    if kind not in PROGRESS_KINDS:
        raise ValueError(f"{kind!r} is no progress kind; the kinds are {', '.join(PROGRESS_KINDS)}")
    return _count(PROGRESS_KINDS[kind][0], as_buffer(buffer))


class Migration(MigrationProgressFields):
    """A migration progress record (160 bytes) in the caller's buffer."""

    __slots__ = ()
    SIZE = lib.VZ_MIGRATION_PROGRESS_SIZE


def migrations(buffer: Union[BufferLike, Buffer]) -> Iterator[Migration]:
    """The whole migration progress records in buffer order."""
    buf = as_buffer(buffer)
    number = progress_count(buf, "migration")
    return (Migration(buf, pointer) for pointer in fixed_records(buf, number, lib.VZ_MIGRATION_PROGRESS_SIZE))


def locate_migration(buffer: Union[BufferLike, Buffer], record_id: int) -> Migration:
    """The record the library's locate hands out: the first whose id is at
    or above the id (compare `.id`); NotFound (a KeyError) when none is."""
    u16_key(record_id, "a migration id")
    buf = as_buffer(buffer)
    record = ffi.new("const MigrationProgressRecord **")
    check(lib.decod_locateBufferMigrationProg(buf.pointer, buf.length, record_id, record), f"id {record_id}")
    return Migration(buf, record[0])
