/* The package's bulk helpers (declared in vzdecode_bulk.cdef), compiled into
   the extension after the library's header. They call the library's
   exports like any front end and read the firmware's bytes little-endian at
   the offsets of the record layout table the inspector reads too. No state
   outlives a call: every text and count lives on the stack or in the
   caller's buffers. */
#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* Offsets of the fields of the record layout table: VZPY_<record>_<field>. */
enum {
#define VZ_RECORD_FIELD(record, field, offset, width, json) VZPY_##record##_##field = (offset),
#define VZ_RECORD_BYTES(record, field, offset, width, json)
#include "record_layouts.def"
#undef VZ_RECORD_FIELD
#undef VZ_RECORD_BYTES
};

typedef uint32_t (*vzpy_count_function)(const ResponseBuffer *buffer, uint32_t length, uint32_t *count);

#define VZPY_TOO_LONG (-(INT64_C(1) << 32))

/* The little-endian integer of width bytes (1 to 8) at p. */
static uint64_t vzpy_le(const uint8_t *p, uint32_t width) {
    uint64_t value = 0;
    while (width-- > 0) value = value << 8 | p[width];
    return value;
}

static int64_t vzpy_count(vzpy_count_function count, const void *buffer, size_t length) {
    uint32_t n = 0;
    if (length > UINT32_MAX) return VZPY_TOO_LONG;
    const uint32_t code = count((const ResponseBuffer *)buffer, (uint32_t)length, &n);
    return code != DECOD_OK ? -(int64_t)code : (int64_t)n;
}

/* ---- the event log's lines ---------------------------------------------- */

/* Text appended at used; only while it fits in size, so a caller whose
   buffer is too small learns the bytes it needs and never gets a cut text. */
typedef struct {
    char *out;
    uint64_t size, used;
} vzpy_text;

static void vzpy_put(vzpy_text *t, const char *s, size_t n) {
    if (t->used <= t->size && n <= t->size - t->used) memcpy(t->out + t->used, s, n);
    t->used += n;
}

static void vzpy_put_text(vzpy_text *t, const char *s) { vzpy_put(t, s, strlen(s)); }

static void vzpy_put_number(vzpy_text *t, uint32_t value) {
    char digits[10];
    size_t n = 0;
    do digits[sizeof digits - ++n] = (char)('0' + value % 10);
    while ((value /= 10) != 0);
    vzpy_put(t, digits + sizeof digits - n, n);
}

static const char vzpy_hex_digits[] = "0123456789ABCDEF";

static void vzpy_put_hex4(vzpy_text *t, uint16_t value) {
    const char digits[6] = {'0', 'x', vzpy_hex_digits[value >> 12], vzpy_hex_digits[(value >> 8) & 15],
                            vzpy_hex_digits[(value >> 4) & 15], vzpy_hex_digits[value & 15]};
    vzpy_put(t, digits, sizeof digits);
}

/* A library text as the inspector prints it: a backslash doubled, a byte
   outside printable ASCII as \xHH. */
static void vzpy_put_printable(vzpy_text *t, const char *s) {
    for (; *s != '\0'; ++s) {
        const unsigned char c = (unsigned char)*s;
        if (c == '\\') {
            vzpy_put(t, "\\\\", 2);
        } else if (c >= 0x20 && c < 0x7F) {
            vzpy_put(t, s, 1);
        } else {
            const char escaped[4] = {'\\', 'x', vzpy_hex_digits[c >> 4], vzpy_hex_digits[c & 15]};
            vzpy_put(t, escaped, sizeof escaped);
        }
    }
}

/* Room for the percentage the library appends: " 255%%\r" and its terminator. */
#define VZPY_PERCENT_TEXT_SIZE 32u

