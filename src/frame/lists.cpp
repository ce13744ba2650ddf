/*
 * Counts the entries of a list and finds one by key or by position, with the differences between
 * list families held in a ListKind. Both locate functions open the list, test its announced count
 * in the kind's order and only then fetch an entry. The output record is written on success alone.
 * No buffer length is passed in, so bounds are tested against the data view.
 */
#include "frame/lists.h"

#include "frame/trusted.h"

namespace vz {

// Offsets count from the buffer start, so the header is taken off first: 3 records of 16 bytes
// from offset 72 need 8 + 48 = 56 data bytes. The 64-bit count keeps the product from wrapping.
bool holds_records(const Data& d, uint32_t first_record, uint64_t count, uint32_t record_size) noexcept {
    if (first_record < kHeaderSize) return false;
    return uint64_t{d.size} >= uint64_t{first_record - kHeaderSize} + count * record_size;
}

namespace {

// The buffer and its count, before any test of the count. Data shorter than
// the smallest length is refused, or read as an empty list.
uint32_t open_list(const ListKind& k, const void* buffer, Data* d, uint32_t* count) noexcept {
    if (buffer == nullptr) return k.codes.null_buffer;
    *d = trusted(buffer);
    if (d->size < k.min_locate) {
        // For count_then_bounds the count becomes 0, and check_count then chooses the code.
        if (k.order != ListOrder::count_then_bounds) return k.codes.short_data;
        *count = 0;
        return DECOD_OK;
    }
    *count = k.layout.head_width == 0 ? 0 : CountedEntries(*d, k.layout).announced();
    return DECOD_OK;
}

// A kind that is not bounded passes with any count, which leaves the null test on the fetched
// entry to catch one outside the data.
bool holds_announced(const ListKind& k, const Data& d, uint32_t count) noexcept {
    return !k.bounded || holds_records(d, k.layout.first_entry, count, k.layout.entry_size);
}

// The tests of the count in the kind's order: the announced records, an
// empty list and, when `present` says whether the position is in the list,
// the position.
uint32_t check_count(const ListKind& k, const Data& d, uint32_t count, bool present) noexcept {
    const bool counted = k.pick != ListPick::unchecked;
    // The order decides which code wins when several tests fail. For a bounded kind with 5 records
    // announced, room for 3 and position 9 asked for, found_first gives no_match while the other
    // orders give DECOD_ERR_BUFFER_LENGTH.
    if (k.order == ListOrder::found_first) {
        if (counted && count == 0) return k.codes.empty;
        if (!present) return k.codes.no_match;
        return holds_announced(k, d, count) ? DECOD_OK : DECOD_ERR_BUFFER_LENGTH;
    }
    if (!holds_announced(k, d, count)) return DECOD_ERR_BUFFER_LENGTH;
    if (counted && count == 0) return k.codes.empty;
    return present ? DECOD_OK : k.codes.no_match;
}

// Steps over `index` records of variable size from the first; the record
// reached, or null when it or one stepped over leaves the data.
const uint8_t* walk_to(const ListKind& k, const Data& d, uint32_t index) noexcept {
    const VariableRecord v = k.variable;
    const auto size_of = [v](const uint8_t* base, uint64_t pos, uint64_t end) noexcept -> uint64_t {
        // The count field must lie inside the data before it is read; a size of 0 reports a record
        // that does not fit.
        if (pos + v.count_offset + v.count_width > end) return 0;
        const uint8_t* field = base + pos + v.count_offset;
        const uint64_t entries = v.count_width == 2 ? le16(field) : le32(field);
        // A record has room for at least one entry: with a fixed part of 8 and 4-byte entries,
        // counts 0 and 1 both give 12, and count 3 gives 20.
        const uint64_t size = v.fixed + uint64_t{v.entry_size} * (entries > 1 ? entries : 1);
        return size <= end - pos ? size : 0;
    };
    ChainedRecords walk(d.buffer, k.layout.first_entry, d.end(), size_of);
    uint32_t pos = 0, size = 0;
    for (uint32_t i = 0; i < index; ++i)
        if (!walk.next(&pos, &size)) return nullptr;
    // The start is kept before the last step, which moves on and serves only to prove that this
    // record fits.
    const uint64_t reached = walk.position();
    return walk.next(&pos, &size) ? d.buffer + reached : nullptr;
}

}  // namespace

uint32_t list_count(const ListKind& kind, const void* buffer, uint32_t* count) noexcept {
    // The count is zeroed before the buffer is looked at, so a later refusal leaves 0 there and
    // not an old value.
    if (count == nullptr) return DECOD_ERR_NULL_POINTER;
    *count = 0;
    if (buffer == nullptr) return DECOD_ERR_BUFFER_LENGTH;
    const Data d = trusted(buffer);
    if (d.size < kind.min_count) return DECOD_ERR_BUFFER_LENGTH;
    *count = CountedEntries(d, kind.layout).announced();
    return DECOD_OK;
}

uint32_t list_locate_key(const ListKind& kind, const void* buffer, uint32_t id, const uint8_t** record) noexcept {
    Data d;
    uint32_t count = 0;
    if (const uint32_t rc = open_list(kind, buffer, &d, &count); rc != DECOD_OK) return rc;
    // A key search has no position to test, so present is passed as true.
    if (const uint32_t rc = check_count(kind, d, count, true); rc != DECOD_OK) return rc;
    const bool at_least = kind.pick == ListPick::key_at_least;
    // The at-least match is answered only for a list of exactly one record.
    if (at_least && count != 1) return kind.codes.no_match;
    const CountedEntries list(d, kind.layout);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = list.entry(i);
        if (r == nullptr) return kind.codes.outside;
        const uint16_t key = le16(r + kind.key_offset);
        // Keys are 16 bits wide and id is 32, so an id above 0xFFFF matches in neither mode.
        if (at_least ? key >= id : key == id) {
            *record = r;
            return DECOD_OK;
        }
    }
    return kind.codes.no_match;
}

uint32_t list_locate_index(const ListKind& kind, const void* buffer, uint32_t index,
                           const uint8_t** record) noexcept {
    Data d;
    uint32_t count = 0;
    if (const uint32_t rc = open_list(kind, buffer, &d, &count); rc != DECOD_OK) return rc;
    bool present = true;
    uint32_t position = index;
    switch (kind.pick) {
        case ListPick::from0:
        case ListPick::walked: present = index < count; break;
        case ListPick::from1:
            present = index >= 1 && index <= count;
            // Index 3 becomes position 2. Index 0 wraps, but present is then false and check_count
            // refuses it before the position is used.
            position = index - 1;
            break;
        // Whatever index is asked for, the first record is the answer.
        case ListPick::single: position = 0; break;
        case ListPick::unchecked: break;
        case ListPick::key:
        case ListPick::key_at_least: return kind.codes.no_match;
    }
    if (const uint32_t rc = check_count(kind, d, count, present); rc != DECOD_OK) return rc;
    const uint8_t* r =
        kind.pick == ListPick::walked ? walk_to(kind, d, position) : CountedEntries(d, kind.layout).entry(position);
    if (r == nullptr) return kind.codes.outside;
    *record = r;
    return DECOD_OK;
}

}  // namespace vz
