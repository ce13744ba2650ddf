// Lists behind a small head block, counted and located from one descriptor
// per kind of list. The families whose functions take no buffer length (the
// iSCSI lists, the drives of an array transition) describe each list as a
// row of data and share the three routines below, so each rule of counting
// and picking a record is written once. Their buffers are read through the
// header-trusting view: the caller owns 64 + dataLength bytes, and no read
// and no record handed out goes past them.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/trusted.h"
#include "frame/walks.h"

namespace vz {

// How a locate picks its record.
enum class ListPick : uint8_t {
    key,           // the first record, in buffer order, whose u16 key equals the id
    key_at_least,  // the single record (the count must be exactly 1) if its u16 key is at or above the id
    from0,         // the position counted from 0, below the count
    from1,         // the position counted from 1, from 1 up to the count
    unchecked,     // the position counted from 0; no count is read
    walked,        // the position counted from 0, below the count; records of variable size
    single,        // the one record, when the count is not 0; the id is ignored
};

// In which order a locate refuses.
enum class ListOrder : uint8_t {
    // Data shorter than the smallest length reads as an empty list; then data
    // too short for the records it announces; then an empty list; then the pick.
    count_then_bounds,
    // A null buffer or data shorter than the smallest length first; then the
    // announced records (bounded kinds); then an empty list; then the pick.
    length_first,
    // Every reason why there is no such record (null buffer, short data, an
    // empty list, a position at or past the count) first; then the announced
    // records.
    found_first,
};

// A record of variable size: a fixed part whose count field E tells how many
// entries follow it; a record without entries still takes room for one.
struct VariableRecord {
    uint32_t fixed;         // bytes before the entries
    uint32_t count_offset;  // where E lies in the record
    uint32_t count_width;   // 2 or 4 bytes
    uint32_t entry_size;
};

// Results of a locate. Data too short for the records it announces is always
// DECOD_ERR_BUFFER_LENGTH.
struct ListCodes {
    uint32_t null_buffer;
    uint32_t short_data;  // dataLength below the kind's smallest
    uint32_t empty;       // the count is 0
    uint32_t no_match;    // no record has the key, or the position is not in the list
    uint32_t outside;     // the picked record does not lie wholly inside the data
};

struct ListKind {
    // Head offset and width (width 0: no count is read), the first record and
    // the record size (walked kinds: the size of a record with one entry).
    CountedLayout layout;
    uint32_t min_count;   // smallest dataLength the count accepts
    uint32_t min_locate;  // smallest dataLength a locate accepts
    ListPick pick;
    uint32_t key_offset;  // where the u16 key lies in a record (key picks)
    ListOrder order;
    bool bounded;         // the data must hold every announced record
    ListCodes codes;
    VariableRecord variable = {};  // walked kinds
};

// The routines are inline: each family's descriptor is a constant, so its
// offsets, sizes and choices fold into the family's own code instead of being
// read and tested on every call.

// The data holds `count` records of `record_size` bytes from buffer offset
// `first_record`: dataLength is at least first_record - 64 + count *
// record_size, computed in 64 bits so a large count cannot wrap into room.
inline bool holds_records(const Data& d, uint32_t first_record, uint64_t count, uint32_t record_size) noexcept {
    if (first_record < kHeaderSize) return false;
    return uint64_t{d.size} >= uint64_t{first_record - kHeaderSize} + count * record_size;
}

namespace lists_detail {

// The buffer and its count, before any test of the count. Data shorter than
// the smallest length is refused, or read as an empty list.
inline uint32_t open_list(const ListKind& k, const void* buffer, Data* d, uint32_t* count) noexcept {
    if (buffer == nullptr) return k.codes.null_buffer;
    *d = trusted(buffer);
    if (d->size < k.min_locate) [[unlikely]] {  // kept off the path of a found record
        if (k.order != ListOrder::count_then_bounds) return k.codes.short_data;
        *count = 0;
        return DECOD_OK;
    }
    *count = k.layout.head_width == 0 ? 0 : CountedEntries(*d, k.layout).announced();
    return DECOD_OK;
}

inline bool holds_announced(const ListKind& k, const Data& d, uint32_t count) noexcept {
    return !k.bounded || holds_records(d, k.layout.first_entry, count, k.layout.entry_size);
}

// The tests of the count in the kind's order: the announced records, an
// empty list and, when `present` says whether the position is in the list,
// the position. No position below the count is in an empty list, so where an
// empty list and a missing position have one code the position's test
// stands for both.
inline uint32_t check_count(const ListKind& k, const Data& d, uint32_t count, bool present) noexcept {
    const bool positional = k.pick == ListPick::from0 || k.pick == ListPick::from1 || k.pick == ListPick::walked;
    const bool empty_test = k.pick != ListPick::unchecked && !(positional && k.codes.empty == k.codes.no_match);
    if (k.order == ListOrder::found_first) {
        if (empty_test && count == 0) return k.codes.empty;
        if (!present) return k.codes.no_match;
        return holds_announced(k, d, count) ? DECOD_OK : DECOD_ERR_BUFFER_LENGTH;
    }
    if (!holds_announced(k, d, count)) return DECOD_ERR_BUFFER_LENGTH;
    if (empty_test && count == 0) return k.codes.empty;
    return present ? DECOD_OK : k.codes.no_match;
}

// Steps over `index` records of variable size from the first; the record
// reached, or null when it or one stepped over leaves the data.
inline const uint8_t* walk_to(const ListKind& k, const Data& d, uint32_t index) noexcept {
    const VariableRecord v = k.variable;
    const auto size_of = [v](const uint8_t* base, uint64_t pos, uint64_t end) noexcept -> uint64_t {
        if (pos + v.count_offset + v.count_width > end) return 0;
        const uint8_t* field = base + pos + v.count_offset;
        const uint64_t entries = v.count_width == 2 ? le16(field) : le32(field);
        const uint64_t size = v.fixed + uint64_t{v.entry_size} * (entries > 1 ? entries : 1);
        return size <= end - pos ? size : 0;
    };
    ChainedRecords walk(d.buffer, k.layout.first_entry, d.end(), size_of);
    uint32_t pos = 0, size = 0;
    for (uint32_t i = 0; i < index; ++i)
        if (!walk.next(&pos, &size)) return nullptr;
    const uint64_t reached = walk.position();
    return walk.next(&pos, &size) ? d.buffer + reached : nullptr;
}

}  // namespace lists_detail

// The count: 0 is stored first, so it reads 0 after any failure. A null
// count is DECOD_ERR_NULL_POINTER; a null buffer or data below min_count is
// DECOD_ERR_BUFFER_LENGTH; otherwise the count field as it stands.
inline uint32_t list_count(const ListKind& kind, const void* buffer, uint32_t* count) noexcept {
    if (count == nullptr) return DECOD_ERR_NULL_POINTER;
    *count = 0;
    if (buffer == nullptr) return DECOD_ERR_BUFFER_LENGTH;
    const Data d = trusted(buffer);
    if (d.size < kind.min_count) return DECOD_ERR_BUFFER_LENGTH;
    *count = CountedEntries(d, kind.layout).announced();
    return DECOD_OK;
}

// The record of the id (key picks) or of the position (every other pick).
// On DECOD_OK *record is the record's address; it lies wholly inside the data.
inline uint32_t list_locate_key(const ListKind& kind, const void* buffer, uint32_t id, const uint8_t** record) noexcept {
    Data d;
    uint32_t count = 0;
    if (const uint32_t rc = lists_detail::open_list(kind, buffer, &d, &count); rc != DECOD_OK) return rc;
    if (const uint32_t rc = lists_detail::check_count(kind, d, count, true); rc != DECOD_OK) return rc;
    const bool at_least = kind.pick == ListPick::key_at_least;
    if (at_least && count != 1) return kind.codes.no_match;
    // A bounded kind's announced records were found inside the data above.
    const CountedEntries list(d, kind.layout);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = kind.bounded ? list.entry_inside(i) : list.entry(i);
        if (r == nullptr) return kind.codes.outside;
        const uint16_t key = le16(r + kind.key_offset);
        if (at_least ? key >= id : key == id) {
            *record = r;
            return DECOD_OK;
        }
    }
    return kind.codes.no_match;
}

