#ifndef VZDECODE_NETWORK_H
#define VZDECODE_NETWORK_H

#include "vzdecode/export.h"
#include "vzdecode/types.h"

VZ_BEGIN_DECLS

VZ_END_DECLS

#endif
