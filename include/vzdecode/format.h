/* Value formatting: capacities, dates, times and durations, addresses,
 * identifiers and padded text fields, to and from text. */
#ifndef VZDECODE_FORMAT_H
#define VZDECODE_FORMAT_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- Capacities --------------------------------------------------------
 * Byte counts as text with a unit (1.50GB). The result is that of the
 * bounded formatting: the number of characters written, or -1 with the
 * empty text left when the text does not fit. */

/* Binary units (KB = 1024 bytes ... TB), hundredths rounded half up. */
VZ_API int decod_getStringSize(char* text, uint32_t size, uint64_t bytes) VZ_NOEXCEPT;
/* Binary units; MB, GB and TB never shown above the real size. */
VZ_API int decod_getStringSizeMax(char* text, uint32_t size, uint64_t bytes) VZ_NOEXCEPT;
/* Decimal units (KB = 1000 bytes ... TB); without decimals when the flag
 * is 0. */
VZ_API int decod_getStringSize1000Based(char* text, uint32_t size, uint64_t bytes,
                                        uint32_t decimals) VZ_NOEXCEPT;
/* Parses "1.5 TB", "512B", "2GB" into bytes: DECOD_OK or
 * DECOD_ERR_SIZE_SYNTAX. A fraction without unit ("1.5B") is refused after
 * the whole number of bytes has been written. */
VZ_API uint32_t decod_getSize(const char* text, uint64_t* bytes) VZ_NOEXCEPT;

/* ---- Dates, times and durations ----------------------------------------
 * The three parsers cut the caller's text at the separators they find (it
 * must be writable); fields stored before a refusal stay written. */

/* hour:minute:second: DECOD_OK or DECOD_ERR_INVALID_TIME. */
VZ_API uint32_t decod_retrieveTime(char* text, uint32_t* hour, uint32_t* minute,
                                   uint32_t* second) VZ_NOEXCEPT;
/* year/month/day, 1970..2037: writes year - 1900, month 0..11 and day;
 * DECOD_OK or DECOD_ERR_INVALID_DATE. */
VZ_API uint32_t decod_retrieveDate(char* text, uint32_t* year, uint32_t* month,
                                   uint32_t* day) VZ_NOEXCEPT;
/* Daylight-saving rule month-week-day, month-day or day (Mar-2nd-Sun):
 * DECOD_OK or DECOD_ERR_INVALID_KEYWORD; absent fields are not written. */
VZ_API uint32_t decod_retrieveDSTDate(char* text, uint8_t* month, uint8_t* week,
                                      uint8_t* week_day) VZ_NOEXCEPT;

/* "Mar 7, 2024"; "N/A" for month 0 and day 0; "Month(13) 1, 2024" for a
 * month outside 1..12. Result of the bounded formatting, or of the bounded
 * copy for "N/A". */
VZ_API int decod_getStringDate(char* text, uint32_t size, uint8_t month, uint8_t day,
                               uint16_t year) VZ_NOEXCEPT;
/* "Mar 7, 2024 09:05:03" in the host's local time zone; a stamp before 1970
 * or after the year 3000 gives "invalid time stamp (0x...)" and
 * DECOD_ERR_INVALID_TIME. The two names behave the same. */
VZ_API uint32_t decod_getStringTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
VZ_API uint32_t decod_getStringLocalTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
/* "1 hr 1 min 1 sec"; "0 sec" for 0. */
VZ_API void decod_getStringTimePeriod(char* text, uint32_t size, uint32_t seconds) VZ_NOEXCEPT;
/* "1 hour 1 minute 1 second"; DECOD_OK always. */
VZ_API uint32_t decod_getStringSecondTime(char* text, uint32_t size, uint32_t seconds) VZ_NOEXCEPT;
/* "2 hours 5 minutes" from the u32 power-on seconds at byte offset 308 of
 * the record; DECOD_OK always. */
VZ_API uint32_t decod_getStringPowerOnTime(char* text, uint32_t size,
                                           const uint8_t* record) VZ_NOEXCEPT;
/* The next daily run at 02:05 UTC: "Mar 8, 2024 02:05 AM"; DECOD_OK
 * always. */
VZ_API uint32_t decod_getStringScheduleTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
/* The outcome of an NTP synchronisation. Server names lie in 64-byte slots.
 * Without servers the text "Successful" or "Failed" replaces the buffer's
 * content and the result is that of the bounded copy; otherwise the text is
 * appended to what the buffer holds (pass it holding the empty text) and
 * the result is 0. */
VZ_API int decod_getStringNTPSyncResult(char* text, uint32_t size, uint8_t synced,
                                        uint32_t ok_count, const char* ok_servers,
                                        uint32_t failed_count,
                                        const char* failed_servers) VZ_NOEXCEPT;

/* Daylight-saving vocabularies (index from 0). */
VZ_API const char* decod_getStringMonth(uint8_t index) VZ_NOEXCEPT;
VZ_API const char* decod_getStringWeekNo(uint8_t index) VZ_NOEXCEPT;
VZ_API const char* decod_getStringWeekDay(uint8_t index) VZ_NOEXCEPT;
/* NTP vocabularies (index from 0). */
VZ_API const char* decod_getStringNTPWeek(uint8_t index) VZ_NOEXCEPT;
VZ_API const char* decod_getStringNTPMonth(uint8_t index) VZ_NOEXCEPT;
VZ_API const char* decod_getStringNTPDay(uint8_t index) VZ_NOEXCEPT;

