// Temperature sensor locations and thresholds: from the threshold file
// thres.xml of the agent's settings directory, or from the built-in
// per-model tables; the sensor count and the ranges of the temperature
// settings.
#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <cstdint>
#include <cstring>
#include <span>

#include "enclosure/model.h"
#include "frame/numfield.h"
#include "frame/text.h"
#include "frame/text_cut.h"
#include "platform/xml_file.h"
#include "vzdecode.h"

namespace {

using vz::encl::code;
using vz::encl::Model;
using vz::encl::Rule;

// ---- the threshold file ------------------------------------------------

constexpr const char* kThresholdFile = "thres.xml";
constexpr size_t kMaxSensors = 32;
constexpr size_t kLocationSize = 32;
// What a caller gets when the file has no usable entry for the model.
constexpr uint8_t kNoThreshold = 99;

struct SensorThreshold {
    char location[kLocationSize];
    int32_t warning, critical;
};

struct Setting {
    int32_t minimum, maximum, value;
};

struct ThresholdRecord {
    Setting warning, critical;  // checked, not returned
    uint32_t sensor_count;
    SensorThreshold sensors[kMaxSensors];
};

// A string libxml2 handed out, released when it goes out of scope.
class XmlText {
public:
    explicit XmlText(xmlChar* s) noexcept : s_(s) {}
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;
    ~XmlText() {
        if (s_ != nullptr) xmlFree(s_);
    }
    bool present() const noexcept { return s_ != nullptr; }
    const char* c_str() const noexcept { return reinterpret_cast<const char*>(s_); }

private:
    xmlChar* s_;
};

XmlText attribute(const xmlNode* e, const char* name) noexcept {
    return XmlText(xmlGetProp(e, reinterpret_cast<const xmlChar*>(name)));
}

bool named(const xmlNode* e, const char* name) noexcept {
    return xmlStrEqual(e->name, reinterpret_cast<const xmlChar*>(name)) != 0;
}

xmlNode* first_child(xmlNode* e) noexcept { return xmlFirstElementChild(e); }
xmlNode* next_sibling(xmlNode* e) noexcept { return xmlNextElementSibling(e); }

// Numbers of the file: digits after leading white space, up to the first
// other character; text without digits is 0.
int32_t decimal(const XmlText& t) noexcept {
    int32_t v = 0;
    return vz::read_decimal(t.c_str(), &v) ? v : 0;
}
uint32_t hexadecimal(const XmlText& t) noexcept {
    uint32_t v = 0;
    return vz::read_hex(t.c_str(), &v) ? v : 0;
}

// A decimal attribute or content that must be there.
bool required(const XmlText& t, int32_t* out) noexcept {
    if (!t.present()) return false;
    *out = decimal(t);
    return true;
}

// "min", "max" and the content, in that order; fields before a missing one
// stay filled.
uint32_t read_setting(xmlNode* e, Setting* s) noexcept {
    if (!required(attribute(e, "min"), &s->minimum)) return DECOD_ERR_XML;
    if (!required(attribute(e, "max"), &s->maximum)) return DECOD_ERR_XML;
    if (!required(XmlText(xmlNodeGetContent(e)), &s->value)) return DECOD_ERR_XML;
    return DECOD_OK;
}

uint32_t read_sensor(xmlNode* e, uint8_t psu_maker, SensorThreshold* s) noexcept {
    {
        const XmlText location = attribute(e, "location");
        if (!location.present()) return DECOD_ERR_XML;
        vz::copy_cut(s->location, kLocationSize, location.c_str());
    }
    xmlNode* child = first_child(e);
    if (child == nullptr) return DECOD_ERR_XML;
    // The maker attribute selects among the elements of a PSU's sensor only.
    const bool psu = std::strstr(s->location, "PSU") != nullptr;
    for (; child != nullptr; child = next_sibling(child)) {
        int32_t* target = named(child, "Warning") ? &s->warning : named(child, "Critical") ? &s->critical : nullptr;
        if (target == nullptr) continue;
        if (psu) {
            const XmlText mft = attribute(child, "mft");
            if (mft.present() && decimal(mft) != psu_maker) continue;
        }
        if (!required(XmlText(xmlNodeGetContent(child)), target)) return DECOD_ERR_XML;
    }
    return DECOD_OK;
}

uint32_t read_model(xmlNode* model, uint8_t psu_maker, ThresholdRecord* rec) noexcept {
    xmlNode* child = first_child(model);
    if (child == nullptr) return DECOD_ERR_XML;
    for (; child != nullptr; child = next_sibling(child)) {
        if (named(child, "CtrlTemperatureSetting")) {
            xmlNode* s = first_child(child);
            if (s == nullptr) return DECOD_ERR_XML;
            for (; s != nullptr; s = next_sibling(s)) {
                Setting* target = named(s, "Warning") ? &rec->warning : named(s, "Critical") ? &rec->critical : nullptr;
                if (target == nullptr) continue;
                if (const uint32_t rc = read_setting(s, target); rc != DECOD_OK) return rc;
            }
        } else if (named(child, "TemperatureSensors")) {
            rec->sensor_count = 0;
            xmlNode* s = first_child(child);
            if (s == nullptr) return DECOD_ERR_XML;
            for (; s != nullptr; s = next_sibling(s)) {
                if (!named(s, "TemperatureSensor")) continue;
                // Sensors beyond the record's room are checked all the same,
                // then dropped.
                SensorThreshold spare{};
                const bool kept = rec->sensor_count < kMaxSensors;
                if (const uint32_t rc = read_sensor(s, psu_maker, kept ? &rec->sensors[rec->sensor_count] : &spare);
                    rc != DECOD_OK)
                    return rc;
                if (kept) ++rec->sensor_count;
            }
        }
    }
    return DECOD_OK;
}

// The first model element of the document for the enclosure: its type in
// "encType" (low 8 bits), its controller type in "ctrlType" (low 16 bits).
// DECOD_ERR_NOT_FOUND when an element before it lacks either attribute or
// there is none.
uint32_t read_document(xmlDoc* doc, const Model& m, ThresholdRecord* rec) noexcept {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root == nullptr) return DECOD_ERR_NOT_FOUND;
    for (xmlNode* e = first_child(root); e != nullptr; e = next_sibling(e)) {
        const XmlText type = attribute(e, "encType");
        if (!type.present()) return DECOD_ERR_NOT_FOUND;
        const XmlText ctrl = attribute(e, "ctrlType");
        if (!ctrl.present()) return DECOD_ERR_NOT_FOUND;
        if ((hexadecimal(type) & 0xFF) == m.type && (hexadecimal(ctrl) & 0xFFFF) == m.ctrl)
            return read_model(e, m.psu_maker, rec);
    }
    return DECOD_ERR_NOT_FOUND;
}

