/* A C front end (built as C11 and as C99): includes only the umbrella
 * header, counts and locates controller records in a buffer it builds
 * itself, names result codes with the header's own lookup and checks the
 * copy results against the header's constants. */
#include <stdio.h>
#include <string.h>

#include "vzdecode.h"

static void put16(unsigned char* p, unsigned v) {
    p[0] = (unsigned char)(v & 0xFFu);
    p[1] = (unsigned char)(v >> 8);
}

int main(void) {
    unsigned char buf[64 + 3 * 8];
    const CtrlTaggedRecord* rec = NULL;
    uint32_t count = 0;
    OpStatusList list;
    int i;

    memset(buf, 0, sizeof buf);
    for (i = 0; i < 3; ++i) {
        unsigned char* r = buf + 64 + 8 * i;
        put16(r, 1);                  /* tag */
        put16(r + 2, 4);              /* payload length */
        put16(r + 4, i == 2 ? 1 : 0); /* controller id */
    }
    buf[36] = 24; /* dataLength */

    if (decod_getBufferCountCtrlInfo((const ResponseBuffer*)buf, sizeof buf, &count) != DECOD_OK || count != 2) {
        fprintf(stderr, "count %u\n", (unsigned)count);
        return 1;
    }
    if (decod_locateBufferCtrlInfo((const ResponseBuffer*)buf, sizeof buf, 1, 1, &rec) != DECOD_OK ||
        (const unsigned char*)rec != buf + 64 + 16)
        return 2;
    if (decod_locateBufferCtrlInfoPrecise((const ResponseBuffer*)buf, sizeof buf, 0x10001u, 1, &rec) !=
        DECOD_ERR_NOT_FOUND)
        return 3;
    if (strcmp(decod_getStringNotApplicable(), "N/A") != 0) return 4;
    list.entries[0] = VZ_OP_STATUS_NONE;
    list.count = 0;
    (void)list;

    /* The header's lookup, from the list beside it. */
    if (strcmp(vz_resultCodeName(DECOD_ERR_NOT_FOUND), "DECOD_ERR_NOT_FOUND") != 0 ||
        strcmp(vz_resultCodeName(DECOD_OK), "DECOD_OK") != 0 ||
        strcmp(vz_resultCodeName(DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK), "DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK") != 0)
        return 5;
    if (strcmp(vz_resultCodeMeaning(DECOD_ERR_NOT_FOUND),
               "No record matches the key, or a walk reached the end of the records.") != 0)
        return 6;
    if (vz_resultCodeName(0x102u) != NULL || vz_resultCodeMeaning(0xFFFFFFFFu) != NULL) return 7;

    /* A copy's results: "Enabled" needs 8 bytes. */
    {
        char text[8];
        if (decod_getStringCacheMirroring(text, sizeof text, 1) != VZ_TEXT_OK || strcmp(text, "Enabled") != 0)
            return 8;
        if (decod_getStringCacheMirroring(text, sizeof text - 1, 1) != VZ_TEXT_TOO_LONG || text[0] != '\0')
            return 9;
        if (decod_getStringCacheMirroring(NULL, sizeof text, 1) != VZ_TEXT_NO_BUFFER ||
            decod_getStringCacheMirroring(text, 0, 1) != VZ_TEXT_NO_BUFFER)
            return 10;
    }
    puts("ok");
    return 0;
}
