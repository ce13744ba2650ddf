// vzdecode assn <dump> [--outer K --inner K]: the clone and snapshot
// associations of an association buffer, and the one the library locates.
// vzdecode flash <head>: a flash image's type and whether it may be written.
// vzdecode explain led | lcd-mode | power-saving | assn-type | assn-health:
// the texts the library gives an LED, an LCD mode, a power-saving delay and
// an association's type and health.
#include <memory>

#include "inspector.h"
#include "record_layouts.h"

namespace {

using vzi::le16;
using vzi::le32;

// Association buffer: u32 record count at 64, 24-byte records from 68, each
// with its u16 outer key, its u16 entry count at 2 and one 16-byte entry at
// 8 opening with its u16 inner key. The inspector's sample layout reads the
// entry's type (u8 at entry offset 2) and health (u8 at 3).
constexpr uint32_t kAssnCount = VZ_RESPONSE_HEADER_SIZE;
// The records follow the four-byte count directly (64 + 4), so record i starts at 68 + i * 24:
// record 0 at 68, record 1 at 92, record 2 at 116.
constexpr uint32_t kAssnRecords = 68;
// The 8 bytes ahead of the entry plus its 16. run_assn uses it both as the stride of the listing
// and as the divisor that tells how many whole records the data holds.
constexpr uint32_t kAssnRecordSize = 24;
constexpr uint32_t kAssnEntry = vzi::layout::assn_record::entry.offset;
// Counted from the entry, not from the record: with the entry at 8, a record's type byte lies at
// 10 and its health byte at 11.
constexpr uint32_t kEntryType = vzi::layout::assn_entry::type.offset;
constexpr uint32_t kEntryHealth = vzi::layout::assn_entry::health.offset;

// The words the library writes for a one-byte code.
using CodeWords = uint32_t (*)(char*, uint32_t, uint8_t);
// library_text supplies the buffer and its size. The number the library function returns is
// dropped, so a caller can tell an unnamed code only by its empty text.
std::string words_of(CodeWords words, uint8_t code) {
    return vzi::library_text<64>([&](char* t, uint32_t n) { words(t, n, code); });
}

// The library's text as it stands, empty for an unnamed type. JSON output keeps that empty string;
// text output passes it through named() first.
std::string assn_type(uint8_t type) { return words_of(decod_getStringAssnType, type); }
std::string assn_health(uint8_t health) { return words_of(decod_getStringAssnHealth, health); }

// A text the library leaves empty for a code it does not name.
std::string named(const std::string& text) { return text.empty() ? std::string("(no name)") : text; }

// Shows one record as a JSON item or as text lines. It checks no bounds itself: the caller must
// pass an offset with a whole 24-byte record behind it, which run_assn ensures by listing whole
// records only.
void show_assn(vzi::Output& out, const vzi::Dump& dump, uint64_t index, uint64_t offset) {
    const uint8_t* r = dump.bytes.data() + offset;
    const uint16_t outer = le16(r + vzi::layout::assn_record::outer_key.offset),
                   entries = le16(r + vzi::layout::assn_record::entry_count.offset);
    const uint8_t* e = r + kAssnEntry;
    // More than one entry is a warning, not a refusal: the first entry is still shown, and the
    // announced number is reported next to it.
    if (entries > 1)
        out.warn_each(dump.name(), "entries", [&] {
            return fmt::format("the association record at offset {} announces {} entries; a record holds one, "
                               "the others are not read",
                               offset, entries);
        });
    if (out.json()) {
        vzi::json doc = {{"index", index}, {"offset", offset}, {"outer_key", outer}, {"entry_count", entries}};
        // With an entry count of 0 the entry is null, whatever bytes lie in its place. With a
        // count of 3 the first entry is described while entry_count stays 3.
        doc["entry"] = entries == 0 ? vzi::json()
                                    : vzi::json({{"offset", offset + kAssnEntry},
                                                 {"inner_key", le16(e)},
                                                 {"type", e[kEntryType]},
                                                 {"type_text", assn_type(e[kEntryType])},
                                                 {"health", e[kEntryHealth]},
                                                 {"health_text", assn_health(e[kEntryHealth])}});
        out.item(doc);
        return;
    }
    // Without this return the lines below would print the bytes of an unused entry as an object
    // key, a type and a health.
    if (entries == 0) {
        out.print("  record {} at offset {}: object {}, no entries\n", index, offset, outer);
        return;
    }
    // The count in brackets is the one the record announces, so it can read "3 entries" although
    // one is shown.
    out.print("  record {} at offset {}: object {} to object {} ({})\n", index, offset, outer, le16(e),
              vzi::count_of(entries, "entry", "entries"));
    out.print("    type {}, health {}\n", named(assn_type(e[kEntryType])), named(assn_health(e[kEntryHealth])));
}

// The library's search for one association, from the start of the buffer.
void show_located(vzi::Output& out, const vzi::Dump& dump, uint16_t outer, uint16_t inner) {
    // Read only when the call below returns DECOD_OK; any other result leaves the pointer out of
    // the report.
    const AssnEntry* entry = nullptr;
    // The library gets no length with the buffer. run_assn must have compared the file's size with
    // the header's data length before this call.
    const uint32_t rc = decod_locateBufferAssnPrecise(dump.buffer(), &entry, outer, inner);
    const bool found = rc == DECOD_OK;
    // The library answers with a pointer into the dump's own bytes, so the difference is an offset
    // from the start of the dump, on the same scale as the listed records. The entry of record 1,
    // for instance, is at 92 + 8 = 100.
    const uint64_t at = found ? static_cast<uint64_t>(reinterpret_cast<const uint8_t*>(entry) - dump.bytes.data()) : 0;
    if (out.json()) {
        // A failed search gives a null offset in JSON; the 0 held in at is a filler and must not
        // appear as a position.
        out.field("located", {{"outer_key", outer},
                              {"inner_key", inner},
                              {"result", vzi::result_doc(rc)},
                              {"offset", found ? vzi::json(at) : vzi::json()}});
        return;
    }
    if (found)
        out.print("association of object {} to object {}: the entry at offset {}\n", outer, inner, at);
    else
        out.print("association of object {} to object {}: {} ({})\n", outer, inner,
                  rc == DECOD_ERR_BUFFER_LENGTH ? "the search reached a record the data does not hold"
                                                : vzi::code_words(rc),
                  vzi::code_name(rc));
}

// The option texts as typed; an empty string means the option was not given. They become numbers
// only in run_assn, after the range checks set up in setup() have passed.
struct AssnOptions {
    std::string path, outer, inner;
};

// Works in a fixed order: read the dump, refuse one too short for its header, list the records,
// run the library's search if asked, then report what follows the listed records.
int run_assn(const vzi::Options& opt, const AssnOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    // The library takes no length here: the dump must hold what its header
    // describes before the library reads it.
    const uint64_t size = dump->bytes.size();
    // The header size is tested first so that the unsigned subtraction cannot wrap. A file of 70
    // bytes has 6 after the header, so a header that announces 10 is refused.
    if (size < VZ_RESPONSE_HEADER_SIZE || size - VZ_RESPONSE_HEADER_SIZE < dump->data_length())
        return out.fail(vzi::buffer_refused(*dump, DECOD_ERR_BUFFER_LENGTH));
    const uint64_t end = dump->data_end();
    // Also guards the subtraction of kAssnRecords below: with an end of 66 the unsigned result
    // would wrap and give a huge number of whole records.
    if (end < kAssnRecords)
        return out.fail({dump->name(),
                         fmt::format("the data holds {}, too few for the record count (4 bytes)",
                                     vzi::count_of(dump->data_length(), "byte", "bytes")),
                         DECOD_ERR_BUFFER_LENGTH, vzi::kExitRefused});
    // What the buffer claims to hold; it is reported as it is but does not alone decide how far
    // the loop runs.
    const uint32_t count = le32(dump->bytes.data() + kAssnCount);
    // What the data can hold. With an end of 130, (130 - 68) / 24 gives 2 whole records and 14
    // bytes over.
    const uint64_t whole = (end - kAssnRecords) / kAssnRecordSize;
    // The smaller of claim and capacity bounds the loop: a count of 5 against 2 whole records
    // lists 2, a count of 1 lists 1.
    const uint64_t listed = std::min<uint64_t>(count, whole);
    out.field("file", o.path);
    out.field("assn_count", count);
    out.begin_list("assns");
    out.print("{}: {}\n", dump->name(), vzi::count_of(count, "association record", "association records"));
    for (uint64_t i = 0; i < listed; ++i) {
        const uint64_t offset = kAssnRecords + i * kAssnRecordSize;
        // The flag says whether all 24 bytes of the record are zero; the callable shows the record
        // and captures its index and offset.
        out.record(*dump, offset, vzi::all_zero(dump->bytes.data() + offset, kAssnRecordSize),
                   [&] { show_assn(out, *dump, i, offset); });
    }
    // The list is closed before the search result is added, since located is a field beside assns
    // and not one of its items.
    out.end_list();
    // Only a count above the capacity warns. A count below it is no short list; the bytes past the
    // last listed record are left to warn_leftovers.
    if (count > whole)
        out.warn(dump->name(), "short list",
                 fmt::format("the record count announces {}, the data holds {} whole",
                             vzi::count_of(count, "record", "records"), whole));
    // Testing one option is enough because setup() makes --outer and --inner need each other.
    // Their range check stops at 0xFFFF, so the casts to 16 bits lose nothing.
    if (!o.outer.empty())
        show_located(out, *dump, static_cast<uint16_t>(vzi::number_of(o.outer)),
                     static_cast<uint16_t>(vzi::number_of(o.inner)));
    // Starts right behind the last listed record: after 2 records at 68 + 48 = 116, after none at
    // 68.
    vzi::warn_leftovers(out, *dump, kAssnRecords + listed * kAssnRecordSize, "association record");
    return out.done();
}

// A flash image head: the image type (u32 at 32), the model field (u16 at
// 42) and the variant byte (at 108) that the image check reads. The image
// itself may be given; only its head is read.
constexpr size_t kFlashHead = 109;
// 64 MiB, 67108864 bytes. The limit is far above the 109 bytes needed because a whole image may be
// given in place of its head.
constexpr size_t kFlashFileMax = size_t{64} << 20;

// Shows three fields of the head and the library's verdict on it. The verdict comes from the
// library's check alone; the fields are printed for the reader and decide nothing here.
int run_flash(const vzi::Options& opt, const std::string& path) {
    vzi::Output out(opt);
    vzi::Problem problem;
    // Asks for 109 bytes because the last field read, the variant byte, lies at offset 108; the
    // reads below count on that length.
    auto head = vzi::read_record(path, kFlashHead, kFlashFileMax, "flash image head", &problem);
    if (!head) return out.fail(problem);
    const uint8_t* h = head->bytes.data();
    const uint32_t type = le32(h + vzi::layout::flash_head::image_type.offset);
    const uint16_t model = le16(h + vzi::layout::flash_head::model.offset);
    const uint8_t variant = h[vzi::layout::flash_head::variant.offset];
    // The type's name is the library's for the codes of one byte it names.
    const char* name = type <= 0xFF ? decod_getStringFlashImageType(static_cast<uint8_t>(type)) : "Unknown";
    // Takes the head without a length, so it too relies on the 109 bytes asked for above.
    const uint32_t check = decod_getStatusFlashImageType(reinterpret_cast<const FlashImageHeader*>(h));
    out.field("file", path);
    out.field("image_type", type);
    out.field("image_type_text", name);
    out.field("model", model);
    out.field("variant", variant);
    // The yes-or-no form of the check; the field after it carries the full result, so a refusal
    // can be told apart by its code.
    out.field("writable", check == DECOD_OK);
    out.field("check", vzi::result_doc(check));
    out.print("{}: flash image type {} ({})\n  model field {}, variant byte {}\n", head->name(), type, name, model,
              variant);
    if (check == DECOD_OK) out.print("  may be written (DECOD_OK)\n");
    else out.print("  may not be written: {} ({})\n", vzi::code_words(check), vzi::code_name(check));
    return out.done();
}

// ---- explain -----------------------------------------------------------------

struct LedOptions {
    std::string id, state, causes;
};

// Builds the JSON document and the text side by side and lets emit have both. The state and the
// causes are optional parts added to the LED's heading.
int explain_led(const vzi::Options& opt, const LedOptions& o) {
    const auto id = static_cast<uint8_t>(vzi::number_of(o.id));
    const std::string heading = words_of(decod_LedIDToStr, id);
    vzi::json doc = {{"led_id", id}, {"led_id_text", heading}};
    std::string text = heading + "\n";
    // Set to null first so that the document has the same keys whether or not --state was given;
    // the causes are treated the same way below.
    doc["state"] = nullptr;
    doc["state_text"] = nullptr;
    // Emptiness is tested on the typed text, so --state 0 counts as given and is explained.
    if (!o.state.empty()) {
        const auto state = static_cast<uint8_t>(vzi::number_of(o.state));
        const std::string words = words_of(decod_LedStatusToStr, state);
        doc["state"] = state;
        doc["state_text"] = words;
        text += fmt::format("  {}\n", words);
    }
    doc["causes"] = nullptr;
    doc["causes_text"] = nullptr;
    if (!o.causes.empty()) {
        const auto causes = static_cast<uint16_t>(vzi::number_of(o.causes));
        // Heading, six items and the unknown item fit with room to spare.
        char words[512] = "";
        // The buffer starts out empty, so a call that writes nothing leaves an empty text, which
        // is handled below.
        decod_LedDescrToStr(words, sizeof words, id, causes);
        doc["causes"] = causes;
        // JSON gets the text whole, with its line feed and tabs; the splitting below serves only
        // the text output.
        doc["causes_text"] = words;
        // The heading ends in a line feed; each item opens with a tab.
        std::string_view all = words;
        // An empty text is explained by the id: on LED 16 it stands for a cause word without a
        // cause to name, on another id for an LED that has no causes.
        if (all.empty())
            text += id == 16 ? "  no cause bit set\n" : "  no causes: only the system LED (16) has them\n";
        // If there is no line feed the result is npos, and the substr below then takes the whole
        // text as the heading.
        const size_t line_end = all.find('\n');
        if (!all.empty()) text += fmt::format("  {}\n", vzi::printable(all.substr(0, line_end)));
        // The test for npos matters: npos + 1 wraps to 0, and the heading would come back as an
        // item.
        all = line_end == std::string_view::npos ? std::string_view() : all.substr(line_end + 1);
        while (!all.empty()) {
            // Searching from 1 steps over the tab that opens the current item. For "\tA\tB" it
            // finds 2, the item is "\tA", and "\tB" is left for the next turn. A search from 0
            // would find the opening tab and yield an empty item.
            const size_t next = all.find('\t', 1);
            std::string_view item = all.substr(0, next);
            // The tab is a separator and not part of the item; an item without one is kept as it
            // is.
            if (item.front() == '\t') item.remove_prefix(1);
            text += fmt::format("    {}\n", vzi::printable(item));
            all = next == std::string_view::npos ? std::string_view() : all.substr(next);
        }
    }
    return vzi::emit(opt, doc, text);
}

// An explain subcommand that shows the text of one number: the number
// under its name in JSON, its words under the text field.
using Words = std::string (*)(uint64_t);

// Adds a subcommand with one required number. The const char* arguments are captured as pointers,
// so they must outlive the call, as string literals do. words is a plain function pointer, so only
// lambdas without captures fit. max must not exceed what words casts to.
void add_text_explain(vzi::Command& c, CLI::App* explain, const char* sub_name, const char* help, const char* field,
                      const char* text_field, uint64_t max, const char* what, Words words, const char* example, const char* shows) {
    // Shared so that the string CLI11 fills is still alive when the stored callables read it after
    // this function has returned.
    auto value = std::make_shared<std::string>();
    auto* sub = explain->add_subcommand(sub_name, help);
    sub->add_option("value", *value, fmt::format("0 to {}, decimal or 0x hex", max))
        ->required()
        ->check(vzi::range_check(0, max, what));
    // Parsing only stores the work in c.run; the number is converted and explained when that is
    // called. c is held by reference and must outlive both callables.
    sub->callback([&c, value, field, text_field, words, sub_name] {
        c.run = [&c, value, field, text_field, words, sub_name] {
            const uint64_t v = vzi::number_of(*value);
            const std::string w = words(v);
            // The JSON text stays empty for an unnamed value, while the printed line says "(no
            // name)". For lcd-mode 3 the line is "lcd-mode 3: ReadWrite".
            vzi::json doc = {{field, v}, {text_field, w}};
            return vzi::emit(c.options, doc, fmt::format("{} {}: {}\n", sub_name, v, named(w)));
        };
    });
    vzi::example(sub, example, shows);
}

// Each subcommand pairs a shared option object with a callback that stores its run function in
// c.run.
void setup(vzi::Command& c) {
    auto* as = c.root.add_subcommand("assn", "clone and snapshot associations of an association dump");
    auto ao = std::make_shared<AssnOptions>();
    as->add_option("dump", ao->path, "response buffer dump (- for standard input)")->required();
    const CLI::Validator key = vzi::range_check(0, 0xFFFF, "an object key");
    auto* outer = as->add_option("--outer", ao->outer, "locate the association of this object ...")->check(key);
    auto* inner = as->add_option("--inner", ao->inner, "... to this object")->check(key);
    // The two options are tied in both directions, so giving one alone is a usage error; run_assn
    // depends on this when it tests only the outer key.
    outer->needs(inner);
    inner->needs(outer);
    as->callback([&c, ao] { c.run = [&c, ao] { return run_assn(c.options, *ao); }; });
    vzi::example(as, "vzdecode assn assn.bin --outer 5 --inner 6",
                 "every association record, and the entry the library locates for objects 5 and 6");

    auto* fl = c.root.add_subcommand("flash", "type of a flash image head and whether it may be written");
    auto path = std::make_shared<std::string>();
    fl->add_option("head", *path, "flash image head, or the image (- for standard input)")->required();
    fl->callback([&c, path] { c.run = [&c, path] { return run_flash(c.options, *path); }; });
    vzi::example(fl, "vzdecode flash flash_firmware.bin", "the image type and the image check's verdict");

    // The setup in cmd_pd.cpp asks for the same group with the same help text, so keep the two
    // calls alike.
    auto* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    auto lo = std::make_shared<LedOptions>();
    auto* led = explain->add_subcommand("led", "an LED's heading, state and system error causes");
    // These limits match the casts in explain_led: 8 bits for the id and the state, 16 for the
    // causes. A wider range here would cut numbers off without notice.
    led->add_option("id", lo->id, "LED id, 0 to 255")->required()->check(vzi::range_check(0, 0xFF, "an LED id"));
    led->add_option("--state", lo->state, "LED state, 0 to 255")->check(vzi::range_check(0, 0xFF, "an LED state"));
    led->add_option("--causes", lo->causes, "cause bits of the system LED, 0 to 65535")
        ->check(vzi::range_check(0, 0xFFFF, "a cause word"));
    led->callback([&c, lo] { c.run = [&c, lo] { return explain_led(c.options, *lo); }; });
    vzi::example(led, "vzdecode explain led 16 --state 16 --causes 0x41", "the system LED blinking red, and why");

    add_text_explain(c, explain, "lcd-mode", "the front-panel LCD mode", "lcd_mode", "lcd_mode_text", 0xFF, "an LCD mode",
                     [](uint64_t v) { return std::string(decod_getStringLCDMode(static_cast<uint8_t>(v))); },
                     "vzdecode explain lcd-mode 3", "the mode's name: ReadWrite");
    // The limit is 0xFFFF because the library takes the minutes as 16 bits; the other subcommands
    // added this way explain one-byte codes.
    add_text_explain(
        c, explain, "power-saving", "the drive power-saving delay in minutes", "minutes", "power_saving_text", 0xFFFF, "a delay in minutes",
        [](uint64_t v) {
            char text[32] = "";
            decod_getStringPowerSavingTime(text, sizeof text, static_cast<uint16_t>(v));
            return std::string(text);
        },
        "vzdecode explain power-saving 30", "the delay as the screens show it: 30 minutes (0 is Never)");
    // The lambda is needed because Words takes a uint64_t and assn_type a uint8_t; the limit of
    // 0xFF keeps the cast exact.
    add_text_explain(c, explain, "assn-type", "an association's type", "type", "type_text", 0xFF, "an association type",
                     [](uint64_t v) { return assn_type(static_cast<uint8_t>(v)); }, "vzdecode explain assn-type 2",
                     "the type's name: snapshot");
    add_text_explain(c, explain, "assn-health", "an association's health", "health", "health_text", 0xFF, "an association health",
                     [](uint64_t v) { return assn_health(static_cast<uint8_t>(v)); },
                     "vzdecode explain assn-health 1", "the health in words: Disjoint, missing source");
}

// setup sits in the unnamed namespace, so the functions of the same name in the other command
// files do not clash with it.
VZI_COMMAND("misc", setup);

}  // namespace
