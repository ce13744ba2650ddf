// The inspector's shared machinery. Every view (cmd_<family>.cpp) gets from
// here, and writes nothing of its own for:
//   - reading a dump or a controller record, size-checked before it is read
//     ("-" is standard input), refused past what a response buffer can hold;
//   - the one output of a run, as text or as one JSON document, written as
//     the records are decoded (Output), with its warnings and its error;
//   - messages that name the file and say what is wrong in words, followed
//     by the result code's name;
//   - text taken from a dump made safe for a terminal, and kept recoverable
//     in JSON;
//   - numbers from the command line refused outside their range;
//   - stepping through a dump's records from the record last found;
//   - runs of empty or all-zero records shown in one line (Output::record).
// docs/inspector.md describes the conventions these pieces implement.
#pragma once

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "vzdecode.h"

namespace vzi {

// Version of the JSON documents; raised when a field changes meaning or goes.
inline constexpr int kJsonFormatVersion = 3;

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;     // the command line or an argument is wrong
inline constexpr int kExitRefused = 2;   // the library refused the input, or it is of the wrong kind
inline constexpr int kExitIo = 3;        // a file could not be read
inline constexpr int kExitInternal = 4;  // the inspector itself failed (out of memory)

// The bound of a view's output without --all: bytes per byte of the dumps
// whose records it lists, and a fixed allowance for the lines around them.
inline constexpr uint64_t kTextPerDumpByte = 16;
inline constexpr uint64_t kJsonPerDumpByte = 32;
inline constexpr uint64_t kOutputAllowance = uint64_t{1} << 20;

// Options every view shares.
struct Options {
    bool json = false;
    bool all = false;  // --all: every record listed, runs of blank records too
};

// ---- result codes ----------------------------------------------------------

// The name of a result code ("DECOD_ERR_BUFFER_LENGTH"), or its hex value.
std::string code_name(uint32_t code);
// What a result code means, in a support engineer's words ("not found").
std::string code_words(uint32_t code);
// A result code as JSON: {"code": n, "name": "DECOD_..."}.
json result_doc(uint32_t code);

// ---- problems: one line on standard error, one JSON error document ---------

struct Problem {
    std::string where;     // the file (or the argument) concerned
    std::string message;   // what is wrong, in words
    std::optional<uint32_t> code;  // the library's result code, when it gave one
    int exit_status = kExitRefused;
};

// ---- dumps -----------------------------------------------------------------

// A response buffer dump (or a controller record): the bytes exactly as the
// firmware returned them.
struct Dump {
    std::string path;        // as given on the command line
    std::vector<uint8_t> bytes;
    // Bytes after the header and the data the header describes. For standard
    // input, a pipe or a device only whether there are any is known (1).
    uint64_t trailing = 0;
    bool stream = false;     // read from a pipe, a device or standard input

