// The iSCSI list buffers: one row per kind of list, and the counts and
// locates as one-liners over the shared list routines. The buffers come
// without a length, so dataLength is the only bound: the caller owns
// 64 + dataLength bytes and no record handed out reaches past them.
#include "frame/lists.h"
#include "vzdecode.h"

namespace {

using vz::ListKind;
using vz::ListOrder;
using vz::ListPick;

constexpr uint32_t kShort = DECOD_ERR_BUFFER_LENGTH;
constexpr uint32_t kNone = DECOD_ERR_NOT_FOUND;

// Codes of the lists that refuse a null buffer and short data as a short
// buffer and tell an empty list or a missing record as not found.
constexpr vz::ListCodes kBufferFirst{kShort, kShort, kNone, kNone, kShort};
// Codes of the lists that tell every reason for a missing record by one code.
constexpr vz::ListCodes absent(uint32_t code) { return {code, code, code, code, kShort}; }

// Head: where the count lies and its width (0: none), the first record and
// the record size; then the smallest dataLength of the count and of the
// locate. In every kind the smallest is the head block and one record, but
// for the iSNS locate (32) and link aggregation (10: the count itself).

// TCP/IP port data, port settings, SLP data: the port id is the key; data
// below the smallest reads as an empty list.
constexpr ListKind kTcpIpPorts{.layout = {68, 2, 72, 32}, .min_count = 40, .min_locate = 40,
                               .pick = ListPick::key, .key_offset = 0, .order = ListOrder::count_then_bounds,
                               .bounded = true, .codes = kBufferFirst};
constexpr ListKind kPortSettings{.layout = {68, 2, 72, 16}, .min_count = 24, .min_locate = 24,
                                 .pick = ListPick::key, .key_offset = 2, .order = ListOrder::count_then_bounds,
                                 .bounded = true,
                                 .codes = {kShort, kShort, DECOD_ERR_ISCSI_PORT_NOT_FOUND, kNone, kShort}};
constexpr ListKind kSlpPorts{.layout = {68, 2, 72, 24}, .min_count = 32, .min_locate = 32,
                             .pick = ListPick::key, .key_offset = 6, .order = ListOrder::count_then_bounds,
                             .bounded = true, .codes = kBufferFirst};
constexpr ListKind kIsnsPorts{.layout = {68, 2, 72, 312}, .min_count = 320, .min_locate = 32,
                              .pick = ListPick::key, .key_offset = 0, .order = ListOrder::found_first,
                              .bounded = true, .codes = absent(kNone)};
constexpr ListKind kSessions{.layout = {70, 2, 72, 448}, .min_count = 456, .min_locate = 456,
                             .pick = ListPick::from0, .key_offset = 0, .order = ListOrder::count_then_bounds,
                             .bounded = true, .codes = kBufferFirst};
constexpr ListKind kMutualNodes{.layout = {70, 2, 80, 332}, .min_count = 348, .min_locate = 348,
                                .pick = ListPick::from1, .key_offset = 0, .order = ListOrder::length_first,
                                .bounded = false, .codes = kBufferFirst};
// Node settings carry no count; a position whose record is not in the data
// is not found.
constexpr ListKind kNodeSettings{.layout = {0, 0, 80, 332}, .min_count = 348, .min_locate = 348,
                                 .pick = ListPick::unchecked, .key_offset = 0, .order = ListOrder::length_first,
                                 .bounded = false, .codes = {kShort, kShort, kNone, kNone, kNone}};
constexpr ListKind kPortals{.layout = {70, 2, 88, 64}, .min_count = 88, .min_locate = 88,
                            .pick = ListPick::from1, .key_offset = 0, .order = ListOrder::length_first,
                            .bounded = false, .codes = kBufferFirst};
// Node information: 296 bytes, u32 E at 288, E entries of 16 bytes.
constexpr ListKind kNodeInfo{.layout = {64, 4, 68, 312}, .min_count = 316, .min_locate = 316,
                             .pick = ListPick::walked, .key_offset = 0, .order = ListOrder::found_first,
                             .bounded = true, .codes = absent(kNone), .variable = {296, 288, 4, 16}};
constexpr ListKind kInitiators{.layout = {64, 2, 72, 264}, .min_count = 272, .min_locate = 272,
                               .pick = ListPick::from0, .key_offset = 0, .order = ListOrder::found_first,
                               .bounded = true, .codes = absent(DECOD_ERR_INITIATOR_NOT_FOUND)};
// LMM entries: 264 bytes, u16 E at 258, E entries of 8 bytes.
constexpr ListKind kLmmEntries{.layout = {64, 2, 72, 272}, .min_count = 280, .min_locate = 280,
                               .pick = ListPick::walked, .key_offset = 0, .order = ListOrder::found_first,
                               .bounded = true, .codes = absent(DECOD_ERR_LMM_NOT_FOUND),
                               .variable = {264, 258, 2, 8}};
// Link aggregation trusts its count; records are refused one by one.
constexpr ListKind kLinkAggr{.layout = {72, 2, 96, 32}, .min_count = 10, .min_locate = 10,
                             .pick = ListPick::from1, .key_offset = 0, .order = ListOrder::length_first,
                             .bounded = false, .codes = kBufferFirst};
constexpr ListKind kVlans{.layout = {72, 2, 96, 120}, .min_count = 152, .min_locate = 152,
                          .pick = ListPick::from1, .key_offset = 0, .order = ListOrder::length_first,
                          .bounded = false, .codes = kBufferFirst};
constexpr ListKind kChap{.layout = {64, 4, 80, 368}, .min_count = 384, .min_locate = 384,
                         .pick = ListPick::from1, .key_offset = 0, .order = ListOrder::length_first,
                         .bounded = true, .codes = kBufferFirst};
// Port and session statistics: one record, present when the u16 at 70 is
// not 0. Port SB statistics: present when it is exactly 1 and the record's
// u16 at 0 is at or above the id.
constexpr ListKind kStats{.layout = {70, 2, 88, 64}, .min_count = 88, .min_locate = 88,
                          .pick = ListPick::single, .key_offset = 0, .order = ListOrder::length_first,
                          .bounded = false, .codes = kBufferFirst};
constexpr ListKind kPortSbStats{.layout = {70, 2, 88, 584}, .min_count = 608, .min_locate = 608,
                                .pick = ListPick::key_at_least, .key_offset = 0, .order = ListOrder::length_first,
                                .bounded = false, .codes = kBufferFirst};

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfPorts(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kTcpIpPorts, b, n);
}
uint32_t decod_getISCSINumOfTcpIpPorts(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kTcpIpPorts, b, n);
}
uint32_t decod_getISCSINumOfTcpIpSettings(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kTcpIpPorts, b, n);
}
uint32_t decod_getISCSINumOfPortSettings(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kPortSettings, b, n);
}
uint32_t decod_getISCSINumOfSLPPort(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kSlpPorts, b, n);
}
uint32_t decod_getISCSINumOfISNSPort(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kIsnsPorts, b, n);
}
uint32_t decod_getISCSINumOfSessions(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kSessions, b, n);
}
uint32_t decod_getNodeInfoNumOfNode(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kNodeInfo, b, n);
}
uint32_t decod_getNumOfmutNode(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kMutualNodes, b, n);
}
uint32_t decod_getNumOfPortal(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kPortals, b, n);
}
uint32_t decod_getNumOfLMMEntry(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kLmmEntries, b, n);
}
uint32_t decod_getLinkAggrNumOfRecords(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kLinkAggr, b, n);
}
uint32_t decod_getVLANNumOfRecords(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kVlans, b, n);
}
uint32_t decod_getChapNumOfRecords(const ResponseBuffer* b, uint32_t* n) noexcept {
    return vz::list_count(kChap, b, n);
}

