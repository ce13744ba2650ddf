"""Generates the package's sources that come from the library's own lists.

- The cffi declarations (cdef) from the public headers include/vzdecode/*.h:
  every function declared with the export macro, the typedefs and structures
  (opaque ones stay opaque), and the integer constants (#define VZ_*, DECOD_*)
  whose values the C compiler supplies (``#define NAME ...``).
- ``_codes.py``: the ResultCode enumeration and each code's words and meaning,
  from include/vzdecode/result_codes.def and the values in codes.h.
- ``_layouts.py``: typed field readers for the records of the record layout
  table tools/vzdecode/record_layouts.def, which the inspector reads too.

Nothing here is written by hand per function, code or field: a header, list
or table change flows into the package at its next build.
"""
from __future__ import annotations

import re
from pathlib import Path

# Macros of export.h that are linkage decoration, not declarations.
_DECORATION = {"VZ_API", "VZ_NOEXCEPT", "VZ_BEGIN_DECLS", "VZ_END_DECLS"}
_CONSTANT = re.compile(r"^#define\s+((?:VZ|DECOD)_[A-Z0-9_]+)\s+(\S.*)$")


def _strip_comments(text: str) -> str:
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _logical_lines(text: str) -> list[str]:
    return text.replace("\\\n", " ").split("\n")


def _drop_bodies(text: str) -> str:
    """Replaces the header's `static inline` definitions by their prototypes
    and removes the static assertions (C11 and C++ spelling, and C99's array
    of negative size)."""
    text = re.sub(r"\btypedef\s+char\s+\w+\s*\[[^\]]*\bsizeof\b[^\]]*\]\s*;", " ", text)
    out = []
    i = 0
    while i < len(text):
        m = re.compile(r"\b(?:static|_Static)(_assert)?\b").search(text, i)
        if not m:
            out.append(text[i:])
            break
        out.append(text[i:m.start()])
        if m.group(1):  # static_assert(...);
            i = text.index(";", m.end()) + 1
            continue
        j = text.index("{", m.end())
        # An inline function of a header: in API mode cffi calls it as the
        # compiler sees it, so its prototype is declared.
        prototype = re.sub(r"^\s*inline\b", "", text[m.end():j])
        out.append(f"{prototype.strip()};")
        depth = 0
        while True:
            if text[j] == "{":
                depth += 1
            elif text[j] == "}":
                depth -= 1
                if depth == 0:
                    break
            j += 1
        i = j + 1
    return "".join(out)


def _declarations(body: str) -> list[str]:
    """Top-level declarations, each ending at a `;` outside braces."""
    decls, depth, start = [], 0, 0
    for i, ch in enumerate(body):
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
        elif ch == ";" and depth == 0:
            decl = " ".join(body[start:i].split())
            if decl:
                decls.append(decl + ";")
            start = i + 1
    if body[start:].strip():
        raise ValueError(f"unterminated declaration: {body[start:].strip()[:80]}")
    return decls


def header_files(include_dir: Path) -> list[Path]:
    """The family headers in the order vzdecode.h includes them."""
    umbrella = (include_dir / "vzdecode.h").read_text()
    names = re.findall(r'#include\s+"(vzdecode/[a-z_]+\.h)"', umbrella)
    return [include_dir / n for n in names]


def cdef(include_dir: Path) -> str:
    constants: list[str] = []
    declarations: list[str] = []
    for header in header_files(include_dir):
        lines = _logical_lines(_strip_comments(header.read_text()))
        code = []
        for line in lines:
            s = line.strip()
            if s.startswith("#"):
                m = _CONSTANT.match(s)
                if m and m.group(1) not in _DECORATION and "(" not in m.group(1):
                    constants.append(f"#define {m.group(1)} ...")
                continue
            code.append(line)
        text = _drop_bodies("\n".join(code))
        for word in _DECORATION:
            text = re.sub(rf"\b{word}\b", " ", text)
        # An array member sized by a constant: the compiler knows its length.
        text = re.sub(r"\[\s*[A-Z_][A-Z0-9_]*\s*\]", "[...]", text)
        declarations += _declarations(text)
    return "\n".join(sorted(set(constants)) + declarations) + "\n"


