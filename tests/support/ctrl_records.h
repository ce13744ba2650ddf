// The controller information structure (CtrlInfo) as the firmware lays it
// out, for the tests, the sample dumps and the fuzz seeds. It is the payload
// of the controller information record (tag 1) and opens with the
// controller id, like every tagged payload.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "buffer_builder.h"

namespace vzt {

// Offsets of the fields the status functions read.
inline constexpr size_t kCtrlInfoOverallRaid = 325;
inline constexpr size_t kCtrlInfoActivities = 624;  // nine u16 counts
inline constexpr size_t kCtrlInfoOrphanWatermark = 777;
inline constexpr size_t kCtrlInfoState = 903;
// The bytes the status functions read, and the size the sample firmware
// delivers.
inline constexpr size_t kCtrlInfoMinSize = 904;
inline constexpr size_t kCtrlInfoSize = 1024;
// Tag of the controller information record.
inline constexpr uint16_t kCtrlInfoTag = 1;

struct CtrlInfoFields {
    uint16_t id = 0;
    uint8_t state = 1;          // 0 and 1: ready
    uint8_t overall_raid = 1;   // 1: OK
    uint8_t orphan_watermark = 0;
    std::array<uint16_t, 9> activities{};  // running background activities, by kind
    std::string model;                     // at offset 2, 32 bytes (read by no status function)
    size_t size = kCtrlInfoSize;  // at least kCtrlInfoMinSize: the state lies at offset 903
};

Record ctrl_info(const CtrlInfoFields& f);

// A controller information record: tag 1, the structure as its payload.
BufferBuilder& add_ctrl_info(BufferBuilder& b, const CtrlInfoFields& f);

}  // namespace vzt
