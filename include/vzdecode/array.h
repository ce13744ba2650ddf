/** @file
 * Disk arrays: configuration records and their entries, array status and
 * RAID rules, capacity and free fragments, size conversions, spares,
 * transitions and migration eligibility.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_ARRAY_H
#define VZDECODE_ARRAY_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* Records of the disk array buffers; pointers to them point into the
 * caller's buffer. All are read through byte offsets. Sizes in the records
 * are counts of 512-byte blocks. */

/** A disk array settings record: u16 array id at 0, u16 extension count E at
 * 46; 112 bytes, or 108 + 4 E bytes when E is not 0. */
typedef struct DiskArraySettings DiskArraySettings;
/** An array information record: 184 bytes, u16 array id at 0. */
typedef struct ArrayInfo ArrayInfo;
/** A disk array configuration record: a head (u16 logical drive count L at
 * 34, u16 drive count P at 36, u32 array status word at 44, u32 extension
 * count K at 48; 120 bytes, or 116 + 4 K), then P drive entries, then L
 * logical drive entries. */
typedef struct DiskArrayCfg DiskArrayCfg;
/** A drive entry of a configuration record: 76 bytes; u16 drive id at 0,
 * u32 status word at 24, u64 physical and configurable blocks at 28 and 36. */
typedef struct CfgPhyDrvEntry CfgPhyDrvEntry;
/** A logical drive entry of a configuration record: u16 id at 4, u8 RAID
 * level at 12, u32 status word at 60, u16 axle count A at 68, u16 member
 * count M at 72, its extent (u64 first block, u64 blocks) at 164 and 172,
 * axles from 136. 208 bytes for up to one axle, else 136 + 72 A, and 48
 * bytes more for each member beyond A. */
typedef struct CfgLogDrvEntry CfgLogDrvEntry;
/** An axle of a logical drive entry: a 24-byte head with its u16 index at 0
 * and its u16 member count C at 2, then C members of 48 bytes. */
typedef struct AxleEntry AxleEntry;
/** A spare record: a head (u16 spare id at 32, u8 spare type at 40, 2
 * dedicated or 3 global; a dedicated spare lists its u32 array count K at 48
 * and K u32 array ids from 116), then the spare's 76-byte drive entry. */
typedef struct SpareInfo SpareInfo;
/** A transition list, a whole response buffer: u16 drive count N at 64,
 * u16 missing drive count at 66, N entries from 72. Read without a buffer
 * length: its own dataLength is trusted. */
typedef struct TransitionList TransitionList;
/** A drive entry of a transition list: 264 bytes. */
typedef struct TransitionPhyDrvEntry TransitionPhyDrvEntry;

/** The controller's limits: u16 maxArrayDrives at 12, maxFreeFragments at 14,
 * axleLimit at 16, maxParityAxleDrives at 18 (RAID 3 and 5 drives, drives per
 * RAID 30 and 50 axle), maxRaid6AxleDrives at 20 (RAID 6 drives, drives per
 * RAID 60 axle). A null limits or capability record reads as all zero:
 * nothing offered, no room. */
typedef struct CtrlLimitsRecord CtrlLimitsRecord;

/** One free extent of a drive, in bytes from the start of its configurable
 * space. */
typedef struct FragmentEntry {
    uint64_t start; /**< first byte of the extent */
    uint64_t size;  /**< bytes in the extent */
} FragmentEntry;

/** Entries of a FragmentList as declared. */
#define VZ_FRAGMENT_LIST_ENTRIES 32u
/** Caller-owned list of free extents in ascending order of start. The
 * library neither reads nor writes `reserved`. A caller whose controller
 * allows more than VZ_FRAGMENT_LIST_ENTRIES fragments (maxFreeFragments)
 * passes a larger block of the same layout. */
typedef struct FragmentList {
    uint32_t count;    /**< entries in use */
    uint32_t reserved; /**< not used */
    FragmentEntry entries[VZ_FRAGMENT_LIST_ENTRIES]; /**< the extents; the list may be longer */
} FragmentList;

/* ---- configuration records and their entries ----------------------------
 * The record walks hand out only records and entries that lie wholly inside
 * the data (or inside the record size given). */

