/* Logical drives: information and settings records, operational status,
 * identity texts, RAID levels, cache policies, stripe and sector sizes. */
#ifndef VZDECODE_LOGDRV_H
#define VZDECODE_LOGDRV_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* A logical drive information record (200 bytes) and settings record (112
 * bytes), each opening with the u16 logical drive id. Pointers to them point
 * into the caller's buffer. */
typedef struct LogDrvInfo LogDrvInfo;
typedef struct LogDrvSettings LogDrvSettings;

#define VZ_LOGDRV_INFO_SIZE 200u
#define VZ_LOGDRV_SETTINGS_SIZE 112u

/* ---- records ------------------------------------------------------------ */

/* Number of whole information records: dataLength / 200. */
VZ_API uint32_t decod_getBufferCountLogDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/* The first whole information record whose id is at or above the given id;
 * none: DECOD_ERR_LD_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferLogDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                             const LogDrvInfo** record) VZ_NOEXCEPT;

/* The first whole information record with exactly the given id; none:
 * DECOD_ERR_LD_NOT_FOUND. */
VZ_API uint32_t decod_locateLogDrvInfoforInit(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                              const LogDrvInfo** record) VZ_NOEXCEPT;

/* The first whole settings record whose id is at or above the given id;
 * none: DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferLogDrvSettings(const ResponseBuffer* buffer, uint32_t length,
                                                 uint16_t ld_id, const LogDrvSettings** record) VZ_NOEXCEPT;

/* ---- status ------------------------------------------------------------- */

/* Fills three status codes (state, activity, condition; 0xFFFF where none
 * applies) from a logical drive status word and sets *count to 3. */
VZ_API void decod_getLogDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) VZ_NOEXCEPT;

