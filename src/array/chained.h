// The buffer-level rules the chained families (configuration records,
// spares) share: counting whole records and the next-record rule, each in
// one pass over the data.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "frame/walks.h"

namespace vz::array {

// Buffer checks, then the number of whole records.
template <class SizeFn>
uint32_t count_chained(const void* buffer, uint32_t length, uint32_t* count, SizeFn size_of) noexcept {
    Data d;
    if (const uint32_t rc = check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = ChainedRecords(d, size_of).count();
    return DECOD_OK;
}

// Buffer checks and both outputs, each null output refused the same way.
template <class Rec>
uint32_t check_chained(const void* buffer, uint32_t length, const Rec* const* record, const uint32_t* size,
                       Data* d) noexcept {
    if (const uint32_t rc = check_buffer(buffer, length, record, d); rc != DECOD_OK) return rc;
    return size == nullptr ? DECOD_ERR_NULL_POINTER : DECOD_OK;
}

template <class Rec>
uint32_t hand_out(const Data& d, uint32_t pos, uint32_t size, const Rec** record, uint32_t* record_size) noexcept {
    *record = reinterpret_cast<const Rec*>(d.buffer + pos);
    *record_size = size;
    return DECOD_OK;
}

// The first whole record that begins after the buffer offset `previous`.
template <class Rec, class SizeFn>
uint32_t next_chained(const void* buffer, uint32_t length, uint32_t previous, const Rec** record,
                      uint32_t* record_size, SizeFn size_of) noexcept {
    Data d;
    if (const uint32_t rc = check_chained(buffer, length, record, record_size, &d); rc != DECOD_OK) return rc;
    uint32_t pos = 0, size = 0;
    if (!ChainedRecords(d, size_of).next_after(previous, &pos, &size)) return DECOD_ERR_NOT_FOUND;
    return hand_out(d, pos, size, record, record_size);
}

}  // namespace vz::array
