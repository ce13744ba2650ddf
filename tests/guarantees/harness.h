// Calls an export with the arguments a row gives. In the null-argument
// check each pointer parameter in turn is made null, the call runs in a
// child process, and its result and the memory it may write are compared
// with what the null-pointer rule allows. In the plain mode the call runs
// once with every argument as given (the allocation check counts it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "vzdecode.h"

namespace vzg {

// What a null pointer must give: a result (unless the function has none),
// per parameter where that differs, and the parameters a null may still
// write to (where a comment names an outcome such as the empty text).
// Parameters are counted from 1.
struct Expect {
    bool has_result = true;
    int64_t result = 0;
    std::array<std::pair<int, int64_t>, 4> at_param{};
    int overrides = 0;
    uint32_t writable = 0;  // bit per parameter index

    Expect& at(int param, int64_t r) {
        at_param[static_cast<size_t>(overrides++)] = {param, r};
        return *this;
    }
    Expect& may_write(int param) {
        writable |= 1u << param;
        return *this;
    }
    int64_t for_param(int param) const {
        for (int i = 0; i < overrides; ++i)
            if (at_param[static_cast<size_t>(i)].first == param) return at_param[static_cast<size_t>(i)].second;
        return result;
    }
};

// A result-code function: DECOD_ERR_NULL_POINTER unless it names its own code.
inline Expect code(uint32_t c = DECOD_ERR_NULL_POINTER) { return Expect{true, c, {}, 0, 0}; }
// A function that returns a character count: -1.
inline Expect count(int r = -1) { return Expect{true, r, {}, 0, 0}; }
// A value getter: 0.
inline Expect value(int64_t v = 0) { return Expect{true, v, {}, 0, 0}; }
// A function without a result: it only must not crash nor write.
inline Expect none() { return Expect{false, 0, {}, 0, 0}; }

class Harness {
public:
    enum class Mode { Names, NullProbes, Call };
    // Runs `before` and `after` around each plain call (the allocation count).
    using Hook = void (*)(const char* name, bool after);

    explicit Harness(Mode mode, Hook hook = nullptr) : mode_(mode), hook_(hook) { reset(); }

    // ---- argument makers, evaluated for each row before its call --------
    // An output of n elements in the canary-filled area.
    template <class T>
    T* out(size_t n = 1) {
        return reinterpret_cast<T*>(slot(n * sizeof(T)));
    }
    // An output of an opaque type: one slot of the area.
    template <class T>
    T* area() {
        return static_cast<T*>(static_cast<void*>(slot(kSlot)));
    }
    // An output that the call also reads: starts as the given value.
    template <class T>
    T* inout(const T& v) {
        T* p = out<T>();
        std::memcpy(static_cast<void*>(p), &v, sizeof(T));
        return p;
    }
    // Text the call writes.
    char* text() { return out<char>(kTextSize); }
    // Text the call reads and may write (the date and time parsers).
    char* writable(const char* s) {
        char* p = out<char>(std::strlen(s) + 1);
        std::memcpy(p, s, std::strlen(s) + 1);
        return p;
    }
    // Read-only bytes, an exact-size copy.
    const uint8_t* bytes(const std::vector<uint8_t>& b) {
        inputs_.emplace_back(b);
        if (inputs_.back().empty()) inputs_.back().push_back(0);
        return inputs_.back().data();
    }
    // Read-only bytes seen as a record of the library's types.
    template <class T>
    const T* as(const std::vector<uint8_t>& b) {
        size_ = static_cast<uint32_t>(b.size());
        return static_cast<const T*>(static_cast<const void*>(bytes(b)));
    }
    // Read-only characters, not necessarily terminated.
    const char* chars(const std::vector<uint8_t>& b) { return reinterpret_cast<const char*>(bytes(b)); }
    // A zero-filled read-only block of n bytes.
    template <class T = void>
    const T* block(size_t n = 4096, uint8_t fill = 0) {
        return static_cast<const T*>(static_cast<const void*>(bytes(std::vector<uint8_t>(n, fill))));
    }
    // A response buffer; length() is its size.
    const ResponseBuffer* response(const std::vector<uint8_t>& b) {
        length_ = static_cast<uint32_t>(b.size());
        return reinterpret_cast<const ResponseBuffer*>(bytes(b));
    }
    // The length of the row's response buffer. Read when the call is made,
    // as the order in which a row's arguments are made is not fixed.
    struct Length {
        const Harness* h;
        operator uint32_t() const { return h->length_; }
    };
    Length length() const { return Length{this}; }
    // The size of the row's last record made by as(), read as length() is.
    struct Size {
        const Harness* h;
        operator uint32_t() const { return h->size_; }
    };
    Size size() const { return Size{this}; }

    static constexpr uint32_t kTextSize = 256;

