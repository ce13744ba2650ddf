// vzdecode array <config dump> --caps <record> --limits <record>: the disk
// array screen of a configuration dump: per array its status, sizes, free
// fragments, member drives, logical drives and whether it may be migrated.
// vzdecode spares <dump> [--config <config dump>]: the spares and the arrays
// they serve.
// vzdecode convert raid --caps <record> --limits <record> --drives N ...: the
// RAID levels offered for a drive count and the size conversions of a level.
#include <algorithm>
#include <memory>

#include "inspector.h"
#include "array_walk.h"
#include "record_layouts.h"

namespace {

using namespace vzi::array_walk;

using vzi::le16;
using vzi::le32;
using vzi::le64;

namespace limits {
// Offset of the u16 in the limits record that bounds how many free fragments an array can have.
// run_array reads it to size the block the library writes the fragment list into, so a wrong
// offset here means a wrong allocation there.
constexpr uint32_t kMaxFreeFragments = vzi::layout::ctrl_limits::max_free_fragments.offset;
}
// The controller records as the front end keeps them: the capability record
// is 100 bytes; the limits record holds its u16 fields up to offset 22 and
// may carry the two bytes that round it to 24.
constexpr size_t kCapsSize = 100, kLimitsMin = 22, kLimitsMax = 24;

// The controller's capability and limits records, read from their files.
struct ControllerRecords {
    // Both dumps own their bytes; c() and l() reinterpret those bytes in place. The pointers they
    // return hold as long as this object lives and the two byte vectors are left alone.
    vzi::Dump caps, limits;
    const CtrlCapabilityRecord* c() const { return reinterpret_cast<const CtrlCapabilityRecord*>(caps.bytes.data()); }
    const CtrlLimitsRecord* l() const { return reinterpret_cast<const CtrlLimitsRecord*>(limits.bytes.data()); }
};

// Reads the capability record first and the limits record after it, stopping at the first that
// fails. On an empty result the caller hands `problem` on to its own failure output, so it must
// not be null.
std::optional<ControllerRecords> read_controller(const std::string& caps, const std::string& limits,
                                                 vzi::Problem* problem) {
    // The same constant serves as lower and upper bound, because the capability record has one
    // size. The limits record below gets a range, since its last two bytes may be absent.
    auto c = vzi::read_record(caps, kCapsSize, kCapsSize, "capability record", problem);
    if (!c) return std::nullopt;
    auto l = vzi::read_record(limits, kLimitsMin, kLimitsMax, "limits record", problem);
    if (!l) return std::nullopt;
    return ControllerRecords{std::move(*c), std::move(*l)};
}

// Turns a library function of the form (buffer, size, status word) into one that returns a string.
// The buffer starts out uninitialised, so `single` has to be a function that writes a terminated
// text for whatever word it is given.
std::string status_text(int (*single)(char*, uint32_t, uint32_t), uint32_t word) {
    char t[64];
    single(t, sizeof t, word);
    return t;
}

// A size in bytes under `key`: the count, its decimal twin and its text.
void put_bytes(vzi::json& doc, const std::string& key, uint64_t value) {
    // With the key "free" the document gains "free_bytes", what put_u64 adds beside it, and
    // "free_text".
    vzi::put_u64(doc, key + "_bytes", value);
    doc[key + "_text"] = vzi::size_text(value);
}
// The same keys for an item built as a Flat, so that a size reads alike in both kinds of JSON.
// Callers pick the overload by the type of the first argument.
void put_bytes(vzi::Flat& item, const std::string& key, uint64_t value) {
    item.u64(key + "_bytes", value).text(key + "_text", vzi::size_text(value));
}

// The free bytes of a record's member drives. The library's figure for one
// drive looks the drive up from the first entry and subtracts every logical
// drive's extent, a walk of the whole record per drive; the view asks it
// instead about a small record built once per configuration record: the
// drive's entry, copied in, and one logical drive entry whose extent is
// the record's extents added up (held at the 64-bit maximum rather than
// wrapped, which leaves the drive no free space either way).
class FreeSpace {
public:
    // Adds up the extents in one walk and lays out the small record with a single drive and a
    // single logical drive. The drive's entry is still blank after this; of() fills it in for the
    // drive asked about.
    FreeSpace(uint8_t* rec, uint32_t size) {
        uint64_t used = 0;
        for_each_ld(rec, size, [&](const uint8_t* p) {
            const uint64_t blocks = le64(p + ld::kBlocks);
            // The comparison is made before adding so that the sum cannot wrap. With `used` 5
            // below the maximum and an extent of 10 blocks, 10 > 5 holds the sum at the maximum; a
            // plain addition would leave 4, and a full drive would look almost empty.
            used = blocks > UINT64_MAX - used ? UINT64_MAX : used + blocks;
        });
        // Both counts have to be 1 to match the layout of probe_: head, one drive entry, one
        // logical drive entry. With another drive count the logical drive would be looked for at a
        // different offset than kLd.
        vzi::put16(probe_ + cfg::kLdCount, 1);
        vzi::put16(probe_ + cfg::kPdCount, 1);
        vzi::put64(probe_ + kLd + ld::kBlocks, used);
    }
    // `drive` must point at a whole drive entry. The call overwrites the entry left by the drive
    // before, so one object answers for the drives one after the other. The library's result code
    // is not looked at: where it writes no figure, the answer stays 0.
    uint64_t of(const uint8_t* drive) {
        // The copy carries the drive's id with it, which is why the lookup by that same id in the
        // next call finds this entry.
        std::copy(drive, drive + pd::kEntrySize, probe_ + cfg::kHeadSize);
        uint64_t free = 0;
        decod_getDiskArrayPhyDrvFreeSize(as_cfg(probe_), sizeof probe_, le16(drive + pd::kId), &free);
        return free;
    }

private:
    // Where the logical drive entry starts: right behind the head and exactly one drive entry.
    static constexpr uint32_t kLd = cfg::kHeadSize + pd::kEntrySize;
    // Zeroed at the start, so the fields nobody sets, such as the logical drive's first block,
    // read as 0.
    uint8_t probe_[kLd + ld::kEntryMin] = {};
};

// Writes one configuration record, as JSON or as text. A single view serves the whole dump, so the
// fragment block is allocated once and reused; `out` and `ctl` are references and must outlive it.
struct ArrayView {
    vzi::Output& out;
    const ControllerRecords& ctl;
    // Held as 64-bit words so that the memory is aligned for the list laid over it. One word is
    // set aside for the head with the count and two for each fragment, its start and its size.
    std::vector<uint64_t> fragment_block;  // room for as many fragments as the controller allows

