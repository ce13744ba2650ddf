// The keyword parsers of the controller settings and the background-activity
// rate texts.
#include <gtest/gtest.h>

#include "vzdecode.h"

namespace {

using Parser = uint32_t (*)(const char*, uint8_t*);

// Runs each keyword parser over words it must accept and words it must refuse, then checks the
// rate limits and the rate words. expect_parses drives all four parsers through the shared Parser
// signature, and the round trip feeds each parsed value to the matching text function. Parsers
// report through the return code and write the value separately, since 0 is a valid value for some
// settings.
struct Accepted {
    const char* keyword;
    uint8_t value;
};

// Whole words in any ASCII letter case; refusals leave the out-value alone.
void expect_parses(Parser parse, std::initializer_list<Accepted> accepted,
                   std::initializer_list<const char*> refused, uint32_t refusal) {
    for (const Accepted& a : accepted) {
        // 0xEE is no accepted value of any parser, so a write, or the lack of one, can be seen.
        uint8_t v = 0xEE;
        EXPECT_EQ(parse(a.keyword, &v), DECOD_OK) << a.keyword;
        EXPECT_EQ(v, a.value) << a.keyword;
    }
    for (const char* k : refused) {
        uint8_t v = 0xEE;
        EXPECT_EQ(parse(k, &v), refusal) << k;
        EXPECT_EQ(v, 0xEE) << k;
    }
}

// This parser has a refusal code of its own. Neither prefixes, longer words, trailing spaces nor
// the number itself are taken.
TEST(CtrlKeywords, DebugLevel) {
    expect_parses(decod_getControllerDebugLevel,
                  {{"Debug", 1}, {"info", 2}, {"WARNING", 3}, {"Error", 4}, {"fAtAl", 5}, {"silent", 6}},
                  {"Unknown", "Debu", "Debugs", "Silent ", "", "6"}, DECOD_ERR_INVALID_DEBUG_LEVEL);
}

// The value is a rate, not an index: Low, Medium and High store 25, 50 and 75.
TEST(CtrlKeywords, BgaRate) {
    expect_parses(decod_getBgaRate, {{"Low", 25}, {"LOW", 25}, {"low", 25}, {"medium", 50}, {"High", 75}},
                  {"Med", "Lo", "Highest", "", "50"}, DECOD_ERR_INVALID_KEYWORD);
}

TEST(CtrlKeywords, CoercionMethod) {
    expect_parses(decod_getCtrlCoercionMethod,
                  {{"GBTruncate", 0}, {"10gbtruncate", 1}, {"GRPROUNDING", 2}, {"TableRounding", 3}},
                  {"GB", "Truncate", "10GB", "Unknown", ""}, DECOD_ERR_INVALID_KEYWORD);
}

TEST(CtrlKeywords, MigrationStorage) {
    // "Automatic" is shown for code 2 but is not an input.
    expect_parses(decod_getMigrationStorage, {{"DDF", 0}, {"nvram", 1}}, {"Automatic", "NV", ""},
                  DECOD_ERR_INVALID_KEYWORD);
    EXPECT_STREQ(decod_getStringMigrationStorage(2), "Automatic");
}

// A parsed value reads back as the word it was parsed from.
TEST(CtrlKeywords, ReadBackAsTheSameWord) {
    // The words use the exact letter case of the display texts, because reading back compares case
    // as well.
    struct RoundTrip {
        Parser parse;
        const char* (*text)(uint8_t);
        std::initializer_list<const char*> words;
    };
    const RoundTrip trips[] = {
        {decod_getControllerDebugLevel, decod_getStringControllerDebugLevel,
         {"Debug", "Info", "Warning", "Error", "Fatal", "Silent"}},
        {decod_getBgaRate, decod_getStringBgaRate, {"Low", "Medium", "High"}},
        {decod_getCtrlCoercionMethod, decod_getStringCtrlCoercionMethod,
         {"GBTruncate", "10GBTruncate", "GrpRounding", "TableRounding"}},
        {decod_getMigrationStorage, decod_getStringMigrationStorage, {"DDF", "NVRAM"}},
    };
    for (const RoundTrip& t : trips)
        for (const char* w : t.words) {
            uint8_t v = 0;
            ASSERT_EQ(t.parse(w, &v), DECOD_OK) << w;
            // Rates come back through ranges: 50 reads "Medium" because it lies in 31 to 70.
            EXPECT_STREQ(t.text(v), w);
        }
}

// The rate is checked at its full 32 bits: 256 + 50 would pass as 50 if cut to a byte.
TEST(CtrlBgaRate, Validate) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, DECOD_ERR_INVALID_BGA_RATE},
                                                   {1, DECOD_OK},
                                                   {100, DECOD_OK},
                                                   {101, DECOD_ERR_INVALID_BGA_RATE},
                                                   {256 + 50, DECOD_ERR_INVALID_BGA_RATE},
                                                   {0xFFFFFFFFu, DECOD_ERR_INVALID_BGA_RATE}};
    for (auto [rate, rc] : cases) EXPECT_EQ(decod_validateBgaRate(rate), rc) << rate;
}

// Tries both sides of each range edge. A rate of 0 reads "Low" although validation refuses it.
TEST(CtrlBgaRate, Words) {
    const std::pair<uint8_t, const char*> cases[] = {{0, "Low"},     {30, "Low"},   {31, "Medium"},
                                                     {70, "Medium"}, {71, "High"},  {100, "High"},
                                                     {101, "Unknown"}, {255, "Unknown"}};
    // Converted to int because a uint8_t would be printed as a character.
    for (auto [rate, text] : cases) EXPECT_STREQ(decod_getStringBgaRate(rate), text) << int{rate};
}

}  // namespace
