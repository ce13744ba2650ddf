// Event texts: the device an event concerns, the event-specific data, the
// time stamps and the event location check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "activity_records.h"
#include "host_env.h"
#include "vzdecode.h"

namespace {

// Checks the texts made from event records and from raw time stamps. Records come from a builder,
// their bytes are viewed through ev, and the text lands in a buffer whose declared size is often
// the very thing under test. The device tests pre-fill that buffer, so a text left alone can be
// told from one that was emptied. The stamp tests put both stamp functions through the same cases
// and depend on the process-wide TZ setting, which ZoneRule changes for one test and then puts
// back.
const EventRecord* ev(const vzt::Bytes& b) { return reinterpret_cast<const EventRecord*>(b.data()); }

// The device text of an event, written over a text that holds "keep", in a
// heap block of exactly `size` bytes (5 at the least, to hold "keep").
std::string device(const vzt::Event& e, uint32_t size = 64) {
    const vzt::Bytes rec = vzt::event_record(e).bytes();  // exactly 64 bytes on the heap
    std::vector<char> text(std::max<uint32_t>(size, 5), '\0');
    std::snprintf(text.data(), text.size(), "keep");
    // The call gets the caller's size, not the block's: with size 0 the block still holds "keep",
    // which shows that nothing was written.
    decod_getStringEventDeviceId(text.data(), size, ev(rec));
    return text.data();
}

TEST(EventDevice, EveryClassAndTheRuleBoundaries) {
    struct Case {
        uint16_t cls, code, dev;
        uint8_t enc, ctrl;
        const char* text;
    };
    // Most numbers in the texts are the record's field plus 1. In class 5, devices from 6 on are
    // power supply fans, so 0xFFFF gives 65535 - 5 = 65530. Codes 0xA0 to 0xBF turn class 7 from
    // Port to Ch, and 0x10 to 0x22 turn class 14 from PSU to Sensor. Class 29 subtracts 256 with a
    // sign: 0x0102 is 258 and gives 2, while 0 gives -256. Class 39 leaves the text alone for
    // codes 0 and 9. Classes without a name print the class in hex and the device in decimal.
    const Case cases[] = {
        {1, 0, 0, 0, 0, "BAT 1 Enc 1"},
        {2, 0, 1, 2, 0, "BBU 2 Enc 3"},
        {4, 0, 9, 0, 1, "Ctrl 2"},
        {31, 0, 9, 0, 255, "Ctrl 256"},
        {5, 0, 0, 0, 0, "Fan 1 Enc 1"},
        {5, 0, 5, 3, 0, "Fan 6 Enc 4"},
        {5, 0, 6, 3, 0, "PSU 1 Fan"},
        {5, 0, 0xFFFF, 0, 0, "PSU 65530 Fan"},
        {6, 0, 0, 255, 0, "SEP 1 Enc 256"},
        {7, 0x9F, 1, 0, 0, "Port 2 Ctrl 1"},
        {7, 0xA0, 1, 0, 0, "Ch 2 Ctrl 1"},
        {7, 0xBF, 1, 0, 1, "Ch 2 Ctrl 2"},
        {7, 0xC0, 1, 0, 1, "Port 2 Ctrl 2"},
        {11, 0, 5, 0, 0, "Subsys"},
        {17, 0, 5, 0, 0, "Subsys"},
        {13, 0, 0, 0, 0, "PD 1"},
        {13, 0, 0xFFFE, 0, 0, "PD 65535"},
        {13, 0, 0xFFFF, 0, 0, "PD All"},
        {14, 0x0F, 0, 1, 0, "PSU 1 Enc 2"},
        {14, 0x10, 0, 1, 0, "Sensor 1 Enc 2"},
        {14, 0x22, 0, 1, 0, "Sensor 1 Enc 2"},
        {14, 0x23, 0, 1, 0, "PSU 1 Enc 2"},
        {16, 0, 0xFFFF, 0, 0, "PD 65536"},
        {20, 0, 0, 0, 0, "BEPort 1"},
        {24, 0, 0, 0, 0, "SW"},
        {25, 0, 0, 0, 0, "RES"},
        {26, 0, 2, 0, 0, "Blower 3 Enc 1"},
        {29, 0, 0x0102, 0, 0, "Spare 2"},
        {29, 0, 0, 0, 0, "Spare -256"},
        {29, 0, 0xFFFF, 0, 0, "Spare 65279"},
        {30, 0, 2, 0, 0, "Sensor 3 Enc 1"},
        {32, 0, 0, 0, 0, "NAS"},
        {33, 0, 0, 1, 0, "UPS 1 Enc 2"},
        {36, 0, 0, 0, 0, "Filesystem"},
        {39, 0, 3, 0, 0, "keep"},
        {39, 1, 3, 0, 0, "DA 3"},
        {39, 4, 3, 0, 0, "DA 3"},
        {39, 5, 3, 0, 0, "PD 4"},
        {39, 8, 3, 0, 0, "PD 4"},
        {39, 9, 3, 0, 0, "keep"},
        {40, 8, 3, 0, 0, "POE"},
        {40, 9, 3, 0, 0, "Port 3"},
        {40, 15, 3, 0, 0, "Port 3"},
        {40, 16, 3, 0, 0, "POE"},
        {41, 9, 3, 0, 0, "M.2 RAID 3"},
        {41, 10, 3, 0, 0, "M.2 Slot 3"},
        {41, 11, 3, 0, 0, "M.2 Slot 3"},
        {41, 12, 3, 0, 0, "M.2 RAID 3"},
        {0, 0, 3, 0, 0, "0x0-3"},
        {28, 0, 3, 0, 0, "0x1C-3"},
        {34, 0, 0, 0, 0, "0x22-0"},
        {37, 0, 0, 0, 0, "0x25-0"},
        {38, 0, 0, 0, 0, "0x26-0"},
        {42, 0, 65535, 0, 0, "0x2A-65535"},
        {0x103, 0, 7, 0, 0, "0x103-7"},  // its low byte is class 3: all 16 bits count
        {0x10D, 0, 0xFFFF, 0, 0, "0x10D-65535"},
        {0xFFFF, 0, 1, 0, 0, "0xFFFF-1"},
    };
    for (const Case& c : cases) {
        const vzt::Event e{
            .event_class = c.cls, .code = c.code, .device = c.dev, .enclosure = c.enc, .controller = c.ctrl};
        EXPECT_EQ(device(e), c.text) << "class " << c.cls << " code " << c.code << " dev " << c.dev;
    }
    // These classes print the device number as stored, without adding 1.
    for (uint16_t cls : {3, 8, 9, 18, 21, 22, 23, 35})
        EXPECT_EQ(device({.event_class = cls, .device = 7}), "LD 7") << cls;
    for (uint16_t cls : {10, 12, 15, 19, 27}) EXPECT_EQ(device({.event_class = cls, .device = 4}), "DA 4") << cls;
}

TEST(EventDevice, ExactFitAndOneByteShort) {
    // Device 5 is the last plain fan, shown as 6, and enclosure 0 is shown as 1. With the
    // terminator the text needs 12 bytes; at 11 it comes out empty, not cut off.
    const vzt::Event fan{.event_class = 5, .device = 5};  // "Fan 6 Enc 1", 11 characters
    EXPECT_EQ(device(fan, 12), "Fan 6 Enc 1");
    EXPECT_EQ(device(fan, 11), "");
    const vzt::Event all{.event_class = 13, .device = 0xFFFF};  // copied, 6 characters
    EXPECT_EQ(device(all, 7), "PD All");
    EXPECT_EQ(device(all, 6), "");
    EXPECT_EQ(device(fan, 0), "keep");  // no room at all: nothing written
}

TEST(EventDevice, NullEventLeavesTheEmptyText) {
    char text[8] = "keep";
    decod_getStringEventDeviceId(text, sizeof text, nullptr);
    EXPECT_STREQ(text, "");
    std::snprintf(text, sizeof text, "keep");
    decod_getStringEventDeviceId(text, 0, nullptr);
    EXPECT_STREQ(text, "keep");
    // A null text has nothing to compare afterwards; these two calls pass by returning, with and
    // without an event.
    decod_getStringEventDeviceId(nullptr, 8, nullptr);
    const vzt::Bytes rec = vzt::event_record({.event_class = 3}).bytes();
    decod_getStringEventDeviceId(nullptr, 8, ev(rec));
}

TEST(EventSpecificData, HexInFourGroups) {
    vzt::Bytes data(32);
    // The product is cut to 8 bits, so byte 29 (261) becomes 05 and byte 30 (270) becomes 0E.
    // Values below 0x10 show that leading zeros are kept.
    for (size_t i = 0; i < 32; ++i) data[i] = static_cast<uint8_t>(i == 31 ? 0xAB : i * 9);
    const vzt::Bytes rec = vzt::event_record({.event_class = 3, .specific = data}).bytes();
    const std::string expected = "0009121B242D363F 48515A636C757E87 9099A2ABB4BDC6CF D8E1EAF3FC050EAB";
    // 32 bytes make 64 digits, and 3 spaces part the four groups. The function still asks for 73
    // bytes, more than the 68 this text fills with its terminator.
    ASSERT_EQ(expected.size(), 67u);
    std::vector<char> text(73, '#');  // the least size it takes, on the heap
    EXPECT_EQ(decod_getStrEventSpecificData(text.data(), 73, ev(rec)), DECOD_OK);
    EXPECT_EQ(std::string(text.data()), expected);

    std::vector<char> small(72, '#');
    EXPECT_EQ(decod_getStrEventSpecificData(small.data(), 72, ev(rec)), DECOD_ERR_SHORT_BUFFER);
    EXPECT_EQ(small[0], '#');
    EXPECT_EQ(decod_getStrEventSpecificData(small.data(), 0, ev(rec)), DECOD_ERR_SHORT_BUFFER);
    EXPECT_EQ(decod_getStrEventSpecificData(nullptr, 100, ev(rec)), DECOD_ERR_FAILURE);
    EXPECT_EQ(decod_getStrEventSpecificData(nullptr, 72, ev(rec)), DECOD_ERR_FAILURE);  // null text decides first
    EXPECT_EQ(decod_getStrEventSpecificData(text.data(), 73, nullptr), DECOD_ERR_FAILURE);
    // A null event also wins over a size that is too small, so both null checks come before the
    // size check.
    EXPECT_EQ(decod_getStrEventSpecificData(small.data(), 10, nullptr), DECOD_ERR_FAILURE);
    EXPECT_EQ(small[0], '#');
}

TEST(EventLocation, OneTwoAndFourOnly) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int code = 0; code < 256; ++code) {
        const bool accepted = code == 1 || code == 2 || code == 4;
        EXPECT_EQ(decod_validateEventLocation(static_cast<uint8_t>(code)),
                  accepted ? DECOD_OK : DECOD_ERR_INVALID_EVENT_LOCATION)
            << code;
    }
}

