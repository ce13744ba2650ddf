/* Operational status vocabulary and controller texts. */
#ifndef VZDECODE_CONTROLLER_H
#define VZDECODE_CONTROLLER_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* The word of an operational status code; "Unknown" outside the vocabulary. */
VZ_API const char* decod_getStringOpStatus(uint16_t code) VZ_NOEXCEPT;

/* The controller information structure as the firmware delivers it. The
 * status functions read four fields of it by byte offset: the overall RAID
 * status code (u8 at 325), nine background-activity counts (u16 at 624 to
 * 641), the orphan-watermark flag (u8 at 777) and the controller state code
 * (u8 at 903). They read nothing else and never write. */
typedef struct CtrlInfo CtrlInfo;

/* Bytes of a CtrlInfo the status functions read: a structure shorter than
 * this must not be passed. The pointer must not be null. */
#define VZ_CTRL_INFO_MIN_SIZE 904u

/* Texts written into caller memory never exceed `size`, terminator included;
 * text that does not fit leaves the empty text. The int-returning writers
 * give the bounded copy's result: 0, 34 (did not fit) or 22 (null buffer or
 * size 0). */

/* One status word: the state, or for a healthy controller its condition
 * (orphan watermark) or else its running activity ("BGA Running"). */
VZ_API int decod_getStringCtrlOpStatus(char* text, uint32_t size, const CtrlInfo* info) VZ_NOEXCEPT;
/* State, activity and condition joined by ", ", for example
 * "OK, BGA Running, Orphan Watermark". */
VZ_API void decod_getStringCtrlOpStatusEx(char* text, uint32_t size, const CtrlInfo* info) VZ_NOEXCEPT;
/* The overall RAID status: "OK", "Critical", "Offline", "Degraded" or
 * "Unknown". */
VZ_API int decod_getStringCtrlOverallRaidStatus(char* text, uint32_t size,
                                                const CtrlInfo* info) VZ_NOEXCEPT;
/* 1 "Enabled", 3 "Disabled", any other code "N/A". */
VZ_API int decod_getStringCacheMirroring(char* text, uint32_t size, uint8_t code) VZ_NOEXCEPT;
/* Always "unsupported". */
VZ_API int decod_getStringSubsysInterConnectType(char* text, uint32_t size) VZ_NOEXCEPT;

/* Constant text "8KB". */
VZ_API const char* decod_getStringCtrlCacheLineSize(void) VZ_NOEXCEPT;

/* The ports of a slave port mask, bits 0 to 3, as "Port1,Port3"; "none" for
 * a mask of 0 or above 31. The text lies in a 100-byte buffer of the calling
 * thread that the thread's next call replaces. */
VZ_API const char* decod_getStringSlavePort(uint32_t mask) VZ_NOEXCEPT;

/* Keyword parsers: whole word, any ASCII letter case. The out-value is
 * written only on success; neither pointer may be null. */
/* "Debug" 1 ... "Silent" 6, or DECOD_ERR_INVALID_DEBUG_LEVEL. */
VZ_API uint32_t decod_getControllerDebugLevel(const char* keyword, uint8_t* level) VZ_NOEXCEPT;
/* "Low" 25, "Medium" 50, "High" 75, or DECOD_ERR_INVALID_KEYWORD. */
VZ_API uint32_t decod_getBgaRate(const char* keyword, uint8_t* rate) VZ_NOEXCEPT;
/* "GBTruncate" 0, "10GBTruncate" 1, "GrpRounding" 2, "TableRounding" 3,
 * or DECOD_ERR_INVALID_KEYWORD. */
VZ_API uint32_t decod_getCtrlCoercionMethod(const char* keyword, uint8_t* method) VZ_NOEXCEPT;
/* "DDF" 0, "NVRAM" 1, or DECOD_ERR_INVALID_KEYWORD. */
VZ_API uint32_t decod_getMigrationStorage(const char* keyword, uint8_t* storage) VZ_NOEXCEPT;
/* DECOD_OK for a background-activity rate of 1 to 100, else
 * DECOD_ERR_INVALID_BGA_RATE. */
VZ_API uint32_t decod_validateBgaRate(uint32_t rate) VZ_NOEXCEPT;
/* 0-30 "Low", 31-70 "Medium", 71-100 "High", above "Unknown". */
VZ_API const char* decod_getStringBgaRate(uint8_t rate) VZ_NOEXCEPT;

/* Words of setting and hardware codes: constant text, the fallback named
 * for codes outside the table. */
VZ_API const char* decod_getStringUserPrivilege(uint8_t code) VZ_NOEXCEPT;      /* "Unknown" */
VZ_API const char* decod_getStringDaemonStatus(uint8_t code) VZ_NOEXCEPT;       /* "Error" */
VZ_API const char* decod_getStringDaemonStartupType(uint8_t code) VZ_NOEXCEPT;  /* "Unknown" */
VZ_API const char* decod_getStringImportError(uint8_t code) VZ_NOEXCEPT;        /* "Unknown" */
VZ_API const char* decod_getStringImportType(uint8_t code) VZ_NOEXCEPT;         /* "Unknown" */
VZ_API const char* decod_getStringMemoryType(uint8_t code) VZ_NOEXCEPT;         /* "Unknown" */
VZ_API const char* decod_getStringFlashType(uint8_t code) VZ_NOEXCEPT;          /* "Unknown" */
VZ_API const char* decod_getStringNvramType(uint8_t code) VZ_NOEXCEPT;          /* "Unknown" */
VZ_API const char* decod_getStringMemoryECCType(uint8_t code) VZ_NOEXCEPT;      /* "Unknown" */
VZ_API const char* decod_getStringMasterMode(uint8_t code) VZ_NOEXCEPT;         /* "Unknown" */
VZ_API const char* decod_getStringActiveMode(uint8_t code) VZ_NOEXCEPT;         /* "Unknown" */
VZ_API const char* decod_getStringRedundancyStatus(uint8_t code) VZ_NOEXCEPT;   /* "Unknown" */
VZ_API const char* decod_getStringRedundancyType(uint8_t code) VZ_NOEXCEPT;     /* "Unknown" */
VZ_API const char* decod_getStringControllerRole(uint8_t code) VZ_NOEXCEPT;     /* "Primary" */
VZ_API const char* decod_getStringReadinessStatus(uint8_t code) VZ_NOEXCEPT;    /* "N/A" */
VZ_API const char* decod_getStringFeaturePort(uint32_t code) VZ_NOEXCEPT;       /* "none" */
VZ_API const char* decod_getStringFeatureEnable(uint8_t flag) VZ_NOEXCEPT;      /* "Enabled" */
VZ_API const char* decod_getStringFeatureSupport(uint8_t flag) VZ_NOEXCEPT;     /* "Yes" */
VZ_API const char* decod_getStringCtrlCmdProtocol(uint8_t code) VZ_NOEXCEPT;    /* "Unknown" */
VZ_API const char* decod_getStringControllerDebugLevel(uint8_t code) VZ_NOEXCEPT; /* "Unknown" */
VZ_API const char* decod_getStringCtrlCoercionMethod(uint8_t code) VZ_NOEXCEPT; /* "Unknown" */
VZ_API const char* decod_getStringMigrationStorage(uint8_t code) VZ_NOEXCEPT;   /* "Unknown" */
VZ_API const char* decod_getStringSMTPAuthentication(uint8_t code) VZ_NOEXCEPT; /* "Yes" */
VZ_API const char* decod_getStringSMTPEncryption(uint8_t flag) VZ_NOEXCEPT;     /* "SSL/TLS" */

VZ_END_DECLS

#endif
