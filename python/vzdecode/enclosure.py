"""Enclosures, batteries and UPSs: the records of an enclosure information
buffer with their model fields, and with the enclosure's status buffer its
PSUs, temperatures, voltages and slots; battery records; UPS status records.

    for encl in vzdecode.enclosure.enclosures(info):
        print(encl.encl_id, encl.type_text, [p.status_text for p in encl.psus(status)])
"""
from __future__ import annotations

from dataclasses import dataclass
from typing import Any, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import BatteryInfoFields, EnclInfoFields, UpsStatusFields
from vzdecode._view import HEADER_SIZE, Buffer, BufferLike, as_buffer, constant_text, count as _count, text
from vzdecode._vzdecode_cffi import ffi, lib

#: Bytes of an information record the library reads (a shorter record is
#: handed over zero-padded to this size), and a record's 8-byte head.
INFO_READ = 38
INFO_HEAD = 8


def psu_status_text(status: int) -> str:
    return constant_text(lib.decod_getStringPsuStatus(status & 0xFF))


def temperature_text(celsius: int, present: int = 1) -> str:
    """A temperature as the library shows it ("48C/118F")."""
    return text(lib.decod_getStringTemperature, lib.VZ_TEMPERATURE_TEXT_SIZE, celsius & 0xFF, present & 0xFF)


def voltage_text(reading: int) -> str:
    """A voltage reading in the library's display text (whole volts in the
    high byte, hundredths in the low byte)."""
    return text(lib.decod_getStringVoltage, lib.VZ_VOLTAGE_TEXT_SIZE, reading & 0xFFFF)


def fru_type_text(fru_type: int) -> str:
    return constant_text(lib.decod_getStringFruType(fru_type & 0xFFFF))


def _status_pointer(status: Union[BufferLike, Buffer]) -> tuple[Buffer, Any]:
    """A status buffer as the library reads it (without a length): it must
    hold its header and the data the header describes."""
    buf = as_buffer(status)
    if buf.length < HEADER_SIZE or buf.length < HEADER_SIZE + int.from_bytes(buf.view[36:40], "little"):
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, "an enclosure status buffer")
    return buf, ffi.cast("const EnclStatus *", buf.data)


@dataclass(frozen=True)
class Psu:
    psu_id: int
    status: int
    status_text: str


@dataclass(frozen=True)
class Temperature:
    sensor_id: int
    present: bool
    celsius: int
    temperature_text: str


@dataclass(frozen=True)
class Voltage:
    sensor_id: int
    reading: int
    voltage_text: str
    location: str
    type_text: str
    healthy_range_text: str


@dataclass(frozen=True)
class ControllerTemperature:
    celsius: int
    temperature_text: str
    warning: int
    critical: int


