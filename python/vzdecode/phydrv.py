"""Physical drives: the drives of a physical drive information buffer as
record views, and the texts of their status words.

    for drive in vzdecode.phydrv.drives(buf):
        print(drive.pd_id, drive.config_text, drive.status_text)
"""
from __future__ import annotations

from array import array
from bisect import bisect_left
from typing import TYPE_CHECKING, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check
from vzdecode._layouts import PdInfoFields, PdSasLinkFields
from vzdecode._view import (Buffer, BufferLike, as_buffer, constant_text, counter, from_field, pointer_and_length,
                            tagged_records, text)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData

#: Tag of the drive information record and of the SAS link record.
INFO_TAG = 0
SAS_TAG = 1
#: The tags of the records the library's precise locate hands out.
_PRECISE_TAGS = (0, 1, 3)


def status_text(status: int) -> str:
    """One word for a drive status word: "OK", "Rebuilding", "PFA", ..."""
    return text(lib.decod_getStringPhyDrvOpStatus, lib.VZ_PHYDRV_OP_STATUS_TEXT_SIZE, status)


def status_list_text(status: int) -> str:
    """Every status entry of the word joined by ", " ("OK, Media Patrol Running")."""
    return text(lib.decod_getStringPhyDrvOpStatusEx, lib.VZ_PHYDRV_OP_STATUS_EX_TEXT_SIZE, status)


class _SasLinks:
    """The SAS link records of a buffer as the library's precise locate
    finds them, from one pass: the locate hands out the first record of the
    tag whose id is at or above the drive's when it carries exactly that
    id. Such a record has a higher id than every record of the tag before
    it, so the records that raise the running maximum, in ascending id
    order, answer every drive by a binary search."""

    __slots__ = ("ids", "offsets")

    def __init__(self, buffer: Buffer, tag: int) -> None:
        self.ids: list[int] = []
        self.offsets: list[int] = []
        if tag not in _PRECISE_TAGS:
            return
        for offset, record_id in tagged_records(buffer, tag):
            if not self.ids or record_id > self.ids[-1]:
                self.ids.append(record_id)
                self.offsets.append(offset)

    def offset_of(self, drive_id: int) -> Optional[int]:
        at = bisect_left(self.ids, drive_id)
        return self.offsets[at] if at < len(self.ids) and self.ids[at] == drive_id else None


def _sas_link_at(buffer: Buffer, pointer: CData) -> Optional[PdSasLinkFields]:
    link = PdSasLinkFields(buffer, pointer)
    return None if link.link_rate is None else link


class Drive(PdInfoFields):
    """A drive's information record in the caller's buffer. The fields are
    those of the inspector's `pd` view; each is None when the record is too
    short to hold it."""

    __slots__ = ("_sas_tag", "_links")

    def __init__(self, buffer: Buffer, pointer: CData, sas_tag: int = SAS_TAG, links: Optional[_SasLinks] = None) -> None:
        super().__init__(buffer, pointer)
        self._sas_tag = sas_tag
        # The walk's SAS link records, shared by its drives; a drive located
        # on its own asks the library.
        self._links = links

    status_text = from_field("status", status_text, "One word for the status word.")
    status_list_text = from_field("status", status_list_text, "Every status entry of the word joined by \", \".")

    @property
    def config_text(self) -> Optional[str]:
        """The configuration role: "Array0 SeqNo1", "Global Spare", "Unconfigured", ..."""
        if self.status is None:
            return None
        return text(lib.decod_getStringPhyDrvConfigStatus, lib.VZ_PHYDRV_CONFIG_STATUS_TEXT_SIZE,
                    ffi.cast("const PhyDrvInfo *", self.pointer))

    type_text = from_field("type", lambda code: constant_text(lib.decod_getStringPhyDrvType(code)), '"SAS" or "SATA".')

    @property
    def interface_text(self) -> Optional[str]:
        """Interface and link speed ("SATA 3Gb/s", "SAS 3Gb/s"); a SAS drive's
        speed comes from its SAS link record, "Unknown" without one."""
        if self.type is None or self.pd_id is None:
            return None
        if self._links is None:
            sas = sas_link(self._buffer, self.pd_id, self._sas_tag)
        else:
            offset = self._links.offset_of(self.pd_id)
            sas = None if offset is None else _sas_link_at(self._buffer, self._buffer.data + offset)
        return text(lib.decod_getStringPhyDrvInterface, lib.VZ_PHYDRV_INTERFACE_TEXT_SIZE,
                    ffi.cast("const PhyDrvInfo *", self.pointer),
                    ffi.NULL if sas is None else ffi.cast("const PhyDrvInfo *", sas.pointer))

    def __repr__(self) -> str:
        return f"{super().__repr__()[:-1]}, status_text={self.status_text!r}, config_text={self.config_text!r})"


count = counter(lib.decod_getBufferCountPhyDrvInfo, "The library's count of drives: runs of records with one drive id.")


def drives(buffer: Union[BufferLike, Buffer], tag: int = INFO_TAG, sas_tag: int = SAS_TAG) -> Iterator[Drive]:
    """The drives that have an information record, by ascending drive id:
    each the first record with the tag and the next id above the drive
    before, as the library's locate finds them, in one pass over the buffer.
    The buffer is checked before the first drive is handed out."""
    buf = as_buffer(buffer)
    offsets, _, _, _ = _walk(buf, tag, count(buf), 0)
    return _drives(buf, offsets, sas_tag)


