/** @file
 * vzdecode: decoding of RAID subsystem management data.
 *
 * Include this header; it includes every family header under `vzdecode/`.
 * Each function is plain C without context: there is no handle, no set-up
 * and no shut-down. A call takes caller memory, runs to completion on the
 * caller's thread and returns.
 *
 * @par The conventions every function follows
 *
 * - **Buffers belong to the caller.** The library only reads the response
 *   buffers and records it is given, writes only the outputs a function
 *   names, and keeps no pointer once it returns. The record pointers it
 *   hands back (the `locate` functions) point into the caller's buffer and
 *   are valid as long as that buffer is; records are never copied.
 * - **Results.** A function returns a result code (`DECOD_OK` or one of the
 *   `DECOD_ERR_` codes of codes.h), a count through an out-pointer with a
 *   result code, a record pointer through an out-pointer with a result code,
 *   a constant text, text written into a caller buffer, a truth value (1 for
 *   yes, 0 for no) or a plain number. Its comment says which.
 * - **Out-values are written only on success** (`DECOD_OK`) unless the
 *   function's comment says otherwise; on a failure they keep what they held.
 * - **Buffer checks** of a function that takes a response buffer and its
 *   length come in one fixed order, and the first that fails decides: a
 *   null buffer (`DECOD_ERR_NULL_POINTER`), a length below 64 or below
 *   64 + `dataLength` (`DECOD_ERR_BUFFER_LENGTH`), a null output pointer
 *   (`DECOD_ERR_NULL_POINTER`), then empty data (a count of 0, or the
 *   function's not-found code). A function whose comment names other codes
 *   or another order follows its comment.
 * - **Constant texts** are static, never null, and must not be written or
 *   freed. A code outside a function's table gives the fallback its comment
 *   names, most often "Unknown" or "N/A".
 * - **Text into a caller buffer** never exceeds the given size, terminator
 *   included. Text that does not fit leaves the empty text, never a cut
 *   text. A function that returns the result of its formatting gives the
 *   number of characters written, or -1 when the text did not fit, the
 *   buffer is null or the size is 0; one that returns the result of its copy
 *   or append gives 0, 34 (did not fit) or 22 (null buffer or size 0:
 *   nothing written). Result-code functions return their own code whatever
 *   became of the text.
 * - **Texts built in parts** (a duration, a vital product data dump, an NTP
 *   result, a drive's configuration role) stop at the first part that does
 *   not fit: the buffer holds the empty text and no later part is added.
 *   The status-list texts (the `OpStatusEx` functions) follow the list
 *   join instead: the first word replaces the buffer's text, then ", " and
 *   each further word are appended one after the other. A step that does
 *   not fit empties the buffer and the steps after it go on appending, so a
 *   buffer too small for the whole list may end holding only its last words.
 * - **Null pointers** never end the host process, and nothing is written
 *   through one. A function that returns a result code refuses a null
 *   pointer it would read or write with `DECOD_ERR_NULL_POINTER`, or with
 *   the code it uses for its other pointer refusals where its comment names
 *   one; a function that returns a character count gives -1; a value getter
 *   gives 0; a function without a result does nothing. Where a comment names
 *   another outcome for a null pointer (such as the empty text), that holds.
 *   A function that returns the result of its copy or append gives 22 for a
 *   null record as for a null text, and one whose result does not depend on
 *   its text (such as "Always DECOD_OK") keeps that result for a null text.
 * - **User keywords** match without regard to ASCII letter case and over
 *   the whole word, unless a comment says otherwise. The date and time
 *   parsers write zero bytes over the separators of their text, so it must
 *   be writable; every other parser leaves its text unchanged.
 * - **Failures are results only**: the library raises nothing, logs nothing,
 *   prints nothing and never ends the host process. It allocates nothing
 *   except where a function says so, and frees what it allocated before it
 *   returns.
 * - **Threads**: every function may be called from any number of threads at
 *   once, provided the caller's buffers do not change during the call. The
 *   one text the library keeps, that of decod_getStringSlavePort(), lies in
 *   a buffer of the calling thread: it stays valid until that thread's next
 *   call of the function, or until the thread ends.
 * - **Byte order**: bytes that come from the firmware are read as
 *   little-endian, whatever the host's byte order: response buffers,
 *   records, and the fields and arrays of a record passed by pointer, also
 *   where the pointer is typed (the `const uint32_t*` record of
 *   decod_isHostInterface(), the `const uint16_t*` classes of
 *   decode_getStringFCTSupportedCOS()); pass the bytes as they came.
 *   Numbers the library writes into a caller's structure or out-value (a
 *   count, a size, a status code, the u64 fields of a SasEnclosureInfo) are
 *   in the host's byte order, as are the numbers a caller passes by value.
 * - **Sizes**: the firmware counts drive and extent sizes in blocks of 512
 *   bytes; every capacity the library returns and every capacity text it
 *   takes is in bytes, unless a comment says blocks.
 */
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
