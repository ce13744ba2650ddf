// JSON values for one field or item, and their writing into the document.
#include "json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vzi {

Key::Key(std::string_view k) {
    if (k.size() < sizeof short_) {
        std::copy(k.begin(), k.end(), short_);
        n_ = static_cast<uint8_t>(k.size());
    } else {
        new (&long_) std::string(k);
        n_ = kLong;
    }
}

Key::Key(Key&& k) noexcept {
    if (k.n_ == kLong) new (&long_) std::string(std::move(k.long_));
    else std::copy(k.short_, k.short_ + k.n_, short_);
    n_ = k.n_;
}

Key& Key::operator=(const Key& k) {
    if (this != &k) {
        this->~Key();
        new (this) Key(k);
    }
    return *this;
}

Key& Key::operator=(Key&& k) noexcept {
    if (this != &k) {
        this->~Key();
        new (this) Key(std::move(k));
    }
    return *this;
}

Key::~Key() {
    if (n_ == kLong) long_.~basic_string();
}

json::json(Kind k) : kind_(k) {
    if (k == Kind::array) new (&a_) std::vector<json>();
    else if (k == Kind::object) new (&o_) std::vector<Member>();
}

// Members in the order they are given; a name given twice keeps its first value.
json::json(std::initializer_list<Field> fields) : json(Kind::object) {
    o_.reserve(fields.size());
    for (const Field& f : fields) {
        bool given = false;
        for (const Member& m : o_) given = given || m.key == f.key;
        if (!given) o_.push_back({Key(f.key), std::move(f.value)});
    }
}

void json::destroy() noexcept {
    if (kind_ == Kind::string) s_.~basic_string();
    else if (kind_ == Kind::array) a_.~vector();
    else if (kind_ == Kind::object) o_.~vector();
    kind_ = Kind::null;
    u_ = 0;
}

// Takes v's value, v left null (this one null before).
void json::take(json&& v) noexcept {
    kind_ = v.kind_;
    switch (v.kind_) {
        case Kind::string: new (&s_) std::string(std::move(v.s_)); break;
        case Kind::array: new (&a_) std::vector<json>(std::move(v.a_)); break;
        case Kind::object: new (&o_) std::vector<Member>(std::move(v.o_)); break;
        default: u_ = v.u_; return;
    }
    v.destroy();
}

json::json(const json& v) : kind_(v.kind_) {
    switch (v.kind_) {
        case Kind::string: new (&s_) std::string(v.s_); break;
        case Kind::array: new (&a_) std::vector<json>(v.a_); break;
        case Kind::object: new (&o_) std::vector<Member>(v.o_); break;
        default: u_ = v.u_;
    }
}

json::json(json&& v) noexcept { take(std::move(v)); }

json& json::operator=(const json& v) {
    if (this != &v) {
        json copy(v);
        destroy();
        take(std::move(copy));
    }
    return *this;
}

json& json::operator=(json&& v) noexcept {
    if (this != &v) {
        destroy();
        take(std::move(v));
    }
    return *this;
}

json& json::operator[](std::string_view key) {
    if (kind_ != Kind::object) {
        destroy();
        new (this) json(Kind::object);
    }
    for (Member& m : o_)
        if (m.key == key) return m.value;
    // An object that grows member by member grows to many: room for 16 at
    // once, so its members are not moved again and again.
    if (o_.size() == o_.capacity()) o_.reserve(std::max<size_t>(16, 2 * o_.size()));
    o_.push_back({Key(key), json()});
    return o_.back().value;
}

const json& json::operator[](std::string_view key) const {
    static const json none;
    for (const Member& m : items())
        if (m.key == key) return m.value;
    return none;
}

void json::push_back(json v) {
    if (kind_ != Kind::array) {
        destroy();
        new (this) json(Kind::array);
    }
    a_.push_back(std::move(v));
}

size_t json::size() const {
    switch (kind_) {
        case Kind::null: return 0;
        case Kind::array: return a_.size();
        case Kind::object: return o_.size();
        default: return 1;
    }
}

const std::vector<Member>& json::items() const {
    static const std::vector<Member> none;
    return kind_ == Kind::object ? o_ : none;
}

const std::vector<json>& json::entries() const {
    static const std::vector<json> none;
    return kind_ == Kind::array ? a_ : none;
}

// The byte after a broken start (-k) is read again for itself.
ptrdiff_t utf8_step(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC) n = 3;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else return -1;
    for (size_t k = 1; k < n; ++k) {
        if (k >= left) return -static_cast<ptrdiff_t>(k);
        const unsigned char b = p[k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return -static_cast<ptrdiff_t>(k);
    }
    return static_cast<ptrdiff_t>(n);
}

