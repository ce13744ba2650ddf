// The physical drive status word and the operational status computed from
// it. Shared with the disk-array family, which reads its member drives'
// status words.
#pragma once

#include <cstdint>

namespace vz {

// Configuration byte (bits 0-7 of the status word).
inline constexpr uint8_t kPdUnconfigured = 0;
inline constexpr uint8_t kPdArrayMember = 1;
inline constexpr uint8_t kPdGlobalSpare = 2;
inline constexpr uint8_t kPdDedicatedSpare = 4;
inline constexpr uint8_t kPdStaleConfig = 8;
inline constexpr uint8_t kPdPassThrough = 16;

// State byte (bits 24-31); any other value is a dead drive.
inline constexpr uint8_t kPdStateOnline = 1;
inline constexpr uint8_t kPdStateMissing = 2;
inline constexpr uint8_t kPdStateRebuilding = 8;

// Activity byte (bits 8-15).
inline constexpr uint8_t kPdActivityMediaPatrol = 5;
inline constexpr uint8_t kPdActivityTransition = 7;
inline constexpr uint8_t kPdActivityMigration = 8;
inline constexpr uint8_t kPdActivityPdm = 9;

// Condition bits.
inline constexpr uint32_t kPdPfa = 1u << 17;           // the drive predicts its own failure
inline constexpr uint32_t kPdForced = 1u << 18;        // forced online (state online) or offline
inline constexpr uint32_t kPdTempOffline = 1u << 19;
inline constexpr uint32_t kPdRevertible = 1u << 20;    // revertible spare
inline constexpr uint32_t kPdPresent = 1u << 21;
inline constexpr uint32_t kPdAccessible = 1u << 22;    // the drive can be used

inline constexpr uint8_t pd_configuration(uint32_t status) noexcept { return static_cast<uint8_t>(status); }
inline constexpr uint8_t pd_activity(uint32_t status) noexcept { return static_cast<uint8_t>(status >> 8); }
inline constexpr uint8_t pd_state(uint32_t status) noexcept { return static_cast<uint8_t>(status >> 24); }
inline constexpr bool pd_accessible(uint32_t status) noexcept { return (status & kPdAccessible) != 0; }

// A drive's operational status: state, activity, further condition and a
// fourth entry "Not usable" for an inaccessible drive whose condition entry
// says something else. Empty entries are kOpStatusNone; count is 3, or 4
// when the fourth entry is used.
inline constexpr uint32_t kPdStatusEntries = 4;
struct PdOpStatus {
    uint16_t entries[kPdStatusEntries];
    uint32_t count;
};

PdOpStatus pd_op_status(uint32_t status) noexcept;

// The one code a single-word display shows: for a drive whose state is OK,
// the first non-empty entry after the state, else the state.
uint16_t pd_single_status(const PdOpStatus& s) noexcept;

// Whether a drive may go into a new array: DECOD_OK or the refusal
// (stale configuration, configured, not accessible, PFA, in that order).
uint32_t pd_check_for_config(uint32_t status) noexcept;

}  // namespace vz
