// The outcome of an NTP synchronisation as one line of text.
#include <cstring>

#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr uint32_t kServerSlot = 64;  // bytes per server name

// The names of count servers joined by ", ". A name fills at most its slot.
void add_servers(vz::Appender& out, const char* slots, uint32_t count) noexcept {
    for (uint32_t i = 0; i < count; ++i) {
        const char* slot = slots + static_cast<size_t>(i) * kServerSlot;
        char name[kServerSlot + 1];
        const size_t n = strnlen(slot, kServerSlot);
        std::memcpy(name, slot, n);
        name[n] = '\0';
        if (i > 0) out(", ");
        out(name);
    }
}

}  // namespace

extern "C" {

// Without servers one word by bounded copy; with servers the line is appended
// in parts with vz::Appender, which stops at the first part that does not
// fit, so a small buffer never holds the tail of the server list.
int decod_getStringNTPSyncResult(char* text, uint32_t size, uint8_t synced, uint32_t ok_count,
                                 const char* ok_servers, uint32_t failed_count,
                                 const char* failed_servers) noexcept {
    if (ok_count == 0 && failed_count == 0) return vz::copy(text, size, synced != 0 ? "Successful" : "Failed");
    // A null text, or a null list of servers the line is to name, is refused
    // as the copy refuses a null text: nothing written.
    const bool names_ok = synced != 0 && ok_count > 0;
    if (text == nullptr || (names_ok && ok_servers == nullptr) || (failed_count > 0 && failed_servers == nullptr))
        return vz::kTextInvalid;
    vz::Appender out(text, size);
    if (synced != 0) {
        if (ok_count > 0) {
            out("Successful on server ");
            add_servers(out, ok_servers, ok_count);
            if (failed_count > 0) out(", ");
        }
        if (failed_count > 0) {
            out("failed on server ");
            add_servers(out, failed_servers, failed_count);
        }
    } else if (failed_count > 0) {
        // Without synchronisation only the servers that failed are named.
        out("Failed on server ");
        add_servers(out, failed_servers, failed_count);
    }
    return 0;
}

}  // extern "C"
