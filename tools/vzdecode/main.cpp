// vzdecode: decodes captured response-buffer dumps into readable text or
// JSON, the way a front end or a support engineer reads them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "inspector.h"

#ifndef VZ_VERSION
#define VZ_VERSION "unknown"
#endif

namespace vzi {

std::vector<std::pair<const char*, Setup>>& registry() {
    static std::vector<std::pair<const char*, Setup>> r;
    return r;
}

Registrar::Registrar(const char* name, Setup setup) { registry().emplace_back(name, setup); }

namespace {
std::vector<std::string>& example_list() {
    static std::vector<std::string> e;
    return e;
}
}  // namespace

void example(CLI::App* sub, const std::string& command_line, const std::string& what) {
    const std::string line = fmt::format("  {}\n      {}", command_line, what);
    std::string footer = sub->get_footer();
    if (!footer.empty()) footer.pop_back();  // its closing newline
    sub->footer((footer.empty() ? "Example:\n" : footer + "\n") + line + "\n");
    example_list().push_back(line);
}

const std::vector<std::string>& examples() { return example_list(); }

CLI::App* group(CLI::App& root, const std::string& name, const std::string& description) {
    for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    CLI::App* g = root.add_subcommand(name, description);
    g->require_subcommand(1);
    return g;
}

namespace {

constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0  done (warnings, if any, on standard error)\n"
    "  1  the command line or an argument is wrong\n"
    "  2  the library refused the dump or value, or a file is of the wrong kind\n"
    "  3  a file could not be read\n"
    "  4  the inspector itself failed (out of memory)";

// The deepest subcommand the command line reached.
CLI::App* reached(CLI::App& app) {
    CLI::App* at = &app;
    for (;;) {
        const auto subs = at->get_subcommands();
        if (subs.empty()) return at;
        at = subs.front();
    }
}

std::string joined_names(CLI::App& at) {
    std::vector<std::string> names;
    for (const CLI::App* s : at.get_subcommands([](CLI::App*) { return true; })) names.push_back(s->get_name());
    std::sort(names.begin(), names.end());
    std::string views, options;
    for (const std::string& n : names) views += (views.empty() ? "" : ", ") + n;
    for (const CLI::Option* o : at.get_options())
        if (!o->get_positional()) options += (options.empty() ? "" : ", ") + o->get_name(false, true);
    if (!views.empty()) return "the views: " + views;
    return "its options: " + options + ", --json";
}

// A wrong command line gets one line saying what is wrong: an unknown view
// or option lists the valid ones.
int usage_error(CLI::App& app, const CLI::ParseError& e, const Options& options, int argc, char** argv) {
    CLI::App* at = reached(app);
    std::string message = e.what();
    // The first word that is no option names the view.
    if (at == &app)
        for (int i = 1; i < argc; ++i)
            if (argv[i][0] != '-') {
                message = fmt::format("unknown view \"{}\"", printable(argv[i]));
                break;
            }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr || dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        message += fmt::format(" ({}{})", at == &app ? "" : at->get_name() + ": ", joined_names(*at));
    }
    return fail(options, {"usage", message + "; vzdecode --help shows the usage", std::nullopt, kExitUsage});
}

// Standard input can be read only once: "-" given for two inputs (the dump
// and --status, say) is a wrong command line, refused before anything is
// read. Returns the message, or the empty text.
std::string stdin_given_twice(CLI::App& app) {
    std::vector<std::string> inputs;
    for (CLI::App* at = &app;;) {
        for (const CLI::Option* o : at->get_options())
            for (const std::string& given : o->results())
                if (given == "-") inputs.push_back(o->get_positional() ? o->get_name(true) : o->get_name());
        const auto subs = at->get_subcommands();
        if (subs.empty()) break;
        at = subs.front();
    }
    if (inputs.size() < 2) return {};
    std::string names;
    for (size_t i = 0; i < inputs.size(); ++i)
        names += (i == 0 ? "" : i + 1 == inputs.size() ? " and " : ", ") + inputs[i];
    return fmt::format("\"-\" (standard input) is given for {}; it can be read only once", names);
}

}  // namespace
}  // namespace vzi

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The same bytes as on other systems: lines end in "\n" alone.
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
#endif
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    vzi::Options options;
    try {
        CLI::App app{"vzdecode " VZ_VERSION ": decodes RAID controller response-buffer dumps into text or JSON", "vzdecode"};
        app.require_subcommand(1);
        // Options are "-x" and "--name" on every system: on Windows too an
        // argument that opens with "/" is a path, not an option.
        app.allow_windows_style_options(false);
        // --json and --all may come anywhere on the command line, also after the view.
        app.fallthrough();
        app.add_flag("-j,--json", options.json, "print one JSON document instead of text");
        app.add_flag("--all", options.all, "list every record, also blank runs and past the output's bound");
        app.set_version_flag("--version", "vzdecode " VZ_VERSION);
        std::function<int()> run;
        vzi::Command cmd{app, options, run};
        auto& reg = vzi::registry();
        std::sort(reg.begin(), reg.end(), [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
        for (const auto& entry : reg) entry.second(cmd);
        std::string footer = "A dump is a response buffer exactly as the firmware returned it, header included;\n"
                             "\"-\" reads it from standard input. docs/inspector.md describes every view and field.\n\n"
                             "Examples:\n";
        for (const std::string& e : vzi::examples()) footer += e + "\n";
        app.footer(footer + "\n" + vzi::kExitStatuses + "\n");
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp& e) {
            return app.exit(e);
        } catch (const CLI::CallForAllHelp& e) {
            return app.exit(e);
        } catch (const CLI::CallForVersion& e) {
            return app.exit(e);
        } catch (const CLI::ParseError& e) {
            // --json may have been read before the error.
            for (int i = 1; i < argc; ++i)
                if (std::strcmp(argv[i], "--json") == 0 || std::strcmp(argv[i], "-j") == 0) options.json = true;
            return vzi::usage_error(app, e, options, argc, argv);
        }
        if (const std::string twice = vzi::stdin_given_twice(app); !twice.empty())
            return vzi::fail(options, {"usage", twice + "; vzdecode --help shows the usage", std::nullopt,
                                       vzi::kExitUsage});
        return run ? run() : vzi::kExitOk;
    } catch (const std::bad_alloc&) {
        return vzi::fail(options, {"vzdecode", "out of memory", std::nullopt, vzi::kExitInternal});
    } catch (const std::exception& e) {
        return vzi::fail(options, {"vzdecode", fmt::format("internal error: {}", e.what()), std::nullopt,
                                   vzi::kExitInternal});
    }
}
