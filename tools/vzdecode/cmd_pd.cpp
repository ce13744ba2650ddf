// vzdecode pd <dump>: the drives of a physical drive information buffer,
// each with its array membership, configuration role and status.
// vzdecode explain pd-status <word>: what a physical drive status word says.
#include <memory>

#include "inspector.h"
#include "pd_walk.h"
#include "record_layouts.h"

namespace {

using vzi::le16;
using vzi::le32;

// Record fields, counted from the tag (record_layouts.def).
namespace info = vzi::layout::pd_info;
namespace sas_link = vzi::layout::pd_sas_link;

// The record holds n bytes from its tag: its payload reaches them.
bool reaches(const vzi::TaggedRecord& r, uint32_t n) { return 4u + r.length >= n; }

// The status in one text. The buffer begins empty and is copied into the returned string, so
// nothing points at it afterwards.
std::string status_word(uint32_t status) {
    char text[64] = "";
    decod_getStringPhyDrvOpStatus(text, sizeof text, status);
    return text;
}

// The status as the library's joined list of entries, which may say more than status_word and so
// gets the larger buffer.
std::string status_joined(uint32_t status) {
    char text[128] = "";
    decod_getStringPhyDrvOpStatusEx(text, sizeof text, status);
    return text;
}

// The tags default as text so that a typed value and a default take the same path through
// number_of in run_pd; the help shows them as well.
struct PdOptions {
    std::string path;
    std::string info_tag = "0";
    std::string sas_tag = "1";
};

using Drive = vzi::DriveRecords;

// Shows a drive as far as its records allow: id alone, id and offset, or the full row. Each early
// return adds its own item and line, so a drive with a poor record still appears in the list.
void show_drive(vzi::Output& out, const std::string& name, const Drive& d, uint16_t info_tag) {
    vzi::json doc = {{info::drive_id.json, d.id}};
    if (!d.info) {
        out.warn_each(name, "no info", [&] {
            return fmt::format("drive {} has no information record (tag {}); is this a physical drive dump?", d.id,
                               info_tag);
        });
        // A null offset marks the missing record; the fields that would come from it are left out
        // of the item.
        doc["offset"] = nullptr;
        out.item(doc);
        out.print("  {:>5}  (no information record)\n", d.id);
        return;
    }
    const vzi::TaggedRecord& r = *d.info;
    // A typed view of the same bytes for the library calls, which take no length; hence the test
    // of the record's reach before the first of them.
    const auto* rec = reinterpret_cast<const PhyDrvInfo*>(r.at);
    doc["offset"] = r.offset;
    // The reach counts from the tag, so the 4 bytes of tag and length are added: a payload of 10
    // bytes reaches 14.
    if (!reaches(r, info::status.end())) {
        out.warn_each(name, "short", [&] {
            return fmt::format("the information record of drive {} at offset {} holds {}, too few for its "
                               "status ({})",
                               d.id, r.offset, vzi::count_of(r.length, "payload byte", "payload bytes"),
                               info::status.offset);
        });
        out.item(doc);
        out.print("  {:>5}  (record too short for its status)\n", d.id);
        return;
    }
    const uint32_t status = le32(r.at + info::status.offset);
    char config[64] = "";
    decod_getStringPhyDrvConfigStatus(config, sizeof config, rec);
    const std::string word = status_word(status), joined = status_joined(status);
    std::string type, iface;
    // Tested apart from the status, because a record can hold its status and still end before its
    // interface field.
    const bool described = reaches(r, info::interface.end());
    if (described) {
        // A SAS link record that is missing or too short for its link rate is passed as null, so
        // the interface is worded without it.
        const PhyDrvInfo* sas = d.sas && reaches(*d.sas, sas_link::link_rate.end())
                                    ? reinterpret_cast<const PhyDrvInfo*>(d.sas->at)
                                    : nullptr;
        char text[64] = "";
        decod_getStringPhyDrvInterface(text, sizeof text, rec, sas);
        iface = text;
        type = decod_getStringPhyDrvType(le16(r.at + info::interface.offset));
    }
    if (out.json()) {
        doc[info::array_id.json] = le16(r.at + info::array_id.offset);
        doc[info::sequence_number.json] = le16(r.at + info::sequence_number.offset);
        doc[info::status.json] = status;
        doc["status_text"] = word;
        doc["status_list_text"] = joined;
        doc["config_text"] = config;
        // JSON uses null for a field the record does not reach; the text row leaves the type and
        // interface columns blank.
        doc[info::interface.json] = described ? vzi::json(le16(r.at + info::interface.offset)) : vzi::json();
        doc["type_text"] = described ? vzi::json(type) : vzi::json();
        doc["interface_text"] = described ? vzi::json(iface) : vzi::json();
        out.item(doc);
        return;
    }
    // The joined list is added in brackets only where it differs from the single text, so a status
    // with one entry is not printed twice. The widths match the heading in run_pd.
    out.print("  {:>5}  {:<21}  {:<4}  {:<13}  {}{}\n", d.id, config, type, iface, word,
              joined == word ? std::string() : " (" + joined + ")");
}

// Lets the library count first and lists after that, so a buffer it refuses produces no list.
int run_pd(const vzi::Options& opt, const PdOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    // This call also judges the buffer against its length; any result but DECOD_OK ends the
    // command.
    if (uint32_t rc = decod_getBufferCountPhyDrvInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    // Both tags passed a check up to 0xFFFF in setup(), so the casts keep their value.
    const auto info_tag = static_cast<uint16_t>(vzi::number_of(o.info_tag));
    const auto sas_tag = static_cast<uint16_t>(vzi::number_of(o.sas_tag));
    const std::string name = dump->name();
    out.field("file", o.path);
    out.field("pd_count", count);
    out.begin_list("pds");
    out.print("{}: {}\n", name, vzi::count_of(count, "drive", "drives"));
    out.print("  {:>5}  {:<21}  {:<4}  {:<13}  {}\n", "id", "configuration", "type", "interface", "status");

    // The drives as the library counts them: runs of whole records of one id.
    const uint64_t end = vzi::for_each_drive(out, *dump, info_tag, sas_tag, [&](const Drive& d) {
        // The flag is false because a drive is never passed as blank, whatever its records hold.
        out.record(*dump, d.offset, false, [&] { show_drive(out, name, d, info_tag); });
    });
    out.end_list();
    // end is the position for_each_drive returns, and the search for leftover bytes starts from
    // it.
    vzi::warn_leftovers(out, *dump, end, "record");
    return out.done();
}

// Explains a status word without a dump: the list of entries, both wordings and the library's
// check for use in an array.
int explain_status(const vzi::Options& opt, uint32_t status) {
    uint16_t list[VZ_PD_STATUS_ENTRIES];
    uint32_t count = 0;
    decod_getPhyDrvOpStatus(status, list, &count);
    const uint32_t check = decod_checkPhyDrvForConfig(status);

    vzi::json entries = vzi::json::array();
    std::string shown;
    // Runs over the whole list and not up to count, so that an empty slot keeps its place: null in
    // the JSON array, a dash in the text.
    for (uint32_t i = 0; i < VZ_PD_STATUS_ENTRIES; ++i) {
        const bool empty = list[i] == VZ_OP_STATUS_NONE;
        entries.push_back(empty ? vzi::json() : vzi::json({{"code", list[i]}, {"text", decod_getStringOpStatus(list[i])}}));
        shown += fmt::format("{}{}", i == 0 ? "" : ", ",
                             empty ? std::string("-") : fmt::format("{} ({})", decod_getStringOpStatus(list[i]), vzi::hex(list[i], 4)));
    }
    vzi::json doc;
    doc["status"] = status;
    // The word is split by bytes. 0x01220001 gives configuration 1, activity 0 and state 1; the
    // 0x22 in bits 16 to 23 is in none of the three and shows only in the full status.
    doc["configuration"] = status & 0xFF;
    doc["activity"] = (status >> 8) & 0xFF;
    doc["state"] = status >> 24;
    doc["status_list"] = entries;
    doc["status_list_count"] = count;
    doc["status_text"] = status_word(status);
    doc["status_list_text"] = status_joined(status);
    // The check is the library's own judgement of the whole word, not drawn from the parts shown
    // above.
    doc["config_check"] = vzi::result_doc(check);
    std::string text = fmt::format("physical drive status {}\n", vzi::hex(status, 8));
    text += fmt::format("  configuration {}, activity {}, state {}\n", status & 0xFF, (status >> 8) & 0xFF, status >> 24);
    text += fmt::format("  entries:       {}\n", shown);
    text += fmt::format("  count:         {}\n", count);
    text += fmt::format("  single word:   {}\n", status_word(status));
    text += fmt::format("  joined:        {}\n", status_joined(status));
    // DECOD_OK is put into words here; for another result the library code's words and name are
    // shown.
    text += check == DECOD_OK ? std::string("  config check:  may be used for a new array (DECOD_OK)\n")
                              : fmt::format("  config check:  {} ({})\n", vzi::code_words(check), vzi::code_name(check));
    return vzi::emit(opt, doc, text);
}

// Registers the pd command and adds pd-status to the explain group.
void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("pd", "drives of a physical drive information dump");
    auto o = std::make_shared<PdOptions>();
    sub->add_option("dump", o->path, "response buffer dump (- for standard input)")->required();
    // Lets a dump be read whose records carry other tags; run_pd hands both tags to the walk over
    // the drives.
    sub->add_option("--info-tag", o->info_tag, "tag of the drive information record")
        ->check(vzi::range_check(0, 0xFFFF, "a tag"))
        ->capture_default_str();
    sub->add_option("--sas-tag", o->sas_tag, "tag of the SAS link record")
        ->check(vzi::range_check(0, 0xFFFF, "a tag"))
        ->capture_default_str();
    sub->callback([&c, o] { c.run = [&c, o] { return run_pd(c.options, *o); }; });
    vzi::example(sub, "vzdecode pd pd_info.bin", "each drive's configuration, type, interface and status");

    // The same group, under the same name and help, as in cmd_misc.cpp; pd-status joins the
    // subcommands set up there.
    auto* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    auto* ps = explain->add_subcommand("pd-status", "a physical drive status word");
    auto word = std::make_shared<std::string>();
    // The limit is the full 32 bits, matching the cast before explain_status, so words with the
    // top byte set are accepted.
    ps->add_option("status", *word, "status word, decimal or 0x hex")
        ->required()
        ->check(vzi::range_check(0, UINT32_MAX, "a status word"));
    ps->callback([&c, word] {
        c.run = [&c, word] { return explain_status(c.options, static_cast<uint32_t>(vzi::number_of(*word))); };
    });
    vzi::example(ps, "vzdecode explain pd-status 0x01220001", "status entries, words and the configuration check");
}

VZI_COMMAND("pd", setup);

}  // namespace
