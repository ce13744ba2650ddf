// Result codes by name and in words, for messages and JSON.
#include "inspector.h"

#include "vzdecode.h"

namespace vzi {
namespace {
struct CodeName {
    uint32_t code;
    const char* name;
    const char* words;
};
// From the one list of result codes, which also makes the reference page.
const CodeName kCodeNames[] = {
#define VZ_RESULT_CODE(name, words, families, meaning) {name, #name, words},
#include "vzdecode/result_codes.def"
#undef VZ_RESULT_CODE
};

const CodeName* find(uint32_t code) {
    for (const CodeName& c : kCodeNames)
        if (c.code == code) return &c;
    return nullptr;
}

}  // namespace

std::string code_name(uint32_t code) {
    const CodeName* c = find(code);
    return c != nullptr ? c->name : fmt::format("0x{:X}", code);
}

std::string code_words(uint32_t code) {
    const CodeName* c = find(code);
    return c != nullptr ? c->words : "the library refused it";
}

json result_doc(uint32_t code) { return {{"code", code}, {"name", code_name(code)}}; }

}  // namespace vzi
