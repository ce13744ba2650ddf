/** @file
 * iSCSI and network settings: counting and locating the records of the
 * iSCSI buffers (TCP/IP ports, port settings, SLP and iSNS discovery,
 * sessions, node information and settings, mutual nodes, portals,
 * initiators, LMM entries, link aggregation, VLAN, CHAP and statistics), the
 * iSCSI flag tests and code texts, and the settings entry of one port in a
 * network settings buffer.
 *
 * The iSCSI count and locate functions take no buffer length: the header's
 * dataLength is their only bound, so the caller owns 64 + dataLength bytes
 * of every buffer it passes. No read and no record handed out goes past
 * them. A null count or record pointer is refused with
 * DECOD_ERR_NULL_POINTER before the buffer is looked at and is never written
 * through; a count reads 0 after any other failure.
 *
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_NETWORK_H
#define VZDECODE_NETWORK_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- records ------------------------------------------------------------- */

/** TCP/IP port data record, 32 bytes from offset 72; u16 port id at 0. */
typedef struct ISCSITcpIpPortData ISCSITcpIpPortData;
/** iSCSI port settings record, 16 bytes from offset 72; u16 port id at 2. */
typedef struct ISCSIPortSetting ISCSIPortSetting;
/** SLP data record, 24 bytes from offset 72; u16 port id at 6. */
typedef struct ISCSISLPData ISCSISLPData;
/** iSNS data record, 312 bytes from offset 72; u16 port id at 0. */
typedef struct ISCSIISNSData ISCSIISNSData;
/** Session record, 448 bytes from offset 72. */
typedef struct ISCSISessionData ISCSISessionData;
/** Mutual (bidirectional CHAP) node record, 332 bytes from offset 80. */
typedef struct ISCSIMutualNode ISCSIMutualNode;
/** Node settings record, 332 bytes from offset 80. */
typedef struct ISCSINodeSetting ISCSINodeSetting;
/** Portal record, 64 bytes from offset 88. */
typedef struct ISCSIPortal ISCSIPortal;
/** Node information record from offset 68: a fixed part of 296 bytes whose
 * u32 at 288 is its entry count E, then E entries of 16 bytes; it takes
 * 296 + 16 * max(E, 1) bytes. */
typedef struct ISCSINodeInfo ISCSINodeInfo;
/** Initiator record, 264 bytes from offset 72. */
typedef struct ISCSIInitiator ISCSIInitiator;
/** LMM entry record from offset 72: a fixed part of 264 bytes whose u16 at
 * 258 is its entry count E, then E entries of 8 bytes; it takes
 * 264 + 8 * max(E, 1) bytes. */
typedef struct LMMEntry LMMEntry;
/** Link aggregation record, 32 bytes from offset 96. */
typedef struct LinkAggrRecord LinkAggrRecord;
/** VLAN record, 120 bytes from offset 96. */
typedef struct VLANRecord VLANRecord;
/** CHAP record, 368 bytes from offset 80. */
typedef struct ChapRecord ChapRecord;
/** Port or session statistics: the single record at offset 88, of which
 * the data holds at least 64 bytes. */
typedef struct ISCSIStats ISCSIStats;
/** Port SB statistics: the single record at offset 88, of which the data
 * holds at least 584 bytes; u16 at 0 compared with the id asked for. */
typedef struct ISCSIPortSBStats ISCSIPortSBStats;
/** An entry of a network settings block; it opens with its u16 entry key. A
 * kind 4 entry takes 152 bytes, a kind 5 or 7 entry 144. */
typedef struct NetworkSettingsEntry NetworkSettingsEntry;

/* ---- counts ---------------------------------------------------------------
 * Each reads the count field of its list as it stands (it is not compared
 * with dataLength) and returns DECOD_OK; a null buffer or a dataLength below
 * the list's smallest gives DECOD_ERR_BUFFER_LENGTH. */

