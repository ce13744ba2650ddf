#ifndef VZDECODE_ENCLOSURE_H
#define VZDECODE_ENCLOSURE_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- threshold file, sensors, summary, settings, FRUs and records ----- */

/* ---- batteries and UPS ---------------------------------------------- */

/** A battery backup unit's record. Read by byte offset: the u16 capacity at
 * 40 and the u8 cell type code at 47; it must hold at least
 * VZ_BATTERY_INFO_MIN_SIZE bytes. */
typedef struct BatteryInfo BatteryInfo;
/** Bytes of a BatteryInfo that the battery functions read. */
#define VZ_BATTERY_INFO_MIN_SIZE 48u

/** The controller's identity record. Read by byte offset: the u16 model code
 * at 304, whose high byte is the model family and low byte the revision; it
 * must hold at least VZ_CTRL_IDENTITY_MIN_SIZE bytes. */
typedef struct CtrlIdentityRecord CtrlIdentityRecord;
/** Bytes of a CtrlIdentityRecord that the battery functions read. */
#define VZ_CTRL_IDENTITY_MIN_SIZE 306u

/** The controller's memory record. Read by byte offset: the u16 memory speed
 * at 254 and the u32 memory size at 260; it must hold at least
 * VZ_CTRL_MEMORY_MIN_SIZE bytes. */
typedef struct CtrlMemoryRecord CtrlMemoryRecord;
/** Bytes of a CtrlMemoryRecord that the hold-time rule reads. */
#define VZ_CTRL_MEMORY_MIN_SIZE 264u

/** Bytes of a battery chemistry field: text, not necessarily terminated,
 * padded with bytes that are not printable. */
#define VZ_BATTERY_CHEMISTRY_SIZE 6u

/** A UPS status record of 96 bytes, packed from offset 64 of the UPS status
 * buffer. Read by byte offset: the operating state (bits 0-3 of the u8 at 0),
 * the power source (bits 0-1 of the u8 at 1), the factory date (u16 at 56)
 * and three readings (u16 at 72 and 78, u8 at 80). Pointers to it point into
 * the caller's buffer. */
typedef struct UpsStatus UpsStatus;
/** Size of a UPS status record. */
#define VZ_UPS_STATUS_SIZE 96u

/** The word of a battery status code: 0 "Charging", 1 "Discharging",
 * 2 "FullyCharged", 3 "Malfunction", 4 "Recondition", 5 "Shutdown"; any
 * other code "Unknown". */
VZ_API const char* decod_getStringBatteryStatus(uint8_t status) VZ_NOEXCEPT;

/** The manufacture date packed in the low 16 bits of `packed` (day in bits
 * 0-4, month in bits 5-8, year - 1980 in bits 9-15), as decod_getStringDate
 * writes it ("Mar 14, 2025"; "N/A" for month and day 0), and its result. */
VZ_API int decod_getStringBatteryDate(char* text, uint32_t size, uint32_t packed) VZ_NOEXCEPT;

/** The battery's serial number in decimal, or "N/A" on a controller of model
 * family 0x0200, whose batteries carry none. The result of the bounded
 * formatting (characters written, or -1) or of the bounded copy of "N/A"
 * (0, 34 or 22). A null controller record gives -1 and writes nothing. */
VZ_API int decod_getStringBatterySerialNum(char* text, uint32_t size, uint16_t serial,
                                           const CtrlIdentityRecord* ctrl) VZ_NOEXCEPT;

/** The chemistry field (VZ_BATTERY_CHEMISTRY_SIZE bytes) as text: its bytes
 * up to the last printable one (blank to tilde), stopping early at a zero
 * byte; "N/A" when it holds no printable byte. The result of the bounded
 * copy: 0, 34 (did not fit: empty text) or 22 (null text or field, or size
 * 0: nothing written). */
VZ_API int decod_getStringBatteryChemistryType(char* text, uint32_t size,
                                               const uint8_t* chemistry) VZ_NOEXCEPT;

/** The battery's cell type: code 2 "2-Cell", 4 "4-Cell", 17 "1-Cell", any
 * other "Unknown". DECOD_OK whether or not the text fitted (a text that does
 * not fit leaves the empty text); DECOD_ERR_NULL_POINTER for a null record,
 * nothing written. */
VZ_API uint32_t decod_getStringBatteryCellType(char* text, uint32_t size,
                                               const BatteryInfo* battery) VZ_NOEXCEPT;

/** Hours the battery holds the controller's cache: capacity x 72 divided by
 * a divisor that the controller's model family, revision, memory size and
 * memory speed select, rounded down. Writes the hours and gives DECOD_OK;
 * DECOD_ERR_NULL_POINTER, nothing written, when any pointer is null. */
