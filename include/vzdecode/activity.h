/** @file
 * Background activities and events: the progress buffers of rebuild,
 * redundancy check, spare check, synchronization, initialization and
 * migration, the words of an activity's state, a rebuild's type and a spare
 * check's result, and the event records with their time stamp, device and
 * event-specific texts. See vzdecode.h for the conventions every function
 * follows. */
#ifndef VZDECODE_ACTIVITY_H
#define VZDECODE_ACTIVITY_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** One event of the event log, 64 bytes, read through byte offsets: u8
 * enclosure index at 4, u8 controller index at 5, u16 device index at 6, u16
 * event code at 12, u16 event class at 14, 32 bytes of event-specific data
 * at 16 (its second byte is the percentage of progress events). */
typedef struct EventRecord EventRecord;

/** A migration progress record, 160 bytes, opening with its u16 id. Pointers
 * to it point into the caller's buffer. */
typedef struct MigrationProgressRecord MigrationProgressRecord;

/** Bytes of an event record. */
#define VZ_EVENT_RECORD_SIZE 64u
/** Bytes of a rebuild progress record. */
#define VZ_REBUILD_PROGRESS_SIZE 24u
/** Bytes of a redundancy-check, spare-check, synchronization or
 * initialization progress record. */
#define VZ_ACTIVITY_PROGRESS_SIZE 8u
/** Bytes of a migration progress record. */
#define VZ_MIGRATION_PROGRESS_SIZE 160u

/* ---- activity words ----------------------------------------------------- */

/** The word of a background activity's state: "Inactive", "Running",
 * "Aborted", "Paused", "Auto-Paused" (0 to 4), "Queued", "Queued-Paused",
 * "Yielded", "Completed" (16 to 19); any other code "Unknown". */
VZ_API const char* decod_getStringBGAState(uint8_t state) VZ_NOEXCEPT;

/** The word of a rebuild's type: "Rebuild", "Transition", "PDM" (0 to 2);
 * any other type "Unknown". */
VZ_API const char* decod_getStringRebuildType(uint8_t type) VZ_NOEXCEPT;

/** The word of a spare check's result: "Active", "Healthy", "Sick", "Not
 * Checked" (1 to 4); any other result, 0 included, "Unknown". */
VZ_API const char* decod_getStringSCStatus(uint8_t status) VZ_NOEXCEPT;

/* ---- progress buffers --------------------------------------------------- */

/** Number of 24-byte rebuild progress records. A length below 64 or below
 * 64 + dataLength gives DECOD_ERR_SHORT_BUFFER (the header is read only when
 * it lies inside the length, and 64 + dataLength never wraps around); a null
 * count DECOD_ERR_NULL_POINTER after those checks; a dataLength that is not a
 * whole number of records DECOD_ERR_BUFFER_LENGTH. The count is written only
 * on DECOD_OK. */
VZ_API uint32_t decod_getBufferCountRebuildProgress(const ResponseBuffer* buffer, uint32_t length,
                                                    uint32_t* count) VZ_NOEXCEPT;

/** Number of 8-byte redundancy-check progress records, with the checks and
 * codes of decod_getBufferCountRebuildProgress. */
