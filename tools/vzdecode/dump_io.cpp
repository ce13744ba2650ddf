// Reading dumps and controller records: the size is checked before the
// bytes are read, so a huge file, a device or a pipe that never ends is
// refused at once instead of filling the memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "inspector.h"

namespace vzi {

const ResponseBuffer* Dump::buffer() const {
    static constexpr uint8_t kNoBytes = 0;
    return reinterpret_cast<const ResponseBuffer*>(bytes.empty() ? &kNoBytes : bytes.data());
}

uint32_t Dump::data_length() const {
    return bytes.size() < VZ_RESPONSE_HEADER_SIZE ? 0 : le32(bytes.data() + 36);
}

uint64_t Dump::data_end() const {
    const uint64_t end = uint64_t{VZ_RESPONSE_HEADER_SIZE} + data_length();
    return end < bytes.size() ? end : bytes.size();
}

std::string Dump::name() const { return path == "-" ? std::string("standard input") : printable(path); }

namespace {

// An open input; standard input stays open.
struct Input {
    int fd = -1;
    struct stat st {};
    ~Input() {
        if (fd > 2) ::close(fd);
    }
};

// Windows reads bytes as they are only in binary mode; POSIX systems have
// only that, and keep the descriptor from programs started later.
#if defined(_WIN32)
constexpr int kOpenFlags = O_RDONLY | O_BINARY;
#else
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC;
#endif

bool open_input(const std::string& path, const std::string& name, Input* in, Problem* problem) {
#if defined(_WIN32)
    if (path == "-") ::_setmode(0, _O_BINARY);
#endif
    in->fd = path == "-" ? 0 : ::open(path.c_str(), kOpenFlags);
    // Windows does not open a directory at all.
    if (in->fd < 0 && ::stat(path.c_str(), &in->st) == 0 && S_ISDIR(in->st.st_mode)) {
        *problem = {name, "is a directory, not a dump", std::nullopt, kExitIo};
        return false;
    }
    if (in->fd < 0) {
        *problem = {name, fmt::format("cannot open it: {}", std::strerror(errno)), std::nullopt, kExitIo};
        return false;
    }
    if (::fstat(in->fd, &in->st) != 0) {
        *problem = {name, fmt::format("cannot read it: {}", std::strerror(errno)), std::nullopt, kExitIo};
        return false;
    }
    if (S_ISDIR(in->st.st_mode)) {
        *problem = {name, "is a directory, not a dump", std::nullopt, kExitIo};
        return false;
    }
    return true;
}

// Whether `bytes` bytes fit in one buffer of this process: a 32-bit host
// cannot hold a dump of 2 GiB or more, which is then the inspector's own
// failure (out of memory), said in words.
bool fits_in_memory(uint64_t bytes, const std::vector<uint8_t>& v, const std::string& name, Problem* problem) {
    if (bytes <= v.max_size()) return true;
    *problem = {name,
                fmt::format("holds {} bytes, more than this host can keep in memory ({} bytes); it is not read", bytes,
                            v.max_size()),
                std::nullopt, kExitInternal};
    return false;
}

// Reads up to n more bytes onto the end of out, in steps, so a stream whose
// header promises more than it holds costs only what it holds. The room
// grows, by doubling, to no more than `most` bytes in all: a caller that
// knows the size reserves it once, and a stream never gets more room than
// its header allows. False on a read error (the problem is set).
bool read_more(int fd, uint64_t n, uint64_t most, const std::string& name, std::vector<uint8_t>* out,
               Problem* problem) {
    constexpr uint64_t kStep = 1u << 20;
    while (n > 0) {
        const size_t want = static_cast<size_t>(n < kStep ? n : kStep);
        const size_t at = out->size();
        if (out->capacity() < at + want) {
            if (!fits_in_memory(uint64_t{at} + want, *out, name, problem)) return false;
            const uint64_t doubled = std::max<uint64_t>(uint64_t{out->capacity()} * 2, at + want);
            const uint64_t room = std::min<uint64_t>(doubled, std::max<uint64_t>(most, at + want));
            out->reserve(static_cast<size_t>(std::min<uint64_t>(room, out->max_size())));
        }
        out->resize(at + want);
        size_t got = 0;
        while (got < want) {
            const ssize_t r = ::read(fd, out->data() + at + got, want - got);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                out->resize(at + got);
                *problem = {name, fmt::format("cannot read it: {}", std::strerror(errno)), std::nullopt, kExitIo};
                return false;
            }
            if (r == 0) break;
            got += static_cast<size_t>(r);
        }
        out->resize(at + got);
        if (got < want) return true;  // end of input
        n -= want;
    }
    return true;
}

// The header's data length, refused when the header and its data could not
// be a response buffer's.
bool data_fits(const Dump& d, Problem* problem) {
    const uint64_t data = d.data_length();
    if (data <= kMaxBufferLength - VZ_RESPONSE_HEADER_SIZE) return true;
    *problem = {d.name(), fmt::format("header says {} data bytes, more than a response buffer can hold after "
                                      "its header ({} bytes)",
                                      data, kMaxBufferLength - VZ_RESPONSE_HEADER_SIZE),
                std::nullopt, kExitRefused};
    return false;
}

}  // namespace

