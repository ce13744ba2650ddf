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
#include "frame/walks.h"

namespace vz {

// The data holds `count` records of `record_size` bytes from buffer offset
// `first_record`: dataLength is at least first_record - 64 + count *
// record_size, computed in 64 bits so a large count cannot wrap into room.
bool holds_records(const Data& d, uint32_t first_record, uint64_t count, uint32_t record_size) noexcept;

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

// The count: 0 is stored first, so it reads 0 after any failure. A null
// count is DECOD_ERR_NULL_POINTER; a null buffer or data below min_count is
// DECOD_ERR_BUFFER_LENGTH; otherwise the count field as it stands.
uint32_t list_count(const ListKind& kind, const void* buffer, uint32_t* count) noexcept;

// The record of the id (key picks) or of the position (every other pick).
// On DECOD_OK *record is the record's address; it lies wholly inside the data.
uint32_t list_locate_key(const ListKind& kind, const void* buffer, uint32_t id, const uint8_t** record) noexcept;
uint32_t list_locate_index(const ListKind& kind, const void* buffer, uint32_t index,
                           const uint8_t** record) noexcept;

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
