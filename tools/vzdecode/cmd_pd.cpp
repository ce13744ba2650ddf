// vzdecode pd <dump>: the drives of a physical drive information buffer,
// each with its array membership, configuration role and status.
// vzdecode explain pd-status <word>: what a physical drive status word says.
#include "inspector.h"

namespace {

using vzi::le16;
using vzi::le32;

// Record fields, counted from the tag, and how far the record must reach
// for each to be read.
constexpr uint32_t kArrayIdOffset = 6;
constexpr uint32_t kSequenceOffset = 24;
constexpr uint32_t kStatusOffset = 84;
constexpr uint32_t kInterfaceOffset = 102;
constexpr uint32_t kSasLinkRateOffset = 36;

const uint8_t* bytes(const PhyDrvInfo* r) { return reinterpret_cast<const uint8_t*>(r); }
// The located record holds n bytes from its tag: its payload reaches them.
bool reaches(const PhyDrvInfo* r, uint32_t n) { return 4u + le16(bytes(r) + 2) >= n; }

std::string status_word(uint32_t status) {
    char text[64] = "";
    decod_getStringPhyDrvOpStatus(text, sizeof text, status);
    return text;
}

std::string status_joined(uint32_t status) {
    char text[128] = "";
    decod_getStringPhyDrvOpStatusEx(text, sizeof text, status);
    return text;
}

struct PdOptions {
    std::string path;
    uint16_t info_tag = 0;
    uint16_t sas_tag = 1;
};

// One drive from its information record (and its SAS record, when the
// buffer has one): the fields the record reaches, and their texts.
vzi::json drive_doc(const vzi::Dump& dump, const PdOptions& o, const PhyDrvInfo* rec, std::string* line) {
    const uint8_t* r = bytes(rec);
    const uint16_t id = le16(r + 4);
    vzi::json d;
    d["id"] = id;
    *line = fmt::format("  {:5}", id);
    if (!reaches(rec, kStatusOffset + 4)) {
        *line += "  (record too short for its status)";
        return d;
    }
    const uint32_t status = le32(r + kStatusOffset);
    char config[64] = "";
    decod_getStringPhyDrvConfigStatus(config, sizeof config, rec);
    d["array"] = le16(r + kArrayIdOffset);
    d["sequence"] = le16(r + kSequenceOffset);
    d["status"] = status;
    d["configuration"] = config;
    d["status_word"] = status_word(status);
    d["status_text"] = status_joined(status);
    *line += fmt::format("  {:5}  {:5}  {:22}  {:20}  {:28}", le16(r + kArrayIdOffset), le16(r + kSequenceOffset),
                         config, status_word(status), status_joined(status));
    if (reaches(rec, kInterfaceOffset + 2)) {
        const PhyDrvInfo* sas = nullptr;
        if (decod_locateBufferPhyDrvInfoPrecise(dump.buffer(), dump.length(), id, o.sas_tag, &sas) != DECOD_OK ||
            !reaches(sas, kSasLinkRateOffset + 1))
            sas = nullptr;
        char iface[64] = "";
        decod_getStringPhyDrvInterface(iface, sizeof iface, rec, sas);
        const char* type = decod_getStringPhyDrvType(le16(r + kInterfaceOffset));
        d["type"] = type;
        d["interface"] = iface;
        *line += fmt::format("  {:4}  {}", type, iface);
    }
    return d;
}

int run_pd(const vzi::Options& opt, const PdOptions& o) {
    auto dump = vzi::read_dump(o.path);
    if (!dump) return vzi::kExitIo;
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountPhyDrvInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return vzi::refuse(opt, {o.path, rc});

    vzi::json doc;
    doc["file"] = o.path;
    doc["drive_count"] = count;
    vzi::json drives = vzi::json::array();
    std::string text = fmt::format("{}: {} drive(s)\n", o.path, count);
    text += fmt::format("  {:>5}  {:>5}  {:>5}  {:22}  {:20}  {:28}  {:4}  {}\n", "id", "array", "seq",
                        "configuration", "status", "all status words", "type", "interface");
    // Each drive's information record in id order, by the library's search
    // for the first id at or above the next key; keys only grow, so the
    // walk ends.
    for (uint32_t key = 0; key <= 0xFFFF;) {
        const PhyDrvInfo* rec = nullptr;
        if (decod_locateBufferPhyDrvInfo(dump->buffer(), dump->length(), static_cast<uint16_t>(key), o.info_tag,
                                         &rec) != DECOD_OK)
            break;
        std::string line;
        drives.push_back(drive_doc(*dump, o, rec, &line));
        text += line + "\n";
        key = uint32_t{le16(bytes(rec) + 4)} + 1;
    }
    doc["drives"] = drives;
    return vzi::emit(opt, doc, text);
}

int explain_status(const vzi::Options& opt, uint32_t status) {
    uint16_t list[VZ_PD_STATUS_ENTRIES];
    uint32_t count = 0;
    decod_getPhyDrvOpStatus(status, list, &count);
    const uint32_t check = decod_checkPhyDrvForConfig(status);

    vzi::json entries = vzi::json::array();
    std::string shown;
    for (uint32_t i = 0; i < VZ_PD_STATUS_ENTRIES; ++i) {
        const bool empty = list[i] == VZ_OP_STATUS_NONE;
        entries.push_back({{"code", list[i]}, {"text", empty ? vzi::json() : vzi::json(decod_getStringOpStatus(list[i]))}});
        shown += fmt::format("{}{}", i == 0 ? "" : ", ",
                             empty ? std::string("-") : fmt::format("{} ({})", decod_getStringOpStatus(list[i]), vzi::hex(list[i], 4)));
    }
    vzi::json doc;
    doc["status"] = status;
    doc["configuration"] = status & 0xFF;
    doc["activity"] = (status >> 8) & 0xFF;
    doc["state"] = status >> 24;
    doc["entries"] = entries;
    doc["count"] = count;
    doc["single_word"] = status_word(status);
    doc["status_text"] = status_joined(status);
    doc["config_check"] = {{"code", check}, {"code_name", vzi::code_name(check)}};
    std::string text = fmt::format("physical drive status {}\n", vzi::hex(status, 8));
    text += fmt::format("  configuration {}, activity {}, state {}\n", status & 0xFF, (status >> 8) & 0xFF, status >> 24);
    text += fmt::format("  entries:       {}\n", shown);
    text += fmt::format("  count:         {}\n", count);
    text += fmt::format("  single word:   {}\n", status_word(status));
    text += fmt::format("  joined:        {}\n", status_joined(status));
    text += fmt::format("  config check:  {} ({})\n", vzi::code_name(check), vzi::hex(check));
    return vzi::emit(opt, doc, text);
}

std::string status_word_check(const std::string& s) {
    uint64_t v = 0;
    return vzi::parse_number(s, &v) && v <= 0xFFFFFFFFu ? std::string() : "not a 32-bit status word: " + s;
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("pd", "drives of a physical drive information dump");
    auto o = std::make_shared<PdOptions>();
    sub->add_option("dump", o->path, "response buffer dump")->required();
    sub->add_option("--info-tag", o->info_tag, "tag of the drive information record")->capture_default_str();
    sub->add_option("--sas-tag", o->sas_tag, "tag of the SAS link record")->capture_default_str();
    sub->callback([&c, o] { c.run = [&c, o] { return run_pd(c.options, *o); }; });

    auto* explain = vzi::group(c.root, "explain", "what a status word or code says");
    auto* ps = explain->add_subcommand("pd-status", "a physical drive status word");
    auto word = std::make_shared<std::string>();
    ps->add_option("status", *word, "status word, decimal or 0x hex")->required()->check(status_word_check);
    ps->callback([&c, word] {
        c.run = [&c, word] {
            uint64_t v = 0;
            vzi::parse_number(*word, &v);
            return explain_status(c.options, static_cast<uint32_t>(v));
        };
    });
}

VZI_COMMAND("pd", setup);

}  // namespace