VZ_API uint32_t decod_getNumberBatteryHoldTime(uint32_t* hours, const BatteryInfo* battery,
                                               const CtrlIdentityRecord* ctrl,
                                               const CtrlMemoryRecord* memory) VZ_NOEXCEPT;

/** The same hours as text: "0 hour", "1 hour", "72 hours". DECOD_OK whether
 * or not the text fitted; DECOD_ERR_NULL_POINTER, nothing written, when a
 * record is null. */
VZ_API uint32_t decod_getStringBatteryHoldTime(char* text, uint32_t size, const BatteryInfo* battery,
                                               const CtrlIdentityRecord* ctrl,
                                               const CtrlMemoryRecord* memory) VZ_NOEXCEPT;

/** Number of whole UPS status records: dataLength / 96, after the buffer
 * checks (null buffer or count: DECOD_ERR_NULL_POINTER; length below 64 or
 * below 64 + dataLength: DECOD_ERR_BUFFER_LENGTH). */
VZ_API uint32_t decod_getBufferCountUPSStatus(const ResponseBuffer* buffer, uint32_t length,
                                              uint32_t* count) VZ_NOEXCEPT;

/** The UPS status record at position `index` (from 0), at buffer offset
 * 64 + index x 96; DECOD_ERR_NOT_FOUND when it does not lie wholly inside the
 * data (no index wraps around). The buffer checks as for the count. */
VZ_API uint32_t decod_locateBufferUPSStatus(const ResponseBuffer* buffer, uint32_t length,
                                            uint32_t index, const UpsStatus** record) VZ_NOEXCEPT;

/** The UPS operating status: "OK", "Error" or "re-calibration" by the
 * operating state (any other state leaves the caller's text as it was);
 * "Critical" in its place when the u16 at 78 is at or above bits 16-23 of
 * `limits`, the u16 at 72 at or below bits 24-31 of `limits`, or the u8 at 80
 * at or below `limit`; for the states OK and re-calibration then ", On AC" or
 * ", On Battery" by the power source. A status word that does not fit leaves
 * the empty text and nothing is appended to it. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER for a null text or record (nothing written). */
VZ_API uint32_t decod_getStringUPSOpStatus(char* text, uint32_t size, const UpsStatus* ups,
                                           uint32_t limits, uint8_t limit) VZ_NOEXCEPT;

/** The UPS factory date (u16 at 56: day in bits 0-4, month in bits 5-8,
 * year - 2000 in bits 9-15) as "Feb 29, 2024" and DECOD_OK; a date that is
 * not a real calendar date gives "N/A" and DECOD_ERR_INVALID_DATE. Every
 * year divisible by 4 is a leap year. DECOD_ERR_NULL_POINTER for a null text
 * or record (nothing written). */
VZ_API uint32_t decod_getStringUPSFactoryDate(char* text, uint32_t size, const UpsStatus* ups) VZ_NOEXCEPT;

/** UPS detection keyword, whole word in any ASCII letter case: "auto" 0,
 * "enable" 1, "disable" 2. DECOD_OK with the mode written;
 * DECOD_ERR_INVALID_KEYWORD for any other (or a null) keyword and
 * DECOD_ERR_NULL_POINTER for a null mode, nothing written. */
VZ_API uint32_t decod_setCmdlineDetectionMode(const char* keyword, uint8_t* mode) VZ_NOEXCEPT;

/** UPS action keyword, whole word in any ASCII letter case: "none" 0,
 * "shutdown" 1. Results as for decod_setCmdlineDetectionMode. */
VZ_API uint32_t decod_setActionMode(const char* keyword, uint8_t* action) VZ_NOEXCEPT;

/** The UPS type: 0 "Unknown", 1 "USB connect UPS", 2 "SNMP connect UPS",
 * 3 "Serial connect UPS"; any other code "N/A". */
VZ_API const char* decod_getStringUPSType(int8_t code) VZ_NOEXCEPT;

/** The UPS detection mode: 0 "Auto", 1 "Enable", 2 "Disable"; any other
 * code "N/A". */
VZ_API const char* decod_getStringDetection(int8_t code) VZ_NOEXCEPT;

/** The UPS action: 0 "None", 1 "Shutdown subsystem"; any other code "N/A". */
VZ_API const char* decod_getStringAction(int8_t code) VZ_NOEXCEPT;

/** The power-supply arrangement of an enclosure: 1 "Single", 2 "Redundant",
 * 3 "RedundantGreen"; any other code "Unknown". */
VZ_API const char* decod_getStringPSUType(int8_t code) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
