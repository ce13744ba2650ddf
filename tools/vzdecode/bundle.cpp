// Reading a support bundle into memory: a folder's regular files (never
// through a symbolic link) or an archive's regular members (through
// libarchive, nothing extracted), each bounded, then the manifest and the
// kinds. Every file or member that cannot be read is a warning; the rest of
// the bundle is read.
#include "bundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#if defined(VZI_ARCHIVES)
#include <archive.h>
#include <archive_entry.h>
#endif

namespace vzi {

namespace {

// The path of a file in the bundle: the bundle's path as given, then the
// file's name, with one separator between them.
std::string in_bundle(const std::string& bundle, std::string_view name) {
    const bool separated = !bundle.empty() && (bundle.back() == '/' || bundle.back() == '\\');
    return bundle + (separated ? "" : "/") + std::string(name);
}

// The kinds a bundle file may have, and the names that say them: a name
// matches an entry when it opens with `prefix` and ends with `suffix` (the
// whole name when `exact`). Checked in order.
struct NameRule {
    const char* prefix;
    const char* suffix;
    bool exact;
    const char* kind;
};
constexpr NameRule kNameRules[] = {
    {"ctrl_info.bin", "", true, "ctrl"},
    {"ctrl_settings.bin", "", true, "ctrl"},
    {"pd_info.bin", "", true, "pd"},
    {"ld_info.bin", "", true, "ld"},
    {"array_cfg.bin", "", true, "array"},
    {"array_spares.bin", "", true, "spares"},
    {"spares.bin", "", true, "spares"},
    {"progress_rebuild.bin", "", true, "progress-rebuild"},
    {"progress_rc.bin", "", true, "progress-rc"},
    {"progress_sc.bin", "", true, "progress-sc"},
    {"progress_synch.bin", "", true, "progress-synch"},
    {"progress_ldi.bin", "", true, "progress-ldi"},
    {"progress_migration.bin", "", true, "progress-migration"},
    {"events.bin", "", true, "events"},
    {"encl_info.bin", "", true, "encl"},
    {"encl_status", ".bin", false, "encl-status"},
    {"encl_settings.bin", "", true, "encl-settings"},
    {"encl_", "_status.bin", false, "encl-status"},
    {"encl_", "_settings.bin", false, "encl-settings"},
    {"battery", ".bin", false, "battery"},
    {"ups_status.bin", "", true, "ups"},
    {"sas_topology.bin", "", true, "sas"},
};

// Kinds of which a bundle holds one file per enclosure or battery.
bool several_allowed(std::string_view kind) { return kind == "encl-status" || kind == "battery"; }

constexpr const char* kManifestName = "bundle.json";

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Names that are never dumps: notes beside them, hidden files.
bool never_a_dump(std::string_view name) { return name.empty() || name[0] == '.' || name.rfind("README", 0) == 0; }

#if defined(VZI_ARCHIVES)
// An archive member's path leads outside the bundle: absolute, with a drive
// letter, empty, or with a ".." component.
bool outside(std::string_view path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return true;
    if (path.size() >= 2 && path[1] == ':') return true;
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find_first_of("/\\", from);
        if (to == std::string_view::npos) to = path.size();
        if (path.substr(from, to - from) == "..") return true;
        from = to + 1;
    }
    return false;
}

std::string last_component(std::string_view path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
    const size_t at = path.find_last_of("/\\");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}
#endif

// The files as read, before their kinds are known.
struct Read {
    std::vector<BundleFile> files;
    std::map<std::string, size_t> by_name;
    std::optional<std::vector<uint8_t>> manifest;
    uint64_t total = 0;
    bool full = false;  // the total limit was reached
};

// Takes a file's bytes, unless its name was taken before or the total is reached.
void take(const Bundle& b, Read& r, Output& out, const std::string& name, const std::string& as_given,
          std::vector<uint8_t> bytes, const BundleLimits& limits) {
    const std::string where = printable(b.path);
    if (r.by_name.count(name) != 0) {
        out.warn(where, "second name",
                 fmt::format("member \"{}\": a second \"{}\"; only the first is read", printable(as_given),
                             printable(name)));
        return;
    }
    if (r.total + bytes.size() > limits.total_bytes) {
        r.full = true;
        out.warn(where, "total", fmt::format("the bundle holds more than {} MiB of files; the rest are not read",
                                             limits.total_bytes >> 20));
        return;
    }
    r.total += bytes.size();
    r.by_name.emplace(name, r.files.size());
    BundleFile f;
    f.name = name;
    f.size = bytes.size();
    f.dump = dump_of_bytes(in_bundle(b.path, name), std::move(bytes));
    r.files.push_back(std::move(f));
}

void too_many(const Bundle& b, Output& out, const BundleLimits& limits) {
    out.warn(printable(b.path), "members", fmt::format("more than {} members; the rest are not read", limits.members));
}

void read_folder(const Bundle& b, Read& r, Output& out, const BundleLimits& limits) {
    namespace fs = std::filesystem;
    const std::string where = printable(b.path);
    std::error_code ec;
    fs::directory_iterator it(fs::path(b.path), ec), end;
    std::vector<std::string> names;
    for (; !ec && it != end; it.increment(ec)) {
        if (names.size() >= limits.members) {
            too_many(b, out, limits);
            break;
        }
        names.push_back(it->path().filename().string());
    }
    if (ec) out.warn(where, "listing", fmt::format("cannot list it further: {}", ec.message()));
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (r.full) break;
        const std::string full = in_bundle(b.path, name);
        const std::string shown = printable(full);
        const fs::file_status st = fs::symlink_status(fs::path(full), ec);
        if (ec) {
            out.warn(shown, "stat", fmt::format("cannot look at it: {}", ec.message()));
            continue;
        }
        if (fs::is_symlink(st)) {
            out.warn(shown, "symlink", "a symbolic link; links are not followed");
            continue;
        }
        if (fs::is_directory(st)) {
            out.warn(shown, "folder", "a folder inside the bundle; it is not read");
            continue;
        }
        if (!fs::is_regular_file(st)) {
            out.warn(shown, "not regular", "not a regular file; it is not read");
            continue;
        }
        const bool manifest = name == kManifestName;
        if (!manifest && never_a_dump(name)) continue;
        Problem p;
        auto bytes = read_regular_file(full, shown, manifest ? limits.manifest_bytes : limits.file_bytes, &p);
        if (!bytes) {
            out.warn(p.where, "unread", p.message);
            continue;
        }
        if (manifest) r.manifest = std::move(*bytes);
        else take(b, r, out, name, name, std::move(*bytes), limits);
    }
}

