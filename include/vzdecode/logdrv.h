#ifndef VZDECODE_LOGDRV_H
#define VZDECODE_LOGDRV_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

VZ_END_DECLS

#endif