/** Number of TCP/IP ports: the u16 at 68; smallest dataLength 40. */
VZ_API uint32_t decod_getISCSINumOfPorts(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** The same as decod_getISCSINumOfPorts. */
VZ_API uint32_t decod_getISCSINumOfTcpIpPorts(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** The same as decod_getISCSINumOfPorts. */
VZ_API uint32_t decod_getISCSINumOfTcpIpSettings(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of iSCSI port settings: the u16 at 68; smallest dataLength 24. */
VZ_API uint32_t decod_getISCSINumOfPortSettings(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of SLP ports: the u16 at 68; smallest dataLength 32. */
VZ_API uint32_t decod_getISCSINumOfSLPPort(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of iSNS ports: the u16 at 68; smallest dataLength 320. */
VZ_API uint32_t decod_getISCSINumOfISNSPort(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of sessions: the u16 at 70; smallest dataLength 456. */
VZ_API uint32_t decod_getISCSINumOfSessions(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of node information records: the u32 at 64; smallest dataLength
 * 316. */
VZ_API uint32_t decod_getNodeInfoNumOfNode(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of mutual nodes: the u16 at 70; smallest dataLength 348. */
VZ_API uint32_t decod_getNumOfmutNode(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of portals: the u16 at 70; smallest dataLength 88. */
VZ_API uint32_t decod_getNumOfPortal(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of LMM entry records: the u16 at 64; smallest dataLength 280. */
VZ_API uint32_t decod_getNumOfLMMEntry(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of link aggregation records: the u16 at 72. This library reads it
 * only when the data holds it: a dataLength below 10 gives
 * DECOD_ERR_BUFFER_LENGTH. */
VZ_API uint32_t decod_getLinkAggrNumOfRecords(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of VLAN records: the u16 at 72; smallest dataLength 152. */
VZ_API uint32_t decod_getVLANNumOfRecords(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;
/** Number of CHAP records: the u32 at 64; smallest dataLength 384. */
VZ_API uint32_t decod_getChapNumOfRecords(const ResponseBuffer* buffer, uint32_t* count) VZ_NOEXCEPT;

/* ---- locates by port id ---------------------------------------------------
 * The first record, in buffer order, whose u16 port id equals the id; an id
 * above 0xFFFF never matches. The record is written only on DECOD_OK. */

/** TCP/IP port data. A null buffer, or data below 8 + count * 32 (data
 * below 40 bytes counts 0), gives DECOD_ERR_BUFFER_LENGTH; an empty list or
 * no such port DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSIPortData(const ResponseBuffer* buffer, uint32_t id,
                                          const ISCSITcpIpPortData** record) VZ_NOEXCEPT;
/** The same as decod_locateISCSIPortData. */
VZ_API uint32_t decod_locateISCSITcpIpData(const ResponseBuffer* buffer, uint32_t id,
                                           const ISCSITcpIpPortData** record) VZ_NOEXCEPT;
/** The same as decod_locateISCSIPortData. */
VZ_API uint32_t decod_locateISCSITcpIpSettings(const ResponseBuffer* buffer, uint32_t id,
                                               const ISCSITcpIpPortData** record) VZ_NOEXCEPT;
/** iSCSI port settings, as decod_locateISCSIPortData with records of 16
 * bytes (data below 24 bytes counts 0); an empty list gives
 * DECOD_ERR_ISCSI_PORT_NOT_FOUND, no such port DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSIPortSetting(const ResponseBuffer* buffer, uint32_t id,
                                             const ISCSIPortSetting** record) VZ_NOEXCEPT;
/** SLP data, as decod_locateISCSIPortData with records of 24 bytes (data
 * below 32 bytes counts 0). */
VZ_API uint32_t decod_locateISCSISLPData(const ResponseBuffer* buffer, uint32_t id,
                                         const ISCSISLPData** record) VZ_NOEXCEPT;
/** iSNS data. A null buffer, a dataLength below 32 or an empty list gives
 * DECOD_ERR_NOT_FOUND; then data below 8 + count * 312 gives
 * DECOD_ERR_BUFFER_LENGTH; no such port DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSIISNSData(const ResponseBuffer* buffer, uint32_t id,
                                          const ISCSIISNSData** record) VZ_NOEXCEPT;

/* ---- locates by position -------------------------------------------------- */

/** Session `index`, counted from 0. A null buffer, or data below
 * 8 + count * 448 (data below 456 bytes counts 0), gives
 * DECOD_ERR_BUFFER_LENGTH; an index at or past the count DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSISessionData(const ResponseBuffer* buffer, uint32_t index,
                                             const ISCSISessionData** record) VZ_NOEXCEPT;
/** Mutual node `index`, counted from 1. A null buffer or a dataLength below
 * 348 gives DECOD_ERR_BUFFER_LENGTH; 0 or an index past the count
 * DECOD_ERR_NOT_FOUND. This library refuses a record that does not lie wholly
 * inside the data with DECOD_ERR_BUFFER_LENGTH; the records before it stay
 * reachable. */
VZ_API uint32_t decod_locateMutNodeRecord(const ResponseBuffer* buffer, uint32_t index,
                                          const ISCSIMutualNode** record) VZ_NOEXCEPT;
/** Node settings record `index`, counted from 0; no count is read. A null
 * buffer or a dataLength below 348 gives DECOD_ERR_BUFFER_LENGTH. This
 * library answers an index whose record does not lie wholly inside the data
 * with DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSINodeInfoSetting(const ResponseBuffer* buffer, uint32_t index,
                                                 const ISCSINodeSetting** record) VZ_NOEXCEPT;
/** Portal `index`, counted from 1, as decod_locateMutNodeRecord; smallest
 * dataLength 88. */
VZ_API uint32_t decod_locatePortalRecord(const ResponseBuffer* buffer, uint32_t index,
                                         const ISCSIPortal** record) VZ_NOEXCEPT;
/** Node information record `index`, counted from 0, found by stepping over
 * the records before it by their own lengths. A null buffer, a dataLength
 * below 316, an empty list or an index at or past the count gives
 * DECOD_ERR_NOT_FOUND; then data below 4 + count * 312 gives
 * DECOD_ERR_BUFFER_LENGTH. This library also gives DECOD_ERR_BUFFER_LENGTH
 * when a record stepped over, or the one reached, leaves the data. */
VZ_API uint32_t decod_locateNodeInfoData(const ResponseBuffer* buffer, uint32_t index,
                                         const ISCSINodeInfo** record) VZ_NOEXCEPT;
/** Initiator `index`, counted from 0. A null buffer, a dataLength below 272,
 * an empty list or an index at or past the count gives
 * DECOD_ERR_INITIATOR_NOT_FOUND; then data below 8 + count * 264 gives
 * DECOD_ERR_BUFFER_LENGTH. */
VZ_API uint32_t decod_locateBufferInitiator(const ResponseBuffer* buffer, uint32_t index,
                                            const ISCSIInitiator** record) VZ_NOEXCEPT;
/** LMM entry record `index`, counted from 0, walked as
 * decod_locateNodeInfoData; the refusals before the length are
 * DECOD_ERR_LMM_NOT_FOUND (smallest dataLength 280), then data below
 * 8 + count * 272 gives DECOD_ERR_BUFFER_LENGTH. */
VZ_API uint32_t decod_locateBufferLMMEntry(const ResponseBuffer* buffer, uint32_t index,
                                           const LMMEntry** record) VZ_NOEXCEPT;
/** Link aggregation record `index`, counted from 1, as
 * decod_locateMutNodeRecord. The count is trusted, but this library reads it
 * only when the data holds it (a dataLength below 10 gives
 * DECOD_ERR_BUFFER_LENGTH). */
VZ_API uint32_t decod_locateLinkAggrRecord(const ResponseBuffer* buffer, uint32_t index,
                                           const LinkAggrRecord** record) VZ_NOEXCEPT;
/** VLAN record `index`, counted from 1, as decod_locateMutNodeRecord;
 * smallest dataLength 152. */
VZ_API uint32_t decod_locateVLANRecord(const ResponseBuffer* buffer, uint32_t index,
                                       const VLANRecord** record) VZ_NOEXCEPT;
/** CHAP record `index`, counted from 1. A null buffer, a dataLength below
 * 384, or data below 16 + count * 368 gives DECOD_ERR_BUFFER_LENGTH; 0 or an
 * index past the count DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateChapRecord(const ResponseBuffer* buffer, uint32_t index,
                                       const ChapRecord** record) VZ_NOEXCEPT;

/* ---- statistics ------------------------------------------------------------ */

/** Port statistics: the record at 88. A null buffer or a dataLength below 88
 * gives DECOD_ERR_BUFFER_LENGTH; a u16 at 70 of 0 DECOD_ERR_NOT_FOUND. The id
 * is ignored. */
VZ_API uint32_t decod_locateISCSIPortStats(const ResponseBuffer* buffer, uint32_t id,
                                           const ISCSIStats** record) VZ_NOEXCEPT;
/** Session statistics: the same as decod_locateISCSIPortStats. */
VZ_API uint32_t decod_locateISCSISessStats(const ResponseBuffer* buffer, uint32_t id,
                                           const ISCSIStats** record) VZ_NOEXCEPT;
/** Port SB statistics: the record at 88. A null buffer or a dataLength below
 * 608 gives DECOD_ERR_BUFFER_LENGTH; a u16 at 70 other than 1, or a u16 at 88
 * below the id, DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateISCSIPortSBStats(const ResponseBuffer* buffer, uint32_t id,
                                             const ISCSIPortSBStats** record) VZ_NOEXCEPT;

/* ---- flag tests: one bit of the flag word, 1 or 0 -------------------------- */

/** Bit 0 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 0 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeImmediateDataEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 0 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSIPortMarkerEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 1 of the iSCSI flag word. */
VZ_API uint8_t decod_isVlanSupported(uint32_t flags) VZ_NOEXCEPT;
/** Bit 1 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeInitialR2TEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 2 of the iSCSI flag word. */
VZ_API uint8_t decod_isLinkAggrSupported(uint32_t flags) VZ_NOEXCEPT;
/** Bit 2 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSIDeviceAccessControlEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 2 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeHeaderDigestEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 3 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeDataDigestEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 4 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeUniChapAuthEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 5 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeAccessControlEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 6 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeDataPDUInorderEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 7 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeDataSeqInorderEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 8 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeBiChapAuthEnabled(uint32_t flags) VZ_NOEXCEPT;
/** Bit 9 of the iSCSI flag word. */
VZ_API uint8_t decod_isiSCSINodeNOPActiveEnabled(uint32_t flags) VZ_NOEXCEPT;

/** Bit 0 of the iSNS flag byte. */
VZ_API uint8_t decod_isISNSEnabled(uint8_t flags) VZ_NOEXCEPT;
/** Bit 0 of the SLP flag byte. */
VZ_API uint8_t decod_isSLPUseDA(uint8_t flags) VZ_NOEXCEPT;
/** Bit 1 of the iSNS flag byte. */
VZ_API uint8_t decod_isISNSAutoIP(uint8_t flags) VZ_NOEXCEPT;
/** Bit 1 of the SLP flag byte. */
VZ_API uint8_t decod_isSLPSAEnabled(uint8_t flags) VZ_NOEXCEPT;
/** Bit 2 of the iSNS flag byte. */
VZ_API uint8_t decod_isISNSEsiEnabled(uint8_t flags) VZ_NOEXCEPT;
/** Bit 2 of the SLP flag byte. */
VZ_API uint8_t decod_isSLPAutoDAIP(uint8_t flags) VZ_NOEXCEPT;

/* ---- code texts: constant text, never to be freed or written -------------- */

/** "Up" when bit 0 of the node status is set, else "Down". */
VZ_API const char* decod_getStringISCSINodeStatus(uint8_t status) VZ_NOEXCEPT;
/** "CRC-32" for 1; any other digest method "None". */
VZ_API const char* decod_getStringISCSIPortDigestMethod(uint8_t method) VZ_NOEXCEPT;
/** "Active" for 4; any other session state "Failed". */
VZ_API const char* decod_getStringISCSISessionState(uint32_t state) VZ_NOEXCEPT;
/** "Initiator" for 1, "Target" for 2, else "Unknown". */
VZ_API const char* decod_getStringISCSISessionDeviceType(uint32_t type) VZ_NOEXCEPT;
/** "Local" for 0, "Peer" for 1, else "Unknown". */
VZ_API const char* decod_getStringChapFlagType(uint32_t type) VZ_NOEXCEPT;

/** The 6-byte session ISID as twelve lower-case hexadecimal digits, by the
 * bounded formatting: 12, or -1 with the empty text when it does not fit in
 * `size` bytes (13 are needed). A null ISID gives -1 and the empty text. */
VZ_API int decod_getStringISCSISessionISID(char* text, uint32_t size, const uint8_t* isid) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringISCSISessionISID(),
 * terminator included. */
#define VZ_ISCSI_SESSION_ISID_TEXT_SIZE 13u

/** The CHAP flag type of a keyword, "Local" (0) or "Peer" (1) in any letter
 * case: DECOD_OK with the type stored; any other keyword
 * DECOD_ERR_INVALID_KEYWORD with the type untouched. A keyword recognised
 * with a null type pointer gives DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_getChapFlagType(const char* keyword, uint32_t* type) VZ_NOEXCEPT;

/* ---- network settings ------------------------------------------------------ */

/** The settings entry of a port in a network settings buffer of `length`
 * bytes. After the buffer checks (null buffer DECOD_ERR_NULL_POINTER; a
 * length below 64 or below 64 + dataLength DECOD_ERR_BUFFER_LENGTH; null
 * `entry` DECOD_ERR_NULL_POINTER): kind 4 reads the single block at 64 and
 * returns its first 152-byte entry with the entry key; kinds 5 and 7 walk the
 * blocks and return the first entry (at block offset 8) of the last block of
 * that kind and block key whose entry key matches. Keys above 0xFFFF never
 * match. Nothing found, any other kind, or empty data: DECOD_ERR_NETWORK_NOT_FOUND.
 * This library hands out only entries that lie wholly inside the data, and
 * its walk ends at a block whose head leaves the data. */
VZ_API uint32_t decod_locateNetworkSettings(const ResponseBuffer* buffer, uint32_t length, uint16_t kind,
                                            uint32_t block_key, uint32_t entry_key,
                                            const NetworkSettingsEntry** entry) VZ_NOEXCEPT;

/** "Up" for 1, "Down" for 2, "Disabled" for 3, else "Unknown". */
VZ_API const char* decod_getStringPortLinkStatus(uint8_t status) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
