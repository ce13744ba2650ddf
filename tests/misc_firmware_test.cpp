// Flash image types and checks, LED and LCD texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "misc_records.h"
#include "vzdecode.h"

namespace {

// Checks the texts and result codes the decoder gives for flash images, LEDs and the LCD mode.
// Tables pair raw codes with expected results, and codes without a name sit beside named ones so
// that a shifted lookup shows up. The LED functions write into a caller's buffer, so small helpers
// pre-fill one with "junk" and return what is left in it. That separates text left alone ("junk")
// from text emptied because it did not fit. The flash type and LCD mode names come back as plain
// strings and need no buffer.
TEST(FlashImage, TypeNames) {
    struct Case {
        uint8_t type;
        const char* text;
    };
    const Case cases[] = {
        {0, "Unknown"},  {1, "Manufacturing"}, {3, "Redboot ROM"},          {16, "conf_init"},
        {26, "reserve"}, {27, "Unknown"},      {127, "Unknown"},            {0x80, "Zoning Exp Firmware"},
        {0x81, "Unknown"}, {255, "Unknown"},
    };
    // The cast makes a failure print the code as a number; a uint8_t would be streamed as a
    // character.
    for (const Case& c : cases) EXPECT_STREQ(decod_getStringFlashImageType(c.type), c.text) << int(c.type);
}

// Acceptance depends on type, model and variant together. Type 3 on model 12 passes with variant 2
// but gives the variant error with 1, while on model 11 the same variant 2 gives the type error.
TEST(FlashImage, Check) {
    struct Case {
        uint32_t type;
        uint16_t model;
        uint8_t variant;
        uint32_t rc;
    };
    constexpr uint32_t kType = DECOD_ERR_FLASH_IMAGE_TYPE, kVariant = DECOD_ERR_FLASH_IMAGE_VARIANT;
    // 0x104 has the low byte 4, an accepted type, so a check that cut the type to eight bits would
    // wrongly return DECOD_OK.
    const Case cases[] = {
        {4, 12, 0, DECOD_OK},  {5, 0, 0, DECOD_OK},      {7, 12, 9, DECOD_OK},     {8, 0, 0, kType},
        {3, 12, 2, DECOD_OK},  {3, 12, 1, kVariant},     {3, 11, 2, kType},        {0x80, 0, 0, DECOD_OK},
        {0x81, 11, 0, DECOD_OK}, {0x81, 12, 0, kType},   {0x80, 12, 2, kType},     {1, 0, 0, kType},
        {1, 12, 2, kType},     {0, 0, 0, kType},         {0x104, 0, 0, kType},  // the whole u32 type is read
    };
    for (const Case& c : cases) {
        const vzt::HeapCopy h(vzt::flash_header(c.type, c.model, c.variant).bytes());
        EXPECT_EQ(decod_getStatusFlashImageType(h.as<FlashImageHeader>()), c.rc)
            << "type " << c.type << " model " << c.model << " variant " << int(c.variant);
    }
    EXPECT_EQ(decod_getStatusFlashImageType(nullptr), DECOD_ERR_NULL_POINTER);
}

// The size must stay within the 64-byte array, since the decoder is told it may write that much.
// The helper expects DECOD_OK, so null-pointer cases call the decoder directly.
std::string led_id(uint8_t id, uint32_t size = 64) {
    char t[64] = "junk";
    EXPECT_EQ(decod_LedIDToStr(t, size, id), DECOD_OK);
    return t;
}

std::string led_state(uint8_t state, uint32_t size = 64) {
    char t[64] = "junk";
    EXPECT_EQ(decod_LedStatusToStr(t, size, state), DECOD_OK);
    return t;
}

TEST(Leds, IdentitiesAndStates) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    const Case ids[] = {
        {2, "FB1FAN1 LED info:"}, {3, "FB1FAN2 LED info:"},  {12, "RAID STS LED info:"},
        {16, "SYSTEM LED info:"}, {17, "GLOBE SATA LED info:"}, {21, "ETH3 LED info:"},
        {23, "HEARTBEAT LED info:"},
        {0, "No info for the specified led: 0"}, {4, "No info for the specified led: 4"},
        {20, "No info for the specified led: 20"}, {255, "No info for the specified led: 255"},
    };
    for (const Case& c : ids) EXPECT_EQ(led_id(c.code), c.text) << int(c.code);
    // State codes are matched as whole values, not as a mask: 3 is not green plus red but an
    // unknown state.
    const Case states[] = {
        {1, "led status=green"},       {2, "led status=red"},         {4, "led status=amber"},
        {8, "led status=green-blink"}, {16, "led status=red-blink"},  {32, "led status=amber-blink"},
        {128, "led status=off"},       {0, "led status unknown: 0"},  {3, "led status unknown: 3"},
        {255, "led status unknown: 255"},
    };
    for (const Case& c : states) EXPECT_EQ(led_state(c.code), c.text) << int(c.code);
}

