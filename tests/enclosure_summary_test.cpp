// The enclosure summary: PSUs, fans, blowers, temperatures, voltages and
// batteries, the texts it writes, and the healthy voltage ranges it applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enclosure_fixture.h"

namespace {

using vzt::Encl;
using vzt::EnclModel;
using vzt::EnclReadings;

struct Summary {
    uint32_t rc;
    std::string state, detail;
};

// Setting bytes 2 and 3: warning 50, critical 60.
const uint8_t kSetting[4] = {0, 0, 50, 60};

Summary summary(const Encl& e, std::vector<uint8_t> batteries = {}, uint16_t detail_size = 256,
                uint32_t state_size = 16) {
    char state[16] = "junk";
    std::vector<char> detail(detail_size ? detail_size : 1, 'x');
    detail.back() = '\0';
    const uint32_t rc = decod_getEnclosureOpStatus(e.info(), e.status(), kSetting, state, state_size, detail.data(),
                                                   detail_size, static_cast<uint8_t>(batteries.size()),
                                                   batteries.empty() ? nullptr : batteries.data());
    return {rc, state, detail.data()};
}

EnclModel model(uint8_t type, uint16_t ctrl) {
    EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    return m;
}

// A 'W' enclosure with controller 0x0805: five fans of group 0x11 (minimum
// 100), two PSUs, two temperature sensors (0 and 2: sensor 1 depends on
// the host), five voltage sensors, all healthy.
struct Healthy {
    EnclModel m = model('W', 0x0805);
    EnclReadings r;
    Healthy() {
        m.fans = 5, m.psus = 2, m.temp_sensors = 1, m.voltage_sensors = 5;
        r.fan_status.assign(5, 0);
        r.psu_status = {0, 0};
        r.temperatures = {30};
        // 1.6, 1.6, 5.0, 3.3, 12.0 in the fraction-digit encoding.
        r.voltages = {0x16, 0x16, 0x50, 0x33, 0xC0};
        r.fan_speeds.assign(5, 100);  // 6750 rpm
    }
    Encl make() const { return Encl(m, r); }
};

TEST(EnclosureSummary, EverythingOk) {
    const Summary s = summary(Healthy().make());
    EXPECT_EQ(s.rc, DECOD_OK);
    EXPECT_EQ(s.state, "OK");
    EXPECT_EQ(s.detail, "Everything is OK");
}

TEST(EnclosureSummary, Psus) {
    Healthy h;
    h.r.psu_status = {0x20, 0};
    EXPECT_EQ(summary(h.make()).state, "Degraded");
    EXPECT_EQ(summary(h.make()).detail, "1 PSU(s) degraded");
    // An empty PSU bay is normal on type 0x04 and on controller family 0x05.
    for (const auto& [type, ctrl] : {std::pair<uint8_t, uint16_t>{'W', 0x0501}, {0x04, 0x0805}}) {
        Healthy o;
        o.m.type = type, o.m.ctrl = ctrl, o.m.voltage_sensors = 0, o.m.fans = 0;
        o.r.psu_status = {0x20, 0x20};
        EXPECT_EQ(summary(o.make()).state, "OK") << int{type};
    }
    for (uint8_t code : {0x21, 0x01, 0x10, 0x11, 0x7F}) {
        h.r.psu_status = {0, code};
        EXPECT_EQ(summary(h.make()).detail, "1 PSU(s) critical") << int{code};
    }
}

TEST(EnclosureSummary, CriticalDropsTheDegradedPieces) {
    Healthy h;
    h.r.fan_status = {2, 1, 0, 0, 0};
    h.r.psu_status = {0x20, 0x10};
    h.r.temperatures = {55};
    const Summary s = summary(h.make());
    EXPECT_EQ(s.state, "Critical");
    EXPECT_EQ(s.detail, "1 PSU(s) critical; 1 fan(s) critical");
    h.r.fan_status = {2, 0, 0, 0, 0};
    h.r.psu_status = {0x20, 0};
    EXPECT_EQ(summary(h.make()).detail, "1 PSU(s) degraded; 1 fan(s) degraded; 1 temperature sensor(s) warning");
}

TEST(EnclosureSummary, FanMinimumsByGroup) {
    // 'T' of family 0x08: fans 0-1 group 0x11, fan 2 group 0x12 (600), 3-4
    // group 0x13. Speed 1350000 / (raw x 16): raw 140 is 602, raw 141 598.
    EnclModel t = model('T', 0x0801);
    t.fans = 5;
    EnclReadings r;
    r.fan_status.assign(5, 0);
    r.fan_speeds = {10, 10, 140, 20, 20};
    EXPECT_EQ(summary(Encl(t, r)).state, "OK");
    r.fan_speeds[2] = 141;
    EXPECT_EQ(summary(Encl(t, r)).detail, "1 fan(s) critical");
    // On a 'g' (one fan in each of groups 0x11 and 0x12) group 0x12 has
    // minimum 0: never critical. Its group 0x11 needs 1000.
    EnclModel g = model('g', 0x0801);
    g.fans = 2;
    r.fan_status.assign(2, 0);
    r.fan_speeds = {10, 254};
    EXPECT_EQ(summary(Encl(g, r)).state, "OK");
    r.fan_speeds = {0, 254};  // no reading: 0 rpm
    EXPECT_EQ(summary(Encl(g, r)).detail, "1 fan(s) critical");
    // An 'R' has a single group of two (three more in group 0x13 with
    // variant 4).
    EnclModel rr = model('R', 0x0801);
    rr.fans = 5;
    rr.variant = 4;
    r.fan_status.assign(5, 0);
    r.fan_speeds = {10, 10, 30, 30, 30};  // fans 2-4: 1350000 / 60 = 22500
    EXPECT_EQ(summary(Encl(rr, r)).state, "OK");
    r.fan_speeds = {10, 10, 250, 30, 30};  // fan 2: 2700, below 3000
    EXPECT_EQ(summary(Encl(rr, r)).detail, "1 fan(s) critical");
}

TEST(EnclosureSummary, FanWithoutGroupTakesTheMinimumBeforeIt) {
    // 'P' of family 0x08 has one group of two fans: fan 2 keeps group 0x11's
    // 600. Speed of fan 2: 1350000 / (200 x 2) >> 3 = 421.
    EnclModel p = model('P', 0x0801);
    p.fans = 3;
    EnclReadings r;
    r.fan_status.assign(3, 0);
    r.fan_speeds = {50, 50, 200};
    EXPECT_EQ(summary(Encl(p, r)).detail, "1 fan(s) critical");
    // Without any fan group before it, the minimum is 0: slow fans of a 'U'
    // (no groups, no blowers) are fine.
    EnclModel u = model('U', 0x0801);
    u.fans = 3;
    r.fan_speeds = {254, 254, 254};
    EXPECT_EQ(summary(Encl(u, r)).state, "OK");
}

TEST(EnclosureSummary, Blowers) {
    // A 'Q' has two blowers and no speed formula: functional blowers are
    // judged by their status alone.
    EnclModel q = model('Q', 0x0501);
    q.fans = 2;
    EnclReadings r;
    r.fan_status = {0, 0};
    EXPECT_EQ(summary(Encl(q, r)).state, "OK");
    r.fan_status = {2, 1};
    EXPECT_EQ(summary(Encl(q, r)).detail, "1 fan(s) critical; 1 blower(s) critical");
    // Blowers exist only among the fans: with one fan, the second blower's
    // entry would be the PSU's status, and is not read as a blower.
    q.fans = 1, q.psus = 1;
    r.fan_status = {0};
    r.psu_status = {0x10};
    EXPECT_EQ(summary(Encl(q, r)).detail, "1 PSU(s) critical");
    // An 'S' has a speed formula: a blower below the controller's minimum
    // (600; 1350000 / (150 x 16) = 562) is critical, the fan is not.
    EnclModel s = model('S', 0x0501);
    s.fans = 2;
    r.fan_status = {0, 0};
    r.psu_status = {};
    r.fan_speeds = {150, 10};
    EXPECT_EQ(summary(Encl(s, r)).detail, "1 blower(s) critical");
    r.fan_status = {2, 0};
    EXPECT_EQ(summary(Encl(s, r)).detail, "1 fan(s) degraded; 1 blower(s) degraded");
}

TEST(EnclosureSummary, TemperaturesAgainstTheSetting) {
    Healthy h;
    h.r.temperatures = {50};
    EXPECT_EQ(summary(h.make()).detail, "1 temperature sensor(s) warning");
    h.r.temperatures = {60};
    EXPECT_EQ(summary(h.make()).detail, "1 temperature sensor(s) critical");
    h.r.temperatures = {49};
    EXPECT_EQ(summary(h.make()).state, "OK");
    // Sensor 1 of a 'W'/0x0805 counts only when the host has a second
    // processor package, as the sensor presence says.
    h.m.temp_sensors = 2;
    h.r.temperatures = {30, 99};
    const Encl e = h.make();
    const bool present = decod_getEnclTemperatueStatus(e.info(), 1, e.status()) == 1;
    EXPECT_EQ(summary(e).state, present ? "Critical" : "OK");
}

TEST(EnclosureSummary, Batteries) {
    const Summary s = summary(Healthy().make(), {3, 5, 0, 2, 4});
    EXPECT_EQ(s.state, "Critical");
    EXPECT_EQ(s.detail, "2 battery(s) critical");
    Healthy h;
    char state[8], detail[256];
    EXPECT_EQ(decod_getEnclosureOpStatus(h.make().info(), h.make().status(), kSetting, state, 8, detail, 256, 2,
                                         nullptr),
              DECOD_ERR_NULL_POINTER);
}

TEST(EnclosureSummary, TypesWithoutSummaryShowNA) {
    for (uint8_t type : {0xC0, 0xE0, 0xE2, 0xE3, 0x7F}) {
        EnclModel m = model(type, 0x0501);
        m.fans = 3;
        EnclReadings r;
        r.fan_status = {1, 1, 1};
        const Summary s = summary(Encl(m, r));
        EXPECT_EQ(s.rc, DECOD_OK);
        EXPECT_EQ(s.state, "N/A");
        EXPECT_EQ(s.detail, "N/A");
    }
}

TEST(EnclosureSummary, DetailSizeAndRefusals) {
    const Encl e = Healthy().make();
    Summary s = summary(e, {}, 255);
    EXPECT_EQ(s.rc, DECOD_ERR_SHORT_BUFFER);
    EXPECT_EQ(s.state, "junk");
    EXPECT_EQ(s.detail, std::string(254, 'x'));
    s = summary(e, {}, 256);
    EXPECT_EQ(s.rc, DECOD_OK);
    // Every critical piece at once still fits 256 bytes.
    EnclModel m = model('Q', 0x0701);
    m.fans = 255, m.psus = 255, m.temp_sensors = 255, m.voltage_sensors = 255;
    EnclReadings r;
    r.fan_status.assign(255, 1);
    r.psu_status.assign(255, 0x10);
    r.temperatures.assign(255, 200);
    s = summary(Encl(m, r), std::vector<uint8_t>(255, 3));
    EXPECT_EQ(s.detail,
              "255 PSU(s) critical; 255 fan(s) critical; 2 blower(s) critical; 255 temperature sensor(s) critical; "
              "255 voltage sensor(s) critical; 255 battery(s) critical");
    // A state text too small for the word is left empty.
    EXPECT_EQ(summary(e, {}, 256, 2).state, "");
    char state[8] = "junk", detail[256] = "junk";
    EXPECT_EQ(decod_getEnclosureOpStatus(nullptr, e.status(), kSetting, state, 8, detail, 256, 0, nullptr),
              DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getEnclosureOpStatus(e.info(), nullptr, kSetting, state, 8, detail, 256, 0, nullptr),
              DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getEnclosureOpStatus(e.info(), e.status(), nullptr, state, 8, detail, 256, 0, nullptr),
              DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getEnclosureOpStatus(e.info(), e.status(), kSetting, state, 8, nullptr, 256, 0, nullptr),
              DECOD_ERR_NULL_POINTER);
    EXPECT_STREQ(state, "junk");
    EXPECT_STREQ(detail, "junk");
}

// The summary reads only inside the status data: entries beyond it read as
// 0 (functional, powered on and functional, 0 degrees).
TEST(EnclosureSummary, EntriesBeyondTheDataReadAsZero) {
    Healthy h;
    h.m.voltage_sensors = 0;
    h.r.voltages = {};
    h.r.psu_status = {0, 0x10};
    EXPECT_EQ(summary(h.make()).state, "Critical");
    // Cut the data before the PSU statuses: nothing is read past it.
    EXPECT_EQ(summary(Encl(h.m, h.r, 5)).state, "Critical");  // fan speeds are 0 now: below 100
    h.m.fans = 0;
    EXPECT_EQ(summary(Encl(h.m, h.r, 0)).state, "OK");
}

int critical_voltages(const std::string& detail) {
    const size_t at = detail.find(" voltage sensor(s) critical");
    if (at == std::string::npos) return 0;
    const size_t from = detail.rfind(' ', at - 1);
    return std::stoi(detail.substr(from == std::string::npos ? 0 : from + 1, at));
}

// Healthy voltage ranges: readings exactly on a bound are healthy, one step
// past it critical.
TEST(EnclosureSummary, VoltagesOnTheBoundsOfTheirRanges) {
    struct Case {
        uint8_t type;
        uint16_t ctrl;
        uint8_t index;
        uint16_t reading;
        bool healthy;
    };
    const Case cases[] = {
        // Default table, fraction-digit encoding: bits 4-15 volts, digit d
        // tenths (d < 10) or hundredths (10 to 15).
        {'Q', 0x0501, 0, 0x47, true},    {'Q', 0x0501, 0, 0x53, true},   {'Q', 0x0501, 0, 0x46, false},
        {'Q', 0x0501, 0, 0x54, false},   {'Q', 0x0501, 0, 0x5A, true},   {'Q', 0x0501, 0, 0x4F, false},
        {'Q', 0x0501, 1, 0x06, true},    {'Q', 0x0501, 1, 0x13, true},   {'Q', 0x0501, 10, 0x31, true},
        {'Q', 0x0501, 10, 0x36, false},  {'Q', 0x0501, 11, 0x33, false},
        // Table P7 (10 rows): row 5 is 11.4 - 12.6.
        {'P', 0x0701, 5, 0xB4, true},    {'P', 0x0701, 5, 0x33, false},  {'P', 0x0701, 10, 0x33, false},
        // 'Q' of family 0x07 uses the default table: row 5 is 3.1 - 3.5.
        {'Q', 0x0701, 5, 0x33, true},
        // Table 8, hundredths encoding on a 'T': 0.00 - 1.50, 11.40 - 12.60.
        {'T', 0x0801, 0, 0x0000, true},  {'T', 0x0801, 0, 0x0132, true}, {'T', 0x0801, 0, 0x0133, false},
        {'T', 0x0801, 2, 0x0B28, true},  {'T', 0x0801, 2, 0x0C3C, true}, {'T', 0x0801, 2, 0x0B27, false},
        {'T', 0x0801, 2, 0x0C3D, false}, {'T', 0x0801, 6, 0x0C00, false},
        // Table WH (5 rows): 1.55 - 1.85 (1.6 to 1.8 in tenths), 4.7 - 5.3 ...
        {'W', 0x0805, 0, 0x16, true},    {'W', 0x0805, 0, 0x18, true},   {'W', 0x0805, 0, 0x15, false},
        {'W', 0x0805, 0, 0x19, false},  {'W', 0x0805, 2, 0x47, true},
        {'W', 0x0805, 5, 0x00, false},   {'h', 0x0F0F, 4, 0xC0, true},
        // Sensor 1 reading exactly 0 V is healthy on these models only.
        {'W', 0x0805, 1, 0x00, true},    {'h', 0x0F01, 1, 0x00, true},   {'W', 0x0F01, 1, 0x00, true},
        {'Q', 0x0801, 1, 0x0000, false},  {'Q', 0x0501, 1, 0x00, false},
    };
    // The sensor's verdict shows as the difference from the same enclosure
    // with a reading no range admits (0xFFFF: 4095.15 V) in its place.
    for (const Case& c : cases) {
        EnclModel m = model(c.type, c.ctrl);
        m.voltage_sensors = static_cast<uint8_t>(c.index + 1);
        EnclReadings r;
        r.voltages.assign(c.index + 1u, 0xFFFF);
        const int all_bad = critical_voltages(summary(Encl(m, r)).detail);
        r.voltages[c.index] = c.reading;
        const int with_reading = critical_voltages(summary(Encl(m, r)).detail);
        EXPECT_EQ(with_reading == all_bad - 1, c.healthy)
            << c.type << " " << std::hex << c.ctrl << " sensor " << int{c.index} << " reading " << c.reading;
    }
}

}  // namespace