    // The member drives, each written as it is found.
    void drives(uint8_t* rec, uint32_t size) {
        // Built before the drive walk, because the extents it sums come from the logical drives,
        // which lie elsewhere in the record. Building it inside the walk would repeat that sum for
        // every drive.
        FreeSpace free_space(rec, size);
        for_each_pd(rec, size, [&](const uint8_t* p) {
            const uint16_t id = le16(p + pd::kId);
            const uint32_t word = le32(p + pd::kStatus);
            const uint64_t free = free_space.of(p);
            const std::string st = status_text(decod_getStringPhyDrvOpStatus, word);
            const uint64_t physical = le64(p + pd::kPhysical), configurable = le64(p + pd::kConfigurable);
            if (out.json()) {
                vzi::Flat d(vzi::Flat::kInner);
                d.number("pd_id", id)
                    .number("status", word)
                    .text("status_text", st)
                    .u64("physical_blocks", physical)
                    .u64("configurable_blocks", configurable)
                    .text("configurable_text", vzi::blocks_text(configurable));
                put_bytes(d, "free", free);
                out.inner(d);
                return;
            }
            out.print("    drive {:5}  {:<20}  configurable {}, free {}\n", id, st, vzi::blocks_text(configurable),
                      vzi::size_text(free));
        });
    }

    // The logical drives, each written as it is found.
    void logical_drives(uint8_t* rec, uint32_t size) {
        // Level, axle count and extent are read straight from the entry, and the library supplies
        // the words for level and status. Multi-byte fields go through le16, le32 and le64, which
        // keeps the reading independent of the host's byte order.
        for_each_ld(rec, size, [&](const uint8_t* p) {
            const uint8_t level = p[ld::kRaidLevel];
            const uint32_t word = le32(p + ld::kStatus);
            const std::string st = status_text(decod_getStringLogDrvOpStatus, word);
            const uint64_t first = le64(p + ld::kFirst), blocks = le64(p + ld::kBlocks);
            if (out.json()) {
                vzi::Flat d(vzi::Flat::kInner);
                d.number("ld_id", le16(p + ld::kId))
                    .number("raid_level", level)
                    .text("raid_level_text", decod_getStringRAIDLevel(level))
                    .number("status", word)
                    .text("status_text", st)
                    .number("axle_count", le16(p + ld::kAxles))
                    .u64("first_block", first)
                    .u64("blocks", blocks)
                    .text("blocks_text", vzi::blocks_text(blocks));
                out.inner(d);
                return;
            }
            out.print("    logical drive {:5}  {:<7} {:<12}  {}, {} from block {}\n", le16(p + ld::kId),
                      decod_getStringRAIDLevel(level), st, vzi::count_of(le16(p + ld::kAxles), "axle", "axles"),
                      vzi::blocks_text(blocks), first);
        });
    }

