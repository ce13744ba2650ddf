// A counting heap for the allocation checks: the program's own malloc, free
// and operator new, which the library's calls bind to. Each allocation is
// put down to its caller: the test program itself (its buffers and copies,
// not counted), libxml2 (the threshold file reader's parser), the C
// library's directory opening (the processor-package count's walk), or
// anything else (the library, or the C and C++ libraries on its behalf).
#pragma once

#include <cstdint>

namespace vzg::heap {

struct Tally {
    long other = 0;  // allocations neither the program's, libxml2's nor the walk's
    long xml = 0;    // allocations made by libxml2
    long walk = 0;   // allocations made while a directory is opened
    long live = 0;   // blocks allocated and not freed during the count, by anyone
};

// Finds the program's and libxml2's code; call once before counting.
void init();
// Counts from now on.
void start();
// Stops counting and gives what was counted since start().
Tally stop();

}  // namespace vzg::heap
