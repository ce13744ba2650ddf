// The SAS topology: one port's connections and one enclosure's identity,
// over topologies built as exact-size heap blocks, so a read past the data
// is caught.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ports_records.h"
#include "vzdecode.h"

namespace {

using vzt::sas::Enclosure;
using vzt::sas::Link;
using vzt::sas::Port;
using vzt::sas::Unit;

// The topology as an exact-size heap copy.
struct Topology {
    explicit Topology(const vzt::Bytes& b) : bytes(b.begin(), b.end()) {}
    explicit Topology(const std::vector<Enclosure>& e, int count = -1) : Topology(vzt::sas::topology(e, count)) {}
    const SasTopology* get() const { return reinterpret_cast<const SasTopology*>(bytes.data()); }
    std::vector<uint8_t> bytes;
};

// The entries of port (e, u, p), from a caller's array of 64 entries that
// starts out full of junk.
std::vector<SasConnectionEntry> connections(const Topology& t, uint8_t e, uint8_t u, uint8_t p) {
    std::vector<SasConnectionEntry> out(VZ_SAS_MAX_CONNECTIONS);
    std::memset(out.data(), 0xA5, out.size() * sizeof out[0]);
    uint8_t count = 0xA5;
    EXPECT_EQ(decod_getSASTopologyConnectionInfo(e, u, p, out.data(), &count, t.get()), DECOD_OK);
    out.resize(count);
    return out;
}

std::vector<uint8_t> bytes_of(const SasConnectionEntry& e) {
    const auto* p = reinterpret_cast<const uint8_t*>(&e);
    return {p, p + sizeof e};
}

// Status, this port's numbers, link field, attached numbers, port field;
// the other bytes must be 0.
std::vector<uint8_t> entry(uint8_t status, uint8_t e, uint8_t u, uint8_t p, uint8_t link = 0, uint8_t ae = 0,
                           uint8_t au = 0, uint8_t ap = 0, uint8_t field = 0) {
    std::vector<uint8_t> b{status, e, u, p, link, ae, au, ap, field};
    b.resize(16, 0);
    return b;
}

using Entries = std::vector<std::vector<uint8_t>>;

Entries bytes_of(const std::vector<SasConnectionEntry>& list) {
    Entries out;
    for (const SasConnectionEntry& e : list) out.push_back(bytes_of(e));
    return out;
}

Port linked(uint8_t links, uint8_t kind = 1) {
    Port p{.field = 0x42, .kind = kind};
    for (uint8_t i = 0; i < links; ++i)
        p.links.push_back({.enclosure = 1, .unit = 0, .port = i, .kind = 1, .field = static_cast<uint8_t>(0x10 + i)});
    return p;
}

TEST(SasConnections, OnePortsEntriesInOrder) {
    const Topology t({Enclosure{.units = {Unit{.ports = {Port{}, linked(2)}}}}});
    EXPECT_EQ(bytes_of(connections(t, 1, 1, 1)), (Entries{entry(3, 1, 1, 1)}));
    EXPECT_EQ(bytes_of(connections(t, 1, 1, 2)),
              (Entries{entry(0, 1, 1, 2, 0x10, 2, 1, 1, 0x42), entry(0, 1, 1, 2, 0x11, 2, 1, 2, 0x42)}));
    for (auto [e, u, p] : {std::tuple{1, 1, 3}, {1, 2, 1}, {2, 1, 1}, {0, 1, 1}, {1, 0, 1}})
        EXPECT_TRUE(connections(t, e, u, p).empty()) << e << u << p;
}

TEST(SasConnections, StatusFromKindsAndLinkCount) {
    Port illegal{.kind = 2, .links = {{.kind = 2}, {.kind = 1}, {.enclosure = 255, .unit = 254, .port = 255, .kind = 2}}};
    Port half{.kind = 1, .links = {{.kind = 2}}};
    Port unknown{.field = 7, .kind = 2, .state_unknown = true};
    const Topology t({Enclosure{.units = {Unit{.ports = {illegal, half, unknown}}}}});
    // Attached numbers are the record's plus one, cut to a byte.
    EXPECT_EQ(bytes_of(connections(t, 1, 1, 1)),
              (Entries{entry(1, 1, 1, 1, 0, 1, 1, 1), entry(0, 1, 1, 1, 0, 1, 1, 1), entry(1, 1, 1, 1, 0, 0, 255, 0)}));
    EXPECT_EQ(connections(t, 1, 1, 2).at(0).status, 0);
    EXPECT_EQ(bytes_of(connections(t, 1, 1, 3)), (Entries{entry(2, 1, 1, 3)}));
}

// Numbers are positions, not the blocks' own index fields; padding and junk
// inside the block lengths are stepped over.
TEST(SasConnections, PositionsAcrossEnclosuresUnitsAndPadding) {
    const Topology t({
        Enclosure{.index = 5, .units = {Unit{.ports = {linked(1)}, .padding = 40}}, .padding = 17},
        Enclosure{.index = 3,
                  .units = {Unit{.ports = {Port{}}, .padding = 3}, Unit{.ports = {Port{}, linked(3, 2)}}},
                  .padding = 8},
    });
    EXPECT_EQ(connections(t, 1, 1, 1).size(), 1u);
    EXPECT_EQ(bytes_of(connections(t, 2, 1, 1)), (Entries{entry(3, 2, 1, 1)}));
    const auto three = connections(t, 2, 2, 2);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(bytes_of(three[2]), entry(0, 2, 2, 2, 0x12, 2, 1, 3, 0x42));
}

// No work list of the whole topology: a port with more links than the
// caller's 64 entries gets 64, and a topology of far more connections than
// 64 in all still answers for its last port.
TEST(SasConnections, MoreThanSixtyFourConnections) {
    const Topology t({Enclosure{.units = {Unit{.ports = {linked(65)}}}},
                      Enclosure{.units = {Unit{.ports = {linked(100), linked(100), linked(2)}}}}});
    std::vector<SasConnectionEntry> out(VZ_SAS_MAX_CONNECTIONS + 1);
    std::memset(out.data(), 0xA5, out.size() * sizeof out[0]);
    uint8_t count = 0;
    ASSERT_EQ(decod_getSASTopologyConnectionInfo(1, 1, 1, out.data(), &count, t.get()), DECOD_OK);
    EXPECT_EQ(count, VZ_SAS_MAX_CONNECTIONS);
    EXPECT_EQ(out[63].link, 0x10 + 63);
    EXPECT_EQ(bytes_of(out[64]), std::vector<uint8_t>(16, 0xA5)) << "entry 65 is not written";

    EXPECT_EQ(connections(t, 2, 1, 2).size(), 64u);
    EXPECT_EQ(bytes_of(connections(t, 2, 1, 3)),
              (Entries{entry(0, 2, 1, 3, 0x10, 2, 1, 1, 0x42), entry(0, 2, 1, 3, 0x11, 2, 1, 2, 0x42)}));
}

// Blocks that do not fit their parent end the walk with what was found.
TEST(SasConnections, MalformedBlocksEndTheWalk) {
    const Unit two_ports{.ports = {Port{}, linked(1)}};
    struct Case {
        const char* name;
        std::vector<Enclosure> enclosures;
        size_t found;  // ports of enclosure 1, unit 1 still answered
    };
    Enclosure short_enclosure{.units = {two_ports}};
    short_enclosure.length = 56 + 24 + 32;  // the second port runs outside it
    Enclosure short_head{.units = {two_ports}};
    short_head.length = 55;
    Unit short_unit = two_ports;
    short_unit.length = 24 + 32 + 32 + 15;  // the second port's link runs outside the unit
    Unit tiny_unit = two_ports;
    tiny_unit.length = 23;
    const Case cases[] = {
        {"unit outside its enclosure", {short_enclosure}, 0},
        {"enclosure shorter than its head", {short_head}, 0},
        {"port item outside its unit", {Enclosure{.units = {short_unit}}}, 1},
        {"unit shorter than its head", {Enclosure{.units = {tiny_unit}}}, 0},
    };
    for (const Case& c : cases) {
        const Topology t(c.enclosures);
        EXPECT_EQ(connections(t, 1, 1, 1).size(), c.found >= 1 ? 1u : 0u) << c.name;
        EXPECT_TRUE(connections(t, 1, 1, 2).empty()) << c.name;
    }
    // A malformed second unit leaves the first one answered.
    const Topology t({Enclosure{.units = {two_ports, tiny_unit}}});
    EXPECT_EQ(connections(t, 1, 1, 2).size(), 1u);
    EXPECT_TRUE(connections(t, 1, 2, 1).empty());
}

// A unit whose head lies outside its block ends the walk, and the port
// behind it has no entries: the second unit of an enclosure that ends with
// its first (the data ends there too, so a read of its length is caught),
// and a unit shorter than its own head, also when it announces no ports and
// a well-formed unit follows it.
TEST(SasConnections, UnitHeadOutsideItsBlockEndsTheWalk) {
    const Unit one_port{.ports = {Port{}}};
    vzt::Bytes ends_after_first = vzt::sas::topology({Enclosure{.units = {one_port, one_port}, .length = 56 + 56}});
    ends_after_first.resize(8 + 56 + 56);
    const Topology cut(ends_after_first);
    EXPECT_EQ(connections(cut, 1, 1, 1).size(), 1u);
    EXPECT_TRUE(connections(cut, 1, 2, 1).empty());

    const Topology short_head({Enclosure{.units = {Unit{.length = 20, .head = 20}, one_port}}});
    EXPECT_TRUE(connections(short_head, 1, 2, 1).empty());
    EXPECT_TRUE(connections(short_head, 1, 1, 1).empty());
}

TEST(SasConnections, NullPointersWriteNothing) {
    const Topology t({Enclosure{.units = {Unit{.ports = {linked(1)}}}}});
    SasConnectionEntry e[VZ_SAS_MAX_CONNECTIONS];
    std::memset(e, 0xA5, sizeof e);
    uint8_t count = 9;
    EXPECT_EQ(decod_getSASTopologyConnectionInfo(1, 1, 1, e, &count, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getSASTopologyConnectionInfo(1, 1, 1, nullptr, &count, t.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(decod_getSASTopologyConnectionInfo(1, 1, 1, e, nullptr, t.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(e[0].status, 0xA5);
}

TEST(SasEnclosureInformation, CopiesTheBlockWithTheIndex) {
    const Topology t({Enclosure{.index = 0, .field = 0x11, .values = {1, 2, 3, 4}},
                      Enclosure{.index = 1, .field = 0x22, .values = {0x1122334455667788, 0, UINT64_MAX, 9}},
                      Enclosure{.index = 7, .field = 0x33}});
    SasEnclosureInfo info;
    std::memset(&info, 0xA5, sizeof info);
    EXPECT_EQ(decod_getSASTopologyEnclInfo(2, t.get(), &info), DECOD_OK);
    EXPECT_EQ(info.index, 1);
    EXPECT_EQ(info.field, 0x22);
    EXPECT_EQ(info.values[0], 0x1122334455667788u);
    EXPECT_EQ(info.values[2], UINT64_MAX);
    EXPECT_EQ(info.values[3], 9u);
    EXPECT_EQ(info.reserved[0], 0xA5) << "bytes 2 to 7 are not written";
    EXPECT_EQ(info.reserved[5], 0xA5);
}

// Not found, enclosure 0, an index beyond the blocks looked at, and null
// pointers: always DECOD_OK, the record untouched.
TEST(SasEnclosureInformation, NotFoundLeavesTheRecordUntouched) {
    const Topology t({Enclosure{.index = 1}, Enclosure{.index = 0}, Enclosure{.index = 7}});
    Enclosure short_head;
    short_head.length = 55;
    const Topology broken({short_head, Enclosure{.index = 1}});
    // Three enclosures announced, the first one given: k = 1 reads nothing
    // after it.
    const Topology first_only({Enclosure{.index = 5}}, 3);
    struct Case {
        const Topology* t;
        uint8_t k;
    };
    // k = 1 looks at the first block only; no block carries index 3 or 254;
    // the walk ends at a block shorter than its head.
    for (const Case& c :
         {Case{&t, 0}, Case{&t, 1}, Case{&t, 4}, Case{&t, 255}, Case{&broken, 2}, Case{&first_only, 1}}) {
        SasEnclosureInfo info;
        std::memset(&info, 0xA5, sizeof info);
        EXPECT_EQ(decod_getSASTopologyEnclInfo(c.k, c.t->get(), &info), DECOD_OK) << int{c.k};
        EXPECT_EQ(info.index, 0xA5) << int{c.k};
    }
    SasEnclosureInfo info;
    std::memset(&info, 0xA5, sizeof info);
    EXPECT_EQ(decod_getSASTopologyEnclInfo(2, t.get(), &info), DECOD_OK);
    EXPECT_EQ(info.index, 1) << "the first block of index 1 is the first block";
    EXPECT_EQ(decod_getSASTopologyEnclInfo(8, t.get(), &info), DECOD_OK);
    EXPECT_EQ(info.index, 7);
    EXPECT_EQ(decod_getSASTopologyEnclInfo(1, nullptr, &info), DECOD_OK);
    EXPECT_EQ(decod_getSASTopologyEnclInfo(1, t.get(), nullptr), DECOD_OK);
}

}  // namespace
