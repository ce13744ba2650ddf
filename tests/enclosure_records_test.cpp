// The enclosure information buffer, the threshold settings and the FRU page.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "enclosure_fixture.h"

namespace {

using vzt::Exact;

// Exercises the calls that walk variable-length enclosure records, translate four thresholds to
// and from a 16-byte settings area, and find the FRU page. Tests build their bytes with the
// fixture, wrap them in Exact, and hand the raw buffer to the decod_ functions. Data begins 64
// bytes into a buffer, so located pointers are compared as offsets from there. Outputs start at
// markers such as 0xEEEE or null, which shows whether a refused call wrote to them. An info record
// is 8 bytes plus extra_length long: extra lengths 32, 0 and 16 give 40, 8 and 24 bytes.
vzt::Record info_record(uint8_t id, uint8_t extra_length) {
    vzt::EnclModel m;
    m.id = id;
    m.extra_length = extra_length;
    return vzt::encl_info(m);
}

uint32_t count(const Exact& b, uint32_t length) {
    // The marker would come back if the call reported success without writing a count.
    uint32_t n = 0xEEEE;
    EXPECT_EQ(decod_getBufferCountEnclInfo(b.rb(), length, &n), DECOD_OK);
    return n;
}
uint32_t count(const Exact& b) { return count(b, b.size()); }

// Offset of the located record from the start of the data, or -1.
long locate(const Exact& b, uint8_t id) {
    const EnclInfo* rec = nullptr;
    if (decod_locateBufferEnclInfo(b.rb(), b.size(), id, &rec) != DECOD_OK) return -1;
    // b.data() points at the header, so its 64 bytes come off: the first record gives 0, and -1
    // stays free to mean failure.
    return reinterpret_cast<const uint8_t*>(rec) - b.data() - 64;
}

TEST(EnclosureInfoWalk, RecordsOfTheirOwnLength) {
    // Each record begins where the previous one's own length ends, not at a fixed stride: here at
    // 0, 40 and 48, with the end at 72.
    const std::vector<vzt::Record> recs = {info_record(0, 32), info_record(1, 0), info_record(2, 16)};
    const Exact all(vzt::encl_info_buffer(recs));
    // The count includes the 8-byte record that the locate passes over, so a count of 3 does not
    // promise three records that can be located.
    EXPECT_EQ(count(all), 3u);
    EXPECT_EQ(locate(all, 0), 0);
    // The 8-byte record is too short to hold an id: it is never found.
    EXPECT_EQ(locate(all, 1), 48);
    EXPECT_EQ(locate(all, 2), 48);
    EXPECT_EQ(locate(all, 3), -1);
    // recordsLength 50: the third record starts below it and counts, but it
    // ends at 72 and cannot be located.
    const Exact cut(vzt::encl_info_buffer(recs, 50));
    EXPECT_EQ(count(cut), 3u);
    EXPECT_EQ(locate(cut, 2), -1);
    // A recordsLength of 0 ends the walk before the first record, although 100 bytes of data
    // follow.
    const Exact none(vzt::encl_info_buffer({vzt::Record(100)}, 0));
    EXPECT_EQ(count(none), 0u);
    EXPECT_EQ(locate(none, 0), -1);
}

TEST(EnclosureInfoWalk, FirstAtOrAbove) {
    // Id 1 is absent, so the search settles on id 2 at offset 40. A caller that needs an exact
    // match has to compare the id in the record it gets back.
    const Exact b(vzt::encl_info_buffer({info_record(0, 32), info_record(2, 32)}));
    EXPECT_EQ(locate(b, 1), 40);
    EXPECT_EQ(locate(b, 2), 40);
    EXPECT_EQ(locate(b, 3), -1);
}

// recordsLength beyond the data is bounded by the data: the count reads no
// head that does not lie wholly inside it, and the locate hands out only
// records inside it.
TEST(EnclosureInfoWalk, NeverBeyondTheData) {
    // The two records fill 80 bytes, far below the claimed 100000, so the walk has to stop at 80.
    const Exact two(vzt::encl_info_buffer({info_record(0, 32), info_record(5, 32)}, 100000));
    EXPECT_EQ(count(two), 2u);
    EXPECT_EQ(locate(two, 5), 40);
    // A second record whose head is cut by the end of the data.
    vzt::Bytes b = vzt::encl_info_buffer({info_record(0, 32), vzt::Record(4)}, 100000);
    // The data ends at 44, four bytes into the second record.
    const Exact head_cut(b);
    EXPECT_EQ(count(head_cut), 1u);
    // A last record whose body runs past the data counts (its head is
    // inside) but is never located.
    vzt::Record long_one = info_record(7, 32);
    vzt::Bytes body = long_one.bytes();
    // The record still states its full length of 40 but keeps only 20 bytes: it starts at 40 and
    // would end at 80, while the data stops at 60.
    body.resize(20);
    const Exact body_cut(vzt::encl_info_buffer({info_record(0, 32), vzt::Record().raw(0, body)}, 100000));
    EXPECT_EQ(count(body_cut), 2u);
    EXPECT_EQ(locate(body_cut, 7), -1);
}

TEST(EnclosureInfoWalk, SharedChecks) {
    const vzt::Bytes bytes = vzt::encl_info_buffer({info_record(0, 32)});
    const Exact b(bytes);
    uint32_t n = 0xEEEE;
    const EnclInfo* rec = nullptr;
    EXPECT_EQ(decod_getBufferCountEnclInfo(nullptr, 200, &n), DECOD_ERR_NULL_POINTER);
    // 63 is one byte short of the 64-byte header. The next call shows that covering the header is
    // not enough: a length one byte below the full buffer is refused too.
    EXPECT_EQ(decod_getBufferCountEnclInfo(b.rb(), 63, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountEnclInfo(b.rb(), b.size() - 1, &n), DECOD_ERR_BUFFER_LENGTH);
    // With a short length and a null count together, the length error wins, so the length is
    // checked before the output pointer.
    EXPECT_EQ(decod_getBufferCountEnclInfo(b.rb(), b.size() - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_getBufferCountEnclInfo(b.rb(), b.size(), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(n, 0xEEEEu);
    EXPECT_EQ(decod_locateBufferEnclInfo(nullptr, 200, 0, &rec), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_locateBufferEnclInfo(b.rb(), b.size() - 1, 0, &rec), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateBufferEnclInfo(b.rb(), b.size(), 0, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(rec, nullptr);
}

// Outcome of one write: the return code and the 16 threshold bytes found at offset 8 of the
// settings record.
struct Settings {
    uint32_t rc;
    std::array<uint8_t, 16> pairs;
};

vzt::EnclModel model(uint8_t type, uint16_t ctrl = 0x0801) {
    vzt::EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    return m;
}

Settings set(const vzt::EnclModel& m, EnclTempSetting s) {
    // Starting from zeros lets a refused write show as an all-zero array.
    std::array<uint8_t, 16> zero{};
    const Exact rec(vzt::encl_settings(zero));
    const vzt::Encl e(m);
    const uint32_t rc = decod_setEnclSetting(&s, reinterpret_cast<EnclSettings*>(rec.data()), e.info());
    Settings out{rc, {}};
    std::memcpy(out.pairs.data(), rec.data() + 8, 16);
    return out;
}

TEST(EnclosureSettings, WritePatterns) {
    const EnclTempSetting s = {{40, 50, 60, 70}};
    using P = std::array<uint8_t, 16>;
    // The first pair fills bytes 0-7 and the second pair bytes 8-15.
    const P repeat_b = {40, 50, 40, 50, 40, 50, 40, 50, 60, 70, 60, 70, 60, 70, 60, 70};
    // The first half is the same, but the second half alternates the pairs, so only bytes 10-11
    // and 14-15 tell the two patterns apart.
    const P alternate = {40, 50, 40, 50, 40, 50, 40, 50, 60, 70, 40, 50, 60, 70, 40, 50};
    for (uint8_t type : {0x07, 0x20, 0x08}) EXPECT_EQ(set(model(type), s).pairs, repeat_b) << int{type};
    EXPECT_EQ(set(model(0x04), s).pairs, alternate);
    EXPECT_EQ(set(model('T', 0x0501), s).pairs, alternate);
    // Type 0x04 and family 0x05 are tested first.
    EXPECT_EQ(set(model(0x07, 0x0502), s).pairs, alternate);
    const Settings w = set(model('W', 0x0805), s);
    EXPECT_EQ(w.rc, DECOD_ERR_NOT_SUPPORTED);
    EXPECT_EQ(w.pairs, P{});
    EXPECT_EQ(decod_setEnclSetting(nullptr, nullptr, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(EnclosureSettings, ReadPatternsAndRoundTrip) {
    const std::array<uint8_t, 16> pairs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Exact rec(vzt::encl_settings(pairs));
    const auto* settings = reinterpret_cast<const EnclSettings*>(rec.data());
    struct Case {
        vzt::EnclModel m;
        std::array<uint8_t, 4> expected;
    };
    // Reading looks at the type before the family: 0x07 with controller 0x0501 takes bytes 0-1 and
    // 8-9, whereas a write for type 0x07 and family 0x05 alternates. 'W' with 0x0805 can be read
    // although writing to it is refused.
    const Case cases[] = {
        {model('T', 0x0501), {0xEE, 0xEE, 1, 2}},
        {model(0x07, 0x0501), {1, 2, 9, 10}},
        {model(0xE3, 0x0501), {1, 2, 9, 10}},
        {model('W', 0x0805), {1, 2, 9, 10}},
    };
    for (const Case& c : cases) {
        // 0xEE marks the thresholds that a read leaves alone, as the family 0x05 case expects for
        // the first two.
        EnclTempSetting s = {{0xEE, 0xEE, 0xEE, 0xEE}};
        const vzt::Encl e(c.m);
        ASSERT_EQ(decod_getEnclSetting(&s, settings, e.info()), DECOD_OK);
        EXPECT_EQ((std::array<uint8_t, 4>{s.thresholds[0], s.thresholds[1], s.thresholds[2], s.thresholds[3]}),
                  c.expected)
            << int{c.m.type};
    }
    // Family 0x05: what is written comes back with its first pair in bytes
    // 2-3, bytes 0-1 untouched.
    std::array<uint8_t, 16> zero{};
    const Exact rt(vzt::encl_settings(zero));
    const vzt::Encl e(model('T', 0x0501));
    // The round trip is not lossless: 60 and 70 are stored, but the read for this family returns
    // only the pair 40, 50.
    const EnclTempSetting written = {{40, 50, 60, 70}};
    ASSERT_EQ(decod_setEnclSetting(&written, reinterpret_cast<EnclSettings*>(rt.data()), e.info()), DECOD_OK);
    EnclTempSetting back = {{1, 1, 1, 1}};
    ASSERT_EQ(decod_getEnclSetting(&back, reinterpret_cast<const EnclSettings*>(rt.data()), e.info()), DECOD_OK);
    EXPECT_EQ(back.thresholds[0], 1);
    EXPECT_EQ(back.thresholds[2], 40);
    EXPECT_EQ(back.thresholds[3], 50);
    EXPECT_EQ(decod_getEnclSetting(&back, nullptr, e.info()), DECOD_ERR_NULL_POINTER);
}

TEST(EnclosureFru, PageAndTypeWords) {
    const FruInfo* page = nullptr;
    const Exact ok(vzt::fru_page(256));
    EXPECT_EQ(decod_locateFruInfo(ok.rb(), &page), DECOD_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(page), ok.data() + 64);
    // Short: the address is written all the same.
    page = nullptr;
    const Exact short_page(vzt::fru_page(200));
    EXPECT_EQ(decod_locateFruInfo(short_page.rb(), &page), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(page), short_page.data() + 64);
    // Cleared again because the short page left its address here, and the next check has to show
    // that this refusal writes nothing.
    page = nullptr;
    const Exact unsigned_page(vzt::fru_page(256, false));
    EXPECT_EQ(decod_locateFruInfo(unsigned_page.rb(), &page), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(page, nullptr);
    // A null buffer gives the length error here, unlike the enclosure information calls, which
    // answer it with DECOD_ERR_NULL_POINTER.
    EXPECT_EQ(decod_locateFruInfo(nullptr, &page), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateFruInfo(ok.rb(), nullptr), DECOD_ERR_NULL_POINTER);
    const char* words[] = {"Controller",   "Storage Enclosure Processor", "Battery Backup Unit", "Cooling Unit",
                           "Power Supply Unit", "Backplane",             "Daughter Card"};
    for (uint16_t t = 0; t < 7; ++t) EXPECT_STREQ(decod_getStringFruType(t), words[t]);
    EXPECT_STREQ(decod_getStringFruType(7), "Unknown");
    EXPECT_STREQ(decod_getStringFruType(0xFFFF), "Unknown");
}

}  // namespace
