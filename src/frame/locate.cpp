/*
 * Checks the buffer first, then searches the tagged records, so a refused buffer never reaches the
 * search.
 */
#include "frame/locate.h"

#include "frame/walks.h"

namespace vz {

uint32_t locate_record(const void* buffer, uint32_t length, uint32_t id, Match match, const TaggedLocate& how,
                       const void* output, const uint8_t** found) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, output, &d, how.checks); rc != DECOD_OK) return rc;
    TaggedRecord r;
    if (!find_tagged(d, how.tag, static_cast<uint16_t>(id), &r)) return how.not_found;
    // The search saw only 16 bits: id 0x10005 finds 5, refused here.
    if (match == Match::Exact && r.id != id) return how.not_found;
    *found = r.header;
    return DECOD_OK;
}

}  // namespace vz
