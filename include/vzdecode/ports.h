/** @file
 * Host and device ports: the display texts of Fibre Channel port fields
 * (names, versions, states, speeds, link medium, transceiver data, counters,
 * supported speeds and classes of service, port type), the SAS topology
 * (one enclosure's identity, one port's connections), the SAS diagnostic
 * and host port words, and the parallel SCSI port words.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_PORTS_H
#define VZDECODE_PORTS_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- Fibre Channel port texts ------------------------------------------
 * Each writes into text (size bytes) and returns DECOD_OK, or
 * DECOD_ERR_FAILURE when text, or the value pointer of those that take one,
 * is null; then nothing is written. A text that does not fit leaves the
 * empty text and a size of 0 writes nothing; the result does not tell
 * whether the text fitted. Hexadecimal digits are lower case. */

/** The world wide name as eight hex byte pairs joined by "-", the most
 *  significant byte first (20-00-00-11-22-33-44-55). */
VZ_API uint32_t decod_getStringFCPortWWN(char* text, uint32_t size, uint64_t wwn) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCPortWWN(), terminator
 * included. */
#define VZ_FC_PORT_WWN_TEXT_SIZE 24u

/** Port state: "Offline" (1, 3), "Online", "Bypassed", "Diagnostic Mode",
 *  "Link Down", "Error", "Loopback Mode" (2 and 4 to 8); "Invalid Mode"
 *  for any other value, 0 included. */
VZ_API uint32_t decode_getStringFCPortState(char* text, uint32_t size, uint8_t state) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCPortState(),
 * terminator included. */
#define VZ_FC_PORT_STATE_TEXT_SIZE 16u

/** Current speed, the first rule that holds: exactly 1 "1Gb/s", bit 1
 *  "2Gb/s", bit 2 "10Gb/s", bit 3 "4Gb/s"; else "Unknown". */
VZ_API uint32_t decode_getStringFCCurrentSpeed(char* text, uint32_t size, uint32_t speed) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCCurrentSpeed(),
 * terminator included. */
#define VZ_FC_CURRENT_SPEED_TEXT_SIZE 8u

/** Configured link speed: 0 "1Gb/s", 1 "2Gb/s", 2 "4Gb/s", 15 "Auto";
 *  else "Unknown". */
VZ_API uint32_t decode_getStringFCLinkConfigSpeed(char* text, uint32_t size, uint8_t speed) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCLinkConfigSpeed(),
 * terminator included. */
#define VZ_FC_LINK_CONFIG_SPEED_TEXT_SIZE 8u

/** Link medium, codes 0 ("Reserved") to 15 ("1500nm Long Wave");
 *  "Unknown" from 16 on. */
VZ_API uint32_t decode_getStringFCLinkType(char* text, uint32_t size, uint32_t medium) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCLinkType(), terminator
 * included. */
#define VZ_FC_LINK_TYPE_TEXT_SIZE 23u

/** Configured topology: 1 "NL-Port", 2 "N-Port", 15 "Auto"; else
 *  "Unknown". */
VZ_API uint32_t decode_getStringFCTopologyConfiged(char* text, uint32_t size, uint8_t topology) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCTopologyConfiged(),
 * terminator included. */
#define VZ_FC_TOPOLOGY_CONFIGED_TEXT_SIZE 8u

/** Firmware version: the four bytes from the most significant down, as
 *  hex, the first unpadded and the others two digits (1.02.03.04). */
VZ_API uint32_t decode_getStringFCWareVersion(char* text, uint32_t size, uint32_t version) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCWareVersion(),
 * terminator included. */
#define VZ_FC_WARE_VERSION_TEXT_SIZE 12u

/** Transceiver identifier: "GBIC", "FIXED", "SFP", "SFP MIN" (1 to 4),
 *  "SFP MAX" (127), "Vendor Specific" (128); else "Unknown". */
VZ_API uint32_t decode_getStringFCTransceiver(char* text, uint32_t size, uint8_t identifier) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCTransceiver(),
 * terminator included. */
#define VZ_FC_TRANSCEIVER_TEXT_SIZE 16u

/** Transceiver connector: codes 1 to 11, 0x20, 0x21 and 0x80 ("Vendor
 *  specific"); else "Unknown". */
VZ_API uint32_t decode_getStringFCConnector(char* text, uint32_t size, uint8_t connector) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCConnector(),
 * terminator included. */
#define VZ_FC_CONNECTOR_TEXT_SIZE 16u