#if defined(VZI_ARCHIVES)
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

bool read_archive(const Bundle& b, Read& r, Output& out, const BundleLimits& limits, Problem* problem) {
    const std::string where = printable(b.path);
    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    if (!a) throw std::bad_alloc();
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), b.path.c_str(), 1 << 16) != ARCHIVE_OK) {
        const char* why = archive_error_string(a.get());
        *problem = {where, fmt::format("not a {} archive: {}", b.type, why ? why : "unknown error"),
                    std::nullopt, kExitRefused};
        return false;
    }
    archive_entry* entry = nullptr;
    uint64_t members = 0;
    std::vector<uint8_t> chunk(1 << 16);
    for (;;) {
        const int rc = archive_read_next_header(a.get(), &entry);
        if (rc == ARCHIVE_EOF) break;
        if (rc < ARCHIVE_WARN) {
            const char* why = archive_error_string(a.get());
            if (members == 0) {
                *problem = {where, fmt::format("not a {} archive: {}", b.type, why ? why : "unknown error"),
                            std::nullopt, kExitRefused};
                return false;
            }
            out.warn(where, "archive", fmt::format("{}; the members after it are not read", why ? why : "damaged"));
            break;
        }
        if (++members > limits.members) {
            too_many(b, out, limits);
            break;
        }
        const char* raw = archive_entry_pathname(entry);
        const std::string path = raw ? raw : "";
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) continue;
        if (outside(path)) {
            out.warn(where, "outside", fmt::format("member \"{}\": a path outside the bundle; it is not read",
                                                   printable(path)));
            continue;
        }
        if (type != AE_IFREG || archive_entry_hardlink(entry) != nullptr) {
            out.warn(where, "not regular",
                     fmt::format("member \"{}\": not a regular file; it is not read", printable(path)));
            continue;
        }
        const std::string name = last_component(path);
        const bool manifest = name == kManifestName;
        if (!manifest && never_a_dump(name)) continue;
        // Read no further than the limit and one byte, whatever the header claims.
        const uint64_t most = manifest ? limits.manifest_bytes : limits.file_bytes;
        // Room for the size the member's header gives (up to the limit), so
        // a large member is not copied as it grows; a header that claimed
        // more than the member held gives the room back below.
        std::vector<uint8_t> bytes;
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0)
            bytes.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(archive_entry_size(entry)), most + 1)));
        bool failed = false;
        while (bytes.size() <= most) {
            const la_ssize_t got = archive_read_data(a.get(), chunk.data(), chunk.size());
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0) break;
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        }
        if (failed) {
            const char* why = archive_error_string(a.get());
            out.warn(where, "member", fmt::format("member \"{}\": {}; it is not read", printable(path),
                                                  why ? why : "cannot read it"));
            continue;
        }
        if (bytes.size() > most) {
            out.warn(where, "large", fmt::format("member \"{}\": holds more than {} MiB; it is not read",
                                                 printable(path), most >> 20));
            continue;
        }
        if (bytes.capacity() - bytes.size() > bytes.size() / 8) bytes.shrink_to_fit();
        if (manifest) {
            if (!r.manifest) r.manifest = std::move(bytes);
            continue;
        }
        take(b, r, out, name, path, std::move(bytes), limits);
        if (r.full) break;
    }
    return true;
}
#endif

