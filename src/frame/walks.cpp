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

// Steps with plain loads of each record's payload length, the only value on
// the chain from one record to the next, and describes the record found
// alone: filling a description for every record stepped over slows the walk
// to twice the time of the loads it needs.
bool find_tagged(const Data& d, uint16_t tag, uint16_t key, TaggedRecord* found) noexcept {
    const uint8_t* data = d.at(0);
    const uint64_t size = d.size;
    for (uint64_t off = 0; off + 6 <= size;) {
        const uint8_t* h = data + off;
        const uint16_t length = le16(h + 2);
        const uint64_t next = off + 4 + length;
        if (next > size) return false;
        if (le16(h) == tag && le16(h + 4) >= key) {
            *found = {static_cast<uint32_t>(off), tag, length, le16(h + 4), true, h};
            return true;
        }
        off = next;
    }
    return false;
}

}  // namespace vz
