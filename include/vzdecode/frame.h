/** @file
 * Missing-value texts, and counting and locating controller records.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_FRAME_H
#define VZDECODE_FRAME_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/** Constant text "N/A", the same pointer on every call. */
VZ_API const char* decod_getStringNotApplicable(void) VZ_NOEXCEPT;
/** Constant text "Not Supported", the same pointer on every call. */
VZ_API const char* decod_getStringNotSupported(void) VZ_NOEXCEPT;

/** Writes the number of controllers of a controller information buffer into
 * *count: the runs of consecutive records that carry the same controller id
 * (ids 0, 0, 1 count 2; ids 0, 1, 0 count 3). A zero-length record belongs to
 * the record before it; a first id of 0xFFFF is not counted; a record whose
 * payload runs past the data still counts by its id. Empty data counts 0.
 * Result: DECOD_OK or the buffer checks' code. */
VZ_API uint32_t decod_getBufferCountCtrlInfo(const ResponseBuffer* buffer, uint32_t length,
                                             uint32_t* count) VZ_NOEXCEPT;
/** The same count over a controller settings buffer. */
VZ_API uint32_t decod_getBufferCountCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                                 uint32_t* count) VZ_NOEXCEPT;

/** Writes into *record the address of the tag header of the first record
 * with the tag whose controller id is at or above ctrl_id, so an absent
 * controller gives the next one above it. The search stops at the first
 * record whose payload runs past the data: such a record is never handed
 * out. DECOD_OK, DECOD_ERR_NOT_FOUND, or the buffer checks' code. */
VZ_API uint32_t decod_locateBufferCtrlInfo(const ResponseBuffer* buffer, uint32_t length,
                                           uint16_t ctrl_id, uint16_t tag,
                                           const CtrlTaggedRecord** record) VZ_NOEXCEPT;
/** The same search over a controller settings buffer; a null record pointer
 * gives DECOD_ERR_INVALID_PARAM. */
VZ_API uint32_t decod_locateBufferCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                               uint16_t ctrl_id, uint16_t tag,
                                               const CtrlTaggedRecord** record) VZ_NOEXCEPT;

/** The record with the tag and exactly the given controller id: the same
 * search, and the record it stops at must carry ctrl_id, else
 * DECOD_ERR_NOT_FOUND (an id above 0xFFFF is never found). */
VZ_API uint32_t decod_locateBufferCtrlInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                  uint32_t ctrl_id, uint16_t tag,
                                                  const CtrlTaggedRecord** record) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
