/*
 * Fills the controller information structure and wraps it as a tagged record.
 */
#include "ctrl_records.h"

namespace vzt {

Record ctrl_info(const CtrlInfoFields& f) {
    Record r(f.size);
    r.u16(0, f.id).text(2, f.model, 32);
    r.u8(kCtrlInfoOverallRaid, f.overall_raid).u8(kCtrlInfoOrphanWatermark, f.orphan_watermark);
    for (size_t i = 0; i < f.activities.size(); ++i) r.u16(kCtrlInfoActivities + 2 * i, f.activities[i]);
    // This write ends at byte 904, so a smaller requested size still gives 904 bytes.
    r.u8(kCtrlInfoState, f.state);
    return r;
}

BufferBuilder& add_ctrl_info(BufferBuilder& b, const CtrlInfoFields& f) {
    return b.tagged_payload(kCtrlInfoTag, ctrl_info(f).bytes());
}

}  // namespace vzt
