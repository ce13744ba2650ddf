/*
 * Builds enclosure information, status, settings and FRU buffers, and provides a scratch directory
 * that lives as long as its object. A status block has no fixed layout: the offset helpers derive
 * each section's place from the counts in the EnclModel. The same model must therefore be used for
 * the information record and the status that goes with it.
 */
#include "encl_records.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace vzt {

Record encl_info(const EnclModel& m) {
    Record r(38);
    r.u8(0, m.fans).u8(1, m.psus).u8(2, m.slots).u8(4, m.temp_sensors).u8(7, m.extra_length);
    r.u8(8, m.voltage_sensors).u8(9, m.batteries).u8(14, m.type).u8(15, m.id);
    r.u8(16, m.controllers).u8(17, m.seps).u8(18, m.cooling_units).u8(19, m.fru_locatable);
    r.u16(28, m.ctrl).u8(32, m.variant).u8(37, m.psu_maker);
    // All fields go into the full 38 bytes first, then the block is cut or zero-extended to 8 +
    // extra_length. A length of 30 keeps all 38 bytes; a shorter one drops the fields past the
    // cut.
    Bytes b = r.bytes();
    b.resize(8 + size_t{m.extra_length}, 0);
    return Record().raw(0, b);
}

size_t encl_temperature_offset(const EnclModel& m) { return size_t{m.fans} + m.psus + m.slots + 2; }
size_t encl_voltage_offset(const EnclModel& m) { return encl_temperature_offset(m) + m.temp_sensors + 2; }
// Voltages take two bytes each, the other readings one.
size_t encl_fan_speed_offset(const EnclModel& m) { return encl_voltage_offset(m) + 2 * size_t{m.voltage_sensors}; }
size_t encl_single_offset(const EnclModel& m, int which) {
    return 2 * size_t{m.fans} + m.psus + m.slots + m.temp_sensors + m.voltage_sensors + 5 + static_cast<size_t>(which);
}
size_t encl_status_size(const EnclModel& m) {
    // Either section can end last. The singles do with up to six voltage sensors, both end
    // together at seven, and the fan speeds end last from eight on.
    return std::max(encl_fan_speed_offset(m) + m.fans, encl_single_offset(m, 5) + 1);
}

Bytes encl_status(const EnclModel& m, const EnclReadings& r, long data_size) {
    Record d(encl_status_size(m));
    for (size_t i = 0; i < r.fan_status.size(); ++i) d.u8(i, r.fan_status[i]);
    for (size_t i = 0; i < r.psu_status.size(); ++i) d.u8(m.fans + i, r.psu_status[i]);
    for (size_t i = 0; i < r.slots.size(); ++i) d.u8(size_t{m.fans} + m.psus + i, r.slots[i]);
    for (size_t i = 0; i < r.temperatures.size(); ++i) d.u8(encl_temperature_offset(m) + i, r.temperatures[i]);
    for (size_t i = 0; i < r.voltages.size(); ++i) d.u16(encl_voltage_offset(m) + 2 * i, r.voltages[i]);
    for (size_t i = 0; i < r.fan_speeds.size(); ++i) d.u8(encl_fan_speed_offset(m) + i, r.fan_speeds[i]);
    // Written last, so a single reading wins where its offset meets an earlier section; a negative
    // value leaves the byte as it is.
    for (int k = 0; k < 6; ++k)
        if (r.singles[static_cast<size_t>(k)] >= 0)
            d.u8(encl_single_offset(m, k), static_cast<uint8_t>(r.singles[static_cast<size_t>(k)]));
    Bytes data = d.bytes();
    // A negative size keeps the full block. Any other cuts or pads it, and the header's data
    // length follows, as build() counts the result.
    if (data_size >= 0) data.resize(static_cast<size_t>(data_size), 0);
    return BufferBuilder().raw(data).build();
}

Bytes encl_info_buffer(const std::vector<Record>& records, long records_length) {
    BufferBuilder b;
    for (const Record& r : records) b.record(r);
    // The default is the size of the data so far, so this has to come after the records are added.
    b.records_length(records_length >= 0 ? static_cast<uint32_t>(records_length)
                                         : static_cast<uint32_t>(b.data_size()));
    return b.build();
}

Record encl_settings(const std::array<uint8_t, 16>& pairs) {
    Record r(32);
    for (size_t i = 0; i < pairs.size(); ++i) r.u8(8 + i, pairs[i]);
    return r;
}

Bytes fru_page(uint32_t data_length, bool signature) {
    // Two bytes are the minimum so that the signature fits, even when the header announces 0 or 1.
    Record d(std::max<size_t>(data_length, 2));
    if (signature) d.u8(0, 'Q').u8(1, 'K');
    return BufferBuilder().raw(d.bytes()).data_length(data_length).build();
}

ScratchDir::ScratchDir(const std::string& prefix) {
#if defined(_WIN32)
    // No mkdtemp: a random name, taken when creating it succeeds (an
    // existing directory of that name is never reused).
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const auto p = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        std::error_code ec;
        // create_directory returns false for a directory that already exists, so the loop moves on
        // to another name. If all attempts fail, path_ stays empty.
        if (std::filesystem::create_directory(p, ec)) path_ = p;
    }
#else
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X characters inside tmpl, so the name is final only after the call.
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
#endif
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error code overload reports a failed removal through ec rather than throwing a
    // filesystem error from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::filesystem::path& p, const std::string& text) {
    // Binary mode prevents newline translation, and the temporary stream closes at the end of the
    // statement, so the text is flushed before the return.
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace vzt