TEST(Leds, TextSizes) {
    // "SYSTEM LED info:" is 16 characters: 17 bytes fit, 16 leave the empty text.
    EXPECT_EQ(led_id(16, 17), "SYSTEM LED info:");
    EXPECT_EQ(led_id(16, 16), "");
    // The number counts towards the length: 31 characters of text plus "20" make 33, so 34 bytes
    // are needed with the terminator.
    EXPECT_EQ(led_id(20, 34), "No info for the specified led: 20");
    EXPECT_EQ(led_id(20, 33), "");
    EXPECT_EQ(led_state(3, 22), "led status unknown: 3");
    EXPECT_EQ(led_state(3, 21), "");
    // Size 0 leaves the text alone; a null text is refused.
    EXPECT_EQ(led_id(16, 0), "junk");
    EXPECT_EQ(led_state(1, 0), "junk");
    EXPECT_EQ(decod_LedIDToStr(nullptr, 64, 16), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_LedStatusToStr(nullptr, 64, 1), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_LedDescrToStr(nullptr, 64, 16, 1), DECOD_ERR_NULL_POINTER);
}

// The defaults select LED 16, the one these tests expect causes for, and the whole array; a
// smaller size exercises truncation.
std::string causes(uint16_t bits, uint8_t led = 16, uint32_t size = 256) {
    char t[256] = "junk";
    EXPECT_EQ(decod_LedDescrToStr(t, size, led, bits), DECOD_OK);
    return t;
}

TEST(Leds, SystemErrorCauses) {
    const std::string head = "SYSYEM ERROR CAUSE:\n";
    struct Case {
        uint16_t bits;
        std::string text;
    };
    // Named causes follow in ascending bit order, each led by a tab. Any unnamed bit adds one
    // final item showing the entire mask, not just the leftover bits: 0x0041 ends in "unknown:65",
    // although only 64 has no name.
    const Case cases[] = {
        {0x0001, head + "\tController Temperatur Abnormal"},
        {0x0003, head + "\tController Temperatur Abnormal\tHDD Temperatur Abnormal"},
        {0x0041, head + "\tController Temperatur Abnormal\tunknown:65"},
        {0x0020, head + "\tPromiscuous Error"},
        {0x003F, head + "\tController Temperatur Abnormal\tHDD Temperatur Abnormal\tVoltage Abnormal"
                        "\tFan Abnormal\tLD Status Abnormal\tPromiscuous Error"},  // every named bit, no unknown item
        {0x003C, head + "\tVoltage Abnormal\tFan Abnormal\tLD Status Abnormal\tPromiscuous Error"},
        {0x8000, head + "\tunknown:32768"},
        {0xFFFF, head + "\tController Temperatur Abnormal\tHDD Temperatur Abnormal\tVoltage Abnormal"
                        "\tFan Abnormal\tLD Status Abnormal\tPromiscuous Error\tunknown:65535"},
    };
    for (const Case& c : cases) EXPECT_EQ(causes(c.bits), c.text) << std::hex << c.bits;
    // Another LED, or no cause, leaves the text as it was.
    EXPECT_EQ(causes(0x0003, 12), "junk");
    // With no bit set not even the heading is written.
    EXPECT_EQ(causes(0, 16), "junk");
    EXPECT_EQ(causes(0x0003, 16, 0), "junk");
}

TEST(Leds, CauseListIsNeverCut) {
    // Heading and three items; one byte less leaves the empty text, not the
    // heading with the items that happened to fit.
    const std::string full = causes(0x0044);
    ASSERT_EQ(full, "SYSYEM ERROR CAUSE:\n\tVoltage Abnormal\tunknown:68");
    // The text is 20 characters of heading, 17 for the voltage item and 11 for the unknown one, 48
    // in all, so the exact fit is 49 bytes.
    const auto size = static_cast<uint32_t>(full.size() + 1);
    EXPECT_EQ(causes(0x0044, 16, size), full);
    EXPECT_EQ(causes(0x0044, 16, size - 1), "");
    // Room for the heading but not the first item: a later, shorter item
    // that would fit alone is not left behind.
    EXPECT_EQ(causes(0x0011, 16, 40), "");
    // The heading and terminator take 21 of the 25 bytes, yet the heading alone must not remain.
    EXPECT_EQ(causes(0x0003, 16, 25), "");
}

// Code 2 lies between named modes but has no name itself, so it gives the same "N/A" as codes
// outside the range.
TEST(Lcd, Modes) {
    EXPECT_STREQ(decod_getStringLCDMode(1), "ReadOnly");
    EXPECT_STREQ(decod_getStringLCDMode(2), "N/A");
    EXPECT_STREQ(decod_getStringLCDMode(3), "ReadWrite");
    EXPECT_STREQ(decod_getStringLCDMode(4), "Disabled");
    EXPECT_STREQ(decod_getStringLCDMode(0), "N/A");
    EXPECT_STREQ(decod_getStringLCDMode(5), "N/A");
}

}  // namespace
