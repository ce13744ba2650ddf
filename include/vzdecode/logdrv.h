/** @file
 * Logical drives: information and settings records, operational status,
 * identity texts, RAID levels, cache policies, stripe and sector sizes.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_LOGDRV_H
#define VZDECODE_LOGDRV_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** A logical drive information record (VZ_LOGDRV_INFO_SIZE bytes), opening
 * with the u16 logical drive id. Pointers to it point into the caller's
 * buffer. */
typedef struct LogDrvInfo LogDrvInfo;
/** A logical drive settings record (VZ_LOGDRV_SETTINGS_SIZE bytes), opening
 * with the u16 logical drive id. Pointers to it point into the caller's
 * buffer. */
typedef struct LogDrvSettings LogDrvSettings;

/** Bytes of a logical drive information record. */
#define VZ_LOGDRV_INFO_SIZE 200u
/** Bytes of a logical drive settings record. */
#define VZ_LOGDRV_SETTINGS_SIZE 112u

/* ---- records ------------------------------------------------------------
 * Records are packed from the first data byte; a trailing part record is
 * never counted or handed out. */

/** Writes the number of whole information records, dataLength / 200, into
 * *count. DECOD_OK or the buffer checks' code. */
VZ_API uint32_t decod_getBufferCountLogDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/** Writes into *record the first whole information record whose id is at or
 * above ld_id; none: DECOD_ERR_LD_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferLogDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                             const LogDrvInfo** record) VZ_NOEXCEPT;

/** Writes into *record the first whole information record with exactly the
 * given id; none: DECOD_ERR_LD_NOT_FOUND. */
VZ_API uint32_t decod_locateLogDrvInfoforInit(const ResponseBuffer* buffer, uint32_t length, uint16_t ld_id,
                                              const LogDrvInfo** record) VZ_NOEXCEPT;

/** Writes into *record the first whole settings record whose id is at or
 * above ld_id; none: DECOD_ERR_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferLogDrvSettings(const ResponseBuffer* buffer, uint32_t length,
                                                 uint16_t ld_id, const LogDrvSettings** record) VZ_NOEXCEPT;

/* ---- status -------------------------------------------------------------
 * A logical drive status word: state in bits 24-31 (1 online, 2 critical,
 * 4 degraded, any other offline), activity in bits 8-15, flags from bit 16
 * (initialized 16, PFA 17, synchronized 18, missing watermark 19, transport
 * ready 20). */

/** Writes three status codes into list (room for 3): the state ("OK",
 * "Critical", "Degraded", "Offline"), the activity ("Rebuilding",
 * "Initializing", "Synchronizing", "Redundancy Checking", "Migration
 * Running") and one condition (transport ready, else missing watermark,
 * else PFA), VZ_OP_STATUS_NONE where none applies; 3 into *count. A null
 * list or count is skipped. */
VZ_API void decod_getLogDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) VZ_NOEXCEPT;

/** The one status word, by bounded copy (the copy's result): the
 * transport-ready condition when set; for an online drive its activity,
 * else its condition, else "OK"; for a critical or degraded drive
 * "Rebuilding" while it rebuilds, else its state; else its state. */
