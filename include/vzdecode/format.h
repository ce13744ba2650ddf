/** @file
 * Value formatting: capacities, dates, times and durations, addresses,
 * identifiers and padded text fields, to and from text.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_FORMAT_H
#define VZDECODE_FORMAT_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- Capacities --------------------------------------------------------
 * Byte counts as text with a unit (1.50GB). Counts below the first unit are
 * shown in bytes: "0Byte", "1Byte", "999Bytes". The result is that of the
 * bounded formatting: the number of characters written, or -1 with the
 * empty text left when the text does not fit. */

/** A byte count in binary units (KB = 1024 bytes, MB, GB, TB) with two
 * decimals, rounded half up; ".00" is left out (1KB, 1.05KB, 1.50GB). */
VZ_API int decod_getStringSize(char* text, uint32_t size, uint64_t bytes) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSize(), terminator
 * included. */
#define VZ_SIZE_TEXT_SIZE 14u
/** As decod_getStringSize(), but MB, GB and TB are rounded down, so the
 * text never shows more than the real size (KB still rounds half up). */
VZ_API int decod_getStringSizeMax(char* text, uint32_t size, uint64_t bytes) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSizeMax(), terminator
 * included. */
#define VZ_SIZE_MAX_TEXT_SIZE 14u
/** A byte count in decimal units (KB = 1000 bytes ... TB): two decimals
 * rounded half up, or the whole number of units, rounded down, when
 * decimals is 0. */
VZ_API int decod_getStringSize1000Based(char* text, uint32_t size, uint64_t bytes,
                                        uint32_t decimals) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSize1000Based(),
 * terminator included. */
#define VZ_SIZE_1000_BASED_TEXT_SIZE 14u
/** Parses capacity text such as "1.5 TB", "512B" or "2gb" (binary units,
 * any letter case, at most two decimals kept) into *bytes: DECOD_OK, or
 * DECOD_ERR_SIZE_SYNTAX for text that does not parse, a value that does not
 * fit 64 bits, or a null pointer. A fraction of bytes ("1.5B") is refused
 * after the whole number of bytes has been written. */
VZ_API uint32_t decod_getSize(const char* text, uint64_t* bytes) VZ_NOEXCEPT;

/* ---- Dates, times and durations ----------------------------------------
 * The three parsers cut the caller's text at the separators they find (it
 * must be writable); fields stored before a refusal stay written. Time
 * stamps are seconds since 1970-01-01 00:00:00 UTC; stamps before 1970 or
 * after the year 3000 have no calendar time. */

/** Parses "hour:minute:second" (0-23, 0-59, 0-59) into the three values:
 * DECOD_OK, or DECOD_ERR_INVALID_TIME, also for a null pointer. */
VZ_API uint32_t decod_retrieveTime(char* text, uint32_t* hour, uint32_t* minute,
                                   uint32_t* second) VZ_NOEXCEPT;
/** Parses "year/month/day" with a year of 1970..2037 and a real calendar
 * date (a year divisible by 4 is a leap year): writes year - 1900, the month
 * as 0..11 and the day. DECOD_OK, or DECOD_ERR_INVALID_DATE, also for a null
 * pointer. */
VZ_API uint32_t decod_retrieveDate(char* text, uint32_t* year, uint32_t* month,
                                   uint32_t* day) VZ_NOEXCEPT;
/** Parses a daylight-saving rule of at most 15 characters:
 * month-week-weekday ("Mar-2nd-Sun"), month-weekday or weekday alone, in the
 * words of decod_getStringMonth(), decod_getStringWeekNo() and
 * decod_getStringWeekDay(), any letter case. Writes the indexes of the
 * fields present; absent fields are not written. DECOD_OK, or
 * DECOD_ERR_INVALID_KEYWORD, also for a null pointer. */
VZ_API uint32_t decod_retrieveDSTDate(char* text, uint8_t* month, uint8_t* week,
                                      uint8_t* week_day) VZ_NOEXCEPT;

/** "Mar 7, 2024" for month 1..12; "N/A" for month 0 with day 0 (a date never
 * set); "Month(13) 1, 2024" for another month. Result of the bounded
 * formatting, or of the bounded copy for "N/A". */
VZ_API int decod_getStringDate(char* text, uint32_t size, uint8_t month, uint8_t day,
                               uint16_t year) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringDate(), terminator
 * included. */
