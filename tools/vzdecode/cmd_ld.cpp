// vzdecode ld <dump>: the logical drives of a logical drive information or
// settings buffer, with their RAID levels, status and policies.
// vzdecode explain ld-status | raid-level | policy <value>: the texts the
// library gives one status word, RAID level or policy word.
#include <cstring>
#include <memory>

#include "inspector.h"

namespace {

using vzi::le16;
using vzi::le32;
using vzi::le64;

// The records' fields beyond the id, as the subsystem's firmware lays them
// out; the library locates the records, the front end reads these itself.
namespace info {
constexpr uint32_t kArrayId = 2;         // u16
constexpr uint32_t kRaidLevel = 4;       // u8
constexpr uint32_t kSectorCode = 5;      // u8
constexpr uint32_t kAxles = 6;           // u16
constexpr uint32_t kStatus = 8;          // u32 status word
constexpr uint32_t kPolicy = 12;         // u32 policy word
constexpr uint32_t kStripeKb = 16;       // u32
constexpr uint32_t kCapacity = 24;       // u64 blocks
constexpr uint32_t kPhysical = 32;       // u64 blocks
constexpr uint32_t kSerial = 40;         // 20 bytes
constexpr uint32_t kName = 60;           // 32 bytes
constexpr uint32_t kAlua = 92;           // i8
constexpr uint32_t kPartnerStatus = 96;  // u32
}  // namespace info
namespace settings {
constexpr uint32_t kPolicy = 4;  // u32 policy word
constexpr uint32_t kName = 8;    // 32 bytes
}  // namespace settings


std::string user_name(const uint8_t* field) {
    char text[33];
    decod_getStringLogDrvUserName(text, field);
    return text;
}

std::string serial_number(const uint8_t* field) {
    char text[41];
    return decod_getStringLogDrvSerialNo(text, sizeof text, field) < 0 ? std::string() : std::string(text);
}

// The status texts of a status word, as JSON fields and text lines.
struct StatusView {
    vzi::json doc;
    std::string single;
    std::string joined;
};

StatusView status_view(uint32_t status) {
    uint16_t list[3];
    uint32_t count = 0;
    decod_getLogDrvOpStatus(status, list, &count);
    char single[64], joined[128] = "";
    decod_getStringLogDrvOpStatus(single, sizeof single, status);
    decod_getStringLogDrvOpStatusEx(joined, sizeof joined, status);
    vzi::json entries = vzi::json::array();
    for (uint32_t i = 0; i < count; ++i)
        entries.push_back({{"code", list[i]},
                           {"text", list[i] == VZ_OP_STATUS_NONE ? vzi::json() : vzi::json(decod_getStringOpStatus(list[i]))}});
    StatusView v;
    v.single = single;
    v.joined = joined;
    v.doc = {{"status_word", status}, {"status", v.single}, {"status_text", v.joined}, {"status_list", entries}};
    return v;
}

vzi::json policy_doc(uint32_t policy) {
    return {{"policy", policy},
            {"write_policy", decod_getStringLogDrvWritePolicy(policy)},
            {"current_write_policy", decod_getStringLogDrvCurrentWritePolicy(policy)},
            {"read_policy", decod_getStringLogDrvReadPolicy(policy)},
            {"cache_policy", decod_getStringLogDrvCachePolicy(policy)}};
}

std::string policy_line(uint32_t policy) {
    return fmt::format("policy {}: write {} (current {}), read {}, cache {}", vzi::hex(policy, 2),
                       decod_getStringLogDrvWritePolicy(policy), decod_getStringLogDrvCurrentWritePolicy(policy),
                       decod_getStringLogDrvReadPolicy(policy), decod_getStringLogDrvCachePolicy(policy));
}

// Adds the fields of `from` to the object `into`.
void merge(vzi::json& into, const vzi::json& from) {
    for (const auto& [k, v] : from.items()) into[k] = v;
}

void add_info_drive(const uint8_t* r, vzi::json& drive, std::string& text) {
    const uint8_t level = r[info::kRaidLevel];
    const uint32_t status = le32(r + info::kStatus);
    const uint32_t policy = le32(r + info::kPolicy);
    uint32_t sector = 0;
    const bool sector_known = decod_getLogDrvSectorSize(r[info::kSectorCode], &sector) == DECOD_OK;
    const int8_t alua = static_cast<int8_t>(r[info::kAlua]);
    char partner[32] = "";
    decod_getStringPartnerLogDrvOpStatus(partner, sizeof partner, le32(r + info::kPartnerStatus));
    const StatusView s = status_view(status);

    drive["raid_level"] = level;
    drive["raid_level_name"] = decod_getStringRAIDLevel(level);
    merge(drive, s.doc);
    drive["initialized"] = decod_isLogDrvInitialized(status) != 0;
    drive["synchronized"] = decod_isLogDrvSynchronized(status) != 0;
    drive["disk_array_id"] = le16(r + info::kArrayId);
    drive["axles"] = le16(r + info::kAxles);
    drive["capacity_blocks"] = le64(r + info::kCapacity);
    drive["physical_capacity_blocks"] = le64(r + info::kPhysical);
    drive["stripe_size_kb"] = le32(r + info::kStripeKb);
    if (sector_known) drive["sector_size"] = sector;
    else drive["sector_size"] = nullptr;
    merge(drive, policy_doc(policy));
    drive["serial_number"] = serial_number(r + info::kSerial);
    drive["name"] = user_name(r + info::kName);
    drive["alua_access_state"] = decod_getStringLogDrvALUAAccessState(alua);
    drive["partner_status"] = partner;

    text += fmt::format("  {} ({}), status {}: {} [{}]\n", decod_getStringRAIDLevel(level),
                        decod_getNumberRAIDLevel(level), vzi::hex(status, 8), s.single, s.joined);
    text += fmt::format("  capacity {} blocks, physical {} blocks, array {}, axles {}, stripe {} KB, sector {}\n",
                        le64(r + info::kCapacity), le64(r + info::kPhysical), le16(r + info::kArrayId),
                        le16(r + info::kAxles), le32(r + info::kStripeKb),
                        sector_known ? std::to_string(sector) : std::string("unknown"));
    text += "  " + policy_line(policy) + "\n";
    text += fmt::format("  serial {}, name \"{}\", ALUA {}, partner {}\n", serial_number(r + info::kSerial),
                        user_name(r + info::kName), decod_getStringLogDrvALUAAccessState(alua), partner);
}

void add_settings_drive(const uint8_t* r, vzi::json& drive, std::string& text) {
    const uint32_t policy = le32(r + settings::kPolicy);
    merge(drive, policy_doc(policy));
    drive["name"] = user_name(r + settings::kName);
    text += fmt::format("  name \"{}\"\n  {}\n", user_name(r + settings::kName), policy_line(policy));
}

// Walks the logical drives as a front end does: the first at or above id 0,
// then the first above the one found, until none is left.
int run_ld(const vzi::Options& opt, const std::string& path, bool is_settings) {
    auto dump = vzi::read_dump(path);
    if (!dump) return vzi::kExitIo;
    uint32_t count = 0;
    if (!is_settings) {
        if (uint32_t rc = decod_getBufferCountLogDrvInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
            return vzi::refuse(opt, {path, rc});
    }
    const uint32_t not_found = is_settings ? DECOD_ERR_NOT_FOUND : DECOD_ERR_LD_NOT_FOUND;
    vzi::json drives = vzi::json::array();
    std::string body;
    for (uint32_t next = 0; next <= 0xFFFF;) {
        const uint8_t* r = nullptr;
        uint32_t rc;
        if (is_settings) {
            const LogDrvSettings* s = nullptr;
            rc = decod_locateBufferLogDrvSettings(dump->buffer(), dump->length(), static_cast<uint16_t>(next), &s);
            r = reinterpret_cast<const uint8_t*>(s);
        } else {
            const LogDrvInfo* i = nullptr;
            rc = decod_locateBufferLogDrvInfo(dump->buffer(), dump->length(), static_cast<uint16_t>(next), &i);
            r = reinterpret_cast<const uint8_t*>(i);
        }
        if (rc == not_found) break;
        if (rc != DECOD_OK) return vzi::refuse(opt, {path, rc});
        const uint16_t id = le16(r);
        vzi::json drive = {{"id", id}, {"offset", r - dump->bytes.data()}};
        body += fmt::format("logical drive {}\n", id);
        if (is_settings) add_settings_drive(r, drive, body);
        else add_info_drive(r, drive, body);
        drives.push_back(drive);
        next = uint32_t{id} + 1;
    }
    if (is_settings) count = static_cast<uint32_t>(drives.size());

    vzi::json doc;
    doc["file"] = path;
    doc["kind"] = is_settings ? "settings" : "information";
    doc["logical_drive_count"] = count;
    doc["logical_drives"] = drives;
    const std::string text =
        fmt::format("{}: {} logical drive(s) ({})\n", path, count, is_settings ? "settings" : "information") + body;
    return vzi::emit(opt, doc, text);
}

int explain_status(const vzi::Options& opt, uint32_t status) {
    const StatusView s = status_view(status);
    vzi::json doc = s.doc;
    const std::pair<const char*, uint8_t> tests[] = {
        {"online", decod_isLogDrvOnline(status)},       {"critical", decod_isLogDrvCritical(status)},
        {"offline", decod_isLogDrvOffline(status)},     {"rebuilding", decod_isLogDrvRebuilding(status)},
        {"initializing", decod_isLogDrvInitializing(status)}, {"initialized", decod_isLogDrvInitialized(status)},
        {"synchronized", decod_isLogDrvSynchronized(status)},
    };
    std::string text = fmt::format("status word {}\n", vzi::hex(status, 8));
    for (const auto& e : doc["status_list"])
        text += fmt::format("  {:<10} {}\n", vzi::hex(e["code"].get<uint16_t>(), 4),
                            e["text"].is_null() ? "-" : e["text"].get<std::string>());
    text += fmt::format("single word: {}\njoined: {}\n", s.single, s.joined);
    vzi::json truth;
    for (const auto& [name, value] : tests) {
        truth[name] = value != 0;
        text += fmt::format("{}: {}\n", name, value ? "yes" : "no");
    }
    text += fmt::format("init status: {}, sync status: {}\n", decod_getStringLogDrvInitStatus(status),
                        decod_getStringLogDrvSyncStatus(status));
    doc["tests"] = truth;
    doc["init_status"] = decod_getStringLogDrvInitStatus(status);
    doc["sync_status"] = decod_getStringLogDrvSyncStatus(status);
    return vzi::emit(opt, doc, text);
}

// A level by number, or by its short name as a user types it ("1E").
int explain_raid_level(const vzi::Options& opt, const std::string& arg) {
    uint64_t n = 0;
    uint32_t level = 0;
    if (vzi::parse_number(arg, &n) && n <= UINT32_MAX) {
        level = static_cast<uint32_t>(n);
    } else {
        uint16_t parsed = 0;
        if (uint32_t rc = decod_getRAIDLevel(arg.c_str(), &parsed); rc != DECOD_OK) return vzi::refuse(opt, {arg, rc});
        level = parsed;
    }
    const bool hybrid = decod_isHybridRAIDLevel(static_cast<uint16_t>(level)) != 0;
    vzi::json doc = {{"raid_level", level},
                     {"name", decod_getStringRAIDLevel(level)},
                     {"short_name", decod_getNumberRAIDLevel(level)},
                     {"hybrid", hybrid}};
    return vzi::emit(opt, doc,
                     fmt::format("RAID level {}: {} (short name {}){}\n", level, decod_getStringRAIDLevel(level),
                                 decod_getNumberRAIDLevel(level), hybrid ? ", multi-axle" : ""));
}

int explain_policy(const vzi::Options& opt, uint32_t policy) {
    return vzi::emit(opt, policy_doc(policy), policy_line(policy) + "\n");
}

// A 32-bit number from the command line, decimal or 0x-hex.
const CLI::Validator kWord(
    [](std::string& s) {
        uint64_t v = 0;
        return vzi::parse_number(s, &v) && v <= UINT32_MAX ? std::string() : "not a 32-bit number: " + s;
    },
    "WORD");

uint32_t word_of(const std::string& s) {
    uint64_t v = 0;
    vzi::parse_number(s, &v);
    return static_cast<uint32_t>(v);
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ld", "logical drives of a logical drive information or settings dump");
    auto path = std::make_shared<std::string>();
    auto is_settings = std::make_shared<bool>(false);
    sub->add_option("dump", *path, "response buffer dump")->required();
    sub->add_flag("--settings", *is_settings, "the dump holds settings records (112 bytes), not information records");
    sub->callback([&c, path, is_settings] {
        c.run = [&c, path, is_settings] { return run_ld(c.options, *path, *is_settings); };
    });

    CLI::App* explain = vzi::group(c.root, "explain", "texts the library gives a code or word");
    auto status = std::make_shared<std::string>();
    auto* st = explain->add_subcommand("ld-status", "status list, single word, joined text and tests of a status word");
    st->add_option("word", *status, "logical drive status word")->required()->check(kWord);
    st->callback([&c, status] { c.run = [&c, status] { return explain_status(c.options, word_of(*status)); }; });

    auto level = std::make_shared<std::string>();
    auto* rl = explain->add_subcommand("raid-level", "names of a RAID level code or short name");
    rl->add_option("level", *level, "RAID level code, or short name such as 1E")->required();
    rl->callback([&c, level] { c.run = [&c, level] { return explain_raid_level(c.options, *level); }; });

    auto policy = std::make_shared<std::string>();
    auto* po = explain->add_subcommand("policy", "write, read and cache policy texts of a policy word");
    po->add_option("word", *policy, "logical drive policy word")->required()->check(kWord);
    po->callback([&c, policy] { c.run = [&c, policy] { return explain_policy(c.options, word_of(*policy)); }; });
}

VZI_COMMAND("ld", setup);

}  // namespace
