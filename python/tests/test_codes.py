"""Result codes: the enumeration from the list, and the exceptions."""
import pytest

import vzdecode
from vzdecode import ResultCode
from vzdecode._errors import check, error

lib, ffi = vzdecode._lib, vzdecode._ffi


def test_enum_is_the_headers_list():
    for code in ResultCode:
        assert getattr(lib, code.name) == code.value
        # The header's own lookups, made from the same list.
        assert ffi.string(lib.vz_resultCodeName(code)).decode() == code.name
    codes = {n for n in dir(lib) if n.startswith("DECOD_") and not callable(getattr(lib, n))}
    assert codes == {c.name for c in ResultCode}


@pytest.mark.parametrize("name, cls, builtin", [
    ("DECOD_ERR_BUFFER_LENGTH", vzdecode.BufferTooShort, None),
    ("DECOD_ERR_SHORT_BUFFER", vzdecode.BufferTooShort, None),
    ("DECOD_ERR_PD_NOT_FOUND", vzdecode.NotFound, KeyError),
    ("DECOD_ERR_NOT_FOUND", vzdecode.NotFound, KeyError),
    ("DECOD_ERR_NULL_POINTER", vzdecode.InvalidArgument, ValueError),
    ("DECOD_ERR_OUT_OF_RANGE", vzdecode.OutOfRange, IndexError),
    ("DECOD_ERR_SIZE_SYNTAX", vzdecode.ParseError, ValueError),
    ("DECOD_ERR_INVALID_DATE", vzdecode.ParseError, ValueError),
    ("DECOD_ERR_UNSUPPORTED_FAMILY", vzdecode.NotSupported, None),
    ("DECOD_ERR_XML", vzdecode.Error, None),
])
def test_each_code_raises_its_class(name, cls, builtin):
    code = ResultCode[name]
    with pytest.raises(cls) as caught:
        check(code)
    e = caught.value
    assert type(e) is cls and isinstance(e, vzdecode.Error)
    assert builtin is None or isinstance(e, builtin)
    assert e.code is code and e.name == name
    assert str(e) == f"{name}: {ffi.string(lib.vz_resultCodeMeaning(code)).decode()}"


def test_ok_passes_and_an_unknown_code_still_raises():
    check(ResultCode.DECOD_OK)
    e = error(0x12345)
    assert type(e) is vzdecode.Error and e.code == 0x12345 and e.name == "0x12345"
