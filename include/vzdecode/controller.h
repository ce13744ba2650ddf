/** @file
 * Operational status vocabulary and controller texts: the controller's
 * status words, its setting keywords and the words of its setting and
 * hardware codes.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_CONTROLLER_H
#define VZDECODE_CONTROLLER_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** The word of an operational status code ("OK", "Rebuilding", "Offline",
 * ...); "Unknown" for a code outside the vocabulary and for
 * VZ_OP_STATUS_NONE. Constant text. */
VZ_API const char* decod_getStringOpStatus(uint16_t code) VZ_NOEXCEPT;

/** The controller information structure as the firmware delivers it. The
 * status functions read four fields of it by byte offset: the overall RAID
 * status code (u8 at 325), nine background-activity counts (u16 at 624 to
 * 641), the orphan-watermark flag (u8 at 777) and the controller state code
 * (u8 at 903). They read nothing else and never write. */
typedef struct CtrlInfo CtrlInfo;

/** Bytes of a CtrlInfo the status functions read: a structure shorter than
 * this must not be passed. */
#define VZ_CTRL_INFO_MIN_SIZE 904u

/* The int-returning text writers below give the bounded copy's result: 0,
 * 34 (did not fit) or 22 (null buffer or size 0). */

/** One status word of a controller: its state ("OK", "Maintenance", "Not
 * Present", "Shutdown", "Not Accessible", "Unknown"), or for a healthy
 * controller its condition ("Orphan Watermark") or else its running
 * activity ("BGA Running", any activity count nonzero). The copy's result;
 * a null info gives 22 and writes nothing. */
VZ_API int decod_getStringCtrlOpStatus(char* text, uint32_t size, const CtrlInfo* info) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringCtrlOpStatus(),
 * terminator included. */
#define VZ_CTRL_OP_STATUS_TEXT_SIZE 17u
/** State, activity and condition joined by ", " by the status-list join,
 * for example "OK, BGA Running, Orphan Watermark". A null info does nothing. */
VZ_API void decod_getStringCtrlOpStatusEx(char* text, uint32_t size, const CtrlInfo* info) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringCtrlOpStatusEx(),
 * terminator included. */
#define VZ_CTRL_OP_STATUS_EX_TEXT_SIZE 46u
/** The overall RAID status, code 1 "OK", 2 "Critical", 3 "Offline",
 * 4 "Degraded", any other "Unknown". The copy's result; a null info gives 22
 * and writes nothing. */
VZ_API int decod_getStringCtrlOverallRaidStatus(char* text, uint32_t size,
                                                const CtrlInfo* info) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringCtrlOverallRaidStatus(),
 * terminator included. */
#define VZ_CTRL_OVERALL_RAID_STATUS_TEXT_SIZE 9u
/** Cache mirroring: code 1 "Enabled", 3 "Disabled", any other "N/A". */
VZ_API int decod_getStringCacheMirroring(char* text, uint32_t size, uint8_t code) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringCacheMirroring(),
 * terminator included. */
