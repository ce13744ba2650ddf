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
constexpr uint32_t kValidBit = 1u << 4;
// Consulted only after the incomplete bit is found set, as is the watermark bit, over which this
// one takes precedence.
constexpr uint32_t kMissingDrivesBit = 1u << 5;
constexpr uint32_t kIncompleteBit = 1u << 6;
constexpr uint32_t kMigratingBit = 1u << 7;
constexpr uint32_t kTransitionBit = 1u << 8;
constexpr uint32_t kPdmBit = 1u << 9;
constexpr uint32_t kSpareCheckBit = 1u << 10;
constexpr uint32_t kMissingWatermarkBit = 1u << 11;
constexpr uint32_t kTransportReadyBit = 1u << 12;

}  // namespace

// The entries are settled in order: state, activity, further condition. An invalid or incomplete
// array returns early, so its drive entries are not walked.
ArrayStatus array_status(const void* record, uint32_t record_size) noexcept {
    ArrayStatus st{{kOpStatusNone, kOpStatusNone, kOpStatusNone}};
    // The record size is not consulted for this read; it bounds only the drive entries. A non-null
    // record must therefore hold at least the status word.
    const uint32_t w = record != nullptr ? le32(record, kCfgStatus) : 0;
    if ((w & kValidBit) == 0) {
        // Code 0 is a real state with the word "Unknown", unlike the empty mark 0xFFFF. A status
        // word of 0 gives {0x0000, 0xFFFF, 0xFFFF}.
        st.entries[0] = kUnknown;
        return st;
    }
    if ((w & kIncompleteBit) != 0) {
        // No activity is shown for an incomplete array.
        st.entries[0] = kIncompleteArray;
        // With neither bit set the third entry stays empty, and the array is simply incomplete.
        if ((w & kMissingDrivesBit) != 0) st.entries[2] = kMissingPd;
        else if ((w & kMissingWatermarkBit) != 0) st.entries[2] = kMissingWatermark;
        return st;
    }
    // These stay 0 for a transport-ready array, so neither a rebuild nor a PFA condition can come
    // from its drives.
    uint32_t rebuilding = 0, bad = 0, pfa = 0, examined = 0;
    if ((w & kTransportReadyBit) != 0) {
        st.entries[0] = kTransportReady;
    } else {
        const FixedRecords pds = CfgRecord(record, record_size).pds();
        for (uint32_t i = 0, n = pds.count(); i < n; ++i, ++examined) {
            const uint32_t s = le32(pds.record(i) + kPdStatus);
            const uint8_t state = pd_state(s);
            // A rebuilding drive is not counted as bad. Three present online drives and one
            // rebuilding give OK with the Rebuilding activity.
            if (state == kPdStateRebuilding) ++rebuilding;
            else if (!(state == kPdStateOnline && (s & kPdPresent) != 0)) ++bad;  // a present online drive is good
            // Tested apart from the state, so a drive already counted as bad can still raise the
            // PFA condition.
            if ((s & kPdPfa) != 0) ++pfa;
        }
        // The test for no bad drives comes first, so an array without drive entries reads OK and
        // not Offline, although bad equals examined there. Of four drives, one bad gives Degraded
        // and four bad give Offline.
        st.entries[0] = bad == 0 ? kOk : bad == examined ? kOffline : kDegraded;
    }
    // One activity fits in the list, so the order of the tests is the precedence. A migrating
    // array with a rebuilding drive shows Migration Running.
    if ((w & kMigratingBit) != 0) st.entries[1] = kMigrationRunning;
    else if ((w & kTransitionBit) != 0) st.entries[1] = kTransitionRunning;
    else if ((w & kPdmBit) != 0) st.entries[1] = kPdmRunning;
    else if ((w & kSpareCheckBit) != 0) st.entries[1] = kSpareCheckRunning;
    else if (rebuilding != 0) st.entries[1] = kRebuilding;
    if (pfa != 0) st.entries[2] = kPfa;
    return st;
}

}  // namespace vz::array

extern "C" {

// The caller's list must have room for three entries. Empty ones are written as 0xFFFF and still
// counted, and a null list leaves the count unwritten as well.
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
    // A degraded array with a rebuilding drive still reads "Degraded", since only an OK state
    // gives way.
    const bool show_activity = st.entries[0] == vz::array::kOk && st.entries[1] != vz::kOpStatusNone;
    return vz::copy(text, size, vz::op_status_text(st.entries[show_activity ? 1 : 0]));
}

// The state is never empty, so the join has a first word to start from. The list {0x0003, 0x8005,
// 0x0005} reads "Degraded, Rebuilding, PFA".
void decod_getStringDiskArrayOpStatusEx(char* text, uint32_t size, const DiskArrayCfg* record,
                                        uint32_t record_size) noexcept {
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    vz::join_op_status(text, size, st.entries, 3);
}

// The third entry is worded whatever the state, so a complete array with a PFA drive gives "PFA".
// An empty entry reads "Unknown", the word for 0xFFFF.
int decod_getStringDiskArrayIncompleteArrayStatus(char* text, uint32_t size, const DiskArrayCfg* record,
                                                  uint32_t record_size) noexcept {
    const vz::array::ArrayStatus st = vz::array::array_status(record, record_size);
    return vz::copy(text, size, vz::op_status_text(st.entries[2]));
}

}  // extern "C"
