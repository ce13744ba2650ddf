// Event records: their count, the time stamp texts, the device an event
// concerns, the event-specific data in hex, and the event location check.
#include <algorithm>
#include <iterator>
#include <span>

#include "activity/event.h"
#include "format/dates.h"
#include "frame/fixed.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

using namespace vz::activity;

constexpr vz::FixedCount kEventCount{VZ_EVENT_RECORD_SIZE, DECOD_ERR_SHORT_BUFFER, true};

// ---- the device text ------------------------------------------------------

// When a rule of a class applies: always, or when the event code or the
// device index lies in lo..hi (both ends included).
enum class When : uint8_t { Always, CodeIn, DeviceIn };

// The values a device text shows. The indexes of enclosure and controller
// count from 0 and are shown plus 1; a spare is numbered from device 256 on.
enum class Value : uint8_t { None, Device, DevicePlus1, Enclosure, Controller, DeviceMinus5, SpareNumber, Class };

struct DeviceRule {
    uint16_t event_class;
    When when;
    uint16_t lo, hi;
    // A format of the two values, a plain text (copied) when there are none,
    // or null: the caller's text is left as it was.
    const char* text;
    Value first, second;
};

constexpr DeviceRule always(uint16_t cls, const char* text, Value a = Value::None, Value b = Value::None) {
    return {cls, When::Always, 0, 0, text, a, b};
}
constexpr DeviceRule code_in(uint16_t cls, uint16_t lo, uint16_t hi, const char* text, Value a = Value::None,
                             Value b = Value::None) {
    return {cls, When::CodeIn, lo, hi, text, a, b};
}
constexpr DeviceRule device_in(uint16_t cls, uint16_t lo, uint16_t hi, const char* text, Value a = Value::None,
                               Value b = Value::None) {
    return {cls, When::DeviceIn, lo, hi, text, a, b};
}

constexpr Value kDev = Value::Device, kDev1 = Value::DevicePlus1, kEnc = Value::Enclosure, kCtrl = Value::Controller;

// The rules by class; within a class the first that applies decides, and
// the last applies always. Classes not listed get the generic text.
constexpr DeviceRule kDeviceRules[] = {
    always(1, "BAT %d Enc %d", kDev1, kEnc),
    always(2, "BBU %d Enc %d", kDev1, kEnc),
    always(3, "LD %d", kDev),
    always(4, "Ctrl %d", kCtrl),
    device_in(5, 0, 5, "Fan %d Enc %d", kDev1, kEnc),
    always(5, "PSU %d Fan", Value::DeviceMinus5),
    always(6, "SEP %d Enc %d", kDev1, kEnc),
    code_in(7, 0xA0, 0xBF, "Ch %d Ctrl %d", kDev1, kCtrl),
    always(7, "Port %d Ctrl %d", kDev1, kCtrl),
    always(8, "LD %d", kDev),
    always(9, "LD %d", kDev),
    always(10, "DA %d", kDev),
    always(11, "Subsys"),
    always(12, "DA %d", kDev),
    device_in(13, 0xFFFF, 0xFFFF, "PD All"),
    always(13, "PD %d", kDev1),
    code_in(14, 0x10, 0x22, "Sensor %d Enc %d", kDev1, kEnc),
    always(14, "PSU %d Enc %d", kDev1, kEnc),
    always(15, "DA %d", kDev),
    always(16, "PD %d", kDev1),
    always(17, "Subsys"),
    always(18, "LD %d", kDev),
    always(19, "DA %d", kDev),
    always(20, "BEPort %d", kDev1),
    always(21, "LD %d", kDev),
    always(22, "LD %d", kDev),
    always(23, "LD %d", kDev),
    always(24, "SW"),
    always(25, "RES"),
    always(26, "Blower %d Enc %d", kDev1, kEnc),
    always(27, "DA %d", kDev),
    always(29, "Spare %d", Value::SpareNumber),
    always(30, "Sensor %d Enc %d", kDev1, kEnc),
    always(31, "Ctrl %d", kCtrl),
    always(32, "NAS"),
    always(33, "UPS %d Enc %d", kDev1, kEnc),
    always(35, "LD %d", kDev),
    always(36, "Filesystem"),
    code_in(39, 1, 4, "DA %d", kDev),
    code_in(39, 5, 8, "PD %d", kDev1),
    always(39, nullptr),
    code_in(40, 9, 15, "Port %d", kDev),
    always(40, "POE"),
    code_in(41, 10, 11, "M.2 Slot %d", kDev),
    always(41, "M.2 RAID %d", kDev),
};
constexpr DeviceRule kGenericDevice = always(0, "0x%X-%d", Value::Class, kDev);

