// Locating a record by its id behind the buffer checks, over FixedRecords
// and TaggedRecords: the plain locates (first id at or above the key) and the
// exact ones. The record handed out always lies wholly inside the data.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/walks.h"

namespace vz {

enum class Match { AtOrAbove, Exact };

// FixedRecords whose u16 id is at record offset 0.
struct FixedLocate {
    uint32_t record_size;
    uint32_t not_found = DECOD_ERR_NOT_FOUND;
    CheckCodes checks = {};
};

// TaggedRecords of one tag, each payload opening with its u16 id.
struct TaggedLocate {
    uint16_t tag;
    uint32_t not_found = DECOD_ERR_NOT_FOUND;
    CheckCodes checks = {};
};

// The buffer checks (`output` is the caller's out-pointer, checked for null),
// then the first whole record whose id is at or above id (AtOrAbove) or the
// first whose id equals it (Exact); a trailing partial record is never
// examined and an id above 0xFFFF is never found. On DECOD_OK *found is the
// record.
// Inline, so the record size is a constant in each family's walk.
inline uint32_t locate_record(const void* buffer, uint32_t length, uint32_t id, Match match, const FixedLocate& how,
                              const void* output, const uint8_t** found) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, output, &d, how.checks); rc != DECOD_OK) return rc;
    if (id > 0xFFFF) return how.not_found;
    const uint16_t key = static_cast<uint16_t>(id);
    const FixedRecords walk(d, how.record_size);
    const uint8_t* r = match == Match::Exact ? walk.find([key](const uint8_t* p) { return le16(p) == key; })
                                             : walk.first_at_or_above(key);
    if (r == nullptr) return how.not_found;
    *found = r;
    return DECOD_OK;
}

// The buffer checks, then the first record of the tag whose id is at or above
// the low 16 bits of id, searched up to the first record that does not end
// inside the data. Exact takes that record only when its id equals id, so a
// key above 0xFFFF is never found. On DECOD_OK *found is the tag header.
// Inline, as the fixed-record locate: a call of its own, with the search's
// result passed back through memory, cost a tenth of a search of 100 records.
inline uint32_t locate_record(const void* buffer, uint32_t length, uint32_t id, Match match, const TaggedLocate& how,
                              const void* output, const uint8_t** found) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, output, &d, how.checks); rc != DECOD_OK) return rc;
    TaggedRecord r;
    if (!find_tagged(d, how.tag, static_cast<uint16_t>(id), &r)) return how.not_found;
    if (match == Match::Exact && r.id != id) return how.not_found;
    *found = r.header;
    return DECOD_OK;
}

// Either locate, writing the record found as the family's record type.
template <class Layout, class Record>
uint32_t locate(const void* buffer, uint32_t length, uint32_t id, Match match, const Layout& how,
                const Record** record) noexcept {
    const uint8_t* r = nullptr;
    const uint32_t rc = locate_record(buffer, length, id, match, how, record, &r);
    if (rc == DECOD_OK) *record = reinterpret_cast<const Record*>(r);
    return rc;
}

}  // namespace vz
