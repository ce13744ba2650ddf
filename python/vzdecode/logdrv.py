"""Logical drives: the information and settings records of a logical drive
buffer as record views, and the texts of their status, RAID level and
policy words.

    for drive in vzdecode.logdrv.drives(buf):
        print(drive.ld_id, drive.raid_level_text, drive.status_text, drive.name)
"""
from __future__ import annotations

from typing import Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check
from vzdecode._layouts import LdInfoFields, LdSettingsFields
from vzdecode._view import (Buffer, BufferLike, as_buffer, constant_text, count as _count, fixed_records, from_field,
                            text, u16_key)
from vzdecode._vzdecode_cffi import ffi, lib


def status_text(status: int) -> str:
    """One word for a logical drive status word: "OK", "Rebuilding", "Offline", ..."""
    return text(lib.decod_getStringLogDrvOpStatus, lib.VZ_LOGDRV_OP_STATUS_TEXT_SIZE, status)


def status_list_text(status: int) -> str:
    """The state, activity and condition of the word joined by ", "."""
    return text(lib.decod_getStringLogDrvOpStatusEx, lib.VZ_LOGDRV_OP_STATUS_EX_TEXT_SIZE, status)


def status_list(status: int) -> list[Optional[tuple[int, str]]]:
    """The state, activity and condition codes of the word with their
    words; None where none applies."""
    codes = ffi.new("uint16_t[3]")
    number = ffi.new("uint32_t *")
    lib.decod_getLogDrvOpStatus(status, codes, number)
    return [None if codes[i] == lib.VZ_OP_STATUS_NONE else (int(codes[i]), constant_text(lib.decod_getStringOpStatus(codes[i])))
            for i in range(min(number[0], 3))]


def partner_status_text(status: int) -> str:
    """The partner controller's view of the drive: "Good", ..."""
    return text(lib.decod_getStringPartnerLogDrvOpStatus, lib.VZ_PARTNER_LOGDRV_OP_STATUS_TEXT_SIZE, status)


def raid_level_text(level: int) -> str:
    """A RAID level code's name ("RAID10")."""
    return constant_text(lib.decod_getStringRAIDLevel(level))


def raid_level_short_text(level: int) -> str:
    """A RAID level code's short name ("10")."""
    return constant_text(lib.decod_getNumberRAIDLevel(level))


def policy_texts(policy: int) -> dict[str, str]:
    """The texts of a policy word, by the inspector's names."""
    return {
        "write_policy_text": constant_text(lib.decod_getStringLogDrvWritePolicy(policy)),
        "current_write_policy_text": constant_text(lib.decod_getStringLogDrvCurrentWritePolicy(policy)),
        "read_policy_text": constant_text(lib.decod_getStringLogDrvReadPolicy(policy)),
        "cache_policy_text": constant_text(lib.decod_getStringLogDrvCachePolicy(policy)),
    }


def _user_name(field: Optional[bytes]) -> Optional[str]:
    if field is None:
        return None
    out = ffi.new("char[]", lib.VZ_LOGDRV_USER_NAME_TEXT_SIZE)
    lib.decod_getStringLogDrvUserName(out, ffi.from_buffer(field))
    return str(ffi.string(out).decode("latin-1"))


