/*
 * Counts runs of equal ids in one forward pass over tagged records, adding one whenever the id
 * changes.
 */
#include "frame/walks.h"

namespace vz {

uint32_t count_tagged_runs(const Data& d, TaggedRunRule rule) noexcept {
    TaggedRecords walk(d);
    TaggedRecord r;
    uint32_t n = 0;
    bool have_payload = false;
    uint16_t current = 0;
    uint16_t previous = 0xFFFF;
    while (walk.next(&r)) {
        if (rule.whole_only && !r.whole) break;
        // An empty record keeps the current id, so 5, empty, 5, 7 makes two runs.
        if (r.length != 0) {
            current = r.id;
            have_payload = true;
        }
        const bool first_run = n == 0 && rule.first_always_counts;
        if (have_payload && (current != previous || first_run)) {
            previous = current;
            ++n;
        }
    }
    return n;
}

}  // namespace vz
