// vzdecode ld <dump>: the logical drives of a logical drive information or
// settings buffer, with their RAID levels, status and policies.
// vzdecode explain ld-status | raid-level | policy <value>: the texts the
// library gives one status word, RAID level or policy word.
#include <cstring>
#include <memory>

#include "inspector.h"
#include "record_layouts.h"

namespace {

using vzi::le16;
using vzi::le32;
using vzi::le64;

// The records' fields beyond the id, as the subsystem's firmware lays them
// out (the record layout table); the library locates the records, the front
// end reads these itself.
namespace info {
namespace layout = vzi::layout::ld_info;
constexpr uint32_t kArrayId = layout::array_id.offset;              // u16
constexpr uint32_t kRaidLevel = layout::raid_level.offset;          // u8
constexpr uint32_t kSectorCode = layout::sector_code.offset;        // u8
constexpr uint32_t kAxles = layout::axles.offset;                   // u16
constexpr uint32_t kStatus = layout::status.offset;                 // u32 status word
constexpr uint32_t kPolicy = layout::policy.offset;                 // u32 policy word
constexpr uint32_t kStripeKb = layout::stripe_kb.offset;            // u32
constexpr uint32_t kCapacity = layout::capacity.offset;             // u64 blocks
constexpr uint32_t kPhysical = layout::physical_capacity.offset;    // u64 blocks
constexpr uint32_t kSerial = layout::serial.offset;                 // 20 bytes
constexpr uint32_t kName = layout::name.offset;                     // 32 bytes
constexpr uint32_t kAlua = layout::alua.offset;                     // i8
constexpr uint32_t kPartnerStatus = layout::partner_status.offset;  // u32
}  // namespace info
namespace settings {
constexpr uint32_t kPolicy = vzi::layout::ld_settings::policy.offset;  // u32 policy word
constexpr uint32_t kName = vzi::layout::ld_settings::name.offset;      // 32 bytes
}  // namespace settings
// The id every logical drive record opens with.
constexpr uint32_t kId = vzi::layout::ld_info::id.offset;
static_assert(kId == vzi::layout::ld_settings::id.offset);


// Turns the 20-byte field into text. The 41 characters leave room for two per byte and a
// terminator. A negative result gives an empty string, and the buffer is then not read at all.
std::string serial_number(const uint8_t* field) {
    char text[41];
    return decod_getStringLogDrvSerialNo(text, sizeof text, field) < 0 ? std::string() : std::string(text);
}

// The status texts of a status word, as JSON fields and text lines.
struct StatusView {
    // The JSON fields are ready to merge into a larger object; the two strings repeat their texts
    // for the plain text lines.
    vzi::json doc;
    std::string single;
    std::string joined;
};

StatusView status_view(uint32_t status) {
    // The call is given no array size, so these three slots must cover the longest list it writes.
    // The count it returns then bounds the loop below.
    uint16_t list[3];
    uint32_t count = 0;
    decod_getLogDrvOpStatus(status, list, &count);
    char single[64], joined[128] = "";
    decod_getStringLogDrvOpStatus(single, sizeof single, status);
    decod_getStringLogDrvOpStatusEx(joined, sizeof joined, status);
    // Starting from an explicit array keeps an empty list as [] in the JSON rather than null. An
    // entry equal to VZ_OP_STATUS_NONE is pushed as null instead of being dropped, so the others
    // keep their positions, and explain_status prints it as a dash.
    vzi::json entries = vzi::json::array();
    for (uint32_t i = 0; i < count; ++i)
        entries.push_back(list[i] == VZ_OP_STATUS_NONE
                              ? vzi::json()
                              : vzi::json({{"code", list[i]}, {"text", decod_getStringOpStatus(list[i])}}));
    StatusView v;
    v.single = single;
    v.joined = joined;
    v.doc = {{"status", status}, {"status_text", v.single}, {"status_list_text", v.joined}, {"status_list", entries}};
    return v;
}

// Each text is decoded from the same whole word. The write policy appears twice because the
// library has separate texts for the set policy and the current one.
vzi::json policy_doc(uint32_t policy) {
    return {{"policy", policy},
            {"write_policy_text", decod_getStringLogDrvWritePolicy(policy)},
            {"current_write_policy_text", decod_getStringLogDrvCurrentWritePolicy(policy)},
            {"read_policy_text", decod_getStringLogDrvReadPolicy(policy)},
            {"cache_policy_text", decod_getStringLogDrvCachePolicy(policy)}};
}

// The text counterpart of policy_doc, so a policy text added to one belongs in the other too. It
// carries no line feed, which lets the callers place it inside their own lines.
std::string policy_line(uint32_t policy) {
    return fmt::format("policy {}: write {} (current {}), read {}, cache {}", vzi::hex(policy, 2),
                       decod_getStringLogDrvWritePolicy(policy), decod_getStringLogDrvCurrentWritePolicy(policy),
                       decod_getStringLogDrvReadPolicy(policy), decod_getStringLogDrvCachePolicy(policy));
}

// Adds the fields of `from` to the object `into`.
void merge(vzi::json& into, const vzi::json& from) {
    // A key already present in the target is overwritten, so whichever object is merged last wins.
    for (const auto& [k, v] : from.items()) into[k] = v;
}

// The RAID level fields every view gives a level code.
vzi::json level_doc(uint16_t level) {
    return {{"raid_level", level},
            {"raid_level_text", decod_getStringRAIDLevel(level)},
            {"raid_level_short_text", decod_getNumberRAIDLevel(level)}};
}

void info_drive(vzi::Output& out, const uint8_t* r, vzi::Flat& drive) {
    const uint8_t level = r[info::kRaidLevel];
    const uint32_t status = le32(r + info::kStatus);
    const uint32_t policy = le32(r + info::kPolicy);
    uint32_t sector = 0;
    const bool sector_known = decod_getLogDrvSectorSize(r[info::kSectorCode], &sector) == DECOD_OK;
    const int8_t alua = static_cast<int8_t>(r[info::kAlua]);
    const uint32_t partner_status = le32(r + info::kPartnerStatus);
    char partner[32] = "";
    decod_getStringPartnerLogDrvOpStatus(partner, sizeof partner, partner_status);
    const StatusView s = status_view(status);
    const uint64_t capacity = le64(r + info::kCapacity), physical = le64(r + info::kPhysical);
    // The user name: 32 bytes, shown as the library gives it.
    char name[33];
    decod_getStringLogDrvUserName(name, r + info::kName);
    const std::string serial = serial_number(r + info::kSerial);

    if (out.json()) {
        drive.members(level_doc(level))
            .members(s.doc)
            .truth("initialized", decod_isLogDrvInitialized(status) != 0)
            .truth("synchronized", decod_isLogDrvSynchronized(status) != 0)
            .number("array_id", le16(r + info::kArrayId))
            .number("axle_count", le16(r + info::kAxles))
            .u64("capacity_blocks", capacity)
            .text("capacity_text", vzi::blocks_text(capacity))
            .u64("physical_capacity_blocks", physical)
            .text("physical_capacity_text", vzi::blocks_text(physical))
            .number("stripe_size_kb", le32(r + info::kStripeKb))
            .maybe("sector_size", sector_known ? std::optional<uint64_t>(sector) : std::nullopt)
            .members(policy_doc(policy))
            .dump_text("serial_number", serial)
            .dump_text("name", name)
            .number("alua_access_state", alua)
            .text("alua_access_state_text", decod_getStringLogDrvALUAAccessState(alua))
            .number("partner_status", partner_status)
            .text("partner_status_text", partner);
        return;
    }
    out.print("  {} ({}), status {}: {} [{}]\n", decod_getStringRAIDLevel(level), decod_getNumberRAIDLevel(level),
              vzi::hex(status, 8), s.single, s.joined);
    out.print("  capacity {}, physical {}\n", vzi::blocks_text(capacity), vzi::blocks_text(physical));
    out.print("  array {}, {}, stripe {} KB, sector {}\n", le16(r + info::kArrayId),
              vzi::count_of(le16(r + info::kAxles), "axle", "axles"), le32(r + info::kStripeKb),
              sector_known ? std::to_string(sector) + " bytes" : std::string("unknown"));
    out.print("  {}\n", policy_line(policy));
    out.print("  name \"{}\", serial {}\n", vzi::printable(name), vzi::printable(serial));
    out.print("  ALUA {}, partner {}\n", decod_getStringLogDrvALUAAccessState(alua), partner);
}

void settings_drive(vzi::Output& out, const uint8_t* r, vzi::Flat& drive) {
    const uint32_t policy = le32(r + settings::kPolicy);
    char name[33];
    decod_getStringLogDrvUserName(name, r + settings::kName);
    if (out.json()) {
        drive.members(policy_doc(policy)).dump_text("name", name);
        return;
    }
    out.print("  name \"{}\"\n  {}\n", vzi::printable(name), policy_line(policy));
}

// The records in buffer order: fixed-size records, each at its place; the
// library checks the buffer and decodes each record's fields.
int run_ld(const vzi::Options& opt, const std::string& path, bool is_settings) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t rc = DECOD_OK, count = 0;
    if (is_settings) {
        const LogDrvSettings* first = nullptr;
        rc = decod_locateBufferLogDrvSettings(dump->buffer(), dump->length(), 0, &first);
        if (rc == DECOD_ERR_NOT_FOUND) rc = DECOD_OK;
        count = dump->data_length() / VZ_LOGDRV_SETTINGS_SIZE;
    } else {
        rc = decod_getBufferCountLogDrvInfo(dump->buffer(), dump->length(), &count);
    }
    if (rc != DECOD_OK) return out.fail(vzi::buffer_refused(*dump, rc));
    const uint32_t size = is_settings ? VZ_LOGDRV_SETTINGS_SIZE : VZ_LOGDRV_INFO_SIZE;
    const char* kind = is_settings ? "settings" : "information";

