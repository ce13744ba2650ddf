#ifndef VZDECODE_MISC_H
#define VZDECODE_MISC_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

VZ_END_DECLS

#endif
