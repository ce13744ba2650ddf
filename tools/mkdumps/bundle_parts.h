// What the support bundles share: the status words and sizes of their
// drives and logical drives, and the writer of their manifest bundle.json.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "buffer_builder.h"

namespace vzm::bundle {

// A bundle's files by name, in the order they are made.
using Files = std::vector<std::pair<std::string, vzt::Bytes>>;

inline constexpr uint64_t kDrive = 1ull << 26;  // 32 GiB in blocks
inline constexpr uint64_t k8GiB = 1ull << 24;
inline constexpr uint32_t kOnline = 0x01600001u;      // online, present, accessible, a member
inline constexpr uint32_t kDead = 0x05400001u;        // dead, present, not accessible
inline constexpr uint32_t kRebuilding = 0x08600001u;  // rebuilding
inline constexpr uint32_t kSpareDrive = 0x01600002u;  // online, a global spare

// The logical drive information record's status word: state, activity, and
// the sample firmware's flags.
constexpr uint32_t ld_word(uint8_t state, uint8_t activity) {
    return (uint32_t{state} << 24) | (uint32_t{activity} << 8) | (1u << 16) | (1u << 18);
}

// The time the bundles were captured, as their manifests give it.
inline constexpr const char* kCaptured = "2027-01-04T10:15:00Z";

// bundle.json: format 1, the capture time, and an entry for each of `files`
// with the kind and view options of its line in `kinds` (the JSON after
// "kind": , such as "\"events\", \"stamp_offset\": 0").
vzt::Bytes manifest(const Files& files, const std::vector<std::string>& kinds);

// The large bundle: one consistent subsystem whose files hold together
// `mib` MiB less at most 63 bytes, from kLargeMinMib to kLargeMaxMib (its
// event log, most of the bytes, stays within the 64 MiB a bundle file may
// hold). Faults are planted at fixed rates; large_bundle.cpp says which.
inline constexpr unsigned kLargeMinMib = 1, kLargeMaxMib = 64;
Files large_bundle(unsigned mib);

}  // namespace vzm::bundle
