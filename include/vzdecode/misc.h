/** @file
 * Statistics, firmware and indicators: the statistics and performance
 * statistics buffers and their counters as grouped numbers; flash image
 * types and the check of an image before it is written; front-panel LED and
 * LCD texts; clone and snapshot associations between logical drives; the
 * drive power-saving delay and the narrow-port setting.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_MISC_H
#define VZDECODE_MISC_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** A record of a statistics buffer: 104 bytes (kind 1), 96 bytes (kinds 2
 * and 3) or 256 bytes (kind 2 when the buffer's format field is 256), opening
 * with its object id (u8, or u16 for the 256-byte records). Pointers to it
 * point into the caller's buffer. */
typedef struct StatsRecord StatsRecord;

/** A record of a performance statistics buffer: 64 bytes (kind 1) or 56
 * bytes (kinds 2 and 3). Pointers to it point into the caller's buffer. */
typedef struct PerfStatsRecord PerfStatsRecord;

/** The head of a flash image: u32 image type at offset 32, u16 model field
 * at offset 42, u8 variant byte at offset 108. */
typedef struct FlashImageHeader FlashImageHeader;

/** An entry of an association record: 16 bytes opening with its u16 inner
 * key. Pointers to it point into the caller's buffer. */
typedef struct AssnEntry AssnEntry;

/* ---- statistics ---------------------------------------------------------- */

/** Writes the record count of a statistics buffer (the u16 at offset 64) for
 * kind 1, 2 or 3; the count is the firmware's, not compared with the data.
 * Empty data (dataLength 0) counts 0 with DECOD_OK for any kind, decided
 * before the length checks whenever the given length reaches the dataLength
 * field. A length below 64 or below 64 + dataLength, or data too short for
 * the count, gives DECOD_ERR_BUFFER_LENGTH. Another kind writes 0 and gives
 * DECOD_ERR_NULL_POINTER; a null buffer or count gives it without writing. */
VZ_API uint32_t decod_getBufferCountStats(const ResponseBuffer* buffer, uint32_t length, uint8_t kind,
                                          uint32_t* count) VZ_NOEXCEPT;

/** Writes the address of the first record of the kind, from offset 72, whose
 * key is at or above the id. Only records that lie wholly inside the data are
 * searched; none, or empty data, gives DECOD_ERR_NOT_FOUND. The checks are
 * those of decod_getBufferCountStats; a bad kind gives
 * DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_locateBufferStatistics(const ResponseBuffer* buffer, uint32_t length, uint32_t id,
                                             uint8_t kind, const StatsRecord** record) VZ_NOEXCEPT;

/** Writes the number of performance records of the kind: c1 (u16 at 64), c2
 * (u16 at 66) or c3 (u8 at 68), as the firmware gives it. Checks and results
 * as decod_getBufferCountStats. */
VZ_API uint32_t decod_getBufferCountPerfStats(const ResponseBuffer* buffer, uint32_t length, uint8_t kind,
                                              uint32_t* count) VZ_NOEXCEPT;

/** Writes the address of the performance record of the kind at the 0-based
 * index: the three lists follow one another from offset 72 (64-byte kind 1
 * records, then 56-byte kind 2 and kind 3 records). Empty data, a length
 * below 64, a bad kind, or an index at or above the count give
 * DECOD_ERR_NULL_POINTER; a length below 64 + dataLength, data too short for
 * the counts, or a record that does not lie wholly inside the data give
 * DECOD_ERR_BUFFER_LENGTH. */
VZ_API uint32_t decod_locateBufferPerfStats(const ResponseBuffer* buffer, uint32_t length, uint32_t index,
                                            uint8_t kind, const PerfStatsRecord** record) VZ_NOEXCEPT;

/** Writes a counter in decimal with "," between groups of three digits
 * (1234567 gives 1,234,567; at most 26 characters). Returns the bounded
 * copy's result: 0, 34 (text too small, left empty) or 22 (null text or size
 * 0, nothing written). */