// A manifest entry: the file's kind and the view options it gives.
struct Entry {
    std::string kind;
    BundleFile options;
};

// The view options of manifest entry `i`: each of the wrong type or out of
// range is a warning and left out.
void read_options(const nlohmann::json& e, size_t i, BundleFile* f, Output& out, const std::string& where) {
    const auto wrong = [&](const char* option, const char* what) {
        out.warn(where, "option", fmt::format("entry {}: \"{}\" is not {}; it is left out", i, option, what));
    };
    for (const auto& [option, list] : {std::pair<const char*, std::vector<std::string>*>{"status", &f->status},
                                       {"battery_status", &f->battery_status}, {"battery", &f->battery}}) {
        const auto v = e.find(option);
        if (v == e.end()) continue;
        const bool texts = v->is_array() && std::all_of(v->begin(), v->end(), [](const nlohmann::json& t) {
            return t.is_string();
        });
        if (!texts) {
            wrong(option, "a list of texts");
            continue;
        }
        for (const nlohmann::json& t : *v) list->push_back(t.get<std::string>());
    }
    if (const auto v = e.find("settings"); v != e.end()) {
        if (v->is_string()) f->settings = v->get<std::string>();
        else wrong("settings", "a text");
    }
    for (const auto& [option, value, most, what] :
         {std::tuple<const char*, std::optional<uint64_t>*, uint64_t, const char*>{
              "stamp_offset", &f->stamp_offset, 60, "a record offset from 0 to 60"},
          {"location", &f->location, 255, "an event location from 0 to 255"}}) {
        const auto v = e.find(option);
        if (v == e.end()) continue;
        if (v->is_number_unsigned() && v->get<uint64_t>() <= most) *value = v->get<uint64_t>();
        else wrong(option, what);
    }
    if (const auto v = e.find("critical_events"); v != e.end()) {
        const auto u16 = [](const nlohmann::json& n) { return n.is_number_unsigned() && n.get<uint64_t>() <= 0xFFFF; };
        const auto event = [&](const nlohmann::json& c) {
            if (!c.is_object() || !c.contains("class") || !u16(c["class"])) return false;
            return std::all_of(c.items().begin(), c.items().end(), [&](const auto& item) {
                return (item.key() == "class" || item.key() == "code") && u16(item.value());
            });
        };
        if (v->is_array() && std::all_of(v->begin(), v->end(), event)) {
            f->critical_events.emplace();
            for (const nlohmann::json& c : *v) {
                CriticalEvent ce{static_cast<uint16_t>(c["class"].get<uint64_t>()), std::nullopt};
                if (c.contains("code")) ce.code = static_cast<uint16_t>(c["code"].get<uint64_t>());
                f->critical_events->push_back(ce);
            }
        } else {
            wrong("critical_events", "a list of events ({\"class\": c} or {\"class\": c, \"code\": n}, each from 0 to 65535)");
        }
    }
}

