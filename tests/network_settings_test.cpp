// The settings entry of a port in a network settings buffer.
#include <gtest/gtest.h>

#include <vector>

#include "network_records.h"
#include "vzdecode.h"

namespace {

using vzt::Bytes;

const ResponseBuffer* rb(const Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const Bytes& b) { return static_cast<uint32_t>(b.size()); }

constexpr uint32_t kNotFound = DECOD_ERR_NETWORK_NOT_FOUND;

// The buffer offset of the entry found, or the refusal's code as a negative.
long entry_at(const Bytes& b, uint16_t kind, uint32_t block, uint32_t entry) {
    const NetworkSettingsEntry* e = nullptr;
    const uint32_t rc = decod_locateNetworkSettings(rb(b), len(b), kind, block, entry, &e);
    if (rc != DECOD_OK) return -static_cast<long>(rc);
    return reinterpret_cast<const uint8_t*>(e) - b.data();
}
constexpr long refused(uint32_t code) { return -static_cast<long>(code); }

Bytes block4(uint16_t block_key, uint16_t count, const std::vector<uint16_t>& keys) {
    return vzt::BufferBuilder().tagged(4, block_key, vzt::settings_entries(count, keys, vzt::kSettingsEntry4)).build();
}

TEST(NetworkSettings, KindFourIsOneBlock) {
    const Bytes b = block4(2, 3, {10, 11, 10});
    EXPECT_EQ(entry_at(b, 4, 2, 10), 72);
    EXPECT_EQ(entry_at(b, 4, 2, 11), 72 + 152);
    EXPECT_EQ(entry_at(b, 4, 2, 12), refused(kNotFound));
    EXPECT_EQ(entry_at(b, 4, 3, 10), refused(kNotFound)) << "another block key";
    EXPECT_EQ(entry_at(b, 4, 0x10002, 10), refused(kNotFound)) << "keys above 0xFFFF never match";
    EXPECT_EQ(entry_at(b, 4, 2, 0x1000A), refused(kNotFound));
    EXPECT_EQ(entry_at(block4(2, 0, {10}), 4, 2, 10), refused(kNotFound)) << "no entries announced";
    // The first block is of kind 5: a kind 4 block after it is not looked at.
    const Bytes later = vzt::BufferBuilder()
                            .tagged(5, 2, vzt::settings_entries(1, {10}, vzt::kSettingsEntry))
                            .tagged(4, 2, vzt::settings_entries(1, {10}, vzt::kSettingsEntry4))
                            .build();
    EXPECT_EQ(entry_at(later, 4, 2, 10), refused(kNotFound));
}

TEST(NetworkSettings, KindFourEntriesInsideTheData) {
    // Three entries announced, the third cut by one byte: the two present
    // are found, the third is not handed out.
    const Bytes full = block4(2, 3, {10, 11, 12});
    const Bytes cut = vzt::exact_buffer(vzt::resized(Bytes(full.begin() + 64, full.end()), full.size() - 64 - 1));
    EXPECT_EQ(entry_at(cut, 4, 2, 11), 72 + 152);
    EXPECT_EQ(entry_at(cut, 4, 2, 12), refused(kNotFound));
    EXPECT_EQ(entry_at(full, 4, 2, 12), 72 + 2 * 152);
    // Announced entries with no room at all.
    EXPECT_EQ(entry_at(block4(2, 0xFFFF, {10}), 4, 2, 11), refused(kNotFound));
    // Data below the 8-byte block head.
    for (size_t n : {0u, 4u, 7u}) {
        const Bytes small = vzt::exact_buffer(vzt::resized(Bytes(full.begin() + 64, full.end()), n));
        EXPECT_EQ(entry_at(small, 4, 2, 0), refused(kNotFound)) << n;
    }
}

TEST(NetworkSettings, KindsFiveAndSevenLastMatchWins) {
    const auto entries = [](std::vector<uint16_t> keys) {
        return vzt::settings_entries(static_cast<uint16_t>(keys.size()), keys, vzt::kSettingsEntry);
    };
    const size_t block = 4 + 2 + 2 + 144;  // head, one entry
    const Bytes b = vzt::BufferBuilder()
                        .tagged(5, 1, entries({10}))
                        .tagged(7, 1, entries({10}))
                        .tagged(5, 1, entries({10}))
                        .tagged(5, 1, entries({20, 10}))  // only the first entry is looked at
                        .build();
    EXPECT_EQ(entry_at(b, 5, 1, 10), static_cast<long>(64 + 2 * block + 8)) << "the second matching block";
    EXPECT_EQ(entry_at(b, 7, 1, 10), static_cast<long>(64 + block + 8));
    EXPECT_EQ(entry_at(b, 5, 1, 20), static_cast<long>(64 + 3 * block + 8));
    EXPECT_EQ(entry_at(b, 5, 2, 10), refused(kNotFound));
    EXPECT_EQ(entry_at(b, 5, 0x10001, 10), refused(kNotFound));
    EXPECT_EQ(entry_at(b, 6, 1, 10), refused(kNotFound)) << "kind 6 is not searched";
    EXPECT_EQ(entry_at(vzt::BufferBuilder().build(), 5, 0, 0), refused(kNotFound)) << "empty data";

    // A block with length field 0 is followed by the next block 4 bytes later.
    const Bytes zero =
        vzt::BufferBuilder().raw(vzt::concat({vzt::le16(9), vzt::le16(0)})).tagged(5, 1, entries({10})).build();
    EXPECT_EQ(entry_at(zero, 5, 1, 10), 64 + 4 + 8);
}

TEST(NetworkSettings, KindsFiveAndSevenInsideTheData) {
    const Bytes one = vzt::settings_entries(1, {10}, vzt::kSettingsEntry);
    const Bytes whole = vzt::BufferBuilder().tagged(5, 1, one).tagged(5, 1, one).build();
    const size_t block = 4 + 2 + one.size();
    // The second block's entry cut by one byte: the first block's entry is the answer.
    const Bytes cut = vzt::exact_buffer(vzt::resized(Bytes(whole.begin() + 64, whole.end()), 2 * block - 1));
    EXPECT_EQ(entry_at(cut, 5, 1, 10), 64 + 8);
    // The second block's head (6 bytes: kind, length, key) runs past the
    // data: the walk ends there.
    const Bytes head = vzt::exact_buffer(vzt::resized(Bytes(whole.begin() + 64, whole.end()), block + 5));
    EXPECT_EQ(entry_at(head, 5, 1, 10), 64 + 8);
    // A lone block whose entry leaves the data is never handed out.
    const Bytes lone = vzt::exact_buffer(vzt::resized(Bytes(whole.begin() + 64, whole.end()), block - 1));
    EXPECT_EQ(entry_at(lone, 5, 1, 10), refused(kNotFound));
    // A length field pointing far past the data ends the walk.
    vzt::Record far;
    far.raw(0, Bytes(whole.begin() + 64, whole.begin() + 64 + static_cast<long>(block)));
    far.u16(2, 0xFFFF);
    EXPECT_EQ(entry_at(vzt::exact_buffer(far.bytes()), 5, 1, 10), 64 + 8);
}

TEST(NetworkSettings, BufferChecks) {
    const Bytes b = block4(2, 1, {10});
    const NetworkSettingsEntry* e = nullptr;
    EXPECT_EQ(decod_locateNetworkSettings(nullptr, 64, 4, 2, 10, &e), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateNetworkSettings(rb(b), 63, 4, 2, 10, &e), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateNetworkSettings(rb(b), len(b) - 1, 4, 2, 10, &e), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateNetworkSettings(rb(b), len(b), 4, 2, 10, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateNetworkSettings(rb(b), len(b) - 1, 4, 2, 10, nullptr), DECOD_ERR_BUFFER_LENGTH)
        << "the entry pointer is looked at after the lengths";
    EXPECT_EQ(e, nullptr);
    // A dataLength near the top of the range does not wrap past the length check.
    const Bytes huge = vzt::BufferBuilder().raw(Bytes(16)).data_length(0xFFFFFFF0u).build();
    EXPECT_EQ(decod_locateNetworkSettings(rb(huge), len(huge), 5, 0, 0, &e), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateNetworkSettings(rb(huge), 0xFFFFFFFFu, 5, 0, 0, &e), DECOD_ERR_BUFFER_LENGTH);
}

}  // namespace
