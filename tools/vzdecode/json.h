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
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vzi {

struct Field;
struct Member;

class json {
public:
    enum class Kind : uint8_t { null, boolean, negative, unsigned_number, number, string, array, object };

    json() = default;
    json(std::nullptr_t) {}
    json(bool v) : kind_(Kind::boolean) { n_.b = v; }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    json(T v) {
        if constexpr (std::is_signed_v<T>) {
            if (v < 0) {
                kind_ = Kind::negative;
                n_.i = v;
                return;
            }
        }
        kind_ = Kind::unsigned_number;
        n_.u = static_cast<uint64_t>(v);
    }
    json(double v) : kind_(Kind::number) { n_.d = v; }
    json(const char* s) : kind_(Kind::string), s_(s) {}
    json(std::string s) : kind_(Kind::string), s_(std::move(s)) {}
    json(std::string_view s) : kind_(Kind::string), s_(s) {}
    json(std::initializer_list<Field> fields);
    // A list of numbers or texts.
    template <class T>
    json(const std::vector<T>& list) : kind_(Kind::array) {
        a_.reserve(list.size());
        for (const T& e : list) a_.emplace_back(e);
    }

    json(const json&);
    json(json&&) noexcept;
    json& operator=(const json&);
    json& operator=(json&&) noexcept;
    ~json();

    static json array() { return json(Kind::array); }
    static json object() { return json(Kind::object); }

    Kind kind() const { return kind_; }
    bool is_string() const { return kind_ == Kind::string; }
    bool is_null() const { return kind_ == Kind::null; }
    const std::string& text() const { return s_; }

    // The member under `key`, added (null) when there is none; a null value
    // becomes an object first.
    json& operator[](std::string_view key);
    // Adds an entry to a list; a null value becomes a list first.
    void push_back(json v);
    // Entries of a list, members of an object.
    size_t size() const;
    // No entries, no members, or null.
    bool empty() const { return size() == 0; }
    const std::vector<Member>& items() const { return o_; }
    const std::vector<json>& entries() const { return a_; }
    std::vector<json>::const_iterator begin() const { return a_.begin(); }
    std::vector<json>::const_iterator end() const { return a_.end(); }
    // The member under `key`, null when there is none.
    const json& operator[](std::string_view key) const;
    // The value read back as a number or a text (the number 0, the empty
    // text, when it is of another kind).
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return s_;
        } else {
            static_assert(std::is_integral_v<T>);
            if (kind_ == Kind::negative) return static_cast<T>(n_.i);
            if (kind_ == Kind::unsigned_number) return static_cast<T>(n_.u);
            return T{};
        }
    }

    bool boolean() const { return n_.b; }
    int64_t negative() const { return n_.i; }
    uint64_t unsigned_number() const { return n_.u; }
    double number() const { return n_.d; }

private:
    explicit json(Kind k) : kind_(k) {}
    Kind kind_ = Kind::null;
    union {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
    } n_{};
    std::string s_;
    std::vector<json> a_;
    std::vector<Member> o_;
};

// A member of an object.
struct Member {
    std::string key;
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

// Appends a text as a JSON string, quoted and escaped.
void append_json_string(std::string& out, std::string_view s);
// Appends a value whose lines after the first are indented by `indent`
// spaces: the value at that depth of the document.
void append_json(std::string& out, const json& v, size_t indent);
// A value on its own, at the outermost depth.
std::string json_text(const json& v);

}  // namespace vzi
