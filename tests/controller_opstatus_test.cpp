// The status vocabulary shared by every status text: one word per code.
#include <gtest/gtest.h>

#include <cstring>

#include "vzdecode.h"

namespace {

TEST(OpStatusVocabulary, FoundAndUnknown) {
    struct Case {
        uint16_t code;
        const char* text;
    };
    const Case cases[] = {{0, "Unknown"},  {0x11, "Completed"},       {0x8000, "Dead"},
                          {0x809A, "Shutdown"}, {0xFFFF, "Unknown"},  {0x8008, "Not usable"},
                          {0x12, "Unknown"},  {0x7FFF, "Unknown"},    {0x800F, "Unknown"},
                          {0x8031, "Unknown"}, {0x809B, "Unknown"},   {0x8036, "Redundancy Checking"}};
    for (const Case& c : cases) EXPECT_STREQ(decod_getStringOpStatus(c.code), c.text) << std::hex << c.code;
}

// Every 16-bit code has a word; all but the 48 codes with a word of their
// own (0 and 0xFFFF read "Unknown" too) fall back to "Unknown".
TEST(OpStatusVocabulary, EveryCodeHasAWord) {
    int own_words = 0;
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        const char* text = decod_getStringOpStatus(static_cast<uint16_t>(c));
        ASSERT_NE(text, nullptr) << c;
        if (std::strcmp(text, "Unknown") != 0) ++own_words;
    }
    EXPECT_EQ(own_words, 48);
}

}  // namespace