class Enclosure(EnclInfoFields):
    """An enclosure information record in the caller's buffer (8 bytes and
    byte 7's extra bytes), with the model fields of the inspector's `encl`
    view. The library reads 38 bytes of a record: a shorter one is handed
    to it zero-padded, in a copy of at most 38 bytes."""

    __slots__ = ("_model",)

    def __init__(self, buffer: Buffer, pointer: Any, size: int) -> None:
        super().__init__(buffer, pointer, size)
        held = bytes(self._bytes[:INFO_READ])
        self._model = None if len(held) == INFO_READ else ffi.new("uint8_t[]", held.ljust(INFO_READ, b"\0"))

    @property
    def record_size(self) -> int:
        return len(self)

    @property
    def info(self) -> Any:
        """The record as the library's functions take it."""
        return ffi.cast("const EnclInfo *", self.pointer if self._model is None else self._model)

    def _field(self, name: str) -> int:
        value = getattr(self, name)
        return 0 if value is None else int(value)  # a field of a short record reads as 0

    @property
    def type_text(self) -> str:
        """The type letter ("T"), or its byte in hex ("0xC0") when it is no letter."""
        t = self._field("type")
        return chr(t) if 0x21 <= t < 0x7F else f"0x{t:02X}"

    @property
    def ctrl_family(self) -> int:
        return self._field("ctrl_type") >> 8

    @property
    def psu_maker(self) -> int:
        """The PSU maker: the high four bits of its byte."""
        return self._field("psu_maker_byte") & 0xF0

    @property
    def frus(self) -> list[tuple[int, str, int]]:
        """(type, type text, count) of each FRU type the model has a count for."""
        out = []
        number = ffi.new("uint8_t *")
        for fru_type in range(lib.VZ_FRU_CONTROLLER, lib.VZ_FRU_DAUGHTER_CARD + 1):
            if lib.decod_getMaxNumOfFrus(self.info, fru_type, number) == ResultCode.DECOD_OK:
                out.append((fru_type, fru_type_text(fru_type), int(number[0])))
        return out

    @property
    def fru_locatable(self) -> int:
        flag = ffi.new("uint8_t *")
        lib.decod_getEnclFRULocatable(self.info, flag)
        return int(flag[0])

    @property
    def setting_range(self) -> dict[str, int]:
        """The settable temperature thresholds: warning_low, warning_high, critical_low, critical_high."""
        r = ffi.new("TempSettingRange *")
        lib.decod_getEnclTemperatureSettingRange(self.info, r)
        return {k: int(getattr(r, k)) for k in ("warning_low", "warning_high", "critical_low", "critical_high")}

    # ---- with the enclosure's status buffer ----

    def psus(self, status: Union[BufferLike, Buffer]) -> list[Psu]:
        _, st = _status_pointer(status)
        words = [int(lib.decod_getEnclPsuStatus(self.info, i, st)) for i in range(self._field("psu_count"))]
        return [Psu(i, s, psu_status_text(s)) for i, s in enumerate(words)]

    def temperatures(self, status: Union[BufferLike, Buffer]) -> list[Temperature]:
        _, st = _status_pointer(status)
        out = []
        for i in range(self._field("temperature_count")):
            present = int(lib.decod_getEnclTemperatueStatus(self.info, i, st))
            celsius = int(lib.decod_getEnclTemperature(self.info, i, st))
            out.append(Temperature(i, bool(present), celsius, temperature_text(celsius, present)))
        return out

    def voltages(self, status: Union[BufferLike, Buffer]) -> list[Voltage]:
        _, st = _status_pointer(status)
        out = []
        for i in range(self._field("voltage_count")):
            reading = int(lib.decod_getEnclVoltage(self.info, i, st))
            out.append(Voltage(
                i, reading, voltage_text(reading),
                text(lib.decod_getStringVoltageSensorLocation, lib.VZ_VOLTAGE_SENSOR_LOCATION_TEXT_SIZE, self.info, i),
                text(lib.decod_getStringVoltageSensorType, lib.VZ_VOLTAGE_SENSOR_TYPE_TEXT_SIZE, self.info, i),
                text(lib.decod_getStringVoltageHealthyThreshold, lib.VZ_VOLTAGE_HEALTHY_THRESHOLD_TEXT_SIZE,
                     self.info, i)))
        return out

    def slots(self, status: Union[BufferLike, Buffer]) -> list[int]:
        """The slot-location byte of each slot."""
        _, st = _status_pointer(status)
        return [int(lib.decod_getEnclSlotLocation(self.info, i, st)) for i in range(self._field("slot_count"))]

    def ctrl_temperature(self, status: Union[BufferLike, Buffer]) -> ControllerTemperature:
        _, st = _status_pointer(status)
        celsius = int(lib.decod_getEnclCtrlTemp(self.info, st))
        return ControllerTemperature(celsius, temperature_text(celsius), int(lib.decod_getEnclCtrlTempThWarning(self.info, st)),
                                     int(lib.decod_getEnclCtrlTempThCritical(self.info, st)))

    def poll_interval(self, status: Union[BufferLike, Buffer]) -> int:
        _, st = _status_pointer(status)
        return int(lib.decod_getEnclPollInterval(self.info, st))

    def __repr__(self) -> str:
        return f"Enclosure(offset={self.offset}, encl_id={self.encl_id}, type_text={self.type_text!r})"