uint32_t decod_locateISCSIPortData(const ResponseBuffer* b, uint32_t id, const ISCSITcpIpPortData** r) noexcept {
    return vz::locate_by_key(kTcpIpPorts, b, id, r);
}
uint32_t decod_locateISCSITcpIpData(const ResponseBuffer* b, uint32_t id, const ISCSITcpIpPortData** r) noexcept {
    return vz::locate_by_key(kTcpIpPorts, b, id, r);
}
uint32_t decod_locateISCSITcpIpSettings(const ResponseBuffer* b, uint32_t id, const ISCSITcpIpPortData** r) noexcept {
    return vz::locate_by_key(kTcpIpPorts, b, id, r);
}
uint32_t decod_locateISCSIPortSetting(const ResponseBuffer* b, uint32_t id, const ISCSIPortSetting** r) noexcept {
    return vz::locate_by_key(kPortSettings, b, id, r);
}
uint32_t decod_locateISCSISLPData(const ResponseBuffer* b, uint32_t id, const ISCSISLPData** r) noexcept {
    return vz::locate_by_key(kSlpPorts, b, id, r);
}
uint32_t decod_locateISCSIISNSData(const ResponseBuffer* b, uint32_t id, const ISCSIISNSData** r) noexcept {
    return vz::locate_by_key(kIsnsPorts, b, id, r);
}
uint32_t decod_locateISCSIPortSBStats(const ResponseBuffer* b, uint32_t id, const ISCSIPortSBStats** r) noexcept {
    return vz::locate_by_key(kPortSbStats, b, id, r);
}