using Stamp = uint32_t (*)(char*, uint32_t, uint32_t);
const Stamp kStamps[] = {decod_getStringEventTimeStamp, decod_getStringEventLocalTimeStamp};

// The tests run with TZ=UTC.
TEST(EventStamp, UnsignedStampsInLocalTime) {
    struct Case {
        uint32_t stamp;
        const char* text;
    };
    const Case cases[] = {
        {0, "Jan 1, 1970 00:00:00"},
        {1709802303, "Mar 7, 2024 09:05:03"},
        {0x7FFFFFFFu, "Jan 19, 2038 03:14:07"},
        {0x80000000u, "Jan 19, 2038 03:14:08"},  // 2^31: not a negative stamp
        {0xFFFFFFFFu, "Feb 7, 2106 06:28:15"},   // 2^32 - 1
    };
    for (Stamp f : kStamps)
        for (const Case& c : cases) {
            char text[64] = "x";
            EXPECT_EQ(f(text, sizeof text, c.stamp), DECOD_OK) << c.stamp;
            EXPECT_STREQ(text, c.text) << c.stamp;
        }
    for (Stamp f : kStamps) {
        char text[21];
        EXPECT_EQ(f(text, 21, 0), DECOD_OK);
        EXPECT_STREQ(text, "Jan 1, 1970 00:00:00");
        EXPECT_EQ(f(text, 20, 0), DECOD_OK);  // did not fit: empty, still DECOD_OK
        EXPECT_STREQ(text, "");
        EXPECT_EQ(f(nullptr, 20, 0), DECOD_OK);
    }
}

