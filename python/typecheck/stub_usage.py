"""Checked by mypy --strict with the package (CTest python_types), never run:
the extension's typing stub gives each export and constant of `lib` its C
types. Each misuse below is marked `type: ignore[...]` with the error it
must raise; --strict reports an ignore that no error needs, so a stub that
lost its types (everything Any) fails here as well as a wrong one."""
from typing import assert_type

from vzdecode._vzdecode_cffi import CData, ffi, lib

# Constants are ints, results of integer type are ints, texts are pointers.
assert_type(lib.VZ_RESPONSE_HEADER_SIZE, int)
assert_type(lib.DECOD_ERR_PD_NOT_FOUND, int)
count = ffi.new("uint32_t *")
assert_type(count, CData)
assert_type(lib.decod_getBufferCountPhyDrvInfo(ffi.NULL, 0, count), int)
assert_type(lib.decod_getStringMonth(0), CData)
assert_type(ffi.string(lib.decod_getStringMonth(0)), bytes)
assert_type(lib.decod_getStringTimePeriod(ffi.new("char[]", 32), 32, 61), None)
lib.decod_getSize(b"1.5 TB", ffi.new("uint64_t *"))  # a byte string for a char pointer
lib.decod_getStringMACAddress(ffi.new("char[]", 18), 18, b"\0\x11\x22\x33\x44\x55")  # ... for a byte pointer
lib.decod_isHostInterface([1, 2], 1)  # a list of numbers for a pointer to constant u32s

lib.decod_getStringMonth("Jan")  # type: ignore[arg-type]
lib.decod_getBufferCountPhyDrvInfo(b"", 0, count)  # type: ignore[arg-type]
lib.decod_getBufferCountPhyDrvInfo(ffi.NULL, 0, [0])  # type: ignore[arg-type]
lib.decod_getBufferCountPhyDrvInfo(ffi.NULL, 0)  # type: ignore[call-arg]
lib.decod_getStringSize(ffi.new("char[]", 16), 16, 1.5)  # type: ignore[arg-type]
lib.decod_getStringMonth(index=0)  # type: ignore[call-arg]
lib.decod_noSuchExport()  # type: ignore[attr-defined]
text: str = lib.decod_getStringMonth(0)  # type: ignore[assignment]
lib.VZ_RESPONSE_HEADER_SIZE + ""  # type: ignore[operator]
