// A support bundle: a folder of dumps, or a .tar, .tar.gz or .zip of one,
// read into memory within fixed limits, each file with its kind (the view
// that decodes it) from the command line, the manifest bundle.json or its
// name. Whatever the bundle holds, a file that cannot be read is a warning
// and the rest is read; docs/report.md is the reference.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inspector.h"

namespace vzi {

// The bounds of what a bundle read takes.
struct BundleLimits {
    uint64_t members = 4096;                 // entries of a folder, members of an archive
    uint64_t file_bytes = uint64_t{64} << 20;    // one file or member, uncompressed
    uint64_t total_bytes = uint64_t{256} << 20;  // all files together
    uint64_t manifest_bytes = uint64_t{1} << 20;
    int manifest_depth = 8;
};
inline constexpr BundleLimits kBundleLimits{};

// An event the site counts as critical: every event of its class, or only
// the one code of it.
struct CriticalEvent {
    uint16_t event_class = 0;
    std::optional<uint16_t> code;
};

struct BundleFile {
    std::string name;         // its name in the bundle (an archive member's last path component)
    std::string kind;         // empty: none known
    std::string kind_source;  // "option", "manifest", "file name", or empty
    uint64_t size = 0;        // bytes read
    std::optional<Dump> dump; // the dump, when it was read
    // The view options its manifest entry gives (docs/report.md): for an
    // enclosure dump its status dumps, settings record, battery status codes
    // and battery records; for the event log the stamp offset, the location
    // and the events the site counts as critical (by class, or class and code).
    std::vector<std::string> status, battery_status, battery;
    std::optional<std::string> settings;
    std::optional<uint64_t> stamp_offset, location;
    std::optional<std::vector<CriticalEvent>> critical_events;
};

struct Manifest {
    bool read = false;  // it was a manifest and counted
    std::optional<uint64_t> format_version;
    std::optional<std::string> captured;
};

struct Bundle {
    std::string path;        // as given
    std::string type;        // folder, tar, tar.gz, zip
    std::optional<Manifest> manifest;
    std::vector<BundleFile> files;  // in name order
    // The files of one kind, in name order.
    std::vector<const BundleFile*> of_kind(std::string_view kind) const;
};

// Whether `kind` is one a bundle file may have.
bool known_bundle_kind(std::string_view kind);
// The kind a file name says, or the empty text.
std::string kind_of_file_name(std::string_view name);

// Reads the bundle at `path`; `kinds` are the --kind FILE=KIND pairs. The
// problems of single files and members are warnings on `out`; only a bundle
// that cannot be opened at all, or is no folder or archive, is a problem.
std::optional<Bundle> read_bundle(const std::string& path, const std::vector<std::pair<std::string, std::string>>& kinds,
                                  Output& out, Problem* problem, const BundleLimits& limits = kBundleLimits);

}  // namespace vzi
