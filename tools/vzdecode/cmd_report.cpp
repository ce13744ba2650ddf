// vzdecode report <bundle>: one health report from a whole support bundle:
// the verdict, the problems ranked by severity with each object's path
// across the dumps (a drive's array, that array's logical drives and
// spares), the disagreements between dumps, then a section per family.
// docs/report.md is the reference.
#include <cstdlib>
#include <memory>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "bundle.h"
#include "inspector.h"
#include "report_html.h"
#include "report_model.h"

namespace {

using namespace vzi::report;

// ---- output ------------------------------------------------------------------

struct ReportOptions {
    // Required by the command line, and repeated in the output as it was given.
    std::string bundle;
    std::vector<std::string> kinds;  // FILE=KIND
    // One of auto, always and never. The check in setup refuses other words, so colour_wanted can
    // treat whatever is neither always nor never as auto.
    std::string color = "auto";
    // Leaves out the sections per family and the closing file table; the flag is also handed to
    // the HTML page.
    bool problems = false;
    std::string html;  // the page's file, or empty
};

// Wraps a word in a terminal colour and resets it afterwards, or returns the word unchanged when
// colour is off. The escape bytes become part of the returned string, so a caller that needs an
// exact column has to measure the plain word.
class Painter {
public:
    explicit Painter(bool on) : on_(on) {}
    std::string paint(Severity s, std::string_view word) const {
        // Indexed by the numeric value of Severity, so the order must stay that of the enum: ok,
        // warning, degraded, critical. A new severity needs its own entry here, or the index runs
        // past the array.
        static constexpr const char* kColours[] = {"\x1b[32m", "\x1b[35m", "\x1b[33m", "\x1b[1;31m"};
        if (!on_) return std::string(word);
        return fmt::format("{}{}\x1b[0m", kColours[static_cast<int>(s)], word);
    }

private:
    bool on_;
};

// An explicit always or never wins over the environment. For auto, NO_COLOR is asked first, and
// then whether standard output (descriptor 1) is a terminal, so output sent to a pipe or a file
// stays plain.
bool colour_wanted(const std::string& option) {
    if (option == "always") return true;
    if (option == "never") return false;
    const char* no_color = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set: with "NO_COLOR=" the terminal test still decides, with
    // "NO_COLOR=1" colour is off.
    if (no_color != nullptr && no_color[0] != '\0') return false;
#if defined(_WIN32)
    return ::_isatty(1) != 0;
#else
    return ::isatty(1) != 0;
#endif
}


// Turns a finding's path into a JSON list with one object per step, in path order. A step has
// either "id" or "ids", never both, so a reader has to test which key is there.
vzi::json path_doc(const std::vector<PathStep>& path) {
    vzi::json list = vzi::json::array();
    for (const PathStep& p : path) {
        vzi::json step = {{"object", p.object}};
        // The single form needs one id that is also the whole of the step. One id out of a total
        // of 4 takes the other branch and gives "ids" with that one id and "more": 3. The percent
        // is written in the single form only.
        if (p.ids.size() == 1 && p.total <= 1) {
            step["id"] = p.ids.front();
            if (p.percent) step["percent"] = *p.percent;
        } else {
            step["ids"] = p.ids;
            // The comparison keeps the subtraction from wrapping around and leaves "more" out when
            // the list is complete. With 3 ids and a total of 5, "more" is 2.
            if (p.total > p.ids.size()) step["more"] = p.total - p.ids.size();
        }
        list.push_back(step);
    }
    return list;
}

// Adds the four status keys to an item that the caller has already begun. Drives, arrays and
// logical drives all use it, which keeps these keys the same in the three lists.
void status_doc(vzi::Flat& item, const Status& st) {
    item.number("status", st.word).text("status_text", st.single).text("status_list_text", st.joined)
        .text("severity", severity_name(st.severity));
}

// Checks the --kind values, reads the bundle, builds the report model, writes the HTML page if one
// is wanted, and then emits the report. Fields and prints stand side by side, while most loops
// branch on out.json() and build a record for one form only. A section that gains a value usually
// needs it in both branches.
int run_report(const vzi::Options& opt, const ReportOptions& o) {
    vzi::Output out(opt);
    std::vector<std::pair<std::string, std::string>> kinds;
    for (const std::string& k : o.kinds) {
        // The split is at the first '=', so "disk.bin=K" gives the file disk.bin and the kind K,
        // and any later '=' belongs to the kind. A value without '=', with nothing before it or
        // with an unknown kind ends the command before the bundle is opened.
        const size_t eq = k.find('=');
        const std::string kind = eq == std::string::npos ? std::string() : k.substr(eq + 1);
        if (eq == std::string::npos || eq == 0 || !vzi::known_bundle_kind(kind))
            return out.fail({"usage",
                             fmt::format("--kind {}: give FILE=KIND with a kind of docs/report.md; vzdecode --help "
                                         "shows the usage",
                                         vzi::printable(k)),
                             std::nullopt, vzi::kExitUsage});
        kinds.emplace_back(k.substr(0, eq), kind);
    }
    vzi::Problem problem;
    auto bundle = vzi::read_bundle(o.bundle, kinds, out, &problem);
    if (!bundle) return out.fail(problem);
    // A reference into bundle, which therefore has to live until the end of the function.
    vzi::Bundle& b = *bundle;

    vzi::report::Report r;
    vzi::report::build(b, out, r);
    // The names from here to read are shorthands for parts of r. s, not_made and counts refer into
    // it rather than copy, so r must not be rebuilt or moved while they are in use.
    const Subsystem& s = r.s;
    const std::vector<std::string>& not_made = r.not_made;
    // Indexed by severity like the colours: 1 is warning, 2 degraded, 3 critical.
    const uint64_t* counts = r.counts;
    const char* verdict = r.verdict;
    const Severity verdict_severity = r.verdict_severity;
    const uint64_t read = r.read;
    // The page is written before the first field or print of the report, so a failed write ends
    // the command with an error and not with a report already half shown. It also has to follow
    // read_bundle and build: both are given out, and the page takes the warnings collected there.
    if (!o.html.empty()) {
        std::string why;
        if (!write_whole_file(o.html, html_page(b, r, o.bundle, o.problems, out.warnings()), &why))
            return out.fail({vzi::printable(o.html), fmt::format("cannot write it: {}", why), std::nullopt, vzi::kExitIo});
    }

    // JSON turns colour off even with --color always, which keeps escape sequences out of the
    // document.
    const Painter paint(!out.json() && colour_wanted(o.color));
    out.field("bundle", o.bundle);
    out.field("bundle_type", b.type);
    // The "manifest" key is written in either case, with null for a bundle that has none. In the
    // same way format_version and captured are null when the manifest does not give them.
    if (b.manifest) {
        vzi::json m = {{"read", b.manifest->read}};
        m["format_version"] = b.manifest->format_version ? vzi::json(*b.manifest->format_version) : vzi::json();
        // Set to null first so that the key exists; put_text replaces it when there is a capture
        // time.
        m["captured"] = vzi::json();
        if (b.manifest->captured) vzi::put_text(m, "captured", *b.manifest->captured);
        out.field("manifest", m);
    } else {
        out.field("manifest", nullptr);
    }
    out.begin_list("files");
    for (const vzi::BundleFile& f : b.files) {
        vzi::Flat item;
        item.dump_text("name", f.name);
        // kind and kind_source go together: a file whose kind is empty has null for both.
        if (f.kind.empty()) item.null("kind").null("kind_source");
        else item.text("kind", f.kind).text("kind_source", f.kind_source);
        out.item(item.number("size", f.size).truth("read", f.dump.has_value()));
    }
    out.end_list();
    out.field("verdict", verdict);
    out.field("counts", {{"critical", counts[3]}, {"degraded", counts[2]}, {"warning", counts[1]}});
    // The number not read is the rest of the file list, so r.read must never exceed
    // b.files.size(): the subtraction is unsigned and would wrap.
    out.print("bundle {}: {} read, {} not read\n", vzi::printable(o.bundle), vzi::count_of(read, "file", "files"),
              b.files.size() - read);
    if (b.manifest && b.manifest->captured) out.print("captured {}\n", vzi::printable(*b.manifest->captured));
    out.print("verdict: {} ({} critical, {} degraded, {})\n", paint.paint(verdict_severity, verdict), counts[3],
              counts[2], vzi::count_of(counts[1], "warning", "warnings"));

    out.begin_list("problems");
    out.print("\nproblems:{}\n", s.findings.empty() ? " none" : "");
    // Findings are shown in the order in which they are stored. Nothing is sorted here, so any
    // ranking has to be in place when build returns.
    for (const Finding& f : s.findings) {
        if (out.json()) {
            vzi::Flat item;
            item.text("severity", severity_name(f.severity)).text("object", f.object).maybe("id", f.id);
            // An empty status text means the finding has none, and becomes null instead of an
            // empty string.
            if (f.status_text.empty()) item.null("status_text");
            else item.text("status_text", f.status_text);
            out.item(item.text("message", f.message).value("path", path_doc(f.path)));
            continue;
        }
        // The padding is counted from the plain word, because the painted one also holds escape
        // bytes. WARNING has 7 letters and gets 1 space, CRITICAL has 8 and gets none. A severity
        // name longer than 8 letters would make the unsigned subtraction wrap.
        const std::string word = upper(severity_name(f.severity));
        // The 12 is the column where the message begins: 2 spaces, 8 for the severity and 2 more.
        out.text(vzi::fitted(fmt::format("  {}{}  {}", paint.paint(f.severity, word), std::string(8 - word.size(), ' '),
                                         f.message),
                             12));
        // The path starts under the message, at column 12, and its text 6 characters further on,
        // after "path: ", which gives the 18.
        if (!f.path.empty()) out.text(vzi::fitted(fmt::format("            path: {}", path_text(f.path)), 18));
    }
    out.end_list();

    // With --problems the lists below are missing from the JSON too, not just from the text.
    if (!o.problems) {
        // Each family's section depends on its dump. A missing "pds" key therefore means that
        // there was no drive dump or that --problems was given, while a dump without drives still
        // opens the list.
        if (s.pd_file) {
            out.begin_list("pds");
            out.print("\ndrives ({}): {}\n", vzi::printable(s.pd_file->name), s.pds.size());
            for (const Pd& d : s.pds) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("pd_id", d.id);
                    // kNone marks a drive outside any array. It must not reach the output as a
                    // number: JSON gets null and the text says "no array".
                    if (d.array_id == kNone) item.null("array_id");
                    else item.number("array_id", d.array_id);
                    status_doc(item, d.status);
                    // The lookup gives a position in s.spares, not a spare id, hence the second
                    // step. If it gives 2, the id written is that of s.spares[2], whatever number
                    // that spare carries.
                    const auto sp = s.spare_of_pd.find(d.id);
                    item.maybe("spare_id", sp ? std::optional<uint64_t>(s.spares[*sp].id) : std::nullopt);
                    out.item(item);
                    continue;
                }
                out.print("  drive {:5}  {:<10}  {:<8}  {}\n", d.id,
                          d.array_id == kNone ? std::string("no array") : fmt::format("array {}", d.array_id),
                          paint.paint(d.status.severity, severity_name(d.status.severity)), d.status.joined);
            }
            out.end_list();
        }
        if (s.array_file) {
            out.begin_list("arrays");
            out.print("\narrays ({}): {}\n", vzi::printable(s.array_file->name), s.arrays.size());
            for (const Array& a : s.arrays) {
                uint64_t spare_count = 0;
                // spares_of returns the spares and reports their number separately through
                // spare_count. Both are passed on, and the count, not the list, decides whether
                // the text says "none".
                const std::vector<uint32_t> spares = ids_of(spares_of(s, a, kPathIds, &spare_count));
                if (out.json()) {
                    vzi::Flat item;
                    item.number("array_id", a.id);
                    status_doc(item, a.status);
                    out.item(item.value("pd_ids", ids_of(a.pds)).value("ld_ids", ids_of(a.lds))
                                 .value("spare_ids", spares).number("spare_count", spare_count));
                    continue;
                }
                out.text(vzi::fitted(fmt::format("  array {:5}  {:<8}  {}; drives {}; logical drives {}; spares {}",
                                                 a.id, paint.paint(a.status.severity, severity_name(a.status.severity)),
                                                 a.status.joined, joined_ids(ids_of(a.pds)), joined_ids(ids_of(a.lds)),
                                                 spare_count == 0 ? std::string("none") : ids_text(spares, spare_count)),
                                     4));
            }
            out.end_list();
        }
        if (s.ld_file) {
            out.begin_list("lds");
            out.print("\nlogical drives ({}): {}\n", vzi::printable(s.ld_file->name), s.lds.size());
            for (const Ld& l : s.lds) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("ld_id", l.id).number("array_id", l.array_id)
                        .text("raid_level_text", decod_getStringRAIDLevel(l.raid_level));
                    status_doc(item, l.status);
                    out.item(item);
                    continue;
                }
                out.print("  logical drive {:5}  array {:5}  {:<7}  {:<8}  {}\n", l.id, l.array_id,
                          decod_getStringRAIDLevel(l.raid_level),
                          paint.paint(l.status.severity, severity_name(l.status.severity)), l.status.joined);
            }
            out.end_list();
        }
        if (s.spare_file) {
            out.begin_list("spares");
            out.print("\nspares ({}): {}\n", vzi::printable(s.spare_file->name), s.spares.size());
            // A spare has no status of its own in these rows: the JSON severity is the fixed word
            // ok, and the text shows none.
            for (const Spare& sp : s.spares) {
                if (out.json()) {
                    out.item(vzi::Flat()
                                 .number("spare_id", sp.id)
                                 .number("pd_id", sp.pd_id)
                                 .text("type_text", decod_getStringSpareType(sp.type))
                                 .value("array_ids", vzi::json(sp.arrays))
                                 .truth("serves_every_array", sp.every_array)
                                 .text("severity", "ok"));
                    continue;
                }
                // every_array is tested before the list. A spare that serves every array would
                // otherwise be shown as serving "no array" whenever its list is empty.
                out.print("  spare {:5}  drive {:5}  {}  serves {}\n", sp.id, sp.pd_id,
                          decod_getStringSpareType(sp.type),
                          sp.every_array ? std::string("every array")
                          : sp.arrays.empty() ? std::string("no array")
                                              : "arrays " + joined_ids(sp.arrays));
            }
            out.end_list();
        }
        // Either source is enough to open the section, and both lists are then begun, so one of
        // them can be empty: progress events without a progress dump give an empty progress_files.
        if (!s.progress.empty() || !s.event_index.progress.empty()) {
            out.begin_list("progress_files");
            out.print("\nactivities: {}, {} with progress events\n",
                      vzi::count_of(s.progress.size(), "progress dump", "progress dumps"),
                      vzi::count_of(s.event_index.progress.size(), "object", "objects"));
            for (const auto& [file, records] : s.progress) {
                if (out.json()) {
                    out.item(vzi::Flat().dump_text("name", file->name).text("kind", file->kind).number("records", records));
                    continue;
                }
                out.print("  {:<28}  {:<18}  {}\n", vzi::printable(file->name), file->kind,
                          vzi::count_of(records, "record", "records"));
            }
            out.end_list();
            out.begin_list("activities");
            // The key is an object's kind and id, and the value is a position in s.events. That
            // position is not the number shown to the user, which is e.index.
            for (const auto& [key, place] : s.event_index.progress) {
                const Event& e = s.events[place];
                // The severity is that of the object the activity runs on, not that of the event
                // that reported the progress. The cast and the lookup in kObjectNames use the same
                // number, so that table must keep the order of ObjectKind.
                const Severity sev = object_severity(s, static_cast<ObjectKind>(key.first), key.second);
                if (out.json()) {
                    out.item(vzi::Flat()
                                 .text("object", kObjectNames[key.first])
                                 .number("id", key.second)
                                 .number("percent", *e.percent)
                                 .number("event", e.index)
                                 .text("severity", severity_name(sev)));
                    continue;
                }
                out.print("  {} {}  {:<8}  {}% (event {})\n", object_words(kObjectNames[key.first], false), key.second,
                          paint.paint(sev, severity_name(sev)), *e.percent, e.index);
            }
            out.end_list();
        }
        if (s.event_file) {
            out.begin_list("events");
            uint64_t not_ok = 0;
            // The comparison adds 1 for each event that is not ok: ok, warning, critical gives 2.
            for (const Event& e : s.events) not_ok += e.severity != Severity::ok;
            out.print("\nevents ({}): {}, {} not OK{}\n", vzi::printable(s.event_file->name),
                      vzi::count_of(s.events.size(), "event", "events"), not_ok,
                      s.event_file->critical_events ? "" : " (the manifest names no critical_events)");
            for (const Event& e : s.events) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("index", e.index).number("event_class", e.event_class).number("event_code", e.code);
                    if (e.device.empty()) item.null("device_text");
                    else item.text("device_text", e.device);
                    if (e.object) item.text("object", kObjectNames[*e.object]).number("object_id", e.object_id);
                    else item.null("object").null("object_id");
                    // The test asks whether there is a percent, not whether it is above zero, so
                    // an activity at 0 percent is still reported.
                    item.maybe("percent", e.percent ? std::optional<uint64_t>(*e.percent) : std::nullopt);
                    out.item(item.text("severity", severity_name(e.severity)));
                    continue;
                }
                out.print("  event {:5}  {:<20}  class {:3}, code {}  {:<8}{}\n", e.index,
                          e.device.empty() ? std::string("-") : vzi::printable(e.device), e.event_class,
                          vzi::hex(e.code, 4), paint.paint(e.severity, severity_name(e.severity)),
                          e.percent ? fmt::format("  {}%", *e.percent) : std::string());
            }
            out.end_list();
        }
        // One enclosure dump opens three lists: encls, sensors and batteries.
        if (s.encl_file) {
            out.begin_list("encls");
            out.print("\nenclosures ({}): {}\n", vzi::printable(s.encl_file->name), s.encls.size());
            for (const Encl& e : s.encls) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("encl_id", e.id);
                    // Without a status dump there is no summary to quote, so its three keys are
                    // null. The slots and the severity are written all the same.
                    if (e.status_file.empty()) item.null("status_file").null("state_text").null("detail_text");
                    else item.dump_text("status_file", e.status_file).text("state_text", e.summary.state)
                             .text("detail_text", e.summary.detail);
                    vzi::json slots = vzi::json::array();
                    // All enclosures share the one s.slots array, and each owns a range that
                    // excludes its end: from 4 to 6 means elements 4 and 5. Sensors are divided in
                    // the same way. Reordering either array after the ranges are set would give
                    // entries to the wrong enclosure.
                    for (size_t slot = e.slots_from; slot < e.slots_to; ++slot)
                        slots.push_back({{"slot_id", s.slots[slot].slot}, {"pd_id", s.slots[slot].drive}});
                    out.item(item.text("severity", severity_name(e.severity)).number("slot_count", e.slots)
                                 .value("slots", slots));
                    continue;
                }
                // In the text, an enclosure without a status dump takes this one line, and its
                // slots are not listed; they appear only in the JSON.
                if (e.status_file.empty()) {
                    out.print("  enclosure {:3}  no status dump: sensors not judged\n", e.id);
                    continue;
                }
                out.text(vzi::fitted(fmt::format("  enclosure {:3}  {:<8}  {}: {} ({})", e.id,
                                                 paint.paint(e.severity, severity_name(e.severity)), e.summary.state,
                                                 e.summary.detail, vzi::printable(e.status_file)),
                                     4));
                for (size_t sensor = e.sensors_from; sensor < e.sensors_to; ++sensor) {
                    const Sensor& x = s.sensors[sensor];
                    out.text(vzi::fitted(fmt::format("    {:<20}  {:<8}  {}{}",
                                                     fmt::format("{} {}", sensor_words(x.kind), x.id),
                                                     paint.paint(x.severity, severity_name(x.severity)), x.status_text,
                                                     x.location.empty() ? "" : " (" + vzi::printable(x.location) + ")"),
                                         8));
                }
                std::string line;
                for (size_t slot = e.slots_from; slot < e.slots_to; ++slot)
                    line += fmt::format("{}slot {} drive {}", line.empty() ? "" : ", ", s.slots[slot].slot,
                                        s.slots[slot].drive);
                out.text(vzi::fitted(fmt::format("    {}{}{}", vzi::count_of(e.slots, "slot", "slots"),
                                                 line.empty() ? "" : ": ", line),
                                     8));
            }
            out.end_list();
            // The sensors form a flat list of their own in JSON, tied to their enclosure by
            // encl_id. The text has already shown them under each enclosure, so this loop prints
            // nothing there.
            out.begin_list("sensors");
            for (const Sensor& x : s.sensors)
                if (out.json())
                    out.item(vzi::Flat().number("encl_id", x.encl_id).text("sensor", x.kind).number("sensor_id", x.id)
                                 .text("status_text", x.status_text).text("location", x.location)
                                 .text("severity", severity_name(x.severity)));
            out.end_list();
            out.begin_list("batteries");
            // The heading depends on there being batteries, but the list does not: JSON has an
            // empty "batteries" when there are none.
            if (!s.batteries.empty()) out.print("\nbatteries: {}\n", s.batteries.size());
            for (const Battery& x : s.batteries) {
                // Without a code there is nothing to decode, and the null word becomes the
                // explanation in the text branch.
                const char* word = x.code ? decod_getStringBatteryStatus(*x.code) : nullptr;
                if (out.json()) {
                    out.item(vzi::Flat().number("encl_id", x.encl_id).number("battery_id", x.id)
                                 .maybe("status", x.code ? std::optional<uint64_t>(*x.code) : std::nullopt)
                                 .maybe_text("status_text", word).text("severity", severity_name(x.severity)));
                    continue;
                }
                out.print("  battery {} of enclosure {}  {:<8}  {}\n", x.id, x.encl_id,
                          paint.paint(x.severity, severity_name(x.severity)),
                          word ? word : "no status code given (the manifest's battery_status)");
            }
            out.end_list();
        }
        // This table is for the text form; JSON has the same files in the "files" list near its
        // start.
        out.print("\nfiles:\n");
        for (const vzi::BundleFile& f : b.files)
            out.print("  {:<28}  {:<18}  {}\n", vzi::printable(f.name), f.kind.empty() ? std::string("-") : f.kind,
                      f.dump ? "read" : "not read");
    }
    // Written with --problems as well, so that the short report still shows which checks its
    // verdict does not rest on.
    out.field("checks_not_made", vzi::json(not_made));
    if (!not_made.empty()) out.print("\n");
    for (const std::string& n : not_made) out.print("check not made: {}\n", n);
    return out.done();
}

