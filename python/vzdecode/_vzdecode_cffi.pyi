# The compiled cffi module: `lib` holds every export and constant of the
# library's headers, `ffi` the C types.
from typing import Any

ffi: Any
lib: Any
