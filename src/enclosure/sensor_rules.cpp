// Presence of a model's second processor temperature sensor, which asks the
// host for its processor packages.
#include <cstdint>

#include "enclosure/sensors.h"
#include "platform/cpu_topology.h"

namespace vz::encl {

uint8_t second_cpu_sensor_present() noexcept {
    // A topology that cannot be read counts the sensor as present.
    return platform::processor_packages() == 1 ? 0 : 1;
}

}  // namespace vz::encl
