// The view of families whose functions take no buffer length: the header's
// dataLength is the only bound there is, so the caller owns 64 + dataLength
// bytes and every read stays inside them.
#pragma once

#include "frame/checks.h"

namespace vz {

// The data of a buffer whose dataLength is believed as it stands. The buffer
// must not be null. Inline: in front of a constant-time count or locate it
// is one load, which a call of its own would cost more than.
inline Data trusted(const void* buffer) noexcept {
    Data d;
    d.buffer = bytes_of(buffer);
    d.size = le32(buffer, kDataLengthOffset);
    return d;
}

}  // namespace vz
