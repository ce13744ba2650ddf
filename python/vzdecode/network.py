"""Network settings and iSCSI lists: the settings blocks of a network
settings buffer and the entry the library returns for a port's settings;
the records of an iSCSI list buffer of a kind the caller names (the buffer
does not say its kind), each with the library's answer when asked for it,
and the library's tests of the iSCSI flag words.

    for block in vzdecode.network.blocks(buf):
        print(block.kind, block.block_key, block.entry_count)
    for record in vzdecode.network.iscsi_records(buf, "portals"):
        print(record.index, record.offset, record.located_offset)
"""
from __future__ import annotations

from dataclasses import dataclass
from typing import TYPE_CHECKING, Iterator, Optional, Union

from vzdecode._codes import ResultCode
from vzdecode._errors import check, error
from vzdecode._layouts import NetBlockFields
from vzdecode._view import (Buffer, BufferLike, RecordView, as_buffer, constant_text, data_end, holds_its_data,
                            tagged_walk)
from vzdecode._vzdecode_cffi import ffi, lib

if TYPE_CHECKING:
    from vzdecode._vzdecode_cffi import CData


def _holds_its_data(buffer: Union[BufferLike, Buffer]) -> Buffer:
    return holds_its_data(buffer, "the buffer does not hold the data its header describes")


# ---- network settings -------------------------------------------------------

class Block(NetBlockFields):
    """A network settings block (tagged: the settings kind is its tag), with
    its block key, entry count and first entry's key (each None outside the
    data)."""

    __slots__ = ("whole",)

    def __init__(self, buffer: Buffer, pointer: CData, whole: bool) -> None:
        super().__init__(buffer, pointer)
        #: The block ends inside the data.
        self.whole = whole
        # Fields are read only inside the data, not the block's claimed length.
        self._bytes = buffer.view[self.offset:min(self.offset + len(self._bytes), data_end(buffer))]

    @property
    def kind(self) -> int:
        return int.from_bytes(self._bytes[0:2], "little")

    @property
    def length(self) -> int:
        """The block's bytes after its first 4."""
        return int.from_bytes(self._bytes[2:4], "little")

    def __repr__(self) -> str:
        return f"Block(offset={self.offset}, kind={self.kind}, block_key={self.block_key}, whole={self.whole})"


def blocks(buffer: Union[BufferLike, Buffer]) -> Iterator[Block]:
    """Every block in buffer order, stepped through once (the buffer must
    hold the data its header describes)."""
    buf = _holds_its_data(buffer)
    return (Block(buf, buf.data + offset, whole) for offset, _, _, _, whole in tagged_walk(buf))


def locate_entry(buffer: Union[BufferLike, Buffer], kind: int, block_key: int, entry_key: int) -> int:
    """The offset of the entry the library returns for the settings kind,
    block key and entry key (for kinds 5 and 7 in the last matching block);
    NotFound (a KeyError) when there is none."""
    buf = as_buffer(buffer)
    entry = ffi.new("const NetworkSettingsEntry **")
    check(lib.decod_locateNetworkSettings(buf.pointer, buf.length, kind & 0xFFFF, block_key, entry_key, entry),
          f"kind {kind}, block {block_key}, entry {entry_key}")
    return buf.offset_of(entry[0])


# ---- iSCSI lists ------------------------------------------------------------

@dataclass(frozen=True)
class IscsiKind:
    """How an iSCSI list lays out its records and how the library chooses one."""

    what: str
    count: Optional[str]   # the library's count function, or None
    locate: str
    record: str            # the C type the locate hands out
    count_offset: int      # where the count lies in the buffer (0: no count)
    count_width: int
    first: int             # the first record's offset
    size: int              # bytes per record (0: walked)
    select: str            # key, index0, index1, unchecked, walked, single, single_key
    key_offset: int = 0    # key, single_key: the u16 key in the record
    walk: tuple[int, int, int, int] = (0, 0, 0, 0)  # fixed part, E offset, E width, bytes per entry


