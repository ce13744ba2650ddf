// vzdecode ctrl <dump>: the controllers of a controller information or
// settings buffer, each controller's operational and overall RAID status
// when the dump carries its information structure, and its records by tag
// with their sizes.
// vzdecode explain ctrl-status [--state ...]: a controller's status words
// from its state and flags; explain op-status <code>: a status code's word.
#include <memory>

#include "inspector.h"

namespace {

using vzi::le16;

// The controller information record: its payload is the controller
// information structure (CtrlInfo), which opens with the controller id.
constexpr uint16_t kCtrlInfoTag = 1;

struct CtrlStatus {
    std::string op_status;       // the one word a status column shows
    std::string op_status_list;  // state, activity and condition joined
    std::string overall_raid_status;
};

// The status texts of a controller information structure.
CtrlStatus status_of(const CtrlInfo* info) {
    char word[64] = "", list[128] = "", raid[64] = "";
    decod_getStringCtrlOpStatus(word, sizeof word, info);
    decod_getStringCtrlOpStatusEx(list, sizeof list, info);
    decod_getStringCtrlOverallRaidStatus(raid, sizeof raid, info);
    return {word, list, raid};
}

// A record that carries a whole controller information structure.
const CtrlInfo* info_of(const vzi::TaggedRecord& r) {
    if (r.tag != kCtrlInfoTag || !r.whole || r.length < VZ_CTRL_INFO_MIN_SIZE) return nullptr;
    return reinterpret_cast<const CtrlInfo*>(r.at + 4);
}

vzi::json status_doc(const CtrlInfo* info) {
    if (info == nullptr) return nullptr;
    const CtrlStatus s = status_of(info);
    return {{"op_status_text", s.op_status},
            {"op_status_list_text", s.op_status_list},
            {"overall_raid_status_text", s.overall_raid_status}};
}

// The controller a record belongs to: its payload's id, or for a
// zero-length record the controller of the record before it (none at the
// start of the data), as the library counts them.
struct Owner {
    std::optional<uint16_t> id;
    void step(const vzi::TaggedRecord& r) {
        if (r.length != 0) id = r.id;
    }
};

// Whether the library's exact search for (controller, tag) hands out this
// record: it stops at the first record of the tag whose id is at or above
// the controller's, so it is this one when no earlier record of the tag had
// an id as high and this one's id is the controller's. One table of the
// highest id seen per tag keeps the answer linear.
class Located {
public:
    Located() : highest_(65536, -1) {}
    bool check(const vzi::TaggedRecord& r, std::optional<uint16_t> owner) {
        int32_t& high = highest_[r.tag];
        if (!r.has_id) return false;  // an empty record that ends the data: the search never reaches it
        const bool found = r.whole && owner && high < int32_t{*owner} && r.id == *owner;
        if (int32_t{r.id} > high) high = r.id;
        return found;
    }

private:
    std::vector<int32_t> highest_;
};

// The records in buffer order, as the front end walks them; the status of
// each controller from the information record of its run of records.
int run_ctrl(const vzi::Options& opt, const std::string& path) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(path, &problem);
    if (!dump) return out.fail(problem);
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountCtrlInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return out.fail(vzi::buffer_refused(*dump, rc));
    const std::string name = dump->name();
    out.field("file", path);
    out.field("ctrl_count", count);
    out.print("{}: {}\n", name, vzi::count_of(count, "controller", "controllers"));

    // The controllers: one per run of records of one id, with the status of
    // the run's first information record.
    if (out.json()) {
        out.begin_list("ctrls");
        vzi::TaggedWalk walk(*dump);
        vzi::TaggedRecord r{};
        Owner owner;
        std::optional<uint16_t> current;
        uint64_t first = 0, records = 0;
        const CtrlInfo* info = nullptr;
        auto flush = [&] {
            if (!current) return;
            out.record(*dump, first, false, [&] {
                out.item({{"ctrl_id", *current}, {"offset", first}, {"record_count", records},
                          {"status", status_doc(info)}});
            });
        };
        while (walk.next(&r)) {
            owner.step(r);
            if (!owner.id) continue;
            if (owner.id != current) {
                flush();
                current = owner.id;
                first = r.offset;
                records = 0;
                info = nullptr;
            }
            ++records;
            if (info == nullptr) info = info_of(r);
        }
        flush();
        out.end_list();
    }

