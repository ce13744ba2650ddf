// The view of families whose functions take no buffer length: the header's
// dataLength is the only bound there is, so the caller owns 64 + dataLength
// bytes and every read stays inside them.
#pragma once

#include "frame/checks.h"

namespace vz {

// The data of a buffer whose dataLength is believed as it stands. The buffer
// must not be null.
Data trusted(const void* buffer) noexcept;

}  // namespace vz
