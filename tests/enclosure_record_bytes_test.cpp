// Every export that takes an enclosure information record, given a record
// of exactly as many bytes as its documentation says it reads, in a heap
// block of its own, so that a read past them is caught under
// AddressSanitizer; the answers are those of the full record. A record
// occupies 8 + extraLength bytes, and short records end before the later
// fields.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "enclosure_fixture.h"
#include "host_env.h"

namespace {

using vzt::Bytes;
using vzt::EnclModel;
using vzt::Exact;

// Puts a comma after every value, the last one too, so text appended to the result stays apart
// from the numbers: join({0, 4, 1}) gives "0,4,1,". The widening to long long makes a uint8_t
// print as a number, not as a character.
std::string join(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values) s += std::to_string(v) + ",";
    return s;
}

using Call = std::string (*)(const EnclInfo*, const EnclStatus*, uint8_t index);

// Returns the code and every output as one string, so a full and a cut record are compared with a
// single string comparison. The outputs start from fixed values, which keeps the result the same
// for both runs even where the call writes nothing; the "x" tells an untouched text from an
// emptied one.
std::string location2(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    char text[40] = "x";
    uint8_t w = 0, c = 0;
    const uint32_t rc = decod_getEnclTempSensorLocation2(r, text, sizeof text, i, &w, &c);
    return join({rc, w, c}) + text;
}
std::string location(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    char text[40] = "x";
    uint8_t t = 0;
    const uint32_t rc = decod_getEnclTempSensorLocation(r, text, sizeof text, i, &t);
    return join({rc, t}) + text;
}
std::string temp_sensors(const EnclInfo* r, const EnclStatus*, uint8_t) {
    uint8_t n = 0;
    const uint32_t rc = decod_getEnclNumTempSensor(r, &n);
    return join({rc, n});
}
std::string setting_range(const EnclInfo* r, const EnclStatus*, uint8_t) {
    TempSettingRange t{};
    const uint32_t rc = decod_getEnclTemperatureSettingRange(r, &t);
    return join({rc, t.warning_low, t.warning_high, t.critical_low, t.critical_high});
}
// The FRU type is a template argument because a Call has no parameter for it; each instantiation
// is a plain function that fits the table. The 0xEE start keeps an unwritten count apart from a
// count of 0.
template <uint8_t kType>
std::string frus(const EnclInfo* r, const EnclStatus*, uint8_t) {
    uint8_t n = 0xEE;
    const uint32_t rc = decod_getMaxNumOfFrus(r, kType, &n);
    return join({rc, n});
}
std::string fru_locatable(const EnclInfo* r, const EnclStatus*, uint8_t) {
    uint8_t f = 0;
    const uint32_t rc = decod_getEnclFRULocatable(r, &f);
    return join({rc, f});
}
std::string fans(const EnclInfo* r, const EnclStatus*, uint8_t) {
    uint8_t f = 0, b = 0;
    const uint32_t rc = decod_getEnclNumFan(r, &f, &b);
    return join({rc, f, b});
}
std::string fans_per_psu(const EnclInfo* r, const EnclStatus*, uint8_t) {
    uint8_t f = 0;
    // A call may leave the minimum unwritten; starting from 7 shows that case as distinct from a
    // written 0.
    uint32_t minimum = 7;
    const uint32_t rc = decod_getEnclNumFanPerPSU(r, &f, &minimum);
    return join({rc, f, minimum});
}
std::string blower_index(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    uint8_t n = 0, second = 0;
    const uint32_t rc = decod_getEnclBlowerIndex(r, i, &n, &second);
    return join({rc, n, second});
}
std::string blower_id(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    uint8_t id = 0;
    uint32_t minimum = 0;
    const uint32_t rc = decod_getEnclBlowerId(r, i, &id, &minimum);
    return join({rc, id, minimum});
}
std::string blower_location(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    char text[40] = "x";
    const uint32_t rc = decod_getEnclBlowerLocation(r, i, text, sizeof text);
    return join({rc}) + text;
}
// Wraps any getter that returns one byte and has no result code. The getter is a template
// argument, so no state is captured and the instantiation converts to a Call.
template <uint8_t (*kGet)(const EnclInfo*, uint8_t, const EnclStatus*)>
std::string indexed_byte(const EnclInfo* r, const EnclStatus* s, uint8_t i) {
    return join({kGet(r, i, s)});
}
template <uint8_t (*kGet)(const EnclInfo*, const EnclStatus*)>
std::string single(const EnclInfo* r, const EnclStatus* s, uint8_t) {
    return join({kGet(r, s)});
}
// Speeds do not fit in one byte, so this getter does not match the signature indexed_byte takes
// and needs a wrapper of its own; the same holds for the voltage below.
std::string fan_speed(const EnclInfo* r, const EnclStatus* s, uint8_t i) {
    return join({decod_getEnclFanSpeed(r, i, s)});
}
std::string voltage(const EnclInfo* r, const EnclStatus* s, uint8_t i) {
    return join({decod_getEnclVoltage(r, i, s)});
}
// These exports return nothing, so the text alone is the answer. The "x" remains visible if the
// call writes nothing.
template <void (*kText)(char*, uint32_t, const EnclInfo*, uint8_t)>
std::string voltage_text(const EnclInfo* r, const EnclStatus*, uint8_t i) {
    char text[40] = "x";
    kText(text, sizeof text, r, i);
    return text;
}
// The index varies the other inputs: over 0 to 11 the last setting byte runs from 50 to 61 and the
// argument before the batteries cycles through 0, 1, 2. Both runs of one index get identical
// inputs, so a difference can only come from the record.
std::string summary(const EnclInfo* r, const EnclStatus* s, uint8_t i) {
    const uint8_t setting[4] = {0, 0, 40, static_cast<uint8_t>(50 + i)};
    const uint8_t batteries[2] = {0, 3};
    char state[16] = "x", detail[256] = "x";
    const uint32_t rc = decod_getEnclosureOpStatus(r, s, setting, state, sizeof state, detail, sizeof detail,
                                                   static_cast<uint8_t>(i % 3), batteries);
    // The bar keeps the two texts apart; without it "ab" with "c" and "a" with "bc" would compare
    // equal.
    return join({rc}) + state + "|" + detail;
}
// Sixteen different values, 10 to 25, so a threshold taken from the wrong position changes the
// answer.
vzt::Record settings_record() {
    std::array<uint8_t, 16> pairs{};
    for (size_t k = 0; k < pairs.size(); ++k) pairs[k] = static_cast<uint8_t>(10 + k);
    return vzt::encl_settings(pairs);
}
std::string get_setting(const EnclInfo* r, const EnclStatus*, uint8_t) {
    const Exact settings(settings_record());
    // The presets 1 to 4 lie below every value in the settings record, so a threshold left
    // unwritten cannot pass for a copied one.
    EnclTempSetting t = {{1, 2, 3, 4}};
    const uint32_t rc = decod_getEnclSetting(&t, reinterpret_cast<const EnclSettings*>(settings.data()), r);
    return join({rc, t.thresholds[0], t.thresholds[1], t.thresholds[2], t.thresholds[3]});
}
// The answer here is the changed settings record, not an output argument. The record is built
// afresh on each call, since the bytes written for one info record would otherwise still be there
// for the next.
std::string set_setting(const EnclInfo* r, const EnclStatus*, uint8_t) {
    const Exact settings(settings_record());
    // 41 to 44 lie outside the 10 to 25 already in the record, so each byte the call replaces
    // stands out.
    const EnclTempSetting t = {{41, 42, 43, 44}};
    const uint32_t rc = decod_setEnclSetting(&t, reinterpret_cast<EnclSettings*>(settings.data()), r);
    const uint8_t* b = settings.data();
    // Takes the sixteen bytes at offsets 8 to 23 as an iterator range, which keeps zero bytes that
    // a C string would stop at.
    return join({rc}) + std::string(b + 8, b + 24);
}