// Only the header and the data it describes are read. A regular file's size
// says how many bytes follow them; a stream is asked for one byte more.
std::optional<Dump> read_dump(const std::string& path, Problem* problem) {
    Dump d;
    d.path = path;
    Input in;
    if (!open_input(path, d.name(), &in, problem)) return std::nullopt;
    constexpr uint64_t kHeader = VZ_RESPONSE_HEADER_SIZE;
    if (S_ISREG(in.st.st_mode)) {
        const uint64_t size = static_cast<uint64_t>(in.st.st_size);
        if (size > kMaxBufferLength) {
            *problem = {d.name(),
                        fmt::format("the file holds {} bytes, more than the {} bytes (4 GiB) a response buffer "
                                    "can hold",
                                    size, kMaxBufferLength),
                        std::nullopt, kExitRefused};
            return std::nullopt;
        }
        if (!read_more(in.fd, std::min(size, kHeader), kHeader, d.name(), &d.bytes, problem)) return std::nullopt;
        if (d.bytes.size() < kHeader) return d;
        // The file's size bounds what is read: a header that claims more
        // than the file holds costs only the file.
        const uint64_t end = kHeader + d.data_length();
        const uint64_t wanted = std::min(size, end);
        if (!fits_in_memory(wanted, d.bytes, d.name(), problem)) return std::nullopt;
        d.bytes.reserve(static_cast<size_t>(wanted));
        if (!read_more(in.fd, wanted - kHeader, wanted, d.name(), &d.bytes, problem)) return std::nullopt;
        d.trailing = size > end && d.bytes.size() == end ? size - end : 0;
        return d;
    }
    // A pipe or a device: the header, then no more than the data it describes
    // and one byte to see whether anything follows.
    d.stream = true;
    if (!read_more(in.fd, kHeader, kHeader, d.name(), &d.bytes, problem)) return std::nullopt;
    if (d.bytes.size() < kHeader) return d;
    if (!data_fits(d, problem)) return std::nullopt;
    const uint64_t data = d.data_length();
    if (!read_more(in.fd, data, kHeader + data, d.name(), &d.bytes, problem)) return std::nullopt;
    if (d.bytes.size() == kHeader + data) {
        std::vector<uint8_t> probe;
        Problem ignored;
        if (read_more(in.fd, 1, 1, d.name(), &probe, &ignored) && !probe.empty()) d.trailing = 1;
    }
    return d;
}

