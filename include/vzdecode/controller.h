/* Operational status vocabulary and controller texts. */
#ifndef VZDECODE_CONTROLLER_H
#define VZDECODE_CONTROLLER_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* The word of an operational status code; "Unknown" outside the vocabulary. */
VZ_API const char* decod_getStringOpStatus(uint16_t code) VZ_NOEXCEPT;

VZ_END_DECLS

#endif
