// Progress and event buffer counts, the migration progress locate, the
// activity words and the percentage of progress events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "activity_records.h"
#include "buffer_builder.h"
#include "vzdecode.h"

namespace {

const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }
const EventRecord* ev(const vzt::Bytes& b) { return reinterpret_cast<const EventRecord*>(b.data()); }

TEST(ActivityWords, CodesAndFallbacks) {
    using Word = const char* (*)(uint8_t);
    struct Case {
        Word word;
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        {decod_getStringBGAState, 0, "Inactive"},      {decod_getStringBGAState, 1, "Running"},
        {decod_getStringBGAState, 2, "Aborted"},       {decod_getStringBGAState, 3, "Paused"},
        {decod_getStringBGAState, 4, "Auto-Paused"},   {decod_getStringBGAState, 5, "Unknown"},
        {decod_getStringBGAState, 15, "Unknown"},      {decod_getStringBGAState, 16, "Queued"},
        {decod_getStringBGAState, 17, "Queued-Paused"}, {decod_getStringBGAState, 18, "Yielded"},
        {decod_getStringBGAState, 19, "Completed"},    {decod_getStringBGAState, 20, "Unknown"},
        {decod_getStringBGAState, 255, "Unknown"},     {decod_getStringRebuildType, 0, "Rebuild"},
        {decod_getStringRebuildType, 1, "Transition"}, {decod_getStringRebuildType, 2, "PDM"},
        {decod_getStringRebuildType, 3, "Unknown"},    {decod_getStringSCStatus, 0, "Unknown"},
        {decod_getStringSCStatus, 1, "Active"},        {decod_getStringSCStatus, 2, "Healthy"},
        {decod_getStringSCStatus, 3, "Sick"},          {decod_getStringSCStatus, 4, "Not Checked"},
        {decod_getStringSCStatus, 5, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.word(c.code), c.text) << int{c.code};
}

// Every count of fixed-size records of this family, with the code it gives
// for a buffer shorter than its header declares and whether a partial
// record is refused.
using Count = uint32_t (*)(const ResponseBuffer*, uint32_t, uint32_t*);
struct Counter {
    const char* name;
    Count count;
    uint32_t record_size;
    uint32_t short_code;
    bool whole_only;
};
const Counter kCounters[] = {
    {"rebuild", decod_getBufferCountRebuildProgress, 24, DECOD_ERR_SHORT_BUFFER, true},
    {"rc", decod_getBufferCountRCProgress, 8, DECOD_ERR_SHORT_BUFFER, true},
    {"sc", decod_getBufferCountSCProgress, 8, DECOD_ERR_SHORT_BUFFER, true},
    {"synch", decod_getBufferCountSynchProgress, 8, DECOD_ERR_SHORT_BUFFER, true},
    {"ldi", decod_getBufferCountLdiProgress, 8, DECOD_ERR_SHORT_BUFFER, true},
    {"migration", decod_getBufferCountMigrationProg, 160, DECOD_ERR_BUFFER_LENGTH, false},
    {"event", decod_getBufferCountEventInfo, 64, DECOD_ERR_SHORT_BUFFER, true},
};

TEST(ProgressCounts, WholeRecordsOrRoundedDown) {
    for (const Counter& c : kCounters) {
        for (uint32_t data_length : {0u, 2 * c.record_size, 2 * c.record_size + 2, c.record_size - 1}) {
            const vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(data_length, 0x5A)).build();
            uint32_t n = 99;
            const bool partial = data_length % c.record_size != 0;
            if (partial && c.whole_only) {
                EXPECT_EQ(c.count(rb(b), len(b), &n), DECOD_ERR_BUFFER_LENGTH) << c.name << " " << data_length;
                EXPECT_EQ(n, 99u) << c.name;
            } else {
                EXPECT_EQ(c.count(rb(b), len(b), &n), DECOD_OK) << c.name << " " << data_length;
                EXPECT_EQ(n, data_length / c.record_size) << c.name << " " << data_length;
            }
        }
    }
    // The cases the firmware's buffers show: 48 rebuild bytes are 2 records,
    // 50 are refused; 12 RC bytes are refused; 300 migration bytes count 1.
    uint32_t n = 0;
    const vzt::Bytes rebuild = vzt::progress_buffer(vzt::kRebuildProgressSize, 2);
    EXPECT_EQ(decod_getBufferCountRebuildProgress(rb(rebuild), len(rebuild), &n), DECOD_OK);
    EXPECT_EQ(n, 2u);
    const vzt::Bytes migration = vzt::BufferBuilder().record(vzt::migration_record(1)).raw(vzt::Bytes(140)).build();
    EXPECT_EQ(decod_getBufferCountMigrationProg(rb(migration), len(migration), &n), DECOD_OK);
    EXPECT_EQ(n, 1u);
}