ISCSI_KINDS: dict[str, IscsiKind] = {
    "tcpip": IscsiKind("TCP/IP port data", "decod_getISCSINumOfPorts", "decod_locateISCSIPortData",
                       "ISCSITcpIpPortData", 68, 2, 72, 32, "key", 0),
    "port-settings": IscsiKind("iSCSI port settings", "decod_getISCSINumOfPortSettings", "decod_locateISCSIPortSetting",
                               "ISCSIPortSetting", 68, 2, 72, 16, "key", 2),
    "slp": IscsiKind("SLP data", "decod_getISCSINumOfSLPPort", "decod_locateISCSISLPData", "ISCSISLPData",
                     68, 2, 72, 24, "key", 6),
    "isns": IscsiKind("iSNS data", "decod_getISCSINumOfISNSPort", "decod_locateISCSIISNSData", "ISCSIISNSData",
                      68, 2, 72, 312, "key", 0),
    "sessions": IscsiKind("sessions", "decod_getISCSINumOfSessions", "decod_locateISCSISessionData",
                          "ISCSISessionData", 70, 2, 72, 448, "index0"),
    "mutual-nodes": IscsiKind("mutual nodes", "decod_getNumOfmutNode", "decod_locateMutNodeRecord", "ISCSIMutualNode",
                              70, 2, 80, 332, "index1"),
    "node-settings": IscsiKind("node settings", None, "decod_locateISCSINodeInfoSetting", "ISCSINodeSetting",
                               0, 0, 80, 332, "unchecked"),
    "portals": IscsiKind("portals", "decod_getNumOfPortal", "decod_locatePortalRecord", "ISCSIPortal",
                         70, 2, 88, 64, "index1"),
    "node-info": IscsiKind("node information", "decod_getNodeInfoNumOfNode", "decod_locateNodeInfoData",
                           "ISCSINodeInfo", 64, 4, 68, 0, "walked", walk=(296, 288, 4, 16)),
    "initiators": IscsiKind("initiators", None, "decod_locateBufferInitiator", "ISCSIInitiator",
                            64, 2, 72, 264, "index0"),
    "lmm": IscsiKind("LMM entries", "decod_getNumOfLMMEntry", "decod_locateBufferLMMEntry", "LMMEntry",
                     64, 2, 72, 0, "walked", walk=(264, 258, 2, 8)),
    "link-aggr": IscsiKind("link aggregation", "decod_getLinkAggrNumOfRecords", "decod_locateLinkAggrRecord",
                           "LinkAggrRecord", 72, 2, 96, 32, "index1"),
    "vlan": IscsiKind("VLAN", "decod_getVLANNumOfRecords", "decod_locateVLANRecord", "VLANRecord",
                      72, 2, 96, 120, "index1"),
    "chap": IscsiKind("CHAP", "decod_getChapNumOfRecords", "decod_locateChapRecord", "ChapRecord",
                      64, 4, 80, 368, "index1"),
    "port-stats": IscsiKind("port statistics", None, "decod_locateISCSIPortStats", "ISCSIStats",
                            70, 2, 88, 64, "single"),
    "session-stats": IscsiKind("session statistics", None, "decod_locateISCSISessStats", "ISCSIStats",
                               70, 2, 88, 64, "single"),
    "port-sb-stats": IscsiKind("port SB statistics", None, "decod_locateISCSIPortSBStats", "ISCSIPortSBStats",
                               70, 2, 88, 584, "single_key"),
}


def _kind(kind: str) -> IscsiKind:
    if kind not in ISCSI_KINDS:
        raise ValueError(f"{kind!r} is no iSCSI list kind; the kinds are {', '.join(ISCSI_KINDS)}")
    return ISCSI_KINDS[kind]


def _ask(buf: Buffer, k: IscsiKind, key: int) -> tuple[int, Optional[int]]:
    """The library's answer for the key or index in the whole buffer, and
    the offset of the record it hands out."""
    record = ffi.new(f"const {k.record} **")
    rc = int(getattr(lib, k.locate)(buf.pointer, key, record))
    return rc, buf.offset_of(record[0]) if rc == ResultCode.DECOD_OK else None