    // An empty dump is still a buffer (of length 0), never a null pointer,
    // so the library answers it with its length check.
    const ResponseBuffer* buffer() const;
    uint32_t length() const { return static_cast<uint32_t>(bytes.size()); }
    // The header's dataLength (0 when the dump is shorter than the header).
    uint32_t data_length() const;
    // Buffer offset just past the data the header describes, bounded by the dump.
    uint64_t data_end() const;
    // The name messages use: the path, or "standard input" for "-".
    std::string name() const;
};

// The largest buffer the library can be given: its length is a u32.
inline constexpr uint64_t kMaxBufferLength = UINT32_MAX;

// Reads a response buffer dump: its size is checked before it is read (a
// regular file by its size, a stream by reading no further than its header
// says); "-" is standard input.
std::optional<Dump> read_dump(const std::string& path, Problem* problem);
// Reads a controller record file of `min` to `max` bytes (`what` names it
// in the message: "capability record").
std::optional<Dump> read_record(const std::string& path, size_t min, size_t max, const char* what,
                                Problem* problem);

// A dump held in memory (a file of a bundle): the header and the data it
// describes are kept, the bytes after them only counted in `trailing`.
Dump dump_of_bytes(const std::string& path, std::vector<uint8_t> bytes);
// Reads a regular file of at most `most` bytes whole, never through a
// symbolic link (opened with O_NOFOLLOW where the system has it); `name`
// names it in the problem.
std::optional<std::vector<uint8_t>> read_regular_file(const std::string& path, const std::string& name,
                                                      uint64_t most, Problem* problem);

// The problem of a buffer the library refused with `code`, in words:
// "header says 4096 data bytes, the file holds 1000 after the header".
Problem buffer_refused(const Dump& dump, uint32_t code);

// Bytes of a dump lent to one library call: saved, cleared for the caller to
// write a header into, and put back when the loan ends. The views give the
// library a buffer (or a record) that begins inside a dump this way, by a
// header written into the bytes in front of the place it is to begin.
class Borrowed {
public:
    static constexpr size_t kMax = 128;  // the largest header written (a configuration record's is 120)
    Borrowed(uint8_t* at, size_t n) : at_(at), n_(n < kMax ? n : kMax) {
        std::copy(at_, at_ + n_, saved_);
        std::fill(at_, at_ + n_, uint8_t{0});
    }
    ~Borrowed() { std::copy(saved_, saved_ + n_, at_); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

private:
    uint8_t* at_;
    size_t n_;
    uint8_t saved_[kMax];
};

// Writes a little-endian u16 or u32 into a header being built.
inline void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v) {
    put16(p, static_cast<uint16_t>(v));
    put16(p + 2, static_cast<uint16_t>(v >> 16));
}
inline void put64(uint8_t* p, uint64_t v) {
    put32(p, static_cast<uint32_t>(v));
    put32(p + 4, static_cast<uint32_t>(v >> 32));
}

// Calls fn(buffer, length) with a response buffer whose data are the
// `data` bytes at buffer offset `from` of the dump (from >= 64): a header
// written for the call into the 64 bytes before that point, and put back
// right after. Returns fn's result.
template <class Fn>
uint32_t with_buffer_at(Dump& dump, uint64_t from, uint32_t data, Fn fn) {
    uint8_t* at = dump.bytes.data() + from - VZ_RESPONSE_HEADER_SIZE;
    const Borrowed loan(at, VZ_RESPONSE_HEADER_SIZE);
    put32(at + 36, data);
    return fn(reinterpret_cast<const ResponseBuffer*>(at), static_cast<uint32_t>(VZ_RESPONSE_HEADER_SIZE + data));
}

// Steps through the records of a dump whose framing only the library knows
// how to size (chained records): gives the library a buffer that begins
// where the last record found ends (with_buffer_at). Each step reads the
// data once, so a walk over every record is linear in the dump.
template <class Rec, class Locate>
bool next_record(Dump& dump, uint64_t from, const Rec** record, uint32_t* size, Locate locate) {
    const uint64_t end = dump.data_end();
    if (from < VZ_RESPONSE_HEADER_SIZE || from >= end) return false;
    const auto left = static_cast<uint32_t>(end - from);
    return with_buffer_at(dump, from, left, [&](const ResponseBuffer* b, uint32_t length) {
               return locate(b, length, record, size);
           }) == DECOD_OK;
}

// Whether the n bytes at p are all zero.
inline bool all_zero(const uint8_t* p, uint64_t n) {
    return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

// Little-endian fields of a record, read the way the firmware lays them out.
inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t* p) { return le16(p) | (uint32_t{le16(p + 2)} << 16); }
inline uint64_t le64(const uint8_t* p) { return le32(p) | (uint64_t{le32(p + 4)} << 32); }

// Tagged records (u16 tag, u16 payload length, payload opening with the u16
// id), stepped through once from the first, as far as a tag header and the
// id after it lie inside the data the header describes, as the library
// walks them. An empty record (no payload) that ends the data is a whole
// record too: it is stepped onto, without an id, and the walk ends after it.
struct TaggedRecord {
    uint64_t offset;      // from the buffer start
    uint16_t tag, length;
    uint16_t id;          // the two bytes after the tag header (0 when has_id is false)
    bool has_id;          // those bytes lie inside the data; only an empty record that ends the data lacks them
    bool whole;           // the payload ends inside the data
    const uint8_t* at;    // the tag header
};
class TaggedWalk {
public:
    explicit TaggedWalk(const Dump& d) : d_(d), end_(d.data_end()) {}
    bool next(TaggedRecord* r) {
        if (pos_ + 4 > end_) return false;
        const uint8_t* p = d_.bytes.data() + pos_;
        const uint16_t length = le16(p + 2);
        const bool has_id = pos_ + 6 <= end_;
        if (!has_id && length != 0) return false;
        *r = {pos_, le16(p), length, has_id ? le16(p + 4) : uint16_t{0}, has_id, pos_ + 4 + length <= end_, p};
        pos_ += 4u + r->length;
        return true;
    }
    // Where the next record would begin.
    uint64_t position() const { return pos_; }
    // An empty record (no payload), or one whose bytes inside the data are
    // all zero: what Output::record folds into a run.
    bool blank(const TaggedRecord& r) const {
        return r.length == 0 || all_zero(r.at, std::min<uint64_t>(4u + r.length, end_ - r.offset));
    }
    // The warning's words for a record whose payload runs past the data.
    std::string past_end(const TaggedRecord& r) const {
        return fmt::format("the record at offset {} (tag {}) claims {} payload bytes, the data holds {} after its "
                           "header",
                           r.offset, r.tag, r.length, end_ - r.offset - 4);
    }

private:
    const Dump& d_;
    uint64_t end_;
    uint64_t pos_ = VZ_RESPONSE_HEADER_SIZE;
};

// Warnings every view gives about the bytes of a dump: bytes after the data
// the header describes, and data bytes after the last whole record (from
// `records_end`, a buffer offset).
void warn_leftovers(class Output& out, const Dump& dump, uint64_t records_end, const char* records);

// ---- output ----------------------------------------------------------------

// The one output of a run. In text mode the view prints lines; in JSON mode
// it adds fields and list items, and the document is written as it grows,
// "format_version" first and "warnings" last. Only the form asked for is
// built: a view checks json() and builds either the line or the object.
class Output {
public:
    explicit Output(const Options& options);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool json() const { return json_; }

