// SAS topology answers (one enclosure's identity, one port's connections),
// the SAS diagnostic and host port words, and the parallel SCSI port words.
#include "frame/codetable.h"
#include "frame/le.h"
#include "frame/wordtext.h"
#include "ports/topology.h"
#include "vzdecode.h"

namespace {

namespace tp = vz::ports;

// A null text is refused with this code.
constexpr uint32_t kRefused = DECOD_ERR_FAILURE;
constexpr const char* kUnknown = "Unknown";

constexpr vz::CodeText kConnectionStatus[] = {{0, "OK"}, {1, "Illegal"}, {2, "Unknown"}, {3, "N/C"}};
static_assert(vz::sorted_unique(kConnectionStatus));
constexpr uint8_t kConnected = 0, kIllegal = 1, kStateUnknown = 2, kNotConnected = 3;

// A connection between two ports of this kind is illegal.
constexpr uint8_t kIllegalPairKind = 2;

// Link record fields.
constexpr uint32_t kAttachedEnclosure = 0, kLinkField = 4, kAttachedUnit = 6, kAttachedPort = 8,
                   kAttachedKind = 9;

// The enclosure block's fields copied to the enclosure information.
constexpr uint32_t kEnclosureField = 16;
constexpr uint32_t kEnclosureValues = 24;

// SMP DISCOVER codes.
constexpr vz::CodeText kAttachedTypes[] = {
    {0x00, "No device attached"}, {0x10, "End device attached"}, {0x20, "Edge device attached"},
    {0x30, "Fanout attached"}};
static_assert(vz::sorted_unique(kAttachedTypes));
constexpr vz::CodeText kPhyLinkRates[] = {{0, "Enabled"},      {1, "Disabled"},        {2, "Enabled but failed"},
                                          {3, "Enabled SATA"}, {8, "Enabled 1.5Gb/s"}, {9, "Enabled 3Gb/s"}};
static_assert(vz::sorted_unique(kPhyLinkRates));
constexpr vz::CodeText kInitiators[] = {
    {0, "No initiator"}, {1, "SATA initiator"}, {2, "SMP initiator"}, {4, "STP initiator"}, {8, "SSP initiator"}};
static_assert(vz::sorted_unique(kInitiators));
constexpr vz::CodeText kTargets[] = {{0, "No target"},  {1, "SATA target"}, {2, "SMP target"},
                                     {4, "STP target"}, {8, "SSP target"},  {128, "SATA PS"}};
static_assert(vz::sorted_unique(kTargets));
constexpr vz::CodeText kRoutings[] = {{0, "Direct"}, {1, "Subtractive"}, {2, "Table"}};
static_assert(vz::sorted_unique(kRoutings));

// SAS host port.
constexpr vz::CodeText kLinkStatus[] = {{0, "Offline"}, {1, "Online"}};
static_assert(vz::sorted_unique(kLinkStatus));
constexpr vz::CodeText kSasPortTypes[] = {{0, "Host In"}, {1, "Host In/Out"}};
static_assert(vz::sorted_unique(kSasPortTypes));
constexpr vz::CodeText kSasLinkSpeeds[] = {{1, "Unknown"}, {2, "1.5Gb/s"}, {3, "3Gb/s"}};
static_assert(vz::sorted_unique(kSasLinkSpeeds));

// Parallel SCSI host port; "" leaves the text empty.
constexpr vz::CodeText kScsiMaxRates[] = {{1, "320MB/s"}, {2, "160MB/s"}, {3, "80MB/s"}, {0xFF, "Unknown"}};
static_assert(vz::sorted_unique(kScsiMaxRates));
constexpr vz::CodeText kScsiTermStatus[] = {{1, "ON"}};
static_assert(vz::sorted_unique(kScsiTermStatus));
// Running-mode codes read in hex as the rate in MB/s.
constexpr vz::CodeText kScsiRunningModes[] = {{0x0005, "5MB/s"},  {0x0010, "10MB/s"}, {0x0020, "20MB/s"},
                                              {0x0040, "40MB/s"}, {0x0080, "80MB/s"}, {0x0160, "160MB/s"},
                                              {0x0320, "320MB/s"}};
static_assert(vz::sorted_unique(kScsiRunningModes));
constexpr vz::CodeText kScsiBusWidths[] = {{1, "Narrow"}, {2, "Wide"}};
static_assert(vz::sorted_unique(kScsiBusWidths));
constexpr vz::CodeText kScsiTermControls[] = {{1, "Automatic"}, {3, "ON"}};
static_assert(vz::sorted_unique(kScsiTermControls));

template <const auto& Table>
uint32_t table_word(char* text, uint32_t size, uint32_t code, const char* fallback) noexcept {
    return vz::table_into_text<Table>(text, size, code, fallback, kRefused);
}

// The entry of link i of a port; every byte it does not carry stays 0.
SasConnectionEntry link_entry(const tp::Port& port, uint32_t i) noexcept {
    const uint8_t* link = port.link(i);
    SasConnectionEntry e{};
    const bool illegal = port.item[tp::kPortKind] == kIllegalPairKind && link[kAttachedKind] == kIllegalPairKind;
    e.status = illegal ? kIllegal : kConnected;
    e.enclosure = port.enclosure;
    e.unit = port.unit;
    e.port = port.port;
    e.link = link[kLinkField];
    // The attached numbers count from 0 in the record; + 1, cut to a byte.
    e.attached_enclosure = static_cast<uint8_t>(link[kAttachedEnclosure] + 1);
    e.attached_unit = static_cast<uint8_t>(link[kAttachedUnit] + 1);
    e.attached_port = static_cast<uint8_t>(link[kAttachedPort] + 1);
    e.port_field = port.item[tp::kPortField];
    return e;
}

// The one entry of a port without link records, telling its link state.
SasConnectionEntry state_entry(const tp::Port& port) noexcept {
    SasConnectionEntry e{};
    e.status = port.item[tp::kLinkCount] == tp::kNotConnected ? kNotConnected : kStateUnknown;
    e.enclosure = port.enclosure;
    e.unit = port.unit;
    e.port = port.port;
    return e;
}

}  // namespace

