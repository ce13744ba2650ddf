// A logical drive's operational status, computed from its 32-bit status
// word: the state, the running activity and a further condition, as codes
// of the shared status vocabulary. Disk array rules (migration eligibility)
// read the same computation.
#pragma once

#include <cstdint>

namespace vz::ld {

// Fields of the status word: state in bits 24-31, activity in bits 8-15,
// flags in bits 16-20.
constexpr uint8_t state(uint32_t status) noexcept { return static_cast<uint8_t>(status >> 24); }
constexpr uint8_t activity(uint32_t status) noexcept { return static_cast<uint8_t>(status >> 8); }

inline constexpr uint8_t kStateOnline = 1;
inline constexpr uint8_t kStateCritical = 2;
inline constexpr uint8_t kStateDegraded = 4;  // any other state is offline

inline constexpr uint8_t kActivityRebuild = 1;
inline constexpr uint8_t kActivityInitialize = 4;
inline constexpr uint8_t kActivityRedundancyCheck = 5;
inline constexpr uint8_t kActivitySynchronize = 6;
inline constexpr uint8_t kActivityMigrate = 8;

inline constexpr uint32_t kFlagInitialized = 1u << 16;
inline constexpr uint32_t kFlagPfa = 1u << 17;
inline constexpr uint32_t kFlagSynchronized = 1u << 18;
inline constexpr uint32_t kFlagMissingWatermark = 1u << 19;
inline constexpr uint32_t kFlagTransportReady = 1u << 20;

// The vocabulary codes a logical drive's status list holds.
inline constexpr uint16_t kOk = 0x0002;
inline constexpr uint16_t kDegraded = 0x0003;
inline constexpr uint16_t kPfa = 0x0005;
inline constexpr uint16_t kRebuilding = 0x8005;
inline constexpr uint16_t kMigrationRunning = 0x800A;
inline constexpr uint16_t kCritical = 0x8032;
inline constexpr uint16_t kOffline = 0x8033;
inline constexpr uint16_t kInitializing = 0x8034;
inline constexpr uint16_t kSynchronizing = 0x8035;
inline constexpr uint16_t kRedundancyChecking = 0x8036;
inline constexpr uint16_t kMissingWatermark = 0x8066;
inline constexpr uint16_t kTransportReady = 0x8069;

inline constexpr uint32_t kStatusEntries = 3;

// Entry 0 the state (always set), entry 1 the activity, entry 2 the
// condition; an entry that does not apply holds the empty code 0xFFFF.
struct StatusList {
    uint16_t entries[kStatusEntries];
};

StatusList op_status(uint32_t status) noexcept;

// The one entry a single-word display shows: transport-ready above all;
// for an OK drive its activity, else its condition, else OK; for a
// critical or degraded drive "Rebuilding" when it rebuilds, else its state;
// for an offline drive its state.
uint16_t status_word(const StatusList& list) noexcept;

}  // namespace vz::ld