// The length is checked before the header is read, 64 + dataLength is never
// computed in 32 bits, and a null count is refused after the length checks.
TEST(ProgressCounts, LengthsBeforeHeaderAndNullCountAfter) {
    const vzt::Bytes full = vzt::BufferBuilder().raw(vzt::Bytes(2 * 160 * 24)).build();  // whole for every size
    // dataLength 2^32 - 64: 64 + dataLength wraps to 0 in 32 bits.
    const vzt::Bytes wraps = vzt::BufferBuilder().data_length(0xFFFFFFC0u).build();
    const vzt::Bytes near_top = vzt::BufferBuilder().data_length(0xFFFFFFFFu).build();
    for (const Counter& c : kCounters) {
        uint32_t n = 7;
        EXPECT_EQ(c.count(nullptr, 100, &n), DECOD_ERR_NULL_POINTER) << c.name;
        // A block shorter than the header, exactly as long as given: its
        // dataLength field (offset 36) lies outside it and is not read.
        const std::vector<uint8_t> stub(30, 0);
        EXPECT_EQ(c.count(reinterpret_cast<const ResponseBuffer*>(stub.data()), 30, &n), c.short_code) << c.name;
        EXPECT_EQ(c.count(rb(full), 63, &n), c.short_code) << c.name;
        EXPECT_EQ(c.count(rb(full), len(full) - 1, &n), c.short_code) << c.name;
        EXPECT_EQ(c.count(rb(full), len(full) - 1, nullptr), c.short_code) << c.name;
        EXPECT_EQ(c.count(rb(wraps), len(wraps), &n), c.short_code) << c.name;
        EXPECT_EQ(c.count(rb(near_top), len(near_top), &n), c.short_code) << c.name;
        EXPECT_EQ(n, 7u) << c.name;
        EXPECT_EQ(c.count(rb(full), len(full), nullptr), DECOD_ERR_NULL_POINTER) << c.name;
        EXPECT_EQ(c.count(rb(full), len(full), &n), DECOD_OK) << c.name;
        EXPECT_EQ(n, 2 * 160 * 24 / c.record_size) << c.name;
    }
    // The short length comes before the partial record.
    const vzt::Bytes partial = vzt::BufferBuilder().raw(vzt::Bytes(100)).build();
    uint32_t n = 0;
    EXPECT_EQ(decod_getBufferCountEventInfo(rb(partial), len(partial) - 1, &n), DECOD_ERR_SHORT_BUFFER);
    EXPECT_EQ(decod_getBufferCountEventInfo(rb(partial), len(partial), &n), DECOD_ERR_BUFFER_LENGTH);
    // A null count is refused before the partial record is judged.
    EXPECT_EQ(decod_getBufferCountEventInfo(rb(partial), len(partial), nullptr), DECOD_ERR_NULL_POINTER);
}

struct Located {
    uint32_t rc;
    int id;  // id of the record found, -1 when none was written
};

Located locate(const vzt::Bytes& b, uint16_t id, uint32_t length) {
    const MigrationProgressRecord* r = nullptr;
    const uint32_t rc = decod_locateBufferMigrationProg(rb(b), length, id, &r);
    if (r == nullptr) return {rc, -1};
    const auto* p = reinterpret_cast<const uint8_t*>(r);
    EXPECT_EQ((p - b.data() - 64) % 160, 0) << "record boundary";
    return {rc, p[0] | (p[1] << 8)};
}

TEST(MigrationLocate, FirstIdAtOrAboveAmongWholeRecords) {
    const vzt::Bytes b =
        vzt::BufferBuilder().record(vzt::migration_record(2)).record(vzt::migration_record(5)).build();
    struct Case {
        uint16_t id;
        uint32_t rc;
        int found;
    };
    const Case cases[] = {{0, DECOD_OK, 2}, {2, DECOD_OK, 2}, {3, DECOD_OK, 5}, {5, DECOD_OK, 5},
                          {6, DECOD_ERR_NOT_FOUND, -1}, {0xFFFF, DECOD_ERR_NOT_FOUND, -1}};
    for (const Case& c : cases) {
        const Located l = locate(b, c.id, len(b));
        EXPECT_EQ(l.rc, c.rc) << c.id;
        EXPECT_EQ(l.id, c.found) << c.id;
    }
    // 300 data bytes: the partial second record (id 9) is never looked at.
    const vzt::Bytes partial =
        vzt::BufferBuilder().record(vzt::migration_record(1)).record(vzt::Record(140).u16(0, 9)).build();
    EXPECT_EQ(locate(partial, 0, len(partial)).id, 1);
    EXPECT_EQ(locate(partial, 9, len(partial)).rc, DECOD_ERR_NOT_FOUND);
    const vzt::Bytes empty = vzt::BufferBuilder().build();
    EXPECT_EQ(locate(empty, 0, len(empty)).rc, DECOD_ERR_NOT_FOUND);
}

