/*
 * Turns the packed 32-bit status word of a drive into operational status codes, and decides
 * whether the drive may join a new array. The configuration byte picks one of three paths, and
 * only the configured path reads the state byte. The resulting entries can then be reduced to a
 * single code, while the array test works on the raw word. Nothing is stored between calls.
 */
#include "phydrv/pd_status.h"

#include "controller/opstatus.h"
#include "vzdecode/codes.h"

namespace vz {
namespace {

// Status codes of the shared vocabulary that a drive's status uses.
constexpr uint16_t kOk = 0x0002;
constexpr uint16_t kPfaCode = 0x0005;
constexpr uint16_t kDead = 0x8000;
constexpr uint16_t kMissing = 0x8001;
constexpr uint16_t kForcedOnline = 0x8002;
constexpr uint16_t kForcedOffline = 0x8003;
constexpr uint16_t kTemporaryOffline = 0x8004;
constexpr uint16_t kRebuilding = 0x8005;
constexpr uint16_t kMediaPatrolRunning = 0x8006;
constexpr uint16_t kNotUsable = 0x8008;
constexpr uint16_t kNotPresent = 0x8009;
constexpr uint16_t kMigrationRunning = 0x800A;
constexpr uint16_t kTransitionRunning = 0x800B;
constexpr uint16_t kPdmRunning = 0x800C;
constexpr uint16_t kStale = 0x800D;

uint16_t activity_code(uint8_t activity) noexcept {
    switch (activity) {
        case kPdActivityMediaPatrol: return kMediaPatrolRunning;
        case kPdActivityTransition: return kTransitionRunning;
        case kPdActivityPdm: return kPdmRunning;
        case kPdActivityMigration: return kMigrationRunning;
        default: return kOpStatusNone;
    }
}

// State and forced or offline condition of a configured drive.
void configured_state(uint32_t status, uint16_t* state, uint16_t* condition) noexcept {
    // Writes the condition only when a flag applies, so the caller must have set it to the empty
    // code beforehand.
    switch (pd_state(status)) {
        case kPdStateOnline:
            *state = kOk;
            if (status & kPdForced) *condition = kForcedOnline;
            break;
        case kPdStateMissing: *state = kMissing; break;
        case kPdStateRebuilding: *state = kRebuilding; break;
        default:
            *state = kDead;
            // Forced wins when both offline flags are set.
            if (status & kPdForced) *condition = kForcedOffline;
            else if (status & kPdTempOffline) *condition = kTemporaryOffline;
            break;
    }
}

}  // namespace

PdOpStatus pd_op_status(uint32_t status) noexcept {
    PdOpStatus s{{kOk, kOpStatusNone, kOpStatusNone, kOpStatusNone}, 3};
    uint16_t& state = s.entries[0];
    uint16_t& activity = s.entries[1];
    uint16_t& condition = s.entries[2];
    const uint8_t config = pd_configuration(status);
    // The whole byte is compared, so a mixed value such as 3 takes the configured path below.
    if (config == kPdUnconfigured || config == kPdPassThrough) {
        // A predicted failure replaces the state itself here, so the single-code reduction returns
        // it ahead of a running media patrol.
        state = (status & kPdPfa) ? kPfaCode : kOk;
        if (pd_activity(status) == kPdActivityMediaPatrol) activity = kMediaPatrolRunning;
    } else if (config == kPdStaleConfig) {
        state = kStale;
        if (status & kPdPfa) condition = kPfaCode;
    } else {
        configured_state(status, &state, &condition);
        activity = activity_code(pd_activity(status));
        // An online or rebuilding drive shows its most pressing condition
        // instead: predicted failure, then absence, then inaccessibility.
        const uint8_t t = pd_state(status);
        // This must follow configured_state, because it overwrites a forced-online condition.
        if (t == kPdStateOnline || t == kPdStateRebuilding) {
            if (status & kPdPfa) condition = kPfaCode;
            else if (!(status & kPdPresent)) condition = kNotPresent;
            else if (!(status & kPdAccessible)) condition = kNotUsable;
        }
    }
    // Avoids listing the same code twice: 0x01200001 (online, present, inaccessible) already has
    // 0x8008 as its condition and keeps count 3, while 0x01020001 has 0x0005 there and gains a
    // fourth entry.
    if (!pd_accessible(status) && condition != kNotUsable) {
        s.entries[3] = kNotUsable;
        s.count = 4;
    }
    return s;
}

uint16_t pd_single_status(const PdOpStatus& s) noexcept {
    if (s.entries[0] != kOk) return s.entries[0];
    // Scanning past count is harmless because unused entries hold the empty code. Activity
    // precedes condition, so 0x01020501 yields 0x8006, not 0x0005.
    for (uint32_t i = 1; i < kPdStatusEntries; ++i)
        if (s.entries[i] != kOpStatusNone) return s.entries[i];
    return s.entries[0];
}

uint32_t pd_check_for_config(uint32_t status) noexcept {
    const uint8_t config = pd_configuration(status);
    if (config == kPdStaleConfig) return DECOD_ERR_PD_STALE_CONFIG;
    // Pass-through drives are refused here too.
    if (config != kPdUnconfigured) return DECOD_ERR_PD_CONFIGURED;
    if (!pd_accessible(status)) return DECOD_ERR_PD_NOT_ACCESSIBLE;
    if (status & kPdPfa) return DECOD_ERR_PD_PFA;
    return DECOD_OK;
}

}  // namespace vz
