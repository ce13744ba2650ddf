// Enclosure sensors: the status layout and its bounds, fan speeds, blowers,
// PSU fans, status words, temperature and voltage texts, FRU counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enclosure_fixture.h"

namespace {

using vzt::Encl;
using vzt::EnclModel;
using vzt::EnclReadings;

// Sets the three fields that select a model's behaviour; the counts keep the defaults of EnclModel
// until a test overrides them.
EnclModel model(uint8_t type, uint16_t ctrl = 0, uint8_t variant = 0) {
    EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    m.variant = variant;
    return m;
}

TEST(EnclosureStatus, LayoutFollowsTheCounts) {
    EnclModel m = model('P');
    // Temperatures start at 7, two bytes beyond the 2 + 2 + 1 fan, PSU and slot bytes. Three of
    // them end at 10, voltages start two bytes later at 12, and four voltages of two bytes each
    // put the fan speeds at 20.
    m.fans = 2, m.psus = 2, m.slots = 1, m.temp_sensors = 3, m.voltage_sensors = 4;
    EnclReadings r;
    r.fan_status = {1, 2};
    r.psu_status = {0x10, 0x21};
    r.slots = {7};
    r.temperatures = {30, 31, 32};
    r.voltages = {0x0C32, 0x0500, 0x0101, 0x0202};
    r.fan_speeds = {0x4B, 0x50};
    const Encl e(m, r);
    // The fixture's own offsets are checked first and fatally, since the getter results below mean
    // little if the bytes were placed elsewhere.
    ASSERT_EQ(vzt::encl_temperature_offset(m), 7u);
    ASSERT_EQ(vzt::encl_voltage_offset(m), 12u);
    ASSERT_EQ(vzt::encl_fan_speed_offset(m), 20u);
    EXPECT_EQ(decod_getEnclFanStatus(e.info(), 1, e.status()), 2);
    EXPECT_EQ(decod_getEnclPsuStatus(e.info(), 0, e.status()), 0x10);
    EXPECT_EQ(decod_getEnclPsuStatus(e.info(), 1, e.status()), 0x21);
    EXPECT_EQ(decod_getEnclSlotLocation(e.info(), 0, e.status()), 7);
    EXPECT_EQ(decod_getEnclTemperature(e.info(), 2, e.status()), 32);
    EXPECT_EQ(decod_getEnclVoltage(e.info(), 0, e.status()), 0x0C32);
    EXPECT_EQ(decod_getEnclVoltage(e.info(), 3, e.status()), 0x0202);
    EXPECT_EQ(decod_getEnclFanSpeed(e.info(), 0, e.status()), 1125u);
    // The six single values are placed with 2F and V: they begin at data
    // offset 4 + 2 + 1 + 3 + 4 + 5 = 19, inside the fan speeds.
    EXPECT_EQ(decod_getEnclTempThWarning(e.info(), e.status()), 0x02);  // high byte of voltage 3
    EXPECT_EQ(decod_getEnclTempThCritical(e.info(), e.status()), 0x4B);  // fan speed 0
    EXPECT_EQ(decod_getEnclPollInterval(e.info(), e.status()), 0x50);   // data offset 21
    // The singles now overwrite offsets 19 to 24, which include the high byte of voltage 3 and
    // both fan speeds. That is why a second enclosure is built and only the six single values are
    // checked on it.
    r.singles = {60, 70, 5, 40, 50, 55};
    const Encl s(m, r);
    EXPECT_EQ(decod_getEnclTempThWarning(s.info(), s.status()), 60);
    EXPECT_EQ(decod_getEnclTempThCritical(s.info(), s.status()), 70);
    EXPECT_EQ(decod_getEnclPollInterval(s.info(), s.status()), 5);
    EXPECT_EQ(decod_getEnclCtrlTemp(s.info(), s.status()), 40);
    EXPECT_EQ(decod_getEnclCtrlTempThWarning(s.info(), s.status()), 50);
    EXPECT_EQ(decod_getEnclCtrlTempThCritical(s.info(), s.status()), 55);
}

// The getters read only inside the status buffer's data: an index beyond it
// (or a voltage of which only one byte lies inside) reads 0.
TEST(EnclosureStatus, ReadsStopAtTheEndOfTheData) {
    // With S slots the temperature lies at 5 + S, the voltages start at 8 + S, the data ends at 11
    // + S and the single values would start at 13 + S. The temperature and voltage 0 are therefore
    // inside, while the fan speeds and single values are outside.
    EnclModel m = model('W', 0x0805);
    m.fans = 2, m.psus = 1, m.temp_sensors = 1, m.voltage_sensors = 2;
    EnclReadings r;
    r.fan_status = {1, 1};
    r.psu_status = {0x11};
    r.temperatures = {45};
    r.voltages = {0x0C32, 0x0C32};
    r.fan_speeds = {9, 9};
    // Data cut just after the low byte of voltage 1.
    const long cut = static_cast<long>(vzt::encl_voltage_offset(m) + 3);
    const Encl e(m, r, cut);
    EXPECT_EQ(decod_getEnclVoltage(e.info(), 0, e.status()), 0x0C32);
    // The low byte 0x32 is still inside the data, but half a reading must not be returned as a
    // voltage, so the answer is 0 and not 0x32.
    EXPECT_EQ(decod_getEnclVoltage(e.info(), 1, e.status()), 0);
    EXPECT_EQ(decod_getEnclFanSpeed(e.info(), 0, e.status()), 0u);
    EXPECT_EQ(decod_getEnclTempThWarning(e.info(), e.status()), 0);
    // The largest index a byte can hold must also end in 0 instead of a read far behind the
    // buffer.
    EXPECT_EQ(decod_getEnclFanStatus(e.info(), 255, e.status()), 0);
    EXPECT_EQ(decod_getEnclPsuStatus(e.info(), 200, e.status()), 0);
    // A reading before the cut is still returned, so the zeros above come from the bound and not
    // from a status rejected as a whole.
    EXPECT_EQ(decod_getEnclTemperature(e.info(), 0, e.status()), 45);
    // Null records and buffers read nothing.
    EXPECT_EQ(decod_getEnclFanStatus(e.info(), 0, nullptr), 0);
    EXPECT_EQ(decod_getEnclPsuStatus(nullptr, 0, e.status()), 0);
    EXPECT_EQ(decod_getEnclVoltage(e.info(), 0, nullptr), 0);
    EXPECT_EQ(decod_getEnclFanSpeed(nullptr, 0, e.status()), 0u);
    EXPECT_EQ(decod_getEnclCtrlTemp(e.info(), nullptr), 0);
    EXPECT_EQ(decod_getEnclTemperatueStatus(nullptr, 1, nullptr), 0);
}

// The expected speeds follow two divisions, 84375 / raw and 675000 / raw, rounded down: raw 0x4B
// is 75 and gives 1125 or 9000, and 675000 / 254 gives 2657. Type and fan index choose between
// them: 'P' changes over at fan 3, 'R' and 'S' have the second at fan 2. Types 'Q' and 0xA0 give 0
// whatever the reading.
TEST(EnclosureFans, SpeedFormulas) {
    struct Case {
        uint8_t type;
        uint8_t index;
        uint8_t raw;
        uint32_t rpm;
    };
    // The last row holds the edge readings: 0 gives 0 rather than a division by zero, and 0xFF
    // gives 0 although 675000 / 255 would be 2647. The neighbours 1 and 0xFE are ordinary
    // readings.
    const Case cases[] = {
        {'P', 0, 0x4B, 1125},  {'P', 1, 0x4B, 1125}, {'P', 2, 0x4B, 1125}, {'P', 3, 0x4B, 9000},
        {'R', 2, 0x4B, 9000},  {'S', 1, 0x4B, 1125}, {'S', 2, 0x4B, 9000}, {'T', 3, 0x4B, 1125},
        {'U', 0, 0x4B, 1125},  {'g', 5, 0x4B, 1125}, {'i', 0, 0x4B, 1125}, {0xA1, 0, 0x4B, 1125},
        {'W', 0, 0x4B, 9000},  {'h', 4, 0x4B, 9000}, {'Q', 0, 0x4B, 0},    {0xA0, 0, 0x4B, 0},
        {'P', 0, 0, 0},        {'W', 0, 0xFF, 0},    {'P', 0, 1, 84375},   {'W', 0, 0xFE, 2657},
    };
    for (const Case& c : cases) {
        EnclModel m = model(c.type);
        // Six fans make index 5, the highest in the table, a real fan. They all get the same raw
        // value, so only the choice of formula can change the result.
        m.fans = 6;
        EnclReadings r;
        r.fan_speeds.assign(6, c.raw);
        const Encl e(m, r);
        EXPECT_EQ(decod_getEnclFanSpeed(e.info(), c.index, e.status()), c.rpm) << c.type << " fan " << int{c.index};
    }
}

TEST(EnclosureFans, CountsAndBlowers) {
    for (uint8_t type : {'P', 'R', 'T', 'U', 'W', 'g', 'h', 'i'}) {
        EnclModel m = model(type, 0, 4);
        m.fans = 5;
        const Encl e(m);
        // The blower count starts at 9 so that the expected 0 must have been written by the call;
        // the loop below starts it at 0 for the same reason, as it expects 2.
        uint8_t fans = 0, blowers = 9;
        ASSERT_EQ(decod_getEnclNumFan(e.info(), &fans, &blowers), DECOD_OK);
        EXPECT_EQ(fans, 5);
        EXPECT_EQ(blowers, 0) << type;
    }
    // Each element is spelled as uint8_t because a braced list mixing characters and integers has
    // no single type to deduce.
    for (uint8_t type : {uint8_t{'Q'}, uint8_t{'S'}, uint8_t{'Z'}, uint8_t{0xC0}, uint8_t{0xA1}}) {
        const Encl e(model(type));
        uint8_t fans = 9, blowers = 0;
        ASSERT_EQ(decod_getEnclNumFan(e.info(), &fans, &blowers), DECOD_OK);
        EXPECT_EQ(blowers, 2) << type;
    }
    uint8_t n = 0;
    EXPECT_EQ(decod_getEnclNumFan(nullptr, &n, &n), DECOD_ERR_NULL_POINTER);
    const Encl e(model('P'));
    EXPECT_EQ(decod_getEnclNumFan(e.info(), &n, nullptr), DECOD_ERR_NULL_POINTER);
    // The fan id is the index itself and needs no record.
    EXPECT_EQ(decod_getEnclFanId(nullptr, 7), 7);
}

TEST(EnclosureFans, FansPerPsuAtTheRowBoundaries) {
    // Not a minimum of any row, so it shows that the call succeeded yet left the output alone.
    // Callers of this export have to set the minimum beforehand.
    constexpr uint32_t kUnwritten = 0xDEAD;
    struct Case {
        uint16_t ctrl;
        uint8_t fans;
        uint32_t minimum;
    };
    // Rows sit on both sides of each change: 0x0402 has no PSU fan, 0x0403 and 0x0406 give 2200,
    // 0x0407 gives 2600 and 0x0409 has none again. No fan usually goes with an unwritten minimum,
    // but 0x0F0E reports 0 fans and still writes 600.
    const Case cases[] = {
        {0x0402, 0, kUnwritten}, {0x0403, 1, 2200}, {0x0406, 1, 2200}, {0x0407, 1, 2600}, {0x0408, 1, 2600},
        {0x0409, 0, kUnwritten}, {0x040B, 1, 2200}, {0x040E, 1, 2200}, {0x040F, 1, 2600}, {0x0410, 1, 2600},
        {0x0411, 0, kUnwritten}, {0x0418, 1, 4100}, {0x041B, 1, 4100}, {0x041C, 0, kUnwritten},
        {0x0801, 0, kUnwritten}, {0x0803, 0, kUnwritten}, {0x0804, 1, 600}, {0x0805, 0, kUnwritten},
        {0x0806, 1, 600},        {0x0813, 1, 3000},       {0x0F0E, 0, 600}, {0x0F0F, 1, 600},
        {0x0F10, 1, 3000},       {0x0701, 1, 3000},       {0x0500, 1, 600}, {0x0900, 1, 600},
    };
    for (const Case& c : cases) {
        const Encl e(model('T', c.ctrl));
        uint8_t fans = 9;
        uint32_t minimum = kUnwritten;
        ASSERT_EQ(decod_getEnclNumFanPerPSU(e.info(), &fans, &minimum), DECOD_OK);
        EXPECT_EQ(fans, c.fans) << std::hex << c.ctrl;
        EXPECT_EQ(minimum, c.minimum) << std::hex << c.ctrl;
    }
}

TEST(EnclosureBlowers, MinimumSpeedsAtTheRowBoundaries) {
    struct Case {
        uint16_t ctrl;
        uint32_t minimum;
    };
    // Unlike the PSU fans, a controller outside the special rows still gets a minimum here:
    // 0x0402, 0x0411 and 0x041C give 600. The two tables also differ for the same controller, as
    // 0x0701 gives 1000 here and 3000 there, so a change to one does not carry over to the other.
    const Case cases[] = {
        {0x0402, 600},  {0x0403, 2200}, {0x0406, 2200}, {0x0407, 2600}, {0x0410, 2600}, {0x040B, 2200},
        {0x040E, 2200}, {0x0411, 600},  {0x0418, 4100}, {0x041B, 4100}, {0x041C, 600},  {0x0701, 1000},
        {0x0702, 1000}, {0x0703, 600},  {0x0805, 100},  {0x0F0F, 100},  {0x0F0E, 600},  {0x0804, 600},
    };
    for (const Case& c : cases) {
        const Encl e(model('Q', c.ctrl));
        uint8_t id = 0;
        uint32_t minimum = 0;
        ASSERT_EQ(decod_getEnclBlowerId(e.info(), 3, &id, &minimum), DECOD_OK);
        // The id is the index passed in, whatever the controller.
        EXPECT_EQ(id, 3);
        EXPECT_EQ(minimum, c.minimum) << std::hex << c.ctrl;
    }
    uint8_t number = 0, second = 0;
    // Works without a record: the number is the index plus one, so index 4 gives 5.
    ASSERT_EQ(decod_getEnclBlowerIndex(nullptr, 4, &number, &second), DECOD_OK);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(decod_getEnclBlowerIndex(nullptr, 4, nullptr, &second), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getEnclBlowerId(nullptr, 0, &number, nullptr), DECOD_ERR_NULL_POINTER);
}

// Returns the text up to its terminator, so "junk" means the call wrote nothing. The size may be
// smaller than the buffer to test cutting, but must not exceed its 32 bytes. DECOD_OK is expected
// for each size, 0 included.
std::string blower_location(const EnclModel& m, uint8_t index, uint32_t size = 32) {
    const Encl e(m);
    char t[32] = "junk";
    EXPECT_EQ(decod_getEnclBlowerLocation(e.info(), index, t, size), DECOD_OK);
    return t;
}

TEST(EnclosureBlowers, Locations) {
    // The two models differ in nothing but the PSU count, which decides index 4: "Unknown" with
    // one PSU and "PSU 2" with two.
    EnclModel one_psu = model('T', 0x0806);
    one_psu.psus = 1;
    EnclModel two_psus = one_psu;
    two_psus.psus = 2;
    struct Case {
        EnclModel m;
        uint8_t index;
        const char* text;
    };
    const Case cases[] = {
        {model('T', 0x0802), 3, "PSU 1"},    {model('T', 0x0802), 4, "Unknown"},
        {one_psu, 4, "Unknown"},             {two_psus, 4, "PSU 2"},
        {two_psus, 5, "Unknown"},            {model('T', 0x0813), 1, "Cooling Unit 2"},
        {model('T', 0x0801), 0, "Unknown"},  {model('Z'), 7, "PSU 3"},
        {model('_'), 8, "Unknown"},          {model('b'), 0, "Cooling Unit 1"},
        {model('e'), 8, "PSU 3"},            {model('f'), 9, "Unknown"},
        {model('g'), 1, "Cooling Unit 2"},   {model('g'), 2, "Unknown"},
        {model('i'), 2, "Cooling Unit 3"},   {model('W', 0x0805), 0, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(blower_location(c.m, c.index), c.text) << c.m.type << int{c.index};
    // Cut, never emptied; a size of 0 or a null text writes nothing.
    EXPECT_EQ(blower_location(model('b'), 0, 5), "Cool");
    // One byte has room for the terminator alone, so the text is empty but written, unlike size 0,
    // which leaves the buffer as it was.
    EXPECT_EQ(blower_location(model('b'), 0, 1), "");
    EXPECT_EQ(blower_location(model('b'), 0, 0), "junk");
    const Encl e(model('b'));
    EXPECT_EQ(decod_getEnclBlowerLocation(e.info(), 0, nullptr, 10), DECOD_ERR_NULL_POINTER);
    char t[8] = "junk";
    EXPECT_EQ(decod_getEnclBlowerLocation(nullptr, 0, t, sizeof t), DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(t, "junk");
}

TEST(EnclosureTexts, StatusWords) {
    EXPECT_STREQ(decod_getStringFanStatus(0, 0x01), "Functional");
    EXPECT_STREQ(decod_getStringFanStatus(2, 0x00), "Not Installed");
    // Fan status 3 depends on the second argument: it reads "Off" with 0x01 and 0x11, the codes
    // the PSU table below words as powered off, and "Unknown" with 0x10, which is powered on.
    EXPECT_STREQ(decod_getStringFanStatus(3, 0x01), "Off");
    EXPECT_STREQ(decod_getStringFanStatus(3, 0x11), "Off");
    EXPECT_STREQ(decod_getStringFanStatus(3, 0x10), "Unknown");
    EXPECT_STREQ(decod_getStringBlowerStatus(1), "Malfunction");
    EXPECT_STREQ(decod_getStringBlowerStatus(3), "Unknown");
    // In the first four codes the low digit tells on from off and the high digit functional from
    // malfunction. 0x20 and 0x21 do not follow that pattern, so the codes are matched as whole
    // values.
    const std::pair<uint8_t, const char*> psu[] = {
        {0x00, "Powered On and Functional"},  {0x01, "Powered Off and Functional"},
        {0x10, "Powered On and Malfunction"}, {0x11, "Powered Off and Malfunction"},
        {0x20, "Not Present"},                {0x21, "Present"},
        {0x02, "Unknown"},
    };
    for (const auto& [code, text] : psu) EXPECT_STREQ(decod_getStringPsuStatus(code), text);
    // Both thresholds are inclusive: 50 is already a warning and 60 already critical. 60 also
    // reaches the warning threshold, so the critical one has to win.
    EXPECT_STREQ(decod_getStringTemperaturStatus(49, 50, 60), "normal");
    EXPECT_STREQ(decod_getStringTemperaturStatus(50, 50, 60), "warning");
    EXPECT_STREQ(decod_getStringTemperaturStatus(60, 50, 60), "critical");
    EXPECT_EQ(decod_isSEPFromFlash(), 0);
    EXPECT_EQ(decod_isSEPVersionSupported(), 0);
}

// The export returns nothing, so the buffer is the sole evidence: "junk" means untouched and ""
// means written but empty. The size must stay within the 16 bytes of the buffer.
std::string temperature(uint8_t c, uint8_t present, uint32_t size = 16) {
    char t[16] = "junk";
    decod_getStringTemperature(t, size, c, present);
    return t;
}

std::string voltage(uint16_t reading, uint32_t size = 16) {
    char t[16] = "junk";
    decod_getStringVoltage(t, size, reading);
    return t;
}

TEST(EnclosureTexts, TemperatureAndVoltage) {
    EXPECT_EQ(temperature(25, 1), "25C/77F");
    // Fahrenheit is rounded down: 37 * 9 / 5 + 32 is 98.6 and prints as 98.
    EXPECT_EQ(temperature(37, 1), "37C/98F");
    EXPECT_EQ(temperature(255, 1), "255C/491F");
    // A reading of 0 with the sensor present is "N/A", while an absent sensor wins over any
    // reading, as the 25 two lines below shows.
    EXPECT_EQ(temperature(0, 1), "N/A");
    EXPECT_EQ(temperature(0, 0), "Not present");
    EXPECT_EQ(temperature(25, 0), "Not present");
    EXPECT_EQ(temperature(25, 1, 7), "");  // bounded: does not fit
    // The high byte holds volts and the low byte hundredths: 0x0C is 12 and 0x32 is 50. A low byte
    // of 0 drops the decimals, giving "5V", and a single digit is padded, so 0x0105 is "1.05V".
    EXPECT_EQ(voltage(0x0C32), "12.50V");
    EXPECT_EQ(voltage(0x0500), "5V");
    EXPECT_EQ(voltage(0x0105), "1.05V");
    EXPECT_EQ(voltage(0), "Not present");
    // "12.50V" needs 7 bytes with its terminator, so 6 are too few and the text is emptied, not
    // cut as blower locations are.
    EXPECT_EQ(voltage(0x0C32, 6), "");
    // A null text has no result to check; these two calls pass by returning.
    decod_getStringVoltage(nullptr, 16, 0x0C32);
    decod_getStringTemperature(nullptr, 16, 25, 1);
}

// The three texts for one sensor index, in the order the table of expected values lists them.
struct VoltageTexts {
    std::string location, type, healthy;
};
// Asks three independent exports about the same sensor. Each has its own buffer preset to "junk",
// so an export that writes nothing is not mistaken for one that writes "" or "ERR".
VoltageTexts voltage_texts(const EnclModel& m, uint8_t index) {
    const Encl e(m);
    char l[32] = "junk", t[32] = "junk", h[32] = "junk";
    decod_getStringVoltageSensorLocation(l, sizeof l, e.info(), index);
    decod_getStringVoltageSensorType(t, sizeof t, e.info(), index);
    decod_getStringVoltageHealthyThreshold(h, sizeof h, e.info(), index);
    return {l, t, h};
}

TEST(EnclosureVoltage, SensorTextsByModel) {
    struct Case {
        EnclModel m;
        uint8_t index;
        VoltageTexts texts;
    };
    // The three exports fail separately: 'W' with 0x0801 at index 6 gives "Unknown", "" and "ERR".
    // On type 'P' the variant shifts the row an index reads: with variant 2, index 5 reads row 6
    // and index 7 reads row 9, two rows being skipped, whereas with variant 0 index 7 reads row 8.
    // The end moves too, so index 9 is "ERR" for variant 2 and valid for variant 0.
    const Case cases[] = {
        {model('T'), 0, {"Controller", "1.0V", "(0.0 - 1.3) V"}},
        {model(0xA0), 7, {"PSU2", "5.0V", "(4.7 - 5.3) V"}},
        {model('g'), 8, {"ERR", "ERR", "ERR"}},
        {model('P', 0x0801), 0, {"Controller", "1.0V", "(0.6 - 1.3) V"}},
        {model('P', 0x0801), 6, {"PSU1", "5.0V", "ERR"}},
        {model('U', 0x0804), 5, {"Controller", "3.3V", "(3.1 - 3.5) V"}},
        {model('U', 0x0804), 6, {"PSU1", "5.0V", "ERR"}},
        {model('U', 0x0801), 0, {"", "", ""}},
        {model('W', 0x0805), 0, {"CPU1", "1.8V", "(1.55 - 1.85) V"}},
        {model('h', 0x0F0F), 5, {"Controller", "0V", "(0 - 0) V"}},
        {model('h', 0x0F0F), 6, {"ERR", "ERR", "ERR"}},
        {model('W', 0x0801), 0, {"", "12.0V", "(11.4 - 12.6) V"}},
        {model('W', 0x0801), 3, {"PSU 1", "12.0V", "(11.4 - 12.6) V"}},
        {model('W', 0x0801), 6, {"Unknown", "", "ERR"}},
        {model('P', 0x0701, 2), 4, {"Controller", "1.5V", "(1.4 - 1.6) V"}},
        {model('P', 0x0701, 2), 5, {"PSU1", "12.0V", "(11.4 - 12.6) V"}},        // row 6
        {model('P', 0x0701, 2), 6, {"PSU2", "12.0V", "(11.4 - 12.6) V"}},        // row 7
        {model('P', 0x0701, 2), 7, {"Mid-Plane", "5.0V", "(4.7 - 5.3) V"}},      // row 9
        {model('P', 0x0701, 2), 8, {"Mid-Plane", "3.3V", "(3.1 - 3.5) V"}},      // row 10
        {model('P', 0x0701, 2), 9, {"ERR", "ERR", "ERR"}},
        {model('P', 0x0F01, 0), 7, {"PSU3", "12.0V", "(11.4 - 12.6) V"}},        // row 8
        {model('P', 0x0701, 0), 9, {"Mid-Plane", "3.3V", "(3.1 - 3.5) V"}},
        {model('P', 0x0701, 0), 10, {"ERR", "ERR", "ERR"}},
        {model('P', 0x0801), 0, {"Controller", "1.0V", "(0.6 - 1.3) V"}},
        {model('P', 0x0501), 0, {"", "", ""}},
        {model('Q'), 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        const VoltageTexts t = voltage_texts(c.m, c.index);
        // The controller appears in decimal in failure messages, so 0x0801 shows as 2049.
        const std::string where = std::string(1, static_cast<char>(c.m.type)) + " " + std::to_string(c.m.ctrl) +
                                  " v" + std::to_string(c.m.variant) + " #" + std::to_string(c.index);
        EXPECT_EQ(t.location, c.texts.location) << where;
        EXPECT_EQ(t.type, c.texts.type) << where;
        EXPECT_EQ(t.healthy, c.texts.healthy) << where;
    }
    char t[8] = "junk";
    decod_getStringVoltageSensorLocation(t, sizeof t, nullptr, 0);
    EXPECT_STREQ(t, "junk");
    const Encl e(model('W', 0x0805));
    // "(1.55 - 1.85) V" takes 16 bytes with its terminator and the buffer has 8. It still holds
    // "junk" from the call before, so the empty result proves a write.
    decod_getStringVoltageHealthyThreshold(t, sizeof t, e.info(), 0);  // does not fit: empty
    EXPECT_STREQ(t, "");
}

TEST(EnclosureFrus, CountsByType) {
    EnclModel m = model('T');
    // Every count differs from the others, so a type that reads another type's byte is caught.
    // 0x5A checks that the locatable byte comes back whole and not reduced to a flag.
    m.controllers = 2, m.seps = 3, m.batteries = 4, m.cooling_units = 5, m.psus = 6, m.fru_locatable = 0x5A;
    m.fans = 3;  // byte 0: no count; backplanes and daughter cards read no byte at all
    const Encl e(m);
    // Indexed by FRU type 0 to 6. The last two, 1 and 0, are fixed and do not come from the model.
    const uint8_t expected[] = {2, 3, 4, 5, 6, 1, 0};
    for (uint8_t type = 0; type < 7; ++type) {
        uint8_t n = 0xEE;
        ASSERT_EQ(decod_getMaxNumOfFrus(e.info(), type, &n), DECOD_OK);
        EXPECT_EQ(n, expected[type]) << int{type};
    }
    uint8_t n = 0xEE;
    EXPECT_EQ(decod_getMaxNumOfFrus(e.info(), 7, &n), DECOD_ERR_INVALID_FRU_TYPE);
    // A rejected type leaves the output as it was.
    EXPECT_EQ(n, 0xEE);
    // The fixed counts need no record.
    EXPECT_EQ(decod_getMaxNumOfFrus(nullptr, 5, &n), DECOD_OK);
    EXPECT_EQ(n, 1);
    // Type 0 is counted from the record, so here a null record is an error, unlike for type 5
    // above.
    EXPECT_EQ(decod_getMaxNumOfFrus(nullptr, 0, &n), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getMaxNumOfFrus(e.info(), 0, nullptr), DECOD_ERR_NULL_POINTER);
    ASSERT_EQ(decod_getEnclFRULocatable(e.info(), &n), DECOD_OK);
    EXPECT_EQ(n, 0x5A);
    EXPECT_EQ(decod_getEnclFRULocatable(e.info(), nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(EnclosureTemperature, SensorPresenceOnlyForTheSecondProcessorOfTwoModels) {
    // The status is null throughout: these answers come from the model and the index alone. The
    // temporary enclosure lives until the end of its full expression, long enough for the call
    // that uses its record.
    for (const EnclModel& m : {model('W', 0x0806), model('h', 0x0F0E), model('T', 0x0805), model('P')})
        for (uint8_t i = 0; i < 4; ++i) EXPECT_EQ(decod_getEnclTemperatueStatus(Encl(m).info(), i, nullptr), 1);
    for (const EnclModel& m : {model('W', 0x0805), model('h', 0x0F0F)}) {
        const Encl e(m);
        EXPECT_EQ(decod_getEnclTemperatueStatus(e.info(), 0, nullptr), 1);
        EXPECT_EQ(decod_getEnclTemperatueStatus(e.info(), 2, nullptr), 1);
        // Index 1 is the one sensor whose presence is not fixed for these two models, so the test
        // accepts both answers and only rules out values other than 0 and 1.
        const uint8_t second = decod_getEnclTemperatueStatus(e.info(), 1, nullptr);
        EXPECT_TRUE(second == 0 || second == 1);
    }
}

}  // namespace