VZ_API int decod_getStringLogDrvOpStatus(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringLogDrvOpStatus(),
 * terminator included. */
#define VZ_LOGDRV_OP_STATUS_TEXT_SIZE 20u

/** The three codes of decod_getLogDrvOpStatus() as words joined by ", " by
 * the status-list join. */
VZ_API void decod_getStringLogDrvOpStatusEx(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringLogDrvOpStatusEx(),
 * terminator included. */
#define VZ_LOGDRV_OP_STATUS_EX_TEXT_SIZE 48u

/** The partner logical drive's status code as a word, 0 "Good" to
 * 9 "Verifying Paused", 16 "Not Configured", 17 "Broken", else "Unknown";
 * by bounded copy (the copy's result). */
VZ_API int decod_getStringPartnerLogDrvOpStatus(char* text, uint32_t size, uint32_t partner_status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPartnerLogDrvOpStatus(),
 * terminator included. */
#define VZ_PARTNER_LOGDRV_OP_STATUS_TEXT_SIZE 18u

/** "Yes" when the initialized bit (16) of the status word is set, else "No".
 * Constant text. */
VZ_API const char* decod_getStringLogDrvInitStatus(uint32_t status) VZ_NOEXCEPT;
/** "Yes" when the synchronized bit (18) of the status word is set, else "No".
 * Constant text. */
VZ_API const char* decod_getStringLogDrvSyncStatus(uint32_t status) VZ_NOEXCEPT;

/** 1 when the initialized bit (16) of the status word is set. */
VZ_API uint8_t decod_isLogDrvInitialized(uint32_t status) VZ_NOEXCEPT;
/** 1 when the media-patrol bit (16) of a disk array flag word is set. */
VZ_API uint8_t decod_isDiskArrayMPEnabled(uint32_t flags) VZ_NOEXCEPT;
/** 1 when the synchronized bit (18) of the status word is set. */
VZ_API uint8_t decod_isLogDrvSynchronized(uint32_t status) VZ_NOEXCEPT;
/** 1 when the PDM bit (18) of a disk array flag word is set. */
VZ_API uint8_t decod_isDiskArrayPDMEnabled(uint32_t flags) VZ_NOEXCEPT;
/** 1 when the activity is initialization (4). */
VZ_API uint8_t decod_isLogDrvInitializing(uint32_t status) VZ_NOEXCEPT;
/** 1 when the activity is rebuild (1). */
VZ_API uint8_t decod_isLogDrvRebuilding(uint32_t status) VZ_NOEXCEPT;
/** 1 when the state is online (1). */
VZ_API uint8_t decod_isLogDrvOnline(uint32_t status) VZ_NOEXCEPT;
/** 1 when the state is critical (2). */
VZ_API uint8_t decod_isLogDrvCritical(uint32_t status) VZ_NOEXCEPT;
/** 1 when the state is neither online nor critical (degraded included). */
VZ_API uint8_t decod_isLogDrvOffline(uint32_t status) VZ_NOEXCEPT;

/* ---- identity texts ----------------------------------------------------- */

/** The 20-byte serial number as 40 upper-case hex digits, by bounded
 * formatting (the formatting's result); a null serial gives -1 and writes
 * nothing. */
VZ_API int decod_getStringLogDrvSerialNo(char* text, uint32_t size, const uint8_t* serial) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringLogDrvSerialNo(),
 * terminator included. */
#define VZ_LOGDRV_SERIAL_NO_TEXT_SIZE 41u

/** Copies all 32 bytes of the user name field into text (room for 33 bytes;
 * the field need not be terminated) and terminates it at index 32. A null
 * pointer writes nothing. */
VZ_API void decod_getStringLogDrvUserName(char* text, const void* name) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringLogDrvUserName() may take, terminator
 * included: a full user name field. */
#define VZ_LOGDRV_USER_NAME_TEXT_SIZE 33u

/** ALUA access state: 0 "Active/optimized", 2 "Standby", 3 "Unavailable",
 * else "N/A". Constant text. */
VZ_API const char* decod_getStringLogDrvALUAAccessState(int8_t state) VZ_NOEXCEPT;

/* ---- RAID levels --------------------------------------------------------
 * Level codes: 0, 1, 3, 5, 6, 10 (JBOD), 11 (JBOD_INTERNAL), 16 (RAID10),
 * 48 (RAID30), 80 (RAID50), 81 (RAID51), 85 (RAID55), 95 (RAID1E),
 * 96 (RAID60), 0xFFFF ("All"). */

/** The long name of a level ("RAID5", "JBOD", "All"); only the low 16 bits
 * of the code count; "Unknown" outside the table. Constant text. */
VZ_API const char* decod_getStringRAIDLevel(uint32_t level) VZ_NOEXCEPT;
/** The short name of a level ("5", "JBOD", "JBOD_INT", "1E", "All"); only
 * the low 16 bits of the code count; "Unknown" outside the table. Constant
 * text. */
VZ_API const char* decod_getNumberRAIDLevel(uint32_t level) VZ_NOEXCEPT;

/** Writes the level whose short name the text is (letter case ignored,
 * whole word; "All" and "Unknown" are not levels to choose) into *level;
 * otherwise DECOD_ERR_NULL_POINTER and *level untouched. */
VZ_API uint32_t decod_getRAIDLevel(const char* text, uint16_t* level) VZ_NOEXCEPT;

/** The partner's RAID mode: 0 "Normal Mode", 1 "RAID 0", 2 "RAID 1",
 * 3 "JBOD", 4 "Crossweave", 5 "Split Volumes Mode", else "Unknown".
 * Constant text. */
VZ_API const char* decod_getStringPartnerRAIDLevel(uint16_t mode) VZ_NOEXCEPT;

/** 1 for the multi-axle levels RAID10, RAID30, RAID50, RAID51, RAID55 and
 * RAID60, that is for the codes 16, 48, 80, 81, 85 and 96 (code 10 is JBOD). */
VZ_API uint8_t decod_isHybridRAIDLevel(uint16_t level) VZ_NOEXCEPT;

/* ---- cache policies -----------------------------------------------------
 * The policy word: bit 0 write-back (configured), bit 1 read-ahead, bit 2
 * no read cache, bit 4 write-back (in effect). */

/** "WriteBack" when bit 0 is set, else "WriteThru". Constant text. */
VZ_API const char* decod_getStringLogDrvWritePolicy(uint32_t policy) VZ_NOEXCEPT;
/** "WriteBack" when bit 4 is set, else "WriteThru". Constant text. */
VZ_API const char* decod_getStringLogDrvCurrentWritePolicy(uint32_t policy) VZ_NOEXCEPT;
/** "NoCache" when bit 2 is set, else "ReadAhead" or "ReadCache" by bit 1.
 * Constant text. */
VZ_API const char* decod_getStringLogDrvReadPolicy(uint32_t policy) VZ_NOEXCEPT;
/** Read and write policy together: "RAhead/WBack", "RAhead/WThru",
 * "RCache/WBack", "RCache/WThru", or "NoCache/WThru" without a read cache.
 * Constant text. */
VZ_API const char* decod_getStringLogDrvCachePolicy(uint32_t policy) VZ_NOEXCEPT;

/** "WriteThru" clears and "WriteBack" sets bit 0 of *policy, the other bits
 * kept. An unknown keyword gives DECOD_ERR_INVALID_WRITE_POLICY, a null
 * policy DECOD_ERR_NULL_POINTER; *policy is then unchanged. */
VZ_API uint32_t decod_getLogDrvWritePolicy(const char* text, uint32_t* policy) VZ_NOEXCEPT;
/** "NoCache" sets bit 2 (bit 1 kept), "ReadCache" clears bits 1 and 2,
 * "ReadAhead" sets bit 1 and clears bit 2; the other bits kept. An unknown
 * keyword gives DECOD_ERR_INVALID_READ_POLICY, a null policy
 * DECOD_ERR_NULL_POINTER; *policy is then unchanged. */
VZ_API uint32_t decod_getLogDrvReadPolicy(const char* text, uint32_t* policy) VZ_NOEXCEPT;

/* ---- sizes -------------------------------------------------------------- */

/** 1 when the stripe size value (128, 256, ... 8192: bits 3 to 9 of the
 * capability record's stripe-size mask) is supported; 0 for any other size
 * or a null record. */
VZ_API uint8_t decod_isSupportedStripeSize(const CtrlCapabilityRecord* capability, uint32_t stripe_size) VZ_NOEXCEPT;

/** Writes the code 1-4 of a sector size in bytes (512, 1024, 2048, 4096);
 * other sizes: DECOD_ERR_INVALID_SECTOR_SIZE. */
VZ_API uint32_t decod_getLogDrvSectorSizeCode(uint32_t sector_size, uint8_t* code) VZ_NOEXCEPT;
/** Writes the sector size in bytes of a code 1-4 (code 0 reads as 512);
 * codes above 4: DECOD_ERR_INVALID_SECTOR_SIZE. */
VZ_API uint32_t decod_getLogDrvSectorSize(uint8_t code, uint32_t* sector_size) VZ_NOEXCEPT;

/* ---- RAID 6 texts ------------------------------------------------------- */

/** Parity pace 1 "narrow pace", any other n "wide pace (n)", by bounded
 * formatting; DECOD_OK always. */
VZ_API uint32_t decod_getRAID6ParityPace(char* text, uint32_t size, uint8_t pace) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getRAID6ParityPace(), terminator
 * included. */
#define VZ_RAID6_PARITY_PACE_TEXT_SIZE 16u
/** Codec scheme 1 "P+Q", 2 and 3 "Q+Q", else "Unknown", by bounded
 * formatting; DECOD_OK always. */
VZ_API uint32_t decod_getRAID6CodecScheme(char* text, uint32_t size, uint8_t scheme) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getRAID6CodecScheme(), terminator
 * included. */
#define VZ_RAID6_CODEC_SCHEME_TEXT_SIZE 8u

/* ---- controller record tests -------------------------------------------- */

/** 1 when the record's firmware version (u8 at 8, u8 at 9, u16 at 10) equals
 * the three parts; 0 for a null record. */
VZ_API uint8_t decod_isSameFwVersion(uint32_t major, uint32_t minor, uint32_t build,
                                     const void* record) VZ_NOEXCEPT;
/** 1 when any mask bit is set in the u32 at record offset 0 (the host
 * interfaces), read little-endian from the record's bytes on every host;
 * the mask is a number. 0 for a null record. */
VZ_API uint8_t decod_isHostInterface(const uint32_t* record, uint32_t mask) VZ_NOEXCEPT;
/** 1 when any mask bit is set in the u16 at record offset 32 (the drive
 * interfaces); 0 for a null record. */
VZ_API uint8_t decod_isDriveInterface(const void* record, uint32_t mask) VZ_NOEXCEPT;
/** 1 when any mask bit is set in the capability record's RAID-level support
 * mask (offset 64); 0 for a null record. */
VZ_API uint8_t decod_isRAIDLevel(const CtrlCapabilityRecord* capability, uint32_t mask) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
