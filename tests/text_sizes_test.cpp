// The named sizes of the text functions: for each, the longest text it can
// write fits a buffer of exactly that many bytes, and not one byte fewer.
// Each row walks the inputs that decide the text (every code of a small
// code, the edges and a fixed spread of a wide one) and finds, for each, the
// smallest buffer that still receives the whole text; the largest of these
// must be the header's constant. The buffers are allocated at exactly the
// size tried, so a write past it is caught by the sanitizer build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activity_records.h"
#include "buffer_builder.h"
#include "array_records.h"
#include "ctrl_records.h"
#include "encl_power_records.h"
#include "encl_records.h"
#include "pd_records.h"
#include "vzdecode.h"

namespace {

using Call = std::function<void(size_t, char*, uint32_t)>;

// A text function with a size argument: `cases` inputs, the i-th written by
// call(i, text, size).
struct SizedRow {
    // Names the function in failure messages and is also the key that merges rows: rows with the
    // same name are judged together.
    const char* function;
    // The header's constant counts the terminator, since it is compared with whole buffer sizes
    // and not with text lengths.
    uint32_t constant;
    size_t cases;
    // Maps a case number below `cases` to real arguments and makes the call. The function object
    // owns or shares the inputs it captures, so a row stays usable after the block that built it
    // has ended.
    Call call;
};

// The text of case i in a buffer of exactly `size` bytes that starts empty.
std::string text_in(const SizedRow& row, size_t i, uint32_t size) {
    std::unique_ptr<char[]> buf(new char[size]);
    // With the buffer zeroed, a call that writes nothing reads back as an empty text. It also
    // means the check below fails only when none of the `size` bytes is zero.
    std::memset(buf.get(), 0, size);
    row.call(i, buf.get(), size);
    // The search stops at `size`, so an unterminated text is not read past the end of the
    // allocation.
    const void* end = std::memchr(buf.get(), 0, size);
    EXPECT_NE(end, nullptr) << row.function << " case " << i << ": unterminated";
    const char* text = buf.get();
    // A failed EXPECT does not leave the function, so the string still needs an end: without a
    // terminator the whole buffer counts as the text.
    return std::string(text, end != nullptr ? static_cast<const char*>(end) : text + size);
}

// The smallest buffer in which case i gets its whole text.
uint32_t needed(const SizedRow& row, size_t i) {
    // A buffer of 4096 bytes stands for "large enough": what the function writes there is taken as
    // its whole text, and smaller buffers are compared with it.
    const std::string whole = text_in(row, i, 4096);
    // The search starts at the text plus its terminator, as no smaller buffer can hold both: a
    // text of 5 characters starts at 6. It goes up byte by byte because a function may ask for
    // more room than its text fills. An empty text starts at 1, so a size of 0 is not tried.
    for (uint32_t size = static_cast<uint32_t>(whole.size()) + 1; size < 4096; ++size)
        if (text_in(row, i, size) == whole) return size;
    // Reached when no smaller size gives the same text; 4096 is known to, as the text was taken
    // from it.
    return 4096;
}

// The wide values a row walks: the low 4096, every single bit and its
// complement, every run of low ones, and a fixed spread from a simple
// generator.
std::vector<uint64_t> wide_values(unsigned bits) {
    // Shifting a 64-bit value by 64 is undefined in C++, so the full width gets its mask
    // separately. For 32 bits the mask is (1 << 32) - 1 = 0xFFFFFFFF.
    const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    std::vector<uint64_t> v;
    // The finished list has 4096 + 3 * bits + 4096 values, repeats included: 8288 for 32 bits and
    // 8384 for 64. Running time grows with it, because a case normally takes at least two calls of
    // the text function.
    for (uint64_t x = 0; x < 4096; ++x) v.push_back(x & mask);
    for (unsigned b = 0; b < bits; ++b) {
        // For 32 bits and b = 3 the three values are 0x8, 0xFFFFFFF7 and 0xF.
        v.push_back(uint64_t{1} << b);
        v.push_back(~(uint64_t{1} << b) & mask);
        // The run of ones is joined from two parts because 1 << (b + 1) would shift by 64 at the
        // top bit. For b = 63 this form gives a value with all 64 bits set.
        v.push_back(((uint64_t{1} << b) - 1) | (uint64_t{1} << b));
    }
    uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int n = 0; n < 4096; ++n) {
        // The generator relies on unsigned arithmetic wrapping modulo 2^64. Seed and factors are
        // fixed, so a value that fails turns up again on the next run.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The low bits of such a generator repeat with a short period, so higher bits are folded
        // into them before the mask cuts the value to its width.
        v.push_back((seed ^ (seed >> 29)) & mask);
    }
    return v;
}

// Status words: every state byte (bits 24-31) with every activity byte
// (bits 8-15), with the other bits clear and set, and the wide values.
std::vector<uint64_t> status_words() {
    std::vector<uint64_t> v = wide_values(32);
    for (uint32_t s = 0; s < 256; ++s)
        for (uint32_t a = 0; a < 256; ++a) {
            // s and a are uint32_t, so a state of 128 or more can be shifted into the top byte
            // without overflowing a signed int. s = 0x12 and a = 0x34 give 0x12003400 here and
            // 0x12FF34FF on the next line.
            v.push_back(s << 24 | a << 8);
            v.push_back(s << 24 | a << 8 | 0x00FF00FFu);
        }
    // The grid adds 256 * 256 * 2 = 131072 words to the 8288 wide values, 139360 in total.
    return v;
}

// The case number is the code itself, so 256 cases cover the byte. fn may be a plain function or a
// lambda, as long as it takes text, size and code in that order; it is copied into the row.
template <typename Fn>
SizedRow codes8(const char* name, uint32_t constant, Fn fn) {
    return {name, constant, 256, [fn](size_t i, char* t, uint32_t n) { fn(t, n, static_cast<uint8_t>(i)); }};
}

// The same scheme for a 16-bit code, with 65536 cases. Functions with further arguments come
// wrapped in a lambda that holds those fixed.
template <typename Fn>
SizedRow codes16(const char* name, uint32_t constant, Fn fn) {
    return {name, constant, 65536, [fn](size_t i, char* t, uint32_t n) { fn(t, n, static_cast<uint16_t>(i)); }};
}