extern "C" {

const char* decod_getSASTopologyConnectionStatus(uint8_t status) noexcept {
    return vz::code_text<kConnectionStatus>(status, kUnknown);
}

uint32_t decod_getSASTopologyEnclInfo(uint8_t enclosure, const SasTopology* topology, SasEnclosureInfo* info) noexcept {
    if (enclosure == 0 || topology == nullptr || info == nullptr) return DECOD_OK;
    const uint8_t wanted = static_cast<uint8_t>(enclosure - 1);
    // At most `enclosure` blocks are looked at, and none after them is read.
    tp::each_enclosure(
        vz::bytes_of(topology),
        [&](uint32_t, tp::Block block) {
            if (block.at[tp::kEnclosureIndex] != wanted) return true;
            info->index = block.at[tp::kEnclosureIndex];
            info->field = block.at[kEnclosureField];
            for (uint32_t i = 0; i < 4; ++i) info->values[i] = vz::le64(block.at + kEnclosureValues + 8 * i);
            return false;
        },
        enclosure);
    return DECOD_OK;
}

uint32_t decod_getSASTopologyConnectionInfo(uint8_t enclosure, uint8_t unit, uint8_t port,
                                            SasConnectionEntry* entries, uint8_t* count,
                                            const SasTopology* topology) noexcept {
    if (entries == nullptr || count == nullptr || topology == nullptr) return DECOD_ERR_NULL_POINTER;
    // One walk in place: only the asked port's entries are made, and at most
    // VZ_SAS_MAX_CONNECTIONS of them are written, so nothing is allocated
    // and no topology, however large, can overrun a list.
    uint32_t written = 0;
    tp::each_port(vz::bytes_of(topology), [&](const tp::Port& p) {
        if (p.enclosure != enclosure || p.unit != unit || p.port != port) return true;
        const uint32_t links = p.links();
        if (links == 0) {
            entries[written++] = state_entry(p);
        } else {
            for (uint32_t i = 0; i < links && written < VZ_SAS_MAX_CONNECTIONS; ++i)
                entries[written++] = link_entry(p, i);
        }
        return false;  // position numbers are unique: no later port matches
    });
    *count = static_cast<uint8_t>(written);
    return DECOD_OK;
}

const char* decod_getSASDiagAttachedType(uint8_t code) noexcept { return vz::code_text<kAttachedTypes>(code, kUnknown); }
const char* decod_getSASDiagPhyLinkRate(uint8_t code) noexcept { return vz::code_text<kPhyLinkRates>(code, kUnknown); }
const char* decod_getSASDiagInitiator(uint8_t code) noexcept { return vz::code_text<kInitiators>(code, kUnknown); }
const char* decod_getSASDiagAttachedTgt(uint8_t code) noexcept { return vz::code_text<kTargets>(code, kUnknown); }
const char* decod_getSASDiagRouting(uint8_t code) noexcept { return vz::code_text<kRoutings>(code, kUnknown); }

uint32_t decode_getStringSASPortLinkStatus(char* text, uint32_t size, uint8_t status) noexcept {
    return table_word<kLinkStatus>(text, size, status, "Invalid status");
}

uint32_t decode_getStringSASPortType(char* text, uint32_t size, uint8_t type) noexcept {
    return table_word<kSasPortTypes>(text, size, type, "Invalid type");
}

uint32_t decode_getStringSASPortLinkSpeed(char* text, uint32_t size, uint8_t speed) noexcept {
    return table_word<kSasLinkSpeeds>(text, size, speed, "Invalid speed");
}

uint32_t decode_getStringSCSIPortMaxRate(char* text, uint32_t size, uint8_t rate) noexcept {
    return table_word<kScsiMaxRates>(text, size, rate, "");
}

uint32_t decode_getStringSCSITermStatus(char* text, uint32_t size, uint8_t status) noexcept {
    return table_word<kScsiTermStatus>(text, size, status, "OFF");
}

uint32_t decode_getStringSCSITargetRunningMode(char* text, uint32_t size, uint16_t mode) noexcept {
    return table_word<kScsiRunningModes>(text, size, mode, "0MB/s");
}

uint32_t decode_getStringSCSITargetBusWidth(char* text, uint32_t size, uint8_t width) noexcept {
    return table_word<kScsiBusWidths>(text, size, width, "");
}

uint32_t decode_getStringSCSIPortSetTermCtl(char* text, uint32_t size, uint8_t control) noexcept {
    return table_word<kScsiTermControls>(text, size, control, "OFF");
}

}  // extern "C"
