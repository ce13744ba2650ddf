/* Missing-value texts, and counting and locating controller records. */
#ifndef VZDECODE_FRAME_H
#define VZDECODE_FRAME_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* "N/A" and "Not Supported"; constant text, the same pointer on every call. */
VZ_API const char* decod_getStringNotApplicable(void) VZ_NOEXCEPT;
VZ_API const char* decod_getStringNotSupported(void) VZ_NOEXCEPT;

/* Number of controllers: runs of consecutive records carrying the same
 * controller id. */
VZ_API uint32_t decod_getBufferCountCtrlInfo(const ResponseBuffer* buffer, uint32_t length,
                                             uint32_t* count) VZ_NOEXCEPT;
VZ_API uint32_t decod_getBufferCountCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                                 uint32_t* count) VZ_NOEXCEPT;

/* First record with the tag whose controller id is at or above the given id;
 * writes the address of the record's tag header. */
VZ_API uint32_t decod_locateBufferCtrlInfo(const ResponseBuffer* buffer, uint32_t length,
                                           uint16_t ctrl_id, uint16_t tag,
                                           const CtrlTaggedRecord** record) VZ_NOEXCEPT;
VZ_API uint32_t decod_locateBufferCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                               uint16_t ctrl_id, uint16_t tag,
                                               const CtrlTaggedRecord** record) VZ_NOEXCEPT;

/* The record with the tag and exactly the given controller id. */
VZ_API uint32_t decod_locateBufferCtrlInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                  uint32_t ctrl_id, uint16_t tag,
                                                  const CtrlTaggedRecord** record) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
