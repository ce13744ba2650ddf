"""Where the tests find the repository's lists, the sample dumps and the
inspector (VZ_INSPECTOR, set by the CMake test; else the plain build's)."""
from __future__ import annotations

import json
import os
import subprocess
from pathlib import Path
from typing import Any

import pytest

ROOT = Path(__file__).resolve().parents[2]
DUMPS = ROOT / "examples" / "dumps"


def abi_names() -> list[str]:
    names = []
    for listing in sorted((ROOT / "abi").glob("*.txt")):
        names += [line.strip() for line in listing.read_text().splitlines()
                  if line.strip() and not line.startswith("#")]
    return names


@pytest.fixture(scope="session")
def inspector_json() -> Any:
    program = os.environ.get("VZ_INSPECTOR", str(ROOT / "out" / "plain" / "bin" / "vzdecode"))
    if not Path(program).exists():
        pytest.fail(f"the inspector {program} is not built (set VZ_INSPECTOR)")

    def run(*args: str) -> Any:
        done = subprocess.run([program, "--json", *args], capture_output=True, text=True, timeout=30)
        return json.loads(done.stdout)

    return run


def manifest_runs(*views: str) -> list[tuple[str, list[str]]]:
    """(dump, the inspector's arguments) of every manifest line of the views,
    with the dumps' paths filled in (an exit=<n> mark is left out: the JSON
    document says how the run ended)."""
    runs = []
    for line in (DUMPS / "manifest.txt").read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        args = [w for w in words[1:] if not w.startswith("exit=")]
        if args[0] in views:
            runs.append((words[0], [a.replace("{dumps}", str(DUMPS)).replace("{}", str(DUMPS / words[0]))
                                    for a in args]))
    return runs


def option(args: list[str], name: str) -> list[str]:
    """The values given to an option, in order."""
    return [args[i + 1] for i, a in enumerate(args[:-1]) if a == name]


def run_id(value: Any) -> str:
    """A manifest run's test id: the inspector's arguments."""
    return " ".join(value) if isinstance(value, list) else str(value)


def refused(doc: Any, call: Any) -> bool:
    """True when the inspector refused the dump: the call then raises the
    library's error, with the inspector's result code where it names one."""
    if "error" not in doc:
        return False
    import vzdecode
    with pytest.raises(vzdecode.Error) as caught:
        call()
    expected = doc["error"]["result"]
    assert expected is None or caught.value.code == expected["code"]
    return True


class LibraryCalls:
    """Stands in for the library object of the package's modules and counts
    the calls made through it: all of them, and the library's searches
    (decod_locate*), which step through a buffer or record from its start."""

    def __init__(self, lib: Any) -> None:
        self._lib = lib
        self.calls = 0
        self.searches = 0

    def __getattr__(self, name: str) -> Any:
        value = getattr(self._lib, name)
        if not callable(value):
            return value
        search = name.startswith("decod_locate")

        def call(*args: Any) -> Any:
            self.calls += 1
            self.searches += search
            return value(*args)

        # Under the export's own name, by which the count helper takes its address.
        call.__name__ = name
        return call


@pytest.fixture
def library_calls(monkeypatch: Any) -> LibraryCalls:
    """The counter, put in place of the library in every module of the package."""
    import sys
    import vzdecode  # noqa: F401 - loads every module
    from vzdecode._vzdecode_cffi import lib
    counter = LibraryCalls(lib)
    for name, module in list(sys.modules.items()):
        # (_view takes the addresses of exports from the library itself.)
        if name.startswith("vzdecode.") and name != "vzdecode._view" and getattr(module, "lib", None) is lib:
            monkeypatch.setattr(module, "lib", counter)
    return counter
