// Builds response buffers as the firmware returns them: the 64-byte header,
// then records of any framing kind. Used by the tests, the sample-dump
// generator and the fuzz seed corpora, so all three speak one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vzt {

using Bytes = std::vector<uint8_t>;

// A little-endian byte block with fields written at fixed offsets; grows as
// fields are written beyond its end.
class Record {
public:
    explicit Record(size_t size = 0) : bytes_(size, 0) {}

    Record& u8(size_t off, uint8_t v);
    Record& u16(size_t off, uint16_t v);
    Record& u32(size_t off, uint32_t v);
    Record& u64(size_t off, uint64_t v);
    Record& text(size_t off, const std::string& s, size_t width);  // zero-padded
    Record& raw(size_t off, const Bytes& b);
    Record& append(const Bytes& b);
    Record& append(const Record& r) { return append(r.bytes()); }

    const Bytes& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    void grow(size_t end);
    Bytes bytes_;
};

class BufferBuilder {
public:
    // Data bytes after the header, appended as they come.
    BufferBuilder& raw(const Bytes& b);
    BufferBuilder& record(const Record& r) { return raw(r.bytes()); }
    // A tagged record: u16 tag, u16 payload length, payload (which opens with
    // the u16 id of the object). The payload is id followed by `rest`.
    BufferBuilder& tagged(uint16_t tag, uint16_t id, const Bytes& rest = {});
    // A tagged record with an explicit payload (for zero-length records and
    // payloads that do not open with an id).
    BufferBuilder& tagged_payload(uint16_t tag, const Bytes& payload);

    // Header fields; by default dataLength counts the data appended and
    // recordsLength is 0.
    BufferBuilder& data_length(uint32_t v);
    BufferBuilder& records_length(uint32_t v);

    size_t data_size() const { return data_.size(); }
    // Header and data.
    Bytes build() const;

private:
    Bytes data_;
    bool data_length_set_ = false;
    uint32_t data_length_ = 0;
    uint32_t records_length_ = 0;
};

// Little-endian helpers for building raw byte runs.
Bytes le16(uint16_t v);
Bytes le32(uint32_t v);
// The values one after the other as little-endian u16 fields (an array of
// a record, such as a port's classes of service).
Bytes le16s(std::initializer_list<uint16_t> values);
Bytes concat(std::initializer_list<Bytes> parts);

}  // namespace vzt
