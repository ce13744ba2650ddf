// UPS status buffers: whole records in every state and power source, dates
// that are and are not calendar dates, readings at their limits, a trailing
// partial record, and a header alone.
#include "encl_power_records.h"
#include "seeds.h"

namespace {

void make(std::vector<vzf::Seed>& out) {
    std::vector<vzt::UpsFields> states;
    for (uint8_t state = 0; state < 5; ++state) {
        vzt::UpsFields f;
        f.state = state;
        f.source = state % 3;
        states.push_back(f);
    }
    out.push_back({"encl_ups", "states", vzt::ups_buffer(states)});

    vzt::UpsFields leap, common, critical;
    leap.factory_date = vzt::packed_date(29, 2, 24);
    common.factory_date = vzt::packed_date(29, 2, 23);
    critical.reading = 0;
    critical.high_reading = 0xFFFF;
    critical.low_reading = 0;
    out.push_back({"encl_ups", "dates_and_limits", vzt::ups_buffer({leap, common, critical})});

    out.push_back({"encl_ups", "partial",
                   vzt::BufferBuilder().record(vzt::ups_status(leap)).raw(vzt::Bytes(95, 0x21)).build()});

    out.push_back({"encl_ups", "header_only", vzt::BufferBuilder().build()});
}

VZF_SEEDS(make);

}  // namespace
