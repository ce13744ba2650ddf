/*
 * Counts equal-sized records from the data length, once the shared buffer checks have passed.
 */
#include "frame/fixed.h"

#include "frame/walks.h"

namespace vz {

uint32_t count_fixed(const void* buffer, uint32_t length, uint32_t* count, const FixedCount& how) noexcept {
    Data d;
    const CheckCodes codes{how.short_buffer, DECOD_ERR_NULL_POINTER};
    if (const uint32_t rc = check_buffer(buffer, length, count, &d, codes); rc != DECOD_OK) return rc;
    // With whole records required, 100 data bytes of 48-byte records are refused; the zero test
    // keeps the remainder from dividing by zero.
    if (how.whole_records_only && how.record_size != 0 && d.size % how.record_size != 0)
        return DECOD_ERR_BUFFER_LENGTH;
    *count = FixedRecords(d, how.record_size).count();
    return DECOD_OK;
}

}  // namespace vz
