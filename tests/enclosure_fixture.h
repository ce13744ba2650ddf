// Helpers of the enclosure tests: records and buffers as the library takes
// them, each an exact-size heap block so a read past its end is caught.
#pragma once

#include <cstring>
#include <memory>

#include "encl_records.h"
#include "vzdecode.h"

namespace vzt {

class Exact {
public:
    explicit Exact(const Bytes& b) : p_(new uint8_t[b.size()]), n_(b.size()) {
        if (!b.empty()) std::memcpy(p_.get(), b.data(), b.size());
    }
    explicit Exact(const Record& r) : Exact(r.bytes()) {}
    uint8_t* data() const { return p_.get(); }
    uint32_t size() const { return static_cast<uint32_t>(n_); }
    const ResponseBuffer* rb() const { return reinterpret_cast<const ResponseBuffer*>(p_.get()); }

private:
    std::unique_ptr<uint8_t[]> p_;
    size_t n_;
};

// An enclosure: its information record (38 bytes, every field a function reads)
// and a status buffer of its layout.
struct Encl {
    Exact info_block;
    Exact status_block;
    explicit Encl(const EnclModel& m, const EnclReadings& r = {}, long data_size = -1)
        : info_block(padded(m)), status_block(encl_status(m, r, data_size)) {}
    const EnclInfo* info() const { return reinterpret_cast<const EnclInfo*>(info_block.data()); }
    const EnclStatus* status() const { return reinterpret_cast<const EnclStatus*>(status_block.data()); }

private:
    static Bytes padded(EnclModel m) {
        m.extra_length = 30;
        return encl_info(m).bytes();
    }
};

}  // namespace vzt
