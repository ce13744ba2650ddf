/*
 * Splits a packed status word into three vocabulary codes and, for a display with room for one,
 * ranks them. op_status fills each slot from its own bits, so an offline drive can still carry an
 * activity. status_word then judges by slot, so a code put in the wrong entry would change the
 * word shown.
 */
#include "logdrv/ld_status.h"

#include "controller/opstatus.h"

namespace vz::ld {

StatusList op_status(uint32_t status) noexcept {
    StatusList l{{kOpStatusNone, kOpStatusNone, kOpStatusNone}};
    switch (state(status)) {
        case kStateOnline: l.entries[0] = kOk; break;
        case kStateCritical: l.entries[0] = kCritical; break;
        case kStateDegraded: l.entries[0] = kDegraded; break;
        default: l.entries[0] = kOffline; break;
    }
    // One condition only, the first that holds.
    if (status & kFlagTransportReady) l.entries[2] = kTransportReady;
    else if (status & kFlagMissingWatermark) l.entries[2] = kMissingWatermark;
    else if (status & kFlagPfa) l.entries[2] = kPfa;
    switch (activity(status)) {
        case kActivityRebuild: l.entries[1] = kRebuilding; break;
        case kActivityInitialize: l.entries[1] = kInitializing; break;
        case kActivitySynchronize: l.entries[1] = kSynchronizing; break;
        case kActivityRedundancyCheck: l.entries[1] = kRedundancyChecking; break;
        case kActivityMigrate: l.entries[1] = kMigrationRunning; break;
        default: break;
    }
    return l;
}

uint16_t status_word(const StatusList& l) noexcept {
    const uint16_t st = l.entries[0], act = l.entries[1], cond = l.entries[2];
    if (cond == kTransportReady) return cond;
    if (st == kOk) {
        if (act != kOpStatusNone) return act;
        if (cond != kOpStatusNone) return cond;
        return st;
    }
    // Only a rebuild displaces these states: 0x02000100 gives kRebuilding, while 0x02000400,
    // critical and initializing, stays kCritical.
    if (st == kCritical || st == kDegraded) return act == kRebuilding ? act : st;
    return st;
}

}  // namespace vz::ld
