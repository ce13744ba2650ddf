// Whether a disk array may be migrated (changed in RAID level or drive
// count), and if not, why: the array's state and activity, and the state,
// activity and RAID level of each of its logical drives.
#include "array/cfg.h"
#include "array/limits.h"
#include "logdrv/raid_levels.h"
#include "array/status.h"
#include "logdrv/ld_status.h"
#include "vzdecode.h"

namespace {

using namespace vz::array;

constexpr uint8_t kOffersRaid6Migration = 1u << 0;  // capability byte 68


class Reasons {
public:
    // Appends a reason unless it is listed already.
    void add(uint32_t reason) noexcept {
        for (uint32_t i = 0; i < n_; ++i)
            if (r_[i] == reason) return;
        r_[n_++] = reason;
    }
    uint32_t count() const noexcept { return n_; }
    uint32_t operator[](uint32_t i) const noexcept { return r_[i]; }

private:
    uint32_t r_[5] = {};  // one of each kind at the most
    uint32_t n_ = 0;
};

uint32_t array_state_reason(uint16_t state) noexcept {
    switch (state) {
    case kIncompleteArray: return DECOD_ERR_MIG_ARRAY_INCOMPLETE;
    case kTransportReady: return DECOD_ERR_MIG_ARRAY_TRANSPORT_READY;
    case kDegraded: return DECOD_ERR_MIG_ARRAY_DEGRADED;
    case kOffline: return DECOD_ERR_MIG_ARRAY_OFFLINE;
    case kOk: return DECOD_OK;
    default: return DECOD_ERR_MIG_ARRAY_NOT_OK;
    }
}

}  // namespace

extern "C" {

void decod_getMigrationEligibility(const DiskArrayCfg* record, uint32_t record_size, uint32_t* reasons,
                                   uint32_t* count, const CtrlCapabilityRecord* caps) noexcept {
    if (reasons == nullptr || count == nullptr) return;
    *count = 0;
    if (record == nullptr) return;
    const CfgRecord rec(record, record_size);
    Reasons out;
    if (vz::le16(record, kCfgLdCount) == 0) out.add(DECOD_ERR_MIG_NO_LOGICAL_DRIVE);

    const ArrayStatus st = array_status(record, record_size);
    if (const uint32_t r = array_state_reason(st.entries[0]); r != DECOD_OK) out.add(r);
    const uint16_t activity = st.entries[1];
    if (activity == kMigrationRunning || activity == kPdmRunning || activity == kRebuilding)
        out.add(DECOD_ERR_MIG_ACTIVITY_RUNNING);

    const bool raid6_migrates = (caps_of(caps).migration & kOffersRaid6Migration) != 0;
    rec.for_each_ld([&](const uint8_t* e) {
        const uint8_t level = e[kLdRaidLevel];
        if (!raid6_migrates && (level == vz::kRaidLevel6 || level == vz::kRaidLevel60))
            out.add(DECOD_ERR_MIG_RAID6_UNSUPPORTED);
        const vz::ld::StatusList ld = vz::ld::op_status(vz::le32(e + kLdStatus));
        if (ld.entries[0] != vz::ld::kOk) out.add(DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK);
        const uint16_t a = ld.entries[1];
        if (a == vz::ld::kInitializing || a == vz::ld::kRebuilding || a == vz::ld::kMigrationRunning) out.add(DECOD_ERR_MIG_ACTIVITY_RUNNING);
    });

    if (out.count() == 0) {
        reasons[0] = DECOD_OK;  // the array may be migrated
        *count = 1;
        return;
    }
    for (uint32_t i = 0; i < out.count(); ++i) reasons[i] = out[i];
    *count = out.count();
}

}  // extern "C"
