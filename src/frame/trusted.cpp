/*
 * Pairs a buffer with the data length its header states.
 */
#include "frame/trusted.h"

namespace vz {

Data trusted(const void* buffer) noexcept {
    Data d;
    d.buffer = bytes_of(buffer);
    d.size = le32(buffer, kDataLengthOffset);
    return d;
}

}  // namespace vz