def _drives(buf: Buffer, offsets: "array[int]", sas_tag: int) -> Iterator[Drive]:
    # The walk's SAS link records, found once for all its drives when the
    # first drive is handed out.
    links: Optional[_SasLinks] = None
    for offset in offsets:
        links = links or _SasLinks(buf, sas_tag)
        yield Drive(buf, buf.data + offset, sas_tag, links)


#: The fields of the `pd` view that table() and rows() give, in this order.
ROW_FIELDS: tuple[str, ...] = tuple(name for name, _, _ in PdInfoFields.FIELDS)
_FIELD_OFFSETS = ffi.new("uint32_t[]", [offset for _, offset, _ in PdInfoFields.FIELDS])
_FIELD_WIDTHS = ffi.new("uint32_t[]", [width for _, _, width in PdInfoFields.FIELDS])
# The bytes a record needs to hold each field; the longest of them.
_FIELD_ENDS = tuple(offset + width for _, offset, width in PdInfoFields.FIELDS)
_WHOLE = max(_FIELD_ENDS)
_U32_ARRAY, _U64_ARRAY = ffi.typeof("uint32_t[]"), ffi.typeof("uint64_t[]")
_COLUMNS = ffi.typeof("uint64_t *[]")
_WALK = lib.vzpy_ascending_records
if array("I").itemsize != 4 or array("Q").itemsize != 8:
    raise ImportError("the drive table needs array.array's 'I' of 4 bytes and 'Q' of 8")


def _walk(buffer: Union[BufferLike, Buffer], tag: int, capacity: int,
          fields: int) -> tuple["array[int]", "array[int]", list["array[int]"], int]:
    """(offsets, bytes, the first `fields` columns of ROW_FIELDS, the bytes of
    the shortest record) of the records drives() hands out, in one call of
    the walk helper; again with room for all if `capacity` was too few."""
    data, length = pointer_and_length(buffer)
    while True:
        offsets, lengths = array("I", [0]) * capacity, array("I", [0]) * capacity
        columns = [array("Q", [0]) * capacity for _ in range(fields)]
        pointers = [ffi.from_buffer(_U32_ARRAY, offsets, True), ffi.from_buffer(_U32_ARRAY, lengths, True)]
        pointers += [ffi.from_buffer(_U64_ARRAY, column, True) for column in columns]
        shortest = ffi.new("uint32_t *")
        found: int = _WALK(data, length, tag, _FIELD_OFFSETS, _FIELD_WIDTHS, fields,
                           ffi.new(_COLUMNS, pointers[2:]) if fields else ffi.NULL, pointers[0], pointers[1],
                           capacity, shortest)
        for pointer in pointers:
            ffi.release(pointer)
        if found <= capacity:
            break
        capacity = found
    if found < capacity:
        for column in (offsets, lengths, *columns):
            del column[found:]
    return offsets, lengths, columns, shortest[0]


def _once(buffer: Union[BufferLike, Buffer]) -> Union[bytes, Buffer]:
    """The buffer as the count and the walk both take it: a `bytes` as it is,
    any other wrapped once."""
    return buffer if type(buffer) is bytes else as_buffer(buffer)


def table(buffer: Union[BufferLike, Buffer], tag: int = INFO_TAG) -> dict[str, "array[int]"]:
    """The drives of drives() as columns, in one call into the extension:
    "offset" (of each record in the buffer), "length" (its bytes) and each
    of ROW_FIELDS, as `array.array`s of one item a drive. A field that lies past
    a short record's end (offset and width beyond its length) reads 0 here,
    where the drive's view gives None. The buffer is checked first."""
    buf = _once(buffer)
    offsets, lengths, columns, _ = _walk(buf, tag, count(buf), len(ROW_FIELDS))
    return {"offset": offsets, "length": lengths, **dict(zip(ROW_FIELDS, columns))}


def rows(buffer: Union[BufferLike, Buffer], tag: int = INFO_TAG) -> list[tuple[Optional[int], ...]]:
    """The ROW_FIELDS of every drive of drives() as a tuple, None past a short
    record's end as the views give them: what reading the fields of each
    drive's view gives, in one call into the extension."""
    buf = _once(buffer)
    _, lengths, columns, shortest = _walk(buf, tag, count(buf), len(ROW_FIELDS))
    out: list[tuple[Optional[int], ...]] = list(zip(*columns))
    if shortest < _WHOLE:
        for i, record_length in enumerate(lengths):
            if record_length < _WHOLE:
                out[i] = tuple(None if end > record_length else value for value, end in zip(out[i], _FIELD_ENDS))
    return out


def locate(buffer: Union[BufferLike, Buffer], drive_id: int, tag: int = INFO_TAG, sas_tag: int = SAS_TAG) -> Drive:
    """The drive's information record; NotFound (a KeyError) when the buffer
    has none for the id."""
    buf = as_buffer(buffer)
    record = ffi.new("const PhyDrvInfo **")
    check(lib.decod_locateBufferPhyDrvInfoPrecise(buf.pointer, buf.length, drive_id, tag, record),
          f"drive {drive_id}, tag {tag}")
    return Drive(buf, record[0], sas_tag)


def sas_link(buffer: Union[BufferLike, Buffer], drive_id: int, tag: int = SAS_TAG) -> Optional[PdSasLinkFields]:
    """The drive's SAS link record when it has one that holds the link rate."""
    buf = as_buffer(buffer)
    record = ffi.new("const PhyDrvInfo **")
    if lib.decod_locateBufferPhyDrvInfoPrecise(buf.pointer, buf.length, drive_id, tag, record) != ResultCode.DECOD_OK:
        return None
    return _sas_link_at(buf, record[0])
