// Controller information buffers: runs of ids, zero-length records, a
// record running past the data, and a short header.
#include "seeds.h"

namespace {

void make(std::vector<vzf::Seed>& out) {
    out.push_back({"ctrl_records", "two_controllers",
                   vzt::BufferBuilder().tagged(1, 0, {1, 2}).tagged(2, 0).tagged(1, 1, {3}).build()});
    out.push_back({"ctrl_records", "ids_0_1_0", vzt::BufferBuilder().tagged(1, 0).tagged(1, 1).tagged(1, 0).build()});
    out.push_back({"ctrl_records", "zero_length",
                   vzt::BufferBuilder().tagged_payload(1, {}).tagged(1, 2).tagged_payload(3, {}).build()});
    out.push_back({"ctrl_records", "truncated",
                   vzt::BufferBuilder().tagged(1, 0).raw(vzt::concat({vzt::le16(1), vzt::le16(90), vzt::le16(1)})).build()});
    out.push_back({"ctrl_records", "header_only", vzt::BufferBuilder().build()});
}

VZF_SEEDS(make);

}  // namespace
