// Fibre Channel port fields as display text: names, versions, states and
// speeds, the link medium, the transceiver's serial-ID data, counters, the
// logged-in device's port address, the supported speeds and classes of
// service, and the port type with its topology.
#include <cinttypes>
#include <cstring>

#include "frame/bittext.h"
#include "frame/codetable.h"
#include "frame/le.h"
#include "frame/text.h"
#include "frame/wordtext.h"
#include "vzdecode.h"

namespace {

// A null text (or value pointer) is refused with this code.
constexpr uint32_t kRefused = DECOD_ERR_FAILURE;
constexpr const char* kUnknown = "Unknown";

constexpr vz::CodeText kPortStates[] = {
    {1, "Offline"},         {2, "Online"},    {3, "Offline"}, {4, "Bypassed"},
    {5, "Diagnostic Mode"}, {6, "Link Down"}, {7, "Error"},   {8, "Loopback Mode"},
};
static_assert(vz::sorted_unique(kPortStates));

// The current speed word exactly 1 is 1Gb/s; otherwise its bits are tested
// in this order of priority.
constexpr uint32_t kCurrentSpeedOneGb = 1;
constexpr vz::BitText kCurrentSpeedBits[] = {{0x2, "2Gb/s"}, {0x4, "10Gb/s"}, {0x8, "4Gb/s"}};
static_assert(vz::distinct_masks(kCurrentSpeedBits));

constexpr vz::CodeText kConfigSpeeds[] = {{0, "1Gb/s"}, {1, "2Gb/s"}, {2, "4Gb/s"}, {15, "Auto"}};
static_assert(vz::sorted_unique(kConfigSpeeds));

constexpr vz::CodeText kLinkMedia[] = {
    {0, "Reserved"},
    {1, "Others"},
    {2, "Unknown"},
    {3, "Copper Wire"},
    {4, "Single Mode 1300nm"},
    {5, "Single Mode 1500nm"},
    {6, "50u Laser Multi-mode"},
    {7, "50u LED Multi-mode"},
    {8, "62.5u Laser Multi-mode"},
    {9, "62.5u LED Multi-mode"},
    {10, "Multi-mode Long Wave"},
    {11, "Multi-mode Short Wave"},
    {12, "Laser Short Wave"},
    {13, "LED Short Wave"},
    {14, "1300nm Long Wave"},
    {15, "1500nm Long Wave"},
};
static_assert(vz::sorted_unique(kLinkMedia));

constexpr vz::CodeText kConfigTopologies[] = {{1, "NL-Port"}, {2, "N-Port"}, {15, "Auto"}};
static_assert(vz::sorted_unique(kConfigTopologies));

// SFP serial-ID identifier, connector and encoding values.
constexpr vz::CodeText kTransceivers[] = {{1, "GBIC"},      {2, "FIXED"},     {3, "SFP"},
                                          {4, "SFP MIN"},   {127, "SFP MAX"}, {128, "Vendor Specific"}};
static_assert(vz::sorted_unique(kTransceivers));

constexpr vz::CodeText kConnectors[] = {
    {1, "SC"},        {2, "Copper 1"},      {3, "Copper 2"},        {4, "BNC TNC"},
    {5, "Coaxial"},   {6, "Fibre Jack"},    {7, "LC"},              {8, "MT RJ"},
    {9, "MU"},        {10, "SG"},           {11, "OPTICAL PIGT"},   {0x20, "HSSDC II"},
    {0x21, "COPPER PIGT"}, {0x80, "Vendor specific"},  // lower-case s, unlike the transceiver's
};
static_assert(vz::sorted_unique(kConnectors));

constexpr vz::CodeText kSerialEncodings[] = {
    {0, "UNSPEC"}, {1, "8B10B"}, {2, "4B5BC"}, {3, "NRZ"}, {4, "Manchester"},
};
static_assert(vz::sorted_unique(kSerialEncodings));

// Supported speeds, listed fastest first: 10, 4, 2, 1 Gb/s.
constexpr vz::BitText kSupportedSpeeds[] = {{0x4, "10Gb/s"}, {0x8, "4Gb/s"}, {0x2, "2Gb/s"}, {0x1, "1Gb/s"}};
static_assert(vz::distinct_masks(kSupportedSpeeds));

// Classes of service; the class array has 8 slots and 0xFFFF ends it early.
constexpr uint32_t kClassSlots = 8;
constexpr uint16_t kClassListEnd = 0xFFFF;
constexpr vz::CodeText kClasses[] = {
    {0, "Class Of Service Unknown"}, {1, "Class Of Service 1"}, {2, "Class Of Service 2"},
    {3, "Class Of Service 3"},       {4, "Class Of Service 4"}, {5, "Class Of Service 5"},
    {6, "Class Of Service 6"},       {7, "Class Of Service F"},
};
static_assert(vz::sorted_unique(kClasses));

constexpr const char* kListSeparator = ", ";

constexpr vz::CodeText kPortTypes[] = {{10, "N-Port"}, {11, "NL-Port"}};
static_assert(vz::sorted_unique(kPortTypes));
constexpr vz::BitText kTopologies[] = {
    {0x100, " (Point to Point)"}, {0x200, " (Private Loop)"}, {0x400, " (Fabric Direct)"}, {0x800, " (Public Loop)"}};
static_assert(vz::distinct_masks(kTopologies));

template <const auto& Table>
uint32_t table_word(char* text, uint32_t size, uint32_t code, const char* fallback) noexcept {
    return vz::table_into_text<Table>(text, size, code, fallback, kRefused);
}

// A text built in parts on the emptied caller's text.
template <class Build>
uint32_t built_text(char* text, uint32_t size, Build build) noexcept {
    if (text == nullptr) return kRefused;
    if (size == 0) return DECOD_OK;
    text[0] = '\0';
    vz::Appender out(text, size);
    build(out);
    return DECOD_OK;
}

// A list's items, each written with the separator after it; the list ends
// in a separator until it is whole. So a list needs room for that last
// separator too, and an item that does not fit leaves the empty text.
class ListItems {
public:
    explicit ListItems(vz::Appender& out) noexcept : out_(out) {}
    ListItems& operator()(const char* item) noexcept {
        out_(item)(kListSeparator);
        return *this;
    }

private:
    vz::Appender& out_;
};

// Drops the blanks and commas that end a list, never its first character.
void drop_list_end(char* text) noexcept {
    size_t n = std::strlen(text);
    while (n > 1 && (text[n - 1] == ' ' || text[n - 1] == ',')) text[--n] = '\0';
}

// A list text: its items joined by ", ".
template <class AddItems>
uint32_t list_text(char* text, uint32_t size, AddItems add) noexcept {
    return built_text(text, size, [&add, text](vz::Appender& out) {
        ListItems list(out);
        add(list);
        drop_list_end(text);
    });
}

uint8_t byte_of(uint64_t value, unsigned index_from_low) noexcept {
    return static_cast<uint8_t>(value >> (8 * index_from_low));
}

}  // namespace

