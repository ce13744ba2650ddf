// vzdecode convert ...: single values to and from the texts front ends show
// and take: capacities, time stamps, durations, IPv4 and MAC addresses.
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "inspector.h"

namespace {

using Run = int (*)(const vzi::Options&, const std::string&);

// A number argument that is no number: not the library's refusal.
int bad_number(const std::string& text) {
    fmt::print(stderr, "vzdecode: {}: not a number\n", text);
    return vzi::kExitUsage;
}

int run_size(const vzi::Options& opt, const std::string& arg) {
    uint64_t bytes = 0;
    if (!vzi::parse_number(arg, &bytes)) return bad_number(arg);
    char size[32], max[32], decimal[32], whole[32];
    decod_getStringSize(size, sizeof size, bytes);
    decod_getStringSizeMax(max, sizeof max, bytes);
    decod_getStringSize1000Based(decimal, sizeof decimal, bytes, 1);
    decod_getStringSize1000Based(whole, sizeof whole, bytes, 0);
    vzi::json doc = {{"bytes", bytes}, {"size", size}, {"size_max", max}, {"size_1000", decimal},
                     {"size_1000_whole", whole}};
    return vzi::emit(opt, doc,
                     fmt::format("{} bytes\n  binary:               {}\n  binary, never above:  {}\n"
                                 "  decimal:              {}\n  decimal, whole units: {}\n",
                                 bytes, size, max, decimal, whole));
}

int run_parse_size(const vzi::Options& opt, const std::string& arg) {
    uint64_t bytes = 0;
    if (const uint32_t rc = decod_getSize(arg.c_str(), &bytes); rc != DECOD_OK) return vzi::refuse(opt, {arg, rc});
    const std::string size = vzi::size_text(bytes);
    return vzi::emit(opt, {{"text", arg}, {"bytes", bytes}, {"size", size}},
                     fmt::format("{} = {} bytes ({})\n", arg, bytes, size));
}

int run_time(const vzi::Options& opt, const std::string& arg) {
    // Negative stamps are numbers too; the library decides what converts.
    errno = 0;
    char* end = nullptr;
    const long long stamp = std::strtoll(arg.c_str(), &end, 10);
    if (arg.empty() || errno != 0 || *end != '\0' || arg[0] == ' ' || arg[0] == '+') return bad_number(arg);
    char local[64], schedule[64];
    if (const uint32_t rc = decod_getStringTime(local, sizeof local, stamp); rc != DECOD_OK)
        return vzi::refuse(opt, {arg, rc});
    decod_getStringScheduleTime(schedule, sizeof schedule, stamp);
    return vzi::emit(opt, {{"stamp", stamp}, {"local_time", local}, {"next_schedule_utc", schedule}},
                     fmt::format("{}\n  local time:           {}\n  next 02:05 UTC run:   {}\n", stamp, local,
                                 schedule));
}

int run_duration(const vzi::Options& opt, const std::string& arg) {
    uint64_t seconds = 0;
    if (!vzi::parse_number(arg, &seconds) || seconds > UINT32_MAX) return bad_number(arg);
    char brief[64], full[64];
    decod_getStringTimePeriod(brief, sizeof brief, static_cast<uint32_t>(seconds));
    decod_getStringSecondTime(full, sizeof full, static_cast<uint32_t>(seconds));
    return vzi::emit(opt, {{"seconds", seconds}, {"short", brief}, {"long", full}},
                     fmt::format("{} seconds\n  short: {}\n  long:  {}\n", seconds, brief, full));
}

// An address parsed into bytes and shown again by the library.
vzi::json address_doc(const std::string& arg, const uint8_t* bytes, size_t n, const char* shown) {
    vzi::json list = vzi::json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(bytes[i]);
    return {{"text", arg}, {"bytes", list}, {"address", shown}};
}

int run_ip(const vzi::Options& opt, const std::string& arg) {
    uint8_t block[16] = {};
    if (const uint32_t rc = decod_retrieveIPAddress(arg.c_str(), 4, block); rc != DECOD_OK)
        return vzi::refuse(opt, {arg, rc});
    char shown[32];
    decod_getStringIPAddress(shown, sizeof shown, 4, block);
    return vzi::emit(opt, address_doc(arg, block, 4, shown),
                     fmt::format("{}\n  bytes: {:02X} {:02X} {:02X} {:02X}\n", shown, block[0], block[1], block[2],
                                 block[3]));
}

int run_mac(const vzi::Options& opt, const std::string& arg) {
    uint8_t mac[6] = {};
    if (const uint32_t rc = decod_retrieveMACAddress(arg.c_str(), mac); rc != DECOD_OK)
        return vzi::refuse(opt, {arg, rc});
    char shown[32];
    decod_getStringMACAddress(shown, sizeof shown, mac);
    return vzi::emit(opt, address_doc(arg, mac, 6, shown), fmt::format("{}\n", shown));
}

// One subcommand of the group taking one text argument.
void add(vzi::Command& c, CLI::App* group, const char* name, const char* what, const char* arg, Run fn) {
    auto* sub = group->add_subcommand(name, what);
    auto text = std::make_shared<std::string>();
    sub->add_option(arg, *text, arg)->required();
    sub->callback([&c, text, fn] { c.run = [&c, text, fn] { return fn(c.options, *text); }; });
}

void setup(vzi::Command& c) {
    CLI::App* g = vzi::group(c.root, "convert", "convert single values to and from text");
    add(c, g, "size", "a byte count as capacity texts", "bytes", run_size);
    add(c, g, "parse-size", "a capacity text such as \"1.5 TB\" as bytes", "text", run_parse_size);
    add(c, g, "time", "a time stamp (seconds since 1970) as date and time", "stamp", run_time);
    add(c, g, "duration", "a number of seconds as duration texts", "seconds", run_duration);
    add(c, g, "ip", "an IPv4 address text as bytes", "address", run_ip);
    add(c, g, "mac", "a MAC address text as bytes", "address", run_mac);
}

VZI_COMMAND("convert", setup);

}  // namespace
