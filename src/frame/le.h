// Little-endian field loads. Every multi-byte field of the firmware's
// records is read through these, never through a cast of the record.
#pragma once

#include <cstdint>
#include <cstring>

namespace vz {

inline const uint8_t* bytes_of(const void* p) noexcept { return static_cast<const uint8_t*>(p); }

inline uint16_t le16(const uint8_t* p) noexcept {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t le32(const uint8_t* p) noexcept {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t le64(const uint8_t* p) noexcept {
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

inline uint16_t le16(const void* base, uint32_t off) noexcept { return le16(bytes_of(base) + off); }
inline uint32_t le32(const void* base, uint32_t off) noexcept { return le32(bytes_of(base) + off); }
inline uint64_t le64(const void* base, uint32_t off) noexcept { return le64(bytes_of(base) + off); }
inline uint8_t u8(const void* base, uint32_t off) noexcept { return bytes_of(base)[off]; }

}  // namespace vz
