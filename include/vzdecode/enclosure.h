/** @file
 * Enclosures: the enclosure-information records and the models they
 * describe, the sensors of the status buffer (fans and blowers, power
 * supplies, temperatures, voltages, slots), the temperature threshold file of
 * the agent's settings directory, the enclosure's operational summary, its
 * temperature settings and FRU pages, batteries and their hold time, and UPS
 * records and modes. See vzdecode.h for the conventions every function
 * follows. */
#ifndef VZDECODE_ENCLOSURE_H
#define VZDECODE_ENCLOSURE_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- threshold file, sensors, summary, settings, FRUs and records ----- */

/** The enclosure information record, as located by
 * decod_locateBufferEnclInfo: u8 counts of fans (offset 0), PSUs (1), slots
 * (2), temperature sensors (4) and voltage sensors (8), the u8 length of the
 * record after its first 8 bytes (7), the u8 battery count (9), the u8
 * enclosure type (14) and id (15), the u8 FRU counts of controllers (16),
 * storage enclosure processors (17) and cooling units (18), the u8
 * FRU-locatable flag (19), the u16 controller type (28; its high byte is the
 * controller family), the u8 model variant (32) and the u8 PSU maker (37,
 * high four bits). A record occupies 8 + that length bytes, so it may end
 * before the later fields: each function reads only the fields it uses,
 * states how many of the record's first bytes that takes, and trusts the
 * caller to pass at least that many. */
typedef struct EnclInfo EnclInfo;

/** The enclosure status buffer: a response buffer whose data holds the fan,
 * PSU, slot, temperature, voltage and fan speed arrays sized by the
 * enclosure's counts, then six single values (thresholds, poll interval,
 * controller temperature). Readers take its length from the header's
 * dataLength and read only inside that data. */
typedef struct EnclStatus EnclStatus;

/** The enclosure settings record; bytes 8 to 23 hold eight pairs of
 * temperature thresholds (warning, critical), the only bytes read or
 * written. */
typedef struct EnclSettings EnclSettings;

/** The FRU information page: the data of a response buffer, opening with
 * the signature "QK". */
typedef struct FruInfo FruInfo;

/** The temperature threshold setting a caller edits: thresholds[0] and [1]
 * are the first pair (warning, critical), thresholds[2] and [3] the
 * enclosure temperature warning and critical thresholds that the summary
 * applies to the temperature sensors. */
typedef struct EnclTempSetting {
    uint8_t thresholds[4]; /**< warning, critical; enclosure warning, critical */
} EnclTempSetting;

/** The ranges within which a user may set the temperature thresholds, in
 * degrees Celsius; reserved is always 0. */
typedef struct TempSettingRange {
    uint32_t reserved;     /**< always 0 */
    uint8_t warning_low;   /**< lowest warning threshold */
    uint8_t warning_high;  /**< highest warning threshold */
    uint8_t critical_low;  /**< lowest critical threshold */
    uint8_t critical_high; /**< highest critical threshold */
} TempSettingRange;

/** FRU type code of a controller (decod_getMaxNumOfFrus, decod_getStringFruType). */
#define VZ_FRU_CONTROLLER 0u
/** FRU type code of a storage enclosure processor. */
#define VZ_FRU_SEP 1u
/** FRU type code of a battery backup unit. */
#define VZ_FRU_BATTERY 2u
/** FRU type code of a cooling unit. */
#define VZ_FRU_COOLING_UNIT 3u
/** FRU type code of a power supply unit. */
#define VZ_FRU_PSU 4u
/** FRU type code of a backplane. */
#define VZ_FRU_BACKPLANE 5u
/** FRU type code of a daughter card. */
#define VZ_FRU_DAUGHTER_CARD 6u

