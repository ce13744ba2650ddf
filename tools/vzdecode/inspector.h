// The inspector's shared pieces: reading dumps, naming result codes, and
// printing one result as text or JSON. Each family adds its subcommands in a
// file of its own (cmd_<family>.cpp) through VZI_COMMAND.
#pragma once

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "vzdecode.h"

namespace vzi {

using json = nlohmann::ordered_json;

// Version of the JSON documents; raised when a field changes meaning or goes.
inline constexpr int kJsonFormatVersion = 1;

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;    // the command line or an argument is wrong
inline constexpr int kExitRefused = 2;  // the library refused the input
inline constexpr int kExitIo = 3;       // the dump could not be read

// A response buffer dump: the bytes exactly as the firmware returned them.
struct Dump {
    std::string path;
    std::vector<uint8_t> bytes;
    // An empty dump is still a buffer (of length 0), never a null pointer,
    // so the library answers it with its length check.
    const ResponseBuffer* buffer() const {
        static constexpr uint8_t kNoBytes = 0;
        return reinterpret_cast<const ResponseBuffer*>(bytes.empty() ? &kNoBytes : bytes.data());
    }
    uint32_t length() const { return static_cast<uint32_t>(bytes.size()); }
};

// Little-endian fields of a record, read the way the firmware lays them out.
inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t* p) { return le16(p) | (uint32_t{le16(p + 2)} << 16); }
inline uint64_t le64(const uint8_t* p) { return le32(p) | (uint64_t{le32(p + 4)} << 32); }

// Options every subcommand shares.
struct Options {
    bool json = false;
};

// The name of a result code ("DECOD_ERR_BUFFER_LENGTH"), or its hex value.
std::string code_name(uint32_t code);

// A failed step: what was being done and the code the library gave.
struct Refusal {
    std::string where;  // file name or input text
    uint32_t code;
};

// Reads a dump; on failure prints the one-line error and returns nothing.
std::optional<Dump> read_dump(const std::string& path);

// Prints "vzdecode: <where>: <CODE_NAME> (0x...)" on stderr and returns
// kExitRefused. With JSON output, the same goes to stdout as an error object.
int refuse(const Options& opt, const Refusal& r);

// Prints the result: the JSON document (with the format version added) or
// the text. Returns kExitOk.
int emit(const Options& opt, json doc, const std::string& text);

// The subcommand group of that name (for example "explain" or "convert"),
// created on first use, so several families can add to it.
CLI::App* group(CLI::App& root, const std::string& name, const std::string& description);

// A family's subcommands. `run` is set by the subcommand's callback to the
// work to do once the command line is parsed; it returns the exit status.
struct Command {
    CLI::App& root;
    Options& options;
    std::function<int()>& run;
};
using Setup = void (*)(Command&);

struct Registrar {
    Registrar(const char* name, Setup setup);
};

std::vector<std::pair<const char*, Setup>>& registry();

// "0x%08X" of a status word, and hex with a width, for text output.
inline std::string hex(uint32_t v, int width = 0) { return fmt::format("0x{:0{}X}", v, width); }

// A capacity in bytes as users see it ("1.50TB").
std::string size_text(uint64_t bytes);

// Number from a command-line text: decimal, or hexadecimal after 0x.
bool parse_number(const std::string& text, uint64_t* value);

}  // namespace vzi

#define VZI_CONCAT2(a, b) a##b
#define VZI_CONCAT(a, b) VZI_CONCAT2(a, b)
#define VZI_COMMAND(name, setup) static const ::vzi::Registrar VZI_CONCAT(vzi_registrar_, __LINE__)(name, setup)
