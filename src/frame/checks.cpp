/*
 * Checks a response buffer and then describes its data region; the view is written only once every
 * check has passed.
 */
#include "frame/checks.h"

namespace vz {

uint32_t check_buffer(const void* buffer, uint32_t length, const void* output, Data* data,
                      CheckCodes codes) noexcept {
    if (buffer == nullptr) return DECOD_ERR_NULL_POINTER;
    if (length < kHeaderSize) return codes.short_buffer;
    const uint8_t* b = bytes_of(buffer);
    const uint32_t data_length = le32(b + kDataLengthOffset);
    // For length 100 there is room for 36 data bytes, so 37 is refused.
    if (length - kHeaderSize < data_length) return codes.short_buffer;
    if (output == nullptr) return codes.null_output;
    data->buffer = b;
    data->size = data_length;
    return DECOD_OK;
}

}  // namespace vz
