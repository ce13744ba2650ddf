// Batteries (status, dates, serial number, chemistry, cell type, hold time)
// and the UPS (status records, operating status, factory date, modes, texts).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "encl_power_records.h"
#include "vzdecode.h"

namespace {

// A record on the heap at exactly its built size: a read past it shows under
// the address sanitizer.
template <class T>
struct Exact {
    vzt::Bytes bytes;
    explicit Exact(const vzt::Record& r) : bytes(r.bytes()) {}
    explicit Exact(const vzt::Bytes& b) : bytes(b) {}
    // The pointer is valid only while this object lives. A temporary passed straight into a call,
    // as in Battery(...).get(), lasts until the whole expression ends, but its pointer must not be
    // stored for later.
    const T* get() const { return reinterpret_cast<const T*>(bytes.data()); }
};
using Battery = Exact<BatteryInfo>;
using Identity = Exact<CtrlIdentityRecord>;
using Memory = Exact<CtrlMemoryRecord>;
using Ups = Exact<UpsStatus>;

const ResponseBuffer* rb(const vzt::Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }
uint32_t len(const vzt::Bytes& b) { return static_cast<uint32_t>(b.size()); }

// ---- batteries ------------------------------------------------------------

TEST(BatteryTexts, StatusWords) {
    const char* words[] = {"Charging", "Discharging", "FullyCharged", "Malfunction", "Recondition", "Shutdown"};
    // The unary plus turns the byte into an int, so a failure prints the code as a number and not
    // as a character.
    for (uint8_t code = 0; code < 6; ++code) EXPECT_STREQ(decod_getStringBatteryStatus(code), words[code]) << +code;
    EXPECT_STREQ(decod_getStringBatteryStatus(6), "Unknown");
    EXPECT_STREQ(decod_getStringBatteryStatus(255), "Unknown");
}

TEST(BatteryTexts, ManufactureDateThroughTheDateText) {
    struct Case {
        uint32_t packed;
        const char* text;
        int rc;
    };
    const Case cases[] = {
        {0x5A6E, "Mar 14, 2025", 12},
        {0xFFFF0000u | 0x5A6E, "Mar 14, 2025", 12},  // only the low 16 bits are read
        {0, "N/A", 0},
        {vzt::packed_date(5, 0, 44), "Month(0) 5, 2024", 16},
        {vzt::packed_date(1, 13, 0), "Month(13) 1, 1980", 17},
        {vzt::packed_date(31, 2, 127), "Feb 31, 2107", 12},  // shown as given, not checked
        // The ends of the packed fields, and both sides of the never-set date
        // and of the named months.
        {0xFFFFFFFFu, "Month(15) 31, 2107", 18},
        {vzt::packed_date(1, 0, 0), "Month(0) 1, 1980", 16},
        {vzt::packed_date(0, 1, 0), "Jan 0, 1980", 11},
        {vzt::packed_date(1, 12, 127), "Dec 1, 2107", 11},
    };
    for (const Case& c : cases) {
        char t[32] = "stale";
        EXPECT_EQ(decod_getStringBatteryDate(t, sizeof t, c.packed), c.rc) << std::hex << c.packed;
        EXPECT_STREQ(t, c.text) << std::hex << c.packed;
    }
    char small[12] = "stale";
    EXPECT_EQ(decod_getStringBatteryDate(small, sizeof small, 0x5A6E), -1);
    EXPECT_STREQ(small, "");
}

TEST(BatteryTexts, SerialNumberByControllerFamily) {
    char t[16] = "stale";
    // For the 0x02xx models the number is not shown. N/A is copied, and the result is the copy's
    // 0, not a length of 3; the other models here format the number and return its length.
    EXPECT_EQ(decod_getStringBatterySerialNum(t, sizeof t, 1234, Identity(vzt::ctrl_identity(0x0211)).get()), 0);
    EXPECT_STREQ(t, "N/A");
    EXPECT_EQ(decod_getStringBatterySerialNum(t, sizeof t, 1234, Identity(vzt::ctrl_identity(0x0111)).get()), 4);
    EXPECT_STREQ(t, "1234");
    EXPECT_EQ(decod_getStringBatterySerialNum(t, sizeof t, 65535, Identity(vzt::ctrl_identity(0x4000)).get()), 5);
    EXPECT_STREQ(t, "65535");
    // Too small: the empty text, by formatting (-1) or by copy (34).
    EXPECT_EQ(decod_getStringBatterySerialNum(t, 4, 1234, Identity(vzt::ctrl_identity(0x0100)).get()), -1);
    EXPECT_STREQ(t, "");
    // N/A needs four bytes with its terminator. This failure comes from the copy, so its code
    // differs from the one for formatting above.
    EXPECT_EQ(decod_getStringBatterySerialNum(t, 3, 1234, Identity(vzt::ctrl_identity(0x0200)).get()), 34);
    EXPECT_STREQ(t, "");
    // No controller record: refused, nothing written.
    std::strcpy(t, "stale");
    EXPECT_EQ(decod_getStringBatterySerialNum(t, sizeof t, 1234, nullptr), -1);
    EXPECT_STREQ(t, "stale");
}

TEST(BatteryTexts, ChemistryUpToTheLastPrintableByte) {
    struct Case {
        vzt::Bytes field;
        const char* text;
    };
    // The field is searched for its last byte in the range 0x20 to 0x7E, and the text runs from
    // the start up to that byte. With no such byte the result is N/A. In the row ending in 0x7F
    // and 0x80 neither counts as printable, so the text ends at B.
    const Case cases[] = {
        {{'L', 'I', 'O', 'N', 0, 0}, "LION"},
        {{0, 0, 0, 0, 0, 0}, "N/A"},
        {{'L', 'i', 0, 0, 0, 0}, "Li"},
        {{'L', 'i', 'P', 'o', '+', '2'}, "LiPo+2"},  // all six, no terminator in the field
        {{'N', 'i', 'M', 'H', 0xFF, 0xFF}, "NiMH"},
        {{'A', 0x01, 'B', 0, 0x7F, 0x80}, "A\x01" "B"},  // unprintable bytes before the last are kept
        {{'X', 0, 0, 0, 0, 0}, "X"},
        {{0x01, 0, 0, 0, 0, 0}, "N/A"},
        {{' ', 0, 0, 0, 0, 0}, " "},
        {{0, 'A', 'B', 0, 0, 0}, ""},  // a zero byte ends the copy early
        {{'~', 0x1F, 0, 0, 0, 0}, "~"},
    };
    for (const Case& c : cases) {
        // A fresh six-byte copy, so that for the field without a terminator a read of a seventh
        // byte leaves the block and can be caught.
        const vzt::Bytes field(c.field);
        char t[16] = "stale";
        EXPECT_EQ(decod_getStringBatteryChemistryType(t, sizeof t, field.data()), 0) << c.text;
        EXPECT_EQ(std::string(t), c.text);
    }
    const vzt::Bytes lion{'L', 'I', 'O', 'N', 0, 0};
    char t[8] = "stale";
    // LION and its terminator fill exactly five bytes. With four the copy fails and empties the
    // text.
    EXPECT_EQ(decod_getStringBatteryChemistryType(t, 5, lion.data()), 0);
    EXPECT_STREQ(t, "LION");
    EXPECT_EQ(decod_getStringBatteryChemistryType(t, 4, lion.data()), 34);
    EXPECT_STREQ(t, "");
    std::strcpy(t, "stale");
    // A size of 0, a null text or a null field is refused before anything is written, with a code
    // different from that of a text that is merely too small.
    EXPECT_EQ(decod_getStringBatteryChemistryType(t, 0, lion.data()), 22);
    EXPECT_EQ(decod_getStringBatteryChemistryType(nullptr, 8, lion.data()), 22);
    EXPECT_EQ(decod_getStringBatteryChemistryType(t, sizeof t, nullptr), 22);
    EXPECT_STREQ(t, "stale");
}

TEST(BatteryTexts, CellType) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    // The code is not the number of cells: 17 gives 1-Cell, while 1 gives Unknown. The codes next
    // to the known ones are here to show that no range is matched.
    const Case cases[] = {{2, "2-Cell"}, {4, "4-Cell"}, {17, "1-Cell"}, {0, "Unknown"}, {1, "Unknown"}, {3, "Unknown"},
                          {16, "Unknown"}, {255, "Unknown"}};
    for (const Case& c : cases) {
        char t[16] = "stale";
        EXPECT_EQ(decod_getStringBatteryCellType(t, sizeof t, Battery(vzt::battery_info(0, c.code)).get()), DECOD_OK);
        EXPECT_STREQ(t, c.text) << +c.code;
    }
    // Success whatever the copy did.
    char t[16] = "stale";
    // 2-Cell needs seven bytes. The short copy leaves an empty text, yet the result is still
    // success, so a caller cannot learn from it that the text is missing.
    EXPECT_EQ(decod_getStringBatteryCellType(t, 6, Battery(vzt::battery_info(0, 2)).get()), DECOD_OK);
    EXPECT_STREQ(t, "");
    EXPECT_EQ(decod_getStringBatteryCellType(nullptr, 0, Battery(vzt::battery_info(0, 2)).get()), DECOD_OK);
    std::strcpy(t, "stale");
    // The record is the one pointer that is checked; the null text above was accepted.
    EXPECT_EQ(decod_getStringBatteryCellType(t, sizeof t, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(t, "stale");
}

// Returns the hours for one battery, controller model and memory size. The speed matters only to
// some models, hence its default. The call is expected to succeed, and hours starts at a value
// that shows up if nothing was written.
uint32_t hold_hours(uint16_t capacity, uint16_t model, uint32_t mem, uint16_t speed = 0) {
    uint32_t hours = 0xDEAD;
    EXPECT_EQ(decod_getNumberBatteryHoldTime(&hours, Battery(vzt::battery_info(capacity)).get(),
                                             Identity(vzt::ctrl_identity(model)).get(),
                                             Memory(vzt::ctrl_memory(mem, speed)).get()),
              DECOD_OK);
    return hours;
}

// Same inputs as hold_hours, but for the text. The size is what the library is told and may be
// below 32 to force a text that does not fit; it must not exceed 32, the real size of the array.
std::string hold_text(uint16_t capacity, uint16_t model, uint32_t mem, uint32_t size = 32) {
    char t[32] = "stale";
    EXPECT_EQ(decod_getStringBatteryHoldTime(t, size, Battery(vzt::battery_info(capacity)).get(),
                                             Identity(vzt::ctrl_identity(model)).get(),
                                             Memory(vzt::ctrl_memory(mem)).get()),
              DECOD_OK);
    return t;
}

// Each divisor on both sides of every boundary of its rule. With the largest
// capacity the hours tell the divisors apart: 65535 x 72 / d.
TEST(BatteryHoldTime, DivisorBoundaries) {
    // One row is a controller model, its memory size and speed, and the divisor expected from
    // them. The hours are capacity x 72 / divisor, rounded down.
    struct Case {
        uint16_t model;
        uint32_t mem;
        uint16_t speed;
        uint32_t divisor;
    };
    // The high byte of the model picks the family: 0x01, 0x02, 0x04 and 0x40 have rules of their
    // own and the other values here give 1403 whatever the memory. In 0x01 and 0x02 the low byte
    // splits the family again between 0x10 and 0x11. Speed 667 changes the divisor only for 0x0211
    // with memory from 0x80000 up to 0xFFFFF, where it gives 1008 and not 1080.
    const Case cases[] = {
        {0x0111, 0x100000, 0, 4676},     {0x01FF, 0xFFFFFFFF, 0, 4676}, {0x0111, 0xFFFFF, 0, 2806},
        {0x0111, 0x80000, 0, 2806},      {0x0111, 0x7FFFF, 0, 1403},   {0x0111, 0, 0, 1403},
        {0x0110, 0x100000, 0, 3300},     {0x0110, 0x80000, 0, 3300},   {0x0110, 0x7FFFF, 0, 2800},
        {0x0100, 0, 667, 2800},
        {0x0210, 0x200000, 0, 1403},     {0x0200, 0, 0, 1403},
        {0x0211, 0x200000, 0, 2880},     {0x0211, 0x1FFFFF, 0, 1944},  {0x0211, 0x100000, 667, 1944},
        {0x0211, 0xFFFFF, 667, 1008},    {0x0211, 0x80000, 667, 1008}, {0x0211, 0xFFFFF, 666, 1080},
        {0x0211, 0x80000, 668, 1080},    {0x0211, 0x7FFFF, 667, 1080}, {0x02FF, 0, 0, 1080},
        {0x0400, 0x200000, 0, 2880},     {0x04FF, 0x1FFFFF, 0, 1944},  {0x0411, 0x100000, 0, 1944},
        {0x0410, 0xFFFFF, 667, 1080},    {0x0400, 0, 0, 1080},
        {0x4000, 0x80000, 0, 1569},      {0x40FF, 0x7FFFF, 0, 785},    {0x4011, 0x40000, 0, 785},
        {0x4010, 0x3FFFF, 0, 471},       {0x4000, 0, 0, 471},
        {0x0000, 0x200000, 0, 1403},     {0x0300, 0x200000, 0, 1403},  {0x4100, 0x80000, 0, 1403},
        {0x8011, 0xFFFFF, 667, 1403},    {0xFFFF, 0xFFFFFFFF, 0, 1403},
    };
    // A small capacity would hide a wrong divisor: 1403 x 72 is 36 hours for both 2800 and 2806.
    // At 65535 these two give 1685 and 1681. The product, 4718520, fits well within 32 bits.
    for (const Case& c : cases)
        EXPECT_EQ(hold_hours(65535, c.model, c.mem, c.speed), 65535u * 72u / c.divisor)
            << std::hex << "model 0x" << c.model << " mem 0x" << c.mem << std::dec << " speed " << c.speed;
}

TEST(BatteryHoldTime, HoursAndTheirText) {
    // The capacity equals the divisor here, so the factor 72 is all that remains.
    EXPECT_EQ(hold_hours(1403, 0x0111, 0x7FFFF), 72u);
    EXPECT_EQ(hold_text(1403, 0x0111, 0x7FFFF), "72 hours");
    EXPECT_EQ(hold_hours(20, 0x0111, 0), 1u);  // 1440 / 1403, rounded down
    EXPECT_EQ(hold_text(20, 0x0111, 0), "1 hour");
    // 720 / 1403 is below one hour. The text keeps the singular for 0 as well as for 1.
    EXPECT_EQ(hold_hours(10, 0x0111, 0), 0u);
    EXPECT_EQ(hold_text(10, 0x0111, 0), "0 hour");
    // 39 is the smallest capacity that reaches two hours with this divisor: 2808 / 1403, where 38
    // gives 2736 / 1403 and stays at one.
    EXPECT_EQ(hold_text(39, 0x0111, 0), "2 hours");
    EXPECT_EQ(hold_hours(0, 0x4000, 0), 0u);
    // Success whatever the formatting did.
    EXPECT_EQ(hold_text(1403, 0x0111, 0, 9), "72 hours");
    // 72 hours has eight characters, so it fits in nine bytes, while eight give an empty text and
    // not a cut one.
    EXPECT_EQ(hold_text(1403, 0x0111, 0, 8), "");
}

TEST(BatteryHoldTime, MissingPointersAreRefusedAndNothingIsWritten) {
    const Battery bat(vzt::battery_info(1403));
    const Identity id(vzt::ctrl_identity(0x0111));
    const Memory mem(vzt::ctrl_memory(0));
    uint32_t hours = 0xDEAD;
    // Each call leaves out one pointer and keeps the others valid, so that each check is tested by
    // itself; hours is looked at once, after all four.
    EXPECT_EQ(decod_getNumberBatteryHoldTime(nullptr, bat.get(), id.get(), mem.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getNumberBatteryHoldTime(&hours, nullptr, id.get(), mem.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getNumberBatteryHoldTime(&hours, bat.get(), nullptr, mem.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getNumberBatteryHoldTime(&hours, bat.get(), id.get(), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(hours, 0xDEADu);
    char t[16] = "stale";
    EXPECT_EQ(decod_getStringBatteryHoldTime(t, sizeof t, nullptr, id.get(), mem.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getStringBatteryHoldTime(t, sizeof t, bat.get(), nullptr, mem.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getStringBatteryHoldTime(t, sizeof t, bat.get(), id.get(), nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(t, "stale");
    // A null text is accepted where a null hours pointer is refused: only the three records are
    // checked here.
    EXPECT_EQ(decod_getStringBatteryHoldTime(nullptr, 16, bat.get(), id.get(), mem.get()), DECOD_OK);
}

// ---- UPS status records ---------------------------------------------------

struct Located {
    uint32_t rc;
    const UpsStatus* record;
};

// The length is passed apart from the buffer so that a test can claim fewer bytes than there are.
// The pointer starts as null, so a null in the result means that no record was handed out.
Located locate(const vzt::Bytes& b, uint32_t index, uint32_t length) {
    const UpsStatus* r = nullptr;
    const uint32_t rc = decod_locateBufferUPSStatus(rb(b), length, index, &r);
    return {rc, r};
}

uint32_t count(const vzt::Bytes& b, uint32_t length, uint32_t* n) { return decod_getBufferCountUPSStatus(rb(b), length, n); }

TEST(UpsRecords, WholeRecordsCountAndLocateByPosition) {
    struct Case {
        uint32_t data_length;
        uint32_t count;
    };
    // The count is the data length divided by 96, rounded down: 1000 bytes hold ten records and 40
    // bytes left over, which are ignored. 95 and 191 are each one byte short of another record.
    const Case cases[] = {{0, 0}, {95, 0}, {96, 1}, {191, 1}, {192, 2}, {1000, 10}};
    for (const Case& c : cases) {
        // The same filler byte everywhere: counting and locating go by position alone, and nothing
        // in a record has to be valid for it.
        const vzt::Bytes b = vzt::BufferBuilder().raw(vzt::Bytes(c.data_length, 0x5A)).build();
        uint32_t n = 99;
        EXPECT_EQ(count(b, len(b), &n), DECOD_OK) << c.data_length;
        EXPECT_EQ(n, c.count) << c.data_length;
        // The last whole record is found and the one after it is not.
        if (c.count > 0) {
            const Located last = locate(b, c.count - 1, len(b));
            EXPECT_EQ(last.rc, DECOD_OK);
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(last.record), b.data() + 64 + (c.count - 1) * 96);
        }
        EXPECT_EQ(locate(b, c.count, len(b)).rc, DECOD_ERR_NOT_FOUND) << c.data_length;
    }
    const vzt::Bytes two = vzt::ups_buffer({{}, {}});
    const Located second = locate(two, 1, len(two));
    // 64 bytes of header and one record of 96.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(second.record) - two.data(), 160);
}

TEST(UpsRecords, IndexFarBeyondTheDataIsNotFoundWithoutWrapAround) {
    const vzt::Bytes two = vzt::ups_buffer({{}, {}});
    // (index + 1) x 96 of 44739242 and 44739243 wraps around 32 bits to 32
    // and 128: a 32-bit bound would take them for records inside the data.
    for (uint32_t index : {2u, 44739242u, 44739243u, 0xFFFFFFFFu}) {
        const Located l = locate(two, index, len(two));
        EXPECT_EQ(l.rc, DECOD_ERR_NOT_FOUND) << index;
        EXPECT_EQ(l.record, nullptr) << index;
    }
}

TEST(UpsRecords, BufferChecksInTheirOrder) {
    const vzt::Bytes two = vzt::ups_buffer({{}, {}});
    const vzt::Bytes header = vzt::BufferBuilder().build();
    uint32_t n = 99;
    EXPECT_EQ(decod_getBufferCountUPSStatus(nullptr, 256, &n), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(count(header, 63, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(count(two, len(two) - 1, &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(count(two, len(two) - 1, nullptr), DECOD_ERR_BUFFER_LENGTH);  // length before the out-pointer
    EXPECT_EQ(count(two, len(two), nullptr), DECOD_ERR_NULL_POINTER);
    // None of the refused calls above has written the count.
    EXPECT_EQ(n, 99u);
    // 0xFFFFFFF0 plus the 64 header bytes wraps around to 48 in 32 bits, which would seem to fit
    // in this buffer of 160 bytes.
    const vzt::Bytes huge = vzt::BufferBuilder().data_length(0xFFFFFFF0u).raw(vzt::Bytes(96)).build();
    EXPECT_EQ(count(huge, len(huge), &n), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(count(header, 64, &n), DECOD_OK);
    EXPECT_EQ(n, 0u);

    const UpsStatus* r = nullptr;
    EXPECT_EQ(decod_locateBufferUPSStatus(nullptr, 256, 0, &r), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(locate(header, 0, 63).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(locate(two, 0, len(two) - 1).rc, DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(locate(huge, 0, len(huge)).rc, DECOD_ERR_BUFFER_LENGTH);
    // The locate keeps the same order as the count: the length first, then the out-pointer.
    EXPECT_EQ(decod_locateBufferUPSStatus(rb(two), len(two) - 1, 0, nullptr), DECOD_ERR_BUFFER_LENGTH);
    EXPECT_EQ(decod_locateBufferUPSStatus(rb(two), len(two), 0, nullptr), DECOD_ERR_NULL_POINTER);
    // A header without data is a valid buffer, so the answer is not found and not a length error.
    EXPECT_EQ(locate(header, 0, 64).rc, DECOD_ERR_NOT_FOUND);
    // A longer buffer than the data: the data decides.
    vzt::Bytes padded = vzt::ups_buffer({{}});
    // The buffer now has room for a second record, bytes 160 to 255, but the data length in the
    // header still covers only one.
    padded.resize(padded.size() + 96);
    EXPECT_EQ(locate(padded, 1, len(padded)).rc, DECOD_ERR_NOT_FOUND);
}

// ---- UPS operating status -------------------------------------------------

constexpr uint32_t kLimits = vzt::ups_limits(50, 10);  // high reading critical from 50, low up to 10
constexpr uint8_t kLimit = 20;                          // the u8 reading critical up to 20

// Returns the text after one call. It starts as prior, so a call that writes nothing can be told
// from one that empties the text. Success is expected even where the text does not fit or no word
// exists. The size may not exceed the 32 bytes of the array.
std::string op_status(const vzt::UpsFields& f, uint32_t limits = kLimits, uint8_t limit = kLimit,
                      uint32_t size = 32) {
    char t[32] = "prior";
    EXPECT_EQ(decod_getStringUPSOpStatus(t, size, Ups(vzt::ups_status(f)).get(), limits, limit), DECOD_OK);
    return t;
}

// Sets only the state and the power source. The other fields keep their defaults, whose readings
// are not critical under kLimits and kLimit; the cases that expect OK depend on that.
vzt::UpsFields ups(uint8_t state, uint8_t source) {
    vzt::UpsFields f;
    f.state = state;
    f.source = source;
    return f;
}

TEST(UpsOpStatus, StateCriticalReadingsAndPowerSource) {
    // Changes a copy of the fields and returns it, so that a case with one special reading still
    // fits in a single row.
    auto with = [](vzt::UpsFields f, auto edit) {
        edit(f);
        return f;
    };
    struct Case {
        vzt::UpsFields f;
        const char* text;
    };
    // Any one critical reading replaces the state word by Critical. The power source follows only
    // for states 1 and 3, and goes by the state itself, not by the word shown: state 2 with a
    // critical reading gives Critical alone. Each reading is tested at its limit and one step past
    // it, since the limits themselves count as critical.
    const Case cases[] = {
        {ups(1, 1), "OK, On Battery"},
        {ups(1, 0), "OK, On AC"},
        {ups(2, 1), "Error"},
        {ups(3, 0), "re-calibration, On AC"},
        {ups(3, 1), "re-calibration, On Battery"},
        {ups(0xF1, 0xFD), "OK, On Battery"},  // state bits 0-3, source bits 0-1
        {ups(1, 2), "OK"},                    // no word for source 2
        {ups(0, 0), "prior"},                 // no word for state 0: the caller's text stays
        {ups(4, 1), "prior"},
        {with(ups(1, 0), [](auto& f) { f.reading = kLimit; }), "Critical, On AC"},
        {with(ups(1, 0), [](auto& f) { f.reading = kLimit + 1; }), "OK, On AC"},
        {with(ups(1, 1), [](auto& f) { f.high_reading = 50; }), "Critical, On Battery"},
        {with(ups(1, 1), [](auto& f) { f.high_reading = 49; }), "OK, On Battery"},
        {with(ups(3, 0), [](auto& f) { f.low_reading = 10; }), "Critical, On AC"},
        {with(ups(3, 0), [](auto& f) { f.low_reading = 11; }), "re-calibration, On AC"},
        {with(ups(2, 1), [](auto& f) { f.reading = 0; }), "Critical"},
        {with(ups(0, 1), [](auto& f) { f.reading = 0; }), "Critical"},  // no source without a state word
    };
    for (const Case& c : cases)
        EXPECT_EQ(op_status(c.f), c.text) << "state " << +c.f.state << " source " << +c.f.source;
    // Bits 0-15 of the limit word are not read.
    EXPECT_EQ(op_status(ups(1, 1), vzt::ups_limits(50, 10, 0xFFFF)), "OK, On Battery");
    // A limit word of 0: any high reading (even 0) is at or above it.
    EXPECT_EQ(op_status(ups(1, 1), 0), "Critical, On Battery");
}

TEST(UpsOpStatus, TextThatDoesNotFitIsEmptyNeverCut) {
    // The text has 14 characters, so 15 bytes are just enough and 14 are one too few.
    EXPECT_EQ(op_status(ups(1, 1), kLimits, kLimit, 15), "OK, On Battery");
    EXPECT_EQ(op_status(ups(1, 1), kLimits, kLimit, 14), "");
    EXPECT_EQ(op_status(ups(2, 0), kLimits, kLimit, 5), "");
    // The status word does not fit but the power source would: the source
    // alone is not shown.
    EXPECT_EQ(op_status(ups(3, 0), kLimits, kLimit, 8), "");
    EXPECT_EQ(op_status(ups(3, 1), kLimits, kLimit, 13), "");
    vzt::UpsFields critical = ups(1, 0);
    critical.reading = 0;
    // Critical needs nine bytes, so with eight even the first word fails; the full text needs 16.
    EXPECT_EQ(op_status(critical, kLimits, kLimit, 8), "");
    EXPECT_EQ(op_status(critical, kLimits, kLimit, 16), "Critical, On AC");
    // Size 0: nothing written.
    EXPECT_EQ(op_status(ups(1, 0), kLimits, kLimit, 0), "prior");
}

TEST(UpsOpStatus, NullTextOrRecordIsRefused) {
    const Ups rec(vzt::ups_status(ups(1, 0)));
    char t[16] = "prior";
    // Unlike the battery texts for cell type and hold time, this one refuses a null text.
    EXPECT_EQ(decod_getStringUPSOpStatus(nullptr, 16, rec.get(), kLimits, kLimit), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getStringUPSOpStatus(t, sizeof t, nullptr, kLimits, kLimit), DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(t, "prior");
}

// ---- UPS factory date -----------------------------------------------------

TEST(UpsFactoryDate, RealCalendarDatesOnly) {
    struct Case {
        unsigned day, month, years;
        const char* text;
        uint32_t rc;
    };
    const Case cases[] = {
        {29, 2, 24, "Feb 29, 2024", DECOD_OK},
        {29, 2, 23, "N/A", DECOD_ERR_INVALID_DATE},
        {28, 2, 23, "Feb 28, 2023", DECOD_OK},
        {29, 2, 0, "Feb 29, 2000", DECOD_OK},
        {29, 2, 100, "Feb 29, 2100", DECOD_OK},  // every fourth year, no century rule
        {1, 1, 0, "Jan 1, 2000", DECOD_OK},
        {31, 12, 127, "Dec 31, 2127", DECOD_OK},
        {30, 4, 25, "Apr 30, 2025", DECOD_OK},
        {31, 4, 25, "N/A", DECOD_ERR_INVALID_DATE},
        {0, 3, 25, "N/A", DECOD_ERR_INVALID_DATE},
        {1, 0, 25, "N/A", DECOD_ERR_INVALID_DATE},
        {0, 0, 0, "N/A", DECOD_ERR_INVALID_DATE},
        {1, 13, 25, "N/A", DECOD_ERR_INVALID_DATE},
        {31, 15, 25, "N/A", DECOD_ERR_INVALID_DATE},
        {31, 15, 127, "N/A", DECOD_ERR_INVALID_DATE},  // every bit of the packed date set
        {31, 12, 0, "Dec 31, 2000", DECOD_OK},
    };
    for (const Case& c : cases) {
        vzt::UpsFields f;
        f.factory_date = vzt::packed_date(c.day, c.month, c.years);
        char t[32] = "stale";
        EXPECT_EQ(decod_getStringUPSFactoryDate(t, sizeof t, Ups(vzt::ups_status(f)).get()), c.rc) << c.text;
        EXPECT_STREQ(t, c.text);
    }
}

TEST(UpsFactoryDate, SmallTextAndNullPointers) {
    vzt::UpsFields f;
    f.factory_date = vzt::packed_date(29, 2, 24);
    const Ups leap(vzt::ups_status(f));
    char t[16] = "stale";
    // Twelve characters and the terminator make 13 bytes. With 12 the text is empty but the result
    // is still success, unlike the battery date, which returns -1.
    EXPECT_EQ(decod_getStringUPSFactoryDate(t, 13, leap.get()), DECOD_OK);
    EXPECT_STREQ(t, "Feb 29, 2024");
    EXPECT_EQ(decod_getStringUPSFactoryDate(t, 12, leap.get()), DECOD_OK);
    EXPECT_STREQ(t, "");
    std::strcpy(t, "stale");
    EXPECT_EQ(decod_getStringUPSFactoryDate(nullptr, 16, leap.get()), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getStringUPSFactoryDate(t, sizeof t, nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(t, "stale");
}

// ---- modes and texts ------------------------------------------------------

TEST(UpsModes, KeywordsWholeWordAnyCaseAndTheirWords) {
    // The words each parser's values show. (Which parser a row has is not
    // told by comparing function addresses: on Windows the address of a
    // DLL's function may be that of its import stub or its own.)
    const char* const detection_words[] = {"Auto", "Enable", "Disable"};
    // Only two actions exist; the null merely fills the table to three entries, and no accepted
    // row reaches it.
    const char* const action_words[] = {"None", "Shutdown subsystem", nullptr};
    struct Case {
        uint32_t (*parse)(const char*, uint8_t*);
        const char* (*show)(int8_t);
        const char* keyword;
        uint32_t rc;
        uint8_t value;
        const char* const* words;
    };
    // The keyword must match from start to end, with only its case left open: both enab and
    // enabled fail. The word shown is not always a keyword, as Shutdown subsystem is what value 1
    // displays but is refused as input. The value column means nothing in the refused rows.
    const Case cases[] = {
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "Enable", DECOD_OK, 1, detection_words},
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "AUTO", DECOD_OK, 0, detection_words},
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "disable", DECOD_OK, 2, detection_words},
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "enabled", DECOD_ERR_INVALID_KEYWORD, 0, detection_words},
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "enab", DECOD_ERR_INVALID_KEYWORD, 0, detection_words},
        {decod_setCmdlineDetectionMode, decod_getStringDetection, "", DECOD_ERR_INVALID_KEYWORD, 0, detection_words},
        {decod_setActionMode, decod_getStringAction, "none", DECOD_OK, 0, action_words},
        {decod_setActionMode, decod_getStringAction, "SHUTDOWN", DECOD_OK, 1, action_words},
        {decod_setActionMode, decod_getStringAction, "Shutdown subsystem", DECOD_ERR_INVALID_KEYWORD, 0, action_words},
        {decod_setActionMode, decod_getStringAction, "shut", DECOD_ERR_INVALID_KEYWORD, 0, action_words},
        {decod_setActionMode, decod_getStringAction, nullptr, DECOD_ERR_INVALID_KEYWORD, 0, action_words},
    };
    for (const Case& c : cases) {
        const char* keyword = c.keyword != nullptr ? c.keyword : "(null)";
        // Not a value that either parser stores, so it shows when a refused keyword has left the
        // output alone.
        uint8_t v = 0xEE;
        EXPECT_EQ(c.parse(c.keyword, &v), c.rc) << keyword;
        if (c.rc != DECOD_OK) {
            EXPECT_EQ(v, 0xEE) << keyword;
            // The value was not set, and 0xEE used as an index below would read far past the word
            // table.
            continue;
        }
        EXPECT_EQ(v, c.value) << keyword;
        EXPECT_STREQ(c.show(static_cast<int8_t>(v)), c.words[v]) << keyword;
    }
    // The keyword is a good one here, so the error can only come from the out-pointer. A null
    // keyword, in contrast, counts as an invalid keyword.
    EXPECT_EQ(decod_setCmdlineDetectionMode("auto", nullptr), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_setActionMode("none", nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(UpsTexts, CodesAndFallbacks) {
    struct Case {
        // The four functions share one signature with a signed code, which lets one table cover
        // them and also try negative codes.
        const char* (*show)(int8_t);
        int8_t code;
        const char* text;
    };
    // A code without a word gives N/A for the UPS type, detection and action, but Unknown for the
    // PSU type. For the UPS type Unknown is the word of code 0, so the two answers differ there.
    // The negative codes and 127 check that no code outside the known ones is used to pick a word.
    const Case cases[] = {
        {decod_getStringUPSType, 0, "Unknown"},           {decod_getStringUPSType, 1, "USB connect UPS"},
        {decod_getStringUPSType, 2, "SNMP connect UPS"},  {decod_getStringUPSType, 3, "Serial connect UPS"},
        {decod_getStringUPSType, 4, "N/A"},               {decod_getStringUPSType, -1, "N/A"},
        {decod_getStringUPSType, 127, "N/A"},             {decod_getStringDetection, 3, "N/A"},
        {decod_getStringDetection, -128, "N/A"},          {decod_getStringAction, 2, "N/A"},
        {decod_getStringAction, -1, "N/A"},               {decod_getStringPSUType, 0, "Unknown"},
        {decod_getStringPSUType, 1, "Single"},            {decod_getStringPSUType, 2, "Redundant"},
        {decod_getStringPSUType, 3, "RedundantGreen"},    {decod_getStringPSUType, 4, "Unknown"},
        {decod_getStringPSUType, -1, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.show(c.code), c.text) << +c.code;
}

}  // namespace
