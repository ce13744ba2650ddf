// Addresses, identifiers, padded text fields and the user text checks.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vzdecode.h"

namespace {

using Bytes4 = std::array<uint8_t, 4>;
using Bytes6 = std::array<uint8_t, 6>;

// Texts shorter than 7 or longer than 15 characters are refused before a byte is written.
// Otherwise each field is stored as soon as it is read, so an error leaves the earlier bytes in
// place: "1.2.3.4444" stores 1, 2 and 3 and fails on the fourth.
TEST(IPv4Parse, Cases) {
    struct Case {
        const char* text;
        uint32_t code;
        Bytes4 bytes;  // 0xEE: not written
    };
    const Case cases[] = {
        {"1.2.3.4", DECOD_OK, {1, 2, 3, 4}},
        {"255.255.255.255", DECOD_OK, {255, 255, 255, 255}},
        {"10.0.0.1", DECOD_OK, {10, 0, 0, 1}},
        {"1.2.3.4.5", DECOD_OK, {1, 2, 3, 4}},    // after the fourth "." nothing is looked at
        {"01.2.3.4x", DECOD_OK, {1, 2, 3, 4}},    // a field is read up to its first non-digit
        {"0.0.0.0", DECOD_ERR_ZERO_ADDRESS, {0, 0, 0, 0}},
        {"0.0.0.1", DECOD_OK, {0, 0, 0, 1}},
        {"256.1.1.1", DECOD_ERR_INVALID_IP_ADDRESS, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"-1.1.1.1", DECOD_ERR_INVALID_IP_ADDRESS, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"1.2.3.4444", DECOD_ERR_INVALID_IP_ADDRESS, {1, 2, 3, 0xEE}},  // stored as read
        {"10.2.3.", DECOD_ERR_INVALID_IP_ADDRESS, {10, 2, 3, 0xEE}},
        {"10.2.3.x", DECOD_ERR_INVALID_IP_ADDRESS, {10, 2, 3, 0xEE}},
        {"10.2.3", DECOD_ERR_INVALID_IP_ADDRESS, {0xEE, 0xEE, 0xEE, 0xEE}},   // 6 characters
        {"1.2..34", DECOD_ERR_INVALID_IP_ADDRESS, {1, 2, 0xEE, 0xEE}},
        {"1.2.3.4 ", DECOD_OK, {1, 2, 3, 4}},
        {"100.200.100.2001", DECOD_ERR_INVALID_IP_ADDRESS, {0xEE, 0xEE, 0xEE, 0xEE}},  // 16
        {"100.200.100.200", DECOD_OK, {100, 200, 100, 200}},                          // 15
        {"1234567", DECOD_ERR_INVALID_IP_ADDRESS, {0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, so bytes left by one case cannot pass for the result of the
        // next.
        Bytes4 a;
        a.fill(0xEE);
        EXPECT_EQ(decod_retrieveIPAddress(c.text, 4, a.data()), c.code) << c.text;
        EXPECT_EQ(a, c.bytes) << c.text;
        // The check without an output must return the same code as the reading call for every text
        // in the table.
        EXPECT_EQ(decod_validateIPAddress(c.text, 4), c.code) << c.text;
    }
}

TEST(IPv4Parse, FamilyIsCheckedFirstAndTextIsKept) {
    Bytes4 a;
    a.fill(0xEE);
    EXPECT_EQ(decod_retrieveIPAddress("1.2.3.4", 6, a.data()), DECOD_ERR_UNSUPPORTED_FAMILY);
    // Null text with an unsupported family gives the family error, which shows the order of the
    // two checks.
    EXPECT_EQ(decod_retrieveIPAddress(nullptr, 6, a.data()), DECOD_ERR_UNSUPPORTED_FAMILY);
    EXPECT_EQ(decod_validateIPAddress("x", 0), DECOD_ERR_UNSUPPORTED_FAMILY);
    EXPECT_EQ(decod_validateIPAddress(nullptr, 4), DECOD_ERR_INVALID_IP_ADDRESS);
    EXPECT_EQ(a[0], 0xEE);
    // The text is a local array, not a literal, so a parser that wrote separators or terminators
    // into its input would be noticed.
    const char text[] = "10.0.0.1";
    ASSERT_EQ(decod_retrieveIPAddress(text, 4, a.data()), DECOD_OK);
    EXPECT_STREQ(text, "10.0.0.1");
}

// Fields are hexadecimal and may have extra leading zeros: "000000000011" is 0x11. A field other
// than the last must end at ":" before it is stored, so "44 55" leaves byte 4 unwritten. The last
// field may be followed by anything, which is why "5G" gives 5.
TEST(MacParse, Cases) {
    struct Case {
        const char* text;
        uint32_t code;
        Bytes6 bytes;  // 0xEE: not written
    };
    const Bytes6 none = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const Case cases[] = {
        {"00:11:22:AA:bb:cc", DECOD_OK, {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}},
        {"00:00:00:00:00:00", DECOD_OK, {0, 0, 0, 0, 0, 0}},  // the all-zero address passes
        {"00:00:00:00:00:01", DECOD_OK, {0, 0, 0, 0, 0, 1}},  // one of bytes 4 and 5 set
        {"00:00:00:00:01:00", DECOD_OK, {0, 0, 0, 0, 1, 0}},
        {"00:00:00:00:01:01", DECOD_ERR_ZERO_ADDRESS, {0, 0, 0, 0, 1, 1}},
        {"00:00:00:01:01:01", DECOD_OK, {0, 0, 0, 1, 1, 1}},
        {"ff:ff:ff:ff:ff:ff:junk", DECOD_OK, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"0:1:2:3:4:5", DECOD_ERR_INVALID_KEYWORD, none},  // 11 characters
        {"00-11-22-33-44-55", DECOD_ERR_INVALID_KEYWORD, none},
        {"00:11:22:33:44:5G", DECOD_OK, {0, 0x11, 0x22, 0x33, 0x44, 5}},  // read up to the non-digit
        {"00:11:22:33:44:G5", DECOD_ERR_INVALID_KEYWORD, {0, 0x11, 0x22, 0x33, 0x44, 0xEE}},
        {"00:11:22:33:100:55", DECOD_ERR_INVALID_KEYWORD, {0, 0x11, 0x22, 0x33, 0xEE, 0xEE}},
        {"00:11:22:33:44 55", DECOD_ERR_INVALID_KEYWORD, {0, 0x11, 0x22, 0x33, 0xEE, 0xEE}},
        {"000000000011:22:33:44:55:66", DECOD_OK, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},   // 27
        {"0000000000000000000000011:22:33:44:55", DECOD_ERR_INVALID_KEYWORD, none},        // 37
    };
    for (const Case& c : cases) {
        Bytes6 a = none;
        EXPECT_EQ(decod_retrieveMACAddress(c.text, a.data()), c.code) << c.text;
        EXPECT_EQ(a, c.bytes) << c.text;
    }
    // Both arguments are null, and the answer is the code for unreadable text, not one for a null
    // pointer.
    EXPECT_EQ(decod_retrieveMACAddress(nullptr, nullptr), DECOD_ERR_INVALID_KEYWORD);
}

// Texts of 31 characters are read, longer ones are not.
TEST(MacParse, CopyLimit) {
    const std::string base = "00:11:22:33:44:55";
    // The 14 zeros merge with the first field into 16 digits whose value is still 0, so only the
    // length of the text is put to the test.
    const std::string at_limit = std::string(14, '0') + base;  // 31 characters
    Bytes6 a{};
    EXPECT_EQ(decod_retrieveMACAddress(at_limit.c_str(), a.data()), DECOD_OK);
    EXPECT_EQ(a[5], 0x55);
    EXPECT_EQ(decod_retrieveMACAddress(("0" + at_limit).c_str(), a.data()), DECOD_ERR_INVALID_KEYWORD);
}

// The buffer is filled with "x" and closed with a terminator, so it is a valid string even when
// the call writes nothing, and an untouched buffer can be recognized. It has 32 bytes, which size
// must not exceed.
std::string ip_text(uint8_t version, const uint8_t* block, uint32_t* code, uint32_t size = 32) {
    char buf[32];
    std::memset(buf, 'x', sizeof buf);
    buf[31] = '\0';
    *code = decod_getStringIPAddress(buf, size, version, block);
    return buf;
}

TEST(AddressText, IP) {
    uint8_t block[16];
    // Gives the bytes 192, 241, 242 and so on up to 255. All differ, so the text shows which four
    // of them were printed.
    for (int i = 0; i < 16; ++i) block[i] = static_cast<uint8_t>(i == 0 ? 192 : 240 + i);
    uint32_t code = 1;
    EXPECT_EQ(ip_text(4, block, &code), "192.241.242.243");
    EXPECT_EQ(code, DECOD_OK);
    // For version 6 the address comes from the last four bytes of the block, 12 to 15, and is
    // still written in dotted decimal.
    EXPECT_EQ(ip_text(6, block, &code), "252.253.254.255");
    EXPECT_EQ(code, DECOD_OK);
    EXPECT_EQ(ip_text(5, block, &code), std::string(31, 'x'));  // untouched
    EXPECT_EQ(code, DECOD_ERR_INVALID_IP_VERSION);
    EXPECT_EQ(ip_text(0, block, &code), std::string(31, 'x'));
    // The text has 15 characters, so 16 bytes are just enough with the terminator.
    EXPECT_EQ(ip_text(4, block, &code, 16), "192.241.242.243");
    EXPECT_EQ(ip_text(4, block, &code, 15), "");  // too small by one
    EXPECT_EQ(code, DECOD_OK);
}

TEST(AddressText, MacWwnSas) {
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0xAA, 0xbb, 0x0c};
    char buf[40];
    EXPECT_EQ(decod_getStringMACAddress(buf, sizeof buf, mac), DECOD_OK);
    EXPECT_STREQ(buf, "00:11:22:AA:BB:0C");
    // The text has 17 characters and needs 18 bytes. Too small a buffer gives the empty text but
    // still DECOD_OK, so the code alone does not tell the caller.
    EXPECT_EQ(decod_getStringMACAddress(buf, 17, mac), DECOD_OK);
    EXPECT_STREQ(buf, "");

    const uint8_t wwn[8] = {0x20, 0x00, 0x00, 0x01, 0x55, 0xAB, 0xcd, 0xEF};
    // Unlike its neighbours this call returns the text length, or -1 when the text does not fit.
    // Its digits are lower case, while those of the MAC address are upper case.
    EXPECT_EQ(decod_getStringWWN(buf, sizeof buf, wwn), 19);
    EXPECT_STREQ(buf, "2000-0001-55ab-cdef");
    EXPECT_EQ(decod_getStringWWN(buf, 19, wwn), -1);
    EXPECT_STREQ(buf, "");

    // The address is a number, and its bytes are printed from the lowest to the highest, so the
    // text begins with 01 and ends with 50.
    EXPECT_EQ(decod_getStringSASAddress(buf, sizeof buf, 0x5000C500ABCDEF01ull), DECOD_OK);
    EXPECT_STREQ(buf, "01-ef-cd-ab-00-c5-00-50");
    // Eight pairs and seven dashes make 23 characters, one too many for 23 bytes with a
    // terminator.
    EXPECT_EQ(decod_getStringSASAddress(buf, 23, 1), DECOD_OK);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(decod_getStringSASAddress(nullptr, 64, 1), DECOD_ERR_NULL_POINTER);
}

TEST(AddressText, VitalProductData) {
    uint8_t page[256];
    for (int i = 0; i < 256; ++i) page[i] = static_cast<uint8_t>(i);
    std::string expected;
    for (int i = 0; i < 256; ++i) {
        // The line break comes before each group of 16 bytes, so the text begins with one and does
        // not end with one.
        if (i % 16 == 0) expected += "\n";
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x ", i);
        expected += hex;
    }
    // 256 bytes at three characters each are 768, and 16 line breaks bring the total to 784. The
    // sizes used below are counted from this number.
    ASSERT_EQ(expected.size(), 784u);
    std::vector<char> buf(800, 'x');
    // The call appends, so the buffer must hold a terminated string before it is used. Here that
    // is the empty one.
    buf[0] = '\0';
    EXPECT_EQ(decod_getStringVPD(buf.data(), 785, page), 0);
    EXPECT_EQ(std::string(buf.data()), expected);
    // Appended to what the buffer holds; one byte short leaves the empty text.
    std::strcpy(buf.data(), "VPD:");
    // Four characters of "VPD:", 784 of the dump and the terminator make 789. The size counts the
    // whole buffer, not the space that is left in it.
    EXPECT_EQ(decod_getStringVPD(buf.data(), 789, page), 0);
    EXPECT_EQ(std::string(buf.data()), "VPD:" + expected);
    buf[0] = '\0';
    // Without room for the terminator the call returns a nonzero value and leaves no partial dump
    // behind.
    EXPECT_EQ(decod_getStringVPD(buf.data(), 784, page), 34);
    EXPECT_STREQ(buf.data(), "");
    EXPECT_EQ(decod_getStringVPD(buf.data(), 100, page), 34);
    EXPECT_STREQ(buf.data(), "");
}

TEST(FirmwareRevision, Forms) {
    char buf[32];
    // The last two arguments appear in swapped order: the third is printed last and padded to four
    // digits, the fourth comes before it.
    EXPECT_EQ(decod_getStringFwRevision(buf, sizeof buf, 1, 2, 3, 4), 13);
    EXPECT_STREQ(buf, "01.02.04.0003");
    // The widths are minimums: 12345 keeps its five digits and the text grows to 15 characters.
    EXPECT_EQ(decod_getStringFwRevision(buf, sizeof buf, 112, 34, 12345, 0), 15);
    EXPECT_STREQ(buf, "112.34.00.12345");
    // This form prints 112 as 12, and it leaves out the final group when the last argument is 0.
    // With 7 in the next call, the group 0003 is back.
    EXPECT_EQ(decod_getStringFwRevisionF2224(buf, sizeof buf, 112, 2, 3, 0), 8);
    EXPECT_STREQ(buf, "12.02.00");
    EXPECT_EQ(decod_getStringFwRevisionF2224(buf, sizeof buf, 112, 2, 3, 7), 13);
    EXPECT_STREQ(buf, "12.02.07.0003");
    // The text has 13 characters and needs 14 bytes, so the call returns -1 and empties the
    // buffer.
    EXPECT_EQ(decod_getStringFwRevision(buf, 13, 1, 2, 3, 4), -1);
    EXPECT_STREQ(buf, "");
}

TEST(PaddedField, Trimming) {
    // Taking a reference to nine chars makes the compiler accept only literals of exactly eight
    // characters, the width of the field. The two functions called must agree on each input.
    auto trim8 = [](const char (&field)[9]) {
        char out[9];
        std::memset(out, 'x', sizeof out);
        decod_getStringCustRev(out, reinterpret_cast<const uint8_t*>(field));
        std::string a = out;
        decod_getStringPhyDrvFirmwareRev(out, reinterpret_cast<const uint8_t*>(field));
        EXPECT_EQ(a, out);
        return a;
    };
    EXPECT_EQ(trim8("        "), "");
    EXPECT_EQ(trim8("A B     "), "A B");
    // Blanks are removed at both ends only; those between the words stay.
    EXPECT_EQ(trim8("  AB  CD"), "AB  CD");
    EXPECT_EQ(trim8("ABCDEFGH"), "ABCDEFGH");  // the whole width, no terminator in the field
    EXPECT_EQ(trim8("AB \0CD  "), "AB");        // a zero byte ends the field early
    // With the zero byte in front the field is empty, whatever follows it.
    EXPECT_EQ(trim8("\0BCDEFGH"), "");

    const char model[17] = "  Model X1      ";
    // 25 bytes hold the widest field used here, 24 characters, and its terminator.
    char out[25];
    // These three read 16 bytes and trim alike, so one input and one expected text serve them all.
    for (auto fn : {decod_getStringCustModel, decod_getStringCustPartNo, decod_getStringCustSerialNo}) {
        std::memset(out, 'x', sizeof out);
        fn(out, reinterpret_cast<const uint8_t*>(model));
        EXPECT_STREQ(out, "Model X1");
    }
    // The 24-byte fields: a 25th byte is never looked at.
    const char name[26] = "Vendor Name Here       YZ";
    for (auto fn : {decod_getStringCustName, decod_getStringPhyDrvSerialNo}) {
        std::memset(out, 'x', sizeof out);
        fn(out, reinterpret_cast<const uint8_t*>(name));
        EXPECT_STREQ(out, "Vendor Name Here       Y");
    }
    const uint8_t fru[6] = {' ', 'F', 'R', 'U', ' ', 'Z'};
    // The length is given by the caller: with 5, the "Z" in the sixth byte must not appear.
    decod_getStringSATAFRUInfo(out, fru, 5);
    EXPECT_STREQ(out, "FRU");
    out[0] = 'x';
    decod_getStringSATAFRUInfo(out, fru, 0);
    EXPECT_STREQ(out, "");
}

// Unlike the padded fields, an alias keeps its outer blanks and its zero bytes. The comparison
// uses memcmp because a string comparison would stop at the zero in the middle.
TEST(PaddedField, AliasCopiesExactly) {
    const char src[6] = {' ', 'a', '\0', 'b', ' ', 'c'};
    char out[8];
    std::memset(out, 'x', sizeof out);
    decod_getStringAlias(out, src, 5);
    EXPECT_EQ(0, std::memcmp(out, " a\0b \0", 6));
    // Five bytes and a terminator were written, so the seventh must still hold the fill.
    EXPECT_EQ(out[6], 'x');
    decod_getStringAlias(out, src, 0);
    EXPECT_EQ(out[0], '\0');
    out[0] = 'x';
    // A negative count is treated like zero and gives an empty text.
    decod_getStringAlias(out, src, -3);
    EXPECT_EQ(out[0], '\0');
}

TEST(CompareNoCase, Cases) {
    struct Case {
        const char *a, *b;
        int32_t r;
    };
    // The result is exactly -1, 0 or 1. "[" is 0x5B, above "A" at 0x41 but below "a" at 0x61, so
    // the case with it shows that letters are compared in upper case.
    const Case cases[] = {
        {"abc", "ABC", 0},  {"abc", "abcd", -1}, {"abcd", "ABC", 1}, {"b", "A", 1},   {"A", "b", -1},
        {"", "", 0},        {"", "a", -1},       {"a_", "A_", 0},    {"[", "a", 1},   // "[" above "A"
        {"\xe9", "a", -1},  // bytes above 0x7F compare as negative values
    };
    for (const Case& c : cases) EXPECT_EQ(decod_stringCompareNoCase(c.a, c.b), c.r) << c.a << " / " << c.b;
}

TEST(HexText, ToBytes) {
    struct Case {
        const char* text;
        uint16_t count;
        uint32_t code;
        uint16_t byte_count;  // 0xEEEE: not written
        std::vector<uint8_t> bytes;
    };
    // Each group of up to eight digits is read as one number and stored in four bytes, lowest
    // first: "ABC" is 0x0ABC and gives BC 0A 00 00. The byte count is half the digits, rounded up,
    // but whole groups are written, so nine digits report 5 and fill 8 bytes.
    const Case cases[] = {
        {"ABC", 3, DECOD_OK, 2, {0xBC, 0x0A, 0, 0, 0xEE}},
        {"12345678", 8, DECOD_OK, 4, {0x78, 0x56, 0x34, 0x12, 0xEE}},
        {"12345678ab", 10, DECOD_OK, 5, {0x78, 0x56, 0x34, 0x12, 0xAB, 0, 0, 0, 0xEE}},
        {"ffffffff0", 9, DECOD_OK, 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0xEE}},
        {"12345678", 2, DECOD_OK, 1, {0x12, 0, 0, 0, 0xEE}},  // only the given characters
        {"ABCG", 3, DECOD_OK, 2, {0xBC, 0x0A, 0, 0, 0xEE}},   // what follows them is not checked
        {"ABG", 3, DECOD_ERR_NULL_POINTER, 0xEEEE, {0xEE}},
        {"AB", 3, DECOD_ERR_NULL_POINTER, 0xEEEE, {0xEE}},  // the terminator is no digit
        {"0x12", 4, DECOD_ERR_NULL_POINTER, 0xEEEE, {0xEE}},
        {"ABC", 0, DECOD_OK, 0xEEEE, {0xEE}},
    };
    for (const Case& c : cases) {
        // Takes the size of the expected bytes, whose last 0xEE stands behind the written groups
        // and shows that nothing went beyond them.
        std::vector<uint8_t> out(c.bytes.size(), 0xEE);
        uint16_t n = 0xEEEE;
        EXPECT_EQ(decod_getBinaryFromString(out.data(), &n, c.text, c.count), c.code) << c.text;
        EXPECT_EQ(n, c.byte_count) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
    }
    uint8_t out[4];
    uint16_t n = 0;
    // A null text is accepted as nothing to convert, while a null output or count is an error.
    EXPECT_EQ(decod_getBinaryFromString(out, &n, nullptr, 3), DECOD_OK);
    EXPECT_EQ(decod_getBinaryFromString(nullptr, &n, "AB", 2), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getBinaryFromString(out, nullptr, "AB", 2), DECOD_ERR_NULL_POINTER);
}

// Nine characters of a text held in a block of exactly ten bytes, with no
// terminator and no digit last: neither the check nor the groups read past
// the count (the sanitizer build catches a read beyond the block).
TEST(HexText, ReadsOnlyTheGivenCharacters) {
    const char chars[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'Z'};
    const std::unique_ptr<char[]> text(new char[sizeof chars]);
    std::memcpy(text.get(), chars, sizeof chars);
    // Nine digits make two groups of four bytes; the ninth byte is there to show a write past
    // them.
    std::vector<uint8_t> out(9, 0xEE);
    uint16_t n = 0xEEEE;
    EXPECT_EQ(decod_getBinaryFromString(out.data(), &n, text.get(), 9), DECOD_OK);
    EXPECT_EQ(n, 5);
    // The ninth digit forms a group of its own, so it becomes 0x09 and not the upper half of a
    // byte.
    EXPECT_EQ(out, (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0x09, 0, 0, 0, 0xEE}));
}

