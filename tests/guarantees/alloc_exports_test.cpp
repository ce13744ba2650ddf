// No export allocates: each export of the table is called once with its
// valid arguments, with the heap counted. Only libxml2 (the threshold file
// reader) and the directory walk of the processor-package count may
// allocate, and all they allocate is freed before the call returns.
#include <gtest/gtest.h>

#include <time.h>

#include <map>
#include <string>

#include "counting_heap.h"
#include "harness.h"
#include "vzdecode.h"

namespace {

struct Counted {
    const char* name;
    vzg::heap::Tally tally;
};
Counted g_calls[512];
size_t g_count = 0;

void count_call(const char* name, bool after) {
    if (!after) {
        vzg::heap::start();
        return;
    }
    const vzg::heap::Tally t = vzg::heap::stop();
    if (g_count < std::size(g_calls)) g_calls[g_count++] = {name, t};
}

TEST(Allocation, NoExportAllocates) {
    vzg::heap::init();
    tzset();
    // The XML parser is set up once for the process by the first threshold
    // lookup and kept; that set-up is not a call's allocation.
    alignas(8) unsigned char encl[128] = {};
    char text[32];
    uint8_t warning = 0, critical = 0;
    decod_getEnclTempSensorLocation2(reinterpret_cast<const EnclInfo*>(encl), text, sizeof text, 0, &warning,
                                     &critical);
    vzg::Harness h(vzg::Harness::Mode::Call, count_call);
    vzg::export_rows(h);
    ASSERT_EQ(g_count, h.names().size());
    for (size_t i = 0; i < g_count; ++i) {
        EXPECT_EQ(g_calls[i].tally.other, 0) << g_calls[i].name << ": allocations";
        EXPECT_EQ(g_calls[i].tally.live, 0) << g_calls[i].name << ": blocks left allocated";
    }
}

}  // namespace