// One row of the table: the name appears in failure messages, the byte count is the length of the
// cut record, and the call turns the export's answers into a string. The count must not exceed 38,
// the size of the full record it is cut from.
struct Reader {
    const char* name;
    uint32_t bytes;  // as the header states it
    Call call;
};
// Counts run from the start of the record, so 5 covers offsets 0 to 4. A count of 0 says the
// export never touches the record: it then gets an empty block. An export that starts to read a
// later field needs its count raised here along with its documentation.
const Reader kReaders[] = {
    {"decod_getEnclTempSensorLocation2", 38, location2},
    {"decod_getEnclTempSensorLocation", 33, location},
    {"decod_getEnclNumTempSensor", 5, temp_sensors},
    {"decod_getEnclTemperatureSettingRange", 30, setting_range},
    {"decod_getMaxNumOfFrus controller", 17, frus<VZ_FRU_CONTROLLER>},
    {"decod_getMaxNumOfFrus SEP", 18, frus<VZ_FRU_SEP>},
    {"decod_getMaxNumOfFrus battery", 10, frus<VZ_FRU_BATTERY>},
    {"decod_getMaxNumOfFrus cooling unit", 19, frus<VZ_FRU_COOLING_UNIT>},
    {"decod_getMaxNumOfFrus PSU", 2, frus<VZ_FRU_PSU>},
    {"decod_getMaxNumOfFrus backplane", 0, frus<VZ_FRU_BACKPLANE>},
    {"decod_getMaxNumOfFrus daughter card", 0, frus<VZ_FRU_DAUGHTER_CARD>},
    {"decod_getEnclFRULocatable", 20, fru_locatable},
    {"decod_getEnclNumFan", 15, fans},
    {"decod_getEnclNumFanPerPSU", 30, fans_per_psu},
    {"decod_getEnclFanId", 0, [](const EnclInfo* r, const EnclStatus*, uint8_t i) {
         // This export takes neither a status nor outputs, so a lambda without captures adapts it
         // to Call.
         return join({decod_getEnclFanId(r, i)});
     }},
    {"decod_getEnclFanStatus", 0, indexed_byte<decod_getEnclFanStatus>},
    {"decod_getEnclFanSpeed", 15, fan_speed},
    {"decod_getEnclBlowerIndex", 0, blower_index},
    {"decod_getEnclBlowerId", 30, blower_id},
    {"decod_getEnclBlowerLocation", 30, blower_location},
    {"decod_getEnclPsuStatus", 9, indexed_byte<decod_getEnclPsuStatus>},
    {"decod_getEnclSlotLocation", 9, indexed_byte<decod_getEnclSlotLocation>},
    {"decod_getEnclTemperature", 9, indexed_byte<decod_getEnclTemperature>},
    {"decod_getEnclTemperatueStatus", 30, indexed_byte<decod_getEnclTemperatueStatus>},
    {"decod_getEnclTempThWarning", 9, single<decod_getEnclTempThWarning>},
    {"decod_getEnclTempThCritical", 9, single<decod_getEnclTempThCritical>},
    {"decod_getEnclPollInterval", 9, single<decod_getEnclPollInterval>},
    {"decod_getEnclCtrlTemp", 9, single<decod_getEnclCtrlTemp>},
    {"decod_getEnclCtrlTempThWarning", 9, single<decod_getEnclCtrlTempThWarning>},
    {"decod_getEnclCtrlTempThCritical", 9, single<decod_getEnclCtrlTempThCritical>},
    {"decod_getEnclVoltage", 9, voltage},
    {"decod_getStringVoltageSensorLocation", 33, voltage_text<decod_getStringVoltageSensorLocation>},
    {"decod_getStringVoltageSensorType", 33, voltage_text<decod_getStringVoltageSensorType>},
    {"decod_getStringVoltageHealthyThreshold", 33, voltage_text<decod_getStringVoltageHealthyThreshold>},
    {"decod_getEnclosureOpStatus", 33, summary},
    {"decod_getEnclSetting", 30, get_setting},
    {"decod_setEnclSetting", 30, set_setting},
};