    out.field("file", path);
    out.field("kind", kind);
    out.field("ld_count", count);
    out.begin_list("lds");
    out.print("{}: {} ({})\n", dump->name(), vzi::count_of(count, "logical drive", "logical drives"), kind);
    const uint8_t* base = dump->bytes.data() + VZ_RESPONSE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = base + uint64_t{i} * size;
        const uint64_t offset = VZ_RESPONSE_HEADER_SIZE + uint64_t{i} * size;
        out.record(*dump, offset, vzi::all_zero(r, size), [&] {
            const uint16_t id = le16(r + kId);
            vzi::Flat drive;
            if (out.json()) drive.number("ld_id", id).number("offset", offset);
            out.print("logical drive {}\n", id);
            if (is_settings) settings_drive(out, r, drive);
            else info_drive(out, r, drive);
            out.item(drive);
        });
    }
    out.end_list();
    vzi::warn_leftovers(out, *dump, VZ_RESPONSE_HEADER_SIZE + uint64_t{count} * size, "logical drive record");
    return out.done();
}

int explain_status(const vzi::Options& opt, uint32_t status) {
    const StatusView s = status_view(status);
    // A copy, because the tests and the two extra texts are added to it below.
    vzi::json doc = s.doc;
    // Every test receives the whole status word and is evaluated on its own; the names serve both
    // as JSON keys and as text labels, so renaming one changes the JSON output.
    const std::pair<const char*, uint8_t> tests[] = {
        {"online", decod_isLogDrvOnline(status)},       {"critical", decod_isLogDrvCritical(status)},
        {"offline", decod_isLogDrvOffline(status)},     {"rebuilding", decod_isLogDrvRebuilding(status)},
        {"initializing", decod_isLogDrvInitializing(status)}, {"initialized", decod_isLogDrvInitialized(status)},
        {"synchronized", decod_isLogDrvSynchronized(status)},
    };
    std::string text = fmt::format("status word {}\n", vzi::hex(status, 8));
    // Walks the JSON list rather than decoding the word again, so text and JSON show the same
    // entries. Null stands for VZ_OP_STATUS_NONE. Codes are padded to ten columns to line the
    // texts up.
    for (const auto& e : doc["status_list"])
        text += e.is_null() ? std::string("  -\n")
                            : fmt::format("  {:<10} {}\n", vzi::hex(e["code"].get<uint16_t>(), 4),
                                          e["text"].get<std::string>());
    text += fmt::format("single word: {}\njoined: {}\n", s.single, s.joined);
    vzi::json truth;
    for (const auto& [name, value] : tests) {
        truth[name] = value != 0;
        text += fmt::format("{}: {}\n", name, value ? "yes" : "no");
    }
    // These are the library's own texts for the two states, given beside the yes or no answers of
    // the initialized and synchronized tests.
    text += fmt::format("init status: {}, sync status: {}\n", decod_getStringLogDrvInitStatus(status),
                        decod_getStringLogDrvSyncStatus(status));
    doc["tests"] = truth;
    doc["init_status_text"] = decod_getStringLogDrvInitStatus(status);
    doc["sync_status_text"] = decod_getStringLogDrvSyncStatus(status);
    return vzi::emit(opt, doc, text);
}

