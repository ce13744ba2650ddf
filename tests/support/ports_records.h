// The SAS topology as the controller reports it: enclosure blocks holding
// unit blocks, each holding port items with their link records. For tests
// and fuzz seeds. Block lengths are computed unless a test sets them, and
// padding (filled with junk) may follow the contents of a block inside its
// length.
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_builder.h"

namespace vzt::sas {

inline constexpr uint8_t kJunk = 0xEE;

struct Link {
    uint8_t enclosure = 0;  // attached, counted from 0
    uint8_t unit = 0;
    uint8_t port = 0;
    uint8_t kind = 1;  // attached port's kind
    uint8_t field = 0; // byte 4
};

struct Port {
    uint8_t field = 0;  // byte 1
    uint8_t kind = 1;   // byte 2
    std::vector<Link> links = {};
    bool state_unknown = false;  // link count 0xFF, no link records
};

struct Unit {
    std::vector<Port> ports = {};
    size_t padding = 0;
    int64_t length = -1;  // >= 0: written instead of the computed length
    // Bytes of the 24-byte head written, at least 19 (the length and the
    // port count); fewer make a unit cut inside its own head.
    size_t head = 24;
};

struct Enclosure {
    uint8_t index = 0;
    uint8_t field = 0;  // byte 16
    uint64_t values[4] = {};
    std::vector<Unit> units = {};
    size_t padding = 0;
    int64_t length = -1;  // >= 0: written instead of the computed length
};

Bytes unit_block(const Unit& u);
Bytes enclosure_block(const Enclosure& e);
// The whole topology; count < 0 writes the number of enclosures given.
Bytes topology(const std::vector<Enclosure>& enclosures, int count = -1);

}  // namespace vzt::sas