/** Writes into *record the first whole settings record whose array id is at
 * or above array_id; none: DECOD_ERR_DA_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferDiskArraySettings(const ResponseBuffer* buffer, uint32_t length,
                                                    uint16_t array_id,
                                                    const DiskArraySettings** record) VZ_NOEXCEPT;
/** Writes into *record the first whole array information record whose array
 * id is at or above array_id; none: DECOD_ERR_DA_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferNextArrayInfo(const ResponseBuffer* buffer, uint32_t length,
                                                uint16_t array_id, const ArrayInfo** record) VZ_NOEXCEPT;
/** Writes the array ids of an array information buffer in ascending order
 * (each id above every id listed before it, in buffer order) into ids,
 * which holds at least dataLength / 184 elements, and their number into
 * *count. Always DECOD_OK: a buffer that fails the checks, or a null ids,
 * gives a count of 0; a null count writes nothing. */
VZ_API uint32_t decod_getBufferCountArrayIDs(const ResponseBuffer* buffer, uint32_t length, uint32_t* count,
                                             uint32_t* ids) VZ_NOEXCEPT;

/** Writes the number of whole configuration records into *count, up to the
 * first record that does not fit. DECOD_OK or the buffer checks' code. */
VZ_API uint32_t decod_getBufferCountDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length,
                                                 uint32_t* count) VZ_NOEXCEPT;
/** Writes into *record and *record_size the first whole configuration
 * record that begins after the buffer offset previous (0 for the first;
 * the offset of the record just returned for the one after it), and its
 * size. DECOD_ERR_NOT_FOUND at the end; a null record or size pointer:
 * DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_locateBufferNextDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length,
                                                   uint32_t previous, const DiskArrayCfg** record,
                                                   uint32_t* record_size) VZ_NOEXCEPT;

/** Writes into *entry the first drive entry of the record whose offset from
 * the record start is above previous (0 for the first), among the entries
 * wholly inside record_size. DECOD_ERR_NOT_FOUND at the end;
 * DECOD_ERR_NULL_POINTER for a null record or entry. */
VZ_API uint32_t decod_locateBufferNextPhyDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                        uint32_t previous,
                                                        const CfgPhyDrvEntry** entry) VZ_NOEXCEPT;
/** Writes into *entry the first logical drive entry of the record whose
 * offset from the record start is above previous (0 for the first), among
 * the L entries wholly inside record_size. DECOD_ERR_NOT_FOUND at the end;
 * DECOD_ERR_NULL_POINTER for a null record or entry. */
VZ_API uint32_t decod_locateBufferNextLogDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                        uint32_t previous,
                                                        const CfgLogDrvEntry** entry) VZ_NOEXCEPT;
/** Writes into *entry the logical drive entry with exactly the given id
 * (an id above 0xFFFF never matches), among the entries wholly inside
 * record_size. DECOD_ERR_NOT_FOUND; DECOD_ERR_NULL_POINTER for a null record
 * or entry. */
VZ_API uint32_t decod_locateBufferLogDrvInDaPrecise(const DiskArrayCfg* record, uint32_t record_size,
                                                    uint32_t logdrv_id, const CfgLogDrvEntry** entry) VZ_NOEXCEPT;
/** Writes into *axle the axle of the given index inside a logical drive
 * entry. The entry is read by its own size rule, without a size from the
 * caller, so it must be one that decod_locateBufferNextLogDrvInDiskArray()
 * or decod_locateBufferLogDrvInDaPrecise() returned. An index not below the
 * entry's axle count gives DECOD_ERR_NOT_FOUND; an axle out of sequence, or
 * reaching past the entry, DECOD_ERR_AXLE_NOT_FOUND; a null pointer
 * DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_locateBufferAxleInLogDrv(const CfgLogDrvEntry* entry, uint16_t axle_index,
                                               const AxleEntry** axle) VZ_NOEXCEPT;

/* ---- status -------------------------------------------------------------
 * From the array status word (bit 4 valid, 5 missing drives, 6 incomplete,
 * 7 migrating, 8 transition, 9 PDM, 10 spare check, 11 missing watermark,
 * 12 transport ready) and the status words of the drive entries wholly
 * inside record_size. A null record reads as an invalid array: "Unknown". */

/** Writes the array's state ("Unknown" when not valid, "Incomplete Array",
 * "Transport Ready", else "OK", "Degraded" or "Offline" as none, some or
 * all drives are neither rebuilding nor present and online), its activity (migration, transition,
 * PDM, spare check, else "Rebuilding" while a drive rebuilds; none for an
 * incomplete array) and its further condition ("Missing PD" or "Missing
 * Watermark" for an incomplete array, else "PFA" when a drive predicts its
 * failure) into list (room for 3; VZ_OP_STATUS_NONE where none applies),
 * and 3 into *count. A null list writes nothing; a null count is skipped. */