// A level by its name ("10" is RAID10, "1E", "RAID5"), or with --code by the
// firmware's code (10 is JBOD): one rule in every view.
int explain_raid_level(const vzi::Options& opt, const std::string& arg, bool by_code) {
    uint16_t level = 0;
    if (by_code) {
        std::string message;
        const auto n = vzi::number_in(arg, 0, 0xFFFF, "a RAID level code", &message);
        if (!n) return vzi::bad_argument(opt, "level", message);
        level = static_cast<uint16_t>(*n);
    } else {
        vzi::Problem problem;
        const auto named = vzi::raid_level_by_name(arg, &problem);
        if (!named) {
            problem.message += "; a firmware code needs --code";
            return vzi::fail(opt, problem);
        }
        level = *named;
    }
    const bool hybrid = decod_isHybridRAIDLevel(level) != 0;
    vzi::json doc;
    merge(doc, level_doc(level));
    doc["multi_axle"] = hybrid;
    return vzi::emit(opt, doc,
                     fmt::format("RAID level code {}: {} (short name {}){}\n", level, decod_getStringRAIDLevel(level),
                                 decod_getNumberRAIDLevel(level), hybrid ? ", multi-axle" : ""));
}

// Adds the line feed that policy_line leaves out.
int explain_policy(const vzi::Options& opt, uint32_t policy) {
    return vzi::emit(opt, policy_doc(policy), policy_line(policy) + "\n");
}

