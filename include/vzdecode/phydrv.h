/** @file
 * Physical drives: counting and locating their records and settings pages,
 * their operational status and configuration role, and the descriptive
 * texts of their speed, transfer modes, interface, type and model.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_PHYDRV_H
#define VZDECODE_PHYDRV_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** A record of the physical drive information buffer: u16 tag (the page
 * kind), u16 payload length, then the payload, which opens with the u16
 * drive id. The drive information record carries the u16 array id at
 * offset 6, the u16 sequence number in the array at offset 24, the u32
 * status word at offset 84, the u8 SATA link speed code at offset 89 and
 * the u16 interface (1 = SATA, 4 = SAS) at offset 102, all counted from the
 * tag. Pointers to it point into the caller's buffer. */
typedef struct PhyDrvInfo PhyDrvInfo;

/** A page of a physical drive settings buffer (pages 0, 1 and 3), at offset
 * 72 of the buffer; page 0 opens with the u16 drive id. */
typedef struct PhyDrvSettingsPage PhyDrvSettingsPage;

/** A drive's status list has room for four entries: state, activity,
 * further condition, and "Not usable" for an inaccessible drive. */
#define VZ_PD_STATUS_ENTRIES 4u

/* ---- records and pages ---------------------------------------------- */

/** Writes the number of drives into *count: the runs of consecutive records
 * carrying the same drive id, counted up to the first record that does not
 * end inside the data (a zero-length record belongs to the one before it).
 * DECOD_OK or the buffer checks' code. */
VZ_API uint32_t decod_getBufferCountPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/** Writes into *record the address of the tag header of the first record
 * with the tag whose drive id is at or above drive_id, searched up to the
 * first record that does not end inside the data; DECOD_ERR_PD_NOT_FOUND
 * when there is none. */
VZ_API uint32_t decod_locateBufferPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                             uint16_t drive_id, uint16_t tag,
                                             const PhyDrvInfo** record) VZ_NOEXCEPT;

/** The same search; the record found must carry exactly drive_id, else
 * DECOD_ERR_PD_NOT_FOUND (an id above 0xFFFF is never found). A found record
 * of a tag other than 0, 1 or 3 is refused with DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_locateBufferPhyDrvInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                    uint32_t drive_id, uint16_t tag,
                                                    const PhyDrvInfo** record) VZ_NOEXCEPT;

/** Writes into *page the settings page at offset 72 when the page code (u16
 * at offset 64) is 0 and the page's drive id equals drive_id;
 * DECOD_ERR_NOT_FOUND otherwise, and for data shorter than 10 bytes. */
VZ_API uint32_t decod_locatePDPage0Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;
/** Writes into *page the settings page at offset 72 when the page code (u16
 * at offset 64) is 1 (the drive id is not read); DECOD_ERR_NOT_FOUND
 * otherwise, and for data shorter than 10 bytes. */
VZ_API uint32_t decod_locatePDPage1Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;
/** Writes into *page the settings page at offset 72 when the page code (u16
 * at offset 64) is 3 (the drive id is not read); DECOD_ERR_NOT_FOUND
 * otherwise, and for data shorter than 10 bytes. */
VZ_API uint32_t decod_locatePDPage3Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;

/** Page 0, 1 or 3 as the three functions above; any other page code gives
 * DECOD_ERR_PD_SETTINGS_NOT_FOUND before the buffer is looked at. */
VZ_API uint32_t decod_locateBufferPhyDrvSettingsPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                        uint32_t drive_id, uint16_t page_code,
                                                        const PhyDrvSettingsPage** page) VZ_NOEXCEPT;

/* ---- status -------------------------------------------------------------
 * A physical drive status word: configuration in bits 0-7 (0 unconfigured,
 * 1 array member, 2 global spare, 4 dedicated spare, 8 stale configuration,
 * 16 pass-through), activity in bits 8-15, state in bits 24-31, flags PFA
 * 17, forced 18, temporarily offline 19, revertible 20, present 21,
 * accessible 22. */

/** Writes the drive's operational status into list (room for
 * VZ_PD_STATUS_ENTRIES codes): state, activity and condition, and "Not
 * usable" as a fourth entry for an inaccessible drive that does not show it
 * as its condition; *count becomes 3, or 4 when the fourth entry is used. A
 * null list or count is skipped. */
VZ_API void decod_getPhyDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) VZ_NOEXCEPT;

/** One status word (bounded copy; its result): the state, or for a drive
 * that is OK its activity, else its condition, else "Not usable" for an
 * inaccessible drive, else "OK". */
