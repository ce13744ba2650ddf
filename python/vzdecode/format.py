"""Values to and from text: capacities, dates, times and durations, network
addresses and identifiers, in the library's words.

    vzdecode.format.size_text(1610612736)     # "1.50GB"
    vzdecode.format.parse_size("1.5 TB")      # 1649267441664
    vzdecode.format.parse_date("2024/3/7")    # datetime.date(2024, 3, 7)

Parsers raise `vzdecode.ParseError` (a ValueError) with the library's code
for text they refuse."""
from __future__ import annotations

import datetime
from typing import TYPE_CHECKING, Callable, Optional, Union

from vzdecode._errors import ParseError, check, error
from vzdecode._view import constant_text, text
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData

Text = Union[str, bytes]


def _c_text(value: Text, refusal: int) -> CData:
    """The caller's text as a writable C text (the parsers cut it at their
    separators). A zero byte inside would end the text early on the C side,
    so such text is refused with the parser's own code."""
    raw = value.encode("utf-8") if isinstance(value, str) else bytes(value)
    if b"\0" in raw:
        raise error(refusal, f"{value!r} holds a zero byte")
    return ffi.new("char[]", raw)


# ---- capacities -------------------------------------------------------------

def _bytes(value: int) -> int:
    if not 0 <= value <= 0xFFFFFFFFFFFFFFFF:
        raise OverflowError(f"a byte count is 0 to 2**64 - 1, not {value}")
    return value


def size_text(size: int) -> str:
    """A byte count in binary units with two decimals ("1.50GB", "1KB", "999Bytes")."""
    return text(lib.decod_getStringSize, lib.VZ_SIZE_TEXT_SIZE, _bytes(size))


def size_max_text(size: int) -> str:
    """As size_text(), but MB, GB and TB rounded down: never more than the real size."""
    return text(lib.decod_getStringSizeMax, lib.VZ_SIZE_MAX_TEXT_SIZE, _bytes(size))


def size_1000_text(size: int, decimals: bool = True) -> str:
    """A byte count in decimal units (KB = 1000 bytes): two decimals, or
    the whole number of units rounded down with decimals=False."""
    return text(lib.decod_getStringSize1000Based, lib.VZ_SIZE_1000_BASED_TEXT_SIZE, _bytes(size),
                2 if decimals else 0)


def parse_size(value: Text) -> int:
    """Capacity text ("1.5 TB", "512B", "2gb"; binary units) as bytes."""
    out = ffi.new("uint64_t *")
    check(lib.decod_getSize(_c_text(value, lib.DECOD_ERR_SIZE_SYNTAX), out), repr(value))
    return int(out[0])


# ---- dates, times and durations ---------------------------------------------

def parse_date(value: Text) -> datetime.date:
    """"year/month/day" (years 1970 to 2037, a real calendar date) as a date."""
    year, month, day = (ffi.new("uint32_t *") for _ in range(3))
    check(lib.decod_retrieveDate(_c_text(value, lib.DECOD_ERR_INVALID_DATE), year, month, day), repr(value))
    return datetime.date(1900 + year[0], month[0] + 1, day[0])


def parse_time(value: Text) -> datetime.time:
    """"hour:minute:second" as a time of day."""
    hour, minute, second = (ffi.new("uint32_t *") for _ in range(3))
    check(lib.decod_retrieveTime(_c_text(value, lib.DECOD_ERR_INVALID_TIME), hour, minute, second), repr(value))
    return datetime.time(hour[0], minute[0], second[0])


def parse_dst_rule(value: Text) -> tuple[Optional[int], Optional[int], Optional[int]]:
    """A daylight-saving rule ("Mar-2nd-Sun", "Mar-Sun", "Sun") as the indexes
    (month, week, week day) of month_text(), week_text() and week_day_text();
    a field the rule leaves out is None."""
    absent = 0xFF
    fields = [ffi.new("uint8_t *", absent) for _ in range(3)]
    check(lib.decod_retrieveDSTDate(_c_text(value, lib.DECOD_ERR_INVALID_KEYWORD), *fields), repr(value))
    month, week, week_day = (None if f[0] == absent else int(f[0]) for f in fields)
    return month, week, week_day


def date_text(year: int, month: int, day: int) -> str:
    """"Mar 7, 2024" for month 1 to 12; "N/A" for month 0 and day 0 (a date never set)."""
    return text(lib.decod_getStringDate, lib.VZ_DATE_TEXT_SIZE, month, day, year)


def _stamp_text(function: Callable[[CData, int, int], int], size: int, stamp: int) -> str:
    if not -2**63 <= stamp < 2**63:
        raise OverflowError(f"a time stamp is a signed 64-bit number, not {stamp}")
    out = ffi.new("char[]", size)
    check(function(out, size, stamp), f"stamp {stamp}")
    return str(ffi.string(out).decode("latin-1"))


def time_text(stamp: int) -> str:
    """A time stamp (seconds since 1970 UTC) in the host's local time zone,
    "Mar 7, 2024 09:05:03"; a stamp before 1970 or after the year 3000 raises
    ParseError (DECOD_ERR_INVALID_TIME)."""
    return _stamp_text(lib.decod_getStringLocalTime, lib.VZ_TIME_TEXT_SIZE, stamp)


