/** @file
 * Result codes shared by every family, and the migration reason codes.
 * Every function that returns a result code returns one of these; each has
 * its entry in the list result_codes.def beside this header, from which
 * vz_resultCodeName() and vz_resultCodeMeaning() give its name and meaning.
 * See vzdecode.h for the conventions every function follows. */
#ifndef VZDECODE_CODES_H
#define VZDECODE_CODES_H

#include <stddef.h>
#include <stdint.h>

/** Success. */
#define DECOD_OK                            UINT32_C(0x0)
/** No record matches the key, or a walk reached the end of the records. */
#define DECOD_ERR_NOT_FOUND                 UINT32_C(0x100)
/** A work area could not be allocated. */
#define DECOD_ERR_NO_MEMORY                 UINT32_C(0x101)
/** The enclosure or controller type is not one the operation handles. */
#define DECOD_ERR_UNSUPPORTED_MODEL         UINT32_C(0x104)
/** The output text pointer is null (port texts, event-specific data text). */
#define DECOD_ERR_FAILURE                   UINT32_C(0x105)
/** A required argument is null or a given size is zero. */
#define DECOD_ERR_INVALID_PARAM             UINT32_C(0x106)
/** The buffer length is below 64 + `dataLength`, or an output text buffer is
 * too small for the text (progress and event records, enclosure summary). */
#define DECOD_ERR_SHORT_BUFFER              UINT32_C(0x107)
/** An address family other than 4 (IPv4) was asked of the IPv4 parser. */
#define DECOD_ERR_UNSUPPORTED_FAMILY        UINT32_C(0x109)
/** An index is not below the number of sensors or elements. */
#define DECOD_ERR_OUT_OF_RANGE              UINT32_C(0x10A)
/** The setting is not supported on this enclosure model. */
#define DECOD_ERR_NOT_SUPPORTED             UINT32_C(0x117)
/** An IP version other than 4 or 6. */
#define DECOD_ERR_INVALID_IP_VERSION        UINT32_C(0x180)
/** The address text parsed but gives an unusable address. */
#define DECOD_ERR_ZERO_ADDRESS              UINT32_C(0x181)
/** A user name that is null or holds a character other than a letter, a digit
 * or "_". */
#define DECOD_ERR_INVALID_USERNAME          UINT32_C(0x200)
/** A buffer or output pointer is null; some functions also give it for an
 * argument outside its allowed set (their comments say so). */
#define DECOD_ERR_NULL_POINTER              UINT32_C(0x402)
/** The buffer length is below 64 or below 64 + `dataLength`, or the data is
 * too short for what its counts announce. */
#define DECOD_ERR_BUFFER_LENGTH             UINT32_C(0x406)
/** Capacity text that cannot be parsed. */
#define DECOD_ERR_SIZE_SYNTAX               UINT32_C(0x409)
/** An option keyword or numeric choice not recognised; also malformed MAC
 * address text. */
#define DECOD_ERR_INVALID_KEYWORD           UINT32_C(0x2013)
/** A background-activity rate outside 1..100. */
#define DECOD_ERR_INVALID_BGA_RATE          UINT32_C(0x2030)
/** Malformed IPv4 address text. */
#define DECOD_ERR_INVALID_IP_ADDRESS        UINT32_C(0x2031)
/** Date text malformed or out of range, or a stored date that is no calendar
 * date. */
#define DECOD_ERR_INVALID_DATE              UINT32_C(0x2032)
/** Time text malformed or out of range, or a time stamp that has no calendar
 * time. */
#define DECOD_ERR_INVALID_TIME              UINT32_C(0x2033)
/** An alias that is null, starts with a blank, or holds a character other
 * than a letter, digit, blank or "_". */