TEST(MigrationLocate, ChecksInOrder) {
    const vzt::Bytes b = vzt::BufferBuilder().record(vzt::migration_record(2)).build();
    const MigrationProgressRecord* r = nullptr;
    EXPECT_EQ(decod_locateBufferMigrationProg(nullptr, len(b), 0, &r), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(locate(b, 0, 63).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(locate(b, 0, len(b) - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateBufferMigrationProg(rb(b), len(b) - 1, 0, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateBufferMigrationProg(rb(b), len(b), 0, nullptr), DECOD_ERR_NULL_POINTER);
    const vzt::Bytes wraps = vzt::BufferBuilder().data_length(0xFFFFFFC0u).build();
    EXPECT_EQ(locate(wraps, 0, len(wraps)).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(r, nullptr);
}

// The text in a heap block of exactly `capacity` bytes, so a write past it
// is caught; the append's result, text and size.
struct Appended {
    uint32_t rc;
    std::string text;
    uint32_t size;
};

Appended append(const std::string& text, uint32_t capacity, const vzt::Bytes& event) {
    std::vector<char> buf(capacity, '#');
    std::memcpy(buf.data(), text.data(), std::min<size_t>(capacity, text.size() + 1));
    uint32_t size = capacity;
    const uint32_t rc = decod_appendEventPercentString(buf.data(), &size, ev(event));
    return {rc, std::string(buf.data(), strnlen(buf.data(), capacity)), size};
}

TEST(EventPercent, TheEightProgressEvents) {
    const uint16_t pairs[][2] = {{3, 9}, {8, 16}, {11, 9}, {12, 12}, {15, 18}, {15, 19}, {18, 9}, {27, 11}};
    for (const auto& p : pairs) {
        const Appended a = append("Rebuilding", 200, vzt::progress_event_record(p[0], p[1], 45).bytes());
        EXPECT_EQ(a.rc, DECOD_OK);
        EXPECT_EQ(a.text, "Rebuilding 45%%\r") << p[0] << "," << p[1];
        EXPECT_EQ(a.size, a.text.size() + 1) << p[0] << "," << p[1];
    }
    // Near misses, and a class whose low byte is a progress class.
    const uint16_t others[][2] = {{3, 8},  {3, 10}, {15, 17}, {15, 20}, {8, 9},
                                  {2, 9},  {27, 12}, {0x103, 9}, {3, 0x109}, {0, 0}};
    for (const auto& p : others) {
        const Appended a = append("Rebuilding", 200, vzt::progress_event_record(p[0], p[1], 45).bytes());
        EXPECT_EQ(a.text, "Rebuilding") << p[0] << "," << p[1];
        EXPECT_EQ(a.size, 200u) << p[0] << "," << p[1];
    }
}

TEST(EventPercent, RoomForNumberAndSuffix) {
    const vzt::Bytes p45 = vzt::progress_event_record(15, 18, 45).bytes();
    const vzt::Bytes p100 = vzt::progress_event_record(15, 18, 100).bytes();
    struct Case {
        const char* text;
        uint32_t capacity;
        const vzt::Bytes& event;
        const char* result;
        uint32_t size;
    };
    const Case cases[] = {
        {"Rebuilding", 17, p45, "Rebuilding 45%%\r", 17},  // exact fit
        {"Rebuilding", 16, p45, "", 1},                     // the suffix does not fit: empty text
        {"Rebuilding", 14, p100, "Rebuilding%%\r", 14},     // only the number does not fit: dropped
        {"Rebuilding", 11, p45, "", 1},                     // neither fits
        {"", 8, p100, " 100%%\r", 8},
        {"", 1, p45, "", 1},
    };
    for (const Case& c : cases) {
        const Appended a = append(c.text, c.capacity, c.event);
        EXPECT_EQ(a.rc, DECOD_OK);
        EXPECT_EQ(a.text, c.result) << c.text << " in " << c.capacity;
        EXPECT_EQ(a.size, c.size) << c.text << " in " << c.capacity;
    }
    EXPECT_EQ(append("", 50, vzt::progress_event_record(3, 9, 0).bytes()).text, " 0%%\r");
    EXPECT_EQ(append("", 50, vzt::progress_event_record(3, 9, 255).bytes()).text, " 255%%\r");
}

TEST(EventPercent, UnusableTextOrSizeChangesNothing) {
    const vzt::Bytes e = vzt::progress_event_record(3, 9, 45).bytes();
    // No terminator within *size (10 is the text's own length): untouched.
    std::vector<char> buf(16, '#');
    std::memcpy(buf.data(), "Rebuilding", 11);
    for (uint32_t size : {0u, 5u, 10u}) {
        uint32_t s = size;
        EXPECT_EQ(decod_appendEventPercentString(buf.data(), &s, ev(e)), DECOD_OK);
        EXPECT_EQ(s, size);
        EXPECT_STREQ(buf.data(), "Rebuilding");
    }
    uint32_t s = 16;
    EXPECT_EQ(decod_appendEventPercentString(nullptr, &s, ev(e)), DECOD_OK);
    EXPECT_EQ(decod_appendEventPercentString(buf.data(), nullptr, ev(e)), DECOD_OK);
    EXPECT_EQ(decod_appendEventPercentString(buf.data(), &s, nullptr), DECOD_OK);
    EXPECT_EQ(s, 16u);
    EXPECT_STREQ(buf.data(), "Rebuilding");
}

}  // namespace
