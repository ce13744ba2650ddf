// Voltage sensors: readings, their display text, and the per-model
// location, nominal voltage and healthy range texts.
#include <cstdint>
#include <span>

#include "enclosure/model.h"
#include "enclosure/status.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

using vz::encl::code;
using vz::encl::Rule;
using Texts = std::span<const char* const>;

// Rows of one kind of text, and what an index past them shows.
struct Column {
    // A non-owning view. The arrays behind it are namespace-scope constants, so it stays valid for
    // the whole run, and its length is the bound that voltage_text checks.
    Texts rows;
    // Kept per column because the three texts of one model may answer an out-of-range index
    // differently.
    const char* past;
};

// The three texts of a model. Models whose sensor numbering skips rows map
// the sensor index to a row first.
struct VoltageTexts {
    Column location, type, healthy;
    // When true, voltage_text passes the index through mapped_row before any of the three columns
    // is read, so they all move together.
    bool mapped;
};

constexpr const char* kErr = "ERR";

// The location, type and healthy tables of a model are parallel: row i of each describes the same
// sensor. Inserting or removing a row in one means doing the same in the others it is grouped
// with.
constexpr const char* kLocation8[] = {"Controller", "Controller", "Controller", "Controller",
                                      "Controller", "Controller", "PSU1",       "PSU2"};
constexpr const char* kLocationCpu[] = {"CPU1", "CPU2", "Controller", "Controller", "Controller", "Controller"};
constexpr const char* kLocationPsu[] = {"", "1", "2", "PSU 1", "PSU 2", "PSU 3"};
constexpr const char* kLocationMid[] = {"Controller", "Controller", "Controller", "Controller",
                                        "Controller", "Controller", "PSU1",       "PSU2",
                                        "PSU3",       "Mid-Plane",  "Mid-Plane"};

constexpr const char* kType8[] = {"1.0V", "5.0V", "12.0V", "3.3V", "3.3V", "3.3V", "5.0V", "5.0V"};
constexpr const char* kTypeCpu[] = {"1.8V", "1.8V", "5V", "3.3V", "12.0V", "0V"};
constexpr const char* kTypePsu[] = {"12.0V", "3.3V", "5.0V", "12.0V", "12.0V", "12.0V"};
constexpr const char* kTypeMid[] = {"5.0V", "1.0V", "12.0V", "3.3V", "1.5V", "3.3V",
                                    "12.0V", "12.0V", "12.0V", "5.0V", "3.3V"};

constexpr const char* kHealthyA[] = {"(0.0 - 1.3) V", "(4.7 - 5.3) V", "(11.4 - 12.6) V", "(3.1 - 3.5) V",
                                     "(3.1 - 3.5) V", "(3.1 - 3.5) V", "(4.7 - 5.3) V",   "(4.7 - 5.3) V"};
// Six rows, while the location and type tables it is grouped with have eight. Sensor 6 therefore
// shows "PSU1" and "5.0V" but "ERR" as its range.
constexpr const char* kHealthyB[] = {"(0.6 - 1.3) V", "(4.7 - 5.3) V", "(11.4 - 12.6) V",
                                     "(3.1 - 3.5) V", "(3.1 - 3.5) V", "(3.1 - 3.5) V"};
constexpr const char* kHealthyC[] = {"(0.0 - 1.3) V", "(4.7 - 5.3) V", "(11.4 - 12.6) V",
                                     "(3.1 - 3.5) V", "(3.1 - 3.5) V", "(3.1 - 3.5) V"};
constexpr const char* kHealthyCpu[] = {"(1.55 - 1.85) V", "(1.55 - 1.85) V", "(4.7 - 5.3) V",
                                       "(3.1 - 3.5) V",   "(11.4 - 12.6) V", "(0 - 0) V"};
constexpr const char* kHealthyPsu[] = {"(11.4 - 12.6) V",  "(3.1 - 3.5) V",   "(4.7 - 5.3) V",
                                       "(11.4 - 12.6) V", "(11.4 - 12.6) V", "(11.4 - 12.6) V"};
constexpr const char* kHealthyMid[] = {"(4.7 - 5.3) V",   "(0.6 - 1.3) V",   "(11.4 - 12.6) V", "(3.1 - 3.5) V",
                                       "(1.4 - 1.6) V",   "(3.1 - 3.5) V",   "(11.4 - 12.6) V", "(11.4 - 12.6) V",
                                       "(11.4 - 12.6) V", "(4.7 - 5.3) V",   "(3.1 - 3.5) V"};

constexpr VoltageTexts kTextsA{{kLocation8, kErr}, {kType8, kErr}, {kHealthyA, kErr}, false};
constexpr VoltageTexts kTextsB{{kLocation8, kErr}, {kType8, kErr}, {kHealthyB, kErr}, false};
constexpr VoltageTexts kTextsC{{kLocation8, kErr}, {kType8, kErr}, {kHealthyC, kErr}, false};
constexpr VoltageTexts kTextsCpu{{kLocationCpu, kErr}, {kTypeCpu, kErr}, {kHealthyCpu, kErr}, false};
// Past its six rows, the location reads "Unknown" while the healthy range reads "ERR".
constexpr VoltageTexts kTextsPsu{{kLocationPsu, "Unknown"}, {kTypePsu, ""}, {kHealthyPsu, kErr}, false};
constexpr VoltageTexts kTextsMid{{kLocationMid, kErr}, {kTypeMid, kErr}, {kHealthyMid, kErr}, true};
// Models without voltage sensor texts: every index shows the empty text.
constexpr VoltageTexts kTextsNone{{{}, ""}, {{}, ""}, {{}, ""}, false};