    // The records, each with the controller it belongs to.
    out.begin_list("records");
    vzi::TaggedWalk walk(*dump);
    vzi::TaggedRecord r{};
    Owner owner;
    Located located;
    std::optional<uint16_t> current;
    bool leading = true;
    while (walk.next(&r)) {
        owner.step(r);
        const bool found = located.check(r, owner.id);
        if (!r.whole)
            out.warn_each(name, "past end", [&] { return walk.past_end(r); });
        if (!owner.id)
            out.warn_each(name, "no owner", [&] {
                return fmt::format("the record at offset {} (tag {}) has no payload and no controller before it",
                                   r.offset, r.tag);
            });
        const bool first = leading;
        leading = false;
        // A record that opens a controller's run is never folded into a
        // run of blank records: its heading stands with it.
        const bool opens = owner.id && owner.id != current;
        if (opens) current = owner.id;
        out.record(*dump, r.offset, walk.blank(r) && !found && !opens, [&] {
            if (out.json()) {
                out.item(vzi::Flat()
                             .number("offset", r.offset)
                             .number("tag", r.tag)
                             .number("payload_length", r.length)
                             .maybe("ctrl_id", owner.id)
                             .truth("whole", r.whole)
                             .truth("located", found));
                return;
            }
            if (first && !owner.id) out.text("records before the first controller\n");
            if (opens) {
                out.print("controller {}\n", *current);
                // The run's information record, looked for from here to the
                // run's end: every record is read at most twice.
                vzi::TaggedWalk ahead = walk;
                vzi::TaggedRecord a = r;
                const CtrlInfo* info = info_of(a);
                for (Owner o = owner; info == nullptr && ahead.next(&a);) {
                    o.step(a);
                    if (o.id != current) break;
                    info = info_of(a);
                }
                if (info != nullptr) {
                    const CtrlStatus st = status_of(info);
                    out.print("  status: {} ({})\n  overall RAID status: {}\n", st.op_status, st.op_status_list,
                              st.overall_raid_status);
                } else {
                    out.text("  status: no controller information record\n");
                }
            }
            out.print("  tag {:5}  {:>11}  at offset {}{}\n", r.tag, vzi::count_of(r.length, "byte", "bytes"),
                      r.offset, r.whole ? "" : "  (runs past the data)");
        });
    }
    out.end_list();
    vzi::warn_leftovers(out, *dump, walk.position(), "record");
    return out.done();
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
    const CtrlStatus s = status_of(reinterpret_cast<const CtrlInfo*>(bytes.data()));
    vzi::json doc = {{"state", f.state},
                     {"orphan_watermark", f.orphan_watermark},
                     {"activity_count", f.activities},
                     {"overall_raid_status", f.overall_raid},
                     {"op_status_text", s.op_status},
                     {"op_status_list_text", s.op_status_list},
                     {"overall_raid_status_text", s.overall_raid_status}};
    std::string text = fmt::format("controller state {}, orphan watermark {}, {}, overall RAID status {}\n",
                                   f.state, f.orphan_watermark, vzi::count_of(f.activities, "activity", "activities"),
                                   f.overall_raid);
    text += fmt::format("  single word:  {}\n  joined:       {}\n  overall RAID: {}\n", s.op_status,
                        s.op_status_list, s.overall_raid_status);
    return vzi::emit(opt, doc, text);
}

int explain_op_status(const vzi::Options& opt, uint32_t code) {
    const char* text = decod_getStringOpStatus(static_cast<uint16_t>(code));
    return vzi::emit(opt, {{"op_status", code}, {"op_status_text", text}},
                     fmt::format("status code {}: {}\n", vzi::hex(code, 4), text));
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("ctrl", "controllers of a controller information or settings dump");
    auto path = std::make_shared<std::string>();
    sub->add_option("dump", *path, "response buffer dump (- for standard input)")->required();
    sub->callback([&c, path] { c.run = [&c, path] { return run_ctrl(c.options, *path); }; });
    vzi::example(sub, "vzdecode ctrl ctrl_info.bin", "each controller's status and its records by tag");

    CLI::App* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    struct CtrlArgs {
        std::string state = "1", orphan = "0", activities = "0", overall_raid = "1";
    };
    auto a = std::make_shared<CtrlArgs>();
    auto* cs = explain->add_subcommand("ctrl-status", "status words of a controller from its state and flags");
    cs->add_option("--state", a->state, "controller state code")
        ->check(vzi::range_check(0, 0xFF, "a state code"))
        ->capture_default_str();
    cs->add_option("--orphan-watermark", a->orphan, "orphan-watermark flag")
        ->check(vzi::range_check(0, 0xFF, "the flag"))
        ->capture_default_str();
    cs->add_option("--activities", a->activities, "running background activities")
        ->check(vzi::range_check(0, 0xFFFF, "an activity count"))
        ->capture_default_str();
    cs->add_option("--overall-raid", a->overall_raid, "overall RAID status code")
        ->check(vzi::range_check(0, 0xFF, "a status code"))
        ->capture_default_str();
    cs->callback([&c, a] {
        c.run = [&c, a] {
            return explain_ctrl_status(
                c.options, {static_cast<uint32_t>(vzi::number_of(a->state)), static_cast<uint32_t>(vzi::number_of(a->orphan)),
                            static_cast<uint32_t>(vzi::number_of(a->activities)),
                            static_cast<uint32_t>(vzi::number_of(a->overall_raid))});
        };
    });
    vzi::example(cs, "vzdecode explain ctrl-status --state 2 --activities 1",
                 "the status words of a controller in maintenance with one activity");

    auto code = std::make_shared<std::string>();
    auto* os = explain->add_subcommand("op-status", "the word of an operational status code");
    os->add_option("code", *code, "status code, decimal or 0x hex")
        ->required()
        ->check(vzi::range_check(0, 0xFFFF, "a status code"));
    os->callback([&c, code] {
        c.run = [&c, code] { return explain_op_status(c.options, static_cast<uint32_t>(vzi::number_of(*code))); };
    });
    vzi::example(os, "vzdecode explain op-status 0x8096", "the word of one status code");
}

VZI_COMMAND("ctrl", setup);

}  // namespace