// T is the type fn expects, and the stored 64-bit value is cast to it at the call. With int64_t,
// values that have the top bit set arrive as negative numbers: the value with all bits set becomes
// -1.
template <typename T, typename Fn>
SizedRow wide(const char* name, uint32_t constant, std::vector<uint64_t> values, Fn fn) {
    // Copying a std::function copies what its lambda captured. Holding the list by shared_ptr lets
    // copies of a row share one list instead of duplicating thousands of values.
    auto shared = std::make_shared<std::vector<uint64_t>>(std::move(values));
    return {name, constant, shared->size(),
            [fn, shared](size_t i, char* t, uint32_t n) { fn(t, n, static_cast<T>((*shared)[i])); }};
}

// Byte fields: all zeros, all 0xFF, each byte 0xFF alone, and a spread.
std::vector<vzt::Bytes> byte_fields(size_t width) {
    // The field of 'A' has neither blanks nor zero bytes, so a function that trims or stops at
    // those still sees text over the full width.
    std::vector<vzt::Bytes> v{vzt::Bytes(width, 0), vzt::Bytes(width, 0xFF), vzt::Bytes(width, 'A')};
    for (size_t at = 0; at < width; ++at) {
        vzt::Bytes b(width, 0);
        b[at] = 0xFF;
        v.push_back(b);
    }
    uint32_t seed = 12345;
    for (int n = 0; n < 64; ++n) {
        vzt::Bytes b(width);
        // The assignment inside the expression advances the seed for each byte, and the seed
        // outlives the loop over n, so the 64 fields continue one sequence. Bits 16 to 23 are
        // taken, as the lowest bits of this generator repeat quickly.
        for (uint8_t& x : b) x = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
        v.push_back(b);
    }
    // A width of 6 gives 3 + 6 + 64 = 73 fields.
    return v;
}

// fn gets only a pointer to the bytes, so width must cover whatever fn reads; with a smaller one
// the call would run past the end of the vector. The pointer stays valid because the shared list
// is not changed once built.
template <typename Fn>
SizedRow fields(const char* name, uint32_t constant, size_t width, Fn fn) {
    auto shared = std::make_shared<std::vector<vzt::Bytes>>(byte_fields(width));
    return {name, constant, shared->size(), [fn, shared](size_t i, char* t, uint32_t n) { fn(t, n, (*shared)[i].data()); }};
}


// A row over records the test builds: fn(text, size, record).
template <typename Record, typename Fn>
SizedRow records(const char* name, uint32_t constant, std::vector<vzt::Bytes> built, Fn fn) {
    // Record is only the type the pointer is cast to; the layout comes from whoever built the
    // bytes. They must be at least as long as the part the function reads, since no length goes
    // with them.
    auto shared = std::make_shared<std::vector<vzt::Bytes>>(std::move(built));
    return {name, constant, shared->size(), [fn, shared](size_t i, char* t, uint32_t n) {
                fn(t, n, reinterpret_cast<const Record*>((*shared)[i].data()));
            }};
}

// Controller information structures: every state with every overall RAID
// status, with and without the orphan watermark and a running activity.
std::vector<vzt::Bytes> ctrl_infos() {
    std::vector<vzt::Bytes> v;
    for (unsigned state = 0; state < 256; ++state)
        for (unsigned flags = 0; flags < 4; ++flags) {
            vzt::CtrlInfoFields f;
            // state and overall_raid take the same code in a record, so the two walk their 256
            // values in step.
            f.state = static_cast<uint8_t>(state);
            f.overall_raid = static_cast<uint8_t>(state);
            f.orphan_watermark = static_cast<uint8_t>(flags & 1);
            // flags is below 4, so flags % 9 is flags itself. 0 and 1 store a 0; 2 puts a 1 in
            // slot 2, and 3 puts a 1 in slot 3 together with the watermark.
            f.activities[flags % 9] = static_cast<uint16_t>(flags >> 1);
            v.push_back(vzt::ctrl_info(f).bytes());
        }
    return v;
}

// Event records: every class, with a code inside and one outside the codes
// of class 39, the largest device index and the most negative one read as
// signed, and the largest enclosure and controller indexes.
std::vector<vzt::Bytes> device_events() {
    std::vector<vzt::Bytes> v;
    // cls is wider than the field it fills, because a uint16_t counter could not reach 65536 and
    // the loop would not end. With two codes and two devices per class the list has 262144
    // records.
    for (uint32_t cls = 0; cls < 65536; ++cls)
        for (uint16_t code : {1, 9})
            for (uint16_t device : {0xFFFF, 0x8000}) {
                vzt::Event e;
                e.event_class = static_cast<uint16_t>(cls);
                e.code = code;
                // 0x8000 read as a signed 16-bit number is -32768, six characters against the five
                // of 65535, so the signed and the unsigned reading are both tried at their
                // longest.
                e.device = device;
                e.enclosure = 255;
                e.controller = 255;
                v.push_back(vzt::event_record(e).bytes());
            }
    return v;
}

// Records built from each value of a list: make(value) gives the bytes.
template <typename Make>
std::vector<vzt::Bytes> built(const std::vector<uint64_t>& values, Make make) {
    std::vector<vzt::Bytes> v;
    v.reserve(values.size());
    // Results keep the order of the values, so result i belongs to value i. When the values come
    // from every(), the index is the value itself, and a caller can look a record up by its code.
    for (uint64_t x : values) v.push_back(make(x));
    return v;
}

// Gives 0 to count - 1, so 256 covers a byte and 65536 a 16-bit field.
std::vector<uint64_t> every(uint64_t count) {
    std::vector<uint64_t> v(count);
    for (uint64_t i = 0; i < count; ++i) v[i] = i;
    return v;
}

// Enclosure information records of every enclosure type on the controller
// types the per-model tables name (and some they do not), two model
// variants, with full sensor counts.
std::vector<vzt::Bytes> encl_models() {
    std::vector<vzt::Bytes> v;
    for (unsigned type = 0; type < 256; ++type)
        for (uint16_t ctrl : {0x0000, 0x0700, 0x0801, 0x0804, 0x0805, 0x08FF, 0x0F0F, 0xFFFF})
            for (uint8_t variant : {0, 2}) {
                vzt::EnclModel m;
                m.type = static_cast<uint8_t>(type);
                m.ctrl = ctrl;
                m.variant = variant;
                // With counts of 255, the indexes 0 to 15 that sensors() tries lie below every
                // count.
                m.fans = m.psus = m.slots = m.temp_sensors = m.voltage_sensors = m.batteries = 255;
                v.push_back(vzt::encl_info(m).bytes());
            }
    return v;
}