// Models across the rows of the per-model tables: enclosure types with
// controller types of each family, model variants 0, 2 and 4, one or two
// PSUs, and every field of the record set.
std::vector<EnclModel> models() {
    const uint8_t types[] = {'P', 'Q', 'R', 'S', 'T', 'U', 'W', 'Z', 'b', 'e', 'g', 'h', 'i',
                             0xA0, 0xA1, 0x04, 0x07, 0x08, 0x20, 0xC0, 0xE3, 0x7F};
    const uint16_t ctrls[] = {0x0403, 0x0407, 0x0418, 0x0501, 0x0701, 0x0703, 0x0801, 0x0802,
                              0x0805, 0x0806, 0x0813, 0x0901, 0x0A01, 0x0B01, 0x0F0E, 0x0F0F};
    std::vector<EnclModel> out;
    // Counts across both loops, not per type, so the varied fields do not start over with each
    // type.
    unsigned k = 0;
    for (uint8_t type : types)
        for (uint16_t ctrl : ctrls) {
            EnclModel m;
            m.type = type;
            m.ctrl = ctrl;
            // The variant repeats every 3 models and the PSU count every 2. With 16 controllers
            // per type, a controller gets a different variant on the next type but keeps its PSU
            // count: 0x0805, at position 8, has one PSU throughout and 0x0806 has two.
            m.variant = static_cast<uint8_t>(2 * (k % 3));
            m.psus = static_cast<uint8_t>(1 + k % 2);
            m.fans = 6, m.slots = 2, m.temp_sensors = 4, m.voltage_sensors = 6, m.batteries = 3;
            m.controllers = 2, m.seps = 1, m.cooling_units = 4, m.fru_locatable = 1;
            // Gives 0x05, 0x15 and 0x25, in step with variants 0, 2 and 4.
            m.psu_maker = static_cast<uint8_t>(0x10 * (k % 3) + 5);
            out.push_back(m);
            ++k;
        }
    return out;
}