// Sets TZ for the life of the object and restores it after.
class ZoneRule {
public:
    explicit ZoneRule(const char* tz) {
        // The old value is copied before TZ is overwritten, since the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv("TZ")) old_ = old;
        vzt::set_env("TZ", tz);
        // The C library keeps the zone rules it has read, so each change of TZ is followed by a
        // reread.
        vzt::reread_time_zone();
    }
    ~ZoneRule() {
        vzt::set_env("TZ", old_ ? old_->c_str() : nullptr);
        vzt::reread_time_zone();
    }

private:
    // Empty when TZ was not set at all, which is different from TZ set to an empty string.
    std::optional<std::string> old_;
};

TEST(EventStamp, HostTimeZone) {
    // The named object keeps the zone in force until the test ends. The rule is 5 hours behind
    // UTC, so 09:05:03 becomes 04:05:03; in July it is 4 hours behind, so 09:46:40 becomes
    // 05:46:40.
    const ZoneRule est("EST5EDT");  // a POSIX rule: no zone data needed
    for (Stamp f : kStamps) {
        char text[64];
        EXPECT_EQ(f(text, sizeof text, 1709802303), DECOD_OK);
        EXPECT_STREQ(text, "Mar 7, 2024 04:05:03");
        EXPECT_EQ(f(text, sizeof text, 1720000000), DECOD_OK);  // summer time
        EXPECT_STREQ(text, "Jul 3, 2024 05:46:40");
    }
}

}  // namespace