// The file's model elements are selected by type and controller type, its
// PSU elements by the maker.
constexpr vz::encl::Fields kFileFields = vz::encl::field::kType | vz::encl::field::kCtrl | vz::encl::field::kPsuMaker;

uint32_t load_thresholds(const Model& m, ThresholdRecord* rec) noexcept {
    // libxml2 may report while it reads (a character-encoding error, memory
    // running out); the library prints nothing.
    const vz::platform::QuietXml quiet;
    xmlDoc* doc = vz::platform::read_settings_xml(kThresholdFile);
    if (doc == nullptr) return DECOD_ERR_NOT_FOUND;
    const uint32_t rc = read_document(doc, m, rec);
    xmlFreeDoc(doc);
    return rc;
}

// ---- built-in locations --------------------------------------------------

constexpr uint8_t kKeepThreshold = 0;  // the row leaves the threshold as it was

// Sensors first..last of a model: their text (followed by index - base
// when numbered) and threshold.
struct SensorRange {
    uint8_t first, last;
    const char* text;
    bool numbered;
    uint8_t base;
    uint8_t threshold;
};
using SensorRanges = std::span<const SensorRange>;

constexpr SensorRange kSensorsW0805[] = {
    {0, 1, "CPU", false, 0, 254}, {3, 4, "PSU", false, 0, 53}, {0, 255, "Controller", false, 0, 254}};
constexpr SensorRange kSensorsH0F0F[] = {
    {0, 1, "CPU", false, 0, 254},       {2, 2, "MB", false, 0, 80},  {3, 3, "Card side", false, 0, 80},
    {4, 5, "PSU", false, 0, 55},        {0, 255, "Controller", false, 0, 254}};
constexpr SensorRange kSensorsTI[] = {
    {0, 0, "CPU", false, 0, 254}, {1, 1, "Controller", false, 0, 254}, {2, 3, "PSU", true, 1, 50}};
constexpr SensorRange kSensorsVariant2[] = {{0, 6, "Controller", false, 0, 254},
                                            {7, 8, "PSU", true, 6, kKeepThreshold},
                                            {9, 9, "Mid-Plane", false, 0, kKeepThreshold},
                                            {10, 255, "N/A", false, 0, kKeepThreshold}};
constexpr SensorRange kSensorsOther[] = {{0, 6, "Controller", false, 0, 254},
                                         {7, 9, "PSU", true, 6, kKeepThreshold},
                                         {10, 10, "Mid-Plane", false, 0, kKeepThreshold},
                                         {11, 255, "N/A", false, 0, kKeepThreshold}};