/** Location and thresholds of temperature sensor `index` from the file
 * thres.xml in the agent's settings directory (the environment variable
 * VZ_AGENT_SETTING_PATH, else the directory the library was built with, else
 * the current directory), read anew on every call and without a message to
 * standard error or to the host's XML error handlers. On DECOD_OK the location
 * is copied as far as it fits (never emptied) and the low bytes of the
 * sensor's warning and critical temperatures are written. Without a usable
 * entry for the model (no file, no regular file, a file that does not parse
 * or declares entities, a file larger than 1 MiB (1048576 bytes; a file of
 * exactly 1 MiB is read), a joined path longer than 259 characters, no
 * matching model element) the text is emptied, both thresholds become 99
 * and the result is DECOD_OK. DECOD_ERR_INVALID_PARAM for a null pointer or
 * a size of 0; DECOD_ERR_OUT_OF_RANGE for an index not below the model's
 * sensor count; DECOD_ERR_XML when the model's entry is malformed (outputs
 * untouched, so pass the buffer holding the empty text). At most 32 sensors
 * are kept; later ones are still checked. Reads the first 38 bytes of the
 * record (type, controller type, PSU maker). */
VZ_API uint32_t decod_getEnclTempSensorLocation2(const EnclInfo* info, char* text, uint32_t size, uint8_t index,
                                                 uint8_t* warning, uint8_t* critical) VZ_NOEXCEPT;

/** Built-in location text and threshold of temperature sensor `index`. The
 * threshold is 80 for controller families 0x07 and 0x08, else 95, unless the
 * model's row gives one; the text is written by bounded copy or formatting,
 * or not at all for a sensor the model does not name (pass the buffer
 * holding the empty text). DECOD_OK, or DECOD_ERR_NULL_POINTER (nothing
 * written) for a null pointer. Reads the first 33 bytes of the record. */
VZ_API uint32_t decod_getEnclTempSensorLocation(const EnclInfo* info, char* text, uint32_t size, uint8_t index,
                                                uint8_t* threshold) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getEnclTempSensorLocation(),
 * terminator included (the built-in locations). */
#define VZ_ENCL_TEMP_SENSOR_LOCATION_TEXT_SIZE 11u

/** Writes the temperature sensor count. DECOD_OK, or DECOD_ERR_NULL_POINTER.
 * Reads the first 5 bytes of the record. */
VZ_API uint32_t decod_getEnclNumTempSensor(const EnclInfo* info, uint8_t* count) VZ_NOEXCEPT;

/** Writes the model's temperature setting ranges. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER. Reads the first 30 bytes of the record. */
VZ_API uint32_t decod_getEnclTemperatureSettingRange(const EnclInfo* info, TempSettingRange* range) VZ_NOEXCEPT;

/** Number of FRUs of a type (VZ_FRU_*): the record's counts, 1 backplane, 0
 * daughter cards. DECOD_ERR_INVALID_FRU_TYPE for a type above 6,
 * DECOD_ERR_NULL_POINTER for a null count (or a null record where a count
 * is read); the count is written only on DECOD_OK. Reads the one count byte
 * of the type, so the first 17 bytes of the record for controllers, 18 for
 * storage enclosure processors, 10 for batteries, 19 for cooling units and
 * 2 for PSUs; none for backplanes and daughter cards. */
VZ_API uint32_t decod_getMaxNumOfFrus(const EnclInfo* info, uint8_t type, uint8_t* count) VZ_NOEXCEPT;

/** Writes the record's FRU-locatable flag as it is. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER. Reads the first 20 bytes of the record. */
VZ_API uint32_t decod_getEnclFRULocatable(const EnclInfo* info, uint8_t* flag) VZ_NOEXCEPT;

/** Writes the fan count and the number of blowers among them (0 or 2, by
 * enclosure type). DECOD_OK, or DECOD_ERR_NULL_POINTER. Reads the first 15
 * bytes of the record. */
VZ_API uint32_t decod_getEnclNumFan(const EnclInfo* info, uint8_t* fans, uint8_t* blowers) VZ_NOEXCEPT;

