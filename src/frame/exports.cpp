// Missing-value texts and the controller information and settings records.
#include "frame/checks.h"
#include "frame/locate.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

// Runs of consecutive records with the same controller id. A zero-length
// record carries no payload of its own and belongs to the record before it.
uint32_t count_ctrl(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = vz::count_tagged_runs(d, vz::kRunsOfEveryRecord);
    return DECOD_OK;
}

// First record with the tag whose id is at or above the key. A record whose
// payload runs past the data is not handed out: the caller would read it.
uint32_t locate_ctrl(const ResponseBuffer* buffer, uint32_t length, uint32_t id, uint16_t tag,
                     const CtrlTaggedRecord** record, uint32_t null_output, vz::Match match) noexcept {
    const vz::TaggedLocate how{tag, DECOD_ERR_NOT_FOUND, {DECOD_ERR_BUFFER_LENGTH, null_output}};
    return vz::locate(buffer, length, id, match, how, record);
}

}  // namespace

extern "C" {

const char* decod_getStringNotApplicable(void) noexcept { return "N/A"; }
const char* decod_getStringNotSupported(void) noexcept { return "Not Supported"; }

uint32_t decod_getBufferCountCtrlInfo(const ResponseBuffer* buffer, uint32_t length,
                                      uint32_t* count) noexcept {
    return count_ctrl(buffer, length, count);
}

uint32_t decod_getBufferCountCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                          uint32_t* count) noexcept {
    return count_ctrl(buffer, length, count);
}

uint32_t decod_locateBufferCtrlInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t ctrl_id,
                                    uint16_t tag, const CtrlTaggedRecord** record) noexcept {
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_NULL_POINTER, vz::Match::AtOrAbove);
}

uint32_t decod_locateBufferCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                        uint16_t ctrl_id, uint16_t tag,
                                        const CtrlTaggedRecord** record) noexcept {
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_INVALID_PARAM, vz::Match::AtOrAbove);
}

uint32_t decod_locateBufferCtrlInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                           uint32_t ctrl_id, uint16_t tag,
                                           const CtrlTaggedRecord** record) noexcept {
    // A key above 0xFFFF never equals a 16-bit id.
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_NULL_POINTER, vz::Match::Exact);
}

}  // extern "C"