namespace {

template <class T>
void append_number(std::string& out, T v) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, r.ptr);
}

// A number with a fraction: the shortest digits that read back as it, and
// ".0" after a whole number, so it reads back as a number with a fraction.
void append_double(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    const size_t from = out.size();
    fmt::format_to(std::back_inserter(out), "{}", v);
    if (out.find_first_of(".e", from) == std::string::npos) out += ".0";
}

}  // namespace

namespace {

// Per byte: 0 for a byte that stands as it is; 1 for one that a backslash
// and a letter replace; 2 for another control character (\u00xx); 3 for a
// byte of a multibyte sequence.
constexpr auto kEscapeClass = [] {
    struct Table {
        uint8_t at[256];
    } t{};
    for (int c = 0; c < 0x20; ++c) t.at[c] = 2;
    for (unsigned char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) t.at[c] = 1;
    for (int c = 0x80; c < 0x100; ++c) t.at[c] = 3;
    return t;
}();

// Whether the 8 bytes at p all stand as they are: none below 0x20, none
// from 0x80, no quote and no backslash (a test on the 8 bytes at once).
inline bool plain8(const unsigned char* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
    const uint64_t marks = ((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) |
                           ((backslash - kOnes) & ~backslash) | w;
    return (marks & kHighs) == 0;
}

}  // namespace

void append_json_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    // Most texts (every name) stand as they are: quoted in one step.
    size_t i = 0;
    while (i + 8 <= n && plain8(p + i)) i += 8;
    while (i < n && kEscapeClass.at[p[i]] == 0) ++i;
    if (i == n) {
        const size_t at = out.size();
        out.resize(at + n + 2);
        char* to = out.data() + at;
        to[0] = '"';
        std::memcpy(to + 1, s.data(), n);
        to[n + 1] = '"';
        return;
    }
    out += '"';
    size_t plain = 0;  // start of the bytes not yet appended
    while (i < n) {
        if (i + 8 <= n && plain8(p + i)) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        const uint8_t kind = kEscapeClass.at[c];
        if (kind == 0) {
            ++i;
            continue;
        }
        if (kind == 3) {
            const ptrdiff_t step = utf8_step(p + i, n - i);
            if (step > 0) {
                i += static_cast<size_t>(step);
                continue;
            }
            out.append(s.data() + plain, i - plain);
            out += "\xEF\xBF\xBD";
            i += static_cast<size_t>(-step);
            plain = i;
            continue;
        }
        out.append(s.data() + plain, i - plain);
        if (kind == 1) {
            const char e[2] = {'\\', c == '"'    ? '"'
                                      : c == '\\' ? '\\'
                                      : c == '\b'  ? 'b'
                                      : c == '\f'  ? 'f'
                                      : c == '\n'  ? 'n'
                                      : c == '\r'  ? 'r'
                                                   : 't'};
            out.append(e, sizeof e);
        } else {
            const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(u, sizeof u);
        }
        plain = ++i;
    }
    out.append(s.data() + plain, n - plain);
    out += '"';
}

namespace {

// The entries of a list or the members of an object between their
// brackets, each on a line of its own one level further in (put writes
// one); nothing between them when there are none.
template <class Entries, class Put>
void append_list(std::string& out, const Entries& entries, size_t indent, char open, char close, Put put) {
    out += open;
    bool first = true;
    for (const auto& e : entries) {
        out += first ? "\n" : ",\n";
        first = false;
        out.append(indent + 2, ' ');
        put(e);
    }
    if (!first) {
        out += '\n';
        out.append(indent, ' ');
    }
    out += close;
}

}  // namespace

void append_json(std::string& out, const json& v, size_t indent) {
    switch (v.kind()) {
        case json::Kind::null: out += "null"; return;
        case json::Kind::boolean: out += v.boolean() ? "true" : "false"; return;
        case json::Kind::negative: append_number(out, v.negative()); return;
        case json::Kind::unsigned_number: append_number(out, v.unsigned_number()); return;
        case json::Kind::number: append_double(out, v.number()); return;
        case json::Kind::string: append_json_string(out, v.text()); return;
        case json::Kind::array:
            append_list(out, v.entries(), indent, '[', ']', [&](const json& e) { append_json(out, e, indent + 2); });
            return;
        case json::Kind::object:
            append_list(out, v.items(), indent, '{', '}', [&](const Member& m) {
                append_json_string(out, m.key);
                out += ": ";
                append_json(out, m.value, indent + 2);
            });
            return;
    }
}

std::string json_text(const json& v) {
    std::string out;
    append_json(out, v, 0);
    return out;
}

}  // namespace vzi