    // Collects the library's figures first, then writes in a fixed order: head, free fragments,
    // member drives, logical drives, migration. The output is streamed, so moving a step also
    // moves its part of the JSON. `rec` must lie inside the buffer that starts at `base`.
    void show(uint8_t* base, const DiskArrayCfg* rec, uint32_t size) {
        char single[64], joined[128] = "";
        decod_getStringDiskArrayOpStatus(single, sizeof single, rec, size);
        decod_getStringDiskArrayOpStatusEx(joined, sizeof joined, rec, size);
        // The sizes start at 0 and the result codes are not looked at, so a figure the library
        // does not write is shown as a size of 0.
        uint64_t physical = 0, configurable = 0, available = 0, largest = 0;
        decod_getDiskArrayPhysicalSize(rec, &physical);
        decod_getDiskArrayConfigurableSize(rec, &configurable);
        decod_getDiskArrayAvailableSize(ctl.c(), ctl.l(), rec, size, &available);
        decod_getDiskArrayMaxSupportedSize(ctl.c(), ctl.l(), rec, size, &largest);
        const uint16_t id = le16(bytes(rec) + cfg::kArrayId);
        auto* frags = reinterpret_cast<FragmentList*>(fragment_block.data());
        // The block still holds the list of the array shown before. Without this reset, a call
        // that returns without writing a list would show that array's fragments again under this
        // one.
        frags->count = 0;
        decod_getDiskArrayFreeFragments(ctl.c(), ctl.l(), rec, size, frags);
        uint32_t reasons[5] = {}, count = 0;
        decod_getMigrationEligibility(rec, size, reasons, &count, ctl.c());
        // An eligible array is reported as exactly one entry holding DECOD_OK. A count of 0, as
        // when the call fills in nothing, is therefore not eligible and is shown without a reason.
        const bool eligible = count == 1 && reasons[0] == DECOD_OK;

        // Filled in for JSON alone; for text output it stays null and the head lines are printed
        // at once.
        vzi::json doc;
        if (out.json()) {
            doc = {{"array_id", id}, {"offset", offset_in(rec, base)}, {"record_size", size},
                   {"status", le32(bytes(rec) + cfg::kStatus)}, {"status_text", single},
                   {"status_list_text", joined}};
            put_bytes(doc, "physical", physical);
            put_bytes(doc, "configurable", configurable);
            put_bytes(doc, "available", available);
            put_bytes(doc, "largest_free", largest);
        } else {
            out.print("disk array {}: {} [{}]\n", id, single, joined);
            out.print("  physical {}, configurable {}, available {}, largest free {}\n", vzi::size_text(physical),
                      vzi::size_text(configurable), vzi::size_text(available), vzi::size_text(largest));
        }
        // The fragments are collected whole, unlike the drives below, because their number is
        // limited by the controller's own small count rather than by the record.
        vzi::json fragments = vzi::json::array();
        const FragmentEntry* f = frags->entries;
        for (uint32_t i = 0; i < frags->count; ++i) {
            if (out.json()) {
                vzi::json fr;
                put_bytes(fr, "start", f[i].start);
                put_bytes(fr, "size", f[i].size);
                fragments.push_back(fr);
            } else {
                out.print("  free fragment at {}, {} ({} bytes)\n", vzi::size_text(f[i].start),
                          vzi::size_text(f[i].size), f[i].size);
            }
        }
        // JSON: the item's fields so far, then its drives and logical drives
        // written as they are found, a record holding up to 65535 of each.
        out.begin_item(doc);
        out.item_field("free_fragments", fragments);
        out.text("  member drives\n");
        out.begin_inner("pds");
        // `rec` is a pointer to const, while the walks over drives and logical drives take a
        // writable one. Going through the offset from `base` gives the same address without a
        // cast.
        uint8_t* at = base + offset_in(rec, base);
        drives(at, size);
        out.text("  logical drives\n");
        out.begin_inner("lds");
        logical_drives(at, size);
        out.end_inner();
        vzi::json why = vzi::json::array();
        if (eligible) out.text("  may be migrated\n");
        else out.text("  may not be migrated:\n");
        // For an eligible array the loop does not run: its one entry is DECOD_OK, which is no
        // reason against migrating. JSON then carries an empty list of reasons.
        for (uint32_t i = 0; i < count && !eligible; ++i) {
            why.push_back(vzi::result_doc(reasons[i]));
            out.print("    {} ({})\n", vzi::code_words(reasons[i]), vzi::code_name(reasons[i]));
        }
        out.item_field("migration", {{"eligible", eligible}, {"reasons", why}});
        out.end_item();
    }
};

// The controller's records and the dump are read and checked before the first field is written, so
// bad input gives a failure alone and not a half-written list.
int run_array(const vzi::Options& opt, const std::string& path, const std::string& caps, const std::string& limits) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto ctl = read_controller(caps, limits, &problem);
    if (!ctl) return out.fail(problem);
    auto dump = vzi::read_dump(path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    // The count also acts as the gate: the walk over the records below is reached when the library
    // has accepted the buffer.
    if (uint32_t rc = decod_getBufferCountDiskArrayCfg(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    out.field("file", path);
    out.field("array_count", count);
    out.begin_list("arrays");
    out.print("{}: {}\n", dump->name(), vzi::count_of(count, "disk array", "disk arrays"));
    // The controller's limit decides the size of the fragment block. With a limit of 8 the vector
    // has 1 + 2 * 8 = 17 words, or 136 bytes; a limit of 0 is raised to 1, so there is room for
    // one fragment at the least.
    const uint16_t room = le16(ctl->limits.bytes.data() + limits::kMaxFreeFragments);
    ArrayView view{out, *ctl, std::vector<uint64_t>(1 + 2 * size_t{room < 1 ? uint16_t{1} : room})};
    uint8_t* base = dump->bytes.data();
    // The walk returns the offset it ended at. warn_leftovers compares that with the dump to
    // report bytes that belong to no record.
    const uint64_t end = for_each_chained<DiskArrayCfg>(
        *dump, kNextCfg, [&](const DiskArrayCfg* rec, uint32_t size) {
            out.record(*dump, offset_in(rec, base), vzi::all_zero(bytes(rec), size),
                       [&] { view.show(base, rec, size); });
        });
    out.end_list();
    vzi::warn_leftovers(out, *dump, end, "configuration record");
    return out.done();
}

void show_spare(vzi::Output& out, const uint8_t* base, const SpareInfo* rec, uint32_t size) {
    const uint8_t* r = bytes(rec);
    const uint8_t type = r[spare::kType];
    const uint32_t flags = le32(r + spare::kFlags);
    // The drive entry is found from the end of the record, since the list of array ids in front of
    // it varies in length. `size` must therefore cover at least one drive entry.
    const uint8_t* drive = r + size - pd::kEntrySize;
    // A global spare serves every array, a dedicated one the arrays it
    // lists; a spare of a type this firmware does not name serves none.
    const bool every_array = type == spare::kGlobalType;
    vzi::json served = vzi::json::array();
    std::string served_text = every_array ? "every array" : "no array";
    if (decod_isSpareDedicated(type)) {
        served_text.clear();
        const uint32_t k = le32(r + spare::kArrayCount);
        // The count comes from the record, so it is also held to the bytes in front of the drive
        // entry. The ids start at offset 116: if the drive entry starts at 124, i = 0 ends at 120
        // and i = 1 at 124, both accepted, while i = 2 would end at 128 and stops the loop. The
        // sum is 64-bit because 4 * (i + 1) could wrap in 32 bits for a huge count.
        for (uint32_t i = 0; i < k && spare::kArrays + 4 * (uint64_t{i} + 1) <= size - pd::kEntrySize; ++i) {
            served.push_back(le32(r + spare::kArrays + 4 * i));
            served_text += (i == 0 ? "" : ", ") + std::to_string(le32(r + spare::kArrays + 4 * i));
        }
        // A dedicated spare whose count is 0, or whose record has no room for an id, gets the same
        // words as a spare that serves none.
        if (served.empty()) served_text = "no array";
    }
    // Whether a spare is temporary comes from the flags word and not from its type, so it is shown
    // beside the type's name for whatever type the record has.
    const bool temporary = decod_isSpareTemporary(flags) != 0;
    const uint32_t status = le32(drive + pd::kStatus);
    const std::string st = status_text(decod_getStringPhyDrvOpStatus, status);
    if (out.json()) {
        out.item(vzi::Flat()
                     .number("spare_id", le16(r + spare::kId))
                     .number("offset", offset_in(r, base))
                     .number("record_size", size)
                     .number("type", type)
                     .text("type_text", decod_getStringSpareType(type))
                     .truth("temporary", temporary)
                     .truth("serves_every_array", every_array)
                     .value("array_ids", served)
                     .number("pd_id", le16(drive + pd::kId))
                     .number("pd_status", status)
                     .text("pd_status_text", st));
        return;
    }
    out.print("spare {}: {}{} spare, drive {} ({}), serves {}\n", le16(r + spare::kId),
              decod_getStringSpareType(type), temporary ? " temporary" : "", le16(drive + pd::kId), st, served_text);
}

// The spares that serve each array, as the library's next-spare-of-array
// search finds them, from one pass over the spare dump: a global spare
// serves every array, a dedicated one the arrays it lists. The arrays of a
// configuration record carry u16 ids, so only listed ids up to 0xFFFF are
// kept: the index holds at most one entry per listed id and spare.
class SpareIndex {
public:
    // One list for each possible u16 array id, 65536 in all, so that for_each_of can index with
    // its argument directly and needs no range check.
    explicit SpareIndex(vzi::Dump& spares) : listed_(size_t{UINT16_MAX} + 1) {
        uint32_t position = 0;
        for_each_chained<SpareInfo>(spares, kNextSpare, [&](const SpareInfo* rec, uint32_t size) {
            const uint8_t* r = bytes(rec);
            // The position is counted up for every record, also for those that end up in no list.
            // It gives for_each_of the buffer order to merge by, and it tells apart two spares
            // that carry the same id.
            const Served s{position++, le16(r + spare::kId)};
            const uint8_t type = r[spare::kType];
            // Global spares are kept once in a list of their own and merged in when an array is
            // asked for. Entering them under each array id would take 65536 entries per spare.
            if (type == spare::kGlobalType) {
                global_.push_back(s);
                return;
            }
            // The array ids the record holds: K words from offset 116, as
            // far as they lie inside the record.
            const uint64_t k = le32(r + spare::kArrayCount);
            const uint64_t words = std::min<uint64_t>(k, (size - spare::kArrays) / 4);
            const bool dedicated = decod_isSpareDedicated(type) != 0;
            for (uint64_t i = 0; i < words; ++i) {
                const uint32_t array_id = le32(r + spare::kArrays + 4 * i);
                // This also keeps the index inside listed_: an id of 65536 would be one past its
                // last list.
                if (array_id > UINT16_MAX) continue;
                std::vector<Served>& list = listed_[array_id];
                // Looking at the last entry is enough, because records are handled one at a time
                // and each appends at the end. For a record listing 5, 7 and 5 again, the third id
                // finds this record's own position at the end of list 5 and is passed over.
                if (!list.empty() && list.back().position == s.position) continue;  // listed twice
                // A spare of another type serves only the arrays the
                // library's search says it serves; it is asked on a buffer
                // holding that one record.
                if (!dedicated && !serves(spares, r, size, array_id)) continue;
                list.push_back(s);
            }
        });
    }

    // Calls fn(spare id) for each spare that serves the array, in buffer order.
    template <class Fn>
    void for_each_of(uint16_t array_id, Fn fn) const {
        // Merges two lists that are each in ascending position, since both were filled in buffer
        // order. With global spares at positions 0 and 3 and a listed one at 1, fn gets them in
        // the order 0, 1, 3.
        const std::vector<Served>& listed = listed_[array_id];
        size_t g = 0, l = 0;
        while (g < global_.size() || l < listed.size()) {
            // The global entry is taken when the listed ones are used up or when it comes earlier
            // in the buffer. In the first case the loop condition guarantees that a global one is
            // left. Positions are never equal, as a record goes into one kind of list or the
            // other.
            const bool take_global =
                l == listed.size() || (g < global_.size() && global_[g].position < listed[l].position);
            fn(take_global ? global_[g++].spare_id : listed[l++].spare_id);
        }
    }

private:
    struct Served {
        uint32_t position;  // of the record in the spare dump, from 0
        uint16_t spare_id;
    };
    // Asks the library's own search, on a buffer cut down to this record, whether the array has a
    // spare there; DECOD_OK means it found one. `r` must point into the bytes of `spares`, because
    // the record is passed on by its offset.
    static bool serves(vzi::Dump& spares, const uint8_t* r, uint32_t size, uint32_t array_id) {
        const uint64_t from = offset_in(r, spares.bytes.data());
        return vzi::with_buffer_at(spares, from, size, [&](const ResponseBuffer* b, uint32_t length) {
                   const SpareInfo* found = nullptr;
                   uint32_t found_size = 0;
                   return decod_locateBufferNextSpareInfoOfArray(b, length, 0, array_id, &found, &found_size);
               }) == DECOD_OK;
    }
    std::vector<Served> global_;
    std::vector<std::vector<Served>> listed_;  // per array id
};

// Lists the spares and, with a configuration dump, goes through its arrays as well. Both dumps are
// read and accepted before the first field goes out, so a bad configuration dump is reported
// before the list of spares begins.
int run_spares(const vzi::Options& opt, const std::string& path, const std::string& config) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountSpareInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    // Holds a dump exactly when --config was given, which is what the test after the first list
    // relies on. The variable shares its name with the namespace cfg; cfg::kArrayId further down
    // still works, because a name in front of :: is looked up among namespaces and types, not
    // variables.
    std::optional<vzi::Dump> cfg;
    if (!config.empty()) {
        cfg = vzi::read_dump(config, &problem);
        if (!cfg) return out.fail(problem);
        uint32_t arrays = 0;
        if (uint32_t rc = decod_getBufferCountDiskArrayCfg(cfg->buffer(), cfg->length(), &arrays); rc != DECOD_OK)
            return out.fail(vzi::buffer_refused(*cfg, rc));
    }
    out.field("file", path);
    out.field("spare_count", count);
    out.begin_list("spares");
    out.print("{}: {}\n", dump->name(), vzi::count_of(count, "spare", "spares"));
    const uint8_t* base = dump->bytes.data();
    const uint64_t end = for_each_chained<SpareInfo>(
        *dump, kNextSpare, [&](const SpareInfo* rec, uint32_t size) {
            out.record(*dump, offset_in(rec, base), vzi::all_zero(bytes(rec), size),
                       [&] { show_spare(out, base, rec, size); });
        });
    out.end_list();
    vzi::warn_leftovers(out, *dump, end, "spare record");
    // Without a configuration dump the output ends with the spares, and the JSON has neither
    // "config_file" nor "arrays".
    if (!cfg) return out.done();

    // Per array of the configuration, the spares that serve it, in spare
    // buffer order: one pass over each dump, the spares indexed first.
    const SpareIndex index(*dump);
    out.field("config_file", config);
    out.begin_list("arrays");
    const uint8_t* cfg_base = cfg->bytes.data();
    const auto each_array = [&](const DiskArrayCfg* rec, uint32_t size) {
        out.record(*cfg, offset_in(rec, cfg_base), vzi::all_zero(bytes(rec), size), [&] {
            const uint16_t id = le16(bytes(rec) + cfg::kArrayId);
            vzi::json ids = vzi::json::array();
            // Just the form in use is gathered: the ids for JSON, the joined line for text.
            std::string line;
            index.for_each_of(id, [&](uint16_t spare_id) {
                if (out.json()) ids.push_back(spare_id);
                else line += (line.empty() ? "" : ", ") + std::to_string(spare_id);
            });
            out.item(vzi::Flat().number("array_id", id).value("spare_ids", ids));
            out.print("disk array {}: spares {}\n", id, line.empty() ? "none" : line);
        });
    };
    const uint64_t cfg_end = for_each_chained<DiskArrayCfg>(*cfg, kNextCfg, each_array);
    out.end_list();
    vzi::warn_leftovers(out, *cfg, cfg_end, "configuration record");
    return out.done();
}

// The options as typed; run_convert turns them into numbers. An axle count of "0" stands for the
// automatic one, and a size of "0" for no size given, a value the option itself does not accept.
struct ConvertArgs {
    std::string caps, limits, level;
    std::string drives, axles = "0", stripe = "64", size = "0";
};

// Stripe sizes: a power of two from 4 to 8192 KB.
std::string stripe_check(std::string& s) {
    // number_in does the parsing and the range check and leaves its complaint in `message`. As
    // usual for a CLI11 validator, an empty string returned means the value is accepted.
    std::string message;
    const auto v = vzi::number_in(s, 4, 8192, "a stripe size in KB (a power of two)", &message);
    // A power of two has a single bit set, so clearing the lowest one leaves nothing: 64 & 63 is
    // 0. For 96, 96 & 95 is 64, and the value is refused although it lies in the range.
    if (v && (*v & (*v - 1)) != 0)
        return fmt::format("{} is not a power of two; a stripe size in KB is a power of two from 4 to 8192", *v);
    return v ? std::string() : message;
}

// The largest size in blocks whose bytes a u64 can count.
constexpr uint64_t kMaxBlocks = UINT64_MAX >> 9;

// Builds the JSON document and the text side by side and emits them in one go at the end. A
// failure on the way, such as an unknown level name, therefore leaves no partial output.
int run_convert(const vzi::Options& opt, const ConvertArgs& a) {
    vzi::Problem problem;
    auto ctl = read_controller(a.caps, a.limits, &problem);
    if (!ctl) return vzi::fail(opt, problem);
    // The narrowing casts here and below lose nothing, as the checks in setup have already limited
    // the drive and axle counts to 16 bits and the stripe to 8192.
    const auto drive_count = static_cast<uint16_t>(vzi::number_of(a.drives));
    const auto stripe = static_cast<uint32_t>(vzi::number_of(a.stripe));
    const uint64_t blocks = vzi::number_of(a.size);
    uint16_t levels[10];
    uint32_t n = 0;
    decod_getSupportedRAIDLevels(ctl->c(), ctl->l(), drive_count, levels, &n);
    char line[64] = "";
    decod_getStringSupportedRAIDLevels(ctl->c(), ctl->l(), line, sizeof line, drive_count);
    vzi::json supported = vzi::json::array();
    // The second condition keeps the reading inside `levels`, whatever count comes back.
    for (uint32_t i = 0; i < n && i < 10; ++i)
        supported.push_back({{"raid_level", levels[i]}, {"raid_level_text", decod_getStringRAIDLevel(levels[i])}});
    vzi::json doc = {{"drive_count", drive_count}, {"supported_levels", supported}, {"supported_levels_text", line}};
    std::string text = fmt::format("{}: levels {}\n", vzi::count_of(drive_count, "drive", "drives"),
                                   line[0] != '\0' ? line : "none");

    uint8_t auto_level = 0;
    uint16_t auto_axles = 0;
    // Finding no automatic level is not a failure of the command: the code goes into the output,
    // and a level named by the user is still worked out below.
    const uint32_t auto_rc = decod_getAutoRaidLevelAndAxle(ctl->c(), ctl->l(), drive_count, &auto_level, &auto_axles);
    if (auto_rc == DECOD_OK) {
        doc["automatic"] = {{"raid_level", auto_level},
                            {"raid_level_text", decod_getStringRAIDLevel(auto_level)},
                            {"axle_count", auto_axles},
                            {"result", vzi::result_doc(auto_rc)}};
        text += fmt::format("automatic: {}, {}\n", decod_getStringRAIDLevel(auto_level),
                            vzi::count_of(auto_axles, "axle", "axles"));
    } else {
        doc["automatic"] = {{"result", vzi::result_doc(auto_rc)}};
        text += fmt::format("automatic: none, {} ({})\n", vzi::code_words(auto_rc), vzi::code_name(auto_rc));
    }

    uint16_t level = auto_level;
    if (!a.level.empty()) {
        vzi::Problem unknown;
        const auto named = vzi::raid_level_by_name(a.level, &unknown);
        if (!named) return vzi::fail(opt, unknown);
        level = *named;
    } else if (auto_rc != DECOD_OK) {
        // There is neither an automatic level nor a named one, so nothing is left to describe. The
        // offered levels are emitted and the size, if one was given, is not converted.
        return vzi::emit(opt, doc, text);
    }
    // Some of the library's functions take the level as 8 bits and others as 16, so both forms are
    // kept.
    const auto lv8 = static_cast<uint8_t>(level);
    auto axles = static_cast<uint16_t>(vzi::number_of(a.axles));
    // The default and an explicit --axles 0 both end up here. If the library writes no count,
    // `axles` stays 0 and the check below judges that value.
    if (axles == 0) decod_getAutoAxle(ctl->c(), ctl->l(), drive_count, lv8, &axles);
    // An axle count that does not fit is reported as not valid but does not end the command; the
    // conversions below still use it as given.
    const bool valid = decod_isValidAxle(ctl->c(), ctl->l(), level, axles, drive_count) != 0;
    vzi::json lv = {{"raid_level", level},
                    {"raid_level_text", decod_getStringRAIDLevel(level)},
                    {"supported", decod_isSupportedRAIDLevel(ctl->c(), ctl->l(), level, drive_count) != 0},
                    {"axle_count", axles},
                    {"axle_count_valid", valid},
                    {"minimum_axle_count", decod_getMinimumAxle(ctl->l(), drive_count, lv8)},
                    {"parity_drives_per_axle", decod_getNumberParityDrive(lv8, 2)},
                    {"tolerable_dead_drives_per_axle", decod_getTolerableNumDeadDrivesPerAxle(lv8)},
                    {"stripe_size_kb", stripe}};
    text += fmt::format("{}: {} ({}), at least {}, {} per axle tolerated\n", decod_getStringRAIDLevel(level),
                        vzi::count_of(axles, "axle", "axles"), valid ? "valid" : "not valid",
                        decod_getMinimumAxle(ctl->l(), drive_count, lv8),
                        vzi::count_of(decod_getTolerableNumDeadDrivesPerAxle(lv8), "dead drive", "dead drives"));
    // Zero can only be the default, since the option's check starts at 1.
    if (blocks != 0) {
        // The one number is read in three ways: as a logical, a partition and a physical size.
        // These are separate answers and no round trip: with 3000, the partition_to_logical figure
        // starts from 3000 again and not from `part`.
        const uint64_t part = decod_convertLogSizeToPartitionSize(blocks, drive_count, level, axles, stripe);
        const uint64_t unrounded = decod_logSizeToPartitionSizeNoRounding(blocks, drive_count, level, axles);
        const uint64_t phys = decod_convertLogSizeToPhySize(blocks, drive_count, level, axles, stripe);
        const uint64_t from_part = decod_convertPartitionSizeToLogSize(blocks, drive_count, level, axles, stripe);
        const uint64_t from_phys = decod_convertPhySizeToLogSize(blocks, drive_count, level, axles, stripe);
        vzi::json conv;
        vzi::put_u64(conv, "blocks", blocks);
        vzi::put_u64(conv, "logical_to_partition_blocks", part);
        vzi::put_u64(conv, "logical_to_partition_unrounded_blocks", unrounded);
        vzi::put_u64(conv, "logical_to_physical_blocks", phys);
        vzi::put_u64(conv, "partition_to_logical_blocks", from_part);
        vzi::put_u64(conv, "physical_to_logical_blocks", from_phys);
        text += fmt::format("{}, stripe {} KB:\n", vzi::blocks_text(blocks), stripe);
        text += fmt::format("  as a logical size: partition {} (unrounded {}), physical {}\n", part, unrounded, phys);
        text += fmt::format("  as a partition size: logical {}\n  as a physical size: logical {}\n", from_part,
                            from_phys);
        lv["conversions"] = conv;
    }
    doc["level"] = lv;
    return vzi::emit(opt, doc, text);
}

// Adds the three commands with their options. The strings the options write to are shared pointers
// captured by the callbacks, because parsing happens after this function has returned. A callback
// merely stores the work in c.run; `c` is captured by reference and must outlive it.
void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("array", "the disk arrays of a disk array configuration dump");
    auto path = std::make_shared<std::string>();
    auto caps = std::make_shared<std::string>();
    auto limits = std::make_shared<std::string>();
    sub->add_option("dump", *path, "disk array configuration dump (- for standard input)")->required();
    sub->add_option("--caps", *caps, "the controller's capability record (100 bytes)")->required();
    sub->add_option("--limits", *limits, "the controller's limits record (22 or 24 bytes)")->required();
    sub->callback([&c, path, caps, limits] {
        c.run = [&c, path, caps, limits] { return run_array(c.options, *path, *caps, *limits); };
    });
    vzi::example(sub, "vzdecode array array_cfg.bin --caps ctrl_caps.bin --limits ctrl_limits.bin",
                 "each array's status, sizes, free fragments, drives and migration eligibility");

    auto* sp = c.root.add_subcommand("spares", "the spares of a spare dump and the arrays they serve");
    auto spare_path = std::make_shared<std::string>();
    auto config = std::make_shared<std::string>();
    sp->add_option("dump", *spare_path, "spare dump (- for standard input)")->required();
    // Left out, the string stays empty, which run_spares takes as no configuration dump.
    sp->add_option("--config", *config, "disk array configuration dump: list the spares of each array");
    sp->callback([&c, spare_path, config] {
        c.run = [&c, spare_path, config] { return run_spares(c.options, *spare_path, *config); };
    });
    vzi::example(sp, "vzdecode spares array_spares.bin --config array_cfg.bin",
                 "each spare, and the spares that serve each array");

    auto* conv = vzi::group(c.root, "convert", "value conversions for support work")
                     ->add_subcommand("raid", "RAID levels offered for a drive count, and size conversions");
    auto args = std::make_shared<ConvertArgs>();
    conv->add_option("--caps", args->caps, "the controller's capability record (100 bytes)")->required();
    conv->add_option("--limits", args->limits, "the controller's limits record (22 or 24 bytes)")->required();
    // The size conversions and the axle check take 16-bit drive and axle counts.
    conv->add_option("--drives", args->drives, "number of drives")
        ->required()
        ->check(vzi::range_check(1, 0xFFFF, "a drive count"));
    // The name has no check here; run_convert looks it up, so an unknown level is reported after
    // the controller's records have been read.
    conv->add_option("--level", args->level, "RAID level by name (5, 10, 1E, 50, RAID5); default the automatic one");
    conv->add_option("--axles", args->axles, "axle count; 0 or none: the automatic one for the level")
        ->check(vzi::range_check(0, 0xFFFF, "an axle count"));
    conv->add_option("--stripe", args->stripe, "stripe size in KB")->check(CLI::Validator(stripe_check, "KB"))->capture_default_str();
    // The upper bound is 2^55 - 1 blocks, the largest count that times 512 stays below 2^64. The
    // lower bound of 1 keeps 0 free to mean that no size was given.
    conv->add_option("--size", args->size, "a size in 512-byte blocks to convert")
        ->check(vzi::range_check(1, kMaxBlocks, "a size in blocks"));
    conv->callback([&c, args] { c.run = [&c, args] { return run_convert(c.options, *args); }; });
    vzi::example(conv, "vzdecode convert raid --caps caps.bin --limits limits.bin --drives 4 --level 5 --size 3000",
                 "levels for 4 drives, and what 3000 blocks of RAID5 take");
}

// One registration covers all three commands, as setup adds "spares" and "convert raid" along with
// "array".
VZI_COMMAND("array", setup);

}  // namespace
