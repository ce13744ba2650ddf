// The SAS topology as the controller reports it, walked in place: enclosure
// blocks, the unit blocks inside each, the port items of each unit and the
// link records of each port. The data comes without a length, so the walk
// trusts the enclosure count and the enclosure blocks' lengths; everything
// inside an enclosure block must lie inside it, and everything inside a unit
// block inside that unit. A unit or port item that would reach outside its
// block, a unit shorter than its head and an enclosure block shorter than its
// head end the walk with what was visited so far. Offsets are 64-bit, so no
// length or count wraps them around.
#pragma once

#include <cstdint>

#include "frame/le.h"

namespace vz::ports {

inline constexpr uint64_t kFirstEnclosure = 8;  // first enclosure block
inline constexpr uint64_t kEnclosureHead = 56;  // the enclosure's own fields; its first unit follows
inline constexpr uint64_t kEnclosureIndex = 8;  // u8, counted from 0
inline constexpr uint64_t kUnitCount = 11;      // u8
inline constexpr uint64_t kUnitHead = 24;       // the unit's own fields; its first port item follows
inline constexpr uint64_t kPortCount = 18;      // u8, in the unit block
inline constexpr uint64_t kPortHead = 32;       // a port item without its link records
inline constexpr uint64_t kPortField = 1;       // u8
inline constexpr uint64_t kPortKind = 2;        // u8
inline constexpr uint64_t kLinkCount = 9;       // u8: 0 not connected, 0xFF state unknown
inline constexpr uint64_t kLinkSize = 16;
inline constexpr uint8_t kNotConnected = 0;
inline constexpr uint8_t kLinksUnknown = 0xFF;

// A block of the topology: where it starts and how many bytes it spans.
struct Block {
    const uint8_t* at;
    uint64_t length;
};

// A port item, with its position numbers (each counted from 1).
struct Port {
    uint8_t enclosure;
    uint8_t unit;
    uint8_t port;
    const uint8_t* item;
    // The link records that follow the item's head: 0 when the link count
    // is 0 (not connected) or 0xFF (state unknown).
    uint8_t links() const noexcept {
        const uint8_t n = item[kLinkCount];
        return n == kLinksUnknown ? 0 : n;
    }
    const uint8_t* link(uint32_t i) const noexcept { return item + kPortHead + uint64_t{i} * kLinkSize; }
};

// True when n bytes from off lie inside a block of the given length.
constexpr bool inside(uint64_t off, uint64_t n, uint64_t length) noexcept {
    return off <= length && n <= length - off;
}

// Calls visit(position, block) for each enclosure block in order (position
// counted from 0) until visit returns false, the enclosure count or `most`
// blocks are reached, or a block is shorter than its head. No block after
// the last one visited is read.
template <class Visit>
void each_enclosure(const uint8_t* topology, Visit visit, uint32_t most = UINT32_MAX) noexcept {
    const uint32_t count = topology[0] < most ? topology[0] : most;
    uint64_t off = kFirstEnclosure;
    for (uint32_t e = 0; e < count; ++e) {
        const Block block{topology + off, le32(topology + off)};
        if (block.length < kEnclosureHead) return;
        if (!visit(e, block)) return;
        off += block.length;
    }
}

// Calls visit(port) for each port item of every unit of every enclosure, in
// that order, until visit returns false or the walk meets a block that does
// not fit its parent.
template <class Visit>
void each_port(const uint8_t* topology, Visit visit) noexcept {
    each_enclosure(topology, [&visit](uint32_t e, Block enclosure) {
        const uint32_t units = enclosure.at[kUnitCount];
        uint64_t unit_off = kEnclosureHead;
        for (uint32_t u = 0; u < units; ++u) {
            if (!inside(unit_off, 4, enclosure.length)) return false;
            const Block unit{enclosure.at + unit_off, le32(enclosure.at + unit_off)};
            // unit_off is inside the enclosure block (checked above).
            if (unit.length < kUnitHead || unit.length > enclosure.length - unit_off) return false;
            const uint32_t ports = unit.at[kPortCount];
            uint64_t port_off = kUnitHead;
            for (uint32_t p = 0; p < ports; ++p) {
                if (!inside(port_off, kPortHead, unit.length)) return false;
                const Port port{static_cast<uint8_t>(e + 1), static_cast<uint8_t>(u + 1), static_cast<uint8_t>(p + 1),
                                unit.at + port_off};
                const uint64_t item_size = kPortHead + uint64_t{port.links()} * kLinkSize;
                if (item_size > unit.length - port_off) return false;  // port_off is inside the unit
                if (!visit(port)) return false;
                port_off += item_size;
            }
            unit_off += unit.length;
        }
        return true;
    });
}

}  // namespace vz::ports