// The first matching rule wins, so a rule naming a controller must stand before the one for the
// same types without it. With the plain "U" rule moved up, kTextsC would never be chosen.
constexpr Rule<VoltageTexts> kVoltageTexts[] = {
    {{.types = "\xA0\xA1igT"}, kTextsA},
    {{.types = "P", .ctrl = code(0x0801)}, kTextsB},
    {{.types = "U", .ctrl = code(0x0804)}, kTextsC},
    {{.types = "U"}, kTextsNone},
    {{.types = "Wh", .ctrl = code(0x0805)}, kTextsCpu},
    {{.types = "Wh", .ctrl = code(0x0F0F)}, kTextsCpu},
    {{.types = "Wh"}, kTextsPsu},
    {{.types = "P", .ctrl = vz::encl::kFamilyBits}, kTextsMid},
};
// The rows, and the variant for the mapped models.
constexpr vz::encl::Fields kTextFields = vz::encl::fields_of(kVoltageTexts) | vz::encl::field::kVariant;

// Row of sensor i on the mapped models: rows 0-4 as they are, then one row
// skipped (two from sensor 7 on for variant 2).
constexpr size_t kMappedDirectRows = 5;
constexpr uint8_t kVariantSkipsTwo = 2;
constexpr size_t kSecondSkipFrom = 7;

// For i = 4, 5, 6, 7, variant 2 gives rows 4, 6, 7, 9, leaving out rows 5 and 8; any other variant
// gives 4, 6, 7, 8. The result may lie past the table, for example 9 becomes 11 for variant 2, so
// the caller has to check the bound afterwards.
size_t mapped_row(uint8_t variant, size_t i) noexcept {
    if (i < kMappedDirectRows) return i;
    return variant == kVariantSkipsTwo && i >= kSecondSkipFrom ? i + 2 : i + 1;
}

// Shared by the three text getters, which differ only in the member pointer they pass to pick a
// column. On a null text or info it returns without writing.
void voltage_text(char* text, uint32_t size, const EnclInfo* info, uint8_t index,
                  Column VoltageTexts::*column) noexcept {
    if (text == nullptr || info == nullptr) return;
    const vz::encl::Model m = vz::encl::model_of<kTextFields>(info);
    const VoltageTexts* found = vz::encl::first_match<kVoltageTexts>(m);
    // A model that no rule matches is treated like one without sensor texts, so t is always a
    // valid reference.
    const VoltageTexts& t = found != nullptr ? *found : kTextsNone;
    const Column& c = t.*column;
    const size_t row = t.mapped ? mapped_row(m.variant, index) : index;
    // The bound is tested on the mapped row, not the index, and against the chosen column's own
    // length, since columns of one model can differ in length.
    vz::copy(text, size, row < c.rows.size() ? c.rows[row] : c.past);
}

}  // namespace

extern "C" {

// The position of a reading depends on the model, so info selects the layout and the layout turns
// the index into the place to read in status. A null argument gives 0, which
// decod_getStringVoltage shows as "Not present".
uint16_t decod_getEnclVoltage(const EnclInfo* info, uint8_t index, const EnclStatus* status) noexcept {
    if (info == nullptr || status == nullptr) return 0;
    return vz::encl::StatusView(status).u16(vz::encl::StatusLayout(vz::encl::model_of<vz::encl::kLayoutFields>(info)).voltage(index));
}

void decod_getStringVoltage(char* text, uint32_t size, uint16_t reading) noexcept {
    // The high byte holds whole volts and the low byte hundredths as a plain binary number: 0x0321
    // is 3 and 33, shown as "3.33V".
    const int volts = reading >> 8, hundredths = reading & 0xFF;
    // Tested on the whole word, before the split values, because otherwise a zero reading would
    // come out as "0V". A low byte of zero drops the decimals, so 0x0500 shows "5V", while 0x0C05
    // keeps its leading zero as "12.05V".
    if (reading == 0) vz::copy(text, size, "Not present");
    else if (hundredths != 0) vz::format(text, size, "%d.%02dV", volts, hundredths);
    else vz::format(text, size, "%dV", volts);
}

void decod_getStringVoltageSensorLocation(char* text, uint32_t size, const EnclInfo* info, uint8_t index) noexcept {
    voltage_text(text, size, info, index, &VoltageTexts::location);
}

void decod_getStringVoltageSensorType(char* text, uint32_t size, const EnclInfo* info, uint8_t index) noexcept {
    voltage_text(text, size, info, index, &VoltageTexts::type);
}

// Yields only the display text of the range; no reading is compared with it here.
void decod_getStringVoltageHealthyThreshold(char* text, uint32_t size, const EnclInfo* info, uint8_t index) noexcept {
    voltage_text(text, size, info, index, &VoltageTexts::healthy);
}

}  // extern "C"
