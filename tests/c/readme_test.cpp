// Runs the README's C example over a controller information buffer whose
// controller ids do not run from 0 to count - 1: ids 0, 2 and 5, with
// controller 2 in two records and a record of another tag between them. The
// test checks what the example prints (see tests/CMakeLists.txt).
#include <cstdint>
#include <cstdio>

#include "buffer_builder.h"

extern "C" void show_controllers(const unsigned char* buf, uint32_t len);

int main() {
    using namespace vzt;
    BufferBuilder b;
    b.tagged(1, 0, Bytes(8, 0xAA))
        .tagged(1, 2, Bytes(8, 0xBB))
        .tagged(7, 2, Bytes(4, 0xCC))
        .tagged(1, 2, Bytes(4, 0xDD))
        .tagged(1, 5, Bytes(8, 0xEE));
    const Bytes buf = b.build();
    show_controllers(buf.data(), static_cast<uint32_t>(buf.size()));
    std::fflush(stdout);
    return 0;
}
