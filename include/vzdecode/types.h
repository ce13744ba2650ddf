/* Types that callers pass to the library or receive from it. */
#ifndef VZDECODE_TYPES_H
#define VZDECODE_TYPES_H

#include <stdint.h>

/* A response buffer as the firmware returns it: a 64-byte header whose u32 at
 * offset 36 counts the data bytes that follow, then the records. The library
 * only reads it through byte offsets, so the type is opaque. */
typedef struct ResponseBuffer ResponseBuffer;

/* Size of the response header; records begin at this offset. */
#define VZ_RESPONSE_HEADER_SIZE 64u

/* A record of the controller information and settings buffers: u16 tag,
 * u16 payload length, then the payload, which opens with the u16
 * controller id. Pointers to it point into the caller's buffer. */
typedef struct CtrlTaggedRecord CtrlTaggedRecord;

/* The controller's capability record: the RAID-level support mask (u32 at
 * offset 64) and the stripe-size support mask (u32 at offset 96) are read. */
typedef struct CtrlCapabilityRecord CtrlCapabilityRecord;

/* Operational status code; VZ_OP_STATUS_NONE marks an empty list entry. */
typedef uint16_t OpStatusCode;
#define VZ_OP_STATUS_NONE ((OpStatusCode)0xFFFFu)

/* The status of one object: state, running activity, further condition.
 * Caller-owned; the status computations fill it and set count to 3. */
typedef struct OpStatusList {
    OpStatusCode entries[3];
    uint32_t count;
} OpStatusList;

#endif
