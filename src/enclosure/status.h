// The enclosure status buffer: arrays sized by the model's counts, laid out
// back to back from data offset 0, then six single values. Every read is
// bounded by the buffer's data: a value that does not lie wholly inside it
// reads as 0.
#pragma once

#include <cstdint>

#include "enclosure/model.h"
#include "frame/checks.h"
#include "frame/le.h"

namespace vz::encl {

// The single values after the arrays, in their order.
enum class Single : uint8_t {
    kTempThWarning,
    kTempThCritical,
    kPollInterval,
    kCtrlTemp,
    kCtrlTempThWarning,
    kCtrlTempThCritical,
};

// Data offsets of the entries, from F, P, S, T and V. The single values are
// placed with 2F and V (one byte per voltage sensor), not with the 2V bytes
// the voltages take, so for more than one voltage sensor they lie inside the
// voltages or fan speeds; that is where the firmware's readers find them.
// The model is decoded with at least kLayoutFields.
inline constexpr Fields kLayoutFields =
    field::kFans | field::kPsus | field::kSlots | field::kTempSensors | field::kVoltageSensors;
struct StatusLayout {
    uint64_t f, p, s, t, v;
    explicit StatusLayout(const Model& m) noexcept
        : f(m.fans), p(m.psus), s(m.slots), t(m.temp_sensors), v(m.voltage_sensors) {}

    uint64_t fan_status(uint8_t i) const noexcept { return i; }
    uint64_t psu_status(uint8_t i) const noexcept { return f + i; }
    uint64_t slot_location(uint8_t i) const noexcept { return f + p + i; }
    uint64_t temperature(uint8_t i) const noexcept { return f + p + s + 2 + i; }
    uint64_t voltage(uint8_t i) const noexcept { return f + p + s + t + 4 + 2 * uint64_t{i}; }
    uint64_t fan_speed(uint8_t i) const noexcept { return f + p + s + t + 2 * v + 4 + i; }
    uint64_t single(Single which) const noexcept { return 2 * f + p + s + t + v + 5 + static_cast<uint8_t>(which); }
};

// A status buffer read through its header's dataLength (the callers pass no
// buffer length). A null buffer has no data.
class StatusView {
public:
    explicit StatusView(const void* status) noexcept {
        if (status != nullptr) {
            d_.buffer = bytes_of(status);
            d_.size = le32(d_.buffer + kDataLengthOffset);
        }
    }

    uint8_t u8(uint64_t off) const noexcept { return d_.buffer != nullptr && d_.fits(off, 1) ? d_.at(off)[0] : 0; }
    uint16_t u16(uint64_t off) const noexcept {
        return d_.buffer != nullptr && d_.fits(off, 2) ? le16(d_.at(off)) : 0;
    }

private:
    Data d_;
};

}  // namespace vz::encl
