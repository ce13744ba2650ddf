/** @file
 * Types that callers pass to the library or receive from it.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_TYPES_H
#define VZDECODE_TYPES_H

#include <stdint.h>

/** A response buffer as the firmware returns it: a 64-byte header whose u32
 * `dataLength` at offset 36 counts the data bytes that follow, then the
 * records. All integers are little-endian. The library only reads it through
 * byte offsets, so the type is opaque; pass the bytes as they came. */
typedef struct ResponseBuffer ResponseBuffer;

/** Size of the response header; records begin at this offset. */
#define VZ_RESPONSE_HEADER_SIZE 64u

/** A record of the controller information and settings buffers: u16 tag,
 * u16 payload length, then the payload, which opens with the u16
 * controller id. Pointers to it point into the caller's buffer, at the tag. */
typedef struct CtrlTaggedRecord CtrlTaggedRecord;

/** The controller's capability record. Read are the RAID-level support mask
 * (u32 at offset 64), the migration support byte (u8 at offset 68; bit 0:
 * RAID 6 and RAID 60 arrays may migrate) and the stripe-size support mask
 * (u32 at offset 96). */
typedef struct CtrlCapabilityRecord CtrlCapabilityRecord;

/** Operational status code: the words of decod_getStringOpStatus();
 * VZ_OP_STATUS_NONE marks an empty list entry. */
typedef uint16_t OpStatusCode;
/** The empty entry of a status list; it reads as "Unknown". */
#define VZ_OP_STATUS_NONE ((OpStatusCode)0xFFFFu)

/** The status of one object: state, running activity, further condition.
 * The status functions (such as decod_getLogDrvOpStatus()) write the same
 * three codes into a caller's array of u16 and 3 through the count; a
 * caller may keep them in this structure. */
typedef struct OpStatusList {
    OpStatusCode entries[3]; /**< state, activity, condition; VZ_OP_STATUS_NONE where none applies */
    uint32_t count;          /**< number of entries: 3 */
} OpStatusList;

#endif