/* The one status word of a status word, by bounded copy; the copy's result. */
VZ_API int decod_getStringLogDrvOpStatus(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;

/* The status list's words joined by ", ". */
VZ_API void decod_getStringLogDrvOpStatusEx(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;

/* The partner logical drive's status word ("Good", "Critical", ...), by
 * bounded copy; the copy's result. */
VZ_API int decod_getStringPartnerLogDrvOpStatus(char* text, uint32_t size, uint32_t partner_status) VZ_NOEXCEPT;

/* "Yes" or "No": initialized (bit 16), synchronized (bit 18). */
VZ_API const char* decod_getStringLogDrvInitStatus(uint32_t status) VZ_NOEXCEPT;
VZ_API const char* decod_getStringLogDrvSyncStatus(uint32_t status) VZ_NOEXCEPT;

/* Truth tests of a status word (and of a disk array flag word). */
VZ_API uint8_t decod_isLogDrvInitialized(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isDiskArrayMPEnabled(uint32_t flags) VZ_NOEXCEPT;
VZ_API uint8_t decod_isLogDrvSynchronized(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isDiskArrayPDMEnabled(uint32_t flags) VZ_NOEXCEPT;
VZ_API uint8_t decod_isLogDrvInitializing(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isLogDrvRebuilding(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isLogDrvOnline(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isLogDrvCritical(uint32_t status) VZ_NOEXCEPT;
/* 1 when the state is neither online nor critical (degraded included). */
VZ_API uint8_t decod_isLogDrvOffline(uint32_t status) VZ_NOEXCEPT;

/* ---- identity texts ----------------------------------------------------- */

/* The 20-byte serial number as 40 upper-case hex digits, by bounded
 * formatting; the formatting's result. */
VZ_API int decod_getStringLogDrvSerialNo(char* text, uint32_t size, const uint8_t* serial) VZ_NOEXCEPT;

/* Copies the 32-byte user name into text (room for 33 bytes) and terminates
 * it at index 32. */
VZ_API void decod_getStringLogDrvUserName(char* text, const void* name) VZ_NOEXCEPT;

/* "Active/optimized", "Standby", "Unavailable" or "N/A". */
VZ_API const char* decod_getStringLogDrvALUAAccessState(int8_t state) VZ_NOEXCEPT;

/* ---- RAID levels -------------------------------------------------------- */

/* Long name ("RAID5") and short name ("5") of a level; only the low 16 bits
 * of the code count; "Unknown" outside the table. */
VZ_API const char* decod_getStringRAIDLevel(uint32_t level) VZ_NOEXCEPT;
VZ_API const char* decod_getNumberRAIDLevel(uint32_t level) VZ_NOEXCEPT;

/* The level whose short name the text is (letter case ignored); otherwise
 * DECOD_ERR_NULL_POINTER and *level untouched. */
VZ_API uint32_t decod_getRAIDLevel(const char* text, uint16_t* level) VZ_NOEXCEPT;

/* The partner's RAID mode ("Normal Mode", "RAID 0", ...). */
VZ_API const char* decod_getStringPartnerRAIDLevel(uint16_t mode) VZ_NOEXCEPT;

/* 1 for the multi-axle levels RAID10, RAID30, RAID50, RAID51, RAID55 and
 * RAID60, that is for the codes 16, 48, 80, 81, 85 and 96 (code 10 is JBOD). */
VZ_API uint8_t decod_isHybridRAIDLevel(uint16_t level) VZ_NOEXCEPT;

/* ---- cache policies ----------------------------------------------------- */

/* "WriteThru" or "WriteBack": configured (bit 0) and current (bit 4). */
VZ_API const char* decod_getStringLogDrvWritePolicy(uint32_t policy) VZ_NOEXCEPT;
VZ_API const char* decod_getStringLogDrvCurrentWritePolicy(uint32_t policy) VZ_NOEXCEPT;
/* "NoCache", "ReadAhead" or "ReadCache". */
VZ_API const char* decod_getStringLogDrvReadPolicy(uint32_t policy) VZ_NOEXCEPT;
/* Read and write policy together, such as "RAhead/WBack". */
VZ_API const char* decod_getStringLogDrvCachePolicy(uint32_t policy) VZ_NOEXCEPT;

/* Set the policy bits a keyword names in *policy, the others kept;
 * an unknown keyword gives DECOD_ERR_INVALID_WRITE_POLICY or
 * DECOD_ERR_INVALID_READ_POLICY and leaves *policy unchanged. */
VZ_API uint32_t decod_getLogDrvWritePolicy(const char* text, uint32_t* policy) VZ_NOEXCEPT;
VZ_API uint32_t decod_getLogDrvReadPolicy(const char* text, uint32_t* policy) VZ_NOEXCEPT;

/* ---- sizes -------------------------------------------------------------- */

/* 1 when the stripe size (128 ... 8192) is supported by the controller. */
VZ_API uint8_t decod_isSupportedStripeSize(const CtrlCapabilityRecord* capability, uint32_t stripe_size) VZ_NOEXCEPT;

/* Sector size in bytes (512, 1024, 2048, 4096) to its code 1-4 and back
 * (code 0 reads as 512); other values: DECOD_ERR_INVALID_SECTOR_SIZE. */
VZ_API uint32_t decod_getLogDrvSectorSizeCode(uint32_t sector_size, uint8_t* code) VZ_NOEXCEPT;
VZ_API uint32_t decod_getLogDrvSectorSize(uint8_t code, uint32_t* sector_size) VZ_NOEXCEPT;

/* ---- RAID 6 texts ------------------------------------------------------- */

/* "narrow pace" or "wide pace (n)"; "P+Q", "Q+Q" or "Unknown"; by bounded
 * formatting; always DECOD_OK. */
VZ_API uint32_t decod_getRAID6ParityPace(char* text, uint32_t size, uint8_t pace) VZ_NOEXCEPT;
VZ_API uint32_t decod_getRAID6CodecScheme(char* text, uint32_t size, uint8_t scheme) VZ_NOEXCEPT;

/* ---- controller record tests -------------------------------------------- */

/* 1 when the record's firmware version (u8 at 8, u8 at 9, u16 at 10) equals
 * the three parts. */
VZ_API uint8_t decod_isSameFwVersion(uint32_t major, uint32_t minor, uint32_t build,
                                     const void* record) VZ_NOEXCEPT;
/* 1 when any mask bit is set in the u32 at record offset 0. */
VZ_API uint8_t decod_isHostInterface(const uint32_t* record, uint32_t mask) VZ_NOEXCEPT;
/* 1 when any mask bit is set in the u16 at record offset 32. */
VZ_API uint8_t decod_isDriveInterface(const void* record, uint32_t mask) VZ_NOEXCEPT;
/* 1 when any mask bit is set in the RAID-level support mask (offset 64). */
VZ_API uint8_t decod_isRAIDLevel(const CtrlCapabilityRecord* capability, uint32_t mask) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
