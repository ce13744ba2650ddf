// Every parser and checker of user text over arbitrary text: the input,
// copied and zero-terminated, is handed to each of them, and to the parsers
// that cut their text in a fresh copy each.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* text = input.c_str();

    uint64_t bytes = 0;
    decod_getSize(text, &bytes);

    std::string cut = input;
    uint32_t a = 0, b = 0, c = 0;
    decod_retrieveTime(cut.data(), &a, &b, &c);
    cut = input;
    decod_retrieveDate(cut.data(), &a, &b, &c);
    cut = input;
    uint8_t month = 0, week = 0, day = 0;
    decod_retrieveDSTDate(cut.data(), &month, &week, &day);

    uint8_t address[6] = {};
    for (uint8_t family : {uint8_t{4}, uint8_t{6}}) {
        decod_retrieveIPAddress(text, family, address);
        decod_validateIPAddress(text, family);
    }
    decod_retrieveMACAddress(text, address);

    // An output of 4 bytes for each group of 8 characters.
    const uint16_t characters = size > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(size);
    std::vector<uint8_t> out(4 * ((characters + 7u) / 8u) + 1);
    uint16_t count = 0;
    decod_getBinaryFromString(out.data(), &count, text, characters);

    decod_validateStringUsername(text);
    decod_validateStringAlias(text);
    const size_t half = input.size() / 2;
    const std::string first = input.substr(0, half);
    decod_stringCompareNoCase(first.c_str(), text + half);

    // What the capacity parser accepted reads back through the formatter.
    char shown[32];
    decod_getStringSize(shown, sizeof shown, bytes);
    return 0;
}
