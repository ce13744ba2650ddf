"""Buffers as the library takes them, and the base of the record views."""
from __future__ import annotations

import array
import mmap
import struct
from typing import TYPE_CHECKING, Any, Callable, Generic, Iterator, Optional, TypeVar, Union, cast, overload

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:  # the C values exist as types in the extension's stub only
    from vzdecode._vzdecode_cffi import CData

    #: A count export: (buffer, length, count out) to a result code.
    CountFunction = Callable[[CData, int, CData], int]

#: Bytes of a response buffer's header; the u32 at offset 36 counts the data after it.
HEADER_SIZE = 64

#: Little-endian loads by width in bytes: load(bytes, offset) gives (value,)
#: (struct's unpackers, which typing knows only as giving a tuple of Any).
LE_LOADS = cast("dict[int, Callable[[memoryview, int], tuple[int]]]", {
    width: struct.Struct(f"<{code}").unpack_from for width, code in ((1, "B"), (2, "H"), (4, "I"), (8, "Q"))})

# The C types the package makes values of, looked up once.
_BYTES = ffi.typeof("const uint8_t[]")
_BYTE_POINTER = ffi.typeof("const uint8_t *")
_RESPONSE_BUFFER = ffi.typeof("const ResponseBuffer *")
#: A text the library writes, and a u32 it reads or writes through a pointer.
CHARS = ffi.typeof("char[]")
U32_POINTER = ffi.typeof("uint32_t *")

# Anything with the buffer protocol; the bytes are read in place, never copied.
# (An array of any item type: Any is its item type.)
BufferLike = Union[bytes, bytearray, memoryview, mmap.mmap, "array.array[Any]"]


class Buffer:
    """A response buffer handed to the library: a byte view of the caller's
    object (which it keeps alive) and the C pointer to its first byte."""

    __slots__ = ("view", "data", "pointer", "length")

    def __init__(self, obj: BufferLike) -> None:
        view = memoryview(obj)
        if not view.contiguous:
            raise ValueError("a response buffer must be contiguous")
        if view.format != "B" or view.ndim != 1:
            view = view.cast("B")
        length = view.nbytes
        if length > 0xFFFFFFFF:
            raise ValueError("a response buffer holds at most 2**32 - 1 bytes")
        self.view = view
        self.length = length
        self.data = ffi.from_buffer(_BYTES, view)
        self.pointer = ffi.cast(_RESPONSE_BUFFER, self.data)

    def offset_of(self, pointer: CData) -> int:
        """The offset into the buffer of a pointer the library returned."""
        return ffi.cast(_BYTE_POINTER, pointer) - self.data


def as_buffer(obj: Union[BufferLike, Buffer]) -> Buffer:
    return obj if isinstance(obj, Buffer) else Buffer(obj)


def data_end(buf: Buffer) -> int:
    """The offset just past the data the header describes."""
    return HEADER_SIZE + int.from_bytes(buf.view[36:40], "little")


def holds_its_data(obj: Union[BufferLike, Buffer], what: str) -> Buffer:
    """A buffer the library reads without a length: it must hold its header
    and the data the header describes (DECOD_ERR_BUFFER_LENGTH otherwise)."""
    buf = as_buffer(obj)
    if buf.length < HEADER_SIZE or buf.length < data_end(buf):
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, what)
    return buf


def text(function: Callable[..., object], size: int, *args: Union[CData, int, bytes]) -> str:
    """The text a bounded text function writes into a buffer of `size` bytes
    (the header's documented size); "" when it leaves the text empty."""
    out = ffi.new(CHARS, size)
    function(out, size, *args)
    return ffi.string(out).decode("latin-1")


def text_of(function: Callable[..., object], size: int, value: Union[CData, int]) -> str:
    """The text of a function that takes the value first, then the text and
    its size (decod_getStringStatsNumber's order)."""
    out = ffi.new(CHARS, size)
    function(value, out, size)
    return ffi.string(out).decode("latin-1")


def constant_text(pointer: CData) -> str:
    """A constant text the library returns; "" for a null pointer."""
    return "" if pointer == ffi.NULL else ffi.string(pointer).decode("latin-1")


T = TypeVar("T")


class from_field(Generic[T]):
    """A read-only attribute of a record view made from one of its fields:
    the function of the field's value, or None when the record is too short
    to hold the field.

        status_text = from_field("status", status_text)
    """

    def __init__(self, field: str, function: Callable[[int], T], doc: Optional[str] = None) -> None:
        self.field = field
        self.function = function
        self.__doc__ = doc or f"{getattr(function, '__name__', 'the text')} of the field {field}; None past the record."

    @overload
    def __get__(self, view: None, owner: type) -> "from_field[T]": ...

    @overload
    def __get__(self, view: object, owner: type) -> Optional[T]: ...

    def __get__(self, view: Optional[object], owner: type) -> Union["from_field[T]", Optional[T]]:
        if view is None:
            return self
        value: Optional[int] = getattr(view, self.field)
        return None if value is None else self.function(value)


# The package's count helper: one call that gives the count or minus the
# result code, with no out-parameter made per call.
_COUNT = lib.vzpy_count
_TOO_LONG = lib.VZPY_TOO_LONG
# The address of each count export handed to it, looked up once.
_COUNT_ADDRESSES: dict[CountFunction, CData] = {}


def count_address(function: CountFunction) -> CData:
    address = _COUNT_ADDRESSES.get(function)
    if address is None:
        address = _COUNT_ADDRESSES[function] = ffi.addressof(lib, function.__name__)
    return address


def refused(result: int, buffer: Union[BufferLike, Buffer]) -> None:
    """Raises for a helper's negative result: the library's code, or the
    ValueError of a buffer longer than a length can describe."""
    if result == _TOO_LONG:
        as_buffer(buffer)
    check(-result)