TEST(UserText, NamesAndAliases) {
    // Letters, digits and the underscore pass, and so does an empty name. The last entry is made
    // of bytes outside ASCII.
    const std::pair<const char*, bool> names[] = {
        {"admin_1", true}, {"", true}, {"ADMIN", true}, {"admin-1", false}, {"ad min", false}, {"é", false}};
    for (const auto& [name, ok] : names)
        EXPECT_EQ(decod_validateStringUsername(name), ok ? DECOD_OK : DECOD_ERR_INVALID_USERNAME) << name;
    EXPECT_EQ(decod_validateStringUsername(nullptr), DECOD_ERR_INVALID_USERNAME);

    // Blanks are allowed in an alias except at the start, so "a_b 1 " passes with its trailing
    // one. A tab does not count as a blank.
    const std::pair<const char*, bool> aliases[] = {{"My Array", true},   {"", true},           {"a_b 1 ", true},
                                                    {" My Array", false}, {"My-Array", false},  {"x\t", false}};
    for (const auto& [alias, ok] : aliases)
        EXPECT_EQ(decod_validateStringAlias(alias), ok ? DECOD_OK : DECOD_ERR_INVALID_ALIAS) << alias;
    // Null is refused although the empty text passes, so the two are not interchangeable for a
    // caller.
    EXPECT_EQ(decod_validateStringAlias(nullptr), DECOD_ERR_INVALID_ALIAS);
}

}  // namespace
