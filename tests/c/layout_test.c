/* The layout of every structure and type of the public headers, as callers
 * and the firmware lay them out: each structure's size, and each member's
 * offset and width. Part of the C11 header program, so a header change that
 * moves a member does not build. The other record types of the headers
 * (ResponseBuffer, CtrlInfo, ...) are opaque: callers only pass pointers to
 * the bytes the firmware returned. */
#include <stddef.h>

#include "vzdecode.h"

/* A member's offset and width in bytes. */
#define VZ_MEMBER(type, member, offset, width)                                       \
    _Static_assert(offsetof(type, member) == (offset), #type "." #member " offset"); \
    _Static_assert(sizeof(((type*)0)->member) == (width), #type "." #member " width")

_Static_assert(VZ_RESPONSE_HEADER_SIZE == 64, "the response header is 64 bytes");

_Static_assert(sizeof(OpStatusCode) == 2 && (OpStatusCode)-1 > 0, "OpStatusCode is an unsigned 16-bit code");

_Static_assert(sizeof(OpStatusList) == 12, "OpStatusList size");
VZ_MEMBER(OpStatusList, entries, 0, 6);
VZ_MEMBER(OpStatusList, count, 8, 4);

_Static_assert(sizeof(FragmentEntry) == 16, "FragmentEntry size");
VZ_MEMBER(FragmentEntry, start, 0, 8);
VZ_MEMBER(FragmentEntry, size, 8, 8);

_Static_assert(VZ_FRAGMENT_LIST_ENTRIES == 32, "a FragmentList declares 32 entries");
_Static_assert(sizeof(FragmentList) == 8 + 16 * 32, "FragmentList size");
VZ_MEMBER(FragmentList, count, 0, 4);
VZ_MEMBER(FragmentList, reserved, 4, 4);
VZ_MEMBER(FragmentList, entries, 8, 16 * 32);
/* Fragment i: start at 8 + 16 i, size at 16 + 16 i. */
VZ_MEMBER(FragmentList, entries[1].start, 24, 8);
VZ_MEMBER(FragmentList, entries[1].size, 32, 8);

_Static_assert(sizeof(EnclTempSetting) == 4, "EnclTempSetting size");
VZ_MEMBER(EnclTempSetting, thresholds, 0, 4);

_Static_assert(sizeof(TempSettingRange) == 8, "TempSettingRange size");
VZ_MEMBER(TempSettingRange, reserved, 0, 4);
VZ_MEMBER(TempSettingRange, warning_low, 4, 1);
VZ_MEMBER(TempSettingRange, warning_high, 5, 1);
VZ_MEMBER(TempSettingRange, critical_low, 6, 1);
VZ_MEMBER(TempSettingRange, critical_high, 7, 1);

_Static_assert(sizeof(SasConnectionEntry) == 16, "SasConnectionEntry size");
VZ_MEMBER(SasConnectionEntry, status, 0, 1);
VZ_MEMBER(SasConnectionEntry, enclosure, 1, 1);
VZ_MEMBER(SasConnectionEntry, unit, 2, 1);
VZ_MEMBER(SasConnectionEntry, port, 3, 1);
VZ_MEMBER(SasConnectionEntry, link, 4, 1);
VZ_MEMBER(SasConnectionEntry, attached_enclosure, 5, 1);
VZ_MEMBER(SasConnectionEntry, attached_unit, 6, 1);
VZ_MEMBER(SasConnectionEntry, attached_port, 7, 1);
VZ_MEMBER(SasConnectionEntry, port_field, 8, 1);
VZ_MEMBER(SasConnectionEntry, reserved, 9, 7);

_Static_assert(sizeof(SasEnclosureInfo) == 40, "SasEnclosureInfo size");
VZ_MEMBER(SasEnclosureInfo, index, 0, 1);
VZ_MEMBER(SasEnclosureInfo, field, 1, 1);
VZ_MEMBER(SasEnclosureInfo, reserved, 2, 6);
VZ_MEMBER(SasEnclosureInfo, values, 8, 32);
