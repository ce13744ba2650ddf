/* vzdecode: decoding of RAID subsystem management data.
 *
 * Plain C functions without context: each call takes caller memory, runs to
 * completion and returns a result code, a count, a pointer into the caller's
 * buffer, constant text or text written into a caller buffer of given size. */
#ifndef VZDECODE_H
#define VZDECODE_H

#include "vzdecode/export.h"
#include "vzdecode/codes.h"
#include "vzdecode/types.h"
#include "vzdecode/frame.h"
#include "vzdecode/format.h"
#include "vzdecode/controller.h"
#include "vzdecode/logdrv.h"
#include "vzdecode/phydrv.h"
#include "vzdecode/array.h"
#include "vzdecode/activity.h"
#include "vzdecode/network.h"
#include "vzdecode/enclosure.h"
#include "vzdecode/ports.h"
#include "vzdecode/misc.h"

#endif