VZ_API uint32_t decod_getBufferCountRCProgress(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/** Number of 8-byte spare-check progress records; as
 * decod_getBufferCountRCProgress. */
VZ_API uint32_t decod_getBufferCountSCProgress(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/** Number of 8-byte synchronization progress records; as
 * decod_getBufferCountRCProgress. */
VZ_API uint32_t decod_getBufferCountSynchProgress(const ResponseBuffer* buffer, uint32_t length,
                                                  uint32_t* count) VZ_NOEXCEPT;

/** Number of 8-byte logical drive initialization progress records; as
 * decod_getBufferCountRCProgress. */
VZ_API uint32_t decod_getBufferCountLdiProgress(const ResponseBuffer* buffer, uint32_t length,
                                                uint32_t* count) VZ_NOEXCEPT;

/** Number of whole 160-byte migration progress records (a partial record at
 * the end is not counted and is no error). A length below 64 or below 64 +
 * dataLength gives DECOD_ERR_BUFFER_LENGTH; a null count
 * DECOD_ERR_NULL_POINTER after those checks. */
VZ_API uint32_t decod_getBufferCountMigrationProg(const ResponseBuffer* buffer, uint32_t length,
                                                  uint32_t* count) VZ_NOEXCEPT;

/** The first whole migration progress record whose id is at or above the
 * given id (the caller compares the id it gets); none:
 * DECOD_ERR_NOT_FOUND. Checks and codes as decod_getBufferCountMigrationProg;
 * a null record pointer gives DECOD_ERR_NULL_POINTER and is not written. */
VZ_API uint32_t decod_locateBufferMigrationProg(const ResponseBuffer* buffer, uint32_t length, uint16_t id,
                                                const MigrationProgressRecord** record) VZ_NOEXCEPT;

/** Appends the percentage of a progress event to text: " 45" by bounded
 * formatting behind the text (dropped when it alone does not fit), then the
 * three characters "%%\r" by bounded append (the text is emptied when they
 * do not fit), and sets *size to the used length plus 1. On entry *size is
 * the buffer's capacity. Events of any other class and code, a null text,
 * size or event, a *size of 0, and a text not terminated within *size
 * change neither text nor *size. Always DECOD_OK. */
VZ_API uint32_t decod_appendEventPercentString(char* text, uint32_t* size, const EventRecord* event) VZ_NOEXCEPT;

/* ---- events ------------------------------------------------------------- */

/** Number of 64-byte event records, with the checks and codes of
 * decod_getBufferCountRebuildProgress. Callers step through the records at
 * 64-byte intervals from offset 64. */
VZ_API uint32_t decod_getBufferCountEventInfo(const ResponseBuffer* buffer, uint32_t length,
                                              uint32_t* count) VZ_NOEXCEPT;

/** "Mar 7, 2024 09:05:03": the stamp (seconds since 1970-01-01 00:00:00 UTC)
 * in the host's local time zone, by bounded formatting; DECOD_OK, also when
 * the text did not fit. A stamp the local-time conversion refuses is written
 * as a decimal number ("%u") and gives DECOD_ERR_INVALID_TIME. */
VZ_API uint32_t decod_getStringEventTimeStamp(char* text, uint32_t size, uint32_t stamp) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringEventTimeStamp() and
 * decod_getStringEventLocalTimeStamp(), terminator included. */
#define VZ_EVENT_TIME_STAMP_TEXT_SIZE 22u

/** The same text and result as decod_getStringEventTimeStamp: local time. */
VZ_API uint32_t decod_getStringEventLocalTimeStamp(char* text, uint32_t size, uint32_t stamp) VZ_NOEXCEPT;

/** The device an event concerns, by its class (u16, all 16 bits compared),
 * code and indexes: "LD 3", "Fan 6 Enc 1", "PD All", "Spare -4", ...;
 * classes without a device text of their own give "0x1C-3" (class in hex,
 * device index). Class 39 with a code outside 1 to 8 leaves the text as it
 * was, so pass the buffer holding the empty text. A null event leaves the
 * empty text. */
VZ_API void decod_getStringEventDeviceId(char* text, uint32_t size, const EventRecord* event) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringEventDeviceId(),
 * terminator included. */
#define VZ_EVENT_DEVICE_ID_TEXT_SIZE 21u

/** The 32 bytes of event-specific data as upper-case hex, four groups of 16
 * digits joined by one space (67 characters). A null text or event gives
 * DECOD_ERR_FAILURE, a size of 72 or less DECOD_ERR_SHORT_BUFFER, both with
 * nothing written. */
VZ_API uint32_t decod_getStrEventSpecificData(char* text, uint32_t size, const EventRecord* event) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStrEventSpecificData(),
 * terminator included (a text of 67 characters, for which the function asks 73
 * bytes). */
#define VZ_EVENT_SPECIFIC_DATA_TEXT_SIZE 73u

/** DECOD_OK for the event location codes 1, 2 and 4; any other code
 * DECOD_ERR_INVALID_EVENT_LOCATION. */
VZ_API uint32_t decod_validateEventLocation(uint8_t location) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
