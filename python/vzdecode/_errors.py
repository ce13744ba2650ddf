"""The library's result codes as Python exceptions.

Every code but DECOD_OK raises an `Error` (or a subclass) that carries the
code and its name; the message is the code's meaning from the library's list
of result codes. Callers branch on the subclasses, which are also the
built-in exceptions a Python caller expects (a missing record is a KeyError,
text that does not parse a ValueError)."""
from __future__ import annotations

from typing import Union

from vzdecode._codes import MEANINGS, WORDS, ResultCode


class Error(Exception):
    """A result code other than DECOD_OK."""

    def __init__(self, code: int, detail: str = "") -> None:
        self.code: Union[ResultCode, int] = ResultCode(code) if code in _KNOWN else code
        #: The code's name as the header spells it ("DECOD_ERR_NOT_FOUND"), or
        #: its value in hex for a code the list does not have.
        self.name = self.code.name if isinstance(self.code, ResultCode) else f"{code:#x}"
        #: What the inspector says for the code ("not found").
        self.words = WORDS.get(code, "unknown result code")
        meaning = MEANINGS.get(code, "A result code the library's list does not have.")
        message = f"{self.name}: {meaning}"
        super().__init__(f"{message} ({detail})" if detail else message)

    def __str__(self) -> str:
        # KeyError's own __str__ would show the message quoted.
        return str(self.args[0])


class BufferTooShort(Error):
    """The buffer is shorter than its header says, or too short for a header."""


class NotFound(Error, KeyError):
    """No record matches the key."""


class InvalidArgument(Error, ValueError):
    """An argument the library refuses (null, zero size, wrong kind of record)."""


class OutOfRange(Error, IndexError):
    """An index past the sensors or elements there are."""


class NotSupported(Error):
    """The model, family or setting is not one the operation handles."""


class ParseError(Error, ValueError):
    """Text or a value that does not parse: a size, date, address, keyword."""


_KNOWN = frozenset(int(c) for c in ResultCode)

# The codes callers branch on; every other code raises Error itself. Codes
# are looked up by their names so that a code the list drops fails here.
_CLASSES: dict[int, type[Error]] = {}
for _code in ResultCode:
    _name = _code.name
    if _name in ("DECOD_ERR_BUFFER_LENGTH", "DECOD_ERR_SHORT_BUFFER"):
        _CLASSES[_code] = BufferTooShort
    elif _name.endswith("_NOT_FOUND"):
        _CLASSES[_code] = NotFound
    elif _name in ("DECOD_ERR_INVALID_PARAM", "DECOD_ERR_NULL_POINTER"):
        _CLASSES[_code] = InvalidArgument
    elif _name == "DECOD_ERR_OUT_OF_RANGE":
        _CLASSES[_code] = OutOfRange
    elif _name in ("DECOD_ERR_NOT_SUPPORTED", "DECOD_ERR_UNSUPPORTED_MODEL", "DECOD_ERR_UNSUPPORTED_FAMILY",
                   "DECOD_ERR_INVALID_IP_VERSION"):
        _CLASSES[_code] = NotSupported
    elif _name.startswith("DECOD_ERR_INVALID_") or _name in ("DECOD_ERR_SIZE_SYNTAX", "DECOD_ERR_ZERO_ADDRESS"):
        _CLASSES[_code] = ParseError


def error(code: int, detail: str = "") -> Error:
    """The exception for a result code other than DECOD_OK."""
    return _CLASSES.get(code, Error)(code, detail)


def check(code: int, detail: str = "") -> None:
    """Raises the code's exception unless it is DECOD_OK."""
    if code != ResultCode.DECOD_OK:
        raise error(int(code), detail)
