/*
 * Puts a variadic front on the va_list formatter, starting the argument list only after the null
 * check.
 */
#include "frame/wordtext.h"

#include <cstdarg>

namespace vz {

uint32_t format_into_text(char* text, uint32_t size, uint32_t refusal, const char* fmt, ...) noexcept {
    if (text == nullptr) return refusal;
    va_list args;
    va_start(args, fmt);
    vformat(text, size, fmt, args);
    va_end(args);
    return DECOD_OK;
}

}  // namespace vz