// The manifest's entries: a kind and options per file name.
std::map<std::string, Entry> read_manifest(Bundle& b, const std::vector<uint8_t>& bytes,
                                                 const BundleLimits& limits, Output& out) {
    std::map<std::string, Entry> kinds;
    const std::string where = printable(in_bundle(b.path, kManifestName));
    bool deep = false;
    const int most = limits.manifest_depth;
    const auto bound = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > most) deep = true;
        return depth <= most;
    };
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), bound, false);
    b.manifest = Manifest{};
    if (doc.is_discarded() || deep) {
        out.warn(where, "manifest",
                 deep ? fmt::format("is not JSON this reader takes (nested deeper than {} levels); kinds come "
                                    "from the file names",
                                    most)
                      : std::string("is not JSON; kinds come from the file names"));
        return kinds;
    }
    if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
        out.warn(where, "manifest", "is not a manifest (an object with a list \"files\"); kinds come from the file names");
        return kinds;
    }
    b.manifest->read = true;
    if (auto v = doc.find("format_version"); v != doc.end() && v->is_number_unsigned()) {
        b.manifest->format_version = v->get<uint64_t>();
        if (*b.manifest->format_version > 1)
            out.warn(where, "version", fmt::format("format version {}; read as far as its fields are known",
                                                   *b.manifest->format_version));
    }
    if (auto v = doc.find("captured"); v != doc.end() && v->is_string()) b.manifest->captured = v->get<std::string>();
    size_t index = 0;
    for (const nlohmann::json& e : doc["files"]) {
        const size_t i = index++;
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() || !e.contains("kind") ||
            !e["kind"].is_string()) {
            out.warn(where, "entry", fmt::format("entry {} of \"files\" names no file and kind; it is left out", i));
            continue;
        }
        const std::string file = e["file"].get<std::string>(), kind = e["kind"].get<std::string>();
        if (!known_bundle_kind(kind)) {
            out.warn(where, "kind", fmt::format("entry {} gives \"{}\" the kind \"{}\", which the inspector does "
                                                "not know; it is left out",
                                                i, printable(file), printable(kind)));
            continue;
        }
        Entry entry{kind, {}};
        read_options(e, i, &entry.options, out, where);
        kinds.emplace(file, std::move(entry));
    }
    return kinds;
}

}  // namespace

bool known_bundle_kind(std::string_view kind) {
    return std::any_of(std::begin(kNameRules), std::end(kNameRules), [&](const NameRule& r) { return r.kind == kind; });
}

std::string kind_of_file_name(std::string_view name) {
    for (const NameRule& r : kNameRules) {
        const std::string_view prefix = r.prefix, suffix = r.suffix;
        if (r.exact ? name == prefix
                    : name.size() >= prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
                          ends_with(name, suffix))
            return r.kind;
    }
    return {};
}

std::vector<const BundleFile*> Bundle::of_kind(std::string_view kind) const {
    std::vector<const BundleFile*> found;
    for (const BundleFile& f : files)
        if (f.kind == kind && f.dump) found.push_back(&f);
    return found;
}