// A row over the enclosure models and sensor indexes 0 to 15:
// fn(text, size, info, index).
template <typename Fn>
SizedRow sensors(const char* name, uint32_t constant, Fn fn) {
    // The list has 256 types * 8 controllers * 2 variants = 4096 records, so a row built here has
    // 65536 cases.
    auto models = std::make_shared<std::vector<vzt::Bytes>>(encl_models());
    return {name, constant, models->size() * 16, [fn, models](size_t i, char* t, uint32_t n) {
                // Sixteen cases in a row share a model: i = 35 is model 35 / 16 = 2 with sensor
                // index 35 % 16 = 3.
                fn(t, n, reinterpret_cast<const EnclInfo*>((*models)[i / 16].data()), static_cast<uint8_t>(i % 16));
            }};
}

// Lists the functions that take a size. A new one needs cases that reach its longest text, because
// the test asks for equality: if that case is missing, a correct constant looks too large. Where a
// further argument is not walked along with the first, it is held fixed and the function gets
// several rows under one name.
std::vector<SizedRow> sized_rows() {
    std::vector<SizedRow> rows;
    // ---- controller
    rows.push_back(codes8("decod_getStringCacheMirroring", VZ_CACHE_MIRRORING_TEXT_SIZE, decod_getStringCacheMirroring));
    rows.push_back(records<CtrlInfo>("decod_getStringCtrlOpStatus", VZ_CTRL_OP_STATUS_TEXT_SIZE, ctrl_infos(),
                                     decod_getStringCtrlOpStatus));
    rows.push_back(records<CtrlInfo>("decod_getStringCtrlOpStatusEx", VZ_CTRL_OP_STATUS_EX_TEXT_SIZE, ctrl_infos(),
                                     decod_getStringCtrlOpStatusEx));
    rows.push_back(records<CtrlInfo>("decod_getStringCtrlOverallRaidStatus", VZ_CTRL_OVERALL_RAID_STATUS_TEXT_SIZE,
                                     ctrl_infos(), decod_getStringCtrlOverallRaidStatus));
    // This function has no input besides the buffer, so one case is enough and the case number
    // goes unused.
    rows.push_back({"decod_getStringSubsysInterConnectType", VZ_SUBSYS_INTERCONNECT_TYPE_TEXT_SIZE, 1,
                    [](size_t, char* t, uint32_t n) { decod_getStringSubsysInterConnectType(t, n); }});
    // ---- format
    rows.push_back(wide<uint64_t>("decod_getStringSize", VZ_SIZE_TEXT_SIZE, wide_values(64), decod_getStringSize));
    rows.push_back(wide<uint64_t>("decod_getStringSizeMax", VZ_SIZE_MAX_TEXT_SIZE, wide_values(64), decod_getStringSizeMax));
    // Both rows carry one name, so the longer text of the two settings is what the constant must
    // match. decimals is captured by value, as the rows run after the loop variable is gone.
    for (uint32_t decimals : {0u, 2u})
        rows.push_back(wide<uint64_t>("decod_getStringSize1000Based", VZ_SIZE_1000_BASED_TEXT_SIZE, wide_values(64),
                                      [decimals](char* t, uint32_t n, uint64_t b) {
                                          decod_getStringSize1000Based(t, n, b, decimals);
                                      }));
    rows.push_back({"decod_getStringDate", VZ_DATE_TEXT_SIZE, 256 * 4,
                    [](size_t i, char* t, uint32_t n) {
                        const uint16_t years[] = {0, 1970, 9999, 65535};
                        // The first byte counts up while the second counts down, and the quotient
                        // picks the year: i = 300 passes 44, 211 and 1970.
                        decod_getStringDate(t, n, static_cast<uint8_t>(i % 256), static_cast<uint8_t>(255 - i % 256),
                                            years[i / 256]);
                    }});
    // The row above ties its two bytes together. This one holds the first byte and the year at
    // their largest values and walks the second byte alone.
    rows.push_back({"decod_getStringDate", VZ_DATE_TEXT_SIZE, 256,
                    [](size_t i, char* t, uint32_t n) { decod_getStringDate(t, n, 255, static_cast<uint8_t>(i), 65535); }});
    rows.push_back(wide<int64_t>("decod_getStringTime", VZ_TIME_TEXT_SIZE, wide_values(64), decod_getStringTime));
    // VZ_TIME_TEXT_SIZE serves two functions. They are judged separately by name, so both have to
    // need exactly that many bytes.
    rows.push_back(wide<int64_t>("decod_getStringLocalTime", VZ_TIME_TEXT_SIZE, wide_values(64), decod_getStringLocalTime));
    rows.push_back(wide<int64_t>("decod_getStringScheduleTime", VZ_SCHEDULE_TIME_TEXT_SIZE, wide_values(64),
                                 decod_getStringScheduleTime));
    rows.push_back(wide<uint32_t>("decod_getStringTimePeriod", VZ_TIME_PERIOD_TEXT_SIZE, wide_values(32),
                                  decod_getStringTimePeriod));
    rows.push_back(wide<uint32_t>("decod_getStringSecondTime", VZ_SECOND_TIME_TEXT_SIZE, wide_values(32),
                                  decod_getStringSecondTime));
    // Both versions get the same 16-byte fields, the length of an IPv6 address, so there are
    // enough bytes whichever version is asked for.
    for (uint8_t version : {4, 6})
        rows.push_back(fields("decod_getStringIPAddress", VZ_IP_ADDRESS_TEXT_SIZE, 16,
                              [version](char* t, uint32_t n, const uint8_t* a) { decod_getStringIPAddress(t, n, version, a); }));
    rows.push_back(fields("decod_getStringVPD", VZ_VPD_TEXT_SIZE, 256, decod_getStringVPD));
    rows.push_back(fields("decod_getStringMACAddress", VZ_MAC_ADDRESS_TEXT_SIZE, 6, decod_getStringMACAddress));
    rows.push_back(fields("decod_getStringWWN", VZ_WWN_TEXT_SIZE, 8, decod_getStringWWN));
    rows.push_back(wide<uint64_t>("decod_getStringSASAddress", VZ_SAS_ADDRESS_TEXT_SIZE, wide_values(64),
                                  decod_getStringSASAddress));
    // One 32-bit value fills four arguments: v = 0x00123456 passes 0x56, 0x34, the whole value and
    // 0x12. That tries many combinations without four nested loops.
    rows.push_back(wide<uint32_t>("decod_getStringFwRevision", VZ_FW_REVISION_TEXT_SIZE, wide_values(32),
                                  [](char* t, uint32_t n, uint32_t v) {
                                      decod_getStringFwRevision(t, n, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), v,
                                                                static_cast<uint8_t>(v >> 16));
                                  }));
    // The value is split as in the row above, so both revision functions see the same inputs.
    rows.push_back(wide<uint32_t>("decod_getStringFwRevisionF2224", VZ_FW_REVISION_F2224_TEXT_SIZE, wide_values(32),
                                  [](char* t, uint32_t n, uint32_t v) {
                                      decod_getStringFwRevisionF2224(t, n, static_cast<uint8_t>(v),
                                                                     static_cast<uint8_t>(v >> 8), v,
                                                                     static_cast<uint8_t>(v >> 16));
                                  }));
    // ---- logical drives
    rows.push_back(wide<uint32_t>("decod_getStringLogDrvOpStatus", VZ_LOGDRV_OP_STATUS_TEXT_SIZE, status_words(),
                                  decod_getStringLogDrvOpStatus));
    rows.push_back(wide<uint32_t>("decod_getStringLogDrvOpStatusEx", VZ_LOGDRV_OP_STATUS_EX_TEXT_SIZE, status_words(),
                                  decod_getStringLogDrvOpStatusEx));
    rows.push_back(wide<uint32_t>("decod_getStringPartnerLogDrvOpStatus", VZ_PARTNER_LOGDRV_OP_STATUS_TEXT_SIZE,
                                  status_words(), decod_getStringPartnerLogDrvOpStatus));
    rows.push_back(fields("decod_getStringLogDrvSerialNo", VZ_LOGDRV_SERIAL_NO_TEXT_SIZE, 20,
                          decod_getStringLogDrvSerialNo));
    rows.push_back(codes8("decod_getRAID6ParityPace", VZ_RAID6_PARITY_PACE_TEXT_SIZE, decod_getRAID6ParityPace));
    rows.push_back(codes8("decod_getRAID6CodecScheme", VZ_RAID6_CODEC_SCHEME_TEXT_SIZE, decod_getRAID6CodecScheme));
    // ---- physical drives
    rows.push_back(wide<uint32_t>("decod_getStringPhyDrvOpStatus", VZ_PHYDRV_OP_STATUS_TEXT_SIZE, status_words(),
                                  decod_getStringPhyDrvOpStatus));
    rows.push_back(wide<uint32_t>("decod_getStringPhyDrvOpStatusEx", VZ_PHYDRV_OP_STATUS_EX_TEXT_SIZE, status_words(),
                                  decod_getStringPhyDrvOpStatusEx));
    rows.push_back(wide<uint32_t>("decod_getStringPartnerPhyDrvOpStatus", VZ_PARTNER_PHYDRV_OP_STATUS_TEXT_SIZE,
                                  wide_values(32), decod_getStringPartnerPhyDrvOpStatus));
    rows.push_back(codes8("decod_getStringPdVisibleToController", VZ_PD_VISIBLE_TO_CONTROLLER_TEXT_SIZE,
                          decod_getStringPdVisibleToController));
    rows.push_back(codes8("decod_getStringSpindownType", VZ_SPINDOWN_TYPE_TEXT_SIZE, decod_getStringSpindownType));
    // Two 16-bit arguments would make 2^32 pairs. One is walked while the other stays at 0xFFFE,
    // the next row swaps them, and the longest text of both rows counts.
    rows.push_back(codes16("decod_getStringPhyDrvLocation", VZ_PHYDRV_LOCATION_TEXT_SIZE,
                           [](char* t, uint32_t n, uint16_t v) { decod_getStringPhyDrvLocation(t, n, v, 0xFFFE); }));
    rows.push_back(codes16("decod_getStringPhyDrvLocation", VZ_PHYDRV_LOCATION_TEXT_SIZE,
                           [](char* t, uint32_t n, uint16_t v) { decod_getStringPhyDrvLocation(t, n, 0xFFFE, v); }));
    // The first code is tried with two values only, the second over its full range, which makes 2
    // * 65536 cases.
    for (uint16_t drive : {0, 4})
        rows.push_back(codes16("decod_getStringPhyDrvTypeEx_ts", VZ_PHYDRV_TYPE_EX_TEXT_SIZE,
                               [drive](char* t, uint32_t n, uint16_t v) { decod_getStringPhyDrvTypeEx_ts(t, n, drive, v); }));
    rows.push_back(codes16("decod_getStringPhyDrvProtocolVersion", VZ_PHYDRV_PROTOCOL_VERSION_TEXT_SIZE,
                           [](char* t, uint32_t n, uint16_t v) { decod_getStringPhyDrvProtocolVersion(t, n, v, 0xFFFF); }));
    rows.push_back(codes8("decod_getStringPhyDrvSpeed", VZ_PHYDRV_SPEED_TEXT_SIZE, decod_getStringPhyDrvSpeed));
    // ---- activities and events
    rows.push_back(wide<uint32_t>("decod_getStringEventTimeStamp", VZ_EVENT_TIME_STAMP_TEXT_SIZE, wide_values(32),
                                  decod_getStringEventTimeStamp));
    // As with the time texts, one constant serves two functions, and both have to need it exactly.
    rows.push_back(wide<uint32_t>("decod_getStringEventLocalTimeStamp", VZ_EVENT_TIME_STAMP_TEXT_SIZE, wide_values(32),
                                  decod_getStringEventLocalTimeStamp));
    rows.push_back(records<EventRecord>("decod_getStringEventDeviceId", VZ_EVENT_DEVICE_ID_TEXT_SIZE, device_events(),
                                        decod_getStringEventDeviceId));
    {
        auto events = std::make_shared<std::vector<vzt::Bytes>>();
        // The fields become the event's specific data, 3 + 32 + 64 = 99 events in all; the other
        // members keep their defaults.
        for (const vzt::Bytes& b : byte_fields(32)) {
            vzt::Event e;
            e.specific = b;
            events->push_back(vzt::event_record(e).bytes());
        }
        rows.push_back({"decod_getStrEventSpecificData", VZ_EVENT_SPECIFIC_DATA_TEXT_SIZE, events->size(),
                        [events](size_t i, char* t, uint32_t n) {
                            decod_getStrEventSpecificData(t, n, reinterpret_cast<const EventRecord*>((*events)[i].data()));
                        }});
    }
    // ---- network
    rows.push_back(fields("decod_getStringISCSISessionISID", VZ_ISCSI_SESSION_ISID_TEXT_SIZE, 6,
                          decod_getStringISCSISessionISID));
    // ---- enclosure
    rows.push_back({"decod_getStringTemperature", VZ_TEMPERATURE_TEXT_SIZE, 512,
                    [](size_t i, char* t, uint32_t n) {
                        // Bits 0 to 7 of i are the first code and bit 8 is the last argument, so i
                        // = 300 passes 44 and 1.
                        decod_getStringTemperature(t, n, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8));
                    }});
    rows.push_back(codes16("decod_getStringVoltage", VZ_VOLTAGE_TEXT_SIZE, decod_getStringVoltage));
    rows.push_back(sensors("decod_getStringVoltageSensorLocation", VZ_VOLTAGE_SENSOR_LOCATION_TEXT_SIZE,
                           decod_getStringVoltageSensorLocation));
    rows.push_back(sensors("decod_getStringVoltageSensorType", VZ_VOLTAGE_SENSOR_TYPE_TEXT_SIZE,
                           decod_getStringVoltageSensorType));
    rows.push_back(sensors("decod_getStringVoltageHealthyThreshold", VZ_VOLTAGE_HEALTHY_THRESHOLD_TEXT_SIZE,
                           decod_getStringVoltageHealthyThreshold));
    rows.push_back(sensors("decod_getEnclTempSensorLocation", VZ_ENCL_TEMP_SENSOR_LOCATION_TEXT_SIZE,
                           [](char* t, uint32_t n, const EnclInfo* info, uint8_t index) {
                               // The function takes the record first and also wants a place for a
                               // threshold. The lambda puts the arguments in its order and gives
                               // the threshold a local to land in; that value is not checked here.
                               uint8_t threshold = 0;
                               decod_getEnclTempSensorLocation(info, t, n, index, &threshold);
                           }));
    rows.push_back(sensors("decod_getEnclBlowerLocation", VZ_ENCL_BLOWER_LOCATION_TEXT_SIZE,
                           [](char* t, uint32_t n, const EnclInfo* info, uint8_t index) {
                               // Here the index comes before the buffer, so the call needs a
                               // wrapper of its own to fit the order sensors() uses.
                               decod_getEnclBlowerLocation(info, index, t, n);
                           }));
    // ---- disk arrays
    {
        // Every level offered but one (the list then is not "All"), and a
        // spread of masks, over drive counts that pass and miss each rule.
        auto limits = std::make_shared<vzt::Bytes>(vzt::limits_record({}).bytes());
        // One record is built for each of the 8288 wide values. The masks with a single bit
        // missing are the complement values among them.
        auto caps = std::make_shared<std::vector<vzt::Bytes>>(
            built(wide_values(32), [](uint64_t m) { return vzt::caps_record(static_cast<uint32_t>(m)).bytes(); }));
        // The literal 9 in the case count and in both index expressions is the length of this
        // array, so they must change together. Capturing the array by value copies its elements,
        // not a pointer, and the lambda can outlive this block.
        const uint32_t drives[] = {1, 2, 3, 4, 5, 6, 8, 16, 32};
        rows.push_back({"decod_getStringSupportedRAIDLevels", VZ_SUPPORTED_RAID_LEVELS_TEXT_SIZE, caps->size() * 9,
                        [limits, caps, drives](size_t i, char* t, uint32_t n) {
                            // The drive count changes fastest: i = 20 takes capability record 20 /
                            // 9 = 2 and drives[20 % 9] = drives[2] = 3.
                            decod_getStringSupportedRAIDLevels(
                                reinterpret_cast<const CtrlCapabilityRecord*>((*caps)[i / 9].data()),
                                reinterpret_cast<const CtrlLimitsRecord*>(limits->data()), t, n, drives[i % 9]);
                        }});
    }
    {
        const auto arrays = built(status_words(), [](uint64_t w) {
            vzt::CfgArray a;
            a.status = static_cast<uint32_t>(w);
            return vzt::cfg_record(a).bytes();
        });
        // These functions take the record's size as a last argument, which records() does not
        // pass. sized() wraps such a function and supplies 4096.
        const auto sized = [](auto fn) {
            return [fn](char* t, uint32_t n, const DiskArrayCfg* r) { fn(t, n, r, 4096); };
        };
        auto padded = arrays;
        // The records are brought to the 4096 bytes that sized() announces, so a function that
        // relies on the size stays inside the vector. The list holds 139360 records, about 571 MB,
        // and passing it by value gives each of the three rows its own copy.
        for (vzt::Bytes& b : padded) b.resize(4096);
        rows.push_back(records<DiskArrayCfg>("decod_getStringDiskArrayOpStatus", VZ_DISK_ARRAY_OP_STATUS_TEXT_SIZE, padded,
                                             sized(decod_getStringDiskArrayOpStatus)));
        rows.push_back(records<DiskArrayCfg>("decod_getStringDiskArrayOpStatusEx", VZ_DISK_ARRAY_OP_STATUS_EX_TEXT_SIZE,
                                             padded, sized(decod_getStringDiskArrayOpStatusEx)));
        rows.push_back(records<DiskArrayCfg>("decod_getStringDiskArrayIncompleteArrayStatus",
                                             VZ_DISK_ARRAY_INCOMPLETE_ARRAY_STATUS_TEXT_SIZE, padded,
                                             sized(decod_getStringDiskArrayIncompleteArrayStatus)));
    }
    // ---- physical drive records
    rows.push_back(records<PhyDrvInfo>("decod_getStringPhyDrvConfigStatus", VZ_PHYDRV_CONFIG_STATUS_TEXT_SIZE,
                                       built(status_words(),
                                             [](uint64_t w) {
                                                 vzt::PdInfo d;
                                                 d.status = static_cast<uint32_t>(w);
                                                 // Both members hold 65535, the largest 16-bit value,
                                                 // while only the status is walked.
                                                 d.array = 0xFFFF;
                                                 d.sequence = 0xFFFF;
                                                 return vzt::pd_info_record(d).bytes();
                                             }),
                                       decod_getStringPhyDrvConfigStatus));
    {
        // Built from every(256), so the record for code r is (*sas)[r]. The lambda below depends
        // on this order and on the list having 256 entries.
        auto sas = std::make_shared<std::vector<vzt::Bytes>>(
            built(every(256), [](uint64_t r) { return vzt::pd_sas_record(0, static_cast<uint8_t>(r)).bytes(); }));
        for (uint16_t interface : {0, 1, 4, 5})
            rows.push_back(records<PhyDrvInfo>("decod_getStringPhyDrvInterface", VZ_PHYDRV_INTERFACE_TEXT_SIZE,
                                               built(every(256),
                                                     [interface](uint64_t link) {
                                                         vzt::PdInfo d;
                                                         d.interface = interface;
                                                         d.sata_link = static_cast<uint8_t>(link);
                                                         return vzt::pd_info_record(d).bytes();
                                                     }),
                                               [sas](char* t, uint32_t n, const PhyDrvInfo* d) {
                                                   // The wrapper sees the drive record but not the case
                                                   // number, so it takes the index from byte 89 of that
                                                   // record. A byte is at most 255 and sas holds 256
                                                   // records, so the lookup stays in range.
                                                   const size_t at = reinterpret_cast<const uint8_t*>(d)[89];
                                                   decod_getStringPhyDrvInterface(
                                                       t, n, d, reinterpret_cast<const PhyDrvInfo*>((*sas)[at].data()));
                                               }));
    }
    rows.push_back(records<uint8_t>("decod_getStringPowerOnTime", VZ_POWER_ON_TIME_TEXT_SIZE,
                                    built(wide_values(32),
                                          [](uint64_t s) { return vzt::Record(312).u32(308, static_cast<uint32_t>(s)).bytes(); }),
                                    decod_getStringPowerOnTime));
    // ---- batteries and UPS
    rows.push_back(codes16("decod_getStringBatteryDate", VZ_BATTERY_DATE_TEXT_SIZE, decod_getStringBatteryDate));
    {
        auto ctrls = std::make_shared<std::vector<vzt::Bytes>>(
            built({0x0100, 0x0200}, [](uint64_t m) { return vzt::ctrl_identity(static_cast<uint16_t>(m)).bytes(); }));
        // The serial number already uses up the 65536 cases of a row, so each of the two
        // controller records gets a row of its own.
        for (size_t c = 0; c < ctrls->size(); ++c)
            rows.push_back(codes16("decod_getStringBatterySerialNum", VZ_BATTERY_SERIAL_NUM_TEXT_SIZE,
                                   [ctrls, c](char* t, uint32_t n, uint16_t serial) {
                                       decod_getStringBatterySerialNum(
                                           t, n, serial, reinterpret_cast<const CtrlIdentityRecord*>((*ctrls)[c].data()));
                                   }));
    }
    // The width comes from the header here, so the test fields follow when that constant changes.
    rows.push_back(fields("decod_getStringBatteryChemistryType", VZ_BATTERY_CHEMISTRY_TYPE_TEXT_SIZE,
                          VZ_BATTERY_CHEMISTRY_SIZE, decod_getStringBatteryChemistryType));
    rows.push_back(records<BatteryInfo>(
        "decod_getStringBatteryCellType", VZ_BATTERY_CELL_TYPE_TEXT_SIZE,
        built(every(256), [](uint64_t c) { return vzt::battery_info(0, static_cast<uint8_t>(c)).bytes(); }),
        decod_getStringBatteryCellType));
    {
        // The fullest battery on every controller model, with the smallest
        // and largest memory.
        auto battery = std::make_shared<vzt::Bytes>(vzt::battery_info(0xFFFF).bytes());
        auto memories = std::make_shared<std::vector<vzt::Bytes>>();
        // Three sizes and three speeds make nine records. Middle values stand beside the extremes
        // because the longest text need not come from an extreme.
        for (uint32_t size : {0u, 1u << 20, 0xFFFFFFFFu})
            for (uint16_t speed : {0, 333, 0xFFFF}) memories->push_back(vzt::ctrl_memory(size, speed).bytes());
        auto ctrls = std::make_shared<std::vector<vzt::Bytes>>(
            built(every(65536), [](uint64_t m) { return vzt::ctrl_identity(static_cast<uint16_t>(m)).bytes(); }));
        // 65536 controllers * 9 memories = 589824 cases, the largest row in the list.
        rows.push_back({"decod_getStringBatteryHoldTime", VZ_BATTERY_HOLD_TIME_TEXT_SIZE, ctrls->size() * memories->size(),
                        [battery, memories, ctrls](size_t i, char* t, uint32_t n) {
                            // Memories change fastest: i = 20 is controller 20 / 9 = 2 with memory
                            // 20 % 9 = 2, the one of size 0 and speed 0xFFFF.
                            decod_getStringBatteryHoldTime(
                                t, n, reinterpret_cast<const BatteryInfo*>(battery->data()),
                                reinterpret_cast<const CtrlIdentityRecord*>((*ctrls)[i / memories->size()].data()),
                                reinterpret_cast<const CtrlMemoryRecord*>((*memories)[i % memories->size()].data()));
                        }});
    }
    rows.push_back(records<UpsStatus>("decod_getStringUPSFactoryDate", VZ_UPS_FACTORY_DATE_TEXT_SIZE,
                                      built(every(65536),
                                            [](uint64_t d) {
                                                vzt::UpsFields f;
                                                f.factory_date = static_cast<uint16_t>(d);
                                                return vzt::ups_status(f).bytes();
                                            }),
                                      decod_getStringUPSFactoryDate));
    {
        auto upses = std::make_shared<std::vector<vzt::Bytes>>();
        // 16 states, 4 sources and 2 readings make 128 records; the row doubles them to 256 cases
        // with its last argument.
        for (unsigned state = 0; state < 16; ++state)
            for (unsigned source = 0; source < 4; ++source)
                for (uint8_t reading : {0, 255}) {
                    vzt::UpsFields f;
                    f.state = static_cast<uint8_t>(state);
                    f.source = static_cast<uint8_t>(source);
                    f.reading = reading;
                    upses->push_back(vzt::ups_status(f).bytes());
                }
        rows.push_back({"decod_getStringUPSOpStatus", VZ_UPS_OP_STATUS_TEXT_SIZE, upses->size() * 2,
                        [upses](size_t i, char* t, uint32_t n) {
                            // Two cases share a record, and the parity of i sets the last
                            // argument: i = 6 uses record 3 with 0, and i = 7 uses the same record
                            // with 255.
                            decod_getStringUPSOpStatus(t, n, reinterpret_cast<const UpsStatus*>((*upses)[i / 2].data()),
                                                       vzt::ups_limits(0xFF, 0), i % 2 ? 255 : 0);
                        }});
    }
    // ---- statistics, LEDs, associations
    rows.push_back(wide<uint64_t>("decod_getStringStatsNumber", VZ_STATS_NUMBER_TEXT_SIZE, wide_values(64),
                                  [](char* t, uint32_t n, uint64_t v) { decod_getStringStatsNumber(v, t, n); }));
    rows.push_back(codes8("decod_LedIDToStr", VZ_LED_ID_TEXT_SIZE, decod_LedIDToStr));
    rows.push_back(codes8("decod_LedStatusToStr", VZ_LED_STATUS_TEXT_SIZE, decod_LedStatusToStr));
    // The third argument stays at 16 while the last one walks its full range.
    rows.push_back(codes16("decod_LedDescrToStr", VZ_LED_DESCR_TEXT_SIZE,
                           [](char* t, uint32_t n, uint16_t v) { decod_LedDescrToStr(t, n, 16, v); }));
    rows.push_back(codes8("decod_getStringAssnType", VZ_ASSN_TYPE_TEXT_SIZE, decod_getStringAssnType));
    rows.push_back(codes8("decod_getStringAssnHealth", VZ_ASSN_HEALTH_TEXT_SIZE, decod_getStringAssnHealth));
    rows.push_back(wide<uint32_t>("decod_getStringLogdrvAssnState", VZ_LOGDRV_ASSN_STATE_TEXT_SIZE, wide_values(32),
                                  decod_getStringLogdrvAssnState));
    rows.push_back(wide<uint32_t>("decod_getStringLogdrvStorageServiceStatus", VZ_LOGDRV_STORAGE_SERVICE_STATUS_TEXT_SIZE,
                                  wide_values(32), decod_getStringLogdrvStorageServiceStatus));
    rows.push_back(codes16("decod_getStringPowerSavingTime", VZ_POWER_SAVING_TIME_TEXT_SIZE,
                           decod_getStringPowerSavingTime));
    // ---- ports
    rows.push_back(wide<uint64_t>("decod_getStringFCPortWWN", VZ_FC_PORT_WWN_TEXT_SIZE, wide_values(64),
                                  decod_getStringFCPortWWN));
    rows.push_back(codes8("decode_getStringFCPortState", VZ_FC_PORT_STATE_TEXT_SIZE, decode_getStringFCPortState));
    rows.push_back(wide<uint32_t>("decode_getStringFCCurrentSpeed", VZ_FC_CURRENT_SPEED_TEXT_SIZE, wide_values(32),
                                  decode_getStringFCCurrentSpeed));
    rows.push_back(codes8("decode_getStringFCLinkConfigSpeed", VZ_FC_LINK_CONFIG_SPEED_TEXT_SIZE,
                          decode_getStringFCLinkConfigSpeed));
    rows.push_back(wide<uint32_t>("decode_getStringFCLinkType", VZ_FC_LINK_TYPE_TEXT_SIZE, wide_values(32),
                                  decode_getStringFCLinkType));
    rows.push_back(codes8("decode_getStringFCTopologyConfiged", VZ_FC_TOPOLOGY_CONFIGED_TEXT_SIZE,
                          decode_getStringFCTopologyConfiged));
    rows.push_back(wide<uint32_t>("decode_getStringFCWareVersion", VZ_FC_WARE_VERSION_TEXT_SIZE, wide_values(32),
                                  decode_getStringFCWareVersion));
    rows.push_back(codes8("decode_getStringFCTransceiver", VZ_FC_TRANSCEIVER_TEXT_SIZE, decode_getStringFCTransceiver));
    rows.push_back(codes8("decode_getStringFCConnector", VZ_FC_CONNECTOR_TEXT_SIZE, decode_getStringFCConnector));
    rows.push_back(fields("decod_getStringFCTransceiverCode", VZ_FC_TRANSCEIVER_CODE_TEXT_SIZE, 8,
                          decod_getStringFCTransceiverCode));
    rows.push_back(codes8("decod_getStringFCSerialEncoding", VZ_FC_SERIAL_ENCODING_TEXT_SIZE,
                          decod_getStringFCSerialEncoding));
    // An OUI is three bytes long, which makes 3 + 3 + 64 = 70 fields.
    rows.push_back(fields("decod_getStringFCVendorOUI", VZ_FC_VENDOR_OUI_TEXT_SIZE, 3, decod_getStringFCVendorOUI));
    rows.push_back(fields("decod_getStringFCVendorRevision", VZ_FC_VENDOR_REVISION_TEXT_SIZE, 4,
                          decod_getStringFCVendorRevision));
    rows.push_back(wide<uint64_t>("decod_getStringFCu64", VZ_FC_U64_TEXT_SIZE, wide_values(64), decod_getStringFCu64));
    rows.push_back(wide<uint32_t>("decod_getStringFCLoggedInDevicePortId", VZ_FC_LOGGED_IN_DEVICE_PORT_ID_TEXT_SIZE,
                                  wide_values(32), decod_getStringFCLoggedInDevicePortId));
    rows.push_back(codes8("decod_getStringFCSupportedSpeed", VZ_FC_SUPPORTED_SPEED_TEXT_SIZE,
                          decod_getStringFCSupportedSpeed));
    {
        // Eight classes, each of 0 to 7 or the end mark 0xFFFF, in the
        // order that makes the longest list and a spread of others.
        // (The port record's little-endian u16 fields.)
        auto lists = std::make_shared<std::vector<vzt::Bytes>>();
        lists->push_back(vzt::le16s({0, 0, 0, 0, 0, 0, 0, 0}));
        // With the end mark in front, the list ends before its first class although seven entries
        // follow.
        lists->push_back(vzt::le16s({0xFFFF, 0, 0, 0, 0, 0, 0, 0}));
        // The loop runs to 8, one past the classes 0 to 7, so the last list holds nothing but a
        // value outside that range.
        for (uint16_t c = 0; c < 9; ++c) lists->push_back(vzt::le16s({c, c, c, c, c, c, c, c}));
        // For c = 7 the list is 7, 0, 1, 2, 3, 4, 5, 6, with eight different classes. For the
        // other values of c one class comes twice.
        for (uint16_t c = 0; c < 8; ++c) lists->push_back(vzt::le16s({c, 0, 1, 2, 3, 4, 5, 6}));
        rows.push_back({"decode_getStringFCTSupportedCOS", VZ_FC_SUPPORTED_COS_TEXT_SIZE, lists->size(),
                        [lists](size_t i, char* t, uint32_t n) {
                            decode_getStringFCTSupportedCOS(t, n, reinterpret_cast<const uint16_t*>((*lists)[i].data()));
                        }});
    }
    // None of bits 8 to 11, each of them alone, and the four together make six rows. With 65536
    // codes apiece that is 393216 cases.
    for (uint32_t flags : {0x0u, 0x100u, 0x200u, 0x400u, 0x800u, 0xF00u})
        rows.push_back(codes16("decode_getStringFCPortType", VZ_FC_PORT_TYPE_TEXT_SIZE,
                               [flags](char* t, uint32_t n, uint16_t v) { decode_getStringFCPortType(t, n, flags, v); }));
    rows.push_back(codes8("decode_getStringSASPortLinkStatus", VZ_SAS_PORT_LINK_STATUS_TEXT_SIZE,
                          decode_getStringSASPortLinkStatus));
    rows.push_back(codes8("decode_getStringSASPortType", VZ_SAS_PORT_TYPE_TEXT_SIZE, decode_getStringSASPortType));
    rows.push_back(codes8("decode_getStringSASPortLinkSpeed", VZ_SAS_PORT_LINK_SPEED_TEXT_SIZE,
                          decode_getStringSASPortLinkSpeed));
    rows.push_back(codes8("decode_getStringSCSIPortMaxRate", VZ_SCSI_PORT_MAX_RATE_TEXT_SIZE,
                          decode_getStringSCSIPortMaxRate));
    rows.push_back(codes8("decode_getStringSCSITermStatus", VZ_SCSI_TERM_STATUS_TEXT_SIZE, decode_getStringSCSITermStatus));
    rows.push_back(codes16("decode_getStringSCSITargetRunningMode", VZ_SCSI_TARGET_RUNNING_MODE_TEXT_SIZE,
                           decode_getStringSCSITargetRunningMode));
    rows.push_back(codes8("decode_getStringSCSITargetBusWidth", VZ_SCSI_TARGET_BUS_WIDTH_TEXT_SIZE,
                          decode_getStringSCSITargetBusWidth));
    rows.push_back(codes8("decode_getStringSCSIPortSetTermCtl", VZ_SCSI_PORT_SET_TERM_CTL_TEXT_SIZE,
                          decode_getStringSCSIPortSetTermCtl));
    return rows;
}