    // Text mode: writes the text as it is (nothing in JSON mode).
    void text(std::string_view s);
    template <class... A>
    void print(fmt::format_string<A...> f, A&&... args) {
        if (!json_) text(fmt::format(f, std::forward<A>(args)...));
    }

    // JSON mode: a field of the document, or a list of items (nothing in text mode).
    void field(std::string_view key, const ::vzi::json& value);
    void begin_list(std::string_view key);
    void item(const ::vzi::json& value);
    // A flat item written straight into the document (see Flat).
    void item(const class Flat& value);
    void end_list();

    // One record of the list begun last, in either form: show() writes it
    // (its lines, or its item), unless the record is blank (empty, or all
    // its bytes zero) and follows a blank record. Such a run is shown by its
    // first record and, after its last, one line (one item) that gives the
    // first and last index in the list, the count and the offsets of the
    // records not listed, with a warning: a dump of millions of zero bytes
    // writes a few lines. Once the output has reached its bound (the bytes
    // per byte of the dumps above, and the allowance) no further record is
    // shown: the rest stand in one such line. With --all every record is
    // shown. Anything written outside show() ends the run first, so the
    // line stands in its place. A view decides what is blank (all_zero),
    // and keeps what it works out from each record outside show().
    template <class Show>
    void record(const Dump& dump, uint64_t offset, bool blank, Show&& show) {
        if (held(dump, offset, blank)) return;
        in_record_ = true;
        show();
        in_record_ = false;
    }

    // An item written in parts, for an item that holds lists of many
    // entries: its first fields, then further fields and lists of entries
    // inside it, each entry written as it is decoded, then its end.
    void begin_item(const ::vzi::json& head);
    void item_field(std::string_view key, const ::vzi::json& value);
    void begin_inner(std::string_view key);
    void inner(const ::vzi::json& value);
    // An entry written straight into the item (a Flat(Flat::kInner)).
    void inner(const class Flat& value);
    void end_inner();
    void end_item();

    // A warning: one line on standard error now, an entry of "warnings" at
    // the end of the JSON document. Warnings of one kind after the first are
    // counted, not repeated, so a hostile dump cannot flood the output.
    void warn(const std::string& where, const char* kind, const std::string& message);
    // The same, with the message made only for the first of its kind: for
    // warnings a dump may earn once per record.
    template <class MakeMessage>
    void warn_each(const std::string& where, const char* kind, MakeMessage make) {
        if (!repeated(where, kind)) warn(where, kind, make());
    }

    // The warnings given so far, each with the count of those of its kind
    // that followed it (for a view that also writes them elsewhere).
    struct Warning {
        std::string where;
        const char* kind;
        std::string message;
        uint64_t repeats = 0;
    };
    const std::vector<Warning>& warnings() const { return warnings_; }

    // Ends the run successfully; returns kExitOk.
    int done();
    // Ends the run with a problem: the message on standard error, and in JSON
    // mode the error and exit status in the document (one document, even
    // when records were already written). Returns the problem's exit status.
    int fail(const Problem& p);

private:
    bool held(const Dump& dump, uint64_t offset, bool blank);
    void end_run();
    void write(std::string_view s);
    bool repeated(const std::string& where, const char* kind);
    void open();
    void close(const ::vzi::json* error, int status);
    void put_key(std::string_view key);
    bool put_item_key(std::string_view key);
    // A value at a depth of the document, and a member's name and colon.
    void put_value(const ::vzi::json& value, size_t indent);
    void put_name(std::string_view key);
    void put_flat(const class Flat& value, size_t indent);
    // Output waits in pending_ until it holds kPendingMost bytes, the run
    // ends or a line goes to standard error (say), so the two streams keep
    // their order.
    void flush();
    void say(const std::string& where, const std::string& message);

