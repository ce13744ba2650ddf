#ifndef VZDECODE_ACTIVITY_H
#define VZDECODE_ACTIVITY_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

VZ_END_DECLS

#endif
