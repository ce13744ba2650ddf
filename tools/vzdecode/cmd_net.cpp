// vzdecode net <dump> [--kind K --block B --entry E]: the settings blocks of
// a network settings buffer, and the entry the library returns for a port's
// settings of one kind (by default those of the first block).
#include <memory>
#include <optional>
#include <vector>

#include "inspector.h"
#include "record_layouts.h"

namespace {

using vzi::le16;

// A block: u16 kind, u16 length after its first 4 bytes, u16 block key,
// u16 entry count, then the entries, each opening with its u16 key.
constexpr uint32_t kBlockKeyOffset = vzi::layout::net_block::block_key.offset;
// Blocks are kind at 0, length at 2, key at 4, count at 6. The length leaves out the first 4
// bytes, so a block of length 4 holds just its key and count.
constexpr uint32_t kEntryCountOffset = vzi::layout::net_block::entry_count.offset;
// Directly behind the entry count, at 8; a block needs a length of at least 6 to hold this
// two-byte key itself.
constexpr uint32_t kFirstEntryOffset = vzi::layout::net_block::first_entry_key.offset;

// A kind's blocks are told apart by their u16 block key: no more of one
// kind than its keys can name.
constexpr uint64_t kBlockKeys = uint64_t{UINT16_MAX} + 1;

// The kind of which the dump holds more blocks than its block keys can name,
// if any; counted in one pass, before anything is listed.
std::optional<uint16_t> overfull_kind(const vzi::Dump& dump) {
    // One counter for each 16-bit kind, so a tag can index it directly. The counters are 32 bits
    // wide because they must be able to pass 65536.
    std::vector<uint32_t> per_kind(size_t{UINT16_MAX} + 1);
    // A walk of its own, apart from the one that lists. It stops at the first kind to go over:
    // 65536 blocks of kind 5 pass, the 65537th makes it return 5.
    vzi::TaggedWalk walk(dump);
    vzi::TaggedRecord r{};
    while (walk.next(&r))
        if (++per_kind[r.tag] > kBlockKeys) return r.tag;
    return std::nullopt;
}

// Option texts as typed; an empty one means the value is taken from the first block.
struct NetOptions {
    std::string path, kind, block, entry;
};

// Runs the search and the refusals before the listing, because each row has to know whether its
// block holds the entry found.
int run_net(const vzi::Options& opt, const NetOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    const std::string name = dump->name();
    const uint64_t end = dump->data_end();
    const uint8_t* bytes = dump->bytes.data();

    // The search: what the user asks for, else the first block's kind, key
    // and first entry key.
    std::optional<uint64_t> kind, block, entry;
    // An option given as 0 is the text "0" and not empty, so it overrides the default. Each of the
    // three is defaulted on its own.
    if (!o.kind.empty()) kind = vzi::number_of(o.kind);
    if (!o.block.empty()) block = vzi::number_of(o.block);
    if (!o.entry.empty()) entry = vzi::number_of(o.entry);
    // Six bytes reach the end of the block key (4 + 2). With the 64-byte header, an end of 70
    // yields kind and key; the entry key needs 10 bytes, an end of 74.
    if (end >= VZ_RESPONSE_HEADER_SIZE + 6) {
        if (!kind) kind = le16(bytes + VZ_RESPONSE_HEADER_SIZE + vzi::layout::tagged::tag.offset);
        if (!block) block = le16(bytes + VZ_RESPONSE_HEADER_SIZE + kBlockKeyOffset);
        if (!entry && end >= VZ_RESPONSE_HEADER_SIZE + kFirstEntryOffset + 2)
            entry = le16(bytes + VZ_RESPONSE_HEADER_SIZE + kFirstEntryOffset);
    }
    const NetworkSettingsEntry* found = nullptr;
    // Stands when no search is made, so that no entry offset is worked out from the null pointer.
    uint32_t rc = DECOD_ERR_NETWORK_NOT_FOUND;
    // True too when the user gives all three values and the data has no block to take them from.
    const bool asked = kind && block && entry;
    if (asked) {
        // The kind goes in as 16 bits, the two keys as 32, in line with the range checks in
        // setup().
        rc = decod_locateNetworkSettings(dump->buffer(), dump->length(), static_cast<uint16_t>(*kind),
                                         static_cast<uint32_t>(*block), static_cast<uint32_t>(*entry), &found);
        // These two results mean the buffer itself was refused and end the command. Others, such
        // as an entry not found, are reported along with the listing.
        if (rc == DECOD_ERR_NULL_POINTER || rc == DECOD_ERR_BUFFER_LENGTH)
            return out.fail(vzi::buffer_refused(*dump, rc));
    } else if (dump->bytes.size() < VZ_RESPONSE_HEADER_SIZE ||
               dump->bytes.size() < uint64_t{VZ_RESPONSE_HEADER_SIZE} + dump->data_length()) {
        // Without a search the library has not judged the buffer's length, so the comparison is
        // made here and the refusal reads the same.
        return out.fail(vzi::buffer_refused(*dump, DECOD_ERR_BUFFER_LENGTH));
    }
    if (const auto overfull = overfull_kind(*dump))
        return out.fail({name,
                         fmt::format("holds more than {} blocks of kind {}, more than their 16-bit block keys can "
                                     "name; is this a network settings dump?",
                                     kBlockKeys, *overfull),
                         std::nullopt, vzi::kExitRefused});
    // Where the entry returned lies (0: none).
    const uint64_t entry_at = rc == DECOD_OK ? static_cast<uint64_t>(reinterpret_cast<const uint8_t*>(found) - bytes) : 0;

    out.field("file", o.path);
    if (out.json()) {
        // Stays null when no search was made, which differs from a search that failed: that one
        // carries its keys and result with a null offset.
        vzi::json search = nullptr;
        if (asked)
            search = {{"kind", *kind},           {"block_key", *block},
                      {"entry_key", *entry},     {"result", vzi::result_doc(rc)},
                      {"entry_offset", entry_at != 0 ? vzi::json(entry_at) : vzi::json()}};
        out.field("search", search);
    }
    out.begin_list("blocks");
    out.print("{}: network settings blocks\n", name);
    out.print("  {:>10}  {:>5}  {:>6}  {:>6}  {:>7}  {:>9}\n", "offset", "kind", "length", "key", "entries",
              "entry key");

    // A fresh walk from the first block, since overfull_kind used up its own.
    vzi::TaggedWalk walk(*dump);
    vzi::TaggedRecord r{};
    uint64_t count = 0;
    while (walk.next(&r)) {
        ++count;
        // The block's range leaves out its end. A block at 64 with length 12 covers 64 to 79, so
        // an entry at 72 is in it and one at 80 is not. An offset of 0 can mean "none" because
        // blocks lie behind the header.
        const bool holds = entry_at != 0 && entry_at >= r.offset && entry_at < r.offset + 4u + r.length;
        // A block that runs past the data is still listed, marked as cut short.
        if (!r.whole)
            out.warn_each(name, "past end", [&] { return walk.past_end(r); });
        // A block of blank bytes that holds the located entry is not passed as blank, so that the
        // search result keeps its row.
        out.record(*dump, r.offset, walk.blank(r) && !holds, [&] {
            // An empty block that ends the data has no key inside it.
            const std::optional<uint64_t> key = r.has_id ? std::optional<uint64_t>(r.id) : std::nullopt;
            // Both tests go by the end of the data: for a block at 64 the count needs an end of
            // 72, the first entry key an end of 74.
            const bool has_count = r.offset + kEntryCountOffset + 2 <= end;
            const bool has_entry = r.offset + kFirstEntryOffset + 2 <= end;
            const std::optional<uint64_t> entries =
                has_count ? std::optional<uint64_t>(le16(r.at + kEntryCountOffset)) : std::nullopt;
            const std::optional<uint64_t> first_key =
                has_entry ? std::optional<uint64_t>(le16(r.at + kFirstEntryOffset)) : std::nullopt;
            if (out.json()) {
                vzi::Flat f;
                f.number("offset", r.offset)
                    .number("kind", r.tag)
                    .number("length", r.length)
                    .maybe("block_key", key)
                    .maybe("entry_count", entries)
                    .maybe("first_entry_key", first_key)
                    .truth("whole", r.whole)
                    .truth("located", holds);
                out.item(f);
                return;
            }
            // A dash marks a value the data does not reach, so it cannot be mistaken for a key or
            // count of 0.
            out.print("  {:>10}  {:>5}  {:>6}  {:>6}  {:>7}  {:>9}{}{}\n", r.offset, r.tag, r.length,
                      key ? std::to_string(*key) : "-",
                      entries ? std::to_string(*entries) : "-", first_key ? std::to_string(*first_key) : "-",
                      r.whole ? "" : "  (cut short)",
                      holds ? fmt::format("  <- entry at {}", entry_at) : std::string());
        });
    }
    out.end_list();
    // Written after the list because the buffer is not asked for a count; the number is known only
    // when the walk is over.
    out.field("block_count", count);
    if (asked) {
        out.print("{}\n", vzi::count_of(count, "block", "blocks"));
        if (rc == DECOD_OK)
            out.print("kind {}, block key {}, entry key {}: the entry at offset {} (DECOD_OK)\n", *kind, *block,
                      *entry, entry_at);
        else
            out.print("kind {}, block key {}, entry key {}: {} ({})\n", *kind, *block, *entry, vzi::code_words(rc),
                      vzi::code_name(rc));
    } else {
        out.print("{}; no search (no first block to take its keys from)\n", vzi::count_of(count, "block", "blocks"));
    }
    // The walk may stand beyond the data after a block cut short, so the start of the leftovers is
    // held to the end. A block at 90 of length 20 would run to 114; with an end of 100, 100 is
    // used.
    vzi::warn_leftovers(out, *dump, walk.position() > end ? end : walk.position(), "block");
    return out.done();
}

// The defaults named in the help texts are applied in run_net, not here, because they depend on
// the dump.
void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("net", "settings blocks of a network settings dump");
    auto o = std::make_shared<NetOptions>();
    sub->add_option("dump", o->path, "response buffer dump (- for standard input)")->required();
    sub->add_option("--kind", o->kind, "settings kind to search for (the first block's by default)")
        ->check(vzi::range_check(0, 0xFFFF, "a settings kind"));
    // Accepts 32 bits because the library's search takes the key that wide, although a block
    // stores 16.
    sub->add_option("--block", o->block, "block key to search for (the first block's by default)")
        ->check(vzi::range_check(0, UINT32_MAX, "a block key"));
    sub->add_option("--entry", o->entry, "entry key to search for (the first block's first entry's by default)")
        ->check(vzi::range_check(0, UINT32_MAX, "an entry key"));
    // The options are captured as a shared pointer by value, which keeps them alive until c.run is
    // called.
    sub->callback([&c, o] { c.run = [&c, o] { return run_net(c.options, *o); }; });
    vzi::example(sub, "vzdecode net net_settings.bin --kind 5 --block 1 --entry 0",
                 "the settings blocks and the one whose entry the library returns");
}

VZI_COMMAND("net", setup);

}  // namespace