    bool json_;
    bool opened_ = false, closed_ = false, in_list_ = false, first_item_ = false;
    bool in_item_ = false, first_field_ = false, in_inner_ = false, first_inner_ = false;
    std::vector<Warning> warnings_;
    // A run of records not listed (count 0: none).
    struct Run {
        const Dump* dump = nullptr;
        uint64_t first_index = 0, last_index = 0, count = 0, first_offset = 0, last_offset = 0;
        bool bound = false;  // not listed for the output's bound, not for being blank
    };
    // Per dump, the runs of blank records not listed and their records.
    struct NotListed {
        std::string where;
        uint64_t runs = 0, records = 0;
    };
    std::vector<NotListed> not_listed_;
    static constexpr size_t kPendingMost = 1 << 16;
    std::string pending_;
    std::string piece_;  // the lines around a Flat
    // Bytes written, and the dumps whose records were listed (their bytes).
    uint64_t written_ = 0, listed_bytes_ = 0;
    std::vector<const Dump*> listed_dumps_;
    bool all_;
    bool in_record_ = false, after_blank_ = false;
    uint64_t index_ = 0;  // records of the list begun last
    Run run_;
    // The warning whose line was the last written to standard error, if any.
    static constexpr size_t kNoWarning = SIZE_MAX;
    size_t last_line_ = kNoWarning;
};

// A list item written straight in the document's layout, member after
// member, as the record is decoded: for lists of millions of records, where
// building a json value for each would cost more than decoding it. Numbers,
// truth values, null and texts are written at once; a nested value (a
// result code, a short list) is written from its json value. An item of a
// list is a Flat(); an entry of a list inside an item (Output::inner) is a
// Flat(Flat::kInner).
class Flat {
public:
    static constexpr size_t kItem = 6, kInner = 10;  // the indent of the members
    explicit Flat(size_t indent = kItem) : indent_(indent) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Flat& number(std::string_view key, T v) {
        name(key);
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, v);
        body_.append(digits, r.ptr);
        return *this;
    }
    Flat& truth(std::string_view key, bool v) {
        name(key);
        body_ += v ? "true" : "false";
        return *this;
    }
    Flat& null(std::string_view key) {
        name(key);
        body_ += "null";
        return *this;
    }
    Flat& maybe(std::string_view key, std::optional<uint64_t> v) { return v ? number(key, *v) : null(key); }
    // A text as a JSON string (escaped, U+FFFD for bytes that are no UTF-8).
    Flat& text(std::string_view key, std::string_view v) {
        name(key);
        append_json_string(body_, v);
        return *this;
    }
    // A text from a dump or the command line, as put_text adds it: with its
    // bytes in hex under `<key>_hex` when it is not valid UTF-8.
    Flat& dump_text(std::string_view key, std::string_view bytes);
    // The members of an object, one after the other.
    Flat& members(const json& object) {
        for (const Member& m : object.items()) value(m.key, m.value);
        return *this;
    }
    // A text, or null for none.
    Flat& maybe_text(std::string_view key, const char* v) { return v != nullptr ? text(key, v) : null(key); }
    Flat& value(std::string_view key, const json& v) {
        name(key);
        append_json(body_, v, indent_);
        return *this;
    }
    // A 64-bit count under `key` and as a decimal text under `<key>_s`, as
    // put_u64 writes it.
    Flat& u64(std::string_view key, uint64_t v) {
        number(key, v);
        name(key, "_s");
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, v);
        append_json_string(body_, std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
        return *this;
    }
    const std::string& body() const { return body_; }

private:
    // The name of the next member (`key` and `suffix` joined) and its colon.
    void name(std::string_view key, std::string_view suffix = {}) {
        static constexpr std::string_view kBetween = ",\n                ";  // a comma, a new line, its indent
        if (!body_.empty()) {
            if (indent_ + 2 <= kBetween.size()) {
                body_.append(kBetween.data(), indent_ + 2);
            } else {
                body_ += ",\n";
                body_.append(indent_, ' ');
            }
        }
        append_json_string(body_, key);
        if (!suffix.empty()) {
            body_.pop_back();  // the closing quote, after which the suffix goes on
            const size_t at = body_.size();
            append_json_string(body_, suffix);
            body_.erase(at, 1);
        }
        body_ += ": ";
    }
    size_t indent_;
    std::string body_;
};