/** The 8-byte transceiver code as hex byte pairs joined by "-", in array
 *  order. */
VZ_API uint32_t decod_getStringFCTransceiverCode(char* text, uint32_t size, const uint8_t* code) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCTransceiverCode(),
 * terminator included. */
#define VZ_FC_TRANSCEIVER_CODE_TEXT_SIZE 24u

/** Serial encoding: "UNSPEC", "8B10B", "4B5BC", "NRZ", "Manchester" (0 to
 *  4); else "Unknown". */
VZ_API uint32_t decod_getStringFCSerialEncoding(char* text, uint32_t size, uint8_t encoding) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCSerialEncoding(),
 * terminator included. */
#define VZ_FC_SERIAL_ENCODING_TEXT_SIZE 11u

/** The 3-byte vendor OUI as hex byte pairs joined by "-", in array order. */
VZ_API uint32_t decod_getStringFCVendorOUI(char* text, uint32_t size, const uint8_t* oui) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCVendorOUI(), terminator
 * included. */
#define VZ_FC_VENDOR_OUI_TEXT_SIZE 9u

/** The 4-byte vendor revision as four characters; "N/A" when its first
 *  byte is 0 or the four characters do not fit. */
VZ_API uint32_t decod_getStringFCVendorRevision(char* text, uint32_t size, const uint8_t* revision) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCVendorRevision(),
 * terminator included. */
#define VZ_FC_VENDOR_REVISION_TEXT_SIZE 5u

/** A 64-bit counter in unsigned decimal, all 64 bits of it. */
VZ_API uint32_t decod_getStringFCu64(char* text, uint32_t size, uint64_t value) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCu64(), terminator
 * included. */
#define VZ_FC_U64_TEXT_SIZE 21u

/** The logged-in device's 24-bit port address as "0x" and six hex digits;
 *  bits 24 to 31 are ignored. */
VZ_API uint32_t decod_getStringFCLoggedInDevicePortId(char* text, uint32_t size, uint32_t port_id) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCLoggedInDevicePortId(),
 * terminator included. */
#define VZ_FC_LOGGED_IN_DEVICE_PORT_ID_TEXT_SIZE 9u

/** Supported speeds in the order 10, 4, 2, 1 Gb/s (bits 2, 3, 1, 0),
 *  joined by ", "; no bit set gives the empty text. Each item is written
 *  with ", " after it and the last one is dropped once the list is whole,
 *  so the list needs 2 bytes more than its text; a list that does not fit
 *  leaves the empty text, never a cut one. */
VZ_API uint32_t decod_getStringFCSupportedSpeed(char* text, uint32_t size, uint8_t speeds) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFCSupportedSpeed(),
 * terminator included (a text of 27 characters, for which the function asks 30
 * bytes). */
#define VZ_FC_SUPPORTED_SPEED_TEXT_SIZE 30u

/** Classes of service of up to 8 u16 codes, the port record's fields read
 *  little-endian from their bytes on every host, joined by ", ": 0 "Class Of
 *  Service Unknown", 1 to 6 "Class Of Service 1" to "6", 7 "Class Of
 *  Service F"; 0xFFFF ends the list, other codes add nothing. Like the
 *  supported speeds, the list needs 2 bytes more than its text, and one
 *  that does not fit leaves the empty text. */
VZ_API uint32_t decode_getStringFCTSupportedCOS(char* text, uint32_t size, const uint16_t* classes) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCTSupportedCOS(),
 * terminator included (a text of 206 characters, for which the function asks
 * 209 bytes). */
#define VZ_FC_SUPPORTED_COS_TEXT_SIZE 209u

/** Port type (10 "N-Port", 11 "NL-Port", else "N/A") followed by the
 *  topology of the first set flag of 0x100, 0x200, 0x400, 0x800
 *  (" (Point to Point)", " (Private Loop)", " (Fabric Direct)",
 *  " (Public Loop)"), or none. */
VZ_API uint32_t decode_getStringFCPortType(char* text, uint32_t size, uint32_t topology_flags,
                                           uint16_t port_type) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringFCPortType(), terminator
 * included. */
#define VZ_FC_PORT_TYPE_TEXT_SIZE 25u

/* ---- SAS topology ----------------------------------------------------- */

/** The topology data the controller reports, handed over by pointer (not a
 * response buffer): u8 enclosure count at offset 0, enclosure blocks from
 * offset 8, each holding its units, each unit its ports, each port its
 * links. Read through byte offsets only; the functions take no length and
 * trust the counts, but never leave a block's parent (see below). */
