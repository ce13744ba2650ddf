"""Enclosures, batteries and UPSs: the records of an enclosure information
buffer with their model fields and FRU counts, and with the enclosure's
status buffer its summary, PSUs, fans and blowers, temperatures (with the
thresholds of the settings record, the threshold file or the built-in
table), voltages and slots; the FRU page; battery records; UPS status
records.

    for encl in vzdecode.enclosure.enclosures(info):
        summary = encl.summary(status)
        print(encl.encl_id, encl.type_text, summary.state_text, summary.detail_text)
        print([p.status_text for p in encl.psus(status)], [f.speed_rpm for f in encl.fans(status)])

The threshold file is thres.xml in the agent's settings directory, which the
library takes from the environment variable VZ_AGENT_SETTING_PATH on every
call (set os.environ["VZ_AGENT_SETTING_PATH"] to choose it).
"""
from __future__ import annotations

from dataclasses import dataclass
from typing import TYPE_CHECKING, Callable, Iterator, Optional, Sequence, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import BatteryInfoFields, EnclInfoFields, UpsStatusFields
from vzdecode._view import (HEADER_SIZE, Buffer, BufferLike, as_buffer, constant_text, count as _count, data_end,
                            holds_its_data, text)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData

#: Bytes of an information record the library reads (a shorter record is
#: handed over zero-padded to this size), and a record's 8-byte head.
INFO_READ = 38
INFO_HEAD = 8
#: Bytes of a settings record (its thresholds lie in bytes 8 to 23) and the
#: most a settings record holds.
SETTINGS_MIN = 24
RECORD_MAX = 4096
#: Bytes of the summary's state and detail texts (the detail takes at least
#: 256), and of a location the threshold file gives.
STATE_TEXT_SIZE = 32
DETAIL_TEXT_SIZE = 256
FILE_LOCATION_TEXT_SIZE = 64
#: The fan minimum the library leaves alone for a model without PSU fans.
_NO_MINIMUM = 0xFFFFFFFF
#: The thresholds the threshold file gives a sensor it has no usable entry for.
_NO_FILE_ENTRY = 99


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


def fan_status_text(status: int, psu_status: int = 0) -> str:
    """A fan's status word; "Off" for a status outside 0-2 on a powered-off PSU."""
    return constant_text(lib.decod_getStringFanStatus(status & 0xFF, psu_status & 0xFF))


def blower_status_text(status: int) -> str:
    return constant_text(lib.decod_getStringBlowerStatus(status & 0xFF))


def temperature_status_text(celsius: int, warning: int, critical: int) -> str:
    """"normal" below the warning threshold, "warning" below the critical one, else "critical"."""
    return constant_text(lib.decod_getStringTemperaturStatus(celsius & 0xFF, warning & 0xFF, critical & 0xFF))


@dataclass(frozen=True)
class Volts:
    """A voltage reading in its model's own encoding, the one the summary's
    healthy ranges are checked against: types 'T', 'i' and 'g' give whole
    volts in the high byte and hundredths in the low byte ("hundredths");
    every other type whole volts in bits 4-15 and a fraction digit d in bits
    0-3, tenths for d up to 9 and hundredths from 10 to 15
    ("fraction_digit"). The library exports no decoded value."""

    encoding: str
    volts: float
    volts_text: str


def volts(encl_type: int, reading: int) -> Volts:
    """The reading (u16) of an enclosure of the type decoded in the model's encoding."""
    reading &= 0xFFFF
    if encl_type in (ord("T"), ord("i"), ord("g")):
        hundredths = reading & 0xFF
        whole, fraction, digits, encoding = (reading >> 8) + hundredths // 100, hundredths % 100, 2, "hundredths"
    else:
        fraction = reading & 0x0F
        whole, digits, encoding = reading >> 4, 1 if fraction < 10 else 2, "fraction_digit"
    return Volts(encoding, whole + fraction / (10.0 if digits == 1 else 100.0), f"{whole}.{fraction:0{digits}d}V")


def _status_pointer(status: Union[BufferLike, Buffer]) -> tuple[Buffer, CData]:
    """A status buffer as the library reads it (without a length)."""
    buf = holds_its_data(status, "an enclosure status buffer")
    return buf, ffi.cast("const EnclStatus *", buf.data)