// Reduces the rows to one entry per function with its largest need, then compares that with the
// constant. Equality works in both directions: a constant that is too small would cut the longest
// text, and one that is too large fails as well.
TEST(TextSizes, EachConstantIsWhatTheLongestTextNeeds) {
    // A function may take several rows (one per fixed argument); its
    // constant is what the longest text over all of them needs.
    struct Most {
        uint32_t constant = 0;
        // Starts below any result of needed(), which is at least 1, so the first case of a
        // function fills in the text too.
        uint32_t bytes = 0;
        std::string text;
    };
    // The key is a std::string, so rows merge by the characters of the name and not by the address
    // of the literal. The map is ordered, which lists failures by name.
    std::map<std::string, Most> by_function;
    for (const SizedRow& row : sized_rows()) {
        Most& most = by_function[row.function];
        // Each row overwrites the constant, so rows of one function have to pass the same one;
        // otherwise only the last would be tested.
        most.constant = row.constant;
        for (size_t i = 0; i < row.cases; ++i) {
            const uint32_t n = needed(row, i);
            // Strictly greater keeps the first case that reaches the maximum and saves a further
            // call for cases that only equal it.
            if (n > most.bytes) {
                most.bytes = n;
                // needed() returns only a size, so the text is fetched once more; it serves the
                // failure message alone.
                most.text = text_in(row, i, 4096);
            }
        }
    }
    // EXPECT lets the loop go on, so one wrong constant does not hide the others. The message
    // gives characters and bytes separately, since a function may need more than its text plus
    // one.
    for (const auto& [function, most] : by_function)
        EXPECT_EQ(most.bytes, most.constant)
            << function << ": the longest text (\"" << most.text << "\", " << most.text.size() << " characters) needs "
            << most.bytes << " bytes";
}


