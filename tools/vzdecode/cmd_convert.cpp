// vzdecode convert ...: single values to and from the texts front ends show
// and take: capacities, time stamps, durations, IPv4 and MAC addresses.
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "inspector.h"

namespace {

using Run = int (*)(const vzi::Options&, const std::string&);

// A value the library refused, named with the reason in words.
int refused(const vzi::Options& opt, const std::string& arg, uint32_t rc) {
    return vzi::fail(opt, {vzi::printable(arg), vzi::code_words(rc), rc, vzi::kExitRefused});
}

// A text the library could not read (its parse code `syntax`): the words
// name the form it takes. Other refusals keep their own words.
int unreadable(const vzi::Options& opt, const std::string& arg, uint32_t rc, uint32_t syntax, const char* form) {
    if (rc != syntax) return refused(opt, arg, rc);
    return vzi::fail(opt, {vzi::printable(arg), form, rc, vzi::kExitRefused});
}

int run_size(const vzi::Options& opt, const std::string& arg) {
    std::string message;
    const auto n = vzi::number_in(arg, 0, UINT64_MAX, "a byte count", &message);
    if (!n) return vzi::bad_argument(opt, "bytes", message);
    const uint64_t bytes = *n;
    char size[32], max[32], decimal[32], whole[32];
    decod_getStringSize(size, sizeof size, bytes);
    decod_getStringSizeMax(max, sizeof max, bytes);
    decod_getStringSize1000Based(decimal, sizeof decimal, bytes, 1);
    decod_getStringSize1000Based(whole, sizeof whole, bytes, 0);
    vzi::json doc;
    vzi::put_u64(doc, "bytes", bytes);
    doc["size_text"] = size;
    doc["size_max_text"] = max;
    doc["size_1000_text"] = decimal;
    doc["size_1000_whole_text"] = whole;
    return vzi::emit(opt, doc,
                     fmt::format("{} bytes\n  binary:               {}\n  binary, never above:  {}\n"
                                 "  decimal:              {}\n  decimal, whole units: {}\n",
                                 bytes, size, max, decimal, whole));
}

// The text goes to the library unchecked, and bytes is used only after DECOD_OK. The size text is
// built from the parsed count, not from the input, so the user sees how the input was understood.
int run_parse_size(const vzi::Options& opt, const std::string& arg) {
    uint64_t bytes = 0;
    if (const uint32_t rc = decod_getSize(arg.c_str(), &bytes); rc != DECOD_OK) return refused(opt, arg, rc);
    const std::string size = vzi::size_text(bytes);
    vzi::json doc;
    vzi::put_text(doc, "input", arg);
    vzi::put_u64(doc, "bytes", bytes);
    doc["size_text"] = size;
    return vzi::emit(opt, doc,
                     fmt::format("{} = {} bytes ({})\n", vzi::printable(arg), bytes, size));
}

int run_time(const vzi::Options& opt, const std::string& arg) {
    // Negative stamps are numbers too; the library decides what converts.
    errno = 0;
    char* end = nullptr;
    const long long stamp = std::strtoll(arg.c_str(), &end, 10);
    const bool number = !arg.empty() && *end == '\0' && arg[0] != ' ' && arg[0] != '+' &&
                        arg.find_first_of("0123456789") != std::string::npos;
    if (!number || errno != 0)
        return vzi::bad_argument(opt, "stamp",
                                 fmt::format("{} {}; a time stamp is a number of seconds from {} to {}",
                                             number ? vzi::printable(arg) : "\"" + vzi::printable(arg) + "\"",
                                             number ? "is out of range" : "is not a number", INT64_MIN, INT64_MAX));
    char local[64], schedule[64];
    if (const uint32_t rc = decod_getStringTime(local, sizeof local, stamp); rc != DECOD_OK)
        return refused(opt, arg, rc);
    decod_getStringScheduleTime(schedule, sizeof schedule, stamp);
    return vzi::emit(opt, {{"stamp", stamp}, {"local_time_text", local}, {"next_schedule_utc_text", schedule}},
                     fmt::format("{}\n  local time:           {}\n  next 02:05 UTC run:   {}\n", stamp, local,
                                 schedule));
}

int run_duration(const vzi::Options& opt, const std::string& arg) {
    std::string message;
    const auto n = vzi::number_in(arg, 0, UINT32_MAX, "a duration in seconds", &message);
    if (!n) return vzi::bad_argument(opt, "seconds", message);
    const uint64_t seconds = *n;
    char brief[64], full[64];
    decod_getStringTimePeriod(brief, sizeof brief, static_cast<uint32_t>(seconds));
    decod_getStringSecondTime(full, sizeof full, static_cast<uint32_t>(seconds));
    return vzi::emit(opt, {{"seconds", seconds}, {"short_text", brief}, {"long_text", full}},
                     fmt::format("{} seconds\n  short: {}\n  long:  {}\n", seconds, brief, full));
}

// An address parsed into bytes and shown again by the library.
vzi::json address_doc(const std::string& arg, const uint8_t* bytes, size_t n, const char* shown) {
    // n is the number of bytes that belong to the address, not the size of the caller's array:
    // run_ip passes 4 from a 16-byte block. Each byte becomes its own list element.
    vzi::json list = vzi::json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(bytes[i]);
    vzi::json doc;
    vzi::put_text(doc, "input", arg);
    doc["address_bytes"] = list;
    doc["address_text"] = shown;
    return doc;
}

int run_ip(const vzi::Options& opt, const std::string& arg) {
    uint8_t block[16] = {};
    if (const uint32_t rc = decod_retrieveIPAddress(arg.c_str(), 4, block); rc != DECOD_OK)
        return unreadable(opt, arg, rc, DECOD_ERR_INVALID_IP_ADDRESS,
                          "not an IPv4 address: four numbers from 0 to 255 separated by '.', such as 10.0.0.1");
    char shown[32];
    decod_getStringIPAddress(shown, sizeof shown, 4, block);
    return vzi::emit(opt, address_doc(arg, block, 4, shown),
                     fmt::format("{}\n  bytes: {:02X} {:02X} {:02X} {:02X}\n", shown, block[0], block[1], block[2],
                                 block[3]));
}

int run_mac(const vzi::Options& opt, const std::string& arg) {
    uint8_t mac[6] = {};
    if (const uint32_t rc = decod_retrieveMACAddress(arg.c_str(), mac); rc != DECOD_OK)
        return unreadable(opt, arg, rc, DECOD_ERR_INVALID_KEYWORD,
                          "not a MAC address: six pairs of hex digits separated by ':', such as 00:11:22:AA:BB:CC");
    char shown[32];
    decod_getStringMACAddress(shown, sizeof shown, mac);
    return vzi::emit(opt, address_doc(arg, mac, 6, shown), fmt::format("{}\n", shown));
}

// One subcommand of the group taking one text argument.
void add(vzi::Command& c, CLI::App* group, const char* name, const char* what, const char* arg, Run fn,
         const char* example_arg) {
    auto* sub = group->add_subcommand(name, what);
    vzi::example(sub, fmt::format("vzdecode convert {} {}", name, example_arg), what);
    // CLI11 keeps a reference to this string and fills it while parsing, after add() has returned.
    // A local would be gone by then; the shared pointer held by the callback keeps it alive.
    auto text = std::make_shared<std::string>();
    // A name without dashes makes this a positional argument; the same word serves as its help
    // text.
    sub->add_option(arg, *text, arg)->required();
    // Parsing only stores the work in c.run; the conversion happens when that is called, so
    // c.options is read then and not at parse time. c is captured by reference and must outlive
    // both lambdas, while text and fn are copied.
    sub->callback([&c, text, fn] { c.run = [&c, text, fn] { return fn(c.options, *text); }; });
}

// Each row ties a subcommand name to its Run function. The last string is pasted into the help
// example as the user would type it, so "1.5 TB" carries its own quotes: without them a shell
// would split it into two arguments, and the subcommand takes one.
void setup(vzi::Command& c) {
    CLI::App* g = vzi::group(c.root, "convert", "value conversions for support work");
    add(c, g, "size", "a byte count as capacity texts", "bytes", run_size, "1610612736");
    add(c, g, "parse-size", "a capacity text such as \"1.5 TB\" as bytes", "text", run_parse_size, "\"1.5 TB\"");
    add(c, g, "time", "a time stamp (seconds since 1970) as date and time", "stamp", run_time, "1709802303");
    add(c, g, "duration", "a number of seconds as duration texts", "seconds", run_duration, "3661");
    add(c, g, "ip", "an IPv4 address text as bytes", "address", run_ip, "10.0.0.1");
    add(c, g, "mac", "a MAC address text as bytes", "address", run_mac, "00:11:22:AA:BB:CC");
}

VZI_COMMAND("convert", setup);

}  // namespace
