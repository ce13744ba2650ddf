// Helpers of the disk array tests: buffers as the library takes them, and a
// configuration record located the way a front end finds it.
#pragma once

#include <gtest/gtest.h>

#include "array_records.h"
#include "vzdecode.h"

namespace vzt {

inline const ResponseBuffer* rb(const Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
inline uint32_t len(const Bytes& b) { return static_cast<uint32_t>(b.size()); }
inline const uint8_t* u8p(const void* p) { return static_cast<const uint8_t*>(p); }

// The one record of a buffer built from an array, padded after the record:
// a head alone must end before the end of the data.
struct Located {
    Bytes buffer;
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0;
    explicit Located(const CfgArray& a) : buffer(BufferBuilder().record(cfg_record(a)).raw(Bytes(4)).build()) {
        EXPECT_EQ(decod_locateBufferNextDiskArrayCfg(rb(buffer), len(buffer), 0, &rec, &size), DECOD_OK);
    }
};

}  // namespace vzt