constexpr Rule<SensorRanges> kSensorLocations[] = {
    {{.types = "W", .ctrl = code(0x0805)}, kSensorsW0805},
    {{.types = "h", .ctrl = code(0x0F0F)}, kSensorsH0F0F},
    {{.types = "Ti"}, kSensorsTI},
    {{.variant = vz::encl::is(2)}, kSensorsVariant2},
    {{}, kSensorsOther},
};
constexpr Rule<uint8_t> kDefaultThresholds[] = {
    {{.ctrl = vz::encl::family(0x07)}, 80},
    {{.ctrl = vz::encl::family(0x08)}, 80},
};
constexpr uint8_t kDefaultThreshold = 95;
constexpr vz::encl::Fields kLocationFields = vz::encl::fields_of(kSensorLocations) | vz::encl::fields_of(kDefaultThresholds);

// ---- setting ranges -------------------------------------------------------

struct SettingRange {
    uint8_t warning_low, warning_high, critical_low, critical_high;
};
constexpr Rule<SettingRange> kSettingRanges[] = {
    {{.types = "W"}, {80, 85, 100, 105}},
    {{.ctrl = vz::encl::family(0x09)}, {80, 95, 100, 105}},
    {{.ctrl = vz::encl::family(0x0A)}, {68, 83, 88, 93}},
    {{.ctrl = vz::encl::family(0x0B)}, {75, 85, 90, 95}},
    {{.ctrl = vz::encl::codes(0x0813, 0x0814)}, {75, 85, 90, 95}},
    {{.ctrl = code(0x0F0E)}, {75, 85, 90, 95}},
    {{.ctrl = vz::encl::family(0x0F)}, {60, 65, 68, 73}},
};
constexpr SettingRange kDefaultSettingRange = {90, 95, 100, 105};
constexpr vz::encl::Fields kSettingRangeFields = vz::encl::fields_of(kSettingRanges);

}  // namespace

extern "C" {

uint32_t decod_getEnclTempSensorLocation2(const EnclInfo* info, char* text, uint32_t size, uint8_t index,
                                          uint8_t* warning, uint8_t* critical) noexcept {
    if (info == nullptr || text == nullptr || warning == nullptr || critical == nullptr || size == 0)
        return DECOD_ERR_INVALID_PARAM;
    ThresholdRecord rec{};
    const uint32_t rc = load_thresholds(vz::encl::model_of<kFileFields>(info), &rec);
    if (rc == DECOD_ERR_NOT_FOUND) {
        text[0] = '\0';
        *warning = kNoThreshold;
        *critical = kNoThreshold;
        return DECOD_OK;
    }
    if (rc != DECOD_OK) return rc;
    if (index >= rec.sensor_count) return DECOD_ERR_OUT_OF_RANGE;
    const SensorThreshold& s = rec.sensors[index];
    vz::copy_cut(text, size, s.location);
    // Thresholds are kept as their low byte.
    *warning = static_cast<uint8_t>(s.warning);
    *critical = static_cast<uint8_t>(s.critical);
    return DECOD_OK;
}

uint32_t decod_getEnclTempSensorLocation(const EnclInfo* info, char* text, uint32_t size, uint8_t index,
                                         uint8_t* threshold) noexcept {
    if (info == nullptr || text == nullptr || threshold == nullptr) return DECOD_ERR_NULL_POINTER;
    const Model m = vz::encl::model_of<kLocationFields>(info);
    const uint8_t* def = vz::encl::first_match<kDefaultThresholds>(m);
    *threshold = def != nullptr ? *def : kDefaultThreshold;
    // The last row always matches.
    const SensorRanges ranges = *vz::encl::first_match<kSensorLocations>(m);
    for (const SensorRange& r : ranges) {
        if (index < r.first || index > r.last) continue;
        if (r.numbered) vz::format(text, size, "%s %d", r.text, index - r.base);
        else vz::copy(text, size, r.text);
        if (r.threshold != kKeepThreshold) *threshold = r.threshold;
        break;
    }
    return DECOD_OK;
}

uint32_t decod_getEnclNumTempSensor(const EnclInfo* info, uint8_t* count) noexcept {
    if (info == nullptr || count == nullptr) return DECOD_ERR_NULL_POINTER;
    *count = vz::u8(info, vz::encl::info::kTempSensorCount);
    return DECOD_OK;
}

uint32_t decod_getEnclTemperatureSettingRange(const EnclInfo* info, TempSettingRange* range) noexcept {
    if (info == nullptr || range == nullptr) return DECOD_ERR_NULL_POINTER;
    const SettingRange* found = vz::encl::first_match<kSettingRanges>(vz::encl::model_of<kSettingRangeFields>(info));
    const SettingRange& r = found != nullptr ? *found : kDefaultSettingRange;
    range->reserved = 0;
    range->warning_low = r.warning_low;
    range->warning_high = r.warning_high;
    range->critical_low = r.critical_low;
    range->critical_high = r.critical_high;
    return DECOD_OK;
}

}  // extern "C"