#define VZ_DATE_TEXT_SIZE 22u
/** A time stamp as "Mar 7, 2024 09:05:03" in the host's local time zone:
 * DECOD_OK; a stamp without calendar time gives the text
 * "invalid time stamp (0x...)" (its low 32 bits) and DECOD_ERR_INVALID_TIME. */
VZ_API uint32_t decod_getStringTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringTime() and
 * decod_getStringLocalTime(), terminator included. */
#define VZ_TIME_TEXT_SIZE 32u
/** The same as decod_getStringTime(). */
VZ_API uint32_t decod_getStringLocalTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
/** A duration in the short form "1 hr 1 min 1 sec", parts of 0 left out;
 * "0 sec" for 0. The parts replace the buffer's text one by one and stop at
 * the first that does not fit, leaving the empty text. */
VZ_API void decod_getStringTimePeriod(char* text, uint32_t size, uint32_t seconds) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringTimePeriod(), terminator
 * included. */
#define VZ_TIME_PERIOD_TEXT_SIZE 25u
/** A duration in the long form: below an hour the minutes and seconds that
 * are not 0 ("5 minutes", "1 minute 30 seconds", "0 second"), from an hour
 * on all three ("1 hour 0 minute 5 seconds"); 0 and 1 take the singular.
 * DECOD_OK always. */
VZ_API uint32_t decod_getStringSecondTime(char* text, uint32_t size, uint32_t seconds) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSecondTime(), terminator
 * included. */
#define VZ_SECOND_TIME_TEXT_SIZE 36u
/** A drive's power-on time from the u32 seconds at byte offset 308 of the
 * record, as hours and minutes ("2 hours 5 minutes", "1 hour", "0 minute");
 * the seconds are dropped. A null record gives the empty text. DECOD_OK
 * always. */
VZ_API uint32_t decod_getStringPowerOnTime(char* text, uint32_t size,
                                           const uint8_t* record) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPowerOnTime(), terminator
 * included. */
#define VZ_POWER_ON_TIME_TEXT_SIZE 25u
/** The next daily run at 02:05 UTC: the stamp's own day up to 02:05:59,
 * else the next day, as "Mar 8, 2024 02:05 AM". DECOD_OK always: a stamp
 * without calendar time gets the text of the date-and-time texts,
 * "invalid time stamp (0x...)", and still DECOD_OK (this library's choice). */
VZ_API uint32_t decod_getStringScheduleTime(char* text, uint32_t size, int64_t stamp) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringScheduleTime(),
 * terminator included. */
#define VZ_SCHEDULE_TIME_TEXT_SIZE 32u
/** The outcome of an NTP synchronisation. Server names lie in 64-byte slots
 * (a name fills at most its slot), joined by ", ". Without servers the text
 * "Successful" or "Failed" replaces the buffer's text and the result is that
 * of the bounded copy. Otherwise "Successful on server ..., failed on server
 * ..." (or, when not synced, "Failed on server ..." naming the failed ones)
 * is appended to what the buffer holds (pass it holding the empty text),
 * stopping at the first part that does not fit; the result is 0. A null
 * text, or a null list of the servers to be named, gives 22 and writes
 * nothing. */
VZ_API int decod_getStringNTPSyncResult(char* text, uint32_t size, uint8_t synced,
                                        uint32_t ok_count, const char* ok_servers,
                                        uint32_t failed_count,
                                        const char* failed_servers) VZ_NOEXCEPT;

/** Daylight-saving month, index 0 = "Jan" ... 11 = "Dec"; an index outside
 * gives "Jan". Constant text. */
VZ_API const char* decod_getStringMonth(uint8_t index) VZ_NOEXCEPT;
/** Daylight-saving week of the month: "1st", "2nd", "3rd", "4th", "Last";
 * an index outside gives "1st". Constant text. */
VZ_API const char* decod_getStringWeekNo(uint8_t index) VZ_NOEXCEPT;
/** Daylight-saving week day, 0 = "Sun", "Mon", "Tues", "Wed", "Thur", "Fri",
 * "Sat"; an index outside gives "Sun". Constant text. */
VZ_API const char* decod_getStringWeekDay(uint8_t index) VZ_NOEXCEPT;
/** NTP week of the month: "First", "Second", "Third", "Forth", "Last"; an
 * index outside gives "First". Constant text. */
VZ_API const char* decod_getStringNTPWeek(uint8_t index) VZ_NOEXCEPT;
/** NTP month, 0 = "January" ... 11 = "December"; an index outside gives
 * "January". Constant text. */
