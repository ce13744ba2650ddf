/* Physical drives: counting and locating their records and settings pages,
 * their operational status and configuration role, and the descriptive
 * texts of their speed, transfer modes, interface, type and model. */
#ifndef VZDECODE_PHYDRV_H
#define VZDECODE_PHYDRV_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* A record of the physical drive information buffer: u16 tag (the page
 * kind), u16 payload length, then the payload, which opens with the u16
 * drive id. The drive information record carries the u16 array id at
 * offset 6, the u16 sequence number in the array at offset 24, the u32
 * status word at offset 84, the u8 SATA link speed code at offset 89 and
 * the u16 interface (1 = SATA, 4 = SAS) at offset 102, all counted from the
 * tag. Pointers to it point into the caller's buffer. */
typedef struct PhyDrvInfo PhyDrvInfo;

/* A page of a physical drive settings buffer (pages 0, 1 and 3), at offset
 * 72 of the buffer; page 0 opens with the u16 drive id. */
typedef struct PhyDrvSettingsPage PhyDrvSettingsPage;

/* A drive's status list has room for four entries: state, activity,
 * further condition, and "Not usable" for an inaccessible drive. */
#define VZ_PD_STATUS_ENTRIES 4u

/* ---- records and pages ---------------------------------------------- */

/* Number of drives: runs of consecutive records carrying the same drive id;
 * only records that end inside the data count. */
VZ_API uint32_t decod_getBufferCountPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                               uint32_t* count) VZ_NOEXCEPT;

/* First whole record with the tag whose drive id is at or above the given
 * id; DECOD_ERR_PD_NOT_FOUND when there is none. */
VZ_API uint32_t decod_locateBufferPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length,
                                             uint16_t drive_id, uint16_t tag,
                                             const PhyDrvInfo** record) VZ_NOEXCEPT;

/* The same search; the record's id must then equal the given id, else
 * DECOD_ERR_PD_NOT_FOUND. A found record of a tag other than 0, 1 or 3 is
 * refused with DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_locateBufferPhyDrvInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                    uint32_t drive_id, uint16_t tag,
                                                    const PhyDrvInfo** record) VZ_NOEXCEPT;

/* The settings page at offset 72 when the page code at offset 64 is 0 and
 * the page's drive id equals the given id (page 0), or when the code is 1
 * or 3 (the id is not read); DECOD_ERR_NOT_FOUND otherwise. */
VZ_API uint32_t decod_locatePDPage0Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;
VZ_API uint32_t decod_locatePDPage1Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;
VZ_API uint32_t decod_locatePDPage3Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                            const PhyDrvSettingsPage** page) VZ_NOEXCEPT;

/* Page 0, 1 or 3 as the three functions above; any other page number gives
 * DECOD_ERR_PD_SETTINGS_NOT_FOUND before the buffer is looked at. */
VZ_API uint32_t decod_locateBufferPhyDrvSettingsPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                        uint32_t drive_id, uint16_t page_code,
                                                        const PhyDrvSettingsPage** page) VZ_NOEXCEPT;

/* ---- status ----------------------------------------------------------- */

/* Fills list (room for VZ_PD_STATUS_ENTRIES codes) with the drive's
 * operational status and sets *count to 3, or 4 when the fourth entry is
 * used. */
VZ_API void decod_getPhyDrvOpStatus(uint32_t status, uint16_t* list, uint32_t* count) VZ_NOEXCEPT;

/* One status word (bounded copy; its result): the state, or for a drive
 * that is OK its first activity or condition. */
