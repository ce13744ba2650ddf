// The bundle report as one self-contained HTML page: the summary first, then
// pictures where a look says more than a list (each enclosure's front view,
// each array's capacity, the event log's timeline, the sensors against their
// limits), then the family tables. Every picture is an inline SVG with a
// text alternative, and a state is always shown by a word and a symbol as
// well as by its colour. docs/report.md (HTML) is the reference.
#include "report_html.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace vzi::report {

namespace {

// ---- texts -------------------------------------------------------------------

// A text made safe for HTML, in an element or in a quoted attribute.
std::string esc(std::string_view s) {
    // One pass over the bytes, so the ampersand of an entity just written is not escaped again. A
    // text must go through here once: a second call would escape those ampersands and show the
    // entity's letters on the page. Bytes of multi-byte UTF-8 characters match no case and pass
    // through unchanged.
    std::string t;
    t.reserve(s.size());
    for (const char c : s) {
        switch (c) {
        case '&': t += "&amp;"; break;
        case '<': t += "&lt;"; break;
        case '>': t += "&gt;"; break;
        case '"': t += "&quot;"; break;
        case '\'': t += "&#39;"; break;
        default: t += c;
        }
    }
    return t;
}
// A text from a dump or a file name: escaped as in every view, then for HTML.
std::string dump_text(std::string_view s) { return esc(vzi::printable(s)); }

// How a severity looks: its class (the colour), its symbol and its word.
struct Look {
    // Appended to "sev-" in badges, problems and the verdict and to "fill-" in the pictures, so a
    // new class needs its rules in kStyle under both prefixes.
    const char* cls;
    // Written into the page without esc(), as is the word in a badge, so neither may hold a
    // character that HTML treats specially.
    const char* symbol;
    const char* word;
};
// Indexed by the numeric value of Severity, so the order must stay ok 0, warning 1, degraded 2,
// critical 3. The same numbering is used for the report's counts and for the tally of problems
// left out of the list.
constexpr Look kLooks[] = {
    {"ok", "\u2714", "OK"}, {"warning", "\u25C6", "warning"}, {"degraded", "\u25B2", "degraded"}, {"critical", "\u2716", "critical"}};
// For an id that cannot be looked up: a slot's drive when no drive list was read, or an extent
// whose logical drive is not listed. Its word is compared as text in enclosure_pictures to pick a
// shorter label, so the two must change together.
constexpr Look kUnknown = {"unknown", "?", "not in the drive list"};
// The look a slot starts with, kept when no drive is assigned to it.
constexpr Look kEmpty = {"empty", "\u2013", "empty"};
// Returns a reference into the constant table, so callers may keep it. The index is not checked: a
// new Severity value needs its entry in kLooks first.
const Look& look(Severity s) { return kLooks[static_cast<int>(s)]; }

// The word is put in capitals here and keeps its lower case in the pictures and their text
// alternatives.
std::string badge(const Look& l) {
    return fmt::format("<span class=\"badge sev-{}\">{} {}</span>", l.cls, l.symbol, upper(l.word));
}
std::string badge(Severity s) { return badge(look(s)); }

// ---- bounds of the pictures ----------------------------------------------------

constexpr int kSlotsPerRow = 12;       // an enclosure's slots wrap into rows of this many
// Limits the logical drives' segments, not the free fragments, which are all drawn. Extents past
// the limit still count towards the bar's scale.
constexpr size_t kBarSegments = 64;    // logical drives drawn one by one in an array's bar; the rest counted
// At 12 units a bin, 48 bins make a track 576 units wide; the picture's width follows from this
// number.
constexpr size_t kTimelineBins = 48;   // bins of the event timeline, per class
// The shared row comes on top of these, so a log with more than 12 classes gives 13 rows.
constexpr size_t kTimelineClasses = 12;  // classes with a row of their own; the rest share one
constexpr size_t kEventRows = 1000;    // events listed in the events table; the rest counted
constexpr size_t kProblemRows = 500;   // problems listed in the summary; the rest counted by severity

// ---- the page's style ------------------------------------------------------------

constexpr const char* kStyle = R"(
:root { --critical: #b71c1c; --degraded: #e6a100; --warning: #7b1fa2; --ok: #2e7d32; --unknown: #757575; --empty: #e0e0e0; }
body { font: 14px/1.4 system-ui, sans-serif; margin: 1.5em; color: #111; background: #fff; max-width: 70em; }
h1 { font-size: 1.5em; margin: 0 0 .3em; } h2 { font-size: 1.25em; border-bottom: 1px solid #ccc; margin-top: 1.6em; }
.verdict { font-size: 1.4em; font-weight: bold; padding: .3em .6em; border-left: .5em solid; display: inline-block; }
.verdict.sev-critical { border-color: var(--critical); } .verdict.sev-degraded { border-color: var(--degraded); }
.verdict.sev-ok { border-color: var(--ok); }
.badge { font-weight: bold; padding: 0 .35em; border-radius: .2em; color: #fff; white-space: nowrap; }
.badge.sev-critical { background: var(--critical); } .badge.sev-degraded { background: var(--degraded); color: #000; }
.badge.sev-warning { background: var(--warning); } .badge.sev-ok { background: var(--ok); }
#problem-list li { margin: .3em 0; } .path { color: #444; margin-left: 1em; }
.warnings li { font-family: monospace; }
figure.picture { margin: 1em 0; break-inside: avoid; page-break-inside: avoid; }
figcaption { font-weight: bold; margin-bottom: .3em; }
svg.pic { display: block; max-width: 100%; height: auto; font-family: system-ui, sans-serif; }
svg .fill-critical { fill: var(--critical); } svg .fill-degraded { fill: var(--degraded); }
svg .fill-warning { fill: var(--warning); } svg .fill-ok { fill: var(--ok); }
svg .fill-unknown { fill: var(--unknown); } svg .fill-empty { fill: var(--empty); }
svg .fill-free { fill: #fff; stroke: #555; stroke-dasharray: 4 3; }
svg .fill-info { fill: #1565c0; } svg .track { fill: #eee; stroke: #999; }
svg .range { fill: #c8e6c9; } svg .zone-warning { fill: #ffe082; } svg .zone-critical { fill: #ef9a9a; }
svg .chassis { fill: #37474f; } svg .on-dark { fill: #fff; } svg .on-light { fill: #000; }
svg text { font-size: 11px; } svg .small { font-size: 9px; }
table { border-collapse: collapse; margin: .5em 0; } th, td { border: 1px solid #ccc; padding: .15em .5em; text-align: left; vertical-align: top; }
th { background: #f3f3f3; }
.note { color: #444; font-style: italic; }
@media print {
  body { margin: 0; max-width: none; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  h2 { break-after: avoid; page-break-after: avoid; }
  tr, li { break-inside: avoid; page-break-inside: avoid; }
  svg.pic { max-width: 100%; }
}
)";

// ---- pictures --------------------------------------------------------------------

// Opens a figure with its caption and an SVG whose text alternative is its
// title (and its accessible name).
void open_picture(std::string& h, const std::string& id, const std::string& caption, const std::string& alt, int width,
                  int height) {
    // The id, caption and alt go in as they are, so the caller must have escaped them. The id must
    // be unique in the page, because the SVG finds its title through it. The viewBox equals the
    // size, so one unit is one pixel until the style shrinks the picture to the page. The figure
    // stays open until close_picture is called.
    h += fmt::format("<figure class=\"picture\" id=\"{0}\"><figcaption>{1}</figcaption>\n"
                     "<svg class=\"pic\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-labelledby=\"{0}-alt\" "
                     "width=\"{2}\" height=\"{3}\" viewBox=\"0 0 {2} {3}\"><title id=\"{0}-alt\">{4}</title>\n",
                     id, caption, width, height, alt);
}
// Must follow each open_picture once its shapes are appended, or the rest of the page would land
// inside the SVG.
void close_picture(std::string& h) { h += "</svg></figure>\n"; }

// One decimal is enough for coordinates. The format ignores the locale, so the decimal separator
// stays a point, as SVG requires.
std::string num(double v) { return fmt::format("{:.1f}", v); }

// Each enclosure's front view: its slots in rows of kSlotsPerRow, each
// coloured by the severity of the drive it holds and labelled with the
// slot, the drive and the drive's state in words and a symbol.
void enclosure_pictures(std::string& h, const Subsystem& s) {
    // The picture's id is built from the position n, not from the enclosure's own id, so two
    // enclosures with the same id still get distinct element ids.
    for (size_t n = 0; n < s.encls.size(); ++n) {
        const Encl& e = s.encls[n];
        // The drive in each slot, with -1 for none. The enclosure's slot records are the half-open
        // range from slots_from to slots_to in the list all enclosures share.
        std::vector<int> drive_of(e.slots, -1);
        // A record whose slot number is not below the slot count is skipped, since it would write
        // past the vector. If two records name the same slot, the later one wins.
        for (size_t i = e.slots_from; i < e.slots_to; ++i)
            if (s.slots[i].slot < e.slots) drive_of[s.slots[i].slot] = s.slots[i].drive;
        // The cell size, the gap between cells, the outer padding, and the height of the strip at
        // the top that holds the enclosure's title.
        constexpr int kW = 96, kH = 64, kGap = 6, kPad = 10, kHead = 22;
        const int count = static_cast<int>(e.slots);
        // At least one column and one row, so an enclosure without slots still gets a frame for
        // its note. With 24 slots there are 12 columns and 2 rows: 1238 units wide (20 + 12 * 96 +
        // 11 * 6) and 176 high (22 + 20 + 2 * 64 + 6).
        const int cols = std::max(1, std::min(count, kSlotsPerRow));
        const int rows = std::max(1, (count + kSlotsPerRow - 1) / kSlotsPerRow);
        const int width = 2 * kPad + cols * kW + (cols - 1) * kGap;
        const int height = kHead + 2 * kPad + rows * kH + (rows - 1) * kGap;
        // Collected as plain text through the loop below and escaped once, when the picture is
        // opened.
        std::string alt = fmt::format("Front view of enclosure {}: {}", e.id, vzi::count_of(e.slots, "slot", "slots"));
        if (e.status_file.empty()) alt += ", no status dump (slots not known)";
        else alt += fmt::format(", state {}", e.summary.state);
        // The shapes are gathered apart from the page, because the text alternative must be
        // complete before open_picture can write it and the same loop builds both.
        std::string body;
        for (int i = 0; i < count; ++i) {
            // Slot 13 is the second cell of the second row: x = 10 + 1 * 102 = 112 and y = 32 + 1
            // * 70 = 102.
            const int x = kPad + (i % kSlotsPerRow) * (kW + kGap), y = kHead + kPad + (i / kSlotsPerRow) * (kH + kGap);
            Look l = kEmpty;
            std::string drive = e.status_file.empty() ? "not known" : "empty";
            if (drive_of[i] >= 0) {
                drive = fmt::format("drive {}", drive_of[i]);
                const auto at = s.pd_at.find(static_cast<uint32_t>(drive_of[i]));
                // A listed drive takes its own severity. A drive missing from a list that was read
                // is shown as a warning, while without any list there is nothing to judge it by
                // and it gets the unknown look.
                l = at ? look(s.pds[*at].status.severity) : s.pd_file ? look(Severity::warning) : kUnknown;
            }
            alt += fmt::format("; slot {}: {}{}", i, drive, drive_of[i] >= 0 ? fmt::format(" ({})", l.word) : "");
            // Dark text on the two light fills, grey and amber, and white on the others. The
            // string_view makes this a comparison of the characters; two plain pointers would be
            // compared by address.
            const char* ink = l.cls == std::string_view("empty") || l.cls == std::string_view("degraded") ? "on-light" : "on-dark";
            // Three lines of text at 16, 34 and 52 units down the 64-unit cell. The unknown look's
            // word is too long for a cell 96 units wide, so it is shortened here; the text
            // alternative keeps it in full.
            body += fmt::format("<g class=\"slot\" data-slot=\"{0}\"><rect class=\"fill-{1}\" x=\"{2}\" y=\"{3}\" width=\"{4}\" "
                                "height=\"{5}\" rx=\"4\"/><text class=\"{6}\" x=\"{7}\" y=\"{8}\">slot {0}</text>"
                                "<text class=\"{6}\" x=\"{7}\" y=\"{9}\">{10}</text>"
                                "<text class=\"{6}\" x=\"{7}\" y=\"{11}\">{12} {13}</text></g>\n",
                                i, l.cls, x, y, kW, kH, ink, x + 6, y + 16, y + 34, esc(drive), y + 52,
                                l.symbol, esc(l.word == std::string_view("not in the drive list") ? "not listed" : l.word));
        }
        if (count == 0) body += fmt::format("<text class=\"on-dark\" x=\"{}\" y=\"{}\">no slots</text>\n", kPad, kHead + kPad + 16);
        // A single column would be 116 units wide (20 + 96); the floor of 140 leaves more room for
        // the title line.
        open_picture(h, fmt::format("encl-{}-front", n), fmt::format("Enclosure {}: front view", e.id), esc(alt),
                     std::max(width, 140), std::max(height, kHead + 2 * kPad + 24));
        // SVG paints in document order, so the chassis must be written before the slots or it
        // would cover them.
        h += fmt::format("<rect class=\"chassis\" x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" rx=\"6\"/>"
                         "<text class=\"on-dark\" x=\"{}\" y=\"16\">enclosure {} {} {}</text>\n",
                         kPad, e.id, look(e.severity).symbol, esc(e.status_file.empty() ? "no status dump" : e.summary.state));
        h += body;
        close_picture(h);
    }
}

// Each array as a bar of one member drive's capacity: its logical drives'
// extents (the first kBarSegments of them, the rest counted) coloured by
// their severity, and its free fragments drawn open.
void array_pictures(std::string& h, const Subsystem& s) {
    for (size_t n = 0; n < s.arrays.size(); ++n) {
        const Array& a = s.arrays[n];
        // The byte count the full bar stands for. It starts at the member capacity and grows to
        // the furthest end of an extent or free fragment, so records that reach beyond the
        // capacity still fit. Each end is capped at UINT64_MAX: start 100 with the largest size
        // would otherwise wrap to 99 and be lost from the maximum.
        uint64_t total = a.member_bytes;
        for (const LdExtent& x : a.extents)
            total = std::max(total, x.at.start + std::min(x.at.size, UINT64_MAX - x.at.start));
        for (const Extent& f : a.free) total = std::max(total, f.start + std::min(f.size, UINT64_MAX - f.start));
        constexpr int kBar = 640, kPad = 10, kTop = 8, kH = 40;
        // Units per byte, or 0 when there is nothing to measure, which avoids a division by zero.
        // A total of 1280 bytes gives 0.5, so an extent of 640 bytes covers half of the 640-unit
        // bar.
        const double scale = total == 0 ? 0.0 : static_cast<double>(kBar) / static_cast<double>(total);
        std::string alt = fmt::format("Capacity of array {} ({}), {} on each of its {}", a.id, look(a.status.severity).word,
                                      vzi::size_text(a.member_bytes), vzi::count_of(a.pds.size(), "member drive", "member drives"));
        std::string body = fmt::format("<rect class=\"track\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n", kPad, kTop, kBar, kH);
        // Draws one stretch of the bar and, where there is room, its label. The label is escaped
        // here; the class names are fixed words and go in as they are.
        const auto segment = [&](const Extent& at, const std::string& cls, const std::string& label, const char* ink) {
            const double x = kPad + static_cast<double>(at.start) * scale;
            // At least one unit wide, so a tiny extent stays visible, but cut at the bar's right
            // edge at 650. An extent starting at x = 649.5 gets 0.5, and one starting at 650 gets
            // 0 and is dropped by the next line.
            const double w = std::min<double>(kBar + kPad - x, std::max(1.0, static_cast<double>(at.size) * scale));
            if (w <= 0) return;
            body += fmt::format("<rect class=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>", cls, num(x), kTop, num(w), kH);
            // A narrower segment goes without a label, which would run into its neighbour; the
            // text alternative still names the logical drive.
            if (w >= 44) body += fmt::format("<text class=\"{}\" x=\"{}\" y=\"{}\">{}</text>", ink, num(x + 4), kTop + 24, esc(label));
            body += "\n";
        };
        // Logical drives come before the free fragments, so where the records overlap, the free
        // fragment is painted on top.
        for (size_t i = 0; i < a.extents.size() && i < kBarSegments; ++i) {
            const LdExtent& x = a.extents[i];
            const auto at = s.ld_at.find(x.ld_id);
            const Look& l = at ? look(s.lds[*at].status.severity) : kUnknown;
            segment(x.at, std::string("fill-") + l.cls, fmt::format("LD {} {}", x.ld_id, l.symbol),
                    l.cls == std::string_view("degraded") ? "on-light" : "on-dark");
            // A missing logical drive gets its own phrase here, because the unknown look's word
            // speaks of the drive list.
            alt += fmt::format("; logical drive {}: {} from {} ({})", x.ld_id, vzi::size_text(x.at.size),
                               x.at.start == 0 ? "the start" : vzi::size_text(x.at.start),
                               at ? l.word : "not in the logical drive list");
        }
        if (a.extents.size() > kBarSegments)
            alt += fmt::format("; and {} more", vzi::count_of(a.extents.size() - kBarSegments, "logical drive", "logical drives"));
        // The sum stops at UINT64_MAX instead of wrapping, so damaged sizes cannot turn into a
        // small total.
        uint64_t free = 0;
        for (const Extent& f : a.free) {
            segment(f, "fill-free", "free", "on-light");
            free += std::min(f.size, UINT64_MAX - free);
        }
        alt += a.free.empty() ? "; no free fragment"
                              : fmt::format("; free: {}, {}", vzi::count_of(a.free.size(), "fragment", "fragments"),
                                            vzi::size_text(free));
        // The right end of the axis shows the total used for the scale, which can be larger than
        // the member capacity given in the text alternative.
        body += fmt::format("<text x=\"{}\" y=\"{}\">0</text><text x=\"{}\" y=\"{}\" text-anchor=\"end\">{}</text>\n", kPad,
                            kTop + kH + 14, kPad + kBar, kTop + kH + 14, esc(vzi::size_text(total)));
        open_picture(h, fmt::format("array-{}-capacity", n),
                     fmt::format("Array {}: {} {}, capacity of each member drive", a.id, look(a.status.severity).symbol,
                                 esc(a.status.joined)),
                     esc(alt), kBar + 2 * kPad, kTop + kH + 22);
        h += body;
        close_picture(h);
    }
}

// The event log as a timeline by class: the stamps' span cut into
// kTimelineBins bins, a row per class (the kTimelineClasses largest, the
// rest in one row), each bin's bar as high as its events, red with a cross
// where it holds a critical event.
void timeline_picture(std::string& h, const Subsystem& s) {
    // Start values that the first stamp replaces in both directions. They hold no real time until
    // stamped is above 0.
    uint32_t first = UINT32_MAX, last = 0;
    uint64_t stamped = 0;
    std::map<uint16_t, uint64_t> per_class;
    for (const Event& e : s.events) {
        // Events without a stamp have no place on the axis, so both passes skip them and the
        // counts in the picture cover stamped events alone.
        if (!e.stamp) continue;
        ++stamped;
        first = std::min(first, *e.stamp);
        last = std::max(last, *e.stamp);
        ++per_class[e.event_class];
    }
    // Must return before the steps below: with no stamp there would be no row at all, and first
    // would be greater than last, which breaks the span.
    if (stamped == 0) {
        h += "<p class=\"note\" id=\"timeline-none\">No timeline: the manifest gives the event log no stamp_offset, so the "
             "events carry no time.</p>\n";
        return;
    }
    // Count first, then class. The map yields classes in ascending order and the stable sort keeps
    // that order among equal counts, so the same log gives the same rows.
    std::vector<std::pair<uint64_t, uint16_t>> largest;
    for (const auto& [c, k] : per_class) largest.emplace_back(k, c);
    std::stable_sort(largest.begin(), largest.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    // Exactly 12 classes get 12 rows and no shared one; 15 classes get 12 rows plus one row for
    // the other 3.
    const bool folded = largest.size() > kTimelineClasses;
    if (folded) largest.resize(kTimelineClasses);
    std::map<uint16_t, size_t> row_of;
    for (size_t i = 0; i < largest.size(); ++i) row_of[largest[i].second] = i;
    const size_t rows = largest.size() + (folded ? 1 : 0);
    // One flat array per quantity: bin b of a row is at row * kTimelineBins + b.
    std::vector<uint64_t> bins(rows * kTimelineBins, 0), critical(rows * kTimelineBins, 0), in_row(rows, 0), crit_in_row(rows, 0);
    // The added 1 keeps the last stamp inside the last bin, and keeps the span from being 0 when
    // all stamps are equal. It is computed in 64 bits, because the full range of 32-bit stamps has
    // a span that does not fit in 32.
    const uint64_t span = uint64_t{last} - first + 1;
    // A second pass, since the bin needs the final first and last stamps and the row needs the
    // finished ranking.
    for (const Event& e : s.events) {
        if (!e.stamp) continue;
        const auto at = row_of.find(e.event_class);
        // A class without a row of its own occurs only when classes were folded, so the last row
        // is then the shared one.
        const size_t row = at == row_of.end() ? rows - 1 : at->second;
        // Multiplied before dividing, to keep the precision. With stamps from 1000 to 1099 the
        // span is 100, and stamp 1099 goes to bin 99 * 48 / 100 = 47, the last one.
        const size_t bin = static_cast<size_t>((uint64_t{*e.stamp} - first) * kTimelineBins / span);
        ++bins[row * kTimelineBins + bin];
        ++in_row[row];
        if (e.severity == Severity::critical) {
            ++critical[row * kTimelineBins + bin];
            ++crit_in_row[row];
        }
    }
    // The buffer starts out as an empty string, so the result is a valid text even if nothing is
    // written to it.
    const auto time_text = [](uint32_t stamp) {
        char t[64] = "";
        decod_getStringEventTimeStamp(t, sizeof t, stamp);
        return std::string(t);
    };
    constexpr int kLabel = 130, kBinW = 12, kRowH = 30, kTop = 8;
    // 130 + 48 * 12 + 10 = 716 units wide; three rows make 8 + 3 * 30 + 34 = 132 units of height,
    // the last 34 holding the axis texts.
    const int width = kLabel + static_cast<int>(kTimelineBins) * kBinW + 10;
    const int height = kTop + static_cast<int>(rows) * kRowH + 34;
    std::string alt = fmt::format("Timeline of the event log: {} with a stamp, from {} to {}, in {} bins",
                                  vzi::count_of(stamped, "event", "events"), time_text(first), time_text(last), kTimelineBins);
    std::string body;
    for (size_t row = 0; row < rows; ++row) {
        const std::string label = row < largest.size() ? fmt::format("class {}", largest[row].second) : "other classes";
        alt += fmt::format("; {}: {}{}", label, vzi::count_of(in_row[row], "event", "events"),
                           crit_in_row[row] ? fmt::format(", {} critical", crit_in_row[row]) : "");
        // Each row is scaled to its own fullest bin, so bar heights compare within a row and not
        // between rows; the count beside the label gives the row's size. Starting at 1 keeps the
        // divisor above 0.
        uint64_t most = 1;
        for (size_t b = 0; b < kTimelineBins; ++b) most = std::max(most, bins[row * kTimelineBins + b]);
        const int y = kTop + static_cast<int>(row) * kRowH;
        body += fmt::format("<text x=\"0\" y=\"{}\">{} ({})</text><rect class=\"track\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n",
                            y + 18, esc(label), in_row[row], kLabel, y + 2, static_cast<int>(kTimelineBins) * kBinW, kRowH - 6);
        for (size_t b = 0; b < kTimelineBins; ++b) {
            const uint64_t k = bins[row * kTimelineBins + b];
            if (k == 0) continue;
            // At least 3 units high, so a lone event stays visible beside a full bin: with a
            // fullest bin of 100, 50 events give 22 * 50 / 100 = 11 units, and one event gives
            // 0.22, raised to 3.
            const double bh = std::max(3.0, static_cast<double>(kRowH - 8) * static_cast<double>(k) / static_cast<double>(most));
            const int x = kLabel + static_cast<int>(b) * kBinW;
            // One critical event turns the whole bar red, however many others share the bin; the
            // bar's title gives both numbers.
            const bool crit = critical[row * kTimelineBins + b] != 0;
            // Bars stand on the track's lower edge at y + 26 and grow upwards, which is why the
            // height is subtracted. Two units of each bin's width are left as a gap.
            body += fmt::format("<rect class=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"><title>{} in this bin{}</title></rect>",
                                crit ? "fill-critical" : "fill-info", x + 1, num(y + kRowH - 4 - bh), kBinW - 2, num(bh),
                                vzi::count_of(k, "event", "events"),
                                crit ? fmt::format(", {} critical", critical[row * kTimelineBins + b]) : "");
            if (crit) body += fmt::format("<text class=\"small on-dark\" x=\"{}\" y=\"{}\">{}</text>", x + 2, y + kRowH - 6, look(Severity::critical).symbol);
            body += "\n";
        }
    }
    const int axis = kTop + static_cast<int>(rows) * kRowH + 14;
    body += fmt::format("<text x=\"{}\" y=\"{}\">{}</text><text x=\"{}\" y=\"{}\" text-anchor=\"end\">{}</text>\n", kLabel, axis,
                        esc(time_text(first)), kLabel + static_cast<int>(kTimelineBins) * kBinW, axis, esc(time_text(last)));
    // The id can be fixed, as the page holds a single timeline.
    open_picture(h, "events-timeline", "Event log: timeline by class (red with a cross: a critical event)", esc(alt), width, height);
    h += body;
    close_picture(h);
}

// Each enclosure's sensors against their limits: a row per sensor with a
// scale from 0, its healthy range (a fan: from its minimum up) or its
// warning and critical zones, its reading marked in its state's colour,
// and the state in words and a symbol.
void sensor_pictures(std::string& h, const Subsystem& s) {
    for (size_t n = 0; n < s.encls.size(); ++n) {
        const Encl& e = s.encls[n];
        // An enclosure without sensors gets no figure, so the numbers in the picture ids can have
        // gaps.
        if (e.sensors_from == e.sensors_to) continue;
        constexpr int kLabel = 250, kScale = 300, kRowH = 22, kTop = 6;
        const int rows = static_cast<int>(e.sensors_to - e.sensors_from);
        std::string alt = fmt::format("Sensors of enclosure {} against their limits", e.id);
        std::string body;
        for (size_t i = e.sensors_from; i < e.sensors_to; ++i) {
            const Sensor& x = s.sensors[i];
            const Look& l = look(x.severity);
            // The row counts from the enclosure's first sensor, since i runs through the list
            // shared by all enclosures.
            const int y = kTop + static_cast<int>(i - e.sensors_from) * kRowH;
            // The location passes printable() here but not esc(), because the name is used twice:
            // escaped at once for the label, and escaped with the rest of the text alternative
            // when the picture is opened.
            std::string name = fmt::format("{} {}", sensor_words(x.kind), x.id);
            if (!x.location.empty()) name += " (" + vzi::printable(x.location) + ")";
            alt += fmt::format("; {}: {} ({})", name, x.status_text, l.word);
            body += fmt::format("<text x=\"0\" y=\"{}\">{}</text>", y + 15, esc(name));
            const Gauge* g = x.gauge ? &*x.gauge : nullptr;
            // A sensor without a gauge, or with a gauge that holds no number, still gets its name
            // and state but no scale.
            if (g != nullptr && (g->value || g->low || g->high || g->warning || g->critical)) {
                double top = 0;
                for (const auto& v : {g->value, g->low, g->high, g->warning, g->critical})
                    if (v) top = std::max(top, *v);
                // The scale ends a fifth above the largest number, so a reading or limit at the
                // top stays clear of the edge. With a reading of 40, a warning limit of 50 and a
                // critical limit of 60 it ends at 72. If no number is above 0 it ends at 1, which
                // keeps the division valid.
                top = top <= 0 ? 1 : top * 1.2;
                // Maps a value to an x between 250 and 550; on the scale to 72, the reading of 40
                // lands at 250 + 40 / 72 * 300 = 416.7. Negative values are held at the left end.
                const auto at = [&](double v) { return kLabel + std::clamp(v / top, 0.0, 1.0) * kScale; };
                body += fmt::format("<rect class=\"track\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"12\"/>", kLabel, y + 5, kScale);
                // Two limits give the green band between them. A low limit alone, as for a fan's
                // minimum, marks everything below it as critical. A high limit alone draws nothing
                // here, though it counted towards the scale.
                if (g->low && g->high)
                    body += fmt::format("<rect class=\"range\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"12\"/>", num(at(*g->low)), y + 5,
                                        num(at(*g->high) - at(*g->low)));
                else if (g->low)
                    body += fmt::format("<rect class=\"zone-critical\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"12\"/>", kLabel, y + 5,
                                        num(at(*g->low) - kLabel));
                // Needs both limits in ascending order, since a rectangle's width may not be
                // negative. With limits of 50 and 60 on the scale to 72 it runs from 458.3 to 500;
                // a warning limit without a critical one draws no zone.
                if (g->warning && g->critical && *g->warning < *g->critical)
                    body += fmt::format("<rect class=\"zone-warning\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"12\"/>",
                                        num(at(*g->warning)), y + 5, num(at(*g->critical) - at(*g->warning)));
                // Runs from the critical limit to the end of the scale, as there is no upper bound
                // to stop at.
                if (g->critical)
                    body += fmt::format("<rect class=\"zone-critical\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"12\"/>",
                                        num(at(*g->critical)), y + 5, num(kLabel + kScale - at(*g->critical)));
                // Drawn last, so that no zone hides it. The mark is 4 units wide and centred on
                // the reading, and it stands out 3 units above and below the 12-unit track.
                if (g->value)
                    body += fmt::format("<rect class=\"fill-{}\" x=\"{}\" y=\"{}\" width=\"4\" height=\"18\"/>", l.cls,
                                        num(at(*g->value) - 2), y + 2);
            }
            // Written for each sensor, with a scale or without, so the state can be read even
            // where nothing is drawn.
            body += fmt::format("<text x=\"{}\" y=\"{}\">{} {}: {}</text>\n", kLabel + kScale + 8, y + 15, l.symbol, esc(l.word),
                                esc(x.status_text));
        }
        open_picture(h, fmt::format("encl-{}-sensors", n),
                     fmt::format("Enclosure {}: sensors against their limits (green: healthy range; amber: warning; red: "
                                 "critical or below a fan's minimum)",
                                 e.id),
                     esc(alt), kLabel + kScale + 430, kTop + rows * kRowH + 6);
        h += body;
        close_picture(h);
    }
}

// ---- tables ------------------------------------------------------------------------

struct Table {
    // The page itself, not a copy: the table writes straight into it, so the string must outlive
    // the table.
    std::string& h;
    Table(std::string& page, const std::string& id, const std::string& caption, std::initializer_list<const char*> heads)
        : h(page) {
        // The caption and the headings go in unescaped; callers pass file names through dump_text
        // first.
        h += fmt::format("<h3>{}</h3>\n<table id=\"{}\"><thead><tr>", caption, id);
        for (const char* c : heads) h += fmt::format("<th>{}</th>", c);
        h += "</tr></thead><tbody>\n";
    }
    // A row of cells already made safe for HTML.
    void row(std::initializer_list<std::string> cells) {
        // The number of cells is not compared with the headings, so a change to one has to be made
        // in the other.
        h += "<tr>";
        for (const std::string& c : cells) h += "<td>" + c + "</td>";
        h += "</tr>\n";
    }
    // The table is closed when the object goes out of scope. Whatever belongs after it must be
    // appended after that scope ends, and two tables in one scope would end up nested; the bare
    // blocks in tables() are there for this.
    ~Table() { h += "</tbody></table>\n"; }
};

// The result is digits only, so it can go into a cell without escaping.
std::string n(uint64_t v) { return std::to_string(v); }

// A family whose dump was not read gets no table, while one that was read but holds no records
// still gets its headings.
void tables(std::string& h, const vzi::Bundle& b, const Subsystem& s) {
    h += "<section id=\"tables\"><h2>Families</h2>\n";
    if (s.pd_file) {
        Table t(h, "table-drives", fmt::format("Drives ({})", dump_text(s.pd_file->name)), {"drive", "array", "state", "status"});
        for (const Pd& d : s.pds)
            t.row({n(d.id), d.array_id == kNone ? "none" : n(d.array_id), badge(d.status.severity), esc(d.status.joined)});
    }
    if (s.array_file) {
        Table t(h, "table-arrays", fmt::format("Arrays ({})", dump_text(s.array_file->name)),
                {"array", "state", "status", "drives", "logical drives", "spares"});
        for (const Array& a : s.arrays) {
            uint64_t total = 0;
            // Must run before the row is built: it fills in total, which the row uses to choose
            // between "none" and the list of ids.
            const std::vector<uint32_t> spares = ids_of(spares_of(s, a, kPathIds, &total));
            t.row({n(a.id), badge(a.status.severity), esc(a.status.joined), esc(ids_text(ids_of(a.pds), a.pds.size())),
                   esc(joined_ids(ids_of(a.lds))), total == 0 ? "none" : esc(ids_text(spares, total))});
        }
    }
    if (s.ld_file) {
        Table t(h, "table-lds", fmt::format("Logical drives ({})", dump_text(s.ld_file->name)),
                {"logical drive", "array", "RAID level", "state", "status"});
        for (const Ld& l : s.lds)
            t.row({n(l.id), n(l.array_id), esc(decod_getStringRAIDLevel(l.raid_level)), badge(l.status.severity),
                   esc(l.status.joined)});
    }
    if (s.spare_file) {
        Table t(h, "table-spares", fmt::format("Spares ({})", dump_text(s.spare_file->name)), {"spare", "drive", "type", "serves"});
        // The flag for every array takes precedence over the list, so an empty list means "no
        // array" only when the flag is not set.
        for (const Spare& sp : s.spares)
            t.row({n(sp.id), n(sp.pd_id), esc(decod_getStringSpareType(sp.type)),
                   sp.every_array ? "every array" : sp.arrays.empty() ? "no array" : "arrays " + esc(joined_ids(sp.arrays))});
    }
    if (!s.event_index.progress.empty()) {
        Table t(h, "table-activities", "Activities (by progress events)", {"object", "id", "state", "progress", "event"});
        // Each entry leads from an object's kind and id to the place of an event in s.events. That
        // event must carry a percentage, because it is read below without a test. The badge shows
        // the object's own severity, not the event's.
        for (const auto& [key, place] : s.event_index.progress) {
            const Event& e = s.events[place];
            t.row({object_words(kObjectNames[key.first], false), n(key.second),
                   badge(object_severity(s, static_cast<ObjectKind>(key.first), key.second)), n(*e.percent) + "%", n(e.index)});
        }
    }
    if (s.event_file) {
        {
            // The extra block ends the table before the note about the remaining events is
            // appended.
            Table t(h, "table-events", fmt::format("Events ({})", dump_text(s.event_file->name)),
                    {"event", "device", "class", "code", "state", "progress", "time"});
            for (size_t i = 0; i < s.events.size() && i < kEventRows; ++i) {
                const Event& e = s.events[i];
                std::string when;
                // An event without a stamp leaves its time cell empty.
                if (e.stamp) {
                    char text[64] = "";
                    decod_getStringEventTimeStamp(text, sizeof text, *e.stamp);
                    when = esc(text);
                }
                t.row({n(e.index), e.device.empty() ? "-" : dump_text(e.device), n(e.event_class), esc(vzi::hex(e.code, 4)),
                       badge(e.severity), e.percent ? n(*e.percent) + "%" : "", when});
            }
        }
        if (s.events.size() > kEventRows)
            h += fmt::format("<p class=\"note\" id=\"events-more\">and {} more {}: the text and JSON reports list every "
                             "event.</p>\n",
                             s.events.size() - kEventRows, s.events.size() - kEventRows == 1 ? "event" : "events");
    }
    if (s.encl_file) {
        {
            // Closed by its own block, so the sensor and battery tables follow it instead of
            // nesting inside it.
            Table t(h, "table-encls", fmt::format("Enclosures ({})", dump_text(s.encl_file->name)),
                    {"enclosure", "state", "summary", "slots", "status dump"});
            for (const Encl& e : s.encls)
                t.row({n(e.id), badge(e.severity), e.status_file.empty() ? "no status dump: sensors not judged"
                                                                       : esc(e.summary.state + ": " + e.summary.detail),
                       n(e.slots), e.status_file.empty() ? "-" : dump_text(e.status_file)});
        }
        if (!s.sensors.empty()) {
            Table t(h, "table-sensors", "Sensors", {"enclosure", "sensor", "state", "status", "location"});
            for (const Sensor& x : s.sensors)
                t.row({n(x.encl_id), fmt::format("{} {}", sensor_words(x.kind), x.id), badge(x.severity), esc(x.status_text),
                       dump_text(x.location)});
        }
        // Like the sensors, batteries are listed only when the enclosure list was read, and an
        // empty set gets no table.
        if (!s.batteries.empty()) {
            Table t(h, "table-batteries", "Batteries", {"enclosure", "battery", "state", "status"});
            for (const Battery& x : s.batteries)
                t.row({n(x.encl_id), n(x.id), badge(x.severity),
                       x.code ? esc(decod_getStringBatteryStatus(*x.code)) : "no status code given (the manifest's battery_status)"});
        }
    }
    {
        // Made for any bundle, whichever families were read, so files that were left out can be
        // seen here.
        Table t(h, "table-files", "Files", {"file", "kind", "size", "read"});
        for (const vzi::BundleFile& f : b.files)
            t.row({dump_text(f.name), f.kind.empty() ? "-" : esc(f.kind), n(f.size), f.dump ? "read" : "not read"});
    }
    h += "</section>\n";
}

}  // namespace

// Builds the page in a single string, in reading order: summary, problems, warnings, pictures,
// tables. With problems_only just the family tables are left out; the pictures stay.
std::string html_page(const vzi::Bundle& b, const Report& r, const std::string& bundle, bool problems_only,
                      const std::vector<vzi::Output::Warning>& warnings) {
    const Subsystem& s = r.s;
    std::string h;
    // The policy allows inline styles and nothing else. A script, a linked stylesheet or an image
    // added to the page would be blocked by the browser until this line allows it; inline SVG is
    // part of the document and is not affected.
    h += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The style is passed as an argument because its braces would be taken for placeholders inside
    // the format string.
    h += fmt::format("<title>Health report: {}</title>\n<style>{}</style></head>\n<body>\n", dump_text(bundle), kStyle);

    // The summary.
    h += fmt::format("<header id=\"summary\"><h1>Health report of bundle {}</h1>\n", dump_text(bundle));
    h += fmt::format("<p id=\"files-read\">{} read, {} not read</p>\n", vzi::count_of(r.read, "file", "files"), b.files.size() - r.read);
    if (b.manifest && b.manifest->captured) h += fmt::format("<p id=\"captured\">captured {}</p>\n", dump_text(*b.manifest->captured));
    const Look& v = look(r.verdict_severity);
    h += fmt::format("<p id=\"verdict\" class=\"verdict sev-{}\">{} verdict: {}</p>\n", v.cls, v.symbol, r.verdict);
    // The counts are indexed by severity: 3 is critical, 2 degraded, 1 warning. Objects that are
    // OK are not mentioned.
    h += fmt::format("<p id=\"counts\">{} critical, {} degraded, {}</p>\n</header>\n", r.counts[3], r.counts[2],
                     vzi::count_of(r.counts[1], "warning", "warnings"));
    h += "<section id=\"problems\"><h2>Problems</h2>\n";
    // Both branches give their element the id problem-list, so it can be found whether there are
    // problems or not.
    if (s.findings.empty()) {
        h += "<p id=\"problem-list\" class=\"none\">none: every object the bundle describes is OK</p>\n";
    } else {
        h += "<ol id=\"problem-list\">\n";
        for (size_t i = 0; i < s.findings.size() && i < kProblemRows; ++i) {
            const Finding& f = s.findings[i];
            h += fmt::format("<li class=\"problem sev-{}\">{} {}", look(f.severity).cls, badge(f.severity), esc(f.message));
            if (!f.path.empty()) h += fmt::format("<div class=\"path\">path: {}</div>", esc(path_text(f.path)));
            h += "</li>\n";
        }
        h += "</ol>\n";
        if (s.findings.size() > kProblemRows) {
            // Tallies the problems past the limit by severity: of 520 problems, 500 are listed and
            // the last 20 are counted here.
            uint64_t left[4] = {};
            for (size_t i = kProblemRows; i < s.findings.size(); ++i) ++left[static_cast<int>(s.findings[i].severity)];
            const uint64_t more = s.findings.size() - kProblemRows;
            h += fmt::format("<p id=\"problems-more\" class=\"note\">and {} more {} ({} critical, {} degraded, {}): the "
                             "text and JSON reports list every problem.</p>\n",
                             more, more == 1 ? "problem" : "problems", left[3], left[2],
                             vzi::count_of(left[1], "warning", "warnings"));
        }
    }
    if (!warnings.empty()) {
        h += "<h3>Warnings while reading the bundle</h3>\n<ul class=\"warnings\" id=\"warnings\">\n";
        for (const vzi::Output::Warning& w : warnings) {
            h += fmt::format("<li>{}: warning: {}</li>\n", esc(w.where), esc(w.message));
            // The repeats come on top of the warning just written: a value of 3 means it occurred
            // four times.
            if (w.repeats != 0) h += fmt::format("<li>{}: warning: {} more like the one above</li>\n", esc(w.where), w.repeats);
        }
        h += "</ul>\n";
    }
    // Written even when no problem was found, so that "none" above can be read together with the
    // checks that were not made.
    for (const std::string& c : r.not_made) h += fmt::format("<p class=\"note\">check not made: {}</p>\n", esc(c));
    h += "</section>\n";

    // The pictures.
    h += "<section id=\"pictures\"><h2>Pictures</h2>\n";
    if (!s.encls.empty()) {
        h += "<h3>Enclosures</h3>\n";
        enclosure_pictures(h, s);
    }
    if (!s.arrays.empty()) {
        h += "<h3>Disk arrays</h3>\n";
        array_pictures(h, s);
    }
    // Depends on the event file and not on the events, because timeline_picture writes a note of
    // its own when it has no stamps to draw.
    if (s.event_file) {
        h += "<h3>Event log</h3>\n";
        timeline_picture(h, s);
    }
    if (!s.sensors.empty()) {
        h += "<h3>Sensors</h3>\n";
        sensor_pictures(h, s);
    }
    h += "</section>\n";

    if (!problems_only) tables(h, b, s);
    h += "</body></html>\n";
    return h;
}

// Writes to a temporary name beside the target and renames it when complete, so a failure on the
// way leaves an existing file at path as it was. On failure it returns false and sets *why, which
// must not be null; on success *why is left alone.
bool write_whole_file(const std::string& path, const std::string& text, std::string* why) {
    const std::string part = path + ".tmp";
    // Binary mode keeps the line ends as they are in the text. A leftover temporary file of the
    // same name is overwritten.
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) {
        *why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Saved at once, because the fclose below can change errno.
    const int write_errno = errno;
    // The file is closed even after a failed write, to release the handle. The result matters too:
    // buffered data may reach the disk only here, so a full disk can show up at this point.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        *why = std::strerror(written ? errno : write_errno);
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an existing file at path. Both names are in the same directory, so the data does
    // not have to move to another file system.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        *why = ec.message();
        // Without this, the finished temporary file would stay behind next to the target.
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace vzi::report