def count(function: CountFunction, buffer: Buffer) -> int:
    result: int = _COUNT(count_address(function), buffer.data, buffer.length)
    if result < 0:
        refused(result, buffer)
    return result


def counter(function: CountFunction, doc: str) -> Callable[[Union[BufferLike, Buffer]], int]:
    """A family's count of a buffer, as one call of the count helper: a
    `bytes` goes to the library as it is (cffi hands out a pointer to its
    bytes); any other buffer is wrapped in a Buffer first."""
    address = count_address(function)

    def count(buffer: Union[BufferLike, Buffer]) -> int:
        if type(buffer) is bytes:
            result: int = _COUNT(address, buffer, len(buffer))
        else:
            buf = as_buffer(buffer)
            result = _COUNT(address, buf.data, buf.length)
        if result < 0:
            refused(result, buffer)
        return result

    count.__doc__ = doc
    return count


def pointer_and_length(buffer: Union[BufferLike, Buffer]) -> tuple[Union[bytes, CData], int]:
    """What a helper takes for a buffer: a `bytes` as it is, any other its
    Buffer's pointer; and its length."""
    if type(buffer) is bytes:
        return buffer, len(buffer)
    buf = as_buffer(buffer)
    return buf.data, buf.length


# A tagged record's u16 tag and u16 payload length, and the u16 id after them.
_TAG = cast("Callable[[memoryview, int], tuple[int, int]]", struct.Struct("<HH").unpack_from)
_TAG_AND_ID = cast("Callable[[memoryview, int], tuple[int, int, int]]", struct.Struct("<HHH").unpack_from)


def fixed_records(buffer: Buffer, number: int, size: int) -> Iterator[CData]:
    """Pointers to the first `number` records of `size` bytes packed from
    the first data byte (the number the library counted)."""
    for i in range(number):
        yield buffer.data + HEADER_SIZE + i * size


def u16_key(value: int, what: str) -> int:
    """An id or key the library takes as a u16."""
    if not 0 <= value <= 0xFFFF:
        raise OverflowError(f"{what} is 0 to 65535, not {value}")
    return value


def tagged_walk(buffer: Buffer) -> Iterator[tuple[int, int, int, Optional[int], bool]]:
    """(offset, tag, payload length, id, whole) of every tagged record (u16
    tag, u16 payload length, payload opening with the u16 id), stepped
    through once from the first after the header, as far as a tag header and
    the id after it lie inside the data. An empty record that ends the data
    is a record too, without an id (None), and the walk ends after it; a
    record whose payload runs past the data (whole is False) ends it too.
    The caller has had the library check the buffer, so the header and the
    data it describes lie inside it."""
    view = buffer.view
    end = HEADER_SIZE + LE_LOADS[4](view, 36)[0]
    offset = HEADER_SIZE
    while offset + 4 <= end:
        record_id: Optional[int]
        if offset + 6 <= end:
            tag, length, record_id = _TAG_AND_ID(view, offset)
        else:
            tag, length = _TAG(view, offset)
            if length != 0:
                return
            record_id = None
        yield offset, tag, length, record_id, offset + 4 + length <= end
        offset += 4 + length


def tagged_records(buffer: Buffer, tag: int) -> Iterator[tuple[int, int]]:
    """(offset, id) of the records with the tag that the library's locate
    steps through: up to the first record whose payload runs past the data
    (which is never handed out) or that has no id."""
    for offset, record_tag, _, record_id, whole in tagged_walk(buffer):
        if record_id is None or not whole:
            return
        if record_tag == tag:
            yield offset, record_id


class RecordView:
    """A record located in a response buffer: its bytes are a view into the
    caller's buffer, which the record keeps alive. Fields that lie past the
    record's end read as None."""

    __slots__ = ("_buffer", "_bytes", "offset")
    # (JSON name, offset, width) of each field the record's layout lists.
    FIELDS: tuple[tuple[str, int, int], ...] = ()
    OFFSETS: dict[str, int] = {}
    #: Bytes of a record of fixed size; None for a tagged record, whose
    #: length is its tag's 4 bytes and the payload length they give.
    SIZE: Optional[int] = None

    def __init__(self, buffer: Buffer, pointer: CData, size: Optional[int] = None) -> None:
        self._buffer = buffer
        #: Offset of the record's first byte (its tag) in the buffer.
        self.offset = buffer.offset_of(pointer)
        size = self.SIZE if size is None else size
        if size is not None:
            end = self.offset + size
        else:
            payload = int.from_bytes(buffer.view[self.offset + 2:self.offset + 4], "little")
            end = self.offset + 4 + payload
        self._bytes = buffer.view[self.offset:min(end, buffer.length)]

    @property
    def pointer(self) -> CData:
        """The record as the library's functions take it."""
        return self._buffer.data + self.offset

    def __len__(self) -> int:
        """The record's bytes: its fixed size, or 4 + the payload length of a
        tagged record (fewer where the buffer ends first)."""
        return len(self._bytes)

    def _read(self, offset: int, width: int) -> Optional[int]:
        if offset + width > len(self._bytes):
            return None
        return LE_LOADS[width](self._bytes, offset)[0]

    def _read_bytes(self, offset: int, width: int) -> Optional[bytes]:
        if offset + width > len(self._bytes):
            return None
        return bytes(self._bytes[offset:offset + width])

    def __repr__(self) -> str:
        fields = ", ".join(f"{name}={self._read(offset, width)}" for name, offset, width in self.FIELDS)
        return f"{type(self).__name__}(offset={self.offset}, {fields})"