extern "C" {

uint32_t decod_getStringFCPortWWN(char* text, uint32_t size, uint64_t wwn) noexcept {
    return vz::format_into_text(text, size, kRefused, "%02x-%02x-%02x-%02x-%02x-%02x-%02x-%02x", byte_of(wwn, 7),
                                byte_of(wwn, 6), byte_of(wwn, 5), byte_of(wwn, 4), byte_of(wwn, 3), byte_of(wwn, 2),
                                byte_of(wwn, 1), byte_of(wwn, 0));
}

uint32_t decode_getStringFCPortState(char* text, uint32_t size, uint8_t state) noexcept {
    return table_word<kPortStates>(text, size, state, "Invalid Mode");
}

uint32_t decode_getStringFCCurrentSpeed(char* text, uint32_t size, uint32_t speed) noexcept {
    const char* word = speed == kCurrentSpeedOneGb ? "1Gb/s" : vz::first_set(kCurrentSpeedBits, speed, kUnknown);
    return vz::word_into_text(text, size, word, kRefused);
}

uint32_t decode_getStringFCLinkConfigSpeed(char* text, uint32_t size, uint8_t speed) noexcept {
    return table_word<kConfigSpeeds>(text, size, speed, kUnknown);
}

uint32_t decode_getStringFCLinkType(char* text, uint32_t size, uint32_t medium) noexcept {
    return table_word<kLinkMedia>(text, size, medium, kUnknown);
}

uint32_t decode_getStringFCTopologyConfiged(char* text, uint32_t size, uint8_t topology) noexcept {
    return table_word<kConfigTopologies>(text, size, topology, kUnknown);
}

uint32_t decode_getStringFCWareVersion(char* text, uint32_t size, uint32_t version) noexcept {
    return vz::format_into_text(text, size, kRefused, "%x.%02x.%02x.%02x", byte_of(version, 3), byte_of(version, 2),
                                byte_of(version, 1), byte_of(version, 0));
}

uint32_t decode_getStringFCTransceiver(char* text, uint32_t size, uint8_t identifier) noexcept {
    return table_word<kTransceivers>(text, size, identifier, kUnknown);
}

uint32_t decode_getStringFCConnector(char* text, uint32_t size, uint8_t connector) noexcept {
    return table_word<kConnectors>(text, size, connector, kUnknown);
}

uint32_t decod_getStringFCTransceiverCode(char* text, uint32_t size, const uint8_t* code) noexcept {
    if (code == nullptr) return kRefused;
    return vz::format_into_text(text, size, kRefused, "%02x-%02x-%02x-%02x-%02x-%02x-%02x-%02x", code[0], code[1],
                                code[2], code[3], code[4], code[5], code[6], code[7]);
}

uint32_t decod_getStringFCSerialEncoding(char* text, uint32_t size, uint8_t encoding) noexcept {
    return table_word<kSerialEncodings>(text, size, encoding, kUnknown);
}

uint32_t decod_getStringFCVendorOUI(char* text, uint32_t size, const uint8_t* oui) noexcept {
    if (oui == nullptr) return kRefused;
    return vz::format_into_text(text, size, kRefused, "%02x-%02x-%02x", oui[0], oui[1], oui[2]);
}

uint32_t decod_getStringFCVendorRevision(char* text, uint32_t size, const uint8_t* revision) noexcept {
    if (text == nullptr || revision == nullptr) return kRefused;
    // "N/A" stands for a revision whose first byte is 0 and for four
    // characters that do not fit; the decision is made from the bytes and
    // the formatting's result, not by reading the caller's text back.
    if (revision[0] == 0 || vz::format(text, size, "%c%c%c%c", revision[0], revision[1], revision[2], revision[3]) < 0)
        vz::copy(text, size, "N/A");
    return DECOD_OK;
}

uint32_t decod_getStringFCu64(char* text, uint32_t size, uint64_t value) noexcept {
    return vz::format_into_text(text, size, kRefused, "%" PRIu64, value);
}

uint32_t decod_getStringFCLoggedInDevicePortId(char* text, uint32_t size, uint32_t port_id) noexcept {
    return vz::format_into_text(text, size, kRefused, "0x%02x%02x%02x", byte_of(port_id, 2), byte_of(port_id, 1),
                                byte_of(port_id, 0));
}

uint32_t decod_getStringFCSupportedSpeed(char* text, uint32_t size, uint8_t speeds) noexcept {
    return list_text(text, size, [speeds](ListItems& list) { vz::join_set(list, kSupportedSpeeds, speeds); });
}

uint32_t decode_getStringFCTSupportedCOS(char* text, uint32_t size, const uint16_t* classes) noexcept {
    if (classes == nullptr) return kRefused;
    // The codes are the port record's u16 fields: little-endian bytes, like
    // every field of the firmware, whatever the host's byte order.
    return list_text(text, size, [classes](ListItems& list) {
        for (uint32_t i = 0; i < kClassSlots; ++i) {
            const uint16_t code = vz::le16(classes, 2 * i);
            if (code == kClassListEnd) break;
            if (const char* item = vz::code_text<kClasses>(code, nullptr)) list(item);
        }
    });
}

uint32_t decode_getStringFCPortType(char* text, uint32_t size, uint32_t topology_flags, uint16_t port_type) noexcept {
    return built_text(text, size, [=](vz::Appender& out) {
        out(vz::code_text<kPortTypes>(port_type, "N/A"))(vz::first_set(kTopologies, topology_flags, ""));
    });
}

}  // extern "C"