VZ_API void decod_getDiskArrayOpStatus(const DiskArrayCfg* record, uint32_t record_size, uint16_t* list,
                                       uint32_t* count) VZ_NOEXCEPT;
/** One status word: the activity of an OK array, else its state (a PFA
 * condition is never the word). Bounded copy; the copy's result. */
VZ_API int decod_getStringDiskArrayOpStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                            uint32_t record_size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringDiskArrayOpStatus(),
 * terminator included. */
#define VZ_DISK_ARRAY_OP_STATUS_TEXT_SIZE 20u
/** The whole status list of decod_getDiskArrayOpStatus() joined by ", " by
 * the status-list join. */
VZ_API void decod_getStringDiskArrayOpStatusEx(char* text, uint32_t size, const DiskArrayCfg* record,
                                               uint32_t record_size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringDiskArrayOpStatusEx(),
 * terminator included. */
#define VZ_DISK_ARRAY_OP_STATUS_EX_TEXT_SIZE 37u
/** The further condition alone: "Missing PD", "Missing Watermark", "PFA" or,
 * without one, "Unknown" (bounded copy; the copy's result). */
VZ_API int decod_getStringDiskArrayIncompleteArrayStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                                         uint32_t record_size) VZ_NOEXCEPT;
/** Bytes that hold the longest text of
 * decod_getStringDiskArrayIncompleteArrayStatus(), terminator included. */
#define VZ_DISK_ARRAY_INCOMPLETE_ARRAY_STATUS_TEXT_SIZE 18u

/* ---- RAID rules ----------------------------------------------------------
 * The capability record's RAID-level mask: bit 3 RAID 5, 50 and 1E, bit 4
 * RAID 6, bit 5 RAID 3, bit 20 RAID 60, bit 21 RAID 30. */

/** Writes the RAID levels offered for a drive count into levels (room for
 * 10), in the order the configuration screens list them: 0, 1 (2 drives
 * only), 3, 30, 5, 6, 60, 10 (an even count of 4 or more), 50, 1E, each
 * within the drive counts and limits of its level; their number into
 * *count. A null levels or count writes nothing. */
VZ_API void decod_getSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                         uint32_t drive_count, uint16_t* levels, uint32_t* count) VZ_NOEXCEPT;
/** 1 when the level is among those decod_getSupportedRAIDLevels() offers
 * for the drive count. */
VZ_API uint8_t decod_isSupportedRAIDLevel(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                          uint16_t level, uint32_t drive_count) VZ_NOEXCEPT;
/** The short names of the offered levels separated by blanks ("0 1 5 1E"),
 * or "All" when all 10 are offered; the empty text when none is. The text
 * is built whole before it is copied, so a buffer too small holds the empty
 * text. */
VZ_API void decod_getStringSupportedRAIDLevels(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                               char* text, uint32_t size, uint32_t drive_count) VZ_NOEXCEPT;
/** Bytes that hold the longest text of decod_getStringSupportedRAIDLevels(),
 * terminator included: nine of the ten levels ("All" stands for ten). */
#define VZ_SUPPORTED_RAID_LEVELS_TEXT_SIZE 23u
/** Writes the level and axle count picked for a drive count. Where RAID 5
 * is not offered: RAID 0 for one drive, else RAID 1. Where it is: above
 * maxParityAxleDrives drives RAID 50 on drive_count / maxParityAxleDrives
 * axles, rounded up (1 when that limit is 0); else RAID 0 for one drive,
 * RAID 1 for two, RAID 5 for more; one axle but for RAID 50. DECOD_OK,
 * DECOD_ERR_INVALID_DRIVE_COUNT for 0 drives or more than maxArrayDrives,
 * then DECOD_ERR_NULL_POINTER for a null output. */
VZ_API uint32_t decod_getAutoRaidLevelAndAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                              uint32_t drive_count, uint8_t* level, uint16_t* axles) VZ_NOEXCEPT;
/** Writes the axle count a level gets for a drive count: 2 for RAID 10 and
 * 51; for RAID 30, 50 and 60 2 up to 16 drives, one axle per 8 drives up to
 * 8 x axleLimit drives (rounded up), then (drives - 1 + axleLimit) / maxParityAxleDrives
 * for RAID 30 and 50 (1 when that limit is 0) or one axle per 16 drives for
 * RAID 60; 1 for any other level. caps is not read. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER for a null axles. */
