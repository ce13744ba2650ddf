// Enclosure records as the firmware lays them out: the enclosure
// information record, the status buffer sized by its counts, the
// information buffer of such records, the settings record and the FRU page.
// For tests, sample dumps and fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "buffer_builder.h"

namespace vzt {

struct EnclModel {
    uint8_t fans = 0, psus = 0, slots = 0, temp_sensors = 0, voltage_sensors = 0, batteries = 0;
    uint8_t type = 'P';
    uint8_t id = 0;
    uint16_t ctrl = 0;
    uint8_t variant = 0;
    uint8_t psu_maker = 0;  // written as is at offset 37
    uint8_t controllers = 0, seps = 0, cooling_units = 0, fru_locatable = 0;
    uint8_t extra_length = 32;  // the record is 8 + extra_length bytes
};

// The information record: 8 + extra_length bytes (fields beyond the record's
// end are not written).
Record encl_info(const EnclModel& m);

// Status buffer contents; arrays shorter than their counts leave zeros.
// The six single values (warning and critical thresholds, poll interval,
// controller temperature and its two thresholds) are written last, so where
// they overlap the voltages or fan speeds they win; -1 leaves a byte alone.
struct EnclReadings {
    std::vector<uint8_t> fan_status, psu_status, slots, temperatures;
    std::vector<uint16_t> voltages;
    std::vector<uint8_t> fan_speeds;
    std::array<int, 6> singles = {-1, -1, -1, -1, -1, -1};
};

// Data offsets of the layout, from the model's counts.
size_t encl_temperature_offset(const EnclModel& m);
size_t encl_voltage_offset(const EnclModel& m);
size_t encl_fan_speed_offset(const EnclModel& m);
size_t encl_single_offset(const EnclModel& m, int which);
// Bytes the layout takes: the arrays and the six single values.
size_t encl_status_size(const EnclModel& m);

// A status buffer of the model's full layout, or of `data_size` bytes of
// data when given (cut or padded with zeros).
Bytes encl_status(const EnclModel& m, const EnclReadings& r, long data_size = -1);

// An enclosure information buffer holding the records back to back;
// recordsLength is their total size unless given.
Bytes encl_info_buffer(const std::vector<Record>& records, long records_length = -1);

// A settings record whose threshold pairs (bytes 8 to 23) hold `pairs`.
Record encl_settings(const std::array<uint8_t, 16>& pairs);

// A FRU page buffer: signature "QK" and `data_length` data bytes.
Bytes fru_page(uint32_t data_length, bool signature = true);

// A fresh directory under the system's temporary directory (threshold
// files, fake CPU topologies), removed with everything in it at the end of
// its scope; empty() when it could not be made.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Writes text into the file at p (created or replaced).
    static void write(const std::filesystem::path& p, const std::string& text);

private:
    std::filesystem::path path_;
};

}  // namespace vzt
