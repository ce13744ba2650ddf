/*
 * Turns plain structs into the bytes of a topology, nested by appending: topology() appends
 * enclosure blocks, an enclosure appends unit blocks, and a unit appends port items. Counts come
 * from the vector sizes, cut to one byte, unless the caller overrides them. A block's length is
 * written last, after contents and padding are in place, because it covers both.
 */
#include "ports_records.h"

namespace vzt::sas {

namespace {

Bytes port_item(const Port& p) {
    Record r(32);
    r.u8(1, p.field).u8(2, p.kind);
    r.u8(9, p.state_unknown ? 0xFF : static_cast<uint8_t>(p.links.size()));
    for (size_t i = 0; i < p.links.size(); ++i) {
        const Link& l = p.links[i];
        // Link records follow the 32-byte port head, 16 bytes apiece: link 2 starts at 32 + 16 * 2
        // = 64.
        const size_t at = 32 + 16 * i;
        r.u8(at + 0, l.enclosure).u8(at + 4, l.field).u8(at + 6, l.unit).u8(at + 8, l.port).u8(at + 9, l.kind);
        r.u8(at + 15, 0);
    }
    return r.bytes();
}

void pad(Record& r, size_t n) { r.append(Bytes(n, kJunk)); }

}  // namespace

Bytes unit_block(const Unit& u) {
    Record r(u.head < 24 ? u.head : 24);
    r.u8(18, static_cast<uint8_t>(u.ports.size()));
    for (const Port& p : u.ports) r.append(port_item(p));
    pad(r, u.padding);
    r.u32(0, u.length >= 0 ? static_cast<uint32_t>(u.length) : static_cast<uint32_t>(r.size()));
    return r.bytes();
}

Bytes enclosure_block(const Enclosure& e) {
    Record r(56);
    r.u8(8, e.index).u8(11, static_cast<uint8_t>(e.units.size())).u8(16, e.field);
    for (size_t i = 0; i < 4; ++i) r.u64(24 + 8 * i, e.values[i]);
    for (const Unit& u : e.units) r.append(unit_block(u));
    pad(r, e.padding);
    r.u32(0, e.length >= 0 ? static_cast<uint32_t>(e.length) : static_cast<uint32_t>(r.size()));
    return r.bytes();
}

Bytes topology(const std::vector<Enclosure>& enclosures, int count) {
    Record r(8);
    r.u8(0, count >= 0 ? static_cast<uint8_t>(count) : static_cast<uint8_t>(enclosures.size()));
    for (const Enclosure& e : enclosures) r.append(enclosure_block(e));
    return r.bytes();
}

}  // namespace vzt::sas