class IscsiRecord(RecordView):
    """A record of an iSCSI list: its index as the library counts the kind
    (from 0 or from 1), its u16 key (port id kinds, or the SB statistics'),
    size, and the library's answer for that key or index."""

    __slots__ = ("kind", "index", "key", "size", "whole", "result", "located_offset")

    def __init__(self, buffer: Buffer, kind: IscsiKind, offset: int, size: int, index: int,
                 key: Optional[int], answer: tuple[int, Optional[int]]) -> None:
        super().__init__(buffer, buffer.data + offset, size)
        self._bytes = buffer.view[offset:min(offset + size, data_end(buffer))]
        self.kind = kind
        self.index = index
        self.key = key
        self.size = size
        self.whole = offset + size <= data_end(buffer)
        self.result, self.located_offset = answer

    def flags(self, offset: int, width: int = 32) -> Optional[dict[str, bool]]:
        """The library's tests of the flag word at the record offset (a u32,
        or a byte with width 8); None when the record and the data do not hold it."""
        value = self._read(offset, width // 8) if offset + width // 8 <= self.size else None
        return None if value is None else flag_tests(value, width)

    def __repr__(self) -> str:
        return (f"IscsiRecord(kind={self.kind.what!r}, index={self.index}, key={self.key}, offset={self.offset}, "
                f"located_offset={self.located_offset})")


def iscsi_count(buffer: Union[BufferLike, Buffer], kind: str) -> Optional[int]:
    """The library's count of the list (the count field where the library
    has no count function; None for node settings, which have none)."""
    k = _kind(kind)
    buf = _holds_its_data(buffer)
    if k.count is not None:
        out = ffi.new("uint32_t *")
        check(getattr(lib, k.count)(buf.pointer, out), f"a list of {k.what}")
        return int(out[0])
    if k.count_offset != 0 and k.count_offset + k.count_width <= data_end(buf):
        return int.from_bytes(buf.view[k.count_offset:k.count_offset + k.count_width], "little")
    return None


def iscsi_records(buffer: Union[BufferLike, Buffer], kind: str) -> Iterator[IscsiRecord]:
    """The records that begin inside the data, up to the count, each with
    the library's answer (a statistics page: its one record, refused when
    the data is too short for it)."""
    k = _kind(kind)
    buf = _holds_its_data(buffer)
    number = iscsi_count(buf, kind)
    end = data_end(buf)
    if k.select in ("single", "single_key"):
        key = None
        if k.select == "single_key" and k.first + k.key_offset + 2 <= end:
            key = int.from_bytes(buf.view[k.first + k.key_offset:k.first + k.key_offset + 2], "little")
        answer = _ask(buf, k, key or 0)
        if answer[0] == ResultCode.DECOD_ERR_BUFFER_LENGTH:
            raise error(answer[0], f"the data is too short for the {k.what} record")
        return iter([IscsiRecord(buf, k, k.first, max(end - k.first, 0), 0, key, answer)])
    return _listed(buf, k, number, end)


def _listed(buf: Buffer, k: IscsiKind, number: Optional[int], end: int) -> Iterator[IscsiRecord]:
    """The records in one pass. The library's locate of a key (the first
    record of the key) or of a walked position (stepping over the records
    before it) starts from the first record, so asking it for every record
    would be quadratic in the count: its answers follow from one question.
    Its refusals of the list (short data, an empty list, records announced
    past the data) come before the record is looked for, so they are the
    same for every key and position, and the answer for the first record
    tells them. When the list passes, a record that lies whole in the data
    is the one handed out for its position, and for its key unless an
    earlier record has that key. Only a record cut by the end of the data
    is asked about on its own."""
    limit = float("inf") if k.select == "unchecked" else (number or 0)
    at, i = k.first, 0
    first_of_key: dict[int, int] = {}
    listed: Optional[tuple[int, Optional[int]]] = None  # the answer for the first record
    while i < limit and at < end:
        size = k.size
        framed = True  # the library's rule sizes the record inside the data
        if k.select == "walked":
            fixed, e_at, e_width, entry = k.walk
            if at + fixed > end:
                size, framed = end - at, False
            else:
                e = int.from_bytes(buf.view[at + e_at:at + e_at + e_width], "little")
                size = fixed + entry * max(e, 1)
        framed = framed and at + size <= end
        key = None
        position = i + 1 if k.select == "index1" else i
        if k.select == "key":
            key = int.from_bytes(buf.view[at + k.key_offset:at + k.key_offset + 2], "little") \
                if at + k.key_offset + 2 <= end else 0
            if key in first_of_key:
                answer: tuple[int, Optional[int]] = (ResultCode.DECOD_OK, first_of_key[key])
            elif listed is not None and (listed[0] != ResultCode.DECOD_OK or framed):
                answer = listed if listed[0] != ResultCode.DECOD_OK else (ResultCode.DECOD_OK, at)
            else:
                answer = _ask(buf, k, key)
            if answer[1] is not None:
                first_of_key.setdefault(key, answer[1])
        elif k.select == "walked" and listed is not None and (listed[0] != ResultCode.DECOD_OK or framed):
            answer = listed if listed[0] != ResultCode.DECOD_OK else (ResultCode.DECOD_OK, at)
        else:
            answer = _ask(buf, k, position)  # a fixed position: the library finds it in one step
        if listed is None:
            listed = answer
        record = IscsiRecord(buf, k, at, size, position, key, answer)
        yield record
        if not record.whole:
            return
        at += size
        i += 1


def iscsi_locate(buffer: Union[BufferLike, Buffer], kind: str, key: int) -> int:
    """The offset of the record the library hands out for the key or index;
    the library's refusal (NotFound, a KeyError, for a key it does not find)."""
    k = _kind(kind)
    buf = _holds_its_data(buffer)
    rc, offset = _ask(buf, k, key)
    check(rc, f"{k.what} {key}")
    assert offset is not None
    return offset


_TESTS32 = [
    ("decod_isiSCSINodeEnabled", "node_enabled"),
    ("decod_isiSCSINodeImmediateDataEnabled", "immediate_data_enabled"),
    ("decod_isiSCSIPortMarkerEnabled", "port_marker_enabled"),
    ("decod_isVlanSupported", "vlan_supported"),
    ("decod_isiSCSINodeInitialR2TEnabled", "initial_r2t_enabled"),
    ("decod_isLinkAggrSupported", "link_aggr_supported"),
    ("decod_isiSCSIDeviceAccessControlEnabled", "device_access_control_enabled"),
    ("decod_isiSCSINodeHeaderDigestEnabled", "header_digest_enabled"),
    ("decod_isiSCSINodeDataDigestEnabled", "data_digest_enabled"),
    ("decod_isiSCSINodeUniChapAuthEnabled", "uni_chap_auth_enabled"),
    ("decod_isiSCSINodeAccessControlEnabled", "access_control_enabled"),
    ("decod_isiSCSINodeDataPDUInorderEnabled", "data_pdu_inorder_enabled"),
    ("decod_isiSCSINodeDataSeqInorderEnabled", "data_seq_inorder_enabled"),
    ("decod_isiSCSINodeBiChapAuthEnabled", "bi_chap_auth_enabled"),
    ("decod_isiSCSINodeNOPActiveEnabled", "nop_active_enabled"),
]
_TESTS8 = [
    ("decod_isISNSEnabled", "isns_enabled"),
    ("decod_isSLPUseDA", "slp_use_da"),
    ("decod_isISNSAutoIP", "isns_auto_ip"),
    ("decod_isSLPSAEnabled", "slp_sa_enabled"),
    ("decod_isISNSEsiEnabled", "isns_esi_enabled"),
    ("decod_isSLPAutoDAIP", "slp_auto_da_ip"),
]


def flag_tests(value: int, width: int = 32) -> dict[str, bool]:
    """The library's tests of an iSCSI flag word (width 32) or an SLP and
    iSNS flag byte (width 8), by the inspector's names."""
    if width not in (32, 8):
        raise ValueError(f"a flag word is 32 or 8 bits wide, not {width}")
    tests = _TESTS32 if width == 32 else _TESTS8
    value &= 0xFFFFFFFF if width == 32 else 0xFF
    return {name: bool(getattr(lib, function)(value)) for function, name in tests}


def session_state_text(state: int) -> str:
    return constant_text(lib.decod_getStringISCSISessionState(state & 0xFFFFFFFF))