    // ---- a row ------------------------------------------------------------
    template <class R, class... A, class... V>
    void run(const char* name, R (*f)(A...) noexcept, Expect e, V... v) {
        static_assert(sizeof...(A) == sizeof...(V), "one argument per parameter");
        names_.push_back(name);
        const std::tuple<A...> args{static_cast<A>(v)...};
        if (mode_ == Mode::Call) {
            if (hook_) hook_(name, false);
            std::apply(f, args);
            if (hook_) hook_(name, true);
        } else if (mode_ == Mode::NullProbes) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                (probe<I>(name, f, e, args), ...);
            }(std::index_sequence_for<A...>{});
        }
        reset();
    }

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& failures() const { return failures_; }
    size_t probes() const { return probes_; }

private:
    static constexpr size_t kArena = 1 << 16;
    static constexpr size_t kSlot = 1024;
    static constexpr uint8_t kCanary = 0x5A;

    uint8_t* slot(size_t n) {
        const size_t slots = (n + kSlot - 1) / kSlot;
        if (used_ + slots > kArena / kSlot) __builtin_trap();
        uint8_t* p = arena_.data() + used_ * kSlot;
        used_ += slots == 0 ? 1 : slots;
        return p;
    }
    void reset() {
        arena_.fill(kCanary);
        used_ = 0;
        inputs_.clear();
    }

    template <class R>
    static int64_t as_number(R r) {
        if constexpr (std::is_pointer_v<R>)
            return r == nullptr ? 0 : 1;
        else
            return static_cast<int64_t>(r);
    }

    struct Outcome {
        int64_t result;
        int32_t written;  // offset of the first changed byte, or -1
    };

    template <size_t I, class R, class... A>
    void probe(const char* name, R (*f)(A...) noexcept, const Expect& e, const std::tuple<A...>& args) {
        using P = std::tuple_element_t<I, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<P>) {
            ++probes_;
            std::tuple<A...> a = args;
            std::get<I>(a) = nullptr;
            // The slots a null may still write: those of the parameters the
            // row names.
            std::vector<std::pair<size_t, size_t>> free_ranges;
            [&]<size_t... J>(std::index_sequence<J...>) {
                (allow<J>(e, a, free_ranges), ...);
            }(std::index_sequence_for<A...>{});
            Outcome o{};
            std::string crash;
            if (!in_child(
                    [&] {
                        int64_t r = 0;
                        if constexpr (std::is_void_v<R>)
                            std::apply(f, a);
                        else
                            r = as_number(std::apply(f, a));
                        return Outcome{r, first_change(free_ranges)};
                    },
                    o, crash)) {
                failures_.push_back(std::string(name) + ": parameter " + std::to_string(I + 1) + " null: " + crash);
                return;
            }
            if (e.has_result && o.result != e.for_param(static_cast<int>(I) + 1))
                failures_.push_back(std::string(name) + ": parameter " + std::to_string(I + 1) +
                                    " null: result " + hex(o.result) + ", expected " +
                                    hex(e.for_param(static_cast<int>(I) + 1)));
            if (o.written >= 0)
                failures_.push_back(std::string(name) + ": parameter " + std::to_string(I + 1) +
                                    " null: wrote at output byte " + std::to_string(o.written));
        }
    }

    template <size_t J, class... A>
    void allow(const Expect& e, const std::tuple<A...>& a, std::vector<std::pair<size_t, size_t>>& ranges) const {
        using P = std::tuple_element_t<J, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<P>) {
            if (!(e.writable & (1u << (J + 1))) || std::get<J>(a) == nullptr) return;
            const auto* p = reinterpret_cast<const uint8_t*>(std::get<J>(a));
            if (p < arena_.data() || p >= arena_.data() + kArena) return;
            const size_t first = static_cast<size_t>(p - arena_.data()) / kSlot * kSlot;
            ranges.emplace_back(first, first + kSlot);
        }
    }

    int32_t first_change(const std::vector<std::pair<size_t, size_t>>& free_ranges) const;
    template <class Call>
    bool in_child(Call call, Outcome& o, std::string& crash);
    bool wait_child(int pid, int fd, Outcome& o, std::string& crash);
    static std::string hex(int64_t v);

    Mode mode_;
    Hook hook_;
    alignas(64) std::array<uint8_t, kArena> arena_{};
    std::array<uint8_t, kArena> snapshot_{};
    size_t used_ = 0;
    uint32_t length_ = 0;
    uint32_t size_ = 0;
    std::deque<std::vector<uint8_t>> inputs_;
    std::vector<std::string> names_;
    std::vector<std::string> failures_;
    size_t probes_ = 0;
};

// Every export, one row each, with valid arguments.
void export_rows(Harness& h);

}  // namespace vzg

#include "harness_child.h"
