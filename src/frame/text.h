// Bounded text output: the only way text reaches caller memory. Text that
// does not fit leaves the empty text, never a cut text.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vz {

// Results of bounded copy and append.
inline constexpr int kTextOk = 0;
inline constexpr int kTextInvalid = 22;   // null buffer, zero size, unterminated present text
inline constexpr int kTextTooSmall = 34;  // text and terminator do not fit

// Formats into buf; the character count written, or -1 (empty text left when
// buf is usable) when the text does not fit or buf is null or size is 0.
int format(char* buf, uint32_t size, const char* fmt, ...) noexcept __attribute__((format(printf, 3, 4)));
int vformat(char* buf, uint32_t size, const char* fmt, va_list args) noexcept
    __attribute__((format(printf, 3, 0)));

// Copies text into buf: kTextOk, kTextTooSmall (buf emptied) or kTextInvalid
// (null buf, size 0 or null text: nothing written). Inline, so that a copy
// of a constant word into a buffer of known size comes down to its stores.
inline int copy(char* buf, uint32_t size, const char* text) noexcept {
    if (buf == nullptr || size == 0) return kTextInvalid;
    if (text == nullptr) return kTextInvalid;
    const size_t n = std::strlen(text);
    if (n >= size) {
        buf[0] = '\0';
        return kTextTooSmall;
    }
    std::memcpy(buf, text, n + 1);
    return kTextOk;
}

// Appends text to the text in buf: kTextOk, kTextTooSmall (buf emptied) or
// kTextInvalid (null buf, size 0 or null text: nothing written; a present
// text not terminated within size: buf emptied).
int append(char* buf, uint32_t size, const char* text) noexcept;

// A run of bounded appends that builds one text in parts. After the first
// part that does not fit (the buffer then holds the empty text) later parts
// are skipped, so the run never leaves the tail of a text behind.
class Appender {
public:
    Appender(char* buf, uint32_t size) noexcept : buf_(buf), size_(size) {}

    // Appends text unless an earlier part failed.
    Appender& operator()(const char* text) noexcept;

    // The result of the last append made: kTextOk, or the failing one's.
    int result() const noexcept { return result_; }
    bool failed() const noexcept { return result_ != kTextOk; }
    // True when the buffer holds no text (or cannot hold any).
    bool empty() const noexcept { return buf_ == nullptr || size_ == 0 || buf_[0] == '\0'; }

private:
    char* buf_;
    uint32_t size_;
    int result_ = kTextOk;
};

}  // namespace vz