VZ_API int decod_getStringPhyDrvOpStatus(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;

/* All status words joined by ", ". */
VZ_API void decod_getStringPhyDrvOpStatusEx(char* text, uint32_t size, uint32_t status) VZ_NOEXCEPT;

/* Status word of a partner drive code (bounded copy; its result). */
VZ_API int decod_getStringPartnerPhyDrvOpStatus(char* text, uint32_t size, uint32_t code) VZ_NOEXCEPT;

/* The drive's configuration role from a drive information record, such as
 * "Array0 SeqNo1" or "Global Spare"; the result of the last bounded text
 * operation. */
VZ_API int decod_getStringPhyDrvConfigStatus(char* text, uint32_t size, const PhyDrvInfo* record) VZ_NOEXCEPT;

/* "unconfig" or "passthru" (the first 8 characters, any case) set the
 * configuration byte of *status to unconfigured or pass-through; any other
 * keyword gives DECOD_ERR_NULL_POINTER and leaves *status unchanged. */
VZ_API uint32_t decod_setPDConfigFlags(const char* keyword, uint32_t* status) VZ_NOEXCEPT;

/* 1 when the configuration byte is 0 (unconfigured). */
VZ_API uint8_t decod_isPhyDrvUnconfigured(int8_t configuration) VZ_NOEXCEPT;

/* 1 when the accessible bit (22) of the status word is set. */
VZ_API uint8_t decod_isPhyDrvAccessible(uint32_t status) VZ_NOEXCEPT;
VZ_API uint8_t decod_isNASLD(uint32_t status) VZ_NOEXCEPT;

/* Whether the drive may go into a new array: DECOD_OK, or
 * DECOD_ERR_PD_STALE_CONFIG, DECOD_ERR_PD_CONFIGURED,
 * DECOD_ERR_PD_NOT_ACCESSIBLE or DECOD_ERR_PD_PFA. */
VZ_API uint32_t decod_checkPhyDrvForConfig(uint32_t status) VZ_NOEXCEPT;

/* "Controller <n>" (controller + 1) or, for 255, "All Controllers";
 * always DECOD_OK. */
VZ_API uint32_t decod_getStringPdVisibleToController(char* text, uint32_t size, uint8_t controller) VZ_NOEXCEPT;

/* Which drives spin down: "All drives", "Spare drives only" or "N/A";
 * always DECOD_OK. */
VZ_API uint32_t decod_getStringSpindownType(char* text, uint32_t size, uint8_t type) VZ_NOEXCEPT;

/* ---- descriptions ----------------------------------------------------- */

/* Link speed keyword "1.5gb", "3gb" or "auto" (any case), and transfer mode
 * keyword "UDMA0".."UDMA5" or "MDMA0".."MDMA2"; DECOD_ERR_INVALID_KEYWORD
 * for any other. */
VZ_API uint32_t decod_getPDSpeed(const char* keyword, uint8_t* speed) VZ_NOEXCEPT;
VZ_API uint32_t decod_getPDTransferMode(const char* keyword, uint8_t* mode) VZ_NOEXCEPT;

/* DMA mode texts: the multiword text when its code is not 0, else the Ultra
 * DMA text; "Not Selected" for 0 or an unknown code. Constant text. */
VZ_API const char* decod_getStringPDDMAMode(uint8_t multiword, uint8_t ultra) VZ_NOEXCEPT;
VZ_API const char* decod_getStringPDUltraDMAMode(uint8_t ultra) VZ_NOEXCEPT;
VZ_API const char* decod_getStringPDMultiDMAMode(uint8_t multiword) VZ_NOEXCEPT;

/* Command queuing: "Not Supported", "TCQ", "NCQ" or "Unknown"; the truth
 * test is 1 for TCQ and NCQ. */
VZ_API const char* decod_getStringPDCmdQueuingSupport(uint8_t code) VZ_NOEXCEPT;
VZ_API uint8_t decod_isPDCmdQueuingSupported(uint8_t code) VZ_NOEXCEPT;

/* "Encl<e> Slot<s>", or "Unknown" when either is 0xFFFF. */
VZ_API int decod_getStringPhyDrvLocation(char* text, uint32_t size, uint16_t enclosure, uint16_t slot) VZ_NOEXCEPT;

/* "SAS" for drive type 4, else "SATA". Constant text. */
VZ_API const char* decod_getStringPhyDrvType(uint16_t drive_type) VZ_NOEXCEPT;

/* The drive type and device type words, such as "SAS Disk"; the buffer is
 * cleared to zeros first and stays empty for a device type above 13. */
VZ_API void decod_getStringPhyDrvTypeEx_ts(char* text, uint32_t size, uint16_t drive_type,
                                           uint16_t device_type) VZ_NOEXCEPT;

/* "ATA/ATAPI-<n>", "ATA-3", "SPC", "SPC-2", "SPC-3", "SCSI <v>.<m>" or
 * "Not reported". */
VZ_API int decod_getStringPhyDrvProtocolVersion(char* text, uint32_t size, uint16_t version,
                                                uint16_t minor) VZ_NOEXCEPT;

/* Interface and link speed from a drive information record and, for SAS,
 * a second record with the link rate code at offset 36 (may be null). */
VZ_API int decod_getStringPhyDrvInterface(char* text, uint32_t size, const PhyDrvInfo* drive,
                                          const PhyDrvInfo* sas) VZ_NOEXCEPT;

/* Link speed code as text, such as "3Gb/s". */
VZ_API int decod_getStringPhyDrvSpeed(char* text, uint32_t size, uint8_t code) VZ_NOEXCEPT;

/* The 40-byte model field without its leading and trailing spaces; text
 * must have room for 41 bytes. */
VZ_API void decod_getStringPhyDrvModel(char* text, const char* model) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
