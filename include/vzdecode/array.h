/* Disk arrays: configuration records and their entries, array status and
 * RAID rules, capacity and free fragments, size conversions, spares,
 * transitions and migration eligibility. */
#ifndef VZDECODE_ARRAY_H
#define VZDECODE_ARRAY_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* Records of the disk array buffers; pointers to them point into the
 * caller's buffer. All are read through byte offsets. */
typedef struct DiskArraySettings DiskArraySettings; /* u16 array id at 0, u16 E at 46 */
typedef struct ArrayInfo ArrayInfo;                 /* 184 bytes, u16 array id at 0 */
typedef struct DiskArrayCfg DiskArrayCfg;           /* head, P drive entries, L logical drive entries */
typedef struct CfgPhyDrvEntry CfgPhyDrvEntry;       /* 76 bytes */
typedef struct CfgLogDrvEntry CfgLogDrvEntry;       /* 208 bytes or more, axles from offset 136 */
typedef struct AxleEntry AxleEntry;                 /* 24-byte head, then C members of 48 bytes */
typedef struct SpareInfo SpareInfo;                 /* head, then the spare's drive entry */
typedef struct TransitionList TransitionList;       /* response buffer: u16 N at 64, entries from 72 */
typedef struct TransitionPhyDrvEntry TransitionPhyDrvEntry; /* 264 bytes */

/* The controller's limits: u16 maxArrayDrives at 12, maxFreeFragments at 14,
 * axleLimit at 16, maxParityAxleDrives at 18, maxRaid6AxleDrives at 20. */
typedef struct CtrlLimitsRecord CtrlLimitsRecord;

/* One free extent of a drive, in bytes from the start of its configurable
 * space. */
typedef struct FragmentEntry {
    uint64_t start;
    uint64_t size;
} FragmentEntry;

/* Caller-owned list of free extents in ascending order of start. The
 * library neither reads nor writes `reserved`. A caller whose controller
 * allows more than VZ_FRAGMENT_LIST_ENTRIES fragments (maxFreeFragments)
 * passes a larger block of the same layout. */
#define VZ_FRAGMENT_LIST_ENTRIES 32u
typedef struct FragmentList {
    uint32_t count;
    uint32_t reserved;
    FragmentEntry entries[VZ_FRAGMENT_LIST_ENTRIES];
} FragmentList;

/* ---- configuration records and their entries ---------------------------- */

/* First settings record whose array id is at or above the given id. */
VZ_API uint32_t decod_locateBufferDiskArraySettings(const ResponseBuffer* buffer, uint32_t length,
                                                    uint16_t array_id,
                                                    const DiskArraySettings** record) VZ_NOEXCEPT;
/* First array information record whose array id is at or above the given id. */
VZ_API uint32_t decod_locateBufferNextArrayInfo(const ResponseBuffer* buffer, uint32_t length,
                                                uint16_t array_id, const ArrayInfo** record) VZ_NOEXCEPT;
/* The ascending array ids of an array information buffer; always DECOD_OK.
 * `ids` holds at least dataLength / 184 elements. */
VZ_API uint32_t decod_getBufferCountArrayIDs(const ResponseBuffer* buffer, uint32_t length, uint32_t* count,
                                             uint32_t* ids) VZ_NOEXCEPT;

/* Whole configuration records, and the next one after a buffer offset (0 for
 * the first) with its size. */
VZ_API uint32_t decod_getBufferCountDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length,
                                                 uint32_t* count) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferNextDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length,
                                                   uint32_t previous, const DiskArrayCfg** record,
                                                   uint32_t* record_size) VZ_NOEXCEPT;

/* Entries of one configuration record, after an offset from the record start
 * (0 for the first); only entries wholly inside the record size. */
VZ_API uint32_t decod_locateBufferNextPhyDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                        uint32_t previous,
                                                        const CfgPhyDrvEntry** entry) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferNextLogDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                        uint32_t previous,
                                                        const CfgLogDrvEntry** entry) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferLogDrvInDaPrecise(const DiskArrayCfg* record, uint32_t record_size,
                                                    uint32_t logdrv_id, const CfgLogDrvEntry** entry) VZ_NOEXCEPT;
