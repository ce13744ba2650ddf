// The fields of an event record that the activity and event texts read.
#pragma once

#include <cstdint>

#include "frame/le.h"

namespace vz::activity {

inline constexpr uint32_t kEnclosureIndex = 4;  // u8, counted from 0
inline constexpr uint32_t kControllerIndex = 5; // u8, counted from 0
inline constexpr uint32_t kDeviceIndex = 6;     // u16
inline constexpr uint32_t kEventCode = 12;      // u16
inline constexpr uint32_t kEventClass = 14;     // u16
inline constexpr uint32_t kSpecificData = 16;   // 32 bytes
inline constexpr uint32_t kSpecificBytes = 32;
inline constexpr uint32_t kPercent = kSpecificData + 1;  // u8 of progress events

inline uint16_t event_class(const uint8_t* e) noexcept { return le16(e + kEventClass); }
inline uint16_t event_code(const uint8_t* e) noexcept { return le16(e + kEventCode); }
inline uint16_t device_index(const uint8_t* e) noexcept { return le16(e + kDeviceIndex); }

}  // namespace vz::activity