std::optional<Dump> read_record(const std::string& path, size_t min, size_t max, const char* what,
                                Problem* problem) {
    Dump d;
    d.path = path;
    Input in;
    if (!open_input(path, d.name(), &in, problem)) return std::nullopt;
    const std::string expected = min == max ? fmt::format("a {} is {} bytes", what, min)
                                            : fmt::format("a {} is {} to {} bytes", what, min, max);
    uint64_t size = 0;
    if (S_ISREG(in.st.st_mode)) {
        size = static_cast<uint64_t>(in.st.st_size);
        if (size >= min && size <= max && !read_more(in.fd, size, size, d.name(), &d.bytes, problem))
            return std::nullopt;
    } else {
        d.stream = true;
        if (!read_more(in.fd, max + 1, max + 1, d.name(), &d.bytes, problem)) return std::nullopt;
        size = d.bytes.size();
    }
    if (size < min || size > max || d.bytes.size() != size) {
        const std::string holds = d.stream && size > max ? fmt::format("more than {}", max) : std::to_string(size);
        *problem = {d.name(), fmt::format("{}, the file holds {}", expected, holds), DECOD_ERR_BUFFER_LENGTH,
                    kExitRefused};
        return std::nullopt;
    }
    return d;
}

Dump dump_of_bytes(const std::string& path, std::vector<uint8_t> bytes) {
    Dump d;
    d.path = path;
    d.bytes = std::move(bytes);
    if (d.bytes.size() < VZ_RESPONSE_HEADER_SIZE) return d;
    const uint64_t end = uint64_t{VZ_RESPONSE_HEADER_SIZE} + d.data_length();
    if (d.bytes.size() > end) {
        d.trailing = d.bytes.size() - end;
        d.bytes.resize(static_cast<size_t>(end));
        d.bytes.shrink_to_fit();
    }
    return d;
}

std::optional<std::vector<uint8_t>> read_regular_file(const std::string& path, const std::string& name,
                                                      uint64_t most, Problem* problem) {
    Input in;
#if defined(O_NOFOLLOW)
    in.fd = ::open(path.c_str(), kOpenFlags | O_NOFOLLOW);
#else
    in.fd = ::open(path.c_str(), kOpenFlags);
#endif
    if (in.fd < 0) {
        *problem = {name, fmt::format("cannot open it: {}", std::strerror(errno)), std::nullopt, kExitIo};
        return std::nullopt;
    }
    if (::fstat(in.fd, &in.st) != 0 || !S_ISREG(in.st.st_mode)) {
        *problem = {name, "not a regular file; it is not read", std::nullopt, kExitIo};
        return std::nullopt;
    }
    const uint64_t size = static_cast<uint64_t>(in.st.st_size);
    if (size > most) {
        *problem = {name, fmt::format("holds {} bytes, more than the {} a bundle file may; it is not read", size, most),
                    std::nullopt, kExitRefused};
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (!fits_in_memory(size, bytes, name, problem)) return std::nullopt;
    bytes.reserve(static_cast<size_t>(size));
    // Read no further than its size said, also when it grows meanwhile.
    if (!read_more(in.fd, size, size, name, &bytes, problem)) return std::nullopt;
    return bytes;
}

Problem buffer_refused(const Dump& dump, uint32_t code) {
    std::string words;
    if (code == DECOD_ERR_BUFFER_LENGTH && dump.bytes.empty()) {
        words = "the file is empty: a dump opens with a 64-byte header";
    } else if (code == DECOD_ERR_BUFFER_LENGTH && dump.bytes.size() < VZ_RESPONSE_HEADER_SIZE) {
        words = fmt::format("the file holds {}, less than the 64-byte header",
                            count_of(dump.bytes.size(), "byte", "bytes"));
    } else if (code == DECOD_ERR_BUFFER_LENGTH) {
        words = fmt::format("header says {}, the file holds {} after the header",
                            count_of(dump.data_length(), "data byte", "data bytes"),
                            dump.bytes.size() - VZ_RESPONSE_HEADER_SIZE);
    } else {
        words = code_words(code);
    }
    return {dump.name(), words, code, kExitRefused};
}

}  // namespace vzi
