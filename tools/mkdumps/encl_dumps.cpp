// Enclosures of the sample subsystem, four models, each with its status
// dump, and a UPS status buffer.
//   - encl_info.bin: a 'T' enclosure (controller type 0x0806) with a slow,
//     an absent and an unreadable fan, temperatures at its thresholds and a
//     voltage past its range, whose thresholds examples/thres.xml gives; and
//     a 'Z' enclosure (0x0A01) with two blowers, PSUs powered off or failed,
//     a failed fan and, by the codes the manifest gives, a failed battery.
//   - encl_info_cut.bin: the same records, the second cut by recordsLength.
//   - encl_w_info.bin: a 'W' enclosure (0x0805), PSUs present and of an
//     unknown code, voltages at and past their bounds.
//   - encl_p_info.bin: a healthy 'P' enclosure (0x0701, variant 4) with its
//     settings record and FRU page; its status data runs on past its sensors.
//   - ups_status.bin: four UPSs: on AC, on battery, in error, and
//     re-calibrating with a reading at its limit and an impossible date.
//   - battery_info.bin: a battery record (capacity 1403, two cells), given
//     for both of the 'Z' enclosure's batteries.
//   - encl_failing_info.bin: a 'Z' enclosure where everything fails, with 40
//     slots: the longest summary and slot lines.
//   - encl_w_status_trailing.bin, encl_fru_trailing.bin: a status dump and a
//     FRU page with bytes after the data their headers describe.
//   - encl_status_one_byte.bin: a status dump of one data byte.
//   - encl_one_fan_info.bin: a 'Z' enclosure whose record counts one fan,
//     fewer than the type's two blowers, with one PSU: no fan is a PSU's.
// No record carries a battery's status: the inspector takes the codes from
// its command line (--battery-status).
#include "dumps.h"
#include "encl_power_records.h"
#include "encl_records.h"