def helper_cdef(path: Path) -> str:
    """The declarations of a cdef file of the package's own C helpers, one
    a line as cdef() gives the headers'."""
    lines = []
    for line in _logical_lines(_strip_comments(path.read_text())):
        if line.strip().startswith("#"):
            lines.append(" ".join(line.split()))
        elif line.strip():
            lines.append(line)
    constants = [line for line in lines if line.startswith("#")]
    return "\n".join(constants + _declarations("\n".join(line for line in lines if not line.startswith("#")))) + "\n"


_FUNCTION = re.compile(r"^(.*?\S)\s*\b(\w+)\s*\(([^;]*)\)\s*;$")


def function_declarations(cdef_text: str) -> list[tuple[str, str, list[tuple[str, str]]]]:
    """(return type, name, [(parameter type, parameter name)]) of every
    function the cdef declares, types spelled as the headers spell them."""
    functions = []
    for line in cdef_text.splitlines():
        if line.startswith(("#", "typedef")):
            continue
        m = _FUNCTION.match(line)
        if not m:
            raise ValueError(f"not a function declaration: {line[:80]}")
        returns, name, params = m.groups()
        parameters = []
        if params.strip() not in ("", "void"):
            for param in params.split(","):
                pm = re.match(r"^(.*?\S)\s*\b(\w+)$", param.strip())
                if not pm or pm.group(1).rstrip("*").strip() in ("", "const"):
                    raise ValueError(f"{name}: a parameter without a name: {param.strip()!r}")
                parameters.append((pm.group(1), pm.group(2)))
        functions.append((returns, name, parameters))
    return functions


def exported_functions(cdef_text: str) -> list[str]:
    """Names of the functions the cdef declares."""
    return [name for _, name, _ in function_declarations(cdef_text)]


# ---- typing stub of the compiled module -------------------------------------

# The C integer types of the headers (and the typedefs of them that a header
# declares, found in the cdef): Python ints.
_INTEGERS = {f"{sign}int{bits}_t" for sign in ("", "u") for bits in (8, 16, 32, 64)} | {"int", "char", "size_t"}

_STUB_HEAD = '''"""The compiled cffi module vzdecode._vzdecode_cffi, generated by
vzdecode_gen.py from the headers\' declarations (the same that make the
module): `lib` holds every export and constant of the library, `ffi` the C
types.

cffi ships no types of its own, so its side is described here as far as the
package uses it: a pointer, array or structure is a `CData`; an item of one
(`out[0]`) or a structure\'s field is `Any`, for its type depends on the C
type, which cffi decides at run time."""
from typing import Any, Union, overload

from _typeshed import ReadableBuffer


class CData:
    """A C value cffi hands out: a pointer, an array, a structure."""

    def __getitem__(self, index: int) -> Any: ...
    def __setitem__(self, index: int, value: Any) -> None: ...
    def __getattr__(self, field: str) -> Any: ...
    def __len__(self) -> int: ...
    def __bool__(self) -> bool: ...
    def __add__(self, offset: int) -> CData: ...
    @overload
    def __sub__(self, other: CData) -> int: ...
    @overload
    def __sub__(self, other: int) -> CData: ...


class CType:
    """A C type as cffi knows it."""

    cname: str
    kind: str


class CBuffer:
    """The bytes of a C array or of the memory a pointer addresses."""

    def __len__(self) -> int: ...
    def __bytes__(self) -> bytes: ...
    @overload
    def __getitem__(self, index: int) -> bytes: ...
    @overload
    def __getitem__(self, index: slice) -> bytes: ...


class FFI:
    """The C types of the library\'s headers, and cffi\'s ways to make and
    read C values."""

    NULL: CData

    def new(self, cdecl: Union[str, CType], init: Any = ...) -> CData: ...
    def release(self, cdata: CData) -> None: ...
    def addressof(self, cdata: Any, *fields_or_indexes: Union[str, int]) -> CData: ...
    def cast(self, cdecl: Union[str, CType], value: Union[CData, int]) -> CData: ...
    def string(self, cdata: CData, maxlen: int = ...) -> bytes: ...
    def buffer(self, cdata: CData, size: int = ...) -> CBuffer: ...
    @overload
    def from_buffer(self, python_buffer: ReadableBuffer, require_writable: bool = ...) -> CData: ...
    @overload
    def from_buffer(self, cdecl: Union[str, CType], python_buffer: ReadableBuffer,
                    require_writable: bool = ...) -> CData: ...
    def memmove(self, dest: Union[CData, CBuffer], src: Union[CData, CBuffer, ReadableBuffer], n: int) -> None: ...
    def sizeof(self, cdecl: Union[str, CData]) -> int: ...
    def typeof(self, cdecl: Union[str, CData]) -> CType: ...
    def offsetof(self, cdecl: str, *fields: Union[str, int]) -> int: ...


ffi: FFI
'''


