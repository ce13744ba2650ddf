// Writes the reference page of the result codes from the one list of codes
// that also makes the inspector's code-name table; or, with --check, says
// which codes the public header defines without an entry in the list, and
// which entries name no code of the header.
//
//   vz_result_codes_page <page.md>
//   vz_result_codes_page --check <include/vzdecode/codes.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "vzdecode.h"

namespace {

// Filled by position from the initializer that VZ_RESULT_CODE expands to, so the fields must keep
// the macro's order: words and families come before meaning, although the page prints them the
// other way round.
struct Entry {
    const char* name;
    uint32_t value;
    const char* words;
    const char* families;
    const char* meaning;
};

// Each entry uses its name twice: #name keeps the spelling as text, while the plain name expands
// to the code's value. An entry whose name is not declared anywhere therefore stops the build.
const Entry kEntries[] = {
#define VZ_RESULT_CODE(name, words, families, meaning) {#name, name, words, families, meaning},
#include "vzdecode/result_codes.def"
#undef VZ_RESULT_CODE
};

// A table cell: a "|" would end it.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The bar is kept and a backslash goes before it, so "a|b" becomes "a\|b".
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// Rows follow the order of the list. Only the three free texts go through cell(), since a macro
// name and a hex number cannot hold a bar.
std::string page() {
    std::ostringstream out;
    out << "# Result codes\n\n"
           "Every function of libvzdecode that returns a result code returns one of these\n"
           "(`include/vzdecode/codes.h`). The `DECOD_ERR_MIG_` codes are never results:\n"
           "decod_getMigrationEligibility() writes them into its caller's list as the reasons\n"
           "an array cannot migrate. The last column is what the inspector `vzdecode` says for\n"
           "the code.\n\n"
           "Where *Returned by* says \"none\", the code is defined so that callers can test for\n"
           "it, but no function of the library returns it; its meaning says why.\n\n"
           "This page is written by the build from `include/vzdecode/result_codes.def`, the list\n"
           "the inspector's table is made from; edit the list, then\n"
           "`cmake --build <build> --target result_codes_page_update`.\n\n"
           "| Code | Value | Meaning | Returned by | The inspector says |\n"
           "|---|---|---|---|---|\n";
    for (const Entry& e : kEntries) {
        // The longest value, 0xFFFFFFFF, takes 11 bytes with its terminating zero.
        char value[16];
        std::snprintf(value, sizeof value, "0x%X", static_cast<unsigned>(e.value));
        out << "| `" << e.name << "` | " << value << " | " << cell(e.meaning) << " | " << cell(e.families) << " | "
            << cell(e.words) << " |\n";
    }
    return out.str();
}

// Every code the header defines has an entry, and every entry names one.
int check(const char* header) {
    std::ifstream in(header);
    if (!in) {
        std::cerr << "vz_result_codes_page: cannot read " << header << "\n";
        return 2;
    }
    // The blank required after the name leaves out function-like macros and names that end their
    // line, such as a bare include guard.
    const std::regex define(R"(^\s*#\s*define\s+(DECOD_[A-Z0-9_]+)\s)");
    std::set<std::string> defined, listed;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, define)) defined.insert(m[1]);
    }
    int faults = 0;
    // This loop also fills listed, so it must run before the two comparisons below.
    for (const Entry& e : kEntries)
        if (!listed.insert(e.name).second) {
            std::cerr << e.name << ": listed twice in result_codes.def\n";
            ++faults;
        }
    for (const std::string& name : defined)
        if (listed.count(name) == 0) {
            std::cerr << name << ": defined in " << header << " without an entry in result_codes.def\n";
            ++faults;
        }
    for (const std::string& name : listed)
        if (defined.count(name) == 0) {
            std::cerr << name << ": listed in result_codes.def but not defined in " << header << "\n";
            ++faults;
        }
    // With no faults the two sets are equal, so the size of either is the number of codes.
    if (faults == 0) std::cout << defined.size() << " result codes, each with its entry\n";
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    if (argc != 2) {
        std::cerr << "usage: vz_result_codes_page <page.md> | --check <codes.h>\n";
        return 2;
    }
    // Binary mode keeps each "\n" as one byte on Windows too, so the page's bytes do not depend on
    // the platform.
    std::ofstream out(argv[1], std::ios::binary);
    out << page();
    // A failed open leaves the stream in a failed state that the write does not clear, so it is
    // reported here too.
    if (!out) {
        std::cerr << "vz_result_codes_page: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
