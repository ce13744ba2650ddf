// The inspector's JSON: a small value for one field or one list item, and
// the writer that puts values into the document as it streams out. A value
// holds one item at most, never a listing: the document itself is never held
// in memory (Output writes it as the records are decoded).
//
// The layout is the documents' own: two spaces per level, `"key": value`,
// empty lists and objects as [] and {}, members in the order they were
// first set. Texts are escaped as JSON requires: the quote, the backslash
// and the control characters (\b \f \n \r \t, the rest as \u00xx), every
// other byte as it is; a byte sequence that is no UTF-8 stands as U+FFFD,
// one for each longest start of a sequence that cannot go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vzi {

struct Field;
struct Member;

// The name of a member: held in place up to 39 bytes (every name the views
// use), on the heap beyond.
class Key {
public:
    Key(std::string_view k);
    Key(const Key& k) : Key(std::string_view(k)) {}
    Key(Key&& k) noexcept;
    Key& operator=(const Key& k);
    Key& operator=(Key&& k) noexcept;
    ~Key();
    operator std::string_view() const { return n_ == kLong ? std::string_view(long_) : std::string_view(short_, n_); }
    bool operator==(std::string_view k) const {
        if (n_ != kLong) return n_ == k.size() && std::char_traits<char>::compare(short_, k.data(), n_) == 0;
        return std::string_view(long_) == k;
    }

private:
    static constexpr uint8_t kLong = 0xFF;
    union {
        char short_[39];
        std::string long_;
    };
    uint8_t n_;
};

class json {
public:
    enum class Kind : uint8_t { null, boolean, negative, unsigned_number, number, string, array, object };

    json() noexcept {}
    json(std::nullptr_t) noexcept {}
    json(bool v) noexcept : kind_(Kind::boolean) { b_ = v; }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    json(T v) noexcept {
        if constexpr (std::is_signed_v<T>) {
            if (v < 0) {
                kind_ = Kind::negative;
                i_ = v;
                return;
            }
        }
        kind_ = Kind::unsigned_number;
        u_ = static_cast<uint64_t>(v);
    }
    json(double v) noexcept : kind_(Kind::number) { d_ = v; }
    json(const char* s) : json(std::string_view(s)) {}
    json(std::string s) : kind_(Kind::string) { new (&s_) std::string(std::move(s)); }
    json(std::string_view s) : kind_(Kind::string) { new (&s_) std::string(s); }
    json(std::initializer_list<Field> fields);
    // A list of numbers or texts.
    template <class T>
    json(const std::vector<T>& list) : json(Kind::array) {
        a_.reserve(list.size());
        for (const T& e : list) a_.emplace_back(e);
    }

    json(const json& v);
    json(json&& v) noexcept;
    json& operator=(const json& v);
    json& operator=(json&& v) noexcept;
    ~json() {
        if (kind_ >= Kind::string) destroy();
    }

    static json array() { return json(Kind::array); }
    static json object() { return json(Kind::object); }

    Kind kind() const { return kind_; }
    bool is_string() const { return kind_ == Kind::string; }
    bool is_null() const { return kind_ == Kind::null; }
    // The text of a string value.
    const std::string& text() const { return s_; }

    // The member under `key`, added (null) when there is none; a null value
    // becomes an object first.
    json& operator[](std::string_view key);
    // The member under `key`, null when there is none.
    const json& operator[](std::string_view key) const;
    // Adds an entry to a list; a null value becomes a list first.
    void push_back(json v);
    // Entries of a list, members of an object; 0 for null, 1 for the others.
    size_t size() const;
    // No entries, no members, or null.
    bool empty() const { return size() == 0; }
    // Members of an object, entries of a list (nothing for other values).
    const std::vector<Member>& items() const;
    const std::vector<json>& entries() const;
    std::vector<json>::const_iterator begin() const { return entries().begin(); }
    std::vector<json>::const_iterator end() const { return entries().end(); }
    // The value read back as a number or a text (the number 0, the empty
    // text, when it is of another kind).
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return kind_ == Kind::string ? s_ : std::string();
        } else {
            static_assert(std::is_integral_v<T>);
            if (kind_ == Kind::negative) return static_cast<T>(i_);
            if (kind_ == Kind::unsigned_number) return static_cast<T>(u_);
            return T{};
        }
    }

    bool boolean() const { return b_; }
    int64_t negative() const { return i_; }
    uint64_t unsigned_number() const { return u_; }
    double number() const { return d_; }

private:
    explicit json(Kind k);
    void destroy() noexcept;
    void take(json&& v) noexcept;
    Kind kind_ = Kind::null;
    union {
        bool b_;
        int64_t i_;
        uint64_t u_ = 0;
        double d_;
        std::string s_;
        std::vector<json> a_;
        std::vector<Member> o_;
    };
};

// A member of an object.
struct Member {
    Key key;
    json value;
};

// A member as written in an object's braces: {{"key", value}, ...}. The key
// is read while the object is built, within the expression that names it;
// the value is moved into the object.
struct Field {
    Field(std::string_view k, json v) : key(k), value(std::move(v)) {}
    std::string_view key;
    mutable json value;
};

// ---- the writer -------------------------------------------------------------

// The UTF-8 sequence at p[0..left) as a decoder reads it: n > 0 for a whole
// sequence of n bytes (shortest form, no surrogate, at most U+10FFFF);
// otherwise -k, the k bytes that began a sequence before a byte that cannot
// go on (or the text's end), which stand for one U+FFFD (k >= 1).
ptrdiff_t utf8_step(const unsigned char* p, size_t left);
// Appends a text as a JSON string, quoted and escaped.
void append_json_string(std::string& out, std::string_view s);
// Appends a value whose lines after the first are indented by `indent`
// spaces: the value at that depth of the document.
void append_json(std::string& out, const json& v, size_t indent);
// A value on its own, at the outermost depth.
std::string json_text(const json& v);

}  // namespace vzi
