/*
 * Calls two exports from plain C; each failed check ends with its own nonzero exit code.
 */
#include <string.h>

#include "vzdecode.h"

int main(void) {
    unsigned char buf[64] = {0};
    uint32_t count = 7;
    if (decod_getBufferCountCtrlInfo((const ResponseBuffer*)buf, sizeof buf, &count) != DECOD_OK) return 1;
    if (count != 0) return 2;
    return strcmp(decod_getStringNotSupported(), "Not Supported") == 0 ? 0 : 3;
}
