// Enclosure seeds: information buffers of several record lengths, records
// and status buffers of several models, and threshold files.
#include <string>

#include "encl_records.h"
#include "seeds.h"

namespace {

// Builds the seeds of the targets encl_info, encl_sensors and encl_thresholds. Information buffers
// are made from three variants of one enclosure, sensor inputs from a model and a shared set of
// readings, and threshold files from literal XML. Text is turned into bytes without a terminating
// zero, so a parser has only the input's size to stop it.
vzt::Bytes text(const std::string& s) { return vzt::Bytes(s.begin(), s.end()); }

// The last four parameters are all uint8_t, so swapped counts would compile unnoticed: the order
// is fans, power supplies, temperature sensors, voltage sensors.
vzt::EnclModel model(uint8_t type, uint16_t ctrl, uint8_t fans, uint8_t psus, uint8_t temps, uint8_t volts) {
    vzt::EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    m.fans = fans;
    m.psus = psus;
    m.temp_sensors = temps;
    m.voltage_sensors = volts;
    m.extra_length = 30;
    return m;
}

// The information record (38 bytes) followed by a status buffer.
vzt::Bytes sensors_input(const vzt::EnclModel& m, const vzt::EnclReadings& r) {
    // Both parts come from the same model, so the counts in the record agree with the layout of
    // the status buffer behind it.
    return vzt::concat({vzt::encl_info(m).bytes(), vzt::encl_status(m, r)});
}

void make(std::vector<vzf::Seed>& out) {
    vzt::EnclModel a;
    a.id = 0;
    // The copies differ only in id and extra length (30, 0 and 16), so a walk that assumes one
    // fixed record length goes wrong.
    vzt::EnclModel b = a;
    b.id = 1;
    b.extra_length = 0;
    vzt::EnclModel c = a;
    c.id = 2;
    c.extra_length = 16;
    const std::vector<vzt::Record> recs = {vzt::encl_info(a), vzt::encl_info(b), vzt::encl_info(c)};
    out.push_back({"encl_info", "three_records", vzt::encl_info_buffer(recs)});
    out.push_back({"encl_info", "records_length_50", vzt::encl_info_buffer(recs, 50)});
    // Three such small records come nowhere near 100000 bytes, so the length given here points far
    // past the data.
    out.push_back({"encl_info", "records_length_beyond", vzt::encl_info_buffer(recs, 100000)});
    out.push_back({"encl_info", "fru_page", vzt::fru_page(256)});

    // The lists fit the 5 fans, 2 power supplies, 3 temperature and 5 voltage sensors of the first
    // three models. The last model has fewer of each, so r holds more readings than it has
    // sensors.
    vzt::EnclReadings r;
    r.fan_status = {0, 2, 1, 0, 0};
    r.psu_status = {0x00, 0x20};
    r.temperatures = {30, 55, 70};
    r.voltages = {0x16, 0x16, 0x50, 0x33, 0xC0};
    r.fan_speeds = {100, 0, 0xFF, 50, 200};
    out.push_back({"encl_sensors", "w0805", sensors_input(model('W', 0x0805, 5, 2, 3, 5), r)});
    out.push_back({"encl_sensors", "t0801", sensors_input(model('T', 0x0801, 5, 2, 3, 5), r)});
    out.push_back({"encl_sensors", "p0701", sensors_input(model('P', 0x0701, 5, 2, 3, 5), r)});
    out.push_back({"encl_sensors", "q0501", sensors_input(model('Q', 0x0501, 2, 1, 1, 1), r)});

    // Two warnings differ only in mft, and the critical value has none. Being a std::string, psu
    // also lets the literals around it be joined with +.
    const std::string psu =
        "<TemperatureSensor location=\"PSU 1\"><Warning mft=\"16\">61</Warning><Warning mft=\"32\">62</Warning>"
        "<Critical>70</Critical></TemperatureSensor>";
    out.push_back({"encl_thresholds", "w0805",
                   text("<?xml version=\"1.0\"?><Thresholds><Model encType=\"57\" ctrlType=\"0805\">"
                        "<CtrlTemperatureSetting><Warning min=\"60\" max=\"70\">65</Warning>"
                        "<Critical min=\"70\" max=\"80\">75</Critical></CtrlTemperatureSetting>"
                        "<TemperatureSensors><TemperatureSensor location=\"CPU\"><Warning>70</Warning>"
                        "<Critical>80</Critical></TemperatureSensor>" +
                        psu + "</TemperatureSensors></Model></Thresholds>")});
    // The first model has no ctrlType. The second one's values, 157 and 10805, merely end in the
    // 57 and 0805 used elsewhere, so comparing only part of a value would match wrongly.
    out.push_back({"encl_thresholds", "no_ctrl_type",
                   text("<T><M encType=\"57\"/><M encType=\"157\" ctrlType=\"10805\"><TemperatureSensors/></M></T>")});
    // Entity b is three times a, so it expands to 3 * 4 = 12 letters. It stands in an attribute
    // and where a number is expected.
    out.push_back({"encl_thresholds", "entity",
                   text("<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                        "<T><M encType=\"57\" ctrlType=\"0805\"><TemperatureSensors>"
                        "<TemperatureSensor location=\"&b;\"><Warning>&b;</Warning></TemperatureSensor>"
                        "</TemperatureSensors></M></T>")});
}

VZF_SEEDS(make);

}  // namespace