/* The axle of that index inside a logical drive entry. */
VZ_API uint32_t decod_locateBufferAxleInLogDrv(const CfgLogDrvEntry* entry, uint16_t axle_index,
                                               const AxleEntry** axle) VZ_NOEXCEPT;

/* ---- status ---------------------------------------------------------------- */

/* The array's state, activity and further condition; count is set to 3. */
VZ_API void decod_getDiskArrayOpStatus(const DiskArrayCfg* record, uint32_t record_size, uint16_t* list,
                                       uint32_t* count) VZ_NOEXCEPT;
/* One status word (bounded copy; the copy's result). */
VZ_API int decod_getStringDiskArrayOpStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                            uint32_t record_size) VZ_NOEXCEPT;
/* The whole status list joined by ", ". */
VZ_API void decod_getStringDiskArrayOpStatusEx(char* text, uint32_t size, const DiskArrayCfg* record,
                                               uint32_t record_size) VZ_NOEXCEPT;
/* The further condition alone: "Missing PD", "Missing Watermark", "PFA" or
 * "Unknown" (bounded copy; the copy's result). */
VZ_API int decod_getStringDiskArrayIncompleteArrayStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                                         uint32_t record_size) VZ_NOEXCEPT;

/* ---- RAID rules ------------------------------------------------------------ */

/* The RAID levels offered for a drive count; `levels` holds 10 entries. */
VZ_API void decod_getSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                         uint32_t drive_count, uint16_t* levels, uint32_t* count) VZ_NOEXCEPT;
VZ_API uint8_t decod_isSupportedRAIDLevel(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                          uint16_t level, uint32_t drive_count) VZ_NOEXCEPT;
/* Their short names separated by blanks, or "All". */
VZ_API void decod_getStringSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                               char* text, uint32_t size, uint32_t drive_count) VZ_NOEXCEPT;
VZ_API uint32_t decod_getAutoRaidLevelAndAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                              uint32_t drive_count, uint8_t* level, uint16_t* axles) VZ_NOEXCEPT;
VZ_API uint32_t decod_getAutoAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                  uint32_t drive_count, uint8_t level, uint16_t* axles) VZ_NOEXCEPT;
VZ_API uint16_t decod_getMinimumAxle(const CtrlLimitsRecord* limits, uint32_t drive_count, uint8_t level) VZ_NOEXCEPT;

VZ_API uint8_t decod_isR5and6AlgorithmApplicable(uint16_t level) VZ_NOEXCEPT;
VZ_API uint32_t decod_validateR5Algorithm(int8_t algorithm) VZ_NOEXCEPT;
VZ_API const char* decod_getStringR5Algorithm(uint8_t algorithm) VZ_NOEXCEPT;
VZ_API uint8_t decod_getNumberParityDrive(uint8_t level, uint8_t parity_count) VZ_NOEXCEPT;
VZ_API uint8_t decod_getTolerableNumDeadDrivesPerAxle(uint8_t level) VZ_NOEXCEPT;

/* ---- capacity and free space (bytes) ------------------------------------- */

VZ_API uint32_t decod_getDiskArrayPhysicalSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
VZ_API uint32_t decod_getDiskArrayConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
VZ_API uint32_t decod_getPartitionConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
VZ_API uint32_t decod_getPartitionMaxConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
VZ_API uint32_t decod_getDiskArrayPhyDrvFreeSize(const DiskArrayCfg* record, uint32_t record_size,
                                                 uint16_t phydrv_id, uint64_t* size) VZ_NOEXCEPT;
/* `fragments` has room for maxFreeFragments entries. */
VZ_API uint32_t decod_getDiskArrayFreeFragments(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                const DiskArrayCfg* record, uint32_t record_size,
                                                FragmentList* fragments) VZ_NOEXCEPT;
VZ_API uint32_t decod_getDiskArrayAvailableSize(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                const DiskArrayCfg* record, uint32_t record_size,
                                                uint64_t* size) VZ_NOEXCEPT;
