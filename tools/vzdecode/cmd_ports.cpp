// vzdecode sas <topology>: the enclosures of a SAS topology, then its
// cabling: every port's connections with their status and link.
// vzdecode explain fc-port|sas-port|scsi-port <field> <value>: the words of
// a Fibre Channel, SAS or parallel SCSI port field.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "inspector.h"
#include "record_layouts.h"

namespace {

using vzi::le32;

// ---- the SAS topology -------------------------------------------------------
//
// The library takes the topology without a length and trusts its counts and
// block lengths, so the view walks the framing itself first, bounded by the
// file, and refuses a topology whose blocks run past it. The walk follows the
// library's own rules: enclosure blocks from offset 8, each at the one before
// plus its length, ending at a block shorter than its head; units inside
// their enclosure, port items inside their unit, where a block that does not
// fit ends the library's walk of the ports. Each block is then handed to the
// library on its own (a one-block topology built around a copy of it), so
// every lookup costs the size of that block and the view stays linear in
// the size of the topology.

constexpr uint64_t kFirstEnclosure = 8;
// Blocks are measured from their own first byte, so a smallest enclosure at offset 8 occupies
// bytes 8 to 63. A length below this ends the enclosure walk.
constexpr uint64_t kEnclosureHead = 56;
// Offsets of single fields come from the shared record layouts, while the head sizes here are
// plain numbers; both must describe the same layout for the walk and Scratch to agree.
constexpr uint32_t kEnclosureIndex = vzi::layout::sas_enclosure::index.offset;
constexpr uint32_t kUnitCount = vzi::layout::sas_enclosure::unit_count.offset;
constexpr uint64_t kUnitHead = 24;
constexpr uint32_t kPortCount = vzi::layout::sas_unit::port_count.offset;
constexpr uint64_t kPortHead = 32;
constexpr uint32_t kLinkCount = vzi::layout::sas_port::link_count.offset;
constexpr uint64_t kLinkSize = 16;
// As a link count this value is a marker, not a number: an item carrying it is sized as a bare
// 32-byte head, and its connections count as one.
constexpr uint8_t kLinksUnknown = 0xFF;
constexpr uint8_t kStateUnknown = 2, kNotConnected = 3;  // connection status of a port without links
// The largest real link count is 254 because 255 is the marker above, so an item is at most 32 +
// 254 * 16 = 4096 bytes. Scratch sizes its buffer from this.
constexpr uint64_t kLargestItem = kPortHead + 254 * kLinkSize;

// True when n bytes from off lie inside a block of the given length.
bool inside(uint64_t off, uint64_t n, uint64_t length) { return off <= length && n <= length - off; }

// A block whose length field has been read. Those handed to visit also lie wholly inside the file;
// the one stored as the short block does not have that guarantee.
struct Enclosure {
    uint32_t position;  // counted from 0
    uint64_t offset;    // in the file
    uint64_t length;
};

struct PortItem {
    // The walk counters come from one-byte counts, so position + 1 is at most 255 and fits these
    // fields.
    uint8_t enclosure, unit, port;  // counted from 1, as the library numbers them
    uint64_t offset;                // of the item in the file
    // With the unknown-links marker this is the 32-byte head alone. It is at most kLargestItem,
    // which Scratch::connections relies on when it copies the item.
    uint64_t size;                  // head and link records
    uint8_t link_count;             // as the item gives it
};

std::string numbers(uint32_t e, uint32_t u, uint32_t p) { return fmt::format("{}/{}/{}", e, u, p); }

// Walks the enclosure blocks as the library does, each one checked against
// the file; calls visit(enclosure) for each. Sets *end just past the last
// block walked, and *short_block when a block shorter than its head ended
// the walk before the enclosure count. A block that runs past the file is
// the problem returned.
template <class Visit>
std::optional<vzi::Problem> walk_enclosures(const vzi::Dump& d, Visit visit, uint64_t* end,
                                            std::optional<Enclosure>* short_block) {
    // The first byte is read without a check, so the caller must have turned away an empty file,
    // as run_sas does.
    const uint64_t size = d.bytes.size();
    const uint32_t count = d.bytes[0];
    uint64_t off = kFirstEnclosure;
    for (uint32_t e = 0; e < count; ++e) {
        // The length field is tested on its own before it is read. A 64-byte file that counts 2
        // enclosures and holds one 56-byte block fails here for the second: the offset is 64 and
        // no bytes remain.
        if (!inside(off, 4, size))
            return vzi::Problem{d.name(),
                                fmt::format("the topology counts {}; enclosure block {} would begin at offset {}, "
                                            "but the file holds {}",
                                            vzi::count_of(count, "enclosure", "enclosures"), e + 1, off,
                                            vzi::count_of(size, "byte", "bytes")),
                                std::nullopt, vzi::kExitRefused};
        const uint64_t length = le32(d.bytes.data() + off);
        // Besides following the library's rule, this guarantees progress, since a length of 0
        // would leave off where it is. It is tested before the bounds check, so a short block ends
        // the walk quietly instead of refusing the file.
        if (length < kEnclosureHead) {
            *short_block = Enclosure{e, off, length};
            break;
        }
        if (!inside(off, length, size))
            return vzi::Problem{d.name(),
                                fmt::format("enclosure block {} at offset {} gives a length of {}, but the file "
                                            "holds {} from there",
                                            e + 1, off, length, size - off),
                                std::nullopt, vzi::kExitRefused};
        visit(Enclosure{e, off, length});
        // Blocks are chained by length alone: one at offset 8 with length 160 puts the next at
        // 168.
        off += length;
    }
    *end = off;
    return std::nullopt;
}

// Walks the port items of the enclosures found, as the library does; calls
// visit(port) for each. Returns why the library's walk ends early, if it does.
template <class Visit>
std::optional<std::string> walk_ports(const vzi::Dump& d, const std::vector<Enclosure>& enclosures, Visit visit) {
    // A return from inside the loops ends the walk for the remaining enclosures too, not just for
    // the current one. Ports already visited stay visited, so callers keep partial results along
    // with the reason.
    for (const Enclosure& enc : enclosures) {
        const uint8_t* block = d.bytes.data() + enc.offset;
        const uint32_t units = block[kUnitCount];
        // Unit offsets count from the start of the enclosure and port offsets from the start of
        // the unit. The sums with enc.offset serve messages and PortItem, which speak in file
        // offsets.
        uint64_t unit_off = kEnclosureHead;
        for (uint32_t u = 0; u < units; ++u) {
            // For an enclosure at file offset 8, the first unit is reported at 8 + 56 = 64.
            const uint64_t at = enc.offset + unit_off;
            if (!inside(unit_off, 4, enc.length))
                return fmt::format("unit {} of enclosure {} would begin at offset {}, outside its enclosure", u + 1,
                                   enc.position + 1, at);
            const uint64_t length = le32(block + unit_off);
            // The minimum length also makes the read of the port count below stay inside the unit,
            // once the next check has placed the unit inside its enclosure.
            if (length < kUnitHead)
                return fmt::format("unit {} of enclosure {} at offset {} gives a length of {}, shorter than its "
                                   "24-byte head",
                                   u + 1, enc.position + 1, at, length);
            if (!inside(unit_off, length, enc.length))
                return fmt::format("unit {} of enclosure {} at offset {} ({} bytes) runs outside its enclosure",
                                   u + 1, enc.position + 1, at, length);
            const uint8_t* unit = block + unit_off;
            const uint32_t ports = unit[kPortCount];
            uint64_t port_off = kUnitHead;
            for (uint32_t p = 0; p < ports; ++p) {
                const std::string name = numbers(enc.position + 1, u + 1, p + 1);
                // The whole head has to fit before the link count can be read from it; the check
                // further down then covers the link records that this count implies.
                if (!inside(port_off, kPortHead, length))
                    return fmt::format("port {} at offset {} runs outside its unit", name, at + port_off);
                const uint8_t links = unit[port_off + kLinkCount];
                // Three links give 32 + 3 * 16 = 80 bytes. The marker 0xFF gives 32, where taking
                // it as a count would step 4080 bytes too far and lose the following ports.
                const uint64_t item = kPortHead + (links == kLinksUnknown ? 0 : uint64_t{links} * kLinkSize);
                // For zero links or the marker the item is just the head, which has already been
                // checked, so this can fail only when there are link records.
                if (!inside(port_off, item, length))
                    return fmt::format("port {} at offset {} with {} runs outside its unit", name, at + port_off,
                                       vzi::count_of(links, "link", "links"));
                visit(PortItem{static_cast<uint8_t>(enc.position + 1), static_cast<uint8_t>(u + 1),
                               static_cast<uint8_t>(p + 1), at + port_off, item, links});
                port_off += item;
            }
            // The step uses the unit's stated length, not the sum of its ports, so bytes left over
            // after the last port item are passed by.
            unit_off += length;
        }
    }
    return std::nullopt;
}

// Writes the low 32 bits, least significant byte first, whatever the byte order of the host. The
// lengths Scratch passes are at most 56 + 24 + 4096 = 4176, so nothing is cut off.
void put_le32(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// One-block topologies for the library: an enclosure head alone, or one
// enclosure holding one unit holding one port item.
class Scratch {
public:
    // The library's identity of the enclosure whose head is at `head`, or
    // nothing for index 255, which no enclosure number (1 to 255) reaches.
    std::optional<SasEnclosureInfo> enclosure(const uint8_t* head) {
        // The library is asked by number, which is index + 1. For 255 that sum would wrap to 0 in
        // a uint8_t, hence the early return.
        const uint8_t index = head[kEnclosureIndex];
        if (index == 0xFF) return std::nullopt;
        std::fill(bytes_.begin(), bytes_.begin() + kFirstEnclosure + kEnclosureHead, uint8_t{0});
        bytes_[0] = 1;
        std::memcpy(bytes_.data() + kFirstEnclosure, head, kEnclosureHead);
        // The copied head still carries the length of the full block, units included. It is
        // replaced by 56 so that the framing matches the head alone, which is all that was copied.
        put_le32(bytes_.data() + kFirstEnclosure, kEnclosureHead);
        // Starting from zeros gives the result defined contents even where the library call writes
        // nothing.
        SasEnclosureInfo info{};
        decod_getSASTopologyEnclInfo(static_cast<uint8_t>(index + 1), topology(), &info);
        return info;
    }

    // The library's connection entries of the port item at `item`.
    uint8_t connections(const uint8_t* item, uint64_t size, SasConnectionEntry* entries) {
        // The enclosure head begins at 8, so the unit head begins at 64 and the port item at 88.
        constexpr uint64_t unit = kFirstEnclosure + kEnclosureHead;
        // Only the three heads are cleared. Bytes beyond the new item may remain from a larger
        // earlier port, but the lengths written below place them outside the blocks.
        std::fill(bytes_.begin(), bytes_.begin() + unit + kUnitHead, uint8_t{0});
        bytes_[0] = 1;
        // The lengths nest: for an 80-byte item the unit is 24 + 80 = 104 bytes and the enclosure
        // 56 + 104 = 160. They must agree with the copied size, or the library's walk would not
        // end where the item does.
        put_le32(bytes_.data() + kFirstEnclosure, kEnclosureHead + kUnitHead + size);
        bytes_[kFirstEnclosure + kUnitCount] = 1;
        put_le32(bytes_.data() + unit, kUnitHead + size);
        bytes_[unit + kPortCount] = 1;
        // There is no check here: size has to be the one walk_ports computed, which is bounded by
        // kLargestItem and known to lie inside the file.
        std::memcpy(bytes_.data() + unit + kUnitHead, item, size);
        uint8_t count = 0;
        // The port is always asked for as 1/1/1, its place in this small topology, so callers must
        // take the real numbers from the PortItem. The array at entries needs room for
        // VZ_SAS_MAX_CONNECTIONS entries.
        decod_getSASTopologyConnectionInfo(1, 1, 1, entries, &count, topology());
        return count;
    }

private:
    const SasTopology* topology() const { return reinterpret_cast<const SasTopology*>(bytes_.data()); }
    // Room for the largest case: 8 + 56 + 24 + 4096 = 4184 bytes.
    std::array<uint8_t, kFirstEnclosure + kEnclosureHead + kUnitHead + kLargestItem> bytes_{};
};

// Warns about a port whose links are more than the library reports.
void warn_links(vzi::Output& out, const std::string& name, const PortItem& p) {
    // The marker 0xFF is greater than the library's limit would suggest is possible, yet it is not
    // a count of links, so it is excluded before the comparison.
    if (p.link_count == kLinksUnknown || p.link_count <= VZ_SAS_MAX_CONNECTIONS) return;
    out.warn_each(name, "many links", [&] {
        return fmt::format("port {} at offset {} has {} links; the library reports the first {}",
                           numbers(p.enclosure, p.unit, p.port), p.offset, p.link_count, VZ_SAS_MAX_CONNECTIONS);
    });
}

// Expects an enclosure that walk_enclosures passed to visit, since it reads head fields without
// checking them against the file again.
void show_enclosure(vzi::Output& out, const vzi::Dump& d, Scratch& scratch, const Enclosure& e) {
    const uint8_t* head = d.bytes.data() + e.offset;
    const uint32_t units = head[kUnitCount];
    const auto info = scratch.enclosure(head);
    if (!info)
        out.warn_each(d.name(), "index 255", [&] {
            return fmt::format("enclosure block {} at offset {} carries index 255, which no enclosure number "
                               "reaches; its fields are not shown",
                               e.position + 1, e.offset);
        });
    if (out.json()) {
        vzi::json doc = {{"enclosure", e.position + 1}, {"offset", e.offset}, {"length", e.length},
                         {"unit_count", units}};
        // The index is known even when the library cannot be asked, so it is taken from the head
        // then. The field and values become null, which keeps the same keys in each item.
        doc["index"] = info ? vzi::json(info->index) : vzi::json(head[kEnclosureIndex]);
        doc["field"] = info ? vzi::json(info->field) : vzi::json();
        vzi::json values = vzi::json::array(), strings = vzi::json::array();
        if (info)
            for (uint64_t v : info->values) {
                values.push_back(v);
                // The values are repeated as decimal strings because many JSON readers hold
                // numbers as doubles, which are exact only up to 2^53.
                strings.push_back(std::to_string(v));
            }
        doc["values"] = info ? values : vzi::json();
        doc["values_s"] = info ? strings : vzi::json();
        out.item(doc);
        return;
    }
    out.print("  enclosure {}: index {}, {}, {} bytes at offset {}\n", e.position + 1, head[kEnclosureIndex],
              vzi::count_of(units, "unit", "units"), e.length, e.offset);
    if (info)
        out.print("    field {}, values 0x{:016X} 0x{:016X} 0x{:016X} 0x{:016X}\n", vzi::hex(info->field, 2),
                  info->values[0], info->values[1], info->values[2], info->values[3]);
}

void show_connection(vzi::Output& out, const PortItem& p, const SasConnectionEntry& c) {
    // For these two statuses the remaining fields of the entry describe no link, so JSON gives
    // null for them and the text line shows a dash instead of an attached port.
    const bool linked = c.status != kStateUnknown && c.status != kNotConnected;
    const char* word = decod_getSASTopologyConnectionStatus(c.status);
    if (out.json()) {
        // The library numbered the port 1/1/1 in its one-port topology.
        auto given = [linked](uint8_t v) { return linked ? vzi::json(v) : vzi::json(); };
        // The port's own numbers and offset come from the PortItem, while everything about the far
        // side comes from the library's entry.
        out.item(vzi::json{{"enclosure", p.enclosure},
                           {"unit", p.unit},
                           {"port", p.port},
                           {"offset", p.offset},
                           {"status", c.status},
                           {"status_text", word},
                           {"link", given(c.link)},
                           {"attached_enclosure", given(c.attached_enclosure)},
                           {"attached_unit", given(c.attached_unit)},
                           {"attached_port", given(c.attached_port)},
                           {"port_field", given(c.port_field)}});
        return;
    }
    const std::string from = numbers(p.enclosure, p.unit, p.port);
    // The widths here match the heading that run_sas prints above the cabling; a change to one
    // needs the same change in the other.
    if (linked)
        out.print("  {:>14}  {:<14}  {:<8}  {:>4}  {:>10}\n", from,
                  numbers(c.attached_enclosure, c.attached_unit, c.attached_port), word, c.link,
                  vzi::hex(c.port_field, 2));
    else
        out.print("  {:>14}  {:<14}  {}\n", from, "-", word);
}

// A topology carries no length of its own, so one from a pipe, a device or
// standard input is read no further than this; a file is measured first and
// may hold as much as a buffer can.
constexpr uint64_t kStreamTopologyMax = uint64_t{64} << 20;

bool regular_file(const std::string& path) {
    struct stat st {};
    // Standard input is examined through its descriptor, so a file redirected into it counts as a
    // regular file while a pipe does not. A failed stat gives false, which merely selects the
    // smaller limit; the read that follows deals with the path itself.
    return (path == "-" ? ::fstat(STDIN_FILENO, &st) : ::stat(path.c_str(), &st)) == 0 && S_ISREG(st.st_mode);
}

int run_sas(const vzi::Options& opt, const std::string& path) {
    vzi::Output out(opt);
    vzi::Problem problem;
    // The limit has to be settled before reading, because nothing in a topology states its total
    // size.
    const uint64_t max = regular_file(path) ? vzi::kMaxBufferLength : kStreamTopologyMax;
    auto dump = vzi::read_record(path, 0, max, "SAS topology", &problem);
    if (!dump) return out.fail(problem);
    const std::string name = dump->name();
    // This must come before walk_enclosures, which reads the count byte at once.
    if (dump->bytes.empty())
        return out.fail({name, "the file is empty: a SAS topology opens with its enclosure count", std::nullopt,
                         vzi::kExitRefused});

    // The framing first, so a topology that runs past the file is refused
    // before anything is shown; then the counts the listing opens with.
    std::vector<Enclosure> enclosures;
    uint64_t end = 0;
    std::optional<Enclosure> short_block;
    // Collecting the blocks first lets both port walks and the listing reuse positions already
    // checked against the file.
    if (auto p = walk_enclosures(*dump, [&](const Enclosure& e) { enclosures.push_back(e); }, &end, &short_block))
        return out.fail(*p);
    uint64_t ports = 0, connections = 0;
    // This first pass over the ports only counts, since the totals are printed ahead of the lists.
    // The second pass below does the printing, and both see the same ports because they walk the
    // same data.
    const auto ports_end = walk_ports(*dump, enclosures, [&](const PortItem& p) {
        ++ports;
        // This mirrors what the cabling list is expected to hold: a port with no links or the
        // unknown marker counts one entry for its status, and a port with more links than the
        // library reports counts the limit.
        connections += p.link_count == 0 || p.link_count == kLinksUnknown
                           ? 1
                           : std::min<uint64_t>(p.link_count, VZ_SAS_MAX_CONNECTIONS);
    });

    const uint32_t count = dump->bytes[0];
    out.field("file", path);
    out.field("enclosure_count", count);
    out.field("port_count", ports);
    out.field("connection_count", connections);
    out.print("{}: {}{}, {}, {}\n", name, vzi::count_of(count, "enclosure", "enclosures"),
              enclosures.size() == count ? std::string() : fmt::format(" ({} walked)", enclosures.size()),
              vzi::count_of(ports, "port", "ports"), vzi::count_of(connections, "connection", "connections"));
    if (short_block)
        out.warn(name, "short enclosure",
                 fmt::format("enclosure block {} at offset {} gives a length of {}, shorter than its 56-byte head; "
                             "the walk ends there",
                             short_block->position + 1, short_block->offset, short_block->length));

    Scratch scratch;
    out.begin_list("enclosures");
    if (!enclosures.empty()) out.print("enclosures:\n");
    for (const Enclosure& e : enclosures)
        out.record(*dump, e.offset, vzi::all_zero(dump->bytes.data() + e.offset, e.length),
                   [&] { show_enclosure(out, *dump, scratch, e); });
    out.end_list();

    out.begin_list("connections");
    out.print("cabling:\n  {:>14}  {:<14}  {:<8}  {:>4}  {:>10}\n", "encl/unit/port", "attached", "status", "link",
              "port field");
    // One array serves all ports. Each call to connections fills it anew and n tells how much of
    // it belongs to the current port.
    SasConnectionEntry entries[VZ_SAS_MAX_CONNECTIONS];
    // The returned reason is dropped here because it is the same as ports_end, which is reported
    // once after the list is closed.
    walk_ports(*dump, enclosures, [&](const PortItem& p) {
        warn_links(out, name, p);
        const uint8_t n = scratch.connections(dump->bytes.data() + p.offset, p.size, entries);
        for (uint8_t i = 0; i < n; ++i)
            out.record(*dump, p.offset, false, [&] { show_connection(out, p, entries[i]); });
    });
    out.end_list();
    if (ports_end)
        out.warn(name, "ports end", *ports_end + "; the library's walk of the ports ends there");
    // After a short block, end marks where the walk gave up and the file naturally goes on from
    // there, so this warning is kept for walks that reached the full count. With a count of 0, end
    // is 8 and whatever follows is reported.
    if (!short_block && end < dump->bytes.size())
        out.warn(name, "trailing",
                 vzi::bytes_not_read(dump->bytes.size() - end,
                                     fmt::format("the {} (from offset {})",
                                                 vzi::count_of(enclosures.size(), "enclosure block", "enclosure blocks"),
                                                 end)) +
                     "; is this a SAS topology?");
    return out.done();
}

// ---- port words ---------------------------------------------------------------

// A port field whose value is one number: its subcommand, its JSON name, the
// words the text output uses, its range, and the library's text of a value.
struct Field {
    // The command is what the user types and key is the JSON name, hence dashes in one and
    // underscores in the other, as in link-speed and link_speed.
    const char* command;
    const char* key;
    const char* what;
    // Used three times: as the upper bound of the argument check, to choose the number of hex
    // digits, and to tell 64-bit values apart in the JSON output.
    uint64_t max;
    std::string (*text)(uint64_t);
};

constexpr uint64_t kU8 = 0xFF, kU16 = 0xFFFF, kU32 = 0xFFFFFFFF, kU64 = UINT64_MAX;

// The library's text of a value, from a text function (text, size, value)
// or a word function (value).
template <class T, uint32_t (*Text)(char*, uint32_t, T) noexcept>
std::string text_of(uint64_t v) {
    // The cast to T loses nothing as long as the table row's max fits T, because the argument was
    // range-checked against that max. A new row has to keep the two in step.
    return vzi::library_text([v](char* t, uint32_t n) { Text(t, n, static_cast<T>(v)); });
}
template <const char* (*Word)(uint8_t) noexcept>
std::string word_of(uint64_t v) {
    // The word becomes a std::string, so Word must return a real string for each of the 256
    // values, never a null pointer.
    return Word(static_cast<uint8_t>(v));
}

// These tables need static storage: add_fields keeps pointers to the rows, and the pointers are
// used after setup has returned.
const Field kFcFields[] = {
    {"wwn", "wwn", "world wide name", kU64, text_of<uint64_t, decod_getStringFCPortWWN>},
    {"state", "state", "port state", kU8, text_of<uint8_t, decode_getStringFCPortState>},
    {"speed", "speed", "current speed", kU32, text_of<uint32_t, decode_getStringFCCurrentSpeed>},
    {"config-speed", "config_speed", "configured link speed", kU8, text_of<uint8_t, decode_getStringFCLinkConfigSpeed>},
    {"link-type", "link_type", "link medium", kU32, text_of<uint32_t, decode_getStringFCLinkType>},
    {"topology", "topology", "configured topology", kU8, text_of<uint8_t, decode_getStringFCTopologyConfiged>},
    {"firmware", "firmware_version", "firmware version", kU32, text_of<uint32_t, decode_getStringFCWareVersion>},
    {"transceiver", "transceiver", "transceiver identifier", kU8, text_of<uint8_t, decode_getStringFCTransceiver>},
    {"connector", "connector", "transceiver connector", kU8, text_of<uint8_t, decode_getStringFCConnector>},
    {"encoding", "encoding", "serial encoding", kU8, text_of<uint8_t, decod_getStringFCSerialEncoding>},
    {"counter", "counter", "64-bit counter", kU64, text_of<uint64_t, decod_getStringFCu64>},
    {"port-id", "port_id", "logged-in device port address", kU32, text_of<uint32_t, decod_getStringFCLoggedInDevicePortId>},
    {"supported-speeds", "supported_speeds", "supported speeds", kU8, text_of<uint8_t, decod_getStringFCSupportedSpeed>},
};

// Rows mix two kinds of library function: text_of wraps those that write into a buffer, word_of
// those that return a pointer to a word. Both end up as the same function pointer type, so the
// rest of the code need not know which it has.
const Field kSasFields[] = {
    {"link-status", "link_status", "link status", kU8, text_of<uint8_t, decode_getStringSASPortLinkStatus>},
    {"type", "type", "type", kU8, text_of<uint8_t, decode_getStringSASPortType>},
    {"link-speed", "link_speed", "link speed", kU8, text_of<uint8_t, decode_getStringSASPortLinkSpeed>},
    {"connection-status", "connection_status", "topology connection status", kU8, word_of<decod_getSASTopologyConnectionStatus>},
    {"attached-type", "attached_type", "attached device type", kU8, word_of<decod_getSASDiagAttachedType>},
    {"phy-link-rate", "phy_link_rate", "phy link rate", kU8, word_of<decod_getSASDiagPhyLinkRate>},
    {"initiator", "initiator", "initiator protocol", kU8, word_of<decod_getSASDiagInitiator>},
    {"target", "target", "target protocol", kU8, word_of<decod_getSASDiagAttachedTgt>},
    {"routing", "routing", "routing attribute", kU8, word_of<decod_getSASDiagRouting>},
};

const Field kScsiFields[] = {
    {"max-rate", "max_rate", "maximum rate", kU8, text_of<uint8_t, decode_getStringSCSIPortMaxRate>},
    {"term-status", "term_status", "termination status", kU8, text_of<uint8_t, decode_getStringSCSITermStatus>},
    {"term-control", "term_control", "termination control", kU8, text_of<uint8_t, decode_getStringSCSIPortSetTermCtl>},
    {"running-mode", "running_mode", "target negotiated rate", kU16, text_of<uint16_t, decode_getStringSCSITargetRunningMode>},
    {"bus-width", "bus_width", "target bus width", kU8, text_of<uint8_t, decode_getStringSCSITargetBusWidth>},
};

// The text line of a word: quoted, so the empty text shows as "".
std::string word_line(const std::string& port, const std::string& what, const std::string& value,
                      const std::string& text) {
    return fmt::format("{} {} {}: \"{}\"{}\n", port, what, value, vzi::printable(text),
                       text.empty() ? " (the empty text)" : "");
}

std::string value_shown(uint64_t v, uint64_t max) {
    // Two digits per byte of the field's range: 3 in a u8 field shows as "3 (0x03)" and 800 in a
    // u16 field as "800 (0x0320)". A max other than the named ones gets 16 digits.
    const int digits = max == kU8 ? 2 : max == kU16 ? 4 : max == kU32 ? 8 : 16;
    return fmt::format("{} (0x{:0{}X})", v, v, digits);
}

int explain_field(const vzi::Options& opt, const char* port, const Field& f, uint64_t v) {
    const std::string text = f.text(v);
    vzi::json doc;
    // A world wide name or a counter can exceed 2^53, where readers that use doubles lose digits,
    // so these rows go through put_u64 instead of being stored as a plain number.
    if (f.max == kU64)
        vzi::put_u64(doc, f.key, v);
    else
        doc[f.key] = v;
    // For the key link_speed the text is stored under link_speed_text.
    doc[std::string(f.key) + "_text"] = text;
    return vzi::emit(opt, doc, word_line(port, f.what, value_shown(v, f.max), text));
}

// Bytes given in hex, two digits each, with "-", ":" or nothing between
// them ("20-00-00-11"); exactly n of them.
std::optional<std::vector<uint8_t>> hex_bytes(const std::string& text, size_t n) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < text.size()) {
        // One separator is skipped, and only after a first byte. A leading, doubled or trailing
        // one is therefore left to fail the digit check below: "20-" moves i to 3, where two more
        // characters cannot be had.
        if (!out.empty() && (text[i] == '-' || text[i] == ':')) ++i;
        // The length test comes first so that both characters exist when they are examined. An odd
        // digit count such as "200" fails on it. The casts matter because isxdigit is undefined
        // for negative char values.
        if (i + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return std::nullopt;
        // Both characters are known to be hex digits, so stoul cannot throw here and the result is
        // at most 255.
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    // Empty input never enters the loop and is turned away here, as is a well-formed string with
    // too many or too few bytes.
    if (out.size() != n) return std::nullopt;
    return out;
}

// A field read from several bytes: transceiver code, vendor OUI.
int explain_bytes(const vzi::Options& opt, const std::string& command, const char* key, const char* what,
                  size_t n, const std::string& input) {
    const auto bytes = hex_bytes(input, n);
    if (!bytes)
        return vzi::bad_argument(opt, command,
                                 fmt::format("\"{}\" is not {} bytes in hex (two digits each, \"-\" or \":\" "
                                             "between them allowed)",
                                             vzi::printable(input), n));
    const std::string text = vzi::library_text([&](char* t, uint32_t size) {
        // The byte count alone selects the library function: 8 for the transceiver code, otherwise
        // the vendor OUI. Another entry in kBytesFields would need a branch of its own here.
        if (n == 8)
            decod_getStringFCTransceiverCode(t, size, bytes->data());
        else
            decod_getStringFCVendorOUI(t, size, bytes->data());
    });
    vzi::json doc;
    doc[key] = *bytes;
    doc[std::string(key) + "_text"] = text;
    return vzi::emit(opt, doc, word_line("FC port", what, vzi::printable(input), text));
}

int explain_revision(const vzi::Options& opt, const std::string& input) {
    // This bound is what keeps the copy below inside the four-byte array. The size counts bytes,
    // so a character encoded in several bytes uses up several of the four.
    if (input.size() > 4)
        return vzi::bad_argument(
            opt, "revision",
            fmt::format("\"{}\" is longer than the 4 characters of a vendor revision", vzi::printable(input)));
    // The zeros pad a short revision: "A1" is handed over as 0x41 0x31 0x00 0x00, and the JSON
    // output lists all four bytes.
    uint8_t bytes[4] = {};
    std::memcpy(bytes, input.data(), input.size());
    const std::string text = vzi::library_text([&](char* t, uint32_t n) { decod_getStringFCVendorRevision(t, n, bytes); });
    vzi::json doc;
    doc["revision"] = std::vector<uint8_t>(bytes, bytes + 4);
    doc["revision_text"] = text;
    return vzi::emit(opt, doc, word_line("FC port", "vendor revision", "\"" + vzi::printable(input) + "\"", text));
}

int explain_classes(const vzi::Options& opt, const std::vector<std::string>& codes) {
    uint16_t classes[8];
    // The unused places must hold 0xFFFF, the end of the list. The codes 2 and 3 give {2, 3}
    // followed by six times 0xFFFF.
    std::fill(std::begin(classes), std::end(classes), uint16_t{0xFFFF});
    std::string shown;
    // There is no check against the eight places here; the option's expected(1, 8) in setup limits
    // how many codes can arrive, and its range check makes each fit a uint16_t.
    for (size_t i = 0; i < codes.size(); ++i) {
        classes[i] = static_cast<uint16_t>(vzi::number_of(codes[i]));
        shown += fmt::format("{}{}", i == 0 ? "" : ", ", classes[i]);
    }
    // Handed over as a port record holds them: eight little-endian u16 fields.
    alignas(uint16_t) uint8_t fields[sizeof classes];
    for (size_t i = 0; i < std::size(classes); ++i) vzi::put16(fields + 2 * i, classes[i]);
    const std::string text = vzi::library_text([&](char* t, uint32_t n) {
        decode_getStringFCTSupportedCOS(t, n, reinterpret_cast<const uint16_t*>(fields));
    });
    vzi::json doc;
    // JSON carries all eight places including the 0xFFFF fill, while the text line shows just the
    // codes that were given.
    doc["classes"] = std::vector<uint16_t>(std::begin(classes), std::end(classes));
    doc["classes_text"] = text;
    return vzi::emit(opt, doc, word_line("FC port", "classes of service", "{" + shown + "}", text));
}

int explain_port_type(const vzi::Options& opt, uint16_t type, uint32_t flags) {
    // The library takes the flags before the type, the reverse of this function's own parameters.
    const std::string text = vzi::library_text([&](char* t, uint32_t n) { decode_getStringFCPortType(t, n, flags, type); });
    vzi::json doc;
    doc["port_type"] = type;
    doc["topology_flags"] = flags;
    doc["port_type_text"] = text;
    return vzi::emit(opt, doc,
                     word_line("FC port", "port type", fmt::format("{} with topology flags {}", type, vzi::hex(flags, 4)),
                               text));
}

// One subcommand per field of the table.
template <size_t N>
void add_fields(vzi::Command& c, CLI::App* group, const char* port, const Field (&fields)[N]) {
    for (const Field& f : fields) {
        auto* sub = group->add_subcommand(f.command, std::string("the ") + f.what);
        // Parsing writes into this string after add_fields has returned, so it lives on the heap
        // and the callback's copy of the pointer keeps it alive.
        auto value = std::make_shared<std::string>();
        sub->add_option("value", *value, std::string(f.what) + ", decimal or 0x hex")
            ->required()
            ->check(vzi::range_check(0, f.max, std::string("a ") + f.what));
        // A pointer to the table row is captured by value. The loop's own reference f would be
        // gone by the time the callback runs.
        const Field* field = &f;
        // Choosing the subcommand only stores the work in c.run; nothing is decoded during
        // parsing. The lambdas refer to c itself, so it must outlive them.
        sub->callback([&c, port, field, value] {
            c.run = [&c, port, field, value] {
                return explain_field(c.options, port, *field, vzi::number_of(*value));
            };
        });
    }
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("sas", "enclosures and cabling of a SAS topology");
    auto path = std::make_shared<std::string>();
    sub->add_option("topology", *path, "SAS topology data as the controller reports it (- for standard input)")
        ->required();
    sub->callback([&c, path] { c.run = [&c, path] { return run_sas(c.options, *path); }; });
    vzi::example(sub, "vzdecode sas sas_topology.bin", "each enclosure, then every port's connections");

    auto* explain = vzi::group(c.root, "explain", "what a status word, code or level means");

    auto* fc = explain->add_subcommand("fc-port", "the words of a Fibre Channel port field");
    // A bare "explain fc-port" is thus an error from the parser instead of a command that leaves
    // c.run unset.
    fc->require_subcommand(1);
    add_fields(c, fc, "FC port", kFcFields);
    struct BytesField {
        const char *command, *key, *what;
        size_t n;
    };
    // Static because the callbacks below keep pointers to these entries after setup has returned.
    static constexpr BytesField kBytesFields[] = {{"transceiver-code", "transceiver_code", "transceiver code", 8},
                                                  {"oui", "vendor_oui", "vendor OUI", 3}};
    for (const BytesField& f : kBytesFields) {
        auto* b = fc->add_subcommand(f.command, fmt::format("the {} ({} bytes in hex)", f.what, f.n));
        auto input = std::make_shared<std::string>();
        b->add_option("bytes", *input, fmt::format("{} bytes in hex, in the order of the record", f.n))->required();
        const BytesField* field = &f;
        b->callback([&c, field, input] {
            c.run = [&c, field, input] {
                return explain_bytes(c.options, field->command, field->key, field->what, field->n, *input);
            };
        });
    }
    auto* rev = fc->add_subcommand("revision", "the vendor revision (up to 4 characters)");
    auto revision = std::make_shared<std::string>();
    rev->add_option("text", *revision, "the revision's characters; fewer than 4 are followed by zero bytes")
        ->required();
    rev->callback([&c, revision] { c.run = [&c, revision] { return explain_revision(c.options, *revision); }; });
    auto* cos = fc->add_subcommand("cos", "the supported classes of service (up to 8 codes)");
    auto codes = std::make_shared<std::vector<std::string>>();
    cos->add_option("codes", *codes, "class codes; fewer than 8 are followed by 0xFFFF, which ends the list")
        ->required()
        ->expected(1, 8)
        ->check(vzi::range_check(0, kU16, "a class of service code"));
    cos->callback([&c, codes] { c.run = [&c, codes] { return explain_classes(c.options, *codes); }; });
    auto* pt = fc->add_subcommand("port-type", "the port type with the topology of its flags");
    // The default "0" is parsed like a typed value, so leaving out --topology gives flags of 0
    // without a separate case.
    auto type = std::make_shared<std::string>(), flags = std::make_shared<std::string>("0");
    pt->add_option("type", *type, "port type code")->required()->check(vzi::range_check(0, kU16, "a port type"));
    pt->add_option("--topology", *flags, "topology flags (0x100, 0x200, 0x400, 0x800)")
        ->check(vzi::range_check(0, kU32, "a topology flag word"))
        ->capture_default_str();
    pt->callback([&c, type, flags] {
        c.run = [&c, type, flags] {
            // The casts keep the full value because the checks above limit the type to 0xFFFF and
            // the flags to 0xFFFFFFFF.
            return explain_port_type(c.options, static_cast<uint16_t>(vzi::number_of(*type)),
                                     static_cast<uint32_t>(vzi::number_of(*flags)));
        };
    });
    vzi::example(fc, "vzdecode explain fc-port speed 0x4", "the current speed word of a Fibre Channel port");

    auto* sas = explain->add_subcommand("sas-port", "the words of a SAS host port, diagnostic or topology code");
    sas->require_subcommand(1);
    add_fields(c, sas, "SAS port", kSasFields);
    vzi::example(sas, "vzdecode explain sas-port link-speed 3", "the link speed word of a SAS host port");

    auto* scsi = explain->add_subcommand("scsi-port", "the words of a parallel SCSI port or target field");
    scsi->require_subcommand(1);
    add_fields(c, scsi, "SCSI port", kScsiFields);
    vzi::example(scsi, "vzdecode explain scsi-port running-mode 0x0320", "a SCSI target's negotiated rate");
}

// The words a user types, sas and explain, are set inside setup and not by the name given here.
VZI_COMMAND("ports", setup);

}  // namespace