// A document that is complete at once (explain, convert): its fields, then done.
int emit(const Options& options, const json& doc, const std::string& text);
// A problem outside any Output (a bad argument): one line, or one JSON document.
int fail(const Options& options, const Problem& p);
// A wrong argument found after the command line was parsed, said the way the
// parser says its own: "usage: <argument>: <what is wrong>", exit status 1.
int bad_argument(const Options& options, const std::string& argument, const std::string& message);

// ---- text ------------------------------------------------------------------

// Bytes from a dump made safe for a terminal: printable ASCII as it is, a
// backslash doubled, every other byte as \xNN.
std::string printable(std::string_view bytes);
// Adds a text from a dump to a JSON object: under `key` when it is valid
// UTF-8; otherwise under `key` with U+FFFD for each bad byte and, so no byte
// is lost, its bytes in hex under `<key>_hex`.
void put_text(json& object, const std::string& key, std::string_view bytes);
// A text from a dump as JSON shows it: `shown` gets its bytes with U+FFFD
// for each byte that is not part of a whole UTF-8 sequence; returns whether
// there was none. hex_of gives its bytes as lower-case hex.
bool shown_as_utf8(std::string_view bytes, std::string* shown);
std::string hex_of(std::string_view bytes);
// A 64-bit count under `key` and, since JSON readers lose integers above
// 2^53, as a decimal string under `<key>_s`.
void put_u64(json& object, const std::string& key, uint64_t value);
// "1 drive", "3 drives".
std::string count_of(uint64_t n, std::string_view one, std::string_view many);
// One line of text output broken into lines within 100 columns: after a
// comma or semicolon near their end, else at the last blank that keeps a
// line inside them; the lines after the first indented by `indent` blanks. A
// word wider than a whole line is broken where the line ends, so no
// character is lost. Ends with a line break.
std::string fitted(std::string_view line, size_t indent);
// "<n> bytes follow <what>; they are not read", or for one byte "1 byte
// follows <what>; it is not read".
std::string bytes_not_read(uint64_t n, std::string_view what);

// What a library text function writes into a text of N bytes:
// write(text, N) is called once and the text it leaves is returned (the
// empty text when the library refused or the text did not fit).
template <size_t N = 256, class Write>
std::string library_text(Write write) {
    char text[N] = "";
    write(text, static_cast<uint32_t>(N));
    return text;
}

// "0x%0*X" of a status word, for text output.
inline std::string hex(uint32_t v, int width = 0) { return fmt::format("0x{:0{}X}", v, width); }
// A capacity in bytes as users see it ("1.50TB").
std::string size_text(uint64_t bytes);
// Blocks of 512 bytes with their capacity: "4294967296 blocks (2TB)".
std::string blocks_text(uint64_t blocks);

// ---- numbers and levels from the command line -------------------------------

// A number from a command-line text: decimal, or hexadecimal after 0x.
bool parse_number(const std::string& text, uint64_t* value);
// A number in [lo, hi], or the message that names the range
// ("--drives: 0 is out of range: a drive count from 1 to 65535").
std::optional<uint64_t> number_in(const std::string& text, uint64_t lo, uint64_t hi, const std::string& what,
                                  std::string* message);
// A CLI check refusing what number_in refuses.
CLI::Validator range_check(uint64_t lo, uint64_t hi, const std::string& what);
// A number the check above has accepted.
uint64_t number_of(const std::string& text);

// A RAID level by its name as users type it: "5", "1E", "10" (RAID10),
// "RAID50", "jbod". Returns the firmware code, or for a name the library
// knows no level by, the problem that says so and lists the names it knows.
std::optional<uint16_t> raid_level_by_name(const std::string& text, Problem* problem);

// ---- views -----------------------------------------------------------------

// The subcommand group of that name (for example "explain" or "convert"),
// created on first use, so several families can add to it.
CLI::App* group(CLI::App& root, const std::string& name, const std::string& description);

// A family's subcommands. `run` is set by the subcommand's callback to the
// work to do once the command line is parsed; it returns the exit status.
struct Command {
    CLI::App& root;
    Options& options;
    std::function<int()>& run;
};
using Setup = void (*)(Command&);

struct Registrar {
    Registrar(const char* name, Setup setup);
};

std::vector<std::pair<const char*, Setup>>& registry();

// Adds an example line to a subcommand's help and to the main help.
void example(CLI::App* sub, const std::string& command_line, const std::string& what);
const std::vector<std::string>& examples();

}  // namespace vzi

#define VZI_CONCAT2(a, b) a##b
#define VZI_CONCAT(a, b) VZI_CONCAT2(a, b)
#define VZI_COMMAND(name, setup) static const ::vzi::Registrar VZI_CONCAT(vzi_registrar_, __LINE__)(name, setup)
