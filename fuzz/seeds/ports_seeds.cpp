// SAS topologies, each behind the four key bytes of the topology target:
// the ports asked for and the enclosure looked up.
#include "ports_records.h"
#include "seeds.h"

namespace {

using vzt::sas::Enclosure;
using vzt::sas::Port;
using vzt::sas::Unit;

// Gives the port `links` links that differ only in their port number, counting up from 0:
// linked(3) yields ports 0, 1 and 2, and linked(0) leaves the list empty.
Port linked(uint8_t links, uint8_t kind = 1) {
    Port p{.field = 3, .kind = kind};
    for (uint8_t i = 0; i < links; ++i) p.links.push_back({.enclosure = 0, .unit = 1, .port = i, .kind = 2});
    return p;
}

// The keys come by value, so the topology can be appended to them directly. Their number is not
// checked here: each call must pass exactly four, or the topology starts at the wrong offset.
void add(std::vector<vzf::Seed>& out, const char* name, vzt::Bytes keys, const vzt::Bytes& topology) {
    keys.insert(keys.end(), topology.begin(), topology.end());
    out.push_back({"ports_topology", name, keys});
}

void make(std::vector<vzf::Seed>& out) {
    add(out, "two_ports", {1, 1, 2, 1},
        vzt::sas::topology({Enclosure{.units = {Unit{.ports = {Port{}, linked(2, 2)}}}}}));
    add(out, "padded", {2, 2, 1, 2},
        vzt::sas::topology({Enclosure{.index = 0, .units = {Unit{.ports = {linked(1)}, .padding = 9}}, .padding = 5},
                            Enclosure{.index = 1,
                                      .units = {Unit{.ports = {Port{.state_unknown = true}}}, Unit{.ports = {linked(3)}}}}}));
    add(out, "many_links", {1, 1, 1, 1}, vzt::sas::topology({Enclosure{.units = {Unit{.ports = {linked(65)}}}}}));
    Unit short_unit{.ports = {Port{}, linked(2)}};
    // Set to 96 by hand before the unit is copied into the enclosure list below; a later change
    // would not reach the seed.
    short_unit.length = 24 + 32 + 40;
    add(out, "short_unit", {1, 1, 2, 1}, vzt::sas::topology({Enclosure{.units = {short_unit}}}));
    // Passes a count of 9 beside a list holding one enclosure.
    add(out, "count_beyond_blocks", {1, 1, 1, 3}, vzt::sas::topology({Enclosure{.units = {Unit{.ports = {Port{}}}}}}, 9));
}

VZF_SEEDS(make);

}  // namespace