VZ_API const char* decod_getStringNTPMonth(uint8_t index) VZ_NOEXCEPT;
/** NTP week day, 0 = "Sunday" ... 6 = "Saturday"; an index outside gives
 * "Sunday". Constant text. */
VZ_API const char* decod_getStringNTPDay(uint8_t index) VZ_NOEXCEPT;

/* ---- Addresses and identifiers ----------------------------------------- */

/** Parses dotted IPv4 text (7 to 15 characters, four decimal fields 0..255)
 * into 4 bytes, family 4 only: DECOD_OK, DECOD_ERR_UNSUPPORTED_FAMILY,
 * DECOD_ERR_INVALID_IP_ADDRESS (also for a null text) or
 * DECOD_ERR_ZERO_ADDRESS for 0.0.0.0. Bytes are stored as they are read, so
 * a refusal may leave some written. A null address only checks the text. */
VZ_API uint32_t decod_retrieveIPAddress(const char* text, uint8_t family, uint8_t* address) VZ_NOEXCEPT;
/** The check of decod_retrieveIPAddress() with the same results; nothing is
 * written. */
VZ_API uint32_t decod_validateIPAddress(const char* text, uint8_t family) VZ_NOEXCEPT;
/** Parses "00:11:22:AA:BB:CC" (six hexadecimal fields) into 6 bytes:
 * DECOD_OK, DECOD_ERR_INVALID_KEYWORD for malformed or null text, or
 * DECOD_ERR_ZERO_ADDRESS when bytes 0..3 are 0 and bytes 4 and 5 both
 * nonzero (a placeholder; the all-zero address is accepted). Bytes are
 * stored as they are read. A null address only checks the text. */
VZ_API uint32_t decod_retrieveMACAddress(const char* text, uint8_t* address) VZ_NOEXCEPT;

/** Bytes 0..3 (version 4) or 12..15 (version 6) of a 16-byte address block
 * as dotted text: DECOD_OK, or DECOD_ERR_INVALID_IP_VERSION for another
 * version. A null address gives the empty text and DECOD_OK. */
VZ_API uint32_t decod_getStringIPAddress(char* text, uint32_t size, uint8_t version,
                                         const uint8_t* address) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringIPAddress(), terminator
 * included. */
#define VZ_IP_ADDRESS_TEXT_SIZE 16u
/** Six bytes as "00:11:22:AA:BB:CC"; a null address gives the empty text.
 * DECOD_OK always. */
VZ_API uint32_t decod_getStringMACAddress(char* text, uint32_t size, const uint8_t* address) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringMACAddress(), terminator
 * included. */
#define VZ_MAC_ADDRESS_TEXT_SIZE 18u
/** An 8-byte world-wide name as "0011-2233-4455-6677" (lower-case hex).
 * Result of the bounded formatting; a null name gives the empty text and
 * -1. */
VZ_API int decod_getStringWWN(char* text, uint32_t size, const uint8_t* name) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringWWN(), terminator
 * included. */
#define VZ_WWN_TEXT_SIZE 20u
/** A SAS address as "77-66-55-44-33-22-11-00", least significant byte
 * first: DECOD_OK, or DECOD_ERR_NULL_POINTER for a null text. */
VZ_API uint32_t decod_getStringSASAddress(char* text, uint32_t size, uint64_t address) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSASAddress(), terminator
 * included. */
#define VZ_SAS_ADDRESS_TEXT_SIZE 24u
/** Hex dump of a 256-byte vital product data page, 16 bytes a line, each
 * line opened by a line feed: 784 characters appended to the buffer's text,
 * so pass it holding the empty text (then VZ_VPD_TEXT_SIZE bytes hold it). Stops at the first part
 * that does not fit, leaving the empty text. Result of the bounded append
 * (0, 34 or 22); a null page gives 22 and writes nothing. */
VZ_API int decod_getStringVPD(char* text, uint32_t size, const uint8_t* page) VZ_NOEXCEPT;
/** Bytes that hold the text of decod_getStringVPD() written into a buffer
 * holding the empty text, terminator included. */
#define VZ_VPD_TEXT_SIZE 785u
/** A firmware revision "01.02.04.0003" from major, minor, patch and build
 * (in that order in the text). Result of the bounded formatting. */
VZ_API int decod_getStringFwRevision(char* text, uint32_t size, uint8_t major, uint8_t minor,
                                     uint32_t build, uint8_t patch) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFwRevision(), terminator
 * included. */
#define VZ_FW_REVISION_TEXT_SIZE 24u
/** As decod_getStringFwRevision() with the major number taken modulo 100;
 * for patch 0 the text ends "...00" without the build part. */
