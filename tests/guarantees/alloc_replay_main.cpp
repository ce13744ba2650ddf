// Runs a fuzz target's entry over every file of the given directories (the
// seed corpora and the sample dumps) with the heap counted, and fails when
// an input makes the library allocate, or leaves a block allocated. Only
// libxml2 (the threshold file reader) and the directory walk of the
// processor-package count may allocate; all they allocate is freed.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "counting_heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    struct Input {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.push_back({entry.path().string(),
                              std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
        }
    }
    if (inputs.empty()) {
        std::printf("no inputs\n");
        return 1;
    }
    vzg::heap::init();
    // One-time set-up outside the library: the C library's time zone, the
    // target's own settings directory, libxml2's parser state.
    tzset();
    LLVMFuzzerTestOneInput(inputs[0].bytes.data(), inputs[0].bytes.size());

    int findings = 0;
    long xml = 0, walk = 0;
    for (const Input& in : inputs) {
        vzg::heap::start();
        LLVMFuzzerTestOneInput(in.bytes.data(), in.bytes.size());
        const vzg::heap::Tally t = vzg::heap::stop();
        xml += t.xml;
        walk += t.walk;
        if (t.other != 0 || t.live != 0) {
            std::printf("%s: %ld allocations, %ld blocks left\n", in.name.c_str(), t.other, t.live);
            ++findings;
        }
    }
    std::printf("%zu inputs, %d allocating; libxml2 allocated %ld blocks, the directory walk %ld, all freed\n",
                inputs.size(), findings, xml, walk);
    return findings == 0 ? 0 : 1;
}