VZ_API uint32_t decod_getDiskArrayMaxSupportedSize(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                   const DiskArrayCfg* record, uint32_t record_size,
                                                   uint64_t* size) VZ_NOEXCEPT;
/* Carves an extent (in blocks) out of the fragment that contains it. */
VZ_API uint32_t decod_breakFragments(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                     FragmentList* fragments, uint64_t first_block,
                                     uint64_t block_count) VZ_NOEXCEPT;
VZ_API void decod_removeFragment(FragmentList* fragments, uint32_t index) VZ_NOEXCEPT;

/* ---- size conversions (blocks; stripe size in KiB) ------------------------ */

VZ_API uint64_t decod_convertPhySizeToLogSize(uint64_t physical, uint16_t drives, uint16_t level, uint16_t axles,
                                              uint32_t stripe) VZ_NOEXCEPT;
VZ_API uint64_t decod_convertLogSizeToPhySize(uint64_t logical, uint16_t drives, uint16_t level, uint16_t axles,
                                              uint32_t stripe) VZ_NOEXCEPT;
VZ_API uint64_t decod_convertPartitionSizeToLogSize(uint64_t partition, uint16_t drives, uint16_t level,
                                                    uint16_t axles, uint32_t stripe) VZ_NOEXCEPT;
VZ_API uint64_t decod_convertLogSizeToPartitionSize(uint64_t logical, uint16_t drives, uint16_t level,
                                                    uint16_t axles, uint32_t stripe) VZ_NOEXCEPT;
VZ_API uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logical, uint16_t drives, uint16_t level,
                                                       uint16_t axles) VZ_NOEXCEPT;
VZ_API uint8_t decod_isValidAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits, uint16_t level,
                                 uint16_t axles, uint16_t drives) VZ_NOEXCEPT;

/* ---- spares, transitions, partners, migration ----------------------------- */

VZ_API uint32_t decod_getBufferCountSpareInfo(const ResponseBuffer* buffer, uint32_t length,
                                              uint32_t* count) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferNextSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t previous,
                                                const SpareInfo** record, uint32_t* record_size) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t spare_id,
                                            const SpareInfo** record, uint32_t* record_size) VZ_NOEXCEPT;
/* The next spare after the offset that serves the array: a global spare, or a
 * dedicated spare listing the array. */
VZ_API uint32_t decod_locateBufferNextSpareInfoOfArray(const ResponseBuffer* buffer, uint32_t length,
                                                       uint32_t previous, uint32_t array_id,
                                                       const SpareInfo** record,
                                                       uint32_t* record_size) VZ_NOEXCEPT;
VZ_API const char* decod_getStringSpareType(uint32_t type) VZ_NOEXCEPT;
VZ_API uint8_t decod_isSpareDedicated(uint32_t type) VZ_NOEXCEPT;
VZ_API uint8_t decod_isSpareTemporary(uint32_t flags) VZ_NOEXCEPT;

VZ_API uint32_t decod_getDANumOfTransitionPD(const TransitionList* list, uint32_t* count) VZ_NOEXCEPT;
VZ_API uint32_t decod_getNumOfInitiator(const TransitionList* list, uint32_t* count) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateDATransitionPD(const TransitionList* list, uint32_t index,
                                           const TransitionPhyDrvEntry** entry) VZ_NOEXCEPT;
VZ_API uint32_t decod_getNumOfMissingPD(const TransitionList* list) VZ_NOEXCEPT;
VZ_API uint32_t decod_getNumOfPartnerLD(const ResponseBuffer* buffer) VZ_NOEXCEPT;
VZ_API uint32_t decod_getNumOfPartnerPD(const ResponseBuffer* buffer) VZ_NOEXCEPT;

/* Why the array may not be migrated: up to five DECOD_ERR_MIG_... reasons,
 * or the single value 0 when it may. `reasons` holds 5 entries. */
VZ_API void decod_getMigrationEligibility(const DiskArrayCfg* record, uint32_t record_size, uint32_t* reasons,
                                          uint32_t* count, const CtrlCapabilityRecord* caps) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