VZ_API uint32_t decod_getAutoAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                  uint32_t drive_count, uint8_t level, uint16_t* axles) VZ_NOEXCEPT;
/** The smallest axle count of a level for a drive count: 2 for RAID 10 and
 * 51; for RAID 30, 50 and 60 2 up to 32 drives, one axle per 16 drives
 * (rounded up) below 16 x axleLimit drives, then (drives - 1 + axleLimit) divided by the
 * level's per-axle drive limit (1 when that limit is 0); 1 for any other
 * level. */
VZ_API uint16_t decod_getMinimumAxle(const CtrlLimitsRecord* limits, uint32_t drive_count, uint8_t level) VZ_NOEXCEPT;

/** 1 for the levels with a parity algorithm: RAID 5, 50, 55, 6 and 60. */
VZ_API uint8_t decod_isR5and6AlgorithmApplicable(uint16_t level) VZ_NOEXCEPT;
/** DECOD_OK for a RAID 5 parity algorithm 0..4, else
 * DECOD_ERR_INVALID_R5_ALGORITHM. */
VZ_API uint32_t decod_validateR5Algorithm(int8_t algorithm) VZ_NOEXCEPT;
/** Parity algorithm 0 "right asymmetric", 1 "left symmetric", 2 "right
 * symmetric", 3 "left asymmetric", 4 "right asymmetric", else "unknown".
 * Constant text. */
VZ_API const char* decod_getStringR5Algorithm(uint8_t algorithm) VZ_NOEXCEPT;
/** Parity drives of a level: 0 for RAID 0, parity_count for RAID 6 and 60,
 * 1 for any other level. */
VZ_API uint8_t decod_getNumberParityDrive(uint8_t level, uint8_t parity_count) VZ_NOEXCEPT;
/** Drives an axle may lose: 0 for RAID 0, 2 for RAID 6 and 60, 1 for any
 * other level. */
VZ_API uint8_t decod_getTolerableNumDeadDrivesPerAxle(uint8_t level) VZ_NOEXCEPT;

/* ---- capacity and free space (bytes) ------------------------------------
 * Every logical drive occupies the same extent on each member drive, so
 * free space is worked out for the smallest member and multiplied by the
 * number of drives. The four sizes below that take no record size read all
 * P drive entries: pass a record that decod_locateBufferNextDiskArrayCfg()
 * returned. Each gives DECOD_OK, or DECOD_ERR_NULL_POINTER for a null
 * record or output. */

/** Writes the sum of the drives' physical sizes, in bytes, into *size. */
VZ_API uint32_t decod_getDiskArrayPhysicalSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
/** Writes P times the smallest drive's configurable size, in bytes, into
 * *size (0 without drives). */
VZ_API uint32_t decod_getDiskArrayConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
/** Writes the smallest drive's configurable size, in bytes, into *size. */
VZ_API uint32_t decod_getPartitionConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
/** Writes the largest drive's configurable size, in bytes, into *size. */
VZ_API uint32_t decod_getPartitionMaxConfigurableSize(const DiskArrayCfg* record, uint64_t* size) VZ_NOEXCEPT;
/** Writes the free bytes of one member drive into *size: its configurable
 * size less every logical drive's extent (0 rather than a wrapped figure
 * when they claim more). DECOD_ERR_NOT_FOUND when no drive entry inside
 * record_size has the id. */
VZ_API uint32_t decod_getDiskArrayPhyDrvFreeSize(const DiskArrayCfg* record, uint32_t record_size,
                                                 uint16_t phydrv_id, uint64_t* size) VZ_NOEXCEPT;
/** Fills fragments, which has room for maxFreeFragments entries (and at
 * least one), with the
 * free extents of one member: the smallest member's configurable space less
 * each logical drive's extent in record order. Pieces below 4 MiB, and
 * pieces for which the list has no room, are dropped; an extent that lies
 * in no fragment is passed over. caps is not read. DECOD_OK, or
 * DECOD_ERR_NULL_POINTER for a null record or list. */
VZ_API uint32_t decod_getDiskArrayFreeFragments(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                const DiskArrayCfg* record, uint32_t record_size,
                                                FragmentList* fragments) VZ_NOEXCEPT;
/** Writes P times the sum of the free fragments (at most maxFreeFragments,
 * and at most VZ_FRAGMENT_LIST_ENTRIES, of them) into *size: the bytes
 * available for new logical drives. caps is not read. */
VZ_API uint32_t decod_getDiskArrayAvailableSize(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                const DiskArrayCfg* record, uint32_t record_size,
                                                uint64_t* size) VZ_NOEXCEPT;
