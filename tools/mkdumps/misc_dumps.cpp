// Statistics, associations and flash image heads of the sample subsystem.
// Statistics records carry their object id and then 64-bit counters, in the
// inspector's sample layout (docs/inspector.md): kind 1 for the two
// controllers, kind 2 in its wide format for logical drives 256 and 512, a
// kind 3 buffer whose count announces more records than it holds, and a
// capture cut short. The performance statistics buffer holds all three
// lists (2, 3 and 1 records), a second one announces more than it holds, a
// third is too short for its counts. The association buffer ties logical
// drives by clones and snapshots; a second announces more records than it
// holds, a third is cut short. The flash image heads: a firmware image, a
// Redboot ROM image of the wrong variant, and a head cut before its variant.
#include "dumps.h"
#include "misc_records.h"

namespace {

// A statistics record: the id (u8, or u16 in the wide format), then
// counters from offset 8, each `seed` times its position plus a large step
// so the grouped digits show.
vzt::Record stats_record(size_t size, uint16_t id, bool wide, uint64_t seed) {
    vzt::Record r(size);
    if (wide) r.u16(0, id);
    else r.u8(0, static_cast<uint8_t>(id));
    for (size_t off = 8, i = 1; off + 8 <= size; off += 8, ++i) r.u64(off, seed * i * i * 1009);
    return r;
}

vzt::Bytes stats(uint16_t count, uint16_t format, size_t size, const std::vector<uint16_t>& ids, bool wide) {
    vzt::Record data(8);  // the list head: count, format, 4 bytes unused
    data.u16(0, count).u16(2, format);
    uint64_t seed = 7;
    for (uint16_t id : ids) data.append(stats_record(size, id, wide, seed *= 31));
    return vzt::BufferBuilder().record(data).build();
}

// A performance record: counters from offset 0.
vzt::Record perf_record(size_t size, uint64_t seed) {
    vzt::Record r(size);
    for (size_t off = 0, i = 1; off + 8 <= size; off += 8, ++i) r.u64(off, seed * 1000003 * i);
    return r;
}

vzt::Bytes perf(uint16_t c1, uint16_t c2, uint8_t c3, size_t held) {
    vzt::Record data(8);
    data.u16(0, c1).u16(2, c2).u8(4, c3);
    for (size_t i = 0; i < held; ++i) data.append(perf_record(i < c1 ? 64 : 56, i + 1));
    return vzt::BufferBuilder().record(data).build();
}

// An association record whose entry carries the type and health bytes of
// the inspector's sample layout (entry offsets 2 and 3).
struct Assn {
    uint16_t outer, entries, inner;
    uint8_t type, health;
};

vzt::Bytes assns(uint32_t count, const std::vector<Assn>& records) {
    vzt::Record data;
    data.u32(0, count);
    for (const Assn& a : records) {
        vzt::Record r(vzt::kAssnRecordSize);
        r.u16(0, a.outer).u16(2, a.entries).u16(vzt::kAssnEntryOffset, a.inner);
        r.u8(vzt::kAssnEntryOffset + 2, a.type).u8(vzt::kAssnEntryOffset + 3, a.health);
        data.append(r);
    }
    return vzt::BufferBuilder().record(data).build();
}

vzt::Bytes cut(vzt::Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

void make(std::vector<vzm::Dump>& out) {
    out.push_back({"stats_ctrl.bin", "stats {} --kind 1", stats(2, 0, 104, {0, 1}, false)});
    const vzt::Bytes wide = stats(2, vzt::kStatsWideFormat, 256, {0x0100, 0x0200}, true);
    out.push_back({"stats_ld_wide.bin", "stats {} --kind 2", wide});
    out.push_back({"stats_ld_wide.bin", "stats {} --kind 2 --id 300", wide});
    out.push_back({"stats_count_past_data.bin", "stats {} --kind 3", stats(4, 0, 96, {3, 5}, false)});
    out.push_back({"stats_truncated.bin", "exit=2 stats {} --kind 1", cut(stats(2, 0, 104, {0, 1}, false), 200)});
    // Refused: 50 bytes, less than the header (its dataLength field, all zero, included).
    out.push_back({"stats_short_header.bin", "stats {} --kind 1", cut(vzt::BufferBuilder().build(), 50), vzm::kRefused});

    const vzt::Bytes all = perf(2, 3, 1, 6);
    for (const char* kind : {"1", "2", "3"})
        out.push_back({"perf_stats.bin", std::string("stats {} --perf --kind ") + kind, all});
    out.push_back({"perf_stats_count_past_data.bin", "stats {} --perf --kind 2", perf(1, 4, 0, 3)});
    out.push_back({"perf_stats_no_counts.bin", "exit=2 stats {} --perf --kind 3",
                   vzt::BufferBuilder().raw({2, 0, 1, 0}).build()});

    const std::vector<Assn> tied = {
        {.outer = 0, .entries = 1, .inner = 2, .type = 1, .health = 0},
        {.outer = 1, .entries = 1, .inner = 3, .type = 2, .health = 1},
        {.outer = 4, .entries = 0, .inner = 0, .type = 0, .health = 0},
        {.outer = 5, .entries = 2, .inner = 6, .type = 2, .health = 4},
    };
    out.push_back({"assn.bin", "assn {}", assns(4, tied)});
    out.push_back({"assn.bin", "assn {} --outer 5 --inner 6", assns(4, tied)});
    out.push_back({"assn_count_past_data.bin", "assn {}", assns(5, {tied[0], tied[1]})});
    out.push_back({"assn_truncated.bin", "exit=2 assn {}", cut(assns(4, tied), 100)});

    out.push_back({"flash_firmware.bin", "flash {}", vzt::flash_header(5, 7, 0).bytes()});
    out.push_back({"flash_redboot_variant.bin", "flash {}", vzt::flash_header(3, 12, 1).bytes()});
    out.push_back({"flash_short.bin", "exit=2 flash {}", cut(vzt::flash_header(4, 12, 0).bytes(), 100)});
}

VZM_DUMPS(make);

}  // namespace