typedef struct SasTopology SasTopology;

/** One connection of a port, 16 bytes, caller-allocated. Numbers count
 *  from 1. Entries of status 2 (unknown) and 3 (not connected) carry only
 *  status and the port's own numbers; every byte an entry does not carry
 *  is 0. */
typedef struct SasConnectionEntry {
    uint8_t status;             /**< 0 connected, 1 illegal, 2 unknown, 3 not connected */
    uint8_t enclosure;          /**< position of the port's enclosure block + 1 */
    uint8_t unit;               /**< position of the port's unit in the enclosure + 1 */
    uint8_t port;               /**< position of the port in the unit + 1 */
    uint8_t link;               /**< the link record's byte 4 */
    uint8_t attached_enclosure; /**< attached enclosure + 1, cut to a byte */
    uint8_t attached_unit;      /**< attached unit + 1, cut to a byte */
    uint8_t attached_port;      /**< attached port + 1, cut to a byte */
    uint8_t port_field;         /**< the port item's byte 1 */
    uint8_t reserved[7];        /**< 0 */
} SasConnectionEntry;

/** One enclosure's identity, 40 bytes, caller-allocated. */
typedef struct SasEnclosureInfo {
    uint8_t index;        /**< the enclosure index (block byte 8), counted from 0 */
    uint8_t field;        /**< the block's byte 16 */
    uint8_t reserved[6];  /**< never written */
    uint64_t values[4];   /**< the four u64 fields of block bytes 24 to 55, in host order */
} SasEnclosureInfo;

/** @cond */
/* The library writes these records whole, so their sizes are fixed: a
 * compiler that lays them out otherwise stops here. */
#ifdef __cplusplus
static_assert(sizeof(SasConnectionEntry) == 16, "a connection entry is 16 bytes");
static_assert(sizeof(SasEnclosureInfo) == 40, "the enclosure information is 40 bytes");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(SasConnectionEntry) == 16, "a connection entry is 16 bytes");
_Static_assert(sizeof(SasEnclosureInfo) == 40, "the enclosure information is 40 bytes");
#else
/* C99: an array of negative size where a record's size is not the one given. */
typedef char vz_sas_connection_entry_is_16_bytes[sizeof(SasConnectionEntry) == 16 ? 1 : -1];
typedef char vz_sas_enclosure_info_is_40_bytes[sizeof(SasEnclosureInfo) == 40 ? 1 : -1];
#endif
/** @endcond */

/** The most connection entries that one call writes. */
#define VZ_SAS_MAX_CONNECTIONS 64u

/** Connection status word: 0 "OK", 1 "Illegal", 3 "N/C"; "Unknown" for 2
 *  and every other value. */
VZ_API const char* decod_getSASTopologyConnectionStatus(uint8_t status) VZ_NOEXCEPT;

/** Copies the first of the first `enclosure` blocks (never more than the
 *  enclosure count; no block after them is read) whose index equals
 *  enclosure - 1 into *info (bytes 2 to 7 are left as they were): its index
 *  and byte 16 as they are, its four u64 fields read little-endian and
 *  written as numbers in the host's byte order (the same bytes as the
 *  block's on a little-endian host, reversed on a big-endian one). Always
 *  DECOD_OK: enclosure 0, no such block, a null topology or a null info
 *  leave *info untouched. The walk ends at a block shorter than its 56-byte
 *  head. */
VZ_API uint32_t decod_getSASTopologyEnclInfo(uint8_t enclosure, const SasTopology* topology,
                                             SasEnclosureInfo* info) VZ_NOEXCEPT;

/** The connections of the port with the given numbers (each counted from
 *  1): one entry per link, or one entry of status 3 (not connected) or 2
 *  (link state unknown); status 1 when the port and the attached port are
 *  both of kind 2. Writes at most VZ_SAS_MAX_CONNECTIONS entries into
 *  entries and their number into *count (0 for a port that is not there).
 *  The topology is walked once in place and nothing is allocated, so
 *  DECOD_ERR_NO_MEMORY is never returned. A unit or port that would run
 *  outside its enclosure or unit, a unit shorter than its 24-byte head and
 *  an enclosure block shorter than its 56-byte head end the walk with what
 *  was found. DECOD_ERR_NULL_POINTER, with nothing written, when entries,
 *  count or topology is null. */
