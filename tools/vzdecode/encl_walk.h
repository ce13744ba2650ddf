// Walking enclosure information dumps: the records as the library counts
// them, each copied so the library's fixed read stays inside it, the status
// dumps their getters read, and the battery status codes a front end gives.
// The enclosure view and the report share them.
#pragma once

#include <algorithm>
#include <optional>

#include "inspector.h"
#include "record_layouts.h"

namespace vzi::encl_walk {

// Bytes of an information record the library reads; a shorter record is
// handed over zero-padded to this size.
inline constexpr size_t kInfoRead = 38;
// An information record's size: its 8-byte head and byte 7's extra bytes.
inline constexpr size_t kInfoHead = 8;
inline constexpr size_t kInfoMax = kInfoHead + 255;

// The battery status codes of one --battery-status value: "none", or codes
// from 0 to 255 separated by commas. No value when it is neither (`message`
// then says why).
inline std::optional<std::vector<uint8_t>> battery_codes(const std::string& text, std::string* message) {
    std::vector<uint8_t> codes;
    if (text == "none") return codes;
    size_t from = 0;
    while (true) {
        const size_t to = text.find(',', from);
        const std::string word = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
        const auto code = vzi::number_in(word, 0, 255, "a battery status code", message);
        if (!code) return std::nullopt;
        codes.push_back(static_cast<uint8_t>(*code));
        if (to == std::string::npos) return codes;
        from = to + 1;
    }
}

// One enclosure record, copied so the library's fixed read stays inside it.
struct Model {
    uint8_t bytes[kInfoMax] = {};
    uint64_t offset = 0;
    uint32_t size = 0;
    const EnclInfo* info() const { return reinterpret_cast<const EnclInfo*>(bytes); }
    uint8_t fans() const { return bytes[vzi::layout::encl_info::fans.offset]; }
    uint8_t psus() const { return bytes[vzi::layout::encl_info::psus.offset]; }
    uint8_t slots() const { return bytes[vzi::layout::encl_info::slots.offset]; }
    uint8_t temps() const { return bytes[vzi::layout::encl_info::temps.offset]; }
    uint8_t volts() const { return bytes[vzi::layout::encl_info::volts.offset]; }
    uint8_t batteries() const { return bytes[vzi::layout::encl_info::batteries.offset]; }
    uint8_t type() const { return bytes[vzi::layout::encl_info::type.offset]; }
    uint8_t id() const { return bytes[vzi::layout::encl_info::id.offset]; }
    uint16_t ctrl() const { return vzi::le16(bytes + vzi::layout::encl_info::ctrl.offset); }
    uint8_t variant() const { return bytes[vzi::layout::encl_info::variant.offset]; }
    uint8_t psu_maker() const { return bytes[vzi::layout::encl_info::psu_maker.offset]; }
    // Where the status data's sensor layout ends: the fan speeds or the six
    // single values, whichever reach further.
    uint64_t layout_size() const {
        const uint64_t speeds = uint64_t{fans()} * 2 + psus() + slots() + temps() + 2 * uint64_t{volts()} + 4;
        const uint64_t singles = 2 * uint64_t{fans()} + psus() + slots() + temps() + volts() + 11;
        return std::max(speeds, singles);
    }
};

// The fans of an enclosure: the blowers are the first fans, each with its
// minimum speed by controller type. The fans the PSUs carry are taken to be
// the last ones, in PSU order, when there are that many fans besides the
// blowers, each with the model's PSU fan minimum where it has one.
class Fans {
public:
    struct Fan {
        bool blower = false;
        std::optional<uint32_t> psu, minimum;  // the PSU that carries it; its minimum in rpm
    };
    explicit Fans(const Model& m) : info_(m.info()) {
        decod_getEnclNumFan(info_, &count_, &blowers_);
        decod_getEnclNumFanPerPSU(info_, &per_psu_, &psu_minimum_);
        const uint32_t psu_fans = uint32_t{per_psu_} * m.psus();
        // (A record may count fewer fans than its type has blowers: then no fan is a PSU's.)
        first_psu_fan_ = blowers_ <= count_ && psu_fans <= uint32_t{count_} - blowers_ ? count_ - psu_fans : count_;
    }
    uint8_t count() const { return count_; }
    uint8_t blowers() const { return blowers_; }
    uint8_t per_psu() const { return per_psu_; }
    Fan at(uint8_t i) const {
        Fan f;
        f.blower = i < blowers_;
        if (i >= first_psu_fan_ && per_psu_ != 0) f.psu = (i - first_psu_fan_) / per_psu_;
        if (f.blower) {
            uint8_t id = 0;
            uint32_t min = 0;
            decod_getEnclBlowerId(info_, i, &id, &min);
            f.minimum = min;
        } else if (f.psu && psu_minimum_ != UINT32_MAX) {
            f.minimum = psu_minimum_;
        }
        return f;
    }

private:
    const EnclInfo* info_;
    uint8_t count_ = 0, blowers_ = 0, per_psu_ = 0;
    uint32_t psu_minimum_ = UINT32_MAX;
    uint32_t first_psu_fan_ = 0;
};

// The enclosure records as the library counts them, each located by the
// library from the end of the one before: the header written for the call
// covers the records that are left.
class InfoWalk {
public:
    explicit InfoWalk(vzi::Dump& d) : d_(d) {
        const uint64_t records = d.bytes.size() >= 36 ? vzi::le32(d.bytes.data() + 32) : 0;
        end_ = std::min<uint64_t>(VZ_RESPONSE_HEADER_SIZE + records, d.data_end());
    }
    // False at the end of the records, or at a record that does not lie
    // wholly inside them (`broken` then says where it starts).
    bool next(Model* m) {
        if (pos_ >= end_) return false;
        const uint64_t left = end_ - pos_;
        const EnclInfo* found = nullptr;
        const bool ok = vzi::next_record(d_, pos_, &found, nullptr,
                                         [left](const ResponseBuffer* b, uint32_t length, const EnclInfo** r, uint32_t*) {
                                             auto* at = reinterpret_cast<uint8_t*>(const_cast<ResponseBuffer*>(b));
                                             for (int i = 0; i < 4; ++i) at[32 + i] = static_cast<uint8_t>(left >> (8 * i));
                                             return decod_locateBufferEnclInfo(b, length, 0, r);
                                         });
        const uint8_t* p = d_.bytes.data() + pos_;
        if (!ok || reinterpret_cast<const uint8_t*>(found) != p) {
            broken_ = pos_;
            return false;
        }
        *m = Model{};
        m->offset = pos_;
        m->size = static_cast<uint32_t>(kInfoHead + p[vzi::layout::encl_info::extra.offset]);
        std::copy(p, p + m->size, m->bytes);
        pos_ += m->size;
        return true;
    }
    std::optional<uint64_t> broken() const { return broken_; }
    uint64_t position() const { return pos_; }
    uint64_t end() const { return end_; }

private:
    vzi::Dump& d_;
    uint64_t end_ = 0;
    uint64_t pos_ = VZ_RESPONSE_HEADER_SIZE;
    std::optional<uint64_t> broken_;
};

// A buffer read by functions that take no length: it must hold its header
// and the data the header describes.
inline bool holds_its_data(const vzi::Dump& d, vzi::Problem* problem) {
    if (d.bytes.size() >= VZ_RESPONSE_HEADER_SIZE && d.bytes.size() >= VZ_RESPONSE_HEADER_SIZE + uint64_t{d.data_length()})
        return true;
    *problem = vzi::buffer_refused(d, DECOD_ERR_BUFFER_LENGTH);
    return false;
}

// A voltage reading in its model's encoding, as the summary's healthy-range
// check reads it. The library exports the reading and a display text that
// always takes the first encoding, but neither the encoding of a model nor
// the decoded value, so the view reads the reading itself: models 'T', 'i'
// and 'g' give whole volts in the high byte and hundredths in the low byte;
// every other model whole volts in bits 4-15 and a fraction digit in bits
// 0-3, tenths up to 9 and hundredths from 10 to 15.
struct Volts {
    const char* encoding;
    uint32_t whole, fraction;
    int digits;  // of the fraction
    double value() const { return whole + fraction / (digits == 1 ? 10.0 : 100.0); }
    std::string text() const { return fmt::format("{}.{:0{}}V", whole, fraction, digits); }
};

inline Volts volts_of(uint8_t type, uint16_t reading) {
    if (type == 'T' || type == 'i' || type == 'g') {
        const uint32_t hundredths = reading & 0xFFu;
        return {"hundredths", (reading >> 8) + hundredths / 100, hundredths % 100, 2};
    }
    const uint32_t digit = reading & 0x0Fu;
    return {"fraction_digit", uint32_t{reading} >> 4, digit, digit < 10 ? 1 : 2};
}

}  // namespace vzi::encl_walk