inline uint32_t list_locate_index(const ListKind& kind, const void* buffer, uint32_t index,
                           const uint8_t** record) noexcept {
    Data d;
    uint32_t count = 0;
    if (const uint32_t rc = lists_detail::open_list(kind, buffer, &d, &count); rc != DECOD_OK) return rc;
    bool present = true;
    uint32_t position = index;
    switch (kind.pick) {
        case ListPick::from0:
        case ListPick::walked: present = index < count; break;
        case ListPick::from1:
            present = index >= 1 && index <= count;
            position = index - 1;
            break;
        case ListPick::single: position = 0; break;
        case ListPick::unchecked: break;
        case ListPick::key:
        case ListPick::key_at_least: return kind.codes.no_match;
    }
    if (const uint32_t rc = lists_detail::check_count(kind, d, count, present); rc != DECOD_OK) return rc;
    // A position below the count of a bounded kind is inside the data.
    const CountedEntries list(d, kind.layout);
    const bool inside = kind.bounded && kind.pick != ListPick::unchecked;
    const uint8_t* r = kind.pick == ListPick::walked ? lists_detail::walk_to(kind, d, position)
                       : inside                      ? list.entry_inside(position)
                                                     : list.entry(position);
    if (r == nullptr) return kind.codes.outside;
    *record = r;
    return DECOD_OK;
}

// The locates as exports take them: a null record pointer is refused with
// DECOD_ERR_NULL_POINTER before the buffer is looked at, and the record is
// written only on success.
using ListLocate = uint32_t (*)(const ListKind&, const void*, uint32_t, const uint8_t**) noexcept;

template <ListLocate Locate, class Rec>
uint32_t locate_record(const ListKind& kind, const void* buffer, uint32_t arg, const Rec** record) noexcept {
    if (record == nullptr) return DECOD_ERR_NULL_POINTER;
    const uint8_t* r = nullptr;
    const uint32_t rc = Locate(kind, buffer, arg, &r);
    if (rc == DECOD_OK) *record = reinterpret_cast<const Rec*>(r);
    return rc;
}

template <class Rec>
uint32_t locate_by_key(const ListKind& kind, const void* buffer, uint32_t id, const Rec** record) noexcept {
    return locate_record<list_locate_key>(kind, buffer, id, record);
}

template <class Rec>
uint32_t locate_by_index(const ListKind& kind, const void* buffer, uint32_t index, const Rec** record) noexcept {
    return locate_record<list_locate_index>(kind, buffer, index, record);
}

}  // namespace vz