static int64_t vzpy_event_lines(const void *buffer, size_t length, char *text, uint64_t size) {
    const int64_t events = vzpy_count(decod_getBufferCountEventInfo, buffer, length);
    if (events < 0) return events;
    vzpy_text t = {text, size, 0};
    const uint8_t *bytes = (const uint8_t *)buffer;
    /* The library counted whole records inside the buffer; the bound holds
       the walk inside it whatever the count. */
    const uint64_t whole =
        length >= VZ_RESPONSE_HEADER_SIZE ? (length - VZ_RESPONSE_HEADER_SIZE) / VZ_EVENT_RECORD_SIZE : 0;
    const uint64_t number = (uint64_t)events < whole ? (uint64_t)events : whole;
    for (uint64_t i = 0; i < number; ++i) {
        const uint8_t *r = bytes + VZ_RESPONSE_HEADER_SIZE + i * VZ_EVENT_RECORD_SIZE;
        const EventRecord *event = (const EventRecord *)r;
        const uint16_t code = (uint16_t)vzpy_le(r + VZPY_event_code, 2);
        char device[VZ_EVENT_DEVICE_ID_TEXT_SIZE] = "";
        decod_getStringEventDeviceId(device, sizeof device, event);
        char data[VZ_EVENT_SPECIFIC_DATA_TEXT_SIZE] = "";
        decod_getStrEventSpecificData(data, sizeof data, event);
        char percent[VZPY_PERCENT_TEXT_SIZE] = "";
        uint32_t percent_size = sizeof percent;
        decod_appendEventPercentString(percent, &percent_size, event);

        vzpy_put_text(&t, "event ");
        vzpy_put_number(&t, (uint32_t)i);
        vzpy_put_text(&t, ": ");
        if (device[0] != '\0') vzpy_put_printable(&t, device);
        else vzpy_put_text(&t, "-");
        vzpy_put_text(&t, " (class ");
        vzpy_put_number(&t, (uint32_t)vzpy_le(r + VZPY_event_event_class, 2));
        vzpy_put_text(&t, ", code ");
        vzpy_put_number(&t, code);
        vzpy_put_text(&t, " (");
        vzpy_put_hex4(&t, code);
        vzpy_put_text(&t, "))\n  data ");
        vzpy_put_text(&t, data);
        vzpy_put_text(&t, "\n");
        if (percent[0] != '\0') {
            vzpy_put_text(&t, "  progress ");
            vzpy_put_number(&t, r[VZPY_event_percent]);
            vzpy_put_text(&t, "% \"");
            vzpy_put_printable(&t, percent);
            vzpy_put_text(&t, "\"\n");
        }
    }
    return (int64_t)t.used;
}

/* ---- walks of tagged records ---------------------------------------------- */

/* A tagged record: u16 tag, u16 payload length, the payload opening with
   the u16 id. */
#define VZPY_TAG_SIZE 4u
#define VZPY_ID_END 6u

static int64_t vzpy_ascending_records(const void *buffer, size_t length, int64_t tag, const uint32_t *field_offsets,
                                      const uint32_t *field_widths, uint32_t fields, uint64_t **columns,
                                      uint32_t *offsets, uint32_t *lengths, uint32_t capacity, uint32_t *shortest) {
    const uint8_t *bytes = (const uint8_t *)buffer;
    *shortest = UINT32_MAX;
    if (length < VZ_RESPONSE_HEADER_SIZE) return 0;
    /* The data the header describes, and no further than the buffer. */
    uint64_t end = VZ_RESPONSE_HEADER_SIZE + vzpy_le(bytes + 36, 4);
    if (end > length) end = length;
    uint64_t offset = VZ_RESPONSE_HEADER_SIZE;
    int64_t last = -1;
    int64_t found = 0;
    /* A record without an id ends the walk, and so does one whose payload
       runs past the data. */
    while (offset + VZPY_ID_END <= end) {
        const uint8_t *r = bytes + offset;
        const uint32_t record_tag = (uint32_t)vzpy_le(r, 2);
        const uint32_t payload = (uint32_t)vzpy_le(r + 2, 2);
        const int64_t id = (int64_t)vzpy_le(r + VZPY_TAG_SIZE, 2);
        const uint32_t record_length = VZPY_TAG_SIZE + payload;
        if (offset + record_length > end) break;
        if (record_tag == tag && id > last) {
            if (record_length < VZPY_ID_END) break; /* an empty record: it carries no id */
            last = id;
            if (found < capacity) {
                offsets[found] = (uint32_t)offset;
                lengths[found] = record_length;
                if (record_length < *shortest) *shortest = record_length;
                for (uint32_t f = 0; f < fields; ++f) {
                    const uint64_t at = field_offsets[f], width = field_widths[f];
                    columns[f][found] = width >= 1 && width <= 8 && at + width <= record_length
                                            ? vzpy_le(r + at, (uint32_t)width)
                                            : 0;
                }
            }
            ++found;
        }
        offset += record_length;
    }
    return found;
}
