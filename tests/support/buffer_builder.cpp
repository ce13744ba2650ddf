/*
 * Assembles little-endian byte buffers in two stages. Record setters write at absolute offsets,
 * enlarging the block on demand, while BufferBuilder collects finished pieces in order. The
 * 64-byte header is made only in build(), so length overrides and data may be supplied in any
 * order before it.
 */
#include "buffer_builder.h"

#include <algorithm>

namespace vzt {

// Only ever enlarges: a write inside the block keeps its size, and any gap before a field written
// past the end reads as zero.
void Record::grow(size_t end) {
    if (bytes_.size() < end) bytes_.resize(end, 0);
}

Record& Record::u8(size_t off, uint8_t v) {
    grow(off + 1);
    bytes_[off] = v;
    return *this;
}

Record& Record::u16(size_t off, uint16_t v) {
    grow(off + 2);
    // Shifting makes the byte order independent of the host: 0x1234 is stored as 34 12.
    for (size_t i = 0; i < 2; ++i) bytes_[off + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
}

Record& Record::u32(size_t off, uint32_t v) {
    grow(off + 4);
    for (size_t i = 0; i < 4; ++i) bytes_[off + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
}

Record& Record::u64(size_t off, uint64_t v) {
    grow(off + 8);
    for (size_t i = 0; i < 8; ++i) bytes_[off + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
}

Record& Record::text(size_t off, const std::string& s, size_t width) {
    grow(off + width);
    // Clearing the whole field first keeps the tail of a longer earlier text from surviving; a
    // text of width bytes or more is cut and gets no terminator.
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(off), width, 0);
    std::copy_n(s.begin(), std::min(s.size(), width), bytes_.begin() + static_cast<std::ptrdiff_t>(off));
    return *this;
}

Record& Record::raw(size_t off, const Bytes& b) {
    grow(off + b.size());
    std::copy(b.begin(), b.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(off));
    return *this;
}

Record& Record::append(const Bytes& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
}

BufferBuilder& BufferBuilder::raw(const Bytes& b) {
    data_.insert(data_.end(), b.begin(), b.end());
    return *this;
}

BufferBuilder& BufferBuilder::tagged(uint16_t tag, uint16_t id, const Bytes& rest) {
    // The id counts towards the payload length: tag 1, id 5 and one rest byte AA give 01 00 03 00
    // 05 00 AA.
    return tagged_payload(tag, concat({le16(id), rest}));
}

BufferBuilder& BufferBuilder::tagged_payload(uint16_t tag, const Bytes& payload) {
    return raw(concat({le16(tag), le16(static_cast<uint16_t>(payload.size())), payload}));
}

BufferBuilder& BufferBuilder::data_length(uint32_t v) {
    // The flag lets an explicit 0 be told apart from no override.
    data_length_set_ = true;
    data_length_ = v;
    return *this;
}

BufferBuilder& BufferBuilder::records_length(uint32_t v) {
    records_length_ = v;
    return *this;
}

Bytes BufferBuilder::build() const {
    Record header(64);
    header.u32(32, records_length_);
    // The default excludes the 64 header bytes.
    header.u32(36, data_length_set_ ? data_length_ : static_cast<uint32_t>(data_.size()));
    Bytes out = header.bytes();
    out.insert(out.end(), data_.begin(), data_.end());
    return out;
}

Bytes le16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

Bytes le16s(std::initializer_list<uint16_t> values) {
    Bytes out;
    for (uint16_t v : values) {
        const Bytes field = le16(v);
        out.insert(out.end(), field.begin(), field.end());
    }
    return out;
}

Bytes le32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace vzt