// Classes ascend, and each class's last rule applies always, so a listed
// class always finds its text.
constexpr bool well_formed(std::span<const DeviceRule> rules) {
    for (size_t i = 0; i < rules.size(); ++i) {
        const bool last_of_class = i + 1 == rules.size() || rules[i + 1].event_class != rules[i].event_class;
        if (i + 1 < rules.size() && rules[i + 1].event_class < rules[i].event_class) return false;
        if (last_of_class && rules[i].when != When::Always) return false;
    }
    return true;
}
static_assert(well_formed(kDeviceRules));

bool applies(const DeviceRule& r, const uint8_t* e) noexcept {
    const uint16_t v = r.when == When::CodeIn ? event_code(e) : device_index(e);
    return r.when == When::Always || (v >= r.lo && v <= r.hi);
}

const DeviceRule& device_rule(const uint8_t* e) noexcept {
    const uint16_t cls = event_class(e);
    const DeviceRule* r = std::lower_bound(std::begin(kDeviceRules), std::end(kDeviceRules), cls,
                                           [](const DeviceRule& a, uint16_t c) { return a.event_class < c; });
    for (; r != std::end(kDeviceRules) && r->event_class == cls; ++r)
        if (applies(*r, e)) return *r;
    return kGenericDevice;
}

int value(Value v, const uint8_t* e) noexcept {
    const int dev = device_index(e);
    switch (v) {
        case Value::Device: return dev;
        case Value::DevicePlus1: return dev + 1;
        case Value::Enclosure: return e[kEnclosureIndex] + 1;
        case Value::Controller: return e[kControllerIndex] + 1;
        case Value::DeviceMinus5: return dev - 5;
        case Value::SpareNumber: return dev - 256;
        case Value::Class: return event_class(e);
        case Value::None: break;
    }
    return 0;
}

// ---- the event-specific data ----------------------------------------------

// Two digits a byte, a space before bytes 8, 16 and 24: 67 characters.
// The size the text needs, with room to spare: the header names it.
constexpr uint32_t kSpecificTextMin = VZ_EVENT_SPECIFIC_DATA_TEXT_SIZE;
constexpr uint32_t kBytesPerGroup = 8;

void specific_hex(char* text, const uint8_t* data) noexcept {
    constexpr char kDigits[] = "0123456789ABCDEF";
    char* p = text;
    for (uint32_t i = 0; i < kSpecificBytes; ++i) {
        if (i != 0 && i % kBytesPerGroup == 0) *p++ = ' ';
        *p++ = kDigits[data[i] >> 4];
        *p++ = kDigits[data[i] & 0x0F];
    }
    *p = '\0';
}

// A stamp the calendar refuses is written as its decimal number.
constexpr const char* kRefusedStamp = "%u";

}  // namespace

extern "C" {

uint32_t decod_getBufferCountEventInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kEventCount);
}

uint32_t decod_getStringEventTimeStamp(char* text, uint32_t size, uint32_t stamp) noexcept {
    return vz::local_stamp_text(text, size, stamp, kRefusedStamp);
}

uint32_t decod_getStringEventLocalTimeStamp(char* text, uint32_t size, uint32_t stamp) noexcept {
    return vz::local_stamp_text(text, size, stamp, kRefusedStamp);
}

void decod_getStringEventDeviceId(char* text, uint32_t size, const EventRecord* event) noexcept {
    if (event == nullptr) {
        vz::copy(text, size, "");
        return;
    }
    const uint8_t* e = vz::bytes_of(event);
    const DeviceRule& r = device_rule(e);
    if (r.text == nullptr) return;
    if (r.first == Value::None) {
        vz::copy(text, size, r.text);
        return;
    }
    vz::format(text, size, r.text, value(r.first, e), value(r.second, e));
}

uint32_t decod_getStrEventSpecificData(char* text, uint32_t size, const EventRecord* event) noexcept {
    if (text == nullptr || event == nullptr) return DECOD_ERR_FAILURE;
    if (size < kSpecificTextMin) return DECOD_ERR_SHORT_BUFFER;
    specific_hex(text, vz::bytes_of(event) + kSpecificData);
    return DECOD_OK;
}

uint32_t decod_validateEventLocation(uint8_t location) noexcept {
    return location == 1 || location == 2 || location == 4 ? DECOD_OK : DECOD_ERR_INVALID_EVENT_LOCATION;
}

}  // extern "C"
