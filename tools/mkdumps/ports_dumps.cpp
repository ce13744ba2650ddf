// SAS topology of the sample subsystem: the controller enclosure and two
// expansion enclosures in a chain. The controller's port 1 is a wide port of
// two links to the first expansion enclosure, port 2 is not cabled, port 3
// does not know its link state, and port 4 is cabled to the second
// expansion enclosure's port 2, both of kind 2: an illegal connection. The
// first expansion enclosure's unit carries padding after its ports.
// Beside it: a port of 65 links (more than the library reports), a unit
// shorter than its head (the library's walk of the ports ends there), and
// two that are refused: the topology cut short, and an enclosure count
// larger than the blocks the file holds.
#include "dumps.h"
#include "ports_records.h"

namespace {

namespace sas = vzt::sas;

// Attached numbers count from 0 in a link record.
sas::Link to(uint8_t enclosure, uint8_t unit, uint8_t port, uint8_t kind = 1, uint8_t field = 0) {
    return {.enclosure = enclosure, .unit = unit, .port = port, .kind = kind, .field = field};
}

std::vector<sas::Enclosure> chain() {
    sas::Enclosure controller{.index = 0, .field = 0x01,
                              .values = {0x500605B000A1B000, 0x500605B000A1B03F, 0x0000000000000001, 0}};
    controller.units = {sas::Unit{.ports = {
                                      sas::Port{.field = 0x11, .links = {to(1, 0, 0, 1, 1), to(1, 0, 1, 1, 2)}},
                                      sas::Port{.field = 0x12},
                                      sas::Port{.field = 0x13, .state_unknown = true},
                                      sas::Port{.field = 0x14, .kind = 2, .links = {to(2, 0, 1, 2, 1)}},
                                  }}};
    sas::Enclosure first{.index = 1, .field = 0x02,
                         .values = {0x5001438000C2D000, 0x5001438000C2D03F, 0x0000000000000002, 0}};
    first.units = {sas::Unit{.ports = {sas::Port{.field = 0x21, .links = {to(0, 0, 0, 1, 1), to(0, 0, 0, 1, 2)}},
                                       sas::Port{.field = 0x22, .links = {to(2, 0, 0, 1, 1)}}},
                             .padding = 8}};
    sas::Enclosure second{.index = 2, .field = 0x02,
                          .values = {0x5001438000C2E000, 0x5001438000C2E03F, 0x0000000000000003, 0}};
    second.units = {sas::Unit{.ports = {sas::Port{.field = 0x31, .links = {to(1, 0, 1, 1, 1)}},
                                        sas::Port{.field = 0x32, .kind = 2, .links = {to(0, 0, 3, 2, 1)}}}}};
    return {controller, first, second};
}

void make(std::vector<vzm::Dump>& out) {
    const vzt::Bytes topology = sas::topology(chain());
    out.push_back({"sas_topology.bin", "sas {}", topology});
    // The same topology with one byte after its last enclosure block.
    vzt::Bytes over = topology;
    over.push_back(0);
    out.push_back({"sas_topology_one_more_byte.bin", "sas {}", over});

    sas::Port wide{.field = 0x01};
    for (uint8_t i = 0; i < 65; ++i) wide.links.push_back(to(1, 0, i));
    sas::Enclosure one{.index = 0, .field = 0x01, .values = {0x500605B000A1B000, 0, 0, 0}};
    one.units = {sas::Unit{.ports = {wide}}};
    out.push_back({"sas_topology_65_links.bin", "sas {}", sas::topology({one})});

    std::vector<sas::Enclosure> short_unit = chain();
    short_unit[1].units.push_back(sas::Unit{.length = 20});
    out.push_back({"sas_topology_short_unit.bin", "sas {}", sas::topology(short_unit)});

    // Refused: the last enclosure block runs past the end of the file.
    vzt::Bytes cut = topology;
    cut.resize(cut.size() - 40);
    out.push_back({"sas_topology_cut.bin", "sas {}", cut, vzm::kRefused});
    // Refused: four enclosures counted, three blocks in the file.
    out.push_back({"sas_topology_count_past_end.bin", "sas {}", sas::topology(chain(), 4), vzm::kRefused});
}

VZM_DUMPS(make);

}  // namespace
