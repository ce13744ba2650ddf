// vzdecode: decodes captured response-buffer dumps into readable text or
// JSON, the way a front end or a support engineer reads them.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "inspector.h"

namespace vzi {

std::vector<std::pair<const char*, Setup>>& registry() {
    static std::vector<std::pair<const char*, Setup>> r;
    return r;
}

Registrar::Registrar(const char* name, Setup setup) { registry().emplace_back(name, setup); }

std::optional<Dump> read_dump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "vzdecode: " << path << ": cannot open: " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    Dump d;
    d.path = path;
    // A path that opens but cannot be read (a directory) makes the stream
    // buffer throw rather than set the stream's state.
    bool failed = false;
    try {
        d.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        failed = true;
    }
    if (failed || in.bad()) {
        std::cerr << "vzdecode: " << path << ": read error\n";
        return std::nullopt;
    }
    if (d.bytes.size() > UINT32_MAX) {
        std::cerr << "vzdecode: " << path << ": larger than 4 GiB, not a response buffer\n";
        return std::nullopt;
    }
    return d;
}

// Texts taken from a dump or a command line (user names, keywords) are bytes
// in no known encoding; a byte that is not UTF-8 shows as U+FFFD instead of
// ending the program.
static std::string dump_json(const json& doc) {
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

int refuse(const Options& opt, const Refusal& r) {
    const std::string name = code_name(r.code);
    std::cerr << "vzdecode: " << r.where << ": " << name << " (" << hex(r.code) << ")\n";
    if (opt.json) {
        json doc;
        doc["format_version"] = kJsonFormatVersion;
        doc["error"] = {{"where", r.where}, {"code", r.code}, {"code_name", name}};
        std::cout << dump_json(doc) << "\n";
    }
    return kExitRefused;
}

int emit(const Options& opt, json doc, const std::string& text) {
    if (opt.json) {
        json out;
        out["format_version"] = kJsonFormatVersion;
        for (auto& [k, v] : doc.items()) out[k] = v;
        std::cout << dump_json(out) << "\n";
    } else {
        std::cout << text;
        if (!text.empty() && text.back() != '\n') std::cout << "\n";
    }
    return kExitOk;
}

CLI::App* group(CLI::App& root, const std::string& name, const std::string& description) {
    for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    CLI::App* g = root.add_subcommand(name, description);
    g->require_subcommand(1);
    return g;
}

std::string size_text(uint64_t bytes) {
    char text[32] = "";
    decod_getStringSize(text, sizeof text, bytes);
    return text;
}

bool parse_number(const std::string& text, uint64_t* value) {
    if (text.empty()) return false;
    const bool is_hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* s = text.c_str() + (is_hex ? 2 : 0);
    if (*s == '\0') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, is_hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || *s == '-' || *s == '+' || *s == ' ') return false;
    *value = v;
    return true;
}

}  // namespace vzi

int main(int argc, char** argv) {
    CLI::App app{"vzdecode: decodes RAID controller response-buffer dumps"};
    app.require_subcommand(1);
    vzi::Options options;
    app.add_flag("--json", options.json, "print JSON instead of text");
    std::function<int()> run;
    vzi::Command cmd{app, options, run};
    auto& reg = vzi::registry();
    std::sort(reg.begin(), reg.end(), [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
    for (const auto& entry : reg) entry.second(cmd);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints the usage and succeeds; a wrong command line gets one
        // line naming what is wrong.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::cerr << "vzdecode: " << e.what() << " (vzdecode --help shows the usage)\n";
        return vzi::kExitUsage;
    }
    return run ? run() : vzi::kExitOk;
}
