"""vzdecode: the RAID controller response decoder library, from Python.

`vzdecode._lib` and `vzdecode._ffi` are the library's C interface as cffi
gives it (every export and header constant); the modules beside them (one
per family, such as `vzdecode.phydrv`) are the Python interface over it:
buffers are any object with the buffer protocol, records are views into
them, texts are str and result codes raise `vzdecode.Error`."""
from vzdecode._codes import ResultCode
from vzdecode._errors import (
    BufferTooShort,
    Error,
    InvalidArgument,
    NotFound,
    NotSupported,
    OutOfRange,
    ParseError,
)
from vzdecode._view import Buffer, BufferLike, RecordView
from vzdecode._vzdecode_cffi import ffi as _ffi
from vzdecode._vzdecode_cffi import lib as _lib
from vzdecode import activity, array, controller, enclosure, format, logdrv, misc, network, phydrv, ports

__all__ = [
    "Buffer",
    "BufferLike",
    "BufferTooShort",
    "Error",
    "InvalidArgument",
    "NotFound",
    "NotSupported",
    "OutOfRange",
    "ParseError",
    "RecordView",
    "ResultCode",
    "activity",
    "array",
    "controller",
    "enclosure",
    "format",
    "logdrv",
    "misc",
    "network",
    "phydrv",
    "ports",
]
