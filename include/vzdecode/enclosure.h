#ifndef VZDECODE_ENCLOSURE_H
#define VZDECODE_ENCLOSURE_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

/* ---- threshold file, sensors, summary, settings, FRUs and records ----- */

/* ---- batteries and UPS ---------------------------------------------- */

VZ_END_DECLS

#endif
