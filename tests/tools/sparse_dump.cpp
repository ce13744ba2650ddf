// Writes a sparse dump: a header whose dataLength is given, then nothing
// but a hole up to the file size given, so that a dump of gigabytes costs no
// disk.
//   vzi_sparse_dump <path> <data length> <file size>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "buffer_builder.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vzi_sparse_dump <path> <data length> <file size>\n");
        return 2;
    }
    const auto data_length = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0));
    const auto size = static_cast<off_t>(std::strtoull(argv[3], nullptr, 0));
    const vzt::Bytes header = vzt::BufferBuilder().data_length(data_length).build();
    const int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 && ::write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
                    ::ftruncate(fd, size) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) std::perror(argv[1]);
    return ok ? 0 : 1;
}