VZ_API int decod_getStringPhyDrvOpStatus(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvOpStatus(),
 * terminator included. */
#define VZ_PHYDRV_OP_STATUS_TEXT_SIZE 21u

/** All status words of decod_getPhyDrvOpStatus() joined by ", " by the
 * status-list join. */
VZ_API void decod_getStringPhyDrvOpStatusEx(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvOpStatusEx(),
 * terminator included. */
#define VZ_PHYDRV_OP_STATUS_EX_TEXT_SIZE 58u

/** A partner drive's status code as a word, 0 "Good" to 12 "Migrating",
 * 17 "Rebuilding Pause", 27 "Verifying Pause", else "Unknown" (bounded copy;
 * its result). */
VZ_API int decod_getStringPartnerPhyDrvOpStatus(char* text, uint32_t size, uint32_t code) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPartnerPhyDrvOpStatus(),
 * terminator included. */
#define VZ_PARTNER_PHYDRV_OP_STATUS_TEXT_SIZE 18u

/** The drive's configuration role from a drive information record:
 * "Unconfigured", "Array0 SeqNo1", "StaleConfig", "PassThru", "Global
 * Spare", "Dedicated Spare" or "Revert Global Spare", "Unknown"; "N/A" for a
 * drive that is present but not accessible. The spare texts are built in
 * parts and stop at the first that does not fit. Result of the last bounded
 * text operation; a null record gives 22. */
VZ_API int decod_getStringPhyDrvConfigStatus(char* text, uint32_t size, const PhyDrvInfo* record) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvConfigStatus(),
 * terminator included. */
#define VZ_PHYDRV_CONFIG_STATUS_TEXT_SIZE 23u

/** "unconfig" or "passthru" (only the first 8 characters compared, any case)
 * set the configuration byte of *status to unconfigured or pass-through,
 * the other bits kept. Any other keyword gives DECOD_ERR_NULL_POINTER and
 * leaves *status unchanged; so does a null status. */
VZ_API uint32_t decod_setPDConfigFlags(const char* keyword, uint32_t* status) VZ_NOEXCEPT;

/** 1 when the configuration byte is 0 (unconfigured). */
VZ_API uint8_t decod_isPhyDrvUnconfigured(int8_t configuration) VZ_NOEXCEPT;

/** 1 when the accessible bit (22) of the status word is set. */
VZ_API uint8_t decod_isPhyDrvAccessible(uint32_t status) VZ_NOEXCEPT;
/** 1 when the accessible bit (22) of the status word is set: the NAS logical
 * drive test reads the same bit. */
VZ_API uint8_t decod_isNASLD(uint32_t status) VZ_NOEXCEPT;

/** Whether the drive may go into a new array, checked in this order:
 * DECOD_ERR_PD_STALE_CONFIG, DECOD_ERR_PD_CONFIGURED (any configuration but
 * unconfigured), DECOD_ERR_PD_NOT_ACCESSIBLE, DECOD_ERR_PD_PFA, else
 * DECOD_OK. */
VZ_API uint32_t decod_checkPhyDrvForConfig(uint32_t status) VZ_NOEXCEPT;

/** "Controller <n>" (controller + 1) or, for 255, "All Controllers";
 * DECOD_OK always. */
VZ_API uint32_t decod_getStringPdVisibleToController(char* text, uint32_t size, uint8_t controller) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPdVisibleToController(),
 * terminator included. */
#define VZ_PD_VISIBLE_TO_CONTROLLER_TEXT_SIZE 16u

/** Which drives spin down: 1 "All drives", 2 "Spare drives only", else
 * "N/A"; DECOD_OK always. */
VZ_API uint32_t decod_getStringSpindownType(char* text, uint32_t size, uint8_t type) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSpindownType(),
 * terminator included. */
#define VZ_SPINDOWN_TYPE_TEXT_SIZE 18u

/* ---- descriptions ----------------------------------------------------- */

/** Writes the link speed of a keyword, "1.5gb" 1, "3gb" 2 or "auto" 0 (any
 * case), into *speed; DECOD_ERR_INVALID_KEYWORD for any other keyword, then
 * DECOD_ERR_NULL_POINTER for a null speed. */
VZ_API uint32_t decod_getPDSpeed(const char* keyword, uint8_t* speed) VZ_NOEXCEPT;
/** Writes the ATA transfer mode of a keyword, "UDMA0".."UDMA5" 0x40..0x45
 * or "MDMA0".."MDMA2" 0x20..0x22 (any case), into *mode;
 * DECOD_ERR_INVALID_KEYWORD for any other keyword, then
 * DECOD_ERR_NULL_POINTER for a null mode. */
VZ_API uint32_t decod_getPDTransferMode(const char* keyword, uint8_t* mode) VZ_NOEXCEPT;

/** The multiword DMA text when its code is not 0, else the Ultra DMA text.
 * Constant text. */
VZ_API const char* decod_getStringPDDMAMode(uint8_t multiword, uint8_t ultra) VZ_NOEXCEPT;
/** Ultra DMA mode code 1..6 as "UDMA0".."UDMA5"; "Not Selected" for 0 or an
 * unknown code. Constant text. */
VZ_API const char* decod_getStringPDUltraDMAMode(uint8_t ultra) VZ_NOEXCEPT;
/** Multiword DMA mode code 1..3 as "MDMA0".."MDMA2"; "Not Selected" for 0 or
 * an unknown code. Constant text. */
VZ_API const char* decod_getStringPDMultiDMAMode(uint8_t multiword) VZ_NOEXCEPT;

/** Command queuing: 0 "Not Supported", 1 "TCQ", 2 "NCQ", else "Unknown".
 * Constant text. */
VZ_API const char* decod_getStringPDCmdQueuingSupport(uint8_t code) VZ_NOEXCEPT;
/** 1 for TCQ (1) and NCQ (2). */
VZ_API uint8_t decod_isPDCmdQueuingSupported(uint8_t code) VZ_NOEXCEPT;

/** "Encl<e> Slot<s>" (the formatting's result), or "Unknown" when either is
 * 0xFFFF (the copy's result). */
VZ_API int decod_getStringPhyDrvLocation(char* text, uint32_t size, uint16_t enclosure, uint16_t slot) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvLocation(),
 * terminator included. */
#define VZ_PHYDRV_LOCATION_TEXT_SIZE 20u

/** "SAS" for drive type 4, else "SATA". Constant text. */
VZ_API const char* decod_getStringPhyDrvType(uint16_t drive_type) VZ_NOEXCEPT;

/** The drive type and device type words, such as "SAS Disk", "SATA CDROM"
 * or "SAS " for a device type without a word; the whole buffer is cleared
 * to zeros first and stays empty for a device type above 13. */
VZ_API void decod_getStringPhyDrvTypeEx_ts(char* text, uint32_t size, uint16_t drive_type,
                                           uint16_t device_type) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvTypeEx_ts(),
 * terminator included. */
#define VZ_PHYDRV_TYPE_EX_TEXT_SIZE 18u

/** "Not reported" for 0 and 0xFFFF; the highest ATA major version bit among
 * 14..4 as "ATA/ATAPI-<n>", bit 3 as "ATA-3"; else 3 "SPC", 4 "SPC-2",
 * 5 "SPC-3", or "SCSI <version>.<minor>". Always by bounded formatting (its
 * result). */
VZ_API int decod_getStringPhyDrvProtocolVersion(char* text, uint32_t size, uint16_t version,
                                                uint16_t minor) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvProtocolVersion(),
 * terminator included. */
#define VZ_PHYDRV_PROTOCOL_VERSION_TEXT_SIZE 17u

/** Interface and link speed from a drive information record: "SATA 3Gb/s"
 * (link codes 1-3), "Unknown (<code>)" for another SATA link code; for SAS,
 * from a second record with the link rate code at offset 36, "SAS 1.5Gb/s",
 * "SAS 3Gb/s" or "SAS unknown(<code>)"; "Unknown" for another interface, a
 * SAS drive without the second record (sas may be null) or a null drive.
 * Always by bounded formatting (its result). */
VZ_API int decod_getStringPhyDrvInterface(char* text, uint32_t size, const PhyDrvInfo* drive,
                                          const PhyDrvInfo* sas) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvInterface(),
 * terminator included. */
#define VZ_PHYDRV_INTERFACE_TEXT_SIZE 17u

/** Link speed code as text: SATA 1-3 and SAS 8-11, such as "3Gb/s" (the
 * copy's result); "Unknown (<code>)" for another code (the formatting's
 * result). */
VZ_API int decod_getStringPhyDrvSpeed(char* text, uint32_t size, uint8_t code) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringPhyDrvSpeed(), terminator
 * included. */
#define VZ_PHYDRV_SPEED_TEXT_SIZE 14u

/** The 40-byte model field without its leading and trailing blanks, ending
 * at a zero byte; text must have room for 41 bytes. A null model gives the
 * empty text; a null text writes nothing. */
VZ_API void decod_getStringPhyDrvModel(char* text, const char* model) VZ_NOEXCEPT;
/** Bytes the text of decod_getStringPhyDrvModel() may take, terminator
 * included: a full model field. */
#define VZ_PHYDRV_MODEL_TEXT_SIZE 41u

VZ_END_DECLS

#endif
