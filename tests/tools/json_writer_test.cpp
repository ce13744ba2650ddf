// The inspector's JSON writer against the JSON library its documents were
// first written with: the same bytes for texts of every kind of byte (UTF-8,
// sequences cut short or of the wrong form, control bytes), for numbers at
// their edges and for nested values at every depth of the document.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "json.h"

namespace {

using Library = nlohmann::ordered_json;

// The library's form of a value at a depth: its lines after the first
// indented by `indent` spaces, bytes that are no UTF-8 replaced.
std::string library_text(const Library& v, size_t indent) {
    const std::string s = v.dump(2, ' ', false, Library::error_handler_t::replace);
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '\n') out.append(indent, ' ');
    }
    return out;
}

std::string ours(const vzi::json& v, size_t indent = 0) {
    std::string out;
    vzi::append_json(out, v, indent);
    return out;
}

TEST(JsonWriter, TextsOfEveryKindOfByte) {
    const std::string cases[] = {
        "",
        "plain ASCII, a \"quote\" and a \\backslash/",
        std::string("\x00\x01\x07\x08\x09\x0A\x0B\x0C\x0D\x1B\x1F\x20\x7F", 13),
        "B\xFCro",                  // Latin-1
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xBE",  // two, three and four bytes
        "\xC3",                     // cut short at the end
        "\xE2\x82",                 // cut short at the end
        "\xE2\x82" "A",             // cut short before an ASCII byte
        "\xF0\x9F\x92",             // four bytes cut short
        "\xC0\xAF \xC1\xBF",        // overlong two-byte forms
        "\xE0\x80\xAF",             // overlong three-byte form
        "\xED\xA0\x80",             // a surrogate
        "\xF4\x90\x80\x80",         // past U+10FFFF
        "\xF5\x80 \xFF \xFE",       // bytes that never begin a sequence
        "\x80\xBF",                 // continuation bytes alone
        "\xC3\xC3\xA9",             // a lead byte before a whole sequence
        "0123456789abcdef\"0123456789abcdef\x01",  // past the eight-byte steps
    };
    for (const std::string& s : cases) {
        std::string out;
        vzi::append_json_string(out, s);
        EXPECT_EQ(out, Library(s).dump(-1, ' ', false, Library::error_handler_t::replace)) << s;
    }
}

TEST(JsonWriter, RandomTextsAsTheLibraryWritesThem) {
    std::mt19937 random(20270104);
    // Bytes drawn mostly from the ones where sequences begin, go on and break.
    const unsigned char pool[] = {'a', ' ', '"', '\\', 0x00, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                  0xC0, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int n = 0; n < 20000; ++n) {
        std::string s;
        const size_t length = random() % 24;
        for (size_t i = 0; i < length; ++i)
            s += static_cast<char>(random() % 3 == 0 ? random() % 256 : pool[random() % sizeof pool]);
        std::string out;
        vzi::append_json_string(out, s);
        ASSERT_EQ(out, Library(s).dump(-1, ' ', false, Library::error_handler_t::replace));
    }
}

TEST(JsonWriter, NumbersAtTheirEdges) {
    EXPECT_EQ(ours(vzi::json(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(ours(vzi::json(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
    EXPECT_EQ(ours(vzi::json(-1)), "-1");
    EXPECT_EQ(ours(vzi::json(uint8_t{255})), "255");
    for (const double d : {0.0, 5.0, 12.05, 3.3, 0.01, 1.5, 65535.99, 100.0, 0.1, 1234567.25})
        EXPECT_EQ(ours(vzi::json(d)), library_text(Library(d), 0)) << d;
}

TEST(JsonWriter, NestedValuesAtEveryDepth) {
    vzi::json ours_value = {{"id", 7},
                            {"name", "B\xFCro"},
                            {"none", nullptr},
                            {"yes", true},
                            {"empty_list", vzi::json::array()},
                            {"empty_object", vzi::json::object()},
                            {"result", {{"code", 0}, {"name", "DECOD_OK"}}}};
    vzi::json list = vzi::json::array();
    list.push_back(1);
    list.push_back(vzi::json({{"a", -2}}));
    list.push_back(nullptr);
    ours_value["list"] = list;
    ours_value["id"] = 8;  // set again: keeps its place
    Library theirs = {{"id", 7},
                      {"name", "B\xFCro"},
                      {"none", nullptr},
                      {"yes", true},
                      {"empty_list", Library::array()},
                      {"empty_object", Library::object()},
                      {"result", {{"code", 0}, {"name", "DECOD_OK"}}}};
    theirs["list"] = Library::array({1, Library({{"a", -2}}), nullptr});
    theirs["id"] = 8;
    for (const size_t indent : {0, 2, 4, 6, 8}) EXPECT_EQ(ours(ours_value, indent), library_text(theirs, indent));
}

}  // namespace