// The list sizes match the counts set in models(), with two PSU entries to serve the larger PSU
// count. The singles all differ, so a getter that reads its neighbour's byte is noticed. Raw
// speeds 0 and 0xFF are included as edge values.
vzt::EnclReadings readings() {
    vzt::EnclReadings r;
    r.fan_status = {0, 2, 0, 1, 0, 0};
    r.psu_status = {0x00, 0x20};
    r.slots = {3, 4};
    r.temperatures = {45, 60, 30, 20};
    r.voltages = {0x0C32, 0x0500, 0x0321, 0x0C00, 0x0140, 0x0000};
    r.fan_speeds = {50, 0, 0xFF, 120, 7, 200};
    r.singles = {41, 42, 43, 44, 45, 46};
    return r;
}

// A threshold file whose PSU sensor is chosen by the maker, so the maker
// changes the answer of the file-driven location.
class RecordBytes : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the exports are not compared
    // without the threshold file in place.
    void SetUp() override {
        ASSERT_FALSE(scratch_.empty());
        vzt::ScratchDir::write(scratch_.path() / "thres.xml",
                               "<T><M encType=\"57\" ctrlType=\"0805\"><TemperatureSensors>"
                               "<TemperatureSensor location=\"PSU 1\"><Warning mft=\"16\">61</Warning>"
                               "<Warning mft=\"32\">62</Warning></TemperatureSensor>"
                               "</TemperatureSensors></M></T>");
        ASSERT_TRUE(vzt::set_env("VZ_AGENT_SETTING_PATH", scratch_.path().string().c_str()));
    }
    // The environment belongs to the process and outlives the fixture; without this call later
    // tests would still see the scratch path.
    void TearDown() override { vzt::set_env("VZ_AGENT_SETTING_PATH", nullptr); }
    vzt::ScratchDir scratch_{"vzbytes"};
};

TEST_F(RecordBytes, EachExportReadsOnlyTheBytesItStates) {
    for (const EnclModel& m : models()) {
        EnclModel full_model = m;
        // Set on a copy, so the status below is built from the model as listed.
        full_model.extra_length = 30;  // 38 bytes: every field
        const Bytes full = vzt::encl_info(full_model).bytes();
        ASSERT_EQ(full.size(), 38u);
        const Exact whole(full);
        const Exact status(vzt::encl_status(m, readings()));
        const auto* st = reinterpret_cast<const EnclStatus*>(status.data());
        for (const Reader& r : kReaders) {
            // Only the first r.bytes bytes: what a shorter record holds.
            const Exact cut(Bytes(full.begin(), full.begin() + r.bytes));
            // Twelve indices run past the 6 fans, 4 temperature sensors and 6 voltage sensors of
            // the models, so out-of-range indices are compared too.
            for (uint8_t i = 0; i < 12; ++i) {
                const std::string want = r.call(reinterpret_cast<const EnclInfo*>(whole.data()), st, i);
                EXPECT_EQ(r.call(reinterpret_cast<const EnclInfo*>(cut.data()), st, i), want)
                    << r.name << " type " << int{m.type} << " ctrl " << std::hex << m.ctrl << std::dec << " #"
                    << int{i};
            }
        }
    }
}

}  // namespace