// The cast loses nothing only because the options that feed it are checked against 0 to UINT32_MAX
// during parsing. Do not use it on text that has not passed that check.
uint32_t word_of(const std::string& s) { return static_cast<uint32_t>(vzi::number_of(s)); }

// Declares the subcommands. Parsing only stores a job in c.run; the work happens when that is
// called later. The command object is captured by reference and must outlive the callbacks.
void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ld", "logical drives of a logical drive information or settings dump");
    // The options write into this string after setup has returned, so it lives on the heap and the
    // callbacks share its ownership. A plain local would be gone by the time parsing starts.
    auto path = std::make_shared<std::string>();
    auto is_settings = std::make_shared<bool>(false);
    sub->add_option("dump", *path, "response buffer dump (- for standard input)")->required();
    sub->add_flag("--settings", *is_settings, "the dump holds settings records (112 bytes), not information records");
    sub->callback([&c, path, is_settings] {
        c.run = [&c, path, is_settings] { return run_ld(c.options, *path, *is_settings); };
    });
    vzi::example(sub, "vzdecode ld ld_info.bin", "each logical drive's level, status, capacity and policies");

    // cmd_misc.cpp asks for the same group with the same help text; keep the two wordings equal.
    CLI::App* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    // One validator for both word options, giving word_of the range it depends on.
    const CLI::Validator word = vzi::range_check(0, UINT32_MAX, "a 32-bit word");
    auto status = std::make_shared<std::string>();
    auto* st = explain->add_subcommand("ld-status", "status list, single word, joined text and tests of a status word");
    st->add_option("word", *status, "logical drive status word, decimal or 0x hex")->required()->check(word);
    st->callback([&c, status] { c.run = [&c, status] { return explain_status(c.options, word_of(*status)); }; });
    vzi::example(st, "vzdecode explain ld-status 0x02010100", "the status words and tests of a rebuilding drive");

    auto level = std::make_shared<std::string>();
    auto by_code = std::make_shared<bool>(false);
    auto* rl = explain->add_subcommand("raid-level", "names of a RAID level, by its name or its firmware code");
    // No range check is attached here, because whether the argument is a name or a number depends
    // on --code. explain_raid_level checks it once both are known.
    rl->add_option("level", *level, "RAID level name such as 5, 10, 1E, RAID50; with --code the firmware's code")
        ->required();
    rl->add_flag("--code", *by_code, "the level is the firmware's code (10 is JBOD, 16 is RAID10)");
    rl->callback([&c, level, by_code] {
        c.run = [&c, level, by_code] { return explain_raid_level(c.options, *level, *by_code); };
    });
    vzi::example(rl, "vzdecode explain raid-level 10", "RAID10; \"explain raid-level --code 10\" is JBOD");

    auto policy = std::make_shared<std::string>();
    auto* po = explain->add_subcommand("policy", "write, read and cache policy texts of a policy word");
    po->add_option("word", *policy, "logical drive policy word, decimal or 0x hex")->required()->check(word);
    po->callback([&c, policy] { c.run = [&c, policy] { return explain_policy(c.options, word_of(*policy)); }; });
    vzi::example(po, "vzdecode explain policy 0x13", "write, read and cache policy of a policy word");
}

// cmd_misc.cpp also calls its function setup; the unnamed namespaces keep the two apart when
// linking.
VZI_COMMAND("ld", setup);

}  // namespace