#define VZ_CACHE_MIRRORING_TEXT_SIZE 9u
/** Always "unsupported". */
VZ_API int decod_getStringSubsysInterConnectType(char* text, uint32_t size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSubsysInterConnectType(),
 * terminator included. */
#define VZ_SUBSYS_INTERCONNECT_TYPE_TEXT_SIZE 12u

/** Constant text "8KB", whatever the controller reports. */
VZ_API const char* decod_getStringCtrlCacheLineSize(void) VZ_NOEXCEPT;

/** The ports of a slave port mask, bits 0 to 3, as "Port1,Port3"; "none" for
 * a mask of 0 or above 31, the empty text for 16. The text lies in a
 * 100-byte buffer of the calling thread that the thread's next call of this
 * function replaces; it lives until then or until the thread ends. */
VZ_API const char* decod_getStringSlavePort(uint32_t mask) VZ_NOEXCEPT;

/* Keyword parsers: whole word, any ASCII letter case; a null keyword matches
 * nothing. The out-value is written only on success. */

/** "Debug" 1, "Info" 2, "Warning" 3, "Error" 4, "Fatal" 5, "Silent" 6 into
 * *level, or DECOD_ERR_INVALID_DEBUG_LEVEL (a null keyword too), then
 * DECOD_ERR_NULL_POINTER for a null level; nothing is written on a refusal. */
VZ_API uint32_t decod_getControllerDebugLevel(const char* keyword, uint8_t* level) VZ_NOEXCEPT;
/** "Low" 25, "Medium" 50, "High" 75 into *rate, or
 * DECOD_ERR_INVALID_KEYWORD (a null keyword too), then DECOD_ERR_NULL_POINTER
 * for a null rate; nothing is written on a refusal. */
VZ_API uint32_t decod_getBgaRate(const char* keyword, uint8_t* rate) VZ_NOEXCEPT;
/** "GBTruncate" 0, "10GBTruncate" 1, "GrpRounding" 2, "TableRounding" 3
 * into *method, or DECOD_ERR_INVALID_KEYWORD (a null keyword too), then
 * DECOD_ERR_NULL_POINTER for a null method; nothing is written on a refusal. */
VZ_API uint32_t decod_getCtrlCoercionMethod(const char* keyword, uint8_t* method) VZ_NOEXCEPT;
/** "DDF" 0, "NVRAM" 1 into *storage, or DECOD_ERR_INVALID_KEYWORD
 * ("Automatic" is shown but is the controller's own choice, not an input).
 * DECOD_ERR_NULL_POINTER for a null storage after the keyword check; nothing is
 * written on a refusal. */
VZ_API uint32_t decod_getMigrationStorage(const char* keyword, uint8_t* storage) VZ_NOEXCEPT;
/** DECOD_OK for a background-activity rate of 1 to 100, else
 * DECOD_ERR_INVALID_BGA_RATE. */
VZ_API uint32_t decod_validateBgaRate(uint32_t rate) VZ_NOEXCEPT;
/** A background-activity rate as a word: 0-30 "Low", 31-70 "Medium",
 * 71-100 "High", above "Unknown". Constant text. */
VZ_API const char* decod_getStringBgaRate(uint8_t rate) VZ_NOEXCEPT;

/* Words of setting and hardware codes: constant text, with the fallback
 * named for codes outside the table. */

/** User privilege: 0 "None", 1 "View", 2 "Maintenance", 3 "Power",
 * 4 "Super"; else "Unknown". */
VZ_API const char* decod_getStringUserPrivilege(uint8_t code) VZ_NOEXCEPT;
/** Daemon status: 0 "Error", 1 "Started", 2 "Stopped"; else "Error". */
VZ_API const char* decod_getStringDaemonStatus(uint8_t code) VZ_NOEXCEPT;
/** Daemon startup: 0 "None", 1 "Automatic", 2 "Manual"; else "Unknown". */
VZ_API const char* decod_getStringDaemonStartupType(uint8_t code) VZ_NOEXCEPT;
/** Import file check, 0 "File is ready to be imported" to 5 "Unknown import
 * error" (the system's own spellings); else "Unknown". */
VZ_API const char* decod_getStringImportError(uint8_t code) VZ_NOEXCEPT;
/** Import type: 1 "User Database", 2 "Event Customization"; else
 * "Unknown". */
VZ_API const char* decod_getStringImportType(uint8_t code) VZ_NOEXCEPT;
/** Memory type: 1 "DDR SDRAM" to 4 "DDR4 SDRAM"; else "Unknown". */
VZ_API const char* decod_getStringMemoryType(uint8_t code) VZ_NOEXCEPT;
/** Flash type: 1 and 2 "Flash Memory"; else "Unknown". */
VZ_API const char* decod_getStringFlashType(uint8_t code) VZ_NOEXCEPT;
/** NVRAM type: 1 "FRAM", 2 "SRAM"; else "Unknown". */
VZ_API const char* decod_getStringNvramType(uint8_t code) VZ_NOEXCEPT;
/** Memory ECC: 0 "NO ECC", 1 "ECC"; else "Unknown". */
VZ_API const char* decod_getStringMemoryECCType(uint8_t code) VZ_NOEXCEPT;
/** Master mode: 1 "Not Applicable", 2 "Master", 3 "Slave"; else
 * "Unknown". */
VZ_API const char* decod_getStringMasterMode(uint8_t code) VZ_NOEXCEPT;
/** Active mode: 1 "Active", 2 "Passive", 3 "N/A"; else "Unknown". */
VZ_API const char* decod_getStringActiveMode(uint8_t code) VZ_NOEXCEPT;
/** Redundancy status: 0 "Not Redundant", 1 "Redundant", 2 "Critical"; else
 * "Unknown". */
VZ_API const char* decod_getStringRedundancyStatus(uint8_t code) VZ_NOEXCEPT;
/** Redundancy type: 0 "N/A", 1 and 3 "Active-Active", 2 "Active-Standby";
 * else "Unknown". */
VZ_API const char* decod_getStringRedundancyType(uint8_t code) VZ_NOEXCEPT;
/** Controller role: 0 "Secondary", any other "Primary". */
VZ_API const char* decod_getStringControllerRole(uint8_t code) VZ_NOEXCEPT;
/** Readiness: 0 "Active", 1 "Standby"; else "N/A". */
VZ_API const char* decod_getStringReadinessStatus(uint8_t code) VZ_NOEXCEPT;
/** Feature port: 0 "none", 1 "Port1" to 4 "Port4"; else "none". */
VZ_API const char* decod_getStringFeaturePort(uint32_t code) VZ_NOEXCEPT;
/** Feature flag: 0 "Disabled", any other "Enabled". */
VZ_API const char* decod_getStringFeatureEnable(uint8_t flag) VZ_NOEXCEPT;
/** Feature flag: 0 "No", any other "Yes". */
VZ_API const char* decod_getStringFeatureSupport(uint8_t flag) VZ_NOEXCEPT;
/** Command protocol: 1 "Other", 2 "SCSI-2", 3 "SCSI-3"; else "Unknown". */
VZ_API const char* decod_getStringCtrlCmdProtocol(uint8_t code) VZ_NOEXCEPT;
/** The debug level words of decod_getControllerDebugLevel(), 1 "Debug" to
 * 6 "Silent"; else "Unknown". */
VZ_API const char* decod_getStringControllerDebugLevel(uint8_t code) VZ_NOEXCEPT;
/** The coercion words of decod_getCtrlCoercionMethod(), 0 to 3; else
 * "Unknown". */
VZ_API const char* decod_getStringCtrlCoercionMethod(uint8_t code) VZ_NOEXCEPT;
/** Migration storage: 0 "DDF", 1 "NVRAM", 2 "Automatic"; else "Unknown". */
VZ_API const char* decod_getStringMigrationStorage(uint8_t code) VZ_NOEXCEPT;
/** SMTP authentication: 1 "Login", 2 "Plain", 3 "No"; any other code, 0
 * included, "Yes". */
VZ_API const char* decod_getStringSMTPAuthentication(uint8_t code) VZ_NOEXCEPT;
/** SMTP encryption flag: 0 "None", any other "SSL/TLS". */
VZ_API const char* decod_getStringSMTPEncryption(uint8_t flag) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
