// Missing-value texts and the controller information and settings records.
#include "frame/checks.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

// Runs of consecutive records with the same controller id. A zero-length
// record carries no payload of its own and belongs to the record before it.
uint32_t count_ctrl(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = vz::count_tagged_runs(d, {.whole_only = false, .first_always_counts = false});
    return DECOD_OK;
}

enum class Match { AtOrAbove, Exact };

// First record with the tag whose id is at or above the key. A record whose
// payload runs past the data is not handed out: the caller would read it.
uint32_t locate_ctrl(const ResponseBuffer* buffer, uint32_t length, uint32_t id, uint16_t tag,
                     const CtrlTaggedRecord** record, uint32_t null_output, Match match) noexcept {
    vz::Data d;
    const vz::CheckCodes codes{DECOD_ERR_BUFFER_LENGTH, null_output};
    if (const uint32_t rc = vz::check_buffer(buffer, length, record, &d, codes); rc != DECOD_OK)
        return rc;
    vz::TaggedRecord r;
    if (!vz::find_tagged(d, tag, static_cast<uint16_t>(id), &r)) return DECOD_ERR_NOT_FOUND;
    if (match == Match::Exact && r.id != id) return DECOD_ERR_NOT_FOUND;
    *record = reinterpret_cast<const CtrlTaggedRecord*>(r.header);
    return DECOD_OK;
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
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_NULL_POINTER, Match::AtOrAbove);
}

uint32_t decod_locateBufferCtrlSettings(const ResponseBuffer* buffer, uint32_t length,
                                        uint16_t ctrl_id, uint16_t tag,
                                        const CtrlTaggedRecord** record) noexcept {
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_INVALID_PARAM, Match::AtOrAbove);
}

uint32_t decod_locateBufferCtrlInfoPrecise(const ResponseBuffer* buffer, uint32_t length,
                                           uint32_t ctrl_id, uint16_t tag,
                                           const CtrlTaggedRecord** record) noexcept {
    // A key above 0xFFFF never equals a 16-bit id.
    return locate_ctrl(buffer, length, ctrl_id, tag, record, DECOD_ERR_NULL_POINTER, Match::Exact);
}

}  // extern "C"
