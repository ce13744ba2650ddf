// Controller operational status and overall RAID status, and the bounded
// copy behind every single-word text of the controller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ctrl_records.h"
#include "vzdecode.h"

namespace {

// A structure of exactly the bytes the status functions read, on the heap,
// so a read past offset 903 shows under the address sanitizer. `fill` sets
// every byte the status functions must not look at.
struct Info {
    std::vector<uint8_t> bytes;
    explicit Info(vzt::CtrlInfoFields f, uint8_t fill = 0) {
        f.size = vzt::kCtrlInfoMinSize;
        const vzt::Bytes built = vzt::ctrl_info(f).bytes();
        bytes.assign(built.size(), fill);
        auto keep = [&](size_t off, size_t n) { std::memcpy(&bytes[off], &built[off], n); };
        keep(vzt::kCtrlInfoOverallRaid, 1);
        keep(vzt::kCtrlInfoActivities, 18);
        keep(vzt::kCtrlInfoOrphanWatermark, 1);
        keep(vzt::kCtrlInfoState, 1);
        EXPECT_EQ(bytes.size(), VZ_CTRL_INFO_MIN_SIZE);
    }
    const CtrlInfo* get() const { return reinterpret_cast<const CtrlInfo*>(bytes.data()); }
};

std::string op_status(const Info& info) {
    char buf[64] = "stale";
    EXPECT_EQ(decod_getStringCtrlOpStatus(buf, sizeof buf, info.get()), 0);
    return buf;
}

std::string op_status_ex(const Info& info, uint32_t size = 64) {
    char buf[64] = "stale";
    decod_getStringCtrlOpStatusEx(buf, size, info.get());
    return buf;
}

// State code, orphan-watermark flag and running activities as (kind, count).
vzt::CtrlInfoFields fields(uint8_t state, uint8_t orphan,
                           std::initializer_list<std::pair<int, uint16_t>> counts = {}) {
    vzt::CtrlInfoFields f;
    f.state = state;
    f.orphan_watermark = orphan;
    for (auto [kind, n] : counts) f.activities[static_cast<size_t>(kind)] = n;
    return f;
}

TEST(CtrlOpStatus, StatesActivitiesAndConditions) {
    struct Case {
        vzt::CtrlInfoFields f;
        const char* word;
        const char* joined;
    };
    const Case cases[] = {
        {fields(0, 0), "OK", "OK"},
        {fields(1, 0), "OK", "OK"},
        {fields(1, 1), "Orphan Watermark", "OK, Orphan Watermark"},
        {fields(1, 0x80), "Orphan Watermark", "OK, Orphan Watermark"},
        {fields(1, 0, {{0, 1}}), "BGA Running", "OK, BGA Running"},
        // The last of the nine counts, at offset 640, counts too.
        {fields(0, 0, {{8, 1}}), "BGA Running", "OK, BGA Running"},
        // Counts that would wrap a 16-bit sum to 0 still mean activities run.
        {fields(1, 0, {{0, 0xFFFF}, {1, 1}}), "BGA Running", "OK, BGA Running"},
        // A healthy controller shows its condition before its activity.
        {fields(1, 1, {{3, 2}}), "Orphan Watermark", "OK, BGA Running, Orphan Watermark"},
        // Any other state shows itself whatever the flags.
        {fields(2, 1), "Maintenance", "Maintenance, Orphan Watermark"},
        {fields(2, 1, {{4, 1}}), "Maintenance", "Maintenance, BGA Running, Orphan Watermark"},
        {fields(252, 0), "Not Present", "Not Present"},
        {fields(253, 0, {{0, 1}}), "Shutdown", "Shutdown, BGA Running"},
        {fields(254, 1), "Not Accessible", "Not Accessible, Orphan Watermark"},
        {fields(3, 0), "Unknown", "Unknown"},
        {fields(251, 1), "Unknown", "Unknown, Orphan Watermark"},
        {fields(255, 0, {{0, 1}}), "Unknown", "Unknown, BGA Running"},
    };
    for (const Case& c : cases) {
        for (uint8_t fill : {0x00, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "state " << int{c.f.state} << " fill " << int{fill});
            const Info info(c.f, fill);
            EXPECT_EQ(op_status(info), c.word);
            EXPECT_EQ(op_status_ex(info), c.joined);
        }
    }
}

// Each step of the join that does not fit empties the text, and the steps
// after it go on appending to the empty text, separators included.
TEST(CtrlOpStatus, JoinedTextThatDoesNotFit) {
    struct Case {
        vzt::CtrlInfoFields f;
        uint32_t size;
        const char* joined;
    };
    const Case cases[] = {
        // "OK, BGA Running" fits in 17; the separator after it does not,
        // then the condition alone fits.
        {fields(1, 1, {{0, 1}}), 17, "Orphan Watermark"},
        {fields(1, 1, {{0, 1}}), 16, ""},
        // Room for the state word alone: the separator empties it, then the
        // shorter activity word fits.
        {fields(254, 0, {{0, 1}}), 15, "BGA Running"},
        {fields(2, 1, {{0, 1}}), 12, ""},
        // The activity word does not fit after the separator; the next
        // separator lands in the emptied text and the condition follows it.
        {fields(2, 1, {{0, 1}}), 19, ", Orphan Watermark"},
        {fields(2, 1, {{0, 1}}), 24, ", Orphan Watermark"},
        {fields(2, 1, {{0, 1}}), 18, ""},
        {fields(2, 1, {{0, 1}}), 43, "Maintenance, BGA Running, Orphan Watermark"},
        {fields(2, 1, {{0, 1}}), 42, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int{c.f.state} << " size " << c.size);
        EXPECT_EQ(op_status_ex(Info(c.f), c.size), c.joined);
    }
    const Info info(fields(1, 1, {{0, 1}}));
    decod_getStringCtrlOpStatusEx(nullptr, 64, info.get());  // nothing to write into
}

TEST(CtrlOverallRaidStatus, Codes) {
    const std::pair<uint8_t, const char*> cases[] = {{0, "Unknown"}, {1, "OK"},      {2, "Critical"},
                                                     {3, "Offline"}, {4, "Degraded"}, {5, "Unknown"},
                                                     {255, "Unknown"}};
    for (auto [code, text] : cases) {
        vzt::CtrlInfoFields f;
        f.overall_raid = code;
        for (uint8_t fill : {0x00, 0xFF}) {
            const Info info(f, fill);
            char buf[16] = "stale";
            EXPECT_EQ(decod_getStringCtrlOverallRaidStatus(buf, sizeof buf, info.get()), 0);
            EXPECT_STREQ(buf, text) << int{code};
        }
    }
}

// Every single-word writer of the controller: the whole word in a buffer of
// exactly its size, the empty text and 34 one byte short, 22 and nothing
// written for a null buffer or a size of 0.
TEST(CtrlSingleWordTexts, BoundedCopy) {
    vzt::CtrlInfoFields critical;
    critical.overall_raid = 2;
    critical.state = 252;
    const Info info(critical);
    struct Writer {
        const char* word;
        int (*write)(char*, uint32_t, const CtrlInfo*);
    };
    const Writer writers[] = {
        {"Not Present", decod_getStringCtrlOpStatus},
        {"Critical", decod_getStringCtrlOverallRaidStatus},
        {"Disabled", [](char* t, uint32_t n, const CtrlInfo*) { return decod_getStringCacheMirroring(t, n, 3); }},
        {"unsupported",
         [](char* t, uint32_t n, const CtrlInfo*) { return decod_getStringSubsysInterConnectType(t, n); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.word);
        const uint32_t need = static_cast<uint32_t>(std::strlen(w.word)) + 1;
        char buf[32];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(w.write(buf, need, info.get()), 0);
        EXPECT_STREQ(buf, w.word);
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(w.write(buf, need - 1, info.get()), 34);
        EXPECT_EQ(buf[0], '\0');
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(w.write(buf, 0, info.get()), 22);
        EXPECT_EQ(buf[0], 'x');
        EXPECT_EQ(w.write(nullptr, need, info.get()), 22);
    }
}

TEST(CtrlCacheMirroring, Codes) {
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "N/A"}, {1, "Enabled"}, {2, "N/A"}, {3, "Disabled"}, {4, "N/A"}, {255, "N/A"}};
    for (auto [code, text] : cases) {
        char buf[16] = "stale";
        EXPECT_EQ(decod_getStringCacheMirroring(buf, sizeof buf, code), 0);
        EXPECT_STREQ(buf, text) << int{code};
    }
}

}  // namespace
