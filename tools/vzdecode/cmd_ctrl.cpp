// vzdecode ctrl <dump>: the controllers of a controller information or
// settings buffer, each controller's operational and overall RAID status
// when the dump carries its information structure, and its records by tag
// with their sizes.
#include "inspector.h"

namespace {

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

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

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

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ctrl", "controllers of a controller information dump");
    auto path = std::make_shared<std::string>();
    sub->add_option("dump", *path, "response buffer dump")->required();
    sub->callback([&c, path] { c.run = [&c, path] { return run_ctrl(c.options, *path); }; });
}

VZI_COMMAND("ctrl", setup);

}  // namespace