def schedule_time_text(stamp: int) -> str:
    """The next daily run at 02:05 UTC from the stamp on, "Mar 8, 2024 02:05 AM"."""
    return _stamp_text(lib.decod_getStringScheduleTime, lib.VZ_SCHEDULE_TIME_TEXT_SIZE, stamp)


def _seconds(seconds: int) -> int:
    if not 0 <= seconds <= 0xFFFFFFFF:
        raise OverflowError(f"a duration is 0 to 4294967295 seconds, not {seconds}")
    return seconds


def duration_text(seconds: int) -> str:
    """A duration in the short form, "1 hr 1 min 1 sec"; "0 sec" for 0."""
    return text(lib.decod_getStringTimePeriod, lib.VZ_TIME_PERIOD_TEXT_SIZE, _seconds(seconds))


def duration_long_text(seconds: int) -> str:
    """A duration in the long form, "1 minute 30 seconds", "1 hour 0 minute 5 seconds"."""
    return text(lib.decod_getStringSecondTime, lib.VZ_SECOND_TIME_TEXT_SIZE, _seconds(seconds))


def month_text(index: int) -> str:
    """Daylight-saving month words, 0 = "Jan" ... 11 = "Dec"."""
    return constant_text(lib.decod_getStringMonth(index & 0xFF))


def week_text(index: int) -> str:
    """Daylight-saving week of the month: "1st" ... "4th", "Last"."""
    return constant_text(lib.decod_getStringWeekNo(index & 0xFF))


def week_day_text(index: int) -> str:
    """Daylight-saving week day, 0 = "Sun" ... 6 = "Sat"."""
    return constant_text(lib.decod_getStringWeekDay(index & 0xFF))


# ---- addresses and identifiers ----------------------------------------------

def parse_ip(value: Text) -> bytes:
    """Dotted IPv4 text as its 4 bytes; 0.0.0.0 is refused (DECOD_ERR_ZERO_ADDRESS)."""
    out = ffi.new("uint8_t[4]")
    check(lib.decod_retrieveIPAddress(_c_text(value, lib.DECOD_ERR_INVALID_IP_ADDRESS), 4, out), repr(value))
    return bytes(ffi.buffer(out))


def parse_mac(value: Text) -> bytes:
    """"00:11:22:AA:BB:CC" as its 6 bytes."""
    out = ffi.new("uint8_t[6]")
    check(lib.decod_retrieveMACAddress(_c_text(value, lib.DECOD_ERR_INVALID_KEYWORD), out), repr(value))
    return bytes(ffi.buffer(out))


def _exact(value: bytes, width: int, what: str) -> CData:
    raw = bytes(value)
    if len(raw) != width:
        raise ValueError(f"{what} is {width} bytes, not {len(raw)}")
    return ffi.new("uint8_t[]", raw)


def ip_text(address: bytes, version: int = 4) -> str:
    """4 bytes of an IPv4 address as dotted text; or of a 16-byte address
    block, bytes 0 to 3 (version 4) or 12 to 15 (version 6); another version
    raises NotSupported (DECOD_ERR_INVALID_IP_VERSION)."""
    raw = bytes(address)
    if len(raw) == 4:
        raw += bytes(12)
    elif len(raw) != 16:
        raise ValueError(f"an address is 4 or 16 bytes, not {len(raw)}")
    out = ffi.new("char[]", lib.VZ_IP_ADDRESS_TEXT_SIZE)
    check(lib.decod_getStringIPAddress(out, lib.VZ_IP_ADDRESS_TEXT_SIZE, version & 0xFF, ffi.new("uint8_t[]", raw)),
          f"version {version}")
    return str(ffi.string(out).decode("latin-1"))


def mac_text(address: bytes) -> str:
    """6 bytes as "00:11:22:AA:BB:CC"."""
    return text(lib.decod_getStringMACAddress, lib.VZ_MAC_ADDRESS_TEXT_SIZE, _exact(address, 6, "a MAC address"))


def wwn_text(name: bytes) -> str:
    """An 8-byte world-wide name as "0011-2233-4455-6677"."""
    return text(lib.decod_getStringWWN, lib.VZ_WWN_TEXT_SIZE, _exact(name, 8, "a world-wide name"))


def sas_address_text(address: int) -> str:
    """A SAS address as "77-66-55-44-33-22-11-00", least significant byte first."""
    return text(lib.decod_getStringSASAddress, lib.VZ_SAS_ADDRESS_TEXT_SIZE, _bytes(address))


__all__ = [
    "ParseError", "date_text", "duration_long_text", "duration_text", "ip_text", "mac_text", "month_text",
    "parse_date", "parse_dst_rule", "parse_ip", "parse_mac", "parse_size", "parse_time", "sas_address_text",
    "schedule_time_text", "size_1000_text", "size_max_text", "size_text", "time_text", "wwn_text",
    "week_day_text", "week_text",
]