std::optional<Bundle> read_bundle(const std::string& path, const std::vector<std::pair<std::string, std::string>>& kinds,
                                  Output& out, Problem* problem, const BundleLimits& limits) {
    namespace fs = std::filesystem;
    Bundle b;
    b.path = path;
    const std::string where = printable(path);
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(path), ec);
    if (ec || !fs::exists(st)) {
        *problem = {where, fmt::format("cannot open it: {}", ec ? ec.message() : std::string("No such file or directory")),
                    std::nullopt, kExitIo};
        return std::nullopt;
    }
    Read r;
    if (fs::is_directory(st)) {
        b.type = "folder";
        read_folder(b, r, out, limits);
    } else {
        if (ends_with(path, ".tar.gz") || ends_with(path, ".tgz")) b.type = "tar.gz";
        else if (ends_with(path, ".tar")) b.type = "tar";
        else if (ends_with(path, ".zip")) b.type = "zip";
        if (b.type.empty()) {
            *problem = {where, "neither a folder nor a .tar, .tar.gz or .zip archive", std::nullopt, kExitRefused};
            return std::nullopt;
        }
#if defined(VZI_ARCHIVES)
        if (!read_archive(b, r, out, limits, problem)) return std::nullopt;
#else
        *problem = {where, "this build of vzdecode reads no archives; extract it and give the folder", std::nullopt,
                    kExitRefused};
        return std::nullopt;
#endif
    }
    std::sort(r.files.begin(), r.files.end(), [](const BundleFile& x, const BundleFile& y) { return x.name < y.name; });
    b.files = std::move(r.files);

    std::map<std::string, Entry> from_manifest;
    if (r.manifest) from_manifest = read_manifest(b, *r.manifest, limits, out);
    const auto find = [&](const std::string& name) -> BundleFile* {
        const auto at = std::lower_bound(b.files.begin(), b.files.end(), name,
                                         [](const BundleFile& f, const std::string& n) { return f.name < n; });
        return at != b.files.end() && at->name == name ? &*at : nullptr;
    };
    for (auto& [file, entry] : from_manifest) {
        if (BundleFile* f = find(file)) {
            f->kind = entry.kind;
            f->kind_source = "manifest";
            f->status = std::move(entry.options.status);
            f->battery_status = std::move(entry.options.battery_status);
            f->battery = std::move(entry.options.battery);
            f->settings = std::move(entry.options.settings);
            f->stamp_offset = entry.options.stamp_offset;
            f->critical_events = std::move(entry.options.critical_events);
            f->location = entry.options.location;
        } else {
            out.warn(printable(in_bundle(path, kManifestName)), "missing",
                     fmt::format("names \"{}\", which the bundle does not hold", printable(file)));
        }
    }
    for (const auto& [file, kind] : kinds) {
        if (BundleFile* f = find(file)) {
            f->kind = kind;
            f->kind_source = "option";
        } else {
            out.warn("--kind", "missing", fmt::format("\"{}\": the bundle holds no such file", printable(file)));
        }
    }
    std::map<std::string, const BundleFile*> first_of;
    for (BundleFile& f : b.files) {
        if (f.kind.empty()) {
            f.kind = kind_of_file_name(f.name);
            if (!f.kind.empty()) f.kind_source = "file name";
        }
        if (f.kind.empty()) {
            out.warn(printable(in_bundle(path, f.name)), "no kind",
                     fmt::format("no kind known for this file name; --kind {}=KIND names one", printable(f.name)));
            f.dump.reset();
            continue;
        }
        if (several_allowed(f.kind)) continue;
        const auto [at, fresh] = first_of.emplace(f.kind, &f);
        if (!fresh) {
            out.warn(printable(in_bundle(path, f.name)), "second kind",
                     fmt::format("a second dump of kind {} ({}); it is not read", f.kind, printable(at->second->name)));
            f.dump.reset();
        }
    }
    return b;
}

}  // namespace vzi
