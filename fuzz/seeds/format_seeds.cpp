// User texts for the parsers: capacities, times, dates, daylight-saving
// rules, IPv4 and MAC addresses, hexadecimal strings, names and aliases,
// well-formed and at their limits.
#include <cstring>

#include "seeds.h"

namespace {

void make(std::vector<vzf::Seed>& out) {
    const std::pair<const char*, const char*> texts[] = {
        {"size_tb", "1.5 TB"},
        {"size_kb", "1.999KB"},
        {"size_bytes", "18446744073709551615B"},
        {"size_long_k", "00000000000000000001KB"},
        {"size_fraction_bytes", "1.5B"},
        {"time", "23:59:59"},
        {"time_short", "12:00"},
        {"date", "2024/2/29"},
        {"date_refused", "2023/2/29"},
        {"dst", "Mar-2nd-Sun"},
        {"dst_day", "sun"},
        {"ip", "255.255.255.255"},
        {"ip_extra", "1.2.3.4.5"},
        {"mac", "00:11:22:AA:bb:cc"},
        {"mac_zero_head", "00:00:00:00:01:01"},
        {"mac_long", "0000000000000000011:22:33:44:55"},
        {"hex", "12345678ABCDEF0"},
        {"alias", "My Array_1 "},
        {"empty", ""},
    };
    for (const auto& [name, text] : texts)
        out.push_back({"format_parsers", name, vzt::Bytes(text, text + std::strlen(text))});
}

VZF_SEEDS(make);

}  // namespace
