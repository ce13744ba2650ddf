/*
 * Builds text inside a caller's buffer, by formatting or by chained appends that stop at the first
 * failure; text that does not fit empties the buffer.
 */
#include "frame/text.h"

#include <cstdio>
#include <cstring>

namespace vz {

int vformat(char* buf, uint32_t size, const char* fmt, va_list args) noexcept {
    if (buf == nullptr || size == 0) return -1;
    if (fmt == nullptr) {
        buf[0] = '\0';
        return -1;
    }
    const int n = std::vsnprintf(buf, size, fmt, args);
    // The return value is the full length without the terminator, so 4 characters for a size of 4
    // were already cut.
    if (n < 0 || static_cast<uint32_t>(n) >= size) {
        buf[0] = '\0';
        return -1;
    }
    return n;
}

int format(char* buf, uint32_t size, const char* fmt, ...) noexcept {
    va_list args;
    va_start(args, fmt);
    const int n = vformat(buf, size, fmt, args);
    va_end(args);
    return n;
}

int append(char* buf, uint32_t size, const char* text) noexcept {
    if (buf == nullptr || size == 0) return kTextInvalid;
    const void* end = std::memchr(buf, '\0', size);
    if (end == nullptr) {
        buf[0] = '\0';
        return kTextInvalid;
    }
    if (text == nullptr) return kTextInvalid;
    const size_t have = static_cast<size_t>(static_cast<const char*>(end) - buf);
    const size_t n = std::strlen(text);
    // The terminator found within size keeps have below size, so the subtraction cannot wrap; with
    // size 8 and have 5, two characters fit and three do not.
    if (n >= size - have) {
        buf[0] = '\0';
        return kTextTooSmall;
    }
    std::memcpy(buf + have, text, n + 1);
    return kTextOk;
}

Appender& Appender::operator()(const char* text) noexcept {
    // Without this test a short later part would fit the emptied buffer and stand there alone.
    if (result_ == kTextOk) result_ = append(buf_, size_, text);
    return *this;
}

}  // namespace vz