def count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of enclosure records."""
    return _count(lib.decod_getBufferCountEnclInfo, as_buffer(buffer))


def enclosures(buffer: Union[BufferLike, Buffer]) -> Iterator[Enclosure]:
    """The records in buffer order, each 8 bytes and byte 7's extra bytes,
    over the header's records length (u32 at 32) as far as the data goes;
    the walk ends at a record that does not lie wholly inside them. The
    buffer is checked first."""
    buf = as_buffer(buffer)
    count(buf)
    return _enclosures(buf)


def _enclosures(buf: Buffer) -> Iterator[Enclosure]:
    view = buf.view
    end = min(HEADER_SIZE + int.from_bytes(view[32:36], "little"), HEADER_SIZE + int.from_bytes(view[36:40], "little"))
    offset = HEADER_SIZE
    while offset < end:
        if offset + INFO_HEAD > end or offset + INFO_HEAD + view[offset + 7] > end:
            return
        size = INFO_HEAD + view[offset + 7]
        yield Enclosure(buf, buf.data + offset, size)
        offset += size


# ---- batteries --------------------------------------------------------------

def battery_status_text(status: int) -> str:
    return constant_text(lib.decod_getStringBatteryStatus(status & 0xFF))


class Battery(BatteryInfoFields):
    """A battery record (48 to 4096 bytes): its capacity and cell type."""

    __slots__ = ()

    def __init__(self, record: Union[BufferLike, Buffer]) -> None:
        buf = as_buffer(record)
        if not lib.VZ_BATTERY_INFO_MIN_SIZE <= buf.length <= 4096:
            raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"a battery record holds 48 to 4096 bytes, not {buf.length}")
        super().__init__(buf, buf.data, buf.length)

    @property
    def cell_type_text(self) -> str:
        return text(lib.decod_getStringBatteryCellType, lib.VZ_BATTERY_CELL_TYPE_TEXT_SIZE,
                    ffi.cast("const BatteryInfo *", self.pointer))


# ---- UPSs -------------------------------------------------------------------

class Ups(UpsStatusFields):
    """A UPS status record (96 bytes), with the fields of the inspector's `ups` view."""

    __slots__ = ("ups_id",)
    SIZE = lib.VZ_UPS_STATUS_SIZE

    def __init__(self, buffer: Buffer, pointer: Any, ups_id: int) -> None:
        super().__init__(buffer, pointer)
        #: The record's position, from 0.
        self.ups_id = ups_id

    @property
    def _ups(self) -> Any:
        return ffi.cast("const UpsStatus *", self.pointer)

    @property
    def state(self) -> int:
        """The operating state: bits 0-3 of byte 0."""
        return (self.state_byte or 0) & 0x0F

    @property
    def source(self) -> int:
        """The power source: bits 0-1 of byte 1."""
        return (self.source_byte or 0) & 0x03

    def op_status_text(self, high_limit: int = 255, low_limit: int = 0, reading_limit: int = 0) -> str:
        """The operating status; "Critical" when the high reading is at or
        above high_limit, the low reading at or below low_limit or the
        reading at or below reading_limit; "" for a state without a word."""
        for value in (high_limit, low_limit, reading_limit):
            if not 0 <= value <= 0xFF:
                raise OverflowError(f"a UPS limit is 0 to 255, not {value}")
        limits = (low_limit << 24) | (high_limit << 16)
        return text(lib.decod_getStringUPSOpStatus, lib.VZ_UPS_OP_STATUS_TEXT_SIZE, self._ups, limits, reading_limit)

    def _date(self) -> tuple[str, int]:
        out = ffi.new("char[]", lib.VZ_UPS_FACTORY_DATE_TEXT_SIZE)
        rc = lib.decod_getStringUPSFactoryDate(out, lib.VZ_UPS_FACTORY_DATE_TEXT_SIZE, self._ups)
        return str(ffi.string(out).decode("latin-1")), int(rc)

    @property
    def factory_date_text(self) -> str:
        return self._date()[0]

    @property
    def factory_date_result(self) -> int:
        """The library's result code for the date."""
        return self._date()[1]

    def __repr__(self) -> str:
        return f"Ups(ups_id={self.ups_id}, offset={self.offset}, state={self.state}, op_status_text={self.op_status_text()!r})"


def ups_count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of UPS status records."""
    return _count(lib.decod_getBufferCountUPSStatus, as_buffer(buffer))


def upss(buffer: Union[BufferLike, Buffer]) -> Iterator[Ups]:
    """The records by position, each where the library places it."""
    buf = as_buffer(buffer)
    return _upss(buf, ups_count(buf))


def _upss(buf: Buffer, number: int) -> Iterator[Ups]:
    record = ffi.new("const UpsStatus **")
    for i in range(number):
        if lib.decod_locateBufferUPSStatus(buf.pointer, buf.length, i, record) != ResultCode.DECOD_OK:
            return
        yield Ups(buf, record[0], i)


def locate_ups(buffer: Union[BufferLike, Buffer], index: int) -> Ups:
    """The record at the position (from 0); the library's refusal past the last."""
    buf = as_buffer(buffer)
    record = ffi.new("const UpsStatus **")
    check(lib.decod_locateBufferUPSStatus(buf.pointer, buf.length, index, record), f"UPS {index}")
    return Ups(buf, record[0], index)