def _integer_typedefs(cdef_text: str) -> set[str]:
    return set(re.findall(r"^typedef\s+(?:u?int(?:8|16|32|64)_t|int|char|size_t)\s+(\w+)\s*;", cdef_text, re.M))


def _python_type(c_type: str, integers: set[str], parameter: bool) -> str:
    c_type = " ".join(c_type.replace("*", " * ").split())
    if "*" in c_type:
        pointee = c_type.replace("const ", "").replace("*", "").strip()
        if parameter and c_type.count("*") == 1:
            # cffi passes a byte string as a pointer to its bytes, and a list
            # of numbers as a pointer to a temporary array of them.
            if pointee in ("char", "int8_t", "uint8_t", "void"):
                return "Union[CData, bytes]"
            if pointee in integers and c_type.startswith("const "):
                return "Union[CData, list[int]]"
        return "CData"
    base = c_type.replace("const ", "").strip()
    if base == "void":
        return "None"
    if base in integers:
        return "int"
    return "CData"  # a structure passed by value


def stub_module(cdef_text: str) -> str:
    """The typing stub of the compiled module: `lib` with each export\'s
    parameter and return types and every constant as an int, `ffi` as cffi
    gives it."""
    integers = _INTEGERS | _integer_typedefs(cdef_text)
    lines = [_STUB_HEAD, "", "class _Lib:",
             '    """The exports of the library and the integer constants of its headers."""', ""]
    constants = sorted(re.findall(r"^#define\s+(\w+)\s+\.\.\.$", cdef_text, re.M))
    lines += [f"    {name}: int" for name in constants]
    for returns, name, parameters in function_declarations(cdef_text):
        params = ", ".join(f"{pname}: {_python_type(ptype, integers, True)}" for ptype, pname in parameters)
        # cffi\'s functions take their arguments by position only.
        params = f"{params}, /" if params else ""
        lines += ["", "    @staticmethod", f"    def {name}({params}) -> {_python_type(returns, integers, False)}: ..."]
    lines += ["", "", "lib: _Lib", ""]
    return "\n".join(lines)


# ---- result codes -----------------------------------------------------------

_CODE_ENTRY = re.compile(
    r'VZ_RESULT_CODE\(\s*(\w+)\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+),'
    r'\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)', re.S)


def _c_string(literals: str) -> str:
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literals)
    return "".join(p.encode().decode("unicode_escape") for p in parts)


def result_codes(include_dir: Path) -> list[tuple[str, int, str, str]]:
    """(name, value, words, meaning) of every entry of result_codes.def, the
    value from its #define in codes.h."""
    values = dict(re.findall(r"#define\s+(DECOD_\w+)\s+UINT32_C\((0x[0-9A-Fa-f]+)\)",
                             (include_dir / "vzdecode" / "codes.h").read_text()))
    listing = _strip_comments((include_dir / "vzdecode" / "result_codes.def").read_text())
    entries = []
    for m in _CODE_ENTRY.finditer(listing):
        name = m.group(1)
        entries.append((name, int(values[name], 16), _c_string(m.group(2)), _c_string(m.group(4))))
    if not entries:
        raise ValueError("result_codes.def has no entries")
    return entries


