// The controller's operational status and overall RAID status, computed
// from the controller information structure.
#include "controller/opstatus.h"
#include "frame/le.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

// Fields of the controller information structure, by byte offset.
constexpr uint32_t kOverallRaidOffset = 325;
constexpr uint32_t kActivityCountsOffset = 624;  // nine u16 counts, to offset 641
constexpr uint32_t kActivityKinds = 9;
constexpr uint32_t kOrphanWatermarkOffset = 777;
constexpr uint32_t kStateOffset = 903;
static_assert(kStateOffset + 1 == VZ_CTRL_INFO_MIN_SIZE);

constexpr uint16_t kOk = 0x0002;
constexpr uint16_t kOrphanWatermark = 0x8096;
constexpr uint16_t kBgaRunning = 0x8097;

uint16_t state_status(uint8_t state) noexcept {
    switch (state) {
        case 0:
        case 1: return kOk;
        case 2: return 0x8098;    // Maintenance
        case 252: return 0x8009;  // Not Present
        case 253: return 0x809A;  // Shutdown
        case 254: return 0x8099;  // Not Accessible
        default: return 0x0000;   // Unknown
    }
}

bool activities_running(const void* info) noexcept {
    // Summed in 32 bits: nine 16-bit counts cannot wrap around to 0.
    uint32_t sum = 0;
    for (uint32_t i = 0; i < kActivityKinds; ++i) sum += vz::le16(info, kActivityCountsOffset + 2 * i);
    return sum != 0;
}

// State, running activity, further condition.
OpStatusList ctrl_op_status(const CtrlInfo* info) noexcept {
    OpStatusList list{{state_status(vz::u8(info, kStateOffset)), vz::kOpStatusNone, vz::kOpStatusNone}, 3};
    if (vz::u8(info, kOrphanWatermarkOffset) != 0) list.entries[2] = kOrphanWatermark;
    if (activities_running(info)) list.entries[1] = kBgaRunning;
    return list;
}

// A healthy controller shows its condition, else its activity; any other
// state shows itself whatever the flags.
uint16_t single_word(const OpStatusList& list) noexcept {
    if (list.entries[0] != kOk) return list.entries[0];
    if (list.entries[2] != vz::kOpStatusNone) return list.entries[2];
    if (list.entries[1] != vz::kOpStatusNone) return list.entries[1];
    return list.entries[0];
}

uint16_t overall_raid_status(uint8_t code) noexcept {
    switch (code) {
        case 0: return 0x0000;  // Unknown
        case 1: return kOk;
        case 2: return 0x8032;  // Critical
        case 3: return 0x8033;  // Offline
        case 4: return 0x0003;  // Degraded
        default: return vz::kOpStatusNone;
    }
}

}  // namespace

extern "C" {

// A null info is refused as a null text is: 22, nothing written.
int decod_getStringCtrlOpStatus(char* text, uint32_t size, const CtrlInfo* info) noexcept {
    if (info == nullptr) return vz::kTextInvalid;
    return vz::copy(text, size, vz::op_status_text(single_word(ctrl_op_status(info))));
}

void decod_getStringCtrlOpStatusEx(char* text, uint32_t size, const CtrlInfo* info) noexcept {
    if (info == nullptr) return;
    const OpStatusList list = ctrl_op_status(info);
    vz::join_op_status(text, size, list.entries, list.count);
}

int decod_getStringCtrlOverallRaidStatus(char* text, uint32_t size, const CtrlInfo* info) noexcept {
    if (info == nullptr) return vz::kTextInvalid;
    return vz::copy(text, size, vz::op_status_text(overall_raid_status(vz::u8(info, kOverallRaidOffset))));
}

}  // extern "C"
