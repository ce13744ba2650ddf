// Durations as text: the short form (1 hr 1 min 1 sec), the long form
// (1 hour 1 minute 1 second) and a drive's power-on time.
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

// The plural ending of a unit word.
const char* plural(bool many) noexcept { return many ? "s" : ""; }

// One part of the short form, after a blank when text precedes it.
void add_part(vz::Appender& out, uint32_t value, const char* unit) noexcept {
    if (value == 0) return;
    char part[16];
    vz::format(part, sizeof part, "%d %s", static_cast<int>(value), unit);
    if (!out.empty()) out(" ");
    out(part);
}

constexpr uint32_t kPowerOnSecondsOffset = 308;

}  // namespace

extern "C" {

// Built in parts with vz::Appender, which stops at the first part that does
// not fit: a buffer too small for 3661 seconds holds the empty text, never
// "1 sec" alone.
void decod_getStringTimePeriod(char* text, uint32_t size, uint32_t seconds) noexcept {
    if (seconds == 0) {
        vz::copy(text, size, "0 sec");
        return;
    }
    vz::copy(text, size, "");
    vz::Appender out(text, size);
    add_part(out, seconds / 3600, "hr");
    add_part(out, seconds % 3600 / 60, "min");
    add_part(out, seconds % 60, "sec");
}

// Below an hour only the parts that are there; from an hour on always all
// three, where 0 and 1 take the singular.
uint32_t decod_getStringSecondTime(char* text, uint32_t size, uint32_t seconds) noexcept {
    const uint32_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (h == 0 && m == 0) vz::format(text, size, "%u second%s", s, plural(s > 1));
    else if (h == 0 && s == 0) vz::format(text, size, "%u minute%s", m, plural(m > 1));
    else if (h == 0) vz::format(text, size, "%u minute%s %u second%s", m, plural(m > 1), s, plural(s > 1));
    else
        vz::format(text, size, "%u hour%s %u minute%s %u second%s", h, plural(h > 1), m, plural(m > 1), s,
                   plural(s > 1));
    return DECOD_OK;
}

// Hours and minutes of the power-on seconds; the seconds are dropped.
uint32_t decod_getStringPowerOnTime(char* text, uint32_t size, const uint8_t* record) noexcept {
    if (record == nullptr) {
        vz::copy(text, size, "");
        return DECOD_OK;
    }
    const uint32_t seconds = vz::le32(record, kPowerOnSecondsOffset);
    const uint32_t h = seconds / 3600, m = seconds % 3600 / 60;
    if (h == 0) vz::format(text, size, "%u minute%s", m, plural(m > 1));
    else if (m == 0) vz::format(text, size, "%u hour%s", h, plural(h > 1));
    else vz::format(text, size, "%u hour%s %u minute%s", h, plural(h > 1), m, plural(m > 1));
    return DECOD_OK;
}

}  // extern "C"
