// Per-model knowledge of the enclosure sensors that the summary shares with
// the sensor exports: fan speeds, blowers, fan groups, temperature sensor
// presence and the healthy voltage ranges.
#pragma once

#include <cstdint>

#include "enclosure/model.h"

namespace vz::encl {

// Each rule below names the fields of the model it uses; a caller decodes
// at least those.

// Fan speed in revolutions per minute from the raw count (0 and 0xFF: no
// reading, 0); 0 for a model without a speed formula.
inline constexpr Fields kFanSpeedFields = field::kType;
uint32_t fan_speed(const Model& m, uint8_t index, uint8_t raw) noexcept;
// True when the model has a speed formula at all.
bool has_fan_speed(const Model& m) noexcept;

// Number of blowers (the first entries of the fan arrays): 0 or 2.
inline constexpr Fields kBlowerCountFields = field::kType;
uint8_t blower_count(const Model& m) noexcept;
// Speed below which a running blower has failed.
inline constexpr Fields kBlowerMinimumFields = field::kCtrl;
uint32_t blower_minimum_speed(const Model& m) noexcept;

// Fan group codes.
inline constexpr uint8_t kFanGroup1 = 0x11, kFanGroup2 = 0x12, kFanGroup3 = 0x13;
inline constexpr Fields kFanGroupFields = field::kType | field::kCtrl | field::kVariant;
// The group of fan `index`: DECOD_OK with *group written,
// DECOD_ERR_UNSUPPORTED_MODEL for a model without groups,
// DECOD_ERR_OUT_OF_RANGE for an index beyond its groups, or
// DECOD_ERR_NULL_POINTER.
uint32_t fan_group(const Model& m, uint8_t index, uint8_t* group) noexcept;

// 1 when temperature sensor `index` is to be counted, 0 when it is absent:
// the second processor's sensor of a model that has one, on a host with a
// single processor package.
inline constexpr Fields kTempPresenceFields = field::kType | field::kCtrl;
uint8_t temp_sensor_present(const Model& m, uint8_t index) noexcept;

// The reading in volts by the model's encoding, rounded to single precision.
inline constexpr Fields kVoltageFields = field::kType | field::kCtrl;
float voltage_volts(const Model& m, uint16_t reading) noexcept;
// True when the reading of voltage sensor `index` lies in its healthy range.
bool voltage_healthy(const Model& m, uint8_t index, uint16_t reading) noexcept;

}  // namespace vz::encl
