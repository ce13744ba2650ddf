"""Builds the extension with cffi (vzdecode_build.py says where it finds the
library) and writes the modules generated from the library's lists into the
built package."""
import sys
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py

sys.path.insert(0, str(Path(__file__).resolve().parent))
import vzdecode_build  # noqa: E402


class BuildPy(build_py):
    def run(self) -> None:
        super().run()
        include_dir, _ = vzdecode_build._library_dirs()
        vzdecode_build.write_generated(Path(self.build_lib) / "vzdecode", include_dir)


setup(cffi_modules=["vzdecode_build.py:ffibuilder"], cmdclass={"build_py": BuildPy})