def _settings_pointer(settings: Union[BufferLike, Buffer]) -> CData:
    """A settings record as the library reads it: 24 to 4096 bytes."""
    buf = as_buffer(settings)
    if not SETTINGS_MIN <= buf.length <= RECORD_MAX:
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH,
                    f"a settings record holds {SETTINGS_MIN} to {RECORD_MAX} bytes, not {buf.length}")
    return ffi.cast("const EnclSettings *", buf.data)


# ---- the FRU page -------------------------------------------------------------

@dataclass(frozen=True)
class FruPage:
    """The FRU information page the library locates at a buffer's data."""

    offset: int       # of the page in the buffer (its "QK" signature)
    data_length: int  # the header's dataLength


def fru_page(buffer: Union[BufferLike, Buffer]) -> FruPage:
    """The FRU page of a buffer that holds the data its header describes,
    opens its data with "QK" and holds at least 256 data bytes; the
    library's DECOD_ERR_BUFFER_LENGTH (BufferTooShort) otherwise."""
    buf = holds_its_data(buffer, "a FRU page buffer")
    data_length = data_end(buf) - HEADER_SIZE
    if data_length < 2:  # the library trusts the signature to be there
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, "the data does not open with the FRU page signature \"QK\"")
    page = ffi.new("const FruInfo **")
    check(lib.decod_locateFruInfo(buf.pointer, page), f"a FRU page of {data_length} data bytes")
    return FruPage(buf.offset_of(page[0]), data_length)


@dataclass(frozen=True)
class Psu:
    psu_id: int
    status: int
    status_text: str


@dataclass(frozen=True)
class Fan:
    """A fan or blower (the blowers are the first fans). A fan the PSUs
    carry (the last ones, in PSU order, when there are that many besides the
    blowers) names its PSU, and its status word knows the PSU's status."""

    fan_id: int
    blower: bool
    status: int
    status_text: str
    location: str
    speed_rpm: int                # 0: no reading
    minimum_rpm: Optional[int]    # None where not known
    psu_id: Optional[int]         # the PSU that carries it


@dataclass(frozen=True)
class SensorThresholds:
    """Where a temperature sensor is and its thresholds: from the threshold
    file (warning and critical), else built in (one threshold).
    file_result is the file lookup's result (DECOD_ERR_XML for a malformed
    entry, which falls back to the built-in table)."""

    location: str
    thresholds_source: str        # "file" or "built-in"
    warning: Optional[int]
    critical: Optional[int]
    threshold: Optional[int]
    file_result: ResultCode


@dataclass(frozen=True)
class Temperature:
    sensor_id: int
    present: bool                 # counted
    celsius: int
    temperature_text: str
    status_text: str              # against the summary's thresholds; "not counted" when absent
    location: str
    thresholds_source: str
    warning: Optional[int]
    critical: Optional[int]
    threshold: Optional[int]


@dataclass(frozen=True)
class Voltage:
    sensor_id: int
    reading: int                  # the raw u16
    encoding: str                 # the model's: "hundredths" or "fraction_digit"
    volts: float                  # the reading in that encoding
    volts_text: str
    voltage_text: str             # the library's display text (always the first encoding)
    location: str
    type_text: str
    healthy_range_text: str


@dataclass(frozen=True)
class Thresholds:
    """The temperature thresholds the summary applies, and where they come
    from: "settings" (the settings record) or "status" (the status buffer)."""

    warning: int
    critical: int
    source: str