// A text function without a size argument: it writes at most the text of
// its fixed-width field, so a buffer of exactly the constant must hold the
// text of a field without blanks or zero bytes, whose length is the width.
struct FieldRow {
    const char* function;
    uint32_t constant;
    // Length of the input field in bytes. A text that fills a 24-byte field needs 25 bytes with
    // its terminator.
    size_t width;
    std::function<void(char*, const uint8_t*)> call;
};

// These functions are not told the buffer's size, so the shrinking search of needed() cannot be
// used. One call with a full field is made instead, and the place of the terminator shows how many
// bytes were used.
TEST(TextSizes, EachFieldConstantHoldsTheFullField) {
    const FieldRow rows[] = {
        {"decod_getStringCustName", VZ_CUST_NAME_TEXT_SIZE, 24, decod_getStringCustName},
        {"decod_getStringPhyDrvSerialNo", VZ_PHYDRV_SERIAL_NO_TEXT_SIZE, 24, decod_getStringPhyDrvSerialNo},
        {"decod_getStringCustModel", VZ_CUST_MODEL_TEXT_SIZE, 16, decod_getStringCustModel},
        {"decod_getStringCustPartNo", VZ_CUST_PART_NO_TEXT_SIZE, 16, decod_getStringCustPartNo},
        {"decod_getStringCustSerialNo", VZ_CUST_SERIAL_NO_TEXT_SIZE, 16, decod_getStringCustSerialNo},
        {"decod_getStringCustRev", VZ_CUST_REV_TEXT_SIZE, 8, decod_getStringCustRev},
        {"decod_getStringPhyDrvFirmwareRev", VZ_PHYDRV_FIRMWARE_REV_TEXT_SIZE, 8, decod_getStringPhyDrvFirmwareRev},
        {"decod_getStringLogDrvUserName", VZ_LOGDRV_USER_NAME_TEXT_SIZE, 32,
         [](char* t, const uint8_t* f) { decod_getStringLogDrvUserName(t, f); }},
        {"decod_getStringPhyDrvModel", VZ_PHYDRV_MODEL_TEXT_SIZE, 40,
         [](char* t, const uint8_t* f) { decod_getStringPhyDrvModel(t, reinterpret_cast<const char*>(f)); }},
    };
    for (const FieldRow& row : rows) {
        // The field is followed by more non-blank bytes: none may be read
        // into the text.
        const vzt::Bytes field(row.width + 8, 'A');
        std::unique_ptr<char[]> buf(new char[row.constant]);
        // Filled with 0x55 and not with zeros, so that a zero found later was written by the
        // function. In a zeroed buffer a missing terminator could go unnoticed.
        std::memset(buf.get(), 0x55, row.constant);
        row.call(buf.get(), field.data());
        const void* end = std::memchr(buf.get(), 0, row.constant);
        // ASSERT and not EXPECT, because the next check subtracts from `end`, which must not be
        // null there. It leaves the test, so the rows after a failing one are not run.
        ASSERT_NE(end, nullptr) << row.function << ": the text does not end within " << row.constant << " bytes";
        // The terminator's index plus one is the number of bytes used: after 24 characters it
        // stands at index 24, which makes 25. A text that comes out shorter than the constant
        // allows fails here too.
        EXPECT_EQ(static_cast<const char*>(end) - buf.get() + 1, static_cast<long>(row.constant))
            << row.function << ": the text of a full " << row.width << "-byte field";
    }
}

}  // namespace