def codes_module(include_dir: Path) -> str:
    entries = result_codes(include_dir)
    lines = [
        '"""The library\'s result codes, generated from include/vzdecode/result_codes.def."""',
        "from __future__ import annotations",
        "",
        "from enum import IntEnum",
        "",
        "",
        "class ResultCode(IntEnum):",
        '    """A result code or migration reason of the library."""',
        "",
    ]
    lines += [f"    {name} = {value:#x}" for name, value, _, _ in entries]
    lines += ["", "", "# What the inspector says for each code, and what the code means.",
              "WORDS: dict[int, str] = {"]
    lines += [f"    {value:#x}: {words!r}," for _, value, words, _ in entries]
    lines += ["}", "MEANINGS: dict[int, str] = {"]
    lines += [f"    {value:#x}: {meaning!r}," for _, value, _, meaning in entries]
    lines += ["}", ""]
    return "\n".join(lines)


# ---- record layouts ---------------------------------------------------------

_FIELD_ENTRY = re.compile(r'VZ_RECORD_(FIELD|BYTES)\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*"(\w+)"\s*\)')


def record_fields(layout_table: Path) -> dict[str, list[tuple[str, int, int, str, bool]]]:
    """Per record its fields: (field, offset, width, json, is_integer)."""
    records: dict[str, list[tuple[str, int, int, str, bool]]] = {}
    for m in _FIELD_ENTRY.finditer(_strip_comments(layout_table.read_text())):
        kind, record, field, offset, width, json = m.groups()
        integer = kind == "FIELD"
        if integer and int(width) not in (1, 2, 4, 8):
            raise ValueError(f"{record}.{field}: width {width} is no integer width")
        records.setdefault(record, []).append((field, int(offset), int(width), json, integer))
    return records


def layouts_module(layout_table: Path) -> str:
    lines = [
        '"""Field readers of the firmware records, generated from the record layout',
        'table tools/vzdecode/record_layouts.def (the inspector reads the same table)."""',
        "from __future__ import annotations",
        "",
        "from typing import Optional",
        "",
        "from vzdecode._view import LE_LOADS, RecordView",
        "",
        "# The loads of each width, bound once: a field read is one call.",
        "_LE1, _LE2, _LE4, _LE8 = (LE_LOADS[width] for width in (1, 2, 4, 8))",
    ]
    for record, fields in record_fields(layout_table).items():
        cls = "".join(part.capitalize() for part in record.split("_")) + "Fields"
        lines += ["", "", f"class {cls}(RecordView):",
                  f'    """The fields of a {record} record, read little-endian from its bytes."""',
                  "",
                  "    __slots__ = ()",
                  "",
                  f"    FIELDS: tuple[tuple[str, int, int], ...] = ("]
        lines += [f"        ({json!r}, {offset}, {width})," for _, offset, width, json, integer in fields if integer]
        lines += ["    )",
                  "    # The offset of each field (by its JSON name) from the record's first byte.",
                  "    OFFSETS: dict[str, int] = {"]
        lines += [f"        {json!r}: {offset}," for _, offset, _, json, _ in fields]
        lines += ["    }"]
        for field, offset, width, json, integer in fields:
            if integer:
                lines += ["", "    @property",
                          f"    def {json}(self) -> Optional[int]:",
                          f'        """{field}: {width}-byte field at offset {offset} of the record."""',
                          "        raw = self._bytes",
                          f"        return _LE{width}(raw, {offset})[0] if len(raw) >= {offset + width} else None"]
            else:
                lines += ["", "    @property",
                          f"    def {json}_bytes(self) -> Optional[bytes]:",
                          f'        """{field}: the {width} bytes at offset {offset} of the record."""',
                          f"        return self._read_bytes({offset}, {width})"]
    lines.append("")
    return "\n".join(lines)