VZ_API uint32_t decod_getSASTopologyConnectionInfo(uint8_t enclosure, uint8_t unit, uint8_t port,
                                                   SasConnectionEntry* entries, uint8_t* count,
                                                   const SasTopology* topology) VZ_NOEXCEPT;

/* ---- SAS diagnostic words (constant text, "Unknown" for other codes) -- */

/** Attached device type: 0x00, 0x10, 0x20, 0x30. */
VZ_API const char* decod_getSASDiagAttachedType(uint8_t code) VZ_NOEXCEPT;
/** Phy link rate: 0 to 3, 8 and 9. */
VZ_API const char* decod_getSASDiagPhyLinkRate(uint8_t code) VZ_NOEXCEPT;
/** Initiator protocol: 0 or a single bit of 1, 2, 4, 8. */
VZ_API const char* decod_getSASDiagInitiator(uint8_t code) VZ_NOEXCEPT;
/** Target protocol: 0 or a single bit of 1, 2, 4, 8, 128. */
VZ_API const char* decod_getSASDiagAttachedTgt(uint8_t code) VZ_NOEXCEPT;
/** Routing attribute: 0 "Direct", 1 "Subtractive", 2 "Table". */
VZ_API const char* decod_getSASDiagRouting(uint8_t code) VZ_NOEXCEPT;

/* ---- SAS host port and parallel SCSI port texts ------------------------
 * Each writes its word into text (size bytes) and returns DECOD_OK, or
 * DECOD_ERR_FAILURE with nothing written when text is null. A word that
 * does not fit leaves the empty text; a size of 0 writes nothing. */

/** 0 "Offline", 1 "Online", else "Invalid status". */
VZ_API uint32_t decode_getStringSASPortLinkStatus(char* text, uint32_t size, uint8_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSASPortLinkStatus(),
 * terminator included. */
#define VZ_SAS_PORT_LINK_STATUS_TEXT_SIZE 15u
/** 0 "Host In", 1 "Host In/Out", else "Invalid type". */
VZ_API uint32_t decode_getStringSASPortType(char* text, uint32_t size, uint8_t type) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSASPortType(),
 * terminator included. */
#define VZ_SAS_PORT_TYPE_TEXT_SIZE 13u
/** 1 "Unknown", 2 "1.5Gb/s", 3 "3Gb/s", else (0 included) "Invalid speed". */
VZ_API uint32_t decode_getStringSASPortLinkSpeed(char* text, uint32_t size, uint8_t speed) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSASPortLinkSpeed(),
 * terminator included. */
#define VZ_SAS_PORT_LINK_SPEED_TEXT_SIZE 14u

/** 1 "320MB/s", 2 "160MB/s", 3 "80MB/s", 0xFF "Unknown"; else the empty
 *  text. */
VZ_API uint32_t decode_getStringSCSIPortMaxRate(char* text, uint32_t size, uint8_t rate) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSCSIPortMaxRate(),
 * terminator included. */
#define VZ_SCSI_PORT_MAX_RATE_TEXT_SIZE 8u
/** 1 "ON", else "OFF". */
VZ_API uint32_t decode_getStringSCSITermStatus(char* text, uint32_t size, uint8_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSCSITermStatus(),
 * terminator included. */
#define VZ_SCSI_TERM_STATUS_TEXT_SIZE 4u
/** Negotiated rate: codes that read in hex as the rate in MB/s (0x0320
 *  "320MB/s", 0x0160, 0x0080, 0x0040, 0x0020, 0x0010, 0x0005); else
 *  "0MB/s". */
VZ_API uint32_t decode_getStringSCSITargetRunningMode(char* text, uint32_t size, uint16_t mode) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSCSITargetRunningMode(),
 * terminator included. */
#define VZ_SCSI_TARGET_RUNNING_MODE_TEXT_SIZE 8u
/** 1 "Narrow", 2 "Wide"; else the empty text. */
VZ_API uint32_t decode_getStringSCSITargetBusWidth(char* text, uint32_t size, uint8_t width) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSCSITargetBusWidth(),
 * terminator included. */
#define VZ_SCSI_TARGET_BUS_WIDTH_TEXT_SIZE 7u
/** Termination control: 1 "Automatic", 3 "ON", else "OFF". */
VZ_API uint32_t decode_getStringSCSIPortSetTermCtl(char* text, uint32_t size, uint8_t control) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decode_getStringSCSIPortSetTermCtl(),
 * terminator included. */
#define VZ_SCSI_PORT_SET_TERM_CTL_TEXT_SIZE 10u

VZ_END_DECLS

#endif
