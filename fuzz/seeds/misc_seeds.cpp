// Statistics, performance statistics and association buffers: each kind
// and format of record, counts larger than the data, short blocks around
// the dataLength field, and association records that announce more entries
// than they hold.
#include "misc_records.h"
#include "seeds.h"

namespace {

vzt::Bytes cut_to(vzt::Bytes b, size_t n) {
    b.resize(n);
    return b;
}

void make(std::vector<vzf::Seed>& out) {
    out.push_back({"misc_stats", "kind1", vzt::stats_buffer(3, 0, 104, {1, 4, 7})});
    out.push_back({"misc_stats", "kind2_wide",
                   vzt::stats_buffer(2, vzt::kStatsWideFormat, 256, {0x0100, 0x0200}, 2)});
    out.push_back({"misc_stats", "kind3_narrow", vzt::stats_buffer(2, 0, 96, {1, 3})});
    out.push_back({"misc_stats", "count_past_data", vzt::stats_buffer(40, 0, 104, {1, 2})});
    out.push_back({"misc_stats", "perf_lists", vzt::perf_buffer(2, 3, 1)});
    out.push_back({"misc_stats", "perf_short", vzt::perf_buffer(3, 2, 255, 4)});
    out.push_back({"misc_stats", "empty", vzt::BufferBuilder().build()});
    out.push_back({"misc_stats", "block39", cut_to(vzt::BufferBuilder().build(), 39)});
    out.push_back({"misc_stats", "block40", cut_to(vzt::BufferBuilder().build(), 40)});
    out.push_back({"misc_stats", "flash_header", vzt::flash_header(3, 12, 2).bytes()});

    out.push_back({"misc_assn", "two_of_one_key", vzt::assn_buffer({{7, 1, 1}, {7, 1, 2}, {8, 0, 5}})});
    out.push_back({"misc_assn", "entries_past_record", vzt::assn_buffer({{7, 2, 1}, {3, 1, 9}, {4, 0xFFFF, 6}})});
    out.push_back({"misc_assn", "none", vzt::assn_buffer({})});
}

VZF_SEEDS(make);

}  // namespace