#define DECOD_ERR_INVALID_ALIAS             UINT32_C(0x2034)
/** A debug level keyword not recognised. */
#define DECOD_ERR_INVALID_DEBUG_LEVEL       UINT32_C(0x4013)
/** No physical drive record for the id. */
#define DECOD_ERR_PD_NOT_FOUND              UINT32_C(0x4020)
/** The physical drive belongs to an array, is a spare or is pass-through. */
#define DECOD_ERR_PD_CONFIGURED             UINT32_C(0x4021)
/** The physical drive reports a predicted failure. */
#define DECOD_ERR_PD_PFA                    UINT32_C(0x4025)
/** The physical drive holds a stale configuration. */
#define DECOD_ERR_PD_STALE_CONFIG           UINT32_C(0x4026)
/** The physical drive is not accessible. */
#define DECOD_ERR_PD_NOT_ACCESSIBLE         UINT32_C(0x4029)
/** No logical drive record for the id. */
#define DECOD_ERR_LD_NOT_FOUND              UINT32_C(0x4030)
/** No disk array record for the id. */
#define DECOD_ERR_DA_NOT_FOUND              UINT32_C(0x4040)
/** No spare record for the id. */
#define DECOD_ERR_SPARE_NOT_FOUND           UINT32_C(0x4044)
/** No iSCSI port setting records at all. */
#define DECOD_ERR_ISCSI_PORT_NOT_FOUND      UINT32_C(0x4050)
/** No network settings record matches. */
#define DECOD_ERR_NETWORK_NOT_FOUND         UINT32_C(0x4051)
/** A FRU type code that is not handled. */
#define DECOD_ERR_INVALID_FRU_TYPE          UINT32_C(0x4058)
/** The initiator index is not present. */
#define DECOD_ERR_INITIATOR_NOT_FOUND       UINT32_C(0x4060)
/** The LMM entry index is not present. */
#define DECOD_ERR_LMM_NOT_FOUND             UINT32_C(0x4070)
/** The number of physical drives is zero or above the limit. */
#define DECOD_ERR_INVALID_DRIVE_COUNT       UINT32_C(0x8001)
/** A write-policy keyword not recognised. */
#define DECOD_ERR_INVALID_WRITE_POLICY      UINT32_C(0x8017)
/** A read-policy keyword not recognised. */
#define DECOD_ERR_INVALID_READ_POLICY       UINT32_C(0x8018)
/** The axle index is not present in the logical drive. */
#define DECOD_ERR_AXLE_NOT_FOUND            UINT32_C(0x8019)
/** A sector size that is not supported. */
#define DECOD_ERR_INVALID_SECTOR_SIZE       UINT32_C(0x801A)
/** A RAID 5 parity algorithm that is not valid. */
#define DECOD_ERR_INVALID_R5_ALGORITHM      UINT32_C(0x801C)
/** A physical drive settings page other than 0, 1 or 3. */
#define DECOD_ERR_PD_SETTINGS_NOT_FOUND     UINT32_C(0x8022)
/** A flash image type that is not accepted. */
#define DECOD_ERR_FLASH_IMAGE_TYPE          UINT32_C(0x8055)
/** A flash image of an accepted type but of a variant that is not. */
#define DECOD_ERR_FLASH_IMAGE_VARIANT       UINT32_C(0x8056)
/** An event location code other than 1, 2 or 4. */
#define DECOD_ERR_INVALID_EVENT_LOCATION    UINT32_C(0x20001)
/** An element or attribute of the threshold file is missing or unreadable. */
#define DECOD_ERR_XML                       UINT32_C(0x80000)

/* Reasons written by decod_getMigrationEligibility() into a caller's array;
 * never returned as results. */
/** The disk array status is not OK (without a reason of its own). */
#define DECOD_ERR_MIG_ARRAY_NOT_OK          UINT32_C(0x8040)
/** The disk array holds no logical drive. */
#define DECOD_ERR_MIG_NO_LOGICAL_DRIVE      UINT32_C(0x8041)
/** A RAID 6 or RAID 60 logical drive while the controller does not offer
 * their migration. */
#define DECOD_ERR_MIG_RAID6_UNSUPPORTED     UINT32_C(0x8042)
/** The disk array is degraded. */
#define DECOD_ERR_MIG_ARRAY_DEGRADED        UINT32_C(0x8043)
/** A background activity runs on the array or one of its logical drives. */
#define DECOD_ERR_MIG_ACTIVITY_RUNNING      UINT32_C(0x8044)
/** The disk array is offline. */
#define DECOD_ERR_MIG_ARRAY_OFFLINE         UINT32_C(0x8045)
/** The disk array is incomplete. */
#define DECOD_ERR_MIG_ARRAY_INCOMPLETE      UINT32_C(0x8046)
/** The disk array is prepared for transport. */
#define DECOD_ERR_MIG_ARRAY_TRANSPORT_READY UINT32_C(0x8047)
/** A logical drive of the array is not in the OK state. */
#define DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK  UINT32_C(0x8048)

/** @name Results of a bounded copy or append
 * What a text function that returns the result of its copy or append gives
 * (see vzdecode.h). They are plain numbers, not result codes. */
/** @{ */
/** The whole text and its terminator fit. */
#define VZ_TEXT_OK 0
/** A null text buffer or a size of 0 (nothing written), or a text in the
 * buffer that is not terminated within the size, where one is appended to. */
#define VZ_TEXT_NO_BUFFER 22
/** The text and its terminator did not fit: the buffer holds the empty text. */
#define VZ_TEXT_TOO_LONG 34
/** @} */

/** The name of a result code or migration reason, as it is spelled in this
 * header ("DECOD_ERR_NOT_FOUND"); NULL for a value that is none of them.
 * Constant text. Defined in the header: it is no export of the library. */
static inline const char* vz_resultCodeName(uint32_t code) {
    switch (code) {
/** @cond */ /* one entry of the list, as this lookup reads it */
#define VZ_RESULT_CODE(name, words, families, meaning) \
    case name:                                         \
        return #name;
#include "vzdecode/result_codes.def"
#undef VZ_RESULT_CODE
        /** @endcond */
    default:
        return NULL;
    }
}

/** What a result code or migration reason means, in one line ("No record
 * matches the key, or a walk reached the end of the records."); NULL for a
 * value that is none of them. Constant text. Defined in the header: it is no
 * export of the library. */
static inline const char* vz_resultCodeMeaning(uint32_t code) {
    switch (code) {
/** @cond */ /* one entry of the list, as this lookup reads it */
#define VZ_RESULT_CODE(name, words, families, meaning) \
    case name:                                         \
        return meaning;
#include "vzdecode/result_codes.def"
#undef VZ_RESULT_CODE
        /** @endcond */
    default:
        return NULL;
    }
}

#endif