VZ_API int decod_getStringFwRevisionF2224(char* text, uint32_t size, uint8_t major, uint8_t minor,
                                          uint32_t build, uint8_t patch) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringFwRevisionF2224(),
 * terminator included. */
#define VZ_FW_REVISION_F2224_TEXT_SIZE 23u

/* Blank-padded identity fields trimmed into plain text: leading and trailing
 * blanks dropped, inner blanks kept, the field ending at its width or at a
 * zero byte. The output needs the field's width + 1 bytes; no size is
 * checked. A null field gives the empty text; a null text writes nothing. */

/** The 24-byte customer name field, trimmed. */
VZ_API void decod_getStringCustName(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringCustName() may take, terminator included: a
 * full customer name field. */
#define VZ_CUST_NAME_TEXT_SIZE 25u
/** The 24-byte drive serial number field, trimmed. */
VZ_API void decod_getStringPhyDrvSerialNo(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringPhyDrvSerialNo() may take, terminator
 * included: a full drive serial number field. */
#define VZ_PHYDRV_SERIAL_NO_TEXT_SIZE 25u
/** The 16-byte customer model field, trimmed. */
VZ_API void decod_getStringCustModel(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringCustModel() may take, terminator included:
 * a full customer model field. */
#define VZ_CUST_MODEL_TEXT_SIZE 17u
/** The 16-byte customer part number field, trimmed. */
VZ_API void decod_getStringCustPartNo(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringCustPartNo() may take, terminator included:
 * a full customer part number field. */
#define VZ_CUST_PART_NO_TEXT_SIZE 17u
/** The 16-byte customer serial number field, trimmed. */
VZ_API void decod_getStringCustSerialNo(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringCustSerialNo() may take, terminator
 * included: a full customer serial number field. */
#define VZ_CUST_SERIAL_NO_TEXT_SIZE 17u
/** The 8-byte customer revision field, trimmed. */
VZ_API void decod_getStringCustRev(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringCustRev() may take, terminator included: a
 * full customer revision field. */
#define VZ_CUST_REV_TEXT_SIZE 9u
/** The 8-byte drive firmware revision field, trimmed. */
VZ_API void decod_getStringPhyDrvFirmwareRev(char* text, const uint8_t* field) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringPhyDrvFirmwareRev() may take, terminator
 * included: a full drive firmware revision field. */
#define VZ_PHYDRV_FIRMWARE_REV_TEXT_SIZE 9u
/** A FRU information field of the given width, trimmed (width + 1 bytes). */
VZ_API void decod_getStringSATAFRUInfo(char* text, const uint8_t* field, uint32_t width) VZ_NOEXCEPT;
/** Copies exactly length bytes and a terminator (length + 1 bytes of room);
 * nothing trimmed. A null source or a length of 0 or below gives the empty
 * text; a null text writes nothing. */
VZ_API void decod_getStringAlias(char* text, const void* source, int32_t length) VZ_NOEXCEPT;

/** Compares two texts with ASCII letters upper-cased (other bytes as signed
 * values); a text that is a prefix of the other is the smaller. -1, 0 or 1;
 * a null text reads as the empty text. */
VZ_API int32_t decod_stringCompareNoCase(const char* a, const char* b) VZ_NOEXCEPT;
/** Reads the given number of hexadecimal characters in groups of 8, each
 * group stored as a 32-bit number in 4 bytes, least significant first (room
 * for 4 bytes per group, the last group may be shorter); only the given
 * characters are read. Writes (characters + 1) / 2 as the byte count.
 * DECOD_ERR_NULL_POINTER for a character that is not a hexadecimal digit
 * (nothing written) or a null output; a null hex text or 0 characters give
 * DECOD_OK and write nothing. */
VZ_API uint32_t decod_getBinaryFromString(uint8_t* bytes, uint16_t* byte_count, const char* hex,
                                          uint16_t characters) VZ_NOEXCEPT;
/** DECOD_OK for a name of letters, digits and "_" only, else (a null name
 * too) DECOD_ERR_INVALID_USERNAME. */
VZ_API uint32_t decod_validateStringUsername(const char* name) VZ_NOEXCEPT;
/** DECOD_OK for an alias of letters, digits, blanks and "_" that does not
 * start with a blank, else (a null alias too) DECOD_ERR_INVALID_ALIAS. */
VZ_API uint32_t decod_validateStringAlias(const char* alias) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
