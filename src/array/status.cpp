// Disk array status: the state from the array status word and its drives'
// states, the running activity, and a further condition.
#include "array/status.h"

#include "array/cfg.h"
#include "controller/opstatus.h"
#include "frame/text.h"
#include "phydrv/pd_status.h"
#include "vzdecode.h"

namespace vz::array {
namespace {

// Array status word.
constexpr uint32_t kValid = 1u << 4;
constexpr uint32_t kMissingDrives = 1u << 5;
constexpr uint32_t kIncomplete = 1u << 6;
constexpr uint32_t kMigrating = 1u << 7;
constexpr uint32_t kTransition = 1u << 8;
constexpr uint32_t kPdm = 1u << 9;
constexpr uint32_t kSpareCheck = 1u << 10;
constexpr uint32_t kMissingWatermark = 1u << 11;
constexpr uint32_t kTransportReady = 1u << 12;

// Status codes.
constexpr uint16_t kUnknown = 0x0000, kOk = 0x0002, kDegraded = 0x0003, kPfa = 0x0005;
constexpr uint16_t kRebuilding = 0x8005, kMigrationRunning = 0x800A, kTransitionRunning = 0x800B,
                   kPdmRunning = 0x800C, kSpareCheckRunning = 0x800E, kOffline = 0x8033,
                   kIncompleteCode = 0x8064, kMissingPd = 0x8065, kMissingWatermarkCode = 0x8066,
                   kTransportReadyCode = 0x8069;

}  // namespace

ArrayStatus array_status(const void* record, uint32_t record_size) noexcept {
    ArrayStatus st{{kOpStatusNone, kOpStatusNone, kOpStatusNone}};
    const uint32_t w = record != nullptr ? le32(record, kCfgStatus) : 0;
    if ((w & kValid) == 0) {
        st.entries[0] = kUnknown;
        return st;
    }
    if ((w & kIncomplete) != 0) {
        // No activity is shown for an incomplete array.
        st.entries[0] = kIncompleteCode;
        if ((w & kMissingDrives) != 0) st.entries[2] = kMissingPd;
        else if ((w & kMissingWatermark) != 0) st.entries[2] = kMissingWatermarkCode;
        return st;
    }
    uint32_t rebuilding = 0, bad = 0, pfa = 0, examined = 0;
    if ((w & kTransportReady) != 0) {
        st.entries[0] = kTransportReadyCode;
    } else {
        const FixedRecords pds = CfgRecord(record, record_size).pds();
        for (uint32_t i = 0, n = pds.count(); i < n; ++i, ++examined) {
            const uint32_t s = le32(pds.record(i) + kPdStatus);
            const uint8_t state = pd_state(s);
            if (state == kPdStateRebuilding) ++rebuilding;
            else if (!(state == kPdStateOnline && (s & kPdPresent) != 0)) ++bad;  // a present online drive is good
            if ((s & kPdPfa) != 0) ++pfa;
        }
        st.entries[0] = bad == 0 ? kOk : bad == examined ? kOffline : kDegraded;
    }
    if ((w & kMigrating) != 0) st.entries[1] = kMigrationRunning;
    else if ((w & kTransition) != 0) st.entries[1] = kTransitionRunning;
    else if ((w & kPdm) != 0) st.entries[1] = kPdmRunning;
    else if ((w & kSpareCheck) != 0) st.entries[1] = kSpareCheckRunning;
    else if (rebuilding != 0) st.entries[1] = kRebuilding;
    if (pfa != 0) st.entries[2] = kPfa;
    return st;
}

}  // namespace vz::array

extern "C" {

void decod_getDiskArrayOpStatus(const DiskArrayCfg* record, uint32_t record_size, uint16_t* list,
                                uint32_t* count) noexcept {
    if (list == nullptr) return;
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    for (int i = 0; i < 3; ++i) list[i] = st.entries[i];
    if (count != nullptr) *count = 3;
}

// The activity stands in for an OK state; a PFA condition never is the word.
int decod_getStringDiskArrayOpStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                     uint32_t record_size) noexcept {
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    const bool show_activity = st.entries[0] == vz::array::kOk && st.entries[1] != vz::kOpStatusNone;
    return vz::copy(text, size, vz::op_status_text(st.entries[show_activity ? 1 : 0]));
}

void decod_getStringDiskArrayOpStatusEx(char* text, uint32_t size, const DiskArrayCfg* record,
                                        uint32_t record_size) noexcept {
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    vz::join_op_status(text, size, st.entries, 3);
}

int decod_getStringDiskArrayIncompleteArrayStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                                  uint32_t record_size) noexcept {
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    return vz::copy(text, size, vz::op_status_text(st.entries[2]));
}

}  // extern "C"