// Parsing happens after this function has returned, and the options are bound by reference to
// fields of o. That is why they live in a shared_ptr, which the callbacks copy to keep them alive.
void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("report", "one health report from a support bundle (folder, .tar, .tar.gz, .zip)");
    auto o = std::make_shared<ReportOptions>();
    sub->add_option("bundle", o->bundle, "a folder of dumps, or a .tar, .tar.gz or .zip of one")->required();
    sub->add_flag("--problems", o->problems, "show only the verdict and what is not OK");
    sub->add_option("--color", o->color, "colour the severities: auto (on a terminal, unless NO_COLOR), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->capture_default_str();
    // A vector option would otherwise take several values in a row, and "--kind disk.bin=K folder"
    // would swallow the bundle's path. Each --kind takes one value and is repeated for more files.
    sub->add_option("--kind", o->kinds, "FILE=KIND: the kind of a bundle file (docs/report.md lists the kinds)")
        ->allow_extra_args(false);
    sub->add_option("--html", o->html,
                    "FILE: also write the report as one self-contained HTML page to FILE (docs/report.md)");
    // The parser's callback only stores the work in c.run; the report is made when c.run is
    // called. c is held by reference and must outlive both.
    sub->callback([&c, o] { c.run = [&c, o] { return run_report(c.options, *o); }; });
    vzi::example(sub, "vzdecode report examples/bundles/degraded",
                 "the verdict, every problem with its path across the dumps, a section per family");
    vzi::example(sub, "vzdecode report --html degraded.html examples/bundles/degraded",
                 "the same report, and a page with pictures of its enclosures, arrays, events and sensors");
}

VZI_COMMAND("report", setup);

}  // namespace