/** Writes P times the largest free fragment into *size: the largest logical
 * drive that can still be made. caps is not read. */
VZ_API uint32_t decod_getDiskArrayMaxSupportedSize(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                                   const DiskArrayCfg* record, uint32_t record_size,
                                                   uint64_t* size) VZ_NOEXCEPT;
/** Carves an extent (first block and block count) out of the first fragment
 * of the list that wholly contains it: the fragment shrinks, goes, or splits
 * in two while the list holds fewer than maxFreeFragments entries (a piece
 * below 4 MiB, or a remainder without room, is dropped). DECOD_OK;
 * DECOD_ERR_BUFFER_LENGTH when the list is empty or no fragment contains
 * the extent; DECOD_ERR_NULL_POINTER for a null list. caps is not read. */
VZ_API uint32_t decod_breakFragments(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits,
                                     FragmentList* fragments, uint64_t first_block,
                                     uint64_t block_count) VZ_NOEXCEPT;
/** Removes the entry at index from the list, the later ones moving up; an
 * index not below the count, or a null list, changes nothing. */
VZ_API void decod_removeFragment(FragmentList* fragments, uint32_t index) VZ_NOEXCEPT;

/* ---- size conversions (blocks; stripe size in KiB) ----------------------
 * Between the physical size of an array, the partition size on each member
 * and the logical size a level makes of them. Data drives per stripe row:
 * RAID 0 and JBOD all drives; RAID 3 and 5 one less; RAID 6 two less;
 * RAID 30 and 50 one less per axle; RAID 60 two less per axle; RAID 51 half
 * less one; RAID 1, 10 and 1E half the drives (mirrors); any other level
 * none, which gives 0. A stripe size of 0, or 0 drives, gives 0. */

/** The logical size of a physical size: its share per drive rounded down
 * to whole stripes, times the data drives. */
VZ_API uint64_t decod_convertPhySizeToLogSize(uint64_t physical, uint16_t drives, uint16_t level, uint16_t axles,
                                              uint32_t stripe) VZ_NOEXCEPT;
/** The physical size that holds a logical size: the partition size of
 * decod_convertLogSizeToPartitionSize() times the drives. */
VZ_API uint64_t decod_convertLogSizeToPhySize(uint64_t logical, uint16_t drives, uint16_t level, uint16_t axles,
                                              uint32_t stripe) VZ_NOEXCEPT;
/** The logical size of a partition size: the partition rounded down to
 * whole stripes, times the data drives. */
VZ_API uint64_t decod_convertPartitionSizeToLogSize(uint64_t partition, uint16_t drives, uint16_t level,
                                                    uint16_t axles, uint32_t stripe) VZ_NOEXCEPT;
/** The partition size each member needs for a logical size: the share of
 * decod_logSizeToPartitionSizeNoRounding() rounded up to whole stripes. */
VZ_API uint64_t decod_convertLogSizeToPartitionSize(uint64_t logical, uint16_t drives, uint16_t level,
                                                    uint16_t axles, uint32_t stripe) VZ_NOEXCEPT;
/** Each member's share of a logical size, the logical size divided by the
 * data drives (at least 1 block), without stripe rounding; 0 when the level
 * has no data drives. */
VZ_API uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logical, uint16_t drives, uint16_t level,
                                                       uint16_t axles) VZ_NOEXCEPT;
/** 1 when the axle count suits the level and drives: RAID 10 exactly 2
 * axles; RAID 30 and 50 3 to maxParityAxleDrives drives per axle; RAID 51 2
 * axles of at most 2 x maxParityAxleDrives drives in all; RAID 60 4 to
 * maxRaid6AxleDrives drives per axle; always 1 for any other level. caps is
 * not read. */
VZ_API uint8_t decod_isValidAxle(const CtrlCapabilityRecord* caps, const CtrlLimitsRecord* limits, uint16_t level,
                                 uint16_t axles, uint16_t drives) VZ_NOEXCEPT;

/* ---- spares, transitions, partners, migration ---------------------------- */

/** Writes the number of whole spare records into *count. A null count gives
 * DECOD_ERR_NULL_POINTER before the buffer is looked at; otherwise DECOD_OK
 * or the buffer checks' code. */
VZ_API uint32_t decod_getBufferCountSpareInfo(const ResponseBuffer* buffer, uint32_t length,
                                              uint32_t* count) VZ_NOEXCEPT;
/** Writes into *record and *record_size the first whole spare record that
 * begins after the buffer offset previous (0 for the first), and its size.
 * DECOD_ERR_NOT_FOUND at the end; DECOD_ERR_NULL_POINTER for a null record
 * or size pointer. */
