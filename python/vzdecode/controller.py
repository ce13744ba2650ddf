"""Controllers: the tagged records of a controller information or settings
buffer, the controllers they make up (runs of records with one controller
id, as the library counts them) and each controller's status texts.

    for ctrl in vzdecode.controller.controllers(buf):
        print(ctrl.ctrl_id, ctrl.op_status_text, ctrl.overall_raid_status_text)
"""
from __future__ import annotations

from typing import TYPE_CHECKING, Iterator, Optional, Union

from vzdecode._errors import check
from vzdecode._layouts import TaggedFields
from vzdecode._view import Buffer, BufferLike, as_buffer, constant_text, count as _count, tagged_walk, text
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData

#: Tag of the controller information record, whose payload is the
#: controller information structure.
INFO_TAG = 1


def op_status_text(code: int) -> str:
    """The word of an operational status code."""
    return constant_text(lib.decod_getStringOpStatus(code & 0xFFFF))


class Record(TaggedFields):
    """A record of a controller buffer in the caller's buffer, with the
    controller it belongs to and the inspector's `records[]` fields."""

    __slots__ = ("ctrl_id", "whole", "located")

    def __init__(self, buffer: Buffer, pointer: CData, ctrl_id: Optional[int] = None, whole: bool = True,
                 located: bool = False) -> None:
        super().__init__(buffer, pointer)
        #: The controller: the record's id, or for a record without payload
        #: the controller of the record before it (None at the start).
        self.ctrl_id = ctrl_id
        #: The payload ends inside the data.
        self.whole = whole
        #: The library's exact search for this controller and tag hands out this record.
        self.located = located

    @property
    def info(self) -> Optional[CData]:
        """The controller information structure of a whole information
        record that holds it, as the library's functions take it; else None."""
        if self.tag != INFO_TAG or not self.whole or (self.payload_length or 0) < lib.VZ_CTRL_INFO_MIN_SIZE:
            return None
        return ffi.cast("const CtrlInfo *", self._buffer.data + self.offset + 4)

    def __repr__(self) -> str:
        return f"{super().__repr__()[:-1]}, ctrl_id={self.ctrl_id}, whole={self.whole}, located={self.located})"


class Controller:
    """A controller: its run of records and the status of the run's first
    information record (the texts are None without one)."""

    __slots__ = ("ctrl_id", "offset", "records", "_info")

    def __init__(self, ctrl_id: int, records: list[Record]) -> None:
        self.ctrl_id = ctrl_id
        self.records = records
        #: Offset of the controller's first record.
        self.offset = records[0].offset
        self._info = next((r.info for r in records if r.info is not None), None)

    @property
    def record_count(self) -> int:
        return len(self.records)

    @property
    def op_status_text(self) -> Optional[str]:
        """The one word a status column shows."""
        if self._info is None:
            return None
        return text(lib.decod_getStringCtrlOpStatus, lib.VZ_CTRL_OP_STATUS_TEXT_SIZE, self._info)

    @property
    def op_status_list_text(self) -> Optional[str]:
        """State, activity and condition joined by ", "."""
        if self._info is None:
            return None
        return text(lib.decod_getStringCtrlOpStatusEx, lib.VZ_CTRL_OP_STATUS_EX_TEXT_SIZE, self._info)

    @property
    def overall_raid_status_text(self) -> Optional[str]:
        if self._info is None:
            return None
        return text(lib.decod_getStringCtrlOverallRaidStatus, lib.VZ_CTRL_OVERALL_RAID_STATUS_TEXT_SIZE, self._info)

    def __repr__(self) -> str:
        return (f"Controller(ctrl_id={self.ctrl_id}, offset={self.offset}, record_count={self.record_count}, "
                f"op_status_text={self.op_status_text!r})")


def count(buffer: Union[BufferLike, Buffer], settings: bool = False) -> int:
    """The library's count of controllers (of a settings buffer with settings=True)."""
    function = lib.decod_getBufferCountCtrlSettings if settings else lib.decod_getBufferCountCtrlInfo
    return _count(function, as_buffer(buffer))


def records(buffer: Union[BufferLike, Buffer], settings: bool = False) -> Iterator[Record]:
    """Every record in buffer order, each with its controller, in one pass
    (the buffer is checked first)."""
    buf = as_buffer(buffer)
    count(buf, settings)
    return _records(buf)


def _records(buf: Buffer) -> Iterator[Record]:
    owner: Optional[int] = None
    # The highest id seen per tag: the exact search for (controller, tag)
    # stops at the first record of the tag with an id at or above the
    # controller's, so it hands out a record when no earlier one of its tag
    # had an id as high.
    highest: dict[int, int] = {}
    for offset, tag, length, record_id, whole in tagged_walk(buf):
        if length != 0:
            owner = record_id
        located = False
        if record_id is not None:
            high = highest.get(tag, -1)
            located = whole and owner is not None and high < owner and record_id == owner
            highest[tag] = max(high, record_id)
        yield Record(buf, buf.data + offset, owner, whole, located)


def controllers(buffer: Union[BufferLike, Buffer], settings: bool = False) -> Iterator[Controller]:
    """The controllers in buffer order: the runs of records with one
    controller id."""
    run: list[Record] = []
    current = -1
    for record in records(buffer, settings):
        if record.ctrl_id is None:
            continue
        if run and record.ctrl_id != current:
            yield Controller(current, run)
            run = []
        current = record.ctrl_id
        run.append(record)
    if run:
        yield Controller(current, run)


def locate(buffer: Union[BufferLike, Buffer], ctrl_id: int, tag: int = INFO_TAG) -> Record:
    """The record with the tag and exactly the controller id, as the
    library's search finds it; NotFound (a KeyError) when none."""
    buf = as_buffer(buffer)
    record = ffi.new("const CtrlTaggedRecord **")
    check(lib.decod_locateBufferCtrlInfoPrecise(buf.pointer, buf.length, ctrl_id, tag, record),
          f"controller {ctrl_id}, tag {tag}")
    return Record(buf, record[0], ctrl_id, True, True)