namespace {

// The status buffer of the model, its data followed by `after`: the bytes a
// firmware leaves after the sensors, which no record places.
vzt::Bytes status_dump(const vzt::EnclModel& m, const vzt::EnclReadings& r, const vzt::Bytes& after = {}) {
    const vzt::Bytes full = vzt::encl_status(m, r);
    vzt::Record data;
    data.raw(0, vzt::Bytes(full.begin() + 64, full.end()));
    data.append(after);
    return vzt::BufferBuilder().record(data).build();
}

// Voltage readings in the two encodings: whole volts and hundredths, or
// volts in bits 4-15 and a fraction digit in bits 0-3.
constexpr uint16_t hundredths(unsigned v, unsigned h) { return static_cast<uint16_t>(v << 8 | h); }
constexpr uint16_t tenths(unsigned v, unsigned d) { return static_cast<uint16_t>(v << 4 | d); }

void make(std::vector<vzm::Dump>& out) {
    const vzt::EnclModel t{.fans = 5, .psus = 2, .slots = 2, .temp_sensors = 4, .voltage_sensors = 6,
                           .type = 'T', .id = 0, .ctrl = 0x0806, .psu_maker = 0x20, .controllers = 1,
                           .seps = 1, .cooling_units = 3, .fru_locatable = 1};
    vzt::EnclReadings tr;
    // The six single values lie over the fan speeds (2F + V + 5 against
    // 2V + 4 + F), so fans 0-4 turn at the counts of the first five:
    // 45 and 55 (1875 and 1534 rpm), 0 (no reading), 48 (1757 rpm, slow
    // for a PSU fan, which needs 3000) and 70 (not installed).
    tr.fan_status = {0, 0, 0, 0, 2};
    tr.psu_status = {0x00, 0x20};
    tr.slots = {1, 2};
    tr.temperatures = {38, 45, 55, 30};
    tr.voltages = {hundredths(1, 50), hundredths(4, 70), hundredths(12, 61), hundredths(3, 30), hundredths(3, 10),
                   hundredths(3, 50)};
    tr.singles = {45, 55, 0, 48, 70, 85};

    const vzt::EnclModel z{.fans = 4, .psus = 3, .slots = 0, .temp_sensors = 2, .voltage_sensors = 2,
                           .batteries = 2, .type = 'Z', .id = 1, .ctrl = 0x0A01, .controllers = 2, .seps = 1};
    vzt::EnclReadings zr;
    zr.fan_status = {0, 0, 1, 0};
    zr.psu_status = {0x01, 0x10, 0x11};
    zr.temperatures = {35, 36};
    zr.voltages = {tenths(5, 0), tenths(1, 3)};
    zr.singles = {50, 60, 5, 40, 70, 85};

    out.push_back({"encl_info.bin",
                   "encl {} --status {dumps}/encl_t_status.bin --status {dumps}/encl_z_status.bin --settings-dir "
                   "{dumps}/.. --battery-status none --battery-status 2,3 --battery {dumps}/battery_info.bin "
                   "--battery {dumps}/battery_info.bin",
                   vzt::encl_info_buffer({vzt::encl_info(t), vzt::encl_info(z)})});
    // The same records with recordsLength 50: the 'Z' record starts inside
    // the records (and is counted) but ends beyond them.
    out.push_back({"encl_info_cut.bin", "encl {} --status {dumps}/encl_t_status.bin",
                   vzt::encl_info_buffer({vzt::encl_info(t), vzt::encl_info(z)}, 50)});
    out.push_back({"encl_t_status.bin", "encl {dumps}/encl_info.bin --status {} --settings-dir {dumps}/..",
                   status_dump(t, tr)});
    out.push_back({"encl_z_status.bin",
                   "encl {dumps}/encl_info.bin --status {dumps}/encl_t_status.bin --status {} --battery-status none "
                   "--battery-status 2,3",
                   status_dump(z, zr)});
    out.push_back({"battery_info.bin",
                   "encl {dumps}/encl_info.bin --status {dumps}/encl_t_status.bin --status {dumps}/encl_z_status.bin "
                   "--battery-status none --battery-status 2,3 --battery {dumps}/battery_info.bin --battery {}",
                   vzt::battery_info(1403, 2).bytes()});

    const vzt::EnclModel w{.fans = 5, .psus = 2, .slots = 1, .temp_sensors = 5, .voltage_sensors = 5,
                           .type = 'W', .id = 0, .ctrl = 0x0805, .controllers = 1};
    vzt::EnclReadings wr;
    wr.fan_status = {0, 0, 0, 0, 2};
    wr.fan_speeds = {100, 120, 140, 160, 0};
    wr.psu_status = {0x21, 0x42};
    wr.slots = {7};
    wr.temperatures = {40, 45, 50, 60, 30};
    wr.voltages = {tenths(1, 7), 0, tenths(5, 3), tenths(3, 6), tenths(12, 0)};
    wr.singles = {50, 60, 10, 45, 70, 85};
    out.push_back({"encl_w_info.bin", "encl {} --status {dumps}/encl_w_status.bin",
                   vzt::encl_info_buffer({vzt::encl_info(w)})});
    out.push_back({"encl_w_status.bin", "encl {dumps}/encl_w_info.bin --status {}", status_dump(w, wr)});

    const vzt::EnclModel p{.fans = 6, .psus = 2, .slots = 4, .temp_sensors = 3, .voltage_sensors = 5,
                           .batteries = 1, .type = 'P', .id = 2, .ctrl = 0x0701, .variant = 4, .controllers = 1,
                           .seps = 1, .cooling_units = 2};
    vzt::EnclReadings pr;
    pr.fan_status = {0, 0, 0, 0, 0, 0};
    pr.fan_speeds = {75, 75, 75, 75, 75, 75};
    pr.psu_status = {0x00, 0x00};
    pr.slots = {1, 2, 3, 4};
    pr.temperatures = {30, 31, 32};
    pr.voltages = {tenths(5, 0), tenths(1, 0), tenths(12, 0), tenths(3, 3), tenths(1, 5)};
    pr.singles = {40, 45, 10, 42, 70, 85};
    const std::string p_args = "encl {dumps}/encl_p_info.bin --status {dumps}/encl_p_status.bin --settings "
                               "{dumps}/encl_p_settings.bin --fru {dumps}/encl_fru.bin --settings-dir {dumps}/..";
    auto with = [&](const std::string& file) {
        std::string a = p_args;
        const std::string at = "{dumps}/" + file;
        a.replace(a.find(at), at.size(), "{}");
        return a;
    };
    out.push_back({"encl_p_info.bin", with("encl_p_info.bin"), vzt::encl_info_buffer({vzt::encl_info(p)})});
    // Its status data runs on past the sensors with reserved bytes, the
    // first a 3: they are no battery's status.
    out.push_back({"encl_p_status.bin", with("encl_p_status.bin"),
                   status_dump(p, pr, vzt::Bytes{3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    out.push_back({"encl_p_settings.bin", with("encl_p_settings.bin"),
                   vzt::encl_settings({40, 50, 40, 50, 40, 50, 40, 50, 50, 60, 50, 60, 50, 60, 50, 60}).bytes()});
    out.push_back({"encl_fru.bin", with("encl_fru.bin"), vzt::fru_page(256)});

    // Everything fails: PSUs, fans, blowers, hot sensors, voltages of 0 (but
    // the first, a fraction digit of 12) and, by the codes given, batteries;
    // 40 slots.
    const vzt::EnclModel x{.fans = 6, .psus = 4, .slots = 40, .temp_sensors = 6, .voltage_sensors = 8,
                           .batteries = 2, .type = 'Z', .id = 3, .ctrl = 0x0A01, .controllers = 2, .seps = 2,
                           .cooling_units = 4};
    vzt::EnclReadings xr;
    xr.fan_status = {1, 1, 1, 1, 1, 1};
    xr.psu_status = {0x10, 0x10, 0x10, 0x10};
    for (uint8_t i = 1; i <= 40; ++i) xr.slots.push_back(i);
    xr.temperatures = {90, 90, 90, 90, 90, 90};
    xr.voltages = {tenths(5, 12)};  // 5.12 V, the only one in its range
    xr.singles = {50, 60, 5, 40, 70, 85};
    out.push_back({"encl_failing_info.bin", "encl {} --status {dumps}/encl_failing_status.bin --battery-status 3,5",
                   vzt::encl_info_buffer({vzt::encl_info(x)})});
    out.push_back({"encl_failing_status.bin",
                   "encl {dumps}/encl_failing_info.bin --status {} --battery-status 3,5", status_dump(x, xr)});

    // One fan counted where the type has two blowers, and one PSU.
    const vzt::EnclModel one{.fans = 1, .psus = 1, .slots = 0, .temp_sensors = 1, .voltage_sensors = 1,
                             .type = 'Z', .id = 4, .ctrl = 0x0A01, .controllers = 1};
    vzt::EnclReadings oner;
    oner.fan_status = {0};
    oner.psu_status = {0x01};
    oner.temperatures = {35};
    oner.voltages = {tenths(5, 0)};
    oner.singles = {50, 60, 5, 40, 70, 85};
    out.push_back({"encl_one_fan_info.bin", "encl {} --status {dumps}/encl_one_fan_status.bin",
                   vzt::encl_info_buffer({vzt::encl_info(one)})});
    out.push_back({"encl_one_fan_status.bin", "encl {dumps}/encl_one_fan_info.bin --status {}",
                   status_dump(one, oner)});

    // Bytes after the data the headers describe.
    vzt::Bytes w_data = vzt::encl_status(w, wr);
    w_data.erase(w_data.begin(), w_data.begin() + 64);
    const auto w_data_length = static_cast<uint32_t>(w_data.size());
    w_data.insert(w_data.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    out.push_back({"encl_w_status_trailing.bin", "encl {dumps}/encl_w_info.bin --status {}",
                   vzt::BufferBuilder().raw(w_data).data_length(w_data_length).build()});
    vzt::Record one_byte(1);
    out.push_back({"encl_status_one_byte.bin", "encl {dumps}/encl_w_info.bin --status {}",
                   vzt::BufferBuilder().record(one_byte).build()});
    vzt::Record fru(259);
    fru.u8(0, 'Q').u8(1, 'K');
    out.push_back({"encl_fru_trailing.bin", "encl {dumps}/encl_w_info.bin --status {dumps}/encl_w_status.bin --fru {}",
                   vzt::BufferBuilder().record(fru).data_length(256).build()});

    vzt::UpsFields on_ac;
    vzt::UpsFields on_battery;
    on_battery.source = 1;
    on_battery.factory_date = vzt::packed_date(29, 2, 24);
    vzt::UpsFields error;
    error.state = 2;
    error.source = 1;
    vzt::UpsFields calibrating;
    calibrating.state = 3;
    calibrating.reading = 20;
    calibrating.factory_date = vzt::packed_date(29, 2, 23);
    out.push_back({"ups_status.bin", "ups {} --reading-limit 20", vzt::ups_buffer({on_ac, on_battery, error, calibrating})});
}

VZM_DUMPS(make);

}  // namespace