/* ---- Addresses and identifiers ----------------------------------------- */

/* Dotted IPv4 text into 4 bytes (family 4 only): DECOD_OK,
 * DECOD_ERR_UNSUPPORTED_FAMILY, DECOD_ERR_INVALID_IP_ADDRESS or
 * DECOD_ERR_ZERO_ADDRESS for 0.0.0.0. Bytes are stored as they are read. */
VZ_API uint32_t decod_retrieveIPAddress(const char* text, uint8_t family, uint8_t* address) VZ_NOEXCEPT;
/* The same check, nothing written. */
VZ_API uint32_t decod_validateIPAddress(const char* text, uint8_t family) VZ_NOEXCEPT;
/* 00:11:22:AA:BB:CC into 6 bytes: DECOD_OK, DECOD_ERR_INVALID_KEYWORD, or
 * DECOD_ERR_ZERO_ADDRESS when bytes 0..3 are 0 and bytes 4 and 5 nonzero. */
VZ_API uint32_t decod_retrieveMACAddress(const char* text, uint8_t* address) VZ_NOEXCEPT;

/* Bytes 0..3 (version 4) or 12..15 (version 6) of a 16-byte address block
 * as dotted text; DECOD_ERR_INVALID_IP_VERSION for another version. */
VZ_API uint32_t decod_getStringIPAddress(char* text, uint32_t size, uint8_t version,
                                         const uint8_t* address) VZ_NOEXCEPT;
/* "00:11:22:AA:BB:CC"; DECOD_OK always. */
VZ_API uint32_t decod_getStringMACAddress(char* text, uint32_t size, const uint8_t* address) VZ_NOEXCEPT;
/* "0011-2233-4455-6677" of an 8-byte world-wide name. */
VZ_API int decod_getStringWWN(char* text, uint32_t size, const uint8_t* name) VZ_NOEXCEPT;
/* "77-66-55-44-33-22-11-00", least significant byte first;
 * DECOD_ERR_NULL_POINTER for a null text. */
VZ_API uint32_t decod_getStringSASAddress(char* text, uint32_t size, uint64_t address) VZ_NOEXCEPT;
/* Hex dump of a 256-byte vital product data page, 16 bytes a line, appended
 * to the buffer's text; needs 785 bytes. Result of the bounded append. */
VZ_API int decod_getStringVPD(char* text, uint32_t size, const uint8_t* page) VZ_NOEXCEPT;
/* "01.02.04.0003" from major, minor, patch and build. */
VZ_API int decod_getStringFwRevision(char* text, uint32_t size, uint8_t major, uint8_t minor,
                                     uint32_t build, uint8_t patch) VZ_NOEXCEPT;
/* Major taken modulo 100; without build part when the patch is 0. */
VZ_API int decod_getStringFwRevisionF2224(char* text, uint32_t size, uint8_t major, uint8_t minor,
                                          uint32_t build, uint8_t patch) VZ_NOEXCEPT;

/* Blank-padded identity fields trimmed into plain text. The output needs
 * the field's width + 1 bytes; no size is checked. */
VZ_API void decod_getStringCustName(char* text, const uint8_t* field) VZ_NOEXCEPT;      /* 24 */
VZ_API void decod_getStringPhyDrvSerialNo(char* text, const uint8_t* field) VZ_NOEXCEPT; /* 24 */
VZ_API void decod_getStringCustModel(char* text, const uint8_t* field) VZ_NOEXCEPT;     /* 16 */
VZ_API void decod_getStringCustPartNo(char* text, const uint8_t* field) VZ_NOEXCEPT;    /* 16 */
VZ_API void decod_getStringCustSerialNo(char* text, const uint8_t* field) VZ_NOEXCEPT;  /* 16 */
VZ_API void decod_getStringCustRev(char* text, const uint8_t* field) VZ_NOEXCEPT;       /* 8 */
VZ_API void decod_getStringPhyDrvFirmwareRev(char* text, const uint8_t* field) VZ_NOEXCEPT; /* 8 */
VZ_API void decod_getStringSATAFRUInfo(char* text, const uint8_t* field, uint32_t width) VZ_NOEXCEPT;
/* Copies exactly length bytes and a terminator; nothing trimmed. */
VZ_API void decod_getStringAlias(char* text, const void* source, int32_t length) VZ_NOEXCEPT;

/* Case-insensitive comparison of ASCII letters: -1, 0 or 1. */
VZ_API int32_t decod_stringCompareNoCase(const char* a, const char* b) VZ_NOEXCEPT;
/* Hexadecimal text in groups of 8 characters, each stored as 4 bytes least
 * significant first (room for 4 bytes per group). Writes (characters + 1) / 2
 * as the byte count. DECOD_ERR_NULL_POINTER for a character that is not a
 * hexadecimal digit or a null output. */
VZ_API uint32_t decod_getBinaryFromString(uint8_t* bytes, uint16_t* byte_count, const char* hex,
                                          uint16_t characters) VZ_NOEXCEPT;
/* Letters, digits and "_": DECOD_OK or DECOD_ERR_INVALID_USERNAME. */
VZ_API uint32_t decod_validateStringUsername(const char* name) VZ_NOEXCEPT;
/* Letters, digits, blanks and "_", not starting with a blank: DECOD_OK or
 * DECOD_ERR_INVALID_ALIAS. */
VZ_API uint32_t decod_validateStringAlias(const char* alias) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