@dataclass(frozen=True)
class Summary:
    state_text: str               # "OK", "Degraded", "Critical", "N/A"
    detail_text: str
    result: ResultCode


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

    def __init__(self, buffer: Buffer, pointer: CData, size: int) -> None:
        super().__init__(buffer, pointer, size)
        held = bytes(self._bytes[:INFO_READ])
        self._model = None if len(held) == INFO_READ else ffi.new("uint8_t[]", held.ljust(INFO_READ, b"\0"))

    @property
    def record_size(self) -> int:
        return len(self)

    @property
    def info(self) -> CData:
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

    def sensor_thresholds(self, index: int) -> SensorThresholds:
        """Location and thresholds of temperature sensor `index`: the
        threshold file's entry for the model when it has a usable one, else
        the library's built-in location and threshold."""
        out = ffi.new("char[]", FILE_LOCATION_TEXT_SIZE)
        warning, critical = ffi.new("uint8_t *"), ffi.new("uint8_t *")
        rc = ResultCode(lib.decod_getEnclTempSensorLocation2(self.info, out, FILE_LOCATION_TEXT_SIZE, index & 0xFF,
                                                              warning, critical))
        location = str(ffi.string(out).decode("latin-1"))
        if rc == ResultCode.DECOD_OK and (location or warning[0] != _NO_FILE_ENTRY or critical[0] != _NO_FILE_ENTRY):
            return SensorThresholds(location, "file", int(warning[0]), int(critical[0]), None, rc)
        builtin = ffi.new("char[]", lib.VZ_ENCL_TEMP_SENSOR_LOCATION_TEXT_SIZE)
        threshold = ffi.new("uint8_t *")
        lib.decod_getEnclTempSensorLocation(self.info, builtin, lib.VZ_ENCL_TEMP_SENSOR_LOCATION_TEXT_SIZE,
                                            index & 0xFF, threshold)
        return SensorThresholds(str(ffi.string(builtin).decode("latin-1")), "built-in", None, None,
                                int(threshold[0]), rc)

    def setting(self, settings: Union[BufferLike, Buffer]) -> list[int]:
        """The four temperature thresholds (warning, critical; enclosure
        warning, critical) the library reads from a settings record by model
        (on controller family 0x05 only the last two; the others read 0)."""
        setting = ffi.new("EnclTempSetting *")
        lib.decod_getEnclSetting(setting, _settings_pointer(settings), self.info)
        return [int(v) for v in setting.thresholds]

    def temperature_thresholds(self, status: Union[BufferLike, Buffer],
                               settings: Optional[Union[BufferLike, Buffer]] = None) -> Thresholds:
        """The thresholds the summary applies: the settings record's when
        given, else the enclosure's own of the status buffer."""
        _, st = _status_pointer(status)
        if settings is not None:
            values = self.setting(settings)
            return Thresholds(values[2], values[3], "settings")
        return Thresholds(int(lib.decod_getEnclTempThWarning(self.info, st)),
                          int(lib.decod_getEnclTempThCritical(self.info, st)), "status")

    def summary(self, status: Union[BufferLike, Buffer], settings: Optional[Union[BufferLike, Buffer]] = None,
                battery_status: Sequence[int] = ()) -> Summary:
        """The library's condensed state and detail line, with the
        thresholds of temperature_thresholds() and the status codes of the
        batteries (as many as given, no more than the record counts)."""
        _, st = _status_pointer(status)
        applied = self.temperature_thresholds(status, settings)
        setting = ffi.new("uint8_t[4]", [0, 0, applied.warning, applied.critical])
        codes = list(battery_status)[:self._field("battery_count")]
        if not all(0 <= c <= 0xFF for c in codes):
            raise ValueError(f"a battery status code is 0 to 255, not {codes}")
        state = ffi.new("char[]", STATE_TEXT_SIZE)
        detail = ffi.new("char[]", DETAIL_TEXT_SIZE)
        rc = lib.decod_getEnclosureOpStatus(self.info, st, setting, state, STATE_TEXT_SIZE, detail, DETAIL_TEXT_SIZE,
                                            len(codes), ffi.new("uint8_t[]", codes) if codes else ffi.NULL)
        return Summary(str(ffi.string(state).decode("latin-1")), str(ffi.string(detail).decode("latin-1")),
                       ResultCode(rc))

    def fans(self, status: Union[BufferLike, Buffer]) -> list[Fan]:
        """The fans and blowers, with their speeds and the minimums known."""
        _, st = _status_pointer(status)
        fan_count, blowers = ffi.new("uint8_t *"), ffi.new("uint8_t *")
        per_psu, psu_minimum = ffi.new("uint8_t *"), ffi.new("uint32_t *", _NO_MINIMUM)
        lib.decod_getEnclNumFan(self.info, fan_count, blowers)
        lib.decod_getEnclNumFanPerPSU(self.info, per_psu, psu_minimum)
        fans, blower_count, per = int(fan_count[0]), int(blowers[0]), int(per_psu[0])
        psu_fans = per * self._field("psu_count")
        # The PSUs' fans are the last ones when that many are left besides the blowers.
        first_psu_fan = fans - psu_fans if psu_fans <= fans - blower_count else fans
        out = []
        for i in range(fans):
            s = int(lib.decod_getEnclFanStatus(self.info, i, st))
            psu = (i - first_psu_fan) // per if i >= first_psu_fan and per != 0 else None
            minimum: Optional[int] = None
            if i < blower_count:
                blower_id, blower_minimum = ffi.new("uint8_t *"), ffi.new("uint32_t *")
                lib.decod_getEnclBlowerId(self.info, i, blower_id, blower_minimum)
                minimum, word = int(blower_minimum[0]), blower_status_text(s)
            else:
                if psu is not None and psu_minimum[0] != _NO_MINIMUM:
                    minimum = int(psu_minimum[0])
                psu_status = 0 if psu is None else int(lib.decod_getEnclPsuStatus(self.info, psu, st))
                word = fan_status_text(s, psu_status)
            out.append(Fan(int(lib.decod_getEnclFanId(self.info, i)), i < blower_count, s, word,
                           self._blower_location(i),
                           int(lib.decod_getEnclFanSpeed(self.info, i, st)), minimum, psu))
        return out

    def _blower_location(self, index: int) -> str:
        """The fan's location by model ("Unknown" past the model's blowers)."""
        out = ffi.new("char[]", lib.VZ_ENCL_BLOWER_LOCATION_TEXT_SIZE)
        lib.decod_getEnclBlowerLocation(self.info, index, out, lib.VZ_ENCL_BLOWER_LOCATION_TEXT_SIZE)
        return str(ffi.string(out).decode("latin-1"))

    def temperatures(self, status: Union[BufferLike, Buffer],
                     settings: Optional[Union[BufferLike, Buffer]] = None) -> list[Temperature]:
        """The temperature sensors, each judged against the thresholds the
        summary applies, with its location and thresholds (sensor_thresholds)."""
        _, st = _status_pointer(status)
        applied = self.temperature_thresholds(status, settings)
        out = []
        for i in range(self._field("temperature_count")):
            present = int(lib.decod_getEnclTemperatueStatus(self.info, i, st))
            celsius = int(lib.decod_getEnclTemperature(self.info, i, st))
            judged = "not counted"
            if present:
                judged = temperature_status_text(celsius, applied.warning, applied.critical)
            t = self.sensor_thresholds(i)
            out.append(Temperature(i, bool(present), celsius, temperature_text(celsius, present), judged, t.location,
                                   t.thresholds_source, t.warning, t.critical, t.threshold))
        return out

    def voltages(self, status: Union[BufferLike, Buffer]) -> list[Voltage]:
        _, st = _status_pointer(status)
        out = []
        for i in range(self._field("voltage_count")):
            reading = int(lib.decod_getEnclVoltage(self.info, i, st))
            v = volts(self._field("type"), reading)
            out.append(Voltage(
                i, reading, v.encoding, v.volts, v.volts_text, voltage_text(reading),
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


def battery_date_text(packed: int) -> str:
    """A battery's manufacture date packed in 16 bits (day in bits 0-4,
    month in 5-8, year - 1980 in 9-15): "Mar 14, 2025"; "N/A" for month and day 0."""
    return text(lib.decod_getStringBatteryDate, lib.VZ_BATTERY_DATE_TEXT_SIZE, packed & 0xFFFF)


def battery_chemistry_text(chemistry: bytes) -> str:
    """The chemistry field (its first 6 bytes, zero-padded) as text; "N/A"
    when it holds no printable byte."""
    field = ffi.new("uint8_t[]", bytes(chemistry[:lib.VZ_BATTERY_CHEMISTRY_SIZE]).ljust(lib.VZ_BATTERY_CHEMISTRY_SIZE,
                                                                                       b"\0"))
    return text(lib.decod_getStringBatteryChemistryType, lib.VZ_BATTERY_CHEMISTRY_TYPE_TEXT_SIZE, field)


def _record(obj: Union[BufferLike, Buffer], size: int, ctype: str, what: str) -> CData:
    """A record the library reads by byte offset: it must hold `size` bytes."""
    buf = as_buffer(obj)
    if buf.length < size:
        raise error(ResultCode.DECOD_ERR_BUFFER_LENGTH, f"a {what} holds at least {size} bytes, not {buf.length}")
    return ffi.cast(f"const {ctype} *", buf.data)


def _identity(ctrl_identity: Union[BufferLike, Buffer]) -> CData:
    return _record(ctrl_identity, lib.VZ_CTRL_IDENTITY_MIN_SIZE, "CtrlIdentityRecord", "controller identity record")


def battery_serial_number_text(serial: int, ctrl_identity: Union[BufferLike, Buffer]) -> str:
    """The battery's serial number in decimal, or "N/A" on a controller (its
    identity record, model code at 304) of model family 0x0200."""
    return text(lib.decod_getStringBatterySerialNum, lib.VZ_BATTERY_SERIAL_NUM_TEXT_SIZE, serial & 0xFFFF,
                _identity(ctrl_identity))


def _int8(code: int) -> int:
    """A code the library takes as a signed byte."""
    return ((code & 0xFF) ^ 0x80) - 0x80


def ups_type_text(code: int) -> str:
    return constant_text(lib.decod_getStringUPSType(_int8(code)))


def ups_detection_text(code: int) -> str:
    return constant_text(lib.decod_getStringDetection(_int8(code)))


def ups_action_text(code: int) -> str:
    return constant_text(lib.decod_getStringAction(_int8(code)))


def psu_type_text(code: int) -> str:
    """The enclosure's power-supply arrangement: "Single", "Redundant", "RedundantGreen"."""
    return constant_text(lib.decod_getStringPSUType(_int8(code)))


def _mode(function: Callable[..., int], keyword: str, what: str) -> int:
    mode = ffi.new("uint8_t *")
    check(function(keyword.encode("latin-1"), mode), f"{keyword!r} is not {what}")
    return int(mode[0])


def ups_detection_mode(keyword: str) -> int:
    """The detection mode of a keyword (auto, enable, disable, in any letter
    case); the library's DECOD_ERR_INVALID_KEYWORD for any other."""
    return _mode(lib.decod_setCmdlineDetectionMode, keyword, "a detection mode (auto, enable, disable)")


def ups_action_mode(keyword: str) -> int:
    """The action of a keyword (none, shutdown, in any letter case)."""
    return _mode(lib.decod_setActionMode, keyword, "an action (none, shutdown)")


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

    def hold_time(self, ctrl_identity: Union[BufferLike, Buffer], ctrl_memory: Union[BufferLike, Buffer]) -> int:
        """Hours the battery holds the cache of the controller (its identity
        record, 306 bytes or more, and memory record, 264 or more)."""
        hours = ffi.new("uint32_t *")
        check(lib.decod_getNumberBatteryHoldTime(hours, ffi.cast("const BatteryInfo *", self.pointer),
                                                 *self._controller(ctrl_identity, ctrl_memory)))
        return int(hours[0])

    def hold_time_text(self, ctrl_identity: Union[BufferLike, Buffer], ctrl_memory: Union[BufferLike, Buffer]) -> str:
        """The same hours as text: "1 hour", "72 hours"."""
        return text(lib.decod_getStringBatteryHoldTime, lib.VZ_BATTERY_HOLD_TIME_TEXT_SIZE,
                    ffi.cast("const BatteryInfo *", self.pointer), *self._controller(ctrl_identity, ctrl_memory))

    @staticmethod
    def _controller(ctrl_identity: Union[BufferLike, Buffer],
                    ctrl_memory: Union[BufferLike, Buffer]) -> tuple[CData, CData]:
        return _identity(ctrl_identity), _record(ctrl_memory, lib.VZ_CTRL_MEMORY_MIN_SIZE, "CtrlMemoryRecord",
                                                 "controller memory record")


# ---- UPSs -------------------------------------------------------------------

class Ups(UpsStatusFields):
    """A UPS status record (96 bytes), with the fields of the inspector's `ups` view."""

    __slots__ = ("ups_id",)
    SIZE = lib.VZ_UPS_STATUS_SIZE

    def __init__(self, buffer: Buffer, pointer: CData, ups_id: int) -> None:
        super().__init__(buffer, pointer)
        #: The record's position, from 0.
        self.ups_id = ups_id

    @property
    def _ups(self) -> CData:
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