uint32_t decod_locateISCSISessionData(const ResponseBuffer* b, uint32_t i, const ISCSISessionData** r) noexcept {
    return vz::locate_by_index(kSessions, b, i, r);
}
uint32_t decod_locateMutNodeRecord(const ResponseBuffer* b, uint32_t i, const ISCSIMutualNode** r) noexcept {
    return vz::locate_by_index(kMutualNodes, b, i, r);
}
uint32_t decod_locateISCSINodeInfoSetting(const ResponseBuffer* b, uint32_t i, const ISCSINodeSetting** r) noexcept {
    return vz::locate_by_index(kNodeSettings, b, i, r);
}
uint32_t decod_locatePortalRecord(const ResponseBuffer* b, uint32_t i, const ISCSIPortal** r) noexcept {
    return vz::locate_by_index(kPortals, b, i, r);
}
uint32_t decod_locateNodeInfoData(const ResponseBuffer* b, uint32_t i, const ISCSINodeInfo** r) noexcept {
    return vz::locate_by_index(kNodeInfo, b, i, r);
}
uint32_t decod_locateBufferInitiator(const ResponseBuffer* b, uint32_t i, const ISCSIInitiator** r) noexcept {
    return vz::locate_by_index(kInitiators, b, i, r);
}
uint32_t decod_locateBufferLMMEntry(const ResponseBuffer* b, uint32_t i, const LMMEntry** r) noexcept {
    return vz::locate_by_index(kLmmEntries, b, i, r);
}
uint32_t decod_locateLinkAggrRecord(const ResponseBuffer* b, uint32_t i, const LinkAggrRecord** r) noexcept {
    return vz::locate_by_index(kLinkAggr, b, i, r);
}
uint32_t decod_locateVLANRecord(const ResponseBuffer* b, uint32_t i, const VLANRecord** r) noexcept {
    return vz::locate_by_index(kVlans, b, i, r);
}
uint32_t decod_locateChapRecord(const ResponseBuffer* b, uint32_t i, const ChapRecord** r) noexcept {
    return vz::locate_by_index(kChap, b, i, r);
}
// The statistics buffers hold one record; the id is not looked at.
uint32_t decod_locateISCSIPortStats(const ResponseBuffer* b, uint32_t id, const ISCSIStats** r) noexcept {
    return vz::locate_by_index(kStats, b, id, r);
}
uint32_t decod_locateISCSISessStats(const ResponseBuffer* b, uint32_t id, const ISCSIStats** r) noexcept {
    return vz::locate_by_index(kStats, b, id, r);
}

}  // extern "C"