class LogicalDrive(LdInfoFields):
    """A logical drive information record (200 bytes) in the caller's buffer,
    with the fields and texts of the inspector's `ld` view."""

    __slots__ = ()
    SIZE = lib.VZ_LOGDRV_INFO_SIZE

    @property
    def alua_access_state(self) -> Optional[int]:
        """The ALUA access state, a signed byte."""
        raw = super().alua_access_state
        return None if raw is None else raw - 0x100 if raw >= 0x80 else raw

    alua_access_state_text = from_field("alua_access_state",
                                        lambda state: constant_text(lib.decod_getStringLogDrvALUAAccessState(state)))

    raid_level_text = from_field("raid_level", raid_level_text)
    raid_level_short_text = from_field("raid_level", raid_level_short_text)
    status_text = from_field("status", status_text)
    status_list_text = from_field("status", status_list_text)
    initialized = from_field("status", lambda word: bool(lib.decod_isLogDrvInitialized(word)))
    synchronized = from_field("status", lambda word: bool(lib.decod_isLogDrvSynchronized(word)))

    @property
    def sector_size(self) -> Optional[int]:
        """Bytes per sector; None for a code the library does not know."""
        if self.sector_size_code is None:
            return None
        out = ffi.new("uint32_t *")
        if lib.decod_getLogDrvSectorSize(self.sector_size_code, out) != ResultCode.DECOD_OK:
            return None
        return int(out[0])

    policy_texts = from_field("policy", policy_texts)

    @property
    def serial_number(self) -> Optional[str]:
        """The 20-byte serial number as 40 hex digits."""
        field = self.serial_number_bytes
        if field is None:
            return None
        return text(lib.decod_getStringLogDrvSerialNo, lib.VZ_LOGDRV_SERIAL_NO_TEXT_SIZE, ffi.from_buffer(field))

    @property
    def name(self) -> Optional[str]:
        """The user name, as the library copies it."""
        return _user_name(self.name_bytes)

    partner_status_text = from_field("partner_status", partner_status_text)

    def __repr__(self) -> str:
        return f"{super().__repr__()[:-1]}, name={self.name!r}, status_text={self.status_text!r})"


class LogicalDriveSettings(LdSettingsFields):
    """A logical drive settings record (112 bytes) in the caller's buffer."""

    __slots__ = ()
    SIZE = lib.VZ_LOGDRV_SETTINGS_SIZE

    policy_texts = from_field("policy", policy_texts)

    @property
    def name(self) -> Optional[str]:
        return _user_name(self.name_bytes)


def count(buffer: Union[BufferLike, Buffer]) -> int:
    """The library's count of whole information records."""
    return _count(lib.decod_getBufferCountLogDrvInfo, as_buffer(buffer))


def drives(buffer: Union[BufferLike, Buffer]) -> Iterator[LogicalDrive]:
    """The information records in buffer order (the buffer is checked first)."""
    buf = as_buffer(buffer)
    number = count(buf)
    return (LogicalDrive(buf, p) for p in fixed_records(buf, number, lib.VZ_LOGDRV_INFO_SIZE))


def settings(buffer: Union[BufferLike, Buffer]) -> Iterator[LogicalDriveSettings]:
    """The whole settings records in buffer order; the library checks the
    buffer (a settings buffer has no count of its own)."""
    buf = as_buffer(buffer)
    record = ffi.new("const LogDrvSettings **")
    rc = lib.decod_locateBufferLogDrvSettings(buf.pointer, buf.length, 0, record)
    if rc != ResultCode.DECOD_ERR_NOT_FOUND:
        check(rc)
    number = int.from_bytes(buf.view[36:40], "little") // lib.VZ_LOGDRV_SETTINGS_SIZE
    return (LogicalDriveSettings(buf, p) for p in fixed_records(buf, number, lib.VZ_LOGDRV_SETTINGS_SIZE))


def locate(buffer: Union[BufferLike, Buffer], ld_id: int) -> LogicalDrive:
    """The information record with exactly the id; NotFound (a KeyError) when none."""
    u16_key(ld_id, "a logical drive id")
    buf = as_buffer(buffer)
    record = ffi.new("const LogDrvInfo **")
    check(lib.decod_locateLogDrvInfoforInit(buf.pointer, buf.length, ld_id, record), f"logical drive {ld_id}")
    return LogicalDrive(buf, record[0])


def locate_settings(buffer: Union[BufferLike, Buffer], ld_id: int) -> LogicalDriveSettings:
    """The first settings record whose id is at or above the id (compare
    `.ld_id`); NotFound when none is."""
    u16_key(ld_id, "a logical drive id")
    buf = as_buffer(buffer)
    record = ffi.new("const LogDrvSettings **")
    check(lib.decod_locateBufferLogDrvSettings(buf.pointer, buf.length, ld_id, record), f"logical drive {ld_id}")
    return LogicalDriveSettings(buf, record[0])
