// No export ends the process on a null pointer, nor writes through one:
// every pointer parameter of every export is made null in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "harness.h"

namespace {

// Takes lines whole from every entry of the directory, skipping empty ones and those that start
// with '#'. A name found in several entries is kept once.
std::set<std::string> listed_exports() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VZ_ABI_DIR)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return names;
}

TEST(NullArguments, TheTableNamesEveryExportOnce) {
    vzg::Harness h(vzg::Harness::Mode::Names);
    vzg::export_rows(h);
    const std::set<std::string> listed = listed_exports();
    // A multiset keeps repeated rows, so a name that stands twice in the table gives a count of 2
    // and fails; a plain set would hide it.
    std::multiset<std::string> rows(h.names().begin(), h.names().end());
    for (const std::string& name : listed) EXPECT_EQ(rows.count(name), 1u) << name << ": rows in the table";
    for (const std::string& name : rows) EXPECT_TRUE(listed.count(name)) << name << ": no such export";
    EXPECT_EQ(rows.size(), listed.size());
}

TEST(NullArguments, EveryPointerParameterIsRefused) {
    vzg::Harness h(vzg::Harness::Mode::NullProbes);
    vzg::export_rows(h);
    for (const std::string& f : h.failures()) ADD_FAILURE() << f;
    // An empty failure list adds no failure, so without this check a run that made no probe would
    // pass.
    EXPECT_GT(h.probes(), 0u);
    std::printf("%zu exports, %zu null-pointer probes\n", h.names().size(), h.probes());
}

}  // namespace