VZ_API int decod_getStringStatsNumber(uint64_t value, char* text, uint32_t size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringStatsNumber(), terminator
 * included. */
#define VZ_STATS_NUMBER_TEXT_SIZE 27u

/* ---- firmware images, LEDs and LCD ---------------------------------------- */

/** The name of a flash image type (1 to 26, and 0x80 "Zoning Exp Firmware");
 * "Unknown" for any other code. */
VZ_API const char* decod_getStringFlashImageType(uint8_t type) VZ_NOEXCEPT;

/** Whether an image may be written: types 4 to 7 always; type 3 only with
 * model field 12 and variant byte 2 (another variant gives
 * DECOD_ERR_FLASH_IMAGE_VARIANT); types 0x80 and 0x81 unless the model field
 * is 12. Every other case gives DECOD_ERR_FLASH_IMAGE_TYPE; a null header
 * gives DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_getStatusFlashImageType(const FlashImageHeader* header) VZ_NOEXCEPT;

/** Writes the heading of an LED's information, such as "SYSTEM LED info:",
 * or "No info for the specified led: <id>". DECOD_OK whether or not the text
 * fitted (a text too small is left empty); DECOD_ERR_NULL_POINTER for a null
 * text. */
VZ_API uint32_t decod_LedIDToStr(char* text, uint32_t size, uint8_t led_id) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_LedIDToStr(), terminator included. */
#define VZ_LED_ID_TEXT_SIZE 35u

/** Writes an LED state, such as "led status=green-blink", or
 * "led status unknown: <state>" for any other value (combinations
 * included). Results as decod_LedIDToStr. */
VZ_API uint32_t decod_LedStatusToStr(char* text, uint32_t size, uint8_t state) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_LedStatusToStr(), terminator
 * included. */
#define VZ_LED_STATUS_TEXT_SIZE 24u

/** For the system LED (id 16) with cause bits set: writes the heading
 * "SYSYEM ERROR CAUSE:\n" and a tab-led item for each of bits 0 to 5 that is
 * set, in bit order, then "\tunknown:<value>" with the whole value when a
 * higher bit is set. When the list does not fit the text is left empty,
 * never cut. Another LED, or no cause bit, leaves the text as it was, so
 * pass the buffer holding the empty text.
 * DECOD_OK always, DECOD_ERR_NULL_POINTER for a null text. */
VZ_API uint32_t decod_LedDescrToStr(char* text, uint32_t size, uint8_t led_id, uint16_t causes) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_LedDescrToStr(), terminator
 * included. */
#define VZ_LED_DESCR_TEXT_SIZE 157u

/** The LCD mode: "ReadOnly" (1), "ReadWrite" (3), "Disabled" (4), else
 * "N/A". */
VZ_API const char* decod_getStringLCDMode(uint8_t mode) VZ_NOEXCEPT;

/* ---- associations and power saving ---------------------------------------- */

/** Writes the address of the entry whose inner key matches in the first
 * association record whose outer key matches and which has entries. The
 * buffer takes no length: dataLength is its only bound, so the caller owns
 * 64 + dataLength bytes, holding the u32 record count at offset 64 and the
 * 24-byte records from offset 68. Only the entry that lies inside its own
 * record (entry 0) is compared, so no record's bytes are read as the next
 * one's entry. DECOD_ERR_NOT_FOUND when none matches; DECOD_ERR_BUFFER_LENGTH
 * for a null buffer, for data too short for the count, and when the search
 * reaches a record that the count announces but the data does not hold (the
 * records before it stay reachable); DECOD_ERR_NULL_POINTER for a null entry
 * pointer. */
VZ_API uint32_t decod_locateBufferAssnPrecise(const ResponseBuffer* buffer, const AssnEntry** entry,
                                              uint16_t outer_key, uint16_t inner_key) VZ_NOEXCEPT;

/** Writes "clone" (1) or "snapshot" (2), or the empty text for any other
 * type. Always DECOD_OK; a null text or size 0 is left alone. */
VZ_API uint32_t decod_getStringAssnType(char* text, uint32_t size, uint8_t type) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringAssnType(), terminator
 * included. */
#define VZ_ASSN_TYPE_TEXT_SIZE 9u

/** Writes an association's health ("Ok", "Disjoint, missing source", ...),
 * or the empty text for a code above 4. Always DECOD_OK; a null text or size
 * 0 is left alone. */
VZ_API uint32_t decod_getStringAssnHealth(char* text, uint32_t size, uint8_t health) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringAssnHealth(), terminator
 * included. */
#define VZ_ASSN_HEALTH_TEXT_SIZE 47u

/** Writes the roles of a logical drive's bits 0 to 3 ("Source of clone",
 * "Destination of clone", "Source of snapshot", "Destination of snapshot")
 * joined by ", "; the empty text when none is set or the list does not fit
 * (never a cut list). Always DECOD_OK; a null text or size 0 is left alone. */
VZ_API uint32_t decod_getStringLogdrvAssnState(char* text, uint32_t size, uint32_t roles) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringLogdrvAssnState(),
 * terminator included. */
#define VZ_LOGDRV_ASSN_STATE_TEXT_SIZE 83u

/** Writes the clone service status of the lowest of bits 0 to 3 that is set
 * ("Clone active", "Clone completed", "Clone failed", "Clone stopped"), or
 * "N/A". Always DECOD_OK; a null text or size 0 is left alone. */
VZ_API uint32_t decod_getStringLogdrvStorageServiceStatus(char* text, uint32_t size,
                                                          uint32_t services) VZ_NOEXCEPT;
/** Bytes that hold the longest text of
 * decod_getStringLogdrvStorageServiceStatus(), terminator included. */
#define VZ_LOGDRV_STORAGE_SERVICE_STATUS_TEXT_SIZE 16u

/** Writes the drive power-saving delay: "Never" for 0, else "<n> minutes"
 * (also for 1). DECOD_OK whether or not it fitted; DECOD_ERR_NULL_POINTER for
 * a null text. */
VZ_API uint32_t decod_getStringPowerSavingTime(char* text, uint32_t size, uint16_t minutes) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPowerSavingTime(),
 * terminator included. */
#define VZ_POWER_SAVING_TIME_TEXT_SIZE 14u

/** The narrow-port setting: "Disabled" (0), "Enabled" (1), "T8 Mode" (2 and
 * 3), else "Unknown". */
VZ_API const char* decod_getStringNarrowPortType(uint8_t setting) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