/** Writes the number of fans each PSU carries and, for models that have
 * one, the PSU fans' minimum speed in revolutions per minute (left as it was
 * otherwise). DECOD_OK, or DECOD_ERR_NULL_POINTER. Reads the first 30 bytes
 * of the record. */
VZ_API uint32_t decod_getEnclNumFanPerPSU(const EnclInfo* info, uint8_t* fans_per_psu,
                                          uint32_t* minimum_speed) VZ_NOEXCEPT;

/** The fan's id: its index (the record is not read). */
VZ_API uint8_t decod_getEnclFanId(const EnclInfo* info, uint8_t index) VZ_NOEXCEPT;

/** Status byte of fan `index` (0 functional, 1 malfunction, 2 not
 * installed); 0 when it lies outside the status data or status is null.
 * The record is not read. */
VZ_API uint8_t decod_getEnclFanStatus(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** Speed of fan `index` in revolutions per minute by the model's formula; 0
 * without a reading (raw 0 or 0xFF), for a model without a formula, for a
 * reading outside the status data or for a null pointer. Reads the first 15
 * bytes of the record. */
VZ_API uint32_t decod_getEnclFanSpeed(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** Word of a fan status; a status outside 0-2 on a PSU that is powered off
 * (PSU status 0x01 or 0x11) is "Off", otherwise "Unknown". */
VZ_API const char* decod_getStringFanStatus(uint8_t status, uint8_t psu_status) VZ_NOEXCEPT;

/** Writes the blower's number (index + 1) and 1 into *second (the record is
 * not read). DECOD_OK, or DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_getEnclBlowerIndex(const EnclInfo* info, uint8_t index, uint8_t* number,
                                         uint8_t* second) VZ_NOEXCEPT;

/** Writes the blower's id (its index) and its minimum speed by controller
 * type. DECOD_OK, or DECOD_ERR_NULL_POINTER. Reads the first 30 bytes of the
 * record. */
VZ_API uint32_t decod_getEnclBlowerId(const EnclInfo* info, uint8_t index, uint8_t* id,
                                      uint32_t* minimum_speed) VZ_NOEXCEPT;

/** Location of blower `index` by model, "Unknown" past the model's last,
 * copied as far as it fits in size - 1 characters (never emptied; nothing
 * written for a size of 0). DECOD_OK, or DECOD_ERR_NULL_POINTER (nothing
 * written). Reads the first 30 bytes of the record. */
VZ_API uint32_t decod_getEnclBlowerLocation(const EnclInfo* info, uint8_t index, char* text,
                                            uint32_t size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getEnclBlowerLocation(),
 * terminator included, so that no location is cut. */
#define VZ_ENCL_BLOWER_LOCATION_TEXT_SIZE 15u

/** Word of a blower status: "Functional", "Malfunction", "Not Installed",
 * else "Unknown". */
VZ_API const char* decod_getStringBlowerStatus(uint8_t status) VZ_NOEXCEPT;

/** Status code of PSU `index`; 0 outside the status data or for a null
 * pointer. Reads the first 9 bytes of the record (its counts). */
VZ_API uint8_t decod_getEnclPsuStatus(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** Word of a PSU status code, "Unknown" for a code without one. */
VZ_API const char* decod_getStringPsuStatus(uint8_t status) VZ_NOEXCEPT;

/** Slot-location byte `index`; 0 outside the status data or for a null
 * pointer. Reads the first 9 bytes of the record. */
VZ_API uint8_t decod_getEnclSlotLocation(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** Temperature of sensor `index` in degrees Celsius; 0 outside the status
 * data or for a null pointer. Reads the first 9 bytes of the record. */
VZ_API uint8_t decod_getEnclTemperature(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** 1 when temperature sensor `index` is to be counted, 0 when it is absent:
 * sensor 1 of a 'W' enclosure with controller type 0x0805 or an 'h' with
 * 0x0F0F on a host with one processor package (a topology that cannot be
 * read counts the sensor). 0 for a null record. The status is not read;
 * reads the first 30 bytes of the record. */
VZ_API uint8_t decod_getEnclTemperatueStatus(const EnclInfo* info, uint8_t index,
                                             const EnclStatus* status) VZ_NOEXCEPT;

/** Writes "<C>C/<F>F" (Fahrenheit truncated), "N/A" for 0 degrees, or "Not
 * present" when present is 0; bounded, nothing written for a null text. */
VZ_API void decod_getStringTemperature(char* text, uint32_t size, uint8_t celsius, uint8_t present) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringTemperature(), terminator
 * included. */
#define VZ_TEMPERATURE_TEXT_SIZE 12u

/** "normal" below the warning threshold, "warning" below the critical one,
 * else "critical". */
VZ_API const char* decod_getStringTemperaturStatus(uint8_t temperature, uint8_t warning,
                                                   uint8_t critical) VZ_NOEXCEPT;

/** The six single values after the status arrays: enclosure temperature
 * warning and critical thresholds, poll interval, controller temperature and
 * its warning and critical thresholds. Each is 0 when it lies outside the
 * status data or a pointer is null. Each reads the first 9 bytes of the
 * record. */
VZ_API uint8_t decod_getEnclTempThWarning(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;
/** See decod_getEnclTempThWarning. */
VZ_API uint8_t decod_getEnclTempThCritical(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;
/** See decod_getEnclTempThWarning. */
VZ_API uint8_t decod_getEnclPollInterval(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;
/** See decod_getEnclTempThWarning. */
VZ_API uint8_t decod_getEnclCtrlTemp(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;
/** See decod_getEnclTempThWarning. */
VZ_API uint8_t decod_getEnclCtrlTempThWarning(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;
/** See decod_getEnclTempThWarning. */
VZ_API uint8_t decod_getEnclCtrlTempThCritical(const EnclInfo* info, const EnclStatus* status) VZ_NOEXCEPT;

/** Reading of voltage sensor `index` (u16, low byte first); 0 when it does
 * not lie wholly inside the status data or a pointer is null. Reads the
 * first 9 bytes of the record. */
VZ_API uint16_t decod_getEnclVoltage(const EnclInfo* info, uint8_t index, const EnclStatus* status) VZ_NOEXCEPT;

/** Writes a reading as whole volts (high byte) and hundredths (low byte):
 * "12.50V", "5V" for a low byte of 0, "Not present" for 0, whatever the
 * model's own encoding; bounded, nothing written for a null text. */
VZ_API void decod_getStringVoltage(char* text, uint32_t size, uint16_t reading) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringVoltage(), terminator
 * included. */
#define VZ_VOLTAGE_TEXT_SIZE 12u

/** Location, nominal voltage and healthy range texts of voltage sensor
 * `index` by model; "ERR" (or the model's own fallback) past its sensors;
 * bounded copy, nothing written for a null text or record. Each reads the
 * first 33 bytes of the record. */
VZ_API void decod_getStringVoltageSensorLocation(char* text, uint32_t size, const EnclInfo* info,
                                                 uint8_t index) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringVoltageSensorLocation(),
 * terminator included. */
#define VZ_VOLTAGE_SENSOR_LOCATION_TEXT_SIZE 11u
/** See decod_getStringVoltageSensorLocation. */
VZ_API void decod_getStringVoltageSensorType(char* text, uint32_t size, const EnclInfo* info,
                                             uint8_t index) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringVoltageSensorType(),
 * terminator included. */
#define VZ_VOLTAGE_SENSOR_TYPE_TEXT_SIZE 6u
/** See decod_getStringVoltageSensorLocation. */
VZ_API void decod_getStringVoltageHealthyThreshold(char* text, uint32_t size, const EnclInfo* info,
                                                   uint8_t index) VZ_NOEXCEPT;
/** Bytes that hold the longest text of
 * decod_getStringVoltageHealthyThreshold(), terminator included. */
#define VZ_VOLTAGE_HEALTHY_THRESHOLD_TEXT_SIZE 16u

/** The storage enclosure processor's firmware is never read from flash
 * here: always 0. */
VZ_API uint8_t decod_isSEPFromFlash(void) VZ_NOEXCEPT;
/** The same function under a second name: always 0. */
VZ_API uint8_t decod_isSEPVersionSupported(void) VZ_NOEXCEPT;

/** Condenses the enclosure's PSUs, fans, blowers, temperature and voltage
 * sensors and batteries (status codes 3 and 5 are critical) into a state
 * word ("OK", "Degraded", "Critical", "N/A" for enclosure types without a
 * summary) and a detail line such as "1 PSU(s) critical; 2 fan(s)
 * critical". setting is the EnclTempSetting thresholds (bytes 2 and 3 are
 * applied). Only entries inside the status data are read; blowers are
 * counted only among the fans that exist. DECOD_ERR_SHORT_BUFFER (nothing
 * written) when detail_size is below 256; DECOD_ERR_NULL_POINTER (nothing
 * written) for a null record, status, setting or text, or a null battery
 * array with a nonzero count. Reads the first 33 bytes of the record. */
VZ_API uint32_t decod_getEnclosureOpStatus(const EnclInfo* info, const EnclStatus* status, const uint8_t* setting,
                                           char* state, uint32_t state_size, char* detail, uint16_t detail_size,
                                           uint8_t battery_count, const uint8_t* battery_status) VZ_NOEXCEPT;

/** Counts the enclosure information records: records of 8 + byte 7 bytes,
 * walked up to the header's recordsLength bounded by dataLength; a record
 * whose 8-byte head starts there counts (even when it ends beyond), a head
 * that does not lie inside the data ends the walk. Shared buffer checks;
 * the count is written on DECOD_OK. */
VZ_API uint32_t decod_getBufferCountEnclInfo(const ResponseBuffer* buffer, uint32_t length,
                                             uint32_t* count) VZ_NOEXCEPT;

/** The first record that lies wholly inside the records (and the data) and
 * whose enclosure id (byte 15) is at or above `id`; a record of fewer than
 * 16 bytes has no id and never matches. DECOD_ERR_NOT_FOUND when there is
 * none; shared buffer checks, DECOD_ERR_NULL_POINTER for a null output. */
VZ_API uint32_t decod_locateBufferEnclInfo(const ResponseBuffer* buffer, uint32_t length, uint8_t id,
                                           const EnclInfo** record) VZ_NOEXCEPT;

/** Reads the threshold setting from the settings record by model; on
 * controller family 0x05 only thresholds[2] and [3] are written (from pair
 * 0). DECOD_OK, or DECOD_ERR_NULL_POINTER (nothing written). Reads the
 * first 30 bytes of the record. */
VZ_API uint32_t decod_getEnclSetting(EnclTempSetting* setting, const EnclSettings* settings,
                                     const EnclInfo* info) VZ_NOEXCEPT;

/** Writes the setting's two pairs into the eight threshold pairs of the
 * settings record in the model's pattern. DECOD_ERR_NOT_SUPPORTED (nothing
 * written) for a model whose settings cannot be set,
 * DECOD_ERR_NULL_POINTER for a null pointer. Reads the first 30 bytes of the
 * record. */
VZ_API uint32_t decod_setEnclSetting(const EnclTempSetting* setting, EnclSettings* settings,
                                     const EnclInfo* info) VZ_NOEXCEPT;

/** The FRU page at the buffer's data when it opens with "QK". The address
 * is written also when dataLength is below 256, and the result is then
 * DECOD_ERR_BUFFER_LENGTH; without the signature, or for a null buffer,
 * DECOD_ERR_BUFFER_LENGTH with nothing written. DECOD_ERR_NULL_POINTER for
 * a null output. The buffer is trusted to hold its header and signature. */
VZ_API uint32_t decod_locateFruInfo(const ResponseBuffer* buffer, const FruInfo** page) VZ_NOEXCEPT;

/** Word of a FRU type code, "Unknown" for a code above 6. */
VZ_API const char* decod_getStringFruType(uint16_t type) VZ_NOEXCEPT;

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
/** Bytes that hold the longest text of decod_getStringBatteryDate(), terminator
 * included. */
#define VZ_BATTERY_DATE_TEXT_SIZE 19u

/** The battery's serial number in decimal, or "N/A" on a controller of model
 * family 0x0200, whose batteries carry none. The result of the bounded
 * formatting (characters written, or -1) or of the bounded copy of "N/A"
 * (0, 34 or 22). A null controller record gives -1 and writes nothing. */
VZ_API int decod_getStringBatterySerialNum(char* text, uint32_t size, uint16_t serial,
                                           const CtrlIdentityRecord* ctrl) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringBatterySerialNum(),
 * terminator included. */
#define VZ_BATTERY_SERIAL_NUM_TEXT_SIZE 6u

/** The chemistry field (VZ_BATTERY_CHEMISTRY_SIZE bytes) as text: its bytes
 * up to the last printable one (blank to tilde), stopping early at a zero
 * byte; "N/A" when it holds no printable byte. The result of the bounded
 * copy: 0, 34 (did not fit: empty text) or 22 (null text or field, or size
 * 0: nothing written). */
VZ_API int decod_getStringBatteryChemistryType(char* text, uint32_t size,
                                               const uint8_t* chemistry) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringBatteryChemistryType(),
 * terminator included. */
#define VZ_BATTERY_CHEMISTRY_TYPE_TEXT_SIZE 7u

/** The battery's cell type: code 2 "2-Cell", 4 "4-Cell", 17 "1-Cell", any
 * other "Unknown". DECOD_OK whether or not the text fitted (a text that does
 * not fit leaves the empty text); DECOD_ERR_NULL_POINTER for a null record,
 * nothing written. */
VZ_API uint32_t decod_getStringBatteryCellType(char* text, uint32_t size,
                                               const BatteryInfo* battery) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringBatteryCellType(),
 * terminator included. */
#define VZ_BATTERY_CELL_TYPE_TEXT_SIZE 8u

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
/** Bytes that hold the longest text of decod_getStringBatteryHoldTime(),
 * terminator included. */
#define VZ_BATTERY_HOLD_TIME_TEXT_SIZE 12u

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
 * operating state (any other state leaves the caller's text as it was, so
 * pass the buffer holding the empty text);
 * "Critical" in its place when the u16 at 78 is at or above bits 16-23 of
 * `limits`, the u16 at 72 at or below bits 24-31 of `limits`, or the u8 at 80
 * at or below `limit`; for the states OK and re-calibration then ", On AC" or
 * ", On Battery" by the power source. A status word that does not fit leaves
 * the empty text and nothing is appended to it. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER for a null text or record (nothing written). */
VZ_API uint32_t decod_getStringUPSOpStatus(char* text, uint32_t size, const UpsStatus* ups,
                                           uint32_t limits, uint8_t limit) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringUPSOpStatus(), terminator
 * included. */
#define VZ_UPS_OP_STATUS_TEXT_SIZE 27u

/** The UPS factory date (u16 at 56: day in bits 0-4, month in bits 5-8,
 * year - 2000 in bits 9-15) as "Feb 29, 2024" and DECOD_OK; a date that is
 * not a real calendar date gives "N/A" and DECOD_ERR_INVALID_DATE. Every
 * year divisible by 4 is a leap year. DECOD_ERR_NULL_POINTER for a null text
 * or record (nothing written). */
VZ_API uint32_t decod_getStringUPSFactoryDate(char* text, uint32_t size, const UpsStatus* ups) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringUPSFactoryDate(),
 * terminator included. */
#define VZ_UPS_FACTORY_DATE_TEXT_SIZE 13u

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
