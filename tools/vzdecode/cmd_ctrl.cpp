// vzdecode ctrl <dump>: the controllers of a controller information or
// settings buffer, each controller's operational and overall RAID status
// when the dump carries its information structure, and its records by tag
// with their sizes.
// vzdecode explain ctrl-status [--state ...]: a controller's status words
// from its state and flags; explain op-status <code>: a status code's word.
#include "inspector.h"

namespace {

using vzi::le16;

// The controller information record: its payload is the controller
// information structure (CtrlInfo), which opens with the controller id.
constexpr uint16_t kCtrlInfoTag = 1;

struct TaggedView {
    uint16_t tag;
    uint16_t length;
    // The controller the record belongs to: its payload's id, or for a
    // zero-length record the controller of the record before it (none at
    // the start of the data), as the library counts them.
    std::optional<uint16_t> owner;
    uint32_t offset;  // from the buffer start
};


struct CtrlStatus {
    std::string op_status;       // the one word a status column shows
    std::string op_status_list;  // state, activity and condition joined
    std::string overall_raid_status;
};

// The status of controller `id` from its information record, when the dump
// holds one whole record of that tag long enough for the structure.
std::optional<CtrlStatus> ctrl_status(const vzi::Dump& dump, uint16_t id) {
    const CtrlTaggedRecord* rec = nullptr;
    if (decod_locateBufferCtrlInfoPrecise(dump.buffer(), dump.length(), id, kCtrlInfoTag, &rec) != DECOD_OK)
        return std::nullopt;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(rec);
    if (le16(r + 2) < VZ_CTRL_INFO_MIN_SIZE) return std::nullopt;
    const CtrlInfo* info = reinterpret_cast<const CtrlInfo*>(r + 4);
    char word[64] = "", list[128] = "", raid[64] = "";
    decod_getStringCtrlOpStatus(word, sizeof word, info);
    decod_getStringCtrlOpStatusEx(list, sizeof list, info);
    decod_getStringCtrlOverallRaidStatus(raid, sizeof raid, info);
    return CtrlStatus{word, list, raid};
}

// The records of one controller, in buffer order, as the front end walks
// them: the library locates the first record of each tag; the tags come
// from the data themselves.
int run_ctrl(const vzi::Options& opt, const std::string& path) {
    auto dump = vzi::read_dump(path);
    if (!dump) return vzi::kExitIo;
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountCtrlInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return vzi::refuse(opt, {path, rc});

    // The records themselves: the library has located and counted them; the
    // inspector lists them in order, bounded by the checked data length.
    const uint8_t* b = dump->bytes.data();
    const uint32_t data_length = static_cast<uint32_t>(b[36] | (b[37] << 8) | (b[38] << 16) | (uint32_t{b[39]} << 24));
    std::vector<TaggedView> records;
    std::optional<uint16_t> owner;
    for (uint64_t off = 0; off + 6 <= data_length;) {
        const uint8_t* r = b + 64 + off;
        const uint16_t length = le16(r + 2);
        if (length != 0) owner = le16(r + 4);
        records.push_back({le16(r), length, owner, static_cast<uint32_t>(64 + off)});
        off += 4u + length;
    }

    auto record_doc = [&](const TaggedView& r, bool located) {
        return vzi::json{{"tag", r.tag}, {"payload_length", r.length}, {"offset", r.offset},
                         {"whole", uint64_t{r.offset} + 4 + r.length <= 64 + uint64_t{data_length}},
                         {"located", located}};
    };
    auto record_line = [](const TaggedView& r) {
        return fmt::format("  tag {:5}  {:5} bytes  at offset {}\n", r.tag, r.length, r.offset);
    };

    vzi::json doc;
    doc["file"] = path;
    doc["controller_count"] = count;
    std::string text = fmt::format("{}: {} controller(s)\n", path, count);
    // Zero-length records before the first payload belong to no controller.
    size_t i = 0;
    vzi::json leading = vzi::json::array();
    if (i < records.size() && !records[i].owner) text += "records before the first controller\n";
    for (; i < records.size() && !records[i].owner; ++i) {
        leading.push_back(record_doc(records[i], false));
        text += record_line(records[i]);
    }
    doc["leading_records"] = leading;

    vzi::json ctrls = vzi::json::array();
    while (i < records.size()) {
        const uint16_t id = *records[i].owner;
        vzi::json recs = vzi::json::array();
        text += fmt::format("controller {}\n", id);
        vzi::json status = nullptr;
        if (const auto st = ctrl_status(*dump, id)) {
            status = {{"op_status", st->op_status},
                      {"op_status_list", st->op_status_list},
                      {"overall_raid_status", st->overall_raid_status}};
            text += fmt::format("  status: {} ({})\n  overall RAID status: {}\n", st->op_status,
                                st->op_status_list, st->overall_raid_status);
        } else {
            text += "  status: no controller information record\n";
        }
        for (; i < records.size() && records[i].owner == id; ++i) {
            const TaggedView& r = records[i];
            const CtrlTaggedRecord* found = nullptr;
            const bool locatable = decod_locateBufferCtrlInfoPrecise(dump->buffer(), dump->length(), id, r.tag,
                                                                     &found) == DECOD_OK;
            recs.push_back(record_doc(r, locatable));
            text += record_line(r);
        }
        ctrls.push_back({{"id", id}, {"status", status}, {"records", recs}});
    }
    doc["controllers"] = ctrls;
    return vzi::emit(opt, doc, text);
}

// The fields of a controller information structure that its status reads.
struct CtrlFields {
    uint32_t state = 1;             // controller state code
    uint32_t orphan_watermark = 0;  // flag
    uint32_t activities = 0;        // running background activities
    uint32_t overall_raid = 1;      // overall RAID status code
};

// A controller information structure holding the given fields at the
// places the firmware puts them: overall RAID status at 325, the first
// activity count at 624, the orphan-watermark flag at 777, the state at 903.
std::vector<uint8_t> ctrl_info_of(const CtrlFields& f) {
    std::vector<uint8_t> info(VZ_CTRL_INFO_MIN_SIZE, 0);
    info[325] = static_cast<uint8_t>(f.overall_raid);
    info[624] = static_cast<uint8_t>(f.activities);
    info[625] = static_cast<uint8_t>(f.activities >> 8);
    info[777] = static_cast<uint8_t>(f.orphan_watermark);
    info[903] = static_cast<uint8_t>(f.state);
    return info;
}

int explain_ctrl_status(const vzi::Options& opt, const CtrlFields& f) {
    const std::vector<uint8_t> bytes = ctrl_info_of(f);
    const CtrlInfo* info = reinterpret_cast<const CtrlInfo*>(bytes.data());
    char word[64] = "", list[128] = "", raid[64] = "";
    decod_getStringCtrlOpStatus(word, sizeof word, info);
    decod_getStringCtrlOpStatusEx(list, sizeof list, info);
    decod_getStringCtrlOverallRaidStatus(raid, sizeof raid, info);
    vzi::json doc = {{"state", f.state},
                     {"orphan_watermark", f.orphan_watermark},
                     {"activities", f.activities},
                     {"overall_raid", f.overall_raid},
                     {"op_status", word},
                     {"op_status_list", list},
                     {"overall_raid_status", raid}};
    std::string text = fmt::format("controller state {}, orphan watermark {}, {} activities, overall RAID {}\n",
                                   f.state, f.orphan_watermark, f.activities, f.overall_raid);
    text += fmt::format("  single word:  {}\n  joined:       {}\n  overall RAID: {}\n", word, list, raid);
    return vzi::emit(opt, doc, text);
}

int explain_op_status(const vzi::Options& opt, uint32_t code) {
    const char* text = decod_getStringOpStatus(static_cast<uint16_t>(code));
    return vzi::emit(opt, {{"code", code}, {"text", text}},
                     fmt::format("status code {}: {}\n", vzi::hex(code, 4), text));
}

// A number from the command line, decimal or 0x-hex, up to max.
CLI::Validator up_to(uint64_t max) {
    return CLI::Validator(
        [max](std::string& s) {
            uint64_t v = 0;
            return vzi::parse_number(s, &v) && v <= max ? std::string()
                                                        : fmt::format("not a number from 0 to {}: {}", max, s);
        },
        fmt::format("0..{}", max));
}

uint32_t number_of(const std::string& s) {
    uint64_t v = 0;
    vzi::parse_number(s, &v);
    return static_cast<uint32_t>(v);
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ctrl", "controllers of a controller information dump");
    auto path = std::make_shared<std::string>();
    sub->add_option("dump", *path, "response buffer dump")->required();
    sub->callback([&c, path] { c.run = [&c, path] { return run_ctrl(c.options, *path); }; });

    CLI::App* explain = vzi::group(c.root, "explain", "texts the library gives a code or word");
    struct CtrlArgs {
        std::string state = "1", orphan = "0", activities = "0", overall_raid = "1";
    };
    auto a = std::make_shared<CtrlArgs>();
    auto* cs = explain->add_subcommand("ctrl-status", "status words of a controller from its state and flags");
    cs->add_option("--state", a->state, "controller state code")->check(up_to(0xFF))->capture_default_str();
    cs->add_option("--orphan-watermark", a->orphan, "orphan-watermark flag")->check(up_to(0xFF))->capture_default_str();
    cs->add_option("--activities", a->activities, "running background activities")
        ->check(up_to(0xFFFF))
        ->capture_default_str();
    cs->add_option("--overall-raid", a->overall_raid, "overall RAID status code")
        ->check(up_to(0xFF))
        ->capture_default_str();
    cs->callback([&c, a] {
        c.run = [&c, a] {
            return explain_ctrl_status(c.options, {number_of(a->state), number_of(a->orphan),
                                                   number_of(a->activities), number_of(a->overall_raid)});
        };
    });

    auto code = std::make_shared<std::string>();
    auto* os = explain->add_subcommand("op-status", "the word of an operational status code");
    os->add_option("code", *code, "status code, decimal or 0x hex")->required()->check(up_to(0xFFFF));
    os->callback([&c, code] { c.run = [&c, code] { return explain_op_status(c.options, number_of(*code)); }; });
}

VZI_COMMAND("ctrl", setup);

}  // namespace