VZ_API uint32_t decod_locateBufferNextSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t previous,
                                                const SpareInfo** record, uint32_t* record_size) VZ_NOEXCEPT;
/** Writes into *record and *record_size the first whole spare record whose
 * spare id is at or above spare_id; none: DECOD_ERR_SPARE_NOT_FOUND. */
VZ_API uint32_t decod_locateBufferSpareInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t spare_id,
                                            const SpareInfo** record, uint32_t* record_size) VZ_NOEXCEPT;
/** Writes into *record and *record_size the next whole spare record after
 * the buffer offset previous that serves the array: a global spare, or a
 * dedicated spare listing the array id. DECOD_ERR_NOT_FOUND at the end, and
 * also for a buffer that fails its checks or a null output: such a walk
 * finds nothing. */
VZ_API uint32_t decod_locateBufferNextSpareInfoOfArray(const ResponseBuffer* buffer, uint32_t length,
                                                       uint32_t previous, uint32_t array_id,
                                                       const SpareInfo** record,
                                                       uint32_t* record_size) VZ_NOEXCEPT;
/** Spare type 2 "Dedicated", 3 "Global", else "Unknown". Constant text. */
VZ_API const char* decod_getStringSpareType(uint32_t type) VZ_NOEXCEPT;
/** 1 for spare type 2 (dedicated). */
VZ_API uint8_t decod_isSpareDedicated(uint32_t type) VZ_NOEXCEPT;
/** 1 when the temporary bit (17) of the spare's flag word is set. */
VZ_API uint8_t decod_isSpareTemporary(uint32_t flags) VZ_NOEXCEPT;

/** Writes the transition list's drive count N into *count. The count is set
 * to 0 first; a null list, or data shorter than 272 bytes (room for one
 * entry), then gives DECOD_ERR_BUFFER_LENGTH. A null count:
 * DECOD_ERR_NULL_POINTER. */
VZ_API uint32_t decod_getDANumOfTransitionPD(const TransitionList* list, uint32_t* count) VZ_NOEXCEPT;
/** The same count as decod_getDANumOfTransitionPD(), under the initiator
 * name. */
VZ_API uint32_t decod_getNumOfInitiator(const TransitionList* list, uint32_t* count) VZ_NOEXCEPT;
/** Writes into *entry the transition drive entry at index (from 0).
 * DECOD_ERR_NOT_FOUND for an index not below N (and for a null list);
 * DECOD_ERR_BUFFER_LENGTH when the N entries do not all lie inside the
 * data; DECOD_ERR_NULL_POINTER for a null entry. */
VZ_API uint32_t decod_locateDATransitionPD(const TransitionList* list, uint32_t index,
                                           const TransitionPhyDrvEntry** entry) VZ_NOEXCEPT;
/** The missing drive count (u16 at offset 66), believed only when that many
 * entries fit the data; else 0, as for a null list or data shorter than 272
 * bytes. */
VZ_API uint32_t decod_getNumOfMissingPD(const TransitionList* list) VZ_NOEXCEPT;
/** The partner logical drive count: the u32 at offset 64 of the buffer,
 * read by its own dataLength (no buffer length is given); 0 when the data
 * is shorter than 4 bytes or the buffer is null. */
VZ_API uint32_t decod_getNumOfPartnerLD(const ResponseBuffer* buffer) VZ_NOEXCEPT;
/** The partner physical drive count, read as decod_getNumOfPartnerLD()
 * reads its count. */
VZ_API uint32_t decod_getNumOfPartnerPD(const ResponseBuffer* buffer) VZ_NOEXCEPT;

/** Why the array may not be migrated: writes up to five DECOD_ERR_MIG_...
 * reasons into reasons (room for 5), each at most once, and their number
 * into *count; or the single value 0 (count 1) when it may. Looked at: no
 * logical drive; the array state (incomplete, transport ready, degraded,
 * offline, otherwise not OK); a migration, PDM or rebuild running on the
 * array; for each logical drive inside record_size, RAID 6 or 60 where the
 * capability record (null: no) does not offer their migration, a state not
 * OK, and an initialization, rebuild or migration running. A null record
 * gives a count of 0; a null reasons or count writes nothing. */
VZ_API void decod_getMigrationEligibility(const DiskArrayCfg* record, uint32_t record_size, uint32_t* reasons,
                                          uint32_t* count, const CtrlCapabilityRecord* caps) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
