// The one output of a run: text lines, or one JSON document written as it
// grows; warnings and the error on standard error as well.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "inspector.h"

namespace vzi {
namespace {

// Standard output is flushed first, so the line stands where it belongs.
void error_line(const std::string& where, const std::string& message) {
    std::fflush(stdout);
    fmt::print(stderr, "vzdecode: {}: {}\n", where, message);
}

}  // namespace

// written_ counts bytes as they are produced, not as they reach stdout, so the bound in held()
// also takes in what still waits in pending_. Code that appends to pending_ directly must add to
// written_ itself, as put_value() and put_name() do.
void Output::write(std::string_view s) {
    written_ += s.size();
    pending_.append(s);
    if (pending_.size() >= kPendingMost) flush();
}

// Hands the bytes to stdio, which may still buffer them; error_line() and the destructor do the
// fflush.
void Output::flush() {
    std::fwrite(pending_.data(), 1, pending_.size(), stdout);
    pending_.clear();
}

void Output::say(const std::string& where, const std::string& message) {
    // Two buffers lie between a write and the terminal. error_line() flushes only stdio's, so
    // pending_ has to be emptied into it first, or the message would overtake earlier output.
    flush();
    error_line(where, message);
}

Output::Output(const Options& options) : json_(options.json), all_(options.all) {}

Output::~Output() {
    // A JSON document that was begun but ended by neither done() nor fail() gets its closing
    // brackets and last members here. If nothing was opened, no document is written.
    if (json_ && opened_ && !closed_) close(nullptr, kExitOk);
    flush();
    std::fflush(stdout);
}

// Does nothing in JSON mode, as the list and item calls write nothing in text mode, so a caller
// can make both kinds of call without asking which mode is on.
void Output::text(std::string_view s) {
    if (json_) return;
    if (!in_record_) end_run();
    write(s);
}

// Asked once per record, in order: true means the record is left out and counted in the current
// run. The first blank record is listed and those right after it are held: with blanks at 3 to 7,
// record 3 is shown and the run covers 4 to 7, count 4. The index advances even under --all. run_
// keeps a pointer to the dump, which must live until end_run() has read its name.
bool Output::held(const Dump& dump, uint64_t offset, bool blank) {
    const uint64_t index = index_++;
    if (all_) return false;
    // Each dump adds its size to the allowance once, recognised by address. A second dump
    // therefore raises the bound, and listing can resume after the first one had used it up.
    if (std::find(listed_dumps_.begin(), listed_dumps_.end(), &dump) == listed_dumps_.end()) {
        listed_dumps_.push_back(&dump);
        listed_bytes_ += dump.bytes.size();
    }
    const uint64_t bound = listed_bytes_ * (json_ ? kJsonPerDumpByte : kTextPerDumpByte) + kOutputAllowance;
    const bool over = written_ > bound;
    // A run has one reason only. A blank run in progress is closed before the first record past
    // the bound starts a run of its own; a run already due to the bound just goes on.
    if (over && !run_.bound) end_run();
    if (over || (blank && after_blank_)) {
        if (run_.count == 0) run_ = {&dump, index, index, 0, offset, offset, over};
        run_.last_index = index;
        run_.last_offset = offset;
        ++run_.count;
        return true;
    }
    end_run();
    // Set after end_run(), which clears it; the other order would list every blank record.
    after_blank_ = blank;
    return false;
}

// The line (or item) that stands for a run of blank records, and its warning.
void Output::end_run() {
    // Cleared even when no run is pending, so whatever is written between two blank records makes
    // the second one count as a first again.
    after_blank_ = false;
    if (run_.count == 0) return;
    // Copied and reset before anything is written, so a later call finds count 0 and does not
    // report the run twice.
    const Run r = run_;
    run_ = {};
    const std::string where = r.dump->name();
    if (r.bound) {
        warn(where, "bound",
             fmt::format("the output has reached its bound ({} bytes per byte of the dump and 1 MiB): {} not "
                         "listed; --all lists every record",
                         json_ ? kJsonPerDumpByte : kTextPerDumpByte, count_of(r.count, "record", "records")));
    } else {
        // Blank runs are not warned about one by one: they are summed per dump name, and close()
        // gives one warning for each name.
        auto same = [&](const NotListed& n) { return n.where == where; };
        auto tally = std::find_if(not_listed_.begin(), not_listed_.end(), same);
        if (tally == not_listed_.end()) tally = not_listed_.insert(not_listed_.end(), {where, 0, 0});
        ++tally->runs;
        tally->records += r.count;
    }
    const char* reason = r.bound ? "output bound" : "empty or all zero";
    if (!json_) {
        write(fmt::format("  records {} to {}: {} {}, not listed\n", r.first_index, r.last_index,
                          count_of(r.count, "more record", "more records"),
                          r.bound ? "past the output's bound" : "empty or all-zero"));
        return;
    }
    // Outside a list there is no place for the entry, and the run shows only in its warning or
    // tally.
    if (!in_list_) return;
    // The entry is a sibling of the list's items, so an item still being written in parts must be
    // closed first.
    if (in_item_) end_item();
    write(first_item_ ? "\n    " : ",\n    ");
    first_item_ = false;
    write(fmt::format("{{\n      \"not_listed\": {{\"first_index\": {}, \"last_index\": {}, \"count\": {}, "
                      "\"first_offset\": {}, \"last_offset\": {}, \"reason\": \"{}\"}}\n    }}",
                      r.first_index, r.last_index, r.count, r.first_offset, r.last_offset, reason));
}

void Output::put_value(const ::vzi::json& value, size_t indent) {
    // append_json() writes straight into pending_, bypassing write(), so the growth is measured
    // and added to written_ by hand. The size must be taken before the append and the flush must
    // come after the sum.
    const size_t before = pending_.size();
    append_json(pending_, value, indent);
    written_ += pending_.size() - before;
    if (pending_.size() >= kPendingMost) flush();
}

void Output::put_name(std::string_view key) {
    const size_t before = pending_.size();
    append_json_string(pending_, key);
    pending_ += ": ";
    written_ += pending_.size() - before;
}

void Output::open() {
    // The document starts with its first key, and format_version is its first member. That is why
    // put_key() can put a comma before every key without asking whether it is the first.
    if (opened_) return;
    opened_ = true;
    write(fmt::format("{{\n  \"format_version\": {}", kJsonFormatVersion));
}

void Output::put_key(std::string_view key) {
    open();
    write(",\n  ");
    put_name(key);
}

void Output::field(std::string_view key, const ::vzi::json& value) {
    if (!json_) return;
    end_run();
    // A text that is not valid UTF-8 (a file name as given, say) keeps its
    // bytes in its twin "<key>_hex", as every text from a dump does.
    if (value.is_string()) {
        ::vzi::json twin;
        // More than one member in twin means that put_text() added something beside the text. Each
        // member then goes through field() again, which ends only once put_text() gives a single
        // member for it.
        put_text(twin, std::string(key), value.text());
        if (twin.size() > 1) {
            for (const auto& [k, v] : twin.items()) field(k, v);
            return;
        }
    }
    // A field is a member of the outermost object, so it ends a list that is still open.
    if (in_list_) end_list();
    put_key(key);
    put_value(value, 2);
}

void Output::begin_list(std::string_view key) {
    // Comes before the JSON test because text output needs it too: the pending run belongs to the
    // previous list, and records are numbered from 0 again in each one.
    end_run();
    index_ = 0;
    if (!json_) return;
    if (in_list_) end_list();
    put_key(key);
    write("[");
    in_list_ = true;
    first_item_ = true;
}

void Output::item(const ::vzi::json& value) {
    if (!json_ || !in_list_) return;
    if (!in_record_) end_run();
    if (in_item_) end_item();
    write(first_item_ ? "\n    " : ",\n    ");
    first_item_ = false;
    put_value(value, 4);
}

void Output::item(const Flat& value) {
    if (!json_ || !in_list_) return;
    if (!in_record_) end_run();
    if (in_item_) end_item();
    write(first_item_ ? "\n    " : ",\n    ");
    first_item_ = false;
    put_flat(value, 4);
}

// A Flat whose members stand `indent` + 2 spaces in, as an object.
void Output::put_flat(const Flat& value, size_t indent) {
    // The body is written as it stands. Only its first line is indented here, so its further lines
    // must already carry the spaces for this depth.
    if (value.body().empty()) {
        write("{}");
        return;
    }
    piece_.assign("{\n");
    piece_.append(indent + 2, ' ');
    write(piece_);
    write(value.body());
    piece_.assign("\n");
    piece_.append(indent, ' ');
    piece_ += '}';
    write(piece_);
}

void Output::begin_item(const ::vzi::json& head) {
    if (!json_ || !in_list_) return;
    if (!in_record_) end_run();
    if (in_item_) end_item();
    write(first_item_ ? "\n    {" : ",\n    {");
    first_item_ = false;
    // Must be set before the loop: put_item_key() refuses a key while in_item_ is false, and
    // first_field_ decides whether a comma goes before it.
    in_item_ = first_field_ = true;
    for (const auto& [k, v] : head.items()) item_field(k, v);
}

// The key of the next field of an item written in parts; false outside one.
bool Output::put_item_key(std::string_view key) {
    if (!json_ || !in_item_) return false;
    // A new field ends the inner list of the previous one, so callers need not call end_inner()
    // between fields.
    if (in_inner_) end_inner();
    write(first_field_ ? "\n      " : ",\n      ");
    first_field_ = false;
    put_name(key);
    return true;
}

void Output::item_field(std::string_view key, const ::vzi::json& value) {
    if (put_item_key(key)) put_value(value, 6);
}

void Output::begin_inner(std::string_view key) {
    if (!put_item_key(key)) return;
    write("[");
    in_inner_ = first_inner_ = true;
}

void Output::inner(const ::vzi::json& value) {
    if (!json_ || !in_inner_) return;
    write(first_inner_ ? "\n        " : ",\n        ");
    first_inner_ = false;
    put_value(value, 8);
}

void Output::inner(const Flat& value) {
    if (!json_ || !in_inner_) return;
    write(first_inner_ ? "\n        " : ",\n        ");
    first_inner_ = false;
    put_flat(value, 8);
}

void Output::end_inner() {
    if (!json_ || !in_inner_) return;
    // With no entries the bracket closes at once, giving [] as append_json() does for an empty
    // list.
    write(first_inner_ ? "]" : "\n      ]");
    in_inner_ = false;
}

void Output::end_item() {
    if (!json_ || !in_item_) return;
    if (in_inner_) end_inner();
    write(first_field_ ? "}" : "\n    }");
    in_item_ = false;
}

void Output::end_list() {
    // Has to run while in_list_ is still set, since end_run() writes its not_listed entry only
    // into an open list.
    end_run();
    if (!json_ || !in_list_) return;
    if (in_item_) end_item();
    write(first_item_ ? "]" : "\n  ]");
    in_list_ = false;
}

// Matches on kind and place, not on the message: a later warning with other words is only counted,
// and the first message stands for all of them.
bool Output::repeated(const std::string& where, const char* kind) {
    for (Warning& w : warnings_)
        if (std::strcmp(w.kind, kind) == 0 && w.where == where) {
            ++w.repeats;
            return true;
        }
    return false;
}

void Output::warn(const std::string& where, const char* kind, const std::string& message) {
    if (repeated(where, kind)) return;
    warnings_.push_back({where, kind, message, 0});
    say(where, "warning: " + message);
    // Remembers which warning was printed last, so close() can tell whether a count may follow it
    // directly.
    last_line_ = warnings_.size() - 1;
}

void Output::close(const ::vzi::json* error, int status) {
    // Goes first because it can still add a tally or a bound warning, and both must be known
    // before the warnings are summed up and written below.
    if (!closed_) end_run();
    // One warning per dump for the records its runs stand for, after the
    // others: it says how to see them.
    for (const NotListed& n : not_listed_)
        warn(n.where, "not listed",
             fmt::format("{} not listed, in {}: a run of empty or all-zero records shows its first record and "
                         "one line for the rest; --all lists every record",
                         count_of(n.records, "record", "records"), count_of(n.runs, "run", "runs")));
    not_listed_.clear();
    // Each count stands right under the warning it counts: a warning that
    // other lines have followed is given again above its count.
    for (size_t i = 0; i < warnings_.size(); ++i) {
        const Warning& w = warnings_[i];
        if (w.repeats == 0) continue;
        // If only the last printed warning has repeats, its count follows directly. If an earlier
        // one has, say the first of three with 2 repeats, it is printed again and then "2 more
        // like the one above". After any count no warning stands last, so the next repeated one is
        // printed again too.
        if (i != last_line_) say(w.where, "warning: " + w.message);
        say(w.where, fmt::format("warning: {} more like the one above", w.repeats));
        last_line_ = kNoWarning;
    }
    if (!json_ || closed_) return;
    if (in_list_) end_list();
    ::vzi::json list = ::vzi::json::array();
    for (const Warning& w : warnings_) list.push_back({{"where", w.where}, {"message", w.message}, {"repeats", w.repeats}});
    // field() opens the document if nothing has yet, so a run that fails before any output still
    // gives a complete one.
    field("warnings", list);
    if (error != nullptr) field("error", *error);
    field("exit_status", status);
    write("\n}\n");
    closed_ = true;
}

int Output::done() {
    close(nullptr, kExitOk);
    return kExitOk;
}

int Output::fail(const Problem& p) {
    say(p.where, p.code ? fmt::format("{} ({})", p.message, code_name(*p.code)) : p.message);
    // The error line now stands last, so close() prints a repeated warning again before its count.
    last_line_ = kNoWarning;
    ::vzi::json error = {{"where", p.where}, {"message", p.message}};
    // The key is present either way, with null when the problem has no code.
    error["result"] = p.code ? result_doc(*p.code) : ::vzi::json();
    close(&error, p.exit_status);
    return p.exit_status;
}

void warn_leftovers(Output& out, const Dump& dump, uint64_t records_end, const char* records) {
    // Two separate cases, and both can apply: bytes beyond the data the header describes, and data
    // inside it too short for one more record. With records ending at 96 and data at 100, the
    // second reports 4 bytes from offset 96.
    if (dump.trailing > 0)
        out.warn(dump.name(), "trailing",
                 dump.stream ? fmt::format("more bytes follow the {} the header describes; they were not read",
                                           count_of(dump.data_length(), "data byte", "data bytes"))
                             : bytes_not_read(dump.trailing,
                                              fmt::format("the {} the header describes",
                                                          count_of(dump.data_length(), "data byte", "data bytes"))));
    const uint64_t end = dump.data_end();
    if (records_end < end)
        out.warn(dump.name(), "leftover",
                 fmt::format("{} of data after the last whole {} (from offset {}): not a whole record; "
                             "is this the right kind of dump?",
                             count_of(end - records_end, "byte", "bytes"), records, records_end));
}

int emit(const Options& options, const json& doc, const std::string& text) {
    Output out(options);
    if (out.json()) {
        for (const auto& [k, v] : doc.items()) out.field(k, v);
    } else {
        out.text(text);
        // Ends the text with exactly one added newline when it lacks one; an empty text stays
        // empty.
        if (!text.empty() && text.back() != '\n') out.text("\n");
    }
    return out.done();
}

int fail(const Options& options, const Problem& p) {
    // Uses an Output of its own, for problems met where none is at hand. In JSON mode this prints
    // a whole document, so it must not follow one already begun.
    Output out(options);
    return out.fail(p);
}

int bad_argument(const Options& options, const std::string& argument, const std::string& message) {
    return fail(options, {"usage", argument + ": " + message, std::nullopt, kExitUsage});
}

}  // namespace vzi
