"""Builds the package's C extension `vzdecode._vzdecode_cffi` (cffi, API mode)
and its generated modules.

Where the library is (VZDECODE_* environment variables, read at build time):
  VZDECODE_PREFIX       an install prefix: headers in PREFIX/include, the
                        library in PREFIX/lib/<multiarch>, PREFIX/lib64 or
                        PREFIX/lib
  VZDECODE_INCLUDE_DIR  the folder holding vzdecode.h (overrides the prefix)
  VZDECODE_LIB_DIR      the folder holding libvzdecode.so (overrides the prefix)
Without them the system's: the headers under /usr/local/include or
/usr/include, the library where the linker finds it. A library outside the
linker's folders is found at run time through the extension's RUNPATH.

Used by setup.py (cffi_modules, and the generated modules at build_py) and by
CMake, which runs it as a script to build the package next to the library:
  python3 vzdecode_build.py --out DIR --include-dir DIR --lib-dir DIR
"""
from __future__ import annotations

import argparse
import os
import shutil
import sys
import sysconfig
from pathlib import Path

from cffi import FFI

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import vzdecode_gen  # noqa: E402

# The record layout table the inspector reads too: in the source tree beside
# this package.
LAYOUT_TABLE = HERE.parent / "tools" / "vzdecode" / "record_layouts.def"
# The package's own C helpers compiled into the extension, and their
# declarations.
BULK_SOURCE = HERE / "vzdecode_bulk.c"
BULK_CDEF = HERE / "vzdecode_bulk.cdef"


def extension_cdef(include_dir: Path) -> str:
    """The declarations the extension is compiled from: the library's, then
    the package's helpers."""
    return vzdecode_gen.cdef(include_dir) + vzdecode_gen.helper_cdef(BULK_CDEF)


def _library_dirs() -> tuple[Path | None, Path | None]:
    include = os.environ.get("VZDECODE_INCLUDE_DIR")
    libdir = os.environ.get("VZDECODE_LIB_DIR")
    prefix = os.environ.get("VZDECODE_PREFIX")
    if prefix:
        p = Path(prefix)
        include = include or str(p / "include")
        if not libdir:
            multiarch = sysconfig.get_config_var("MULTIARCH") or ""
            for cand in (p / "lib" / multiarch, p / "lib64", p / "lib"):
                if any(cand.glob("libvzdecode.so*")):
                    libdir = str(cand)
                    break
            else:
                libdir = str(p / "lib")
    if not include:
        include = next((d for d in ("/usr/local/include", "/usr/include") if Path(d, "vzdecode.h").exists()), None)
        if include is None:
            raise SystemExit("vzdecode.h not found: set VZDECODE_PREFIX or VZDECODE_INCLUDE_DIR")
    return Path(include).resolve(), Path(libdir).resolve() if libdir else None


def make_ffi(include_dir: Path, lib_dir: Path | None) -> FFI:
    ffi = FFI()
    ffi.cdef(extension_cdef(include_dir))
    dirs = [str(lib_dir)] if lib_dir else []
    ffi.set_source("vzdecode._vzdecode_cffi", "#include <vzdecode.h>\n" + BULK_SOURCE.read_text(),
                   include_dirs=[str(include_dir), str(LAYOUT_TABLE.parent)], library_dirs=dirs,
                   runtime_library_dirs=dirs, libraries=["vzdecode"])
    return ffi


def write_generated(package_dir: Path, include_dir: Path) -> None:
    """The modules made from the result code list and the record layout
    table, and the typing stub of the extension, made from the declarations
    the extension is compiled from."""
    (package_dir / "_codes.py").write_text(vzdecode_gen.codes_module(include_dir))
    (package_dir / "_layouts.py").write_text(vzdecode_gen.layouts_module(LAYOUT_TABLE))
    (package_dir / "_vzdecode_cffi.pyi").write_text(vzdecode_gen.stub_module(extension_cdef(include_dir)))


# For setup.py's cffi_modules, which loads this file under another name.
if __name__ != "__main__":
    ffibuilder = make_ffi(*_library_dirs())


def main() -> None:
    ap = argparse.ArgumentParser(description="build the vzdecode package into a folder")
    ap.add_argument("--out", type=Path, required=True, help="folder that receives the package vzdecode/")
    ap.add_argument("--include-dir", type=Path, required=True)
    ap.add_argument("--lib-dir", type=Path, required=True)
    args = ap.parse_args()
    args.out, args.include_dir, args.lib_dir = (p.resolve() for p in (args.out, args.include_dir, args.lib_dir))
    package = args.out / "vzdecode"
    if package.exists():
        shutil.rmtree(package)
    shutil.copytree(HERE / "vzdecode", package, ignore=shutil.ignore_patterns("__pycache__", "*.so"))
    write_generated(package, args.include_dir)
    ffi = make_ffi(args.include_dir, args.lib_dir)
    built = Path(ffi.compile(tmpdir=str(args.out / "cffi-build")))
    shutil.copy2(built, package / built.name)


if __name__ == "__main__":
    main()
