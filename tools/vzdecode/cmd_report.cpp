// vzdecode report <bundle>: one health report from a whole support bundle:
// the verdict, the problems ranked by severity with each object's path
// across the dumps (a drive's array, that array's logical drives and
// spares), the disagreements between dumps, then a section per family.
// docs/report.md is the reference.
#include <cstdlib>
#include <memory>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "array_walk.h"
#include "bundle.h"
#include "inspector.h"
#include "pd_walk.h"
#include "record_layouts.h"

namespace {

using namespace vzi::array_walk;
using vzi::le16;
using vzi::le32;

namespace pd_info = vzi::layout::pd_info;
namespace ld_info = vzi::layout::ld_info;

constexpr uint16_t kNone = 0xFFFF;  // the drive list's "no array"
// The tags of a drive's information and SAS link records.
constexpr uint16_t kInfoTag = 0, kSasTag = 1;
// The entries of a logical drive's and an array's status lists.
constexpr uint32_t kLdStatusEntries = 3, kArrayStatusEntries = 3;

// ---- severities ------------------------------------------------------------

enum class Severity : uint8_t { ok, warning, degraded, critical };

const char* severity_name(Severity s) {
    static constexpr const char* kNames[] = {"ok", "warning", "degraded", "critical"};
    return kNames[static_cast<int>(s)];
}

// What a status code of the library's status lists means for the
// subsystem's health, sorted by code; a code not listed is a warning.
struct CodeSeverity {
    uint16_t code;
    Severity severity;
};
constexpr CodeSeverity kCodeSeverities[] = {
    {0x0002, Severity::ok},       {0x0003, Severity::degraded}, {0x0005, Severity::degraded},
    {0x0006, Severity::critical}, {0x0007, Severity::critical}, {0x8000, Severity::critical},
    {0x8001, Severity::critical}, {0x8003, Severity::critical}, {0x8004, Severity::critical},
    {0x8005, Severity::degraded}, {0x8006, Severity::ok},       {0x8007, Severity::ok},
    {0x8008, Severity::critical}, {0x8009, Severity::critical}, {0x800A, Severity::ok},
    {0x800B, Severity::ok},       {0x800C, Severity::ok},       {0x800E, Severity::ok},
    {0x8032, Severity::degraded}, {0x8033, Severity::critical}, {0x8034, Severity::ok},
    {0x8035, Severity::ok},       {0x8036, Severity::ok},       {0x8064, Severity::degraded},
    {0x8065, Severity::degraded}, {0x8066, Severity::degraded}, {0x8067, Severity::degraded},
    {0x8097, Severity::ok},       {0x8099, Severity::critical}, {0x809A, Severity::critical},
};

Severity severity_of_code(uint16_t code) {
    const auto* end = std::end(kCodeSeverities);
    const auto* at = std::lower_bound(std::begin(kCodeSeverities), end, code,
                                      [](const CodeSeverity& e, uint16_t c) { return e.code < c; });
    return at != end && at->code == code ? at->severity : Severity::warning;
}

// The worst of a status list's entries (empty entries left out).
Severity severity_of_list(const uint16_t* list, uint32_t count) {
    Severity worst = Severity::ok;
    for (uint32_t i = 0; i < count; ++i)
        if (list[i] != VZ_OP_STATUS_NONE) worst = std::max(worst, severity_of_code(list[i]));
    return worst;
}

// A status as the report keeps it: the word, all words, the severity.
struct Status {
    uint32_t word = 0;
    std::string single, joined;
    Severity severity = Severity::ok;
};

// A status word as the library words it: `list` its status list, `single`
// its one word, `joined` all its words (the family's three functions).
template <size_t N, class List, class Single, class Joined>
Status status_of(uint32_t word, List list_of, Single single, Joined joined) {
    Status s;
    s.word = word;
    uint16_t list[N];
    uint32_t count = 0;
    list_of(word, list, &count);
    s.severity = severity_of_list(list, std::min<uint32_t>(count, N));
    char one[64] = "", all[256] = "";
    single(one, static_cast<uint32_t>(sizeof one), word);
    joined(all, static_cast<uint32_t>(sizeof all), word);
    s.single = one;
    s.joined = all;
    return s;
}

// ---- the subsystem as the dumps describe it ----------------------------------

struct Pd {
    uint16_t id = 0;
    uint16_t array_id = kNone;
    Status status;
};
struct Ld {
    uint16_t id = 0, array_id = 0;
    uint8_t raid_level = 0;
    Status status;
};
struct Array {
    uint16_t id = 0;
    Status status;
    std::vector<uint16_t> pds, lds;
    std::vector<uint16_t> spares;  // the dedicated spares that serve it (the global ones serve every array)
};
struct Spare {
    uint16_t id = 0, pd_id = 0;
    uint8_t type = 0;
    bool every_array = false;
    std::vector<uint32_t> arrays;
};

// Object ids to their place in a family's list; u16 ids index a table.
class Index {
public:
    Index() : at_(size_t{UINT16_MAX} + 1, -1) {}
    // False when the id was indexed before (the first one counts).
    bool add(uint16_t id, size_t place) {
        if (at_[id] >= 0) return false;
        at_[id] = static_cast<int32_t>(place);
        return true;
    }
    std::optional<size_t> find(uint32_t id) const {
        if (id > UINT16_MAX || at_[id] < 0) return std::nullopt;
        return static_cast<size_t>(at_[id]);
    }

private:
    std::vector<int32_t> at_;
};

// One object of a path, or several of a kind: at most kPathIds ids are
// kept, and how many there are in all, so a path stays short however many
// drives an array holds.
inline constexpr size_t kPathIds = 16;
struct PathStep {
    const char* object;
    std::vector<uint32_t> ids;
    uint64_t total = 0;  // ids in all (0: as many as kept)
};

struct Finding {
    Severity severity;
    int family;  // the order of the families: drives, arrays, logical drives, spares, the bundle
    const char* object;
    std::optional<uint32_t> id;
    std::string status_text;  // empty: none
    std::string message;
    std::vector<PathStep> path;
};

struct Subsystem {
    const vzi::BundleFile *pd_file = nullptr, *ld_file = nullptr, *array_file = nullptr, *spare_file = nullptr;
    std::vector<Pd> pds;
    std::vector<Ld> lds;
    std::vector<Array> arrays;
    std::vector<Spare> spares;
    Index pd_at, ld_at, array_at, spare_of_pd;
    Index array_of_pd;  // the first array whose configuration record lists the drive
    std::vector<uint16_t> global_spares;
    std::vector<Finding> findings;
};

// The first dump of a kind that the library's count function accepts; one
// it refuses is a warning and counts as absent.
template <class Count>
vzi::BundleFile* accepted(vzi::Bundle& b, vzi::Output& out, const char* kind, Count count) {
    for (vzi::BundleFile& f : b.files) {
        if (f.kind != kind || !f.dump) continue;
        uint32_t n = 0;
        if (const uint32_t rc = count(f.dump->buffer(), f.dump->length(), &n); rc != DECOD_OK) {
            const vzi::Problem p = vzi::buffer_refused(*f.dump, rc);
            out.warn(p.where, "refused",
                     fmt::format("not a {} dump the library takes: {} ({}); it is not read", kind, p.message,
                                 vzi::code_name(rc)));
            f.dump.reset();
            continue;
        }
        if (f.dump->trailing != 0)
            out.warn(f.dump->name(), "trailing", vzi::bytes_not_read(f.dump->trailing, "the data the header describes"));
        return &f;
    }
    return nullptr;
}

void read_pds(Subsystem& s, vzi::Output& out) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.pd_file)->dump;
    vzi::for_each_drive(out, dump, kInfoTag, kSasTag, [&](const vzi::DriveRecords& d) {
        Pd pd;
        pd.id = d.id;
        if (!d.info || 4u + d.info->length < pd_info::status.end()) {
            out.warn_each(dump.name(), "no status", [&] {
                return fmt::format("drive {} has no information record with its status; it is not judged", d.id);
            });
            return;
        }
        const uint8_t* r = d.info->at;
        pd.array_id = le16(r + pd_info::array_id.offset);
        const uint32_t word = le32(r + pd_info::status.offset);
        pd.status = status_of<VZ_PD_STATUS_ENTRIES>(word, decod_getPhyDrvOpStatus, decod_getStringPhyDrvOpStatus,
                                                    decod_getStringPhyDrvOpStatusEx);
        if (s.pd_at.add(pd.id, s.pds.size())) s.pds.push_back(std::move(pd));
    });
}

void read_lds(Subsystem& s) {
    const vzi::Dump& dump = *s.ld_file->dump;
    const uint64_t count = (dump.data_end() - VZ_RESPONSE_HEADER_SIZE) / VZ_LOGDRV_INFO_SIZE;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* r = dump.bytes.data() + VZ_RESPONSE_HEADER_SIZE + i * VZ_LOGDRV_INFO_SIZE;
        Ld ld;
        ld.id = le16(r + ld_info::id.offset);
        ld.array_id = le16(r + ld_info::array_id.offset);
        ld.raid_level = r[ld_info::raid_level.offset];
        const uint32_t word = le32(r + ld_info::status.offset);
        ld.status = status_of<kLdStatusEntries>(word, decod_getLogDrvOpStatus, decod_getStringLogDrvOpStatus,
                                                decod_getStringLogDrvOpStatusEx);
        if (s.ld_at.add(ld.id, s.lds.size())) s.lds.push_back(std::move(ld));
    }
}

void read_arrays(Subsystem& s) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.array_file)->dump;
    for_each_chained<DiskArrayCfg>(dump, kNextCfg, [&](const DiskArrayCfg* rec, uint32_t size) {
        uint8_t* r = const_cast<uint8_t*>(bytes(rec));
        Array a;
        a.id = le16(r + cfg::kArrayId);
        uint16_t list[kArrayStatusEntries];
        uint32_t count = 0;
        decod_getDiskArrayOpStatus(rec, size, list, &count);
        a.status.word = le32(r + cfg::kStatus);
        a.status.severity = severity_of_list(list, std::min<uint32_t>(count, kArrayStatusEntries));
        char one[64] = "", all[256] = "";
        decod_getStringDiskArrayOpStatus(one, sizeof one, rec, size);
        decod_getStringDiskArrayOpStatusEx(all, sizeof all, rec, size);
        a.status.single = one;
        a.status.joined = all;
        for_each_pd(r, size, [&](const uint8_t* e) {
            a.pds.push_back(le16(e + pd::kId));
            s.array_of_pd.add(a.pds.back(), a.id);
        });
        for_each_ld(r, size, [&](const uint8_t* e) { a.lds.push_back(le16(e + ld::kId)); });
        if (s.array_at.add(a.id, s.arrays.size())) s.arrays.push_back(std::move(a));
    });
}

void read_spares(Subsystem& s) {
    vzi::Dump& dump = *const_cast<vzi::BundleFile*>(s.spare_file)->dump;
    for_each_chained<SpareInfo>(dump, kNextSpare, [&](const SpareInfo* rec, uint32_t size) {
        const uint8_t* r = bytes(rec);
        Spare sp;
        sp.id = le16(r + spare::kId);
        sp.type = r[spare::kType];
        sp.every_array = sp.type == spare::kGlobalType;
        sp.pd_id = le16(r + size - pd::kEntrySize + pd::kId);
        if (decod_isSpareDedicated(sp.type) && size >= pd::kEntrySize + spare::kArrays) {
            const uint64_t k = le32(r + spare::kArrayCount);
            const uint64_t words = std::min<uint64_t>(k, (size - pd::kEntrySize - spare::kArrays) / 4);
            for (uint64_t i = 0; i < words; ++i) sp.arrays.push_back(le32(r + spare::kArrays + 4 * i));
        }
        s.spare_of_pd.add(sp.pd_id, s.spares.size());
        s.spares.push_back(std::move(sp));
    });
}

// ---- findings and their paths ------------------------------------------------

enum Family { kDrives, kArrays, kLds, kSpares, kBundle };

std::vector<uint32_t> ids_of(const std::vector<uint16_t>& v) { return {v.begin(), v.end()}; }

PathStep step(const char* object, const std::vector<uint16_t>& ids) {
    const size_t kept = std::min(ids.size(), kPathIds);
    return {object, std::vector<uint32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(kept)), ids.size()};
}

// The spares that serve an array: the global ones, then its dedicated ones;
// at most `most` ids, and in `total` how many in all.
std::vector<uint16_t> spares_of(const Subsystem& s, const Array& a, size_t most, uint64_t* total) {
    *total = s.global_spares.size() + a.spares.size();
    std::vector<uint16_t> ids;
    for (const std::vector<uint16_t>* list : {&s.global_spares, &a.spares})
        for (size_t i = 0; i < list->size() && ids.size() < most; ++i) ids.push_back((*list)[i]);
    return ids;
}

// The path of a drive: the array that holds it (by the configuration record,
// else by the drive list), that array's logical drives, the spare it is.
std::vector<PathStep> drive_path(const Subsystem& s, const Pd& d) {
    std::vector<PathStep> path;
    std::optional<uint32_t> array_id;
    if (const auto in = s.array_of_pd.find(d.id)) array_id = static_cast<uint32_t>(*in);
    else if (d.array_id != kNone) array_id = d.array_id;
    if (array_id) {
        path.push_back({"array", {*array_id}});
        if (const auto at = s.array_at.find(*array_id); at && !s.arrays[*at].lds.empty())
            path.push_back(step("ld", s.arrays[*at].lds));
    }
    if (const auto sp = s.spare_of_pd.find(d.id)) path.push_back({"spare", {s.spares[*sp].id}});
    return path;
}

std::vector<PathStep> ld_path(const Subsystem& s, const Ld& l) {
    std::vector<PathStep> path{{"array", {l.array_id}}};
    if (const auto at = s.array_at.find(l.array_id); at && !s.arrays[*at].pds.empty())
        path.push_back(step("pd", s.arrays[*at].pds));
    return path;
}

std::vector<PathStep> array_path(const Subsystem& s, const Array& a) {
    std::vector<PathStep> path;
    if (!a.pds.empty()) path.push_back(step("pd", a.pds));
    if (!a.lds.empty()) path.push_back(step("ld", a.lds));
    uint64_t total = 0;
    const std::vector<uint16_t> spares = spares_of(s, a, kPathIds, &total);
    if (total != 0) path.push_back({"spare", ids_of(spares), total});
    return path;
}

void mismatch(Subsystem& s, const char* object, uint32_t id, std::string message, std::vector<PathStep> path = {}) {
    s.findings.push_back({Severity::warning, kBundle, object, id, {}, std::move(message), std::move(path)});
}

// The objects that are not OK, and where the dumps disagree.
void find_problems(Subsystem& s, std::vector<std::string>& not_made) {
    // The spares that serve each array.
    for (const Spare& sp : s.spares) {
        if (sp.every_array) {
            s.global_spares.push_back(sp.id);
            continue;
        }
        for (const uint32_t id : sp.arrays) {
            if (const auto at = s.array_at.find(id)) {
                s.arrays[*at].spares.push_back(sp.id);
            } else if (s.array_file != nullptr) {
                mismatch(s, "spare", sp.id,
                         fmt::format("spare {} serves array {}, which the configuration record does not hold", sp.id,
                                     id));
            }
        }
    }
    for (const Pd& d : s.pds)
        if (d.status.severity != Severity::ok)
            s.findings.push_back({d.status.severity, kDrives, "pd", d.id, d.status.joined,
                                  fmt::format("drive {}: {}", d.id, d.status.joined), drive_path(s, d)});
    for (const Array& a : s.arrays)
        if (a.status.severity != Severity::ok)
            s.findings.push_back({a.status.severity, kArrays, "array", a.id, a.status.joined,
                                  fmt::format("array {}: {}", a.id, a.status.joined), array_path(s, a)});
    for (const Ld& l : s.lds)
        if (l.status.severity != Severity::ok)
            s.findings.push_back({l.status.severity, kLds, "ld", l.id, l.status.joined,
                                  fmt::format("logical drive {}: {}", l.id, l.status.joined), ld_path(s, l)});

    // Drives between the configuration record, the drive list and the spares.
    if (s.array_file != nullptr && s.pd_file != nullptr) {
        for (const Array& a : s.arrays)
            for (const uint16_t id : a.pds) {
                const auto at = s.pd_at.find(id);
                if (!at) {
                    mismatch(s, "pd", id,
                             fmt::format("drive {} is a member of array {} but missing from the drive list", id, a.id),
                             {{"array", {a.id}}});
                } else if (s.pds[*at].array_id != a.id) {
                    const uint16_t listed = s.pds[*at].array_id;
                    mismatch(s, "pd", id,
                             fmt::format("the configuration record lists drive {} in array {}, the drive list in {}",
                                         id, a.id, listed == kNone ? std::string("none") : "array " + std::to_string(listed)),
                             {{"array", {a.id}}});
                }
            }
        for (const Pd& d : s.pds)
            if (d.array_id != kNone && !s.array_at.find(d.array_id) && !s.spare_of_pd.find(d.id))
                mismatch(s, "pd", d.id,
                         fmt::format("drive {} names array {}, which the configuration record does not hold", d.id,
                                     d.array_id));
    } else {
        not_made.push_back("drives between the configuration record and the drive list (needs array and pd)");
    }
    if (s.spare_file != nullptr && s.pd_file != nullptr) {
        for (const Spare& sp : s.spares)
            if (!s.pd_at.find(sp.pd_id))
                mismatch(s, "spare", sp.id,
                         fmt::format("spare {} is drive {}, which the drive list does not hold", sp.id, sp.pd_id));
    } else if (s.spare_file != nullptr) {
        not_made.push_back("spares against the drive list (needs pd)");
    }
    if (s.spare_file != nullptr && s.array_file == nullptr)
        not_made.push_back("the arrays spares serve (needs array)");
    // Logical drives between their list and the configuration record.
    if (s.ld_file != nullptr && s.array_file != nullptr) {
        for (const Ld& l : s.lds)
            if (!s.array_at.find(l.array_id))
                mismatch(s, "ld", l.id,
                         fmt::format("logical drive {} names array {}, which the configuration record does not hold",
                                     l.id, l.array_id));
        for (const Array& a : s.arrays)
            for (const uint16_t id : a.lds)
                if (!s.ld_at.find(id))
                    mismatch(s, "ld", id,
                             fmt::format("logical drive {} is in array {}'s configuration record but not in the "
                                         "logical drive list",
                                         id, a.id),
                             {{"array", {a.id}}});
    } else if (s.ld_file != nullptr || s.array_file != nullptr) {
        not_made.push_back("logical drives between their list and the configuration record (needs ld and array)");
    }
    std::stable_sort(s.findings.begin(), s.findings.end(), [](const Finding& x, const Finding& y) {
        return x.severity != y.severity ? x.severity > y.severity : x.family < y.family;
    });
}

// ---- output ------------------------------------------------------------------

struct ReportOptions {
    std::string bundle;
    std::vector<std::string> kinds;  // FILE=KIND
    std::string color = "auto";
    bool problems = false;
};

class Painter {
public:
    explicit Painter(bool on) : on_(on) {}
    std::string paint(Severity s, std::string_view word) const {
        static constexpr const char* kColours[] = {"\x1b[32m", "\x1b[35m", "\x1b[33m", "\x1b[1;31m"};
        if (!on_) return std::string(word);
        return fmt::format("{}{}\x1b[0m", kColours[static_cast<int>(s)], word);
    }

private:
    bool on_;
};

bool colour_wanted(const std::string& option) {
    if (option == "always") return true;
    if (option == "never") return false;
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color != nullptr && no_color[0] != '\0') return false;
#if defined(_WIN32)
    return ::_isatty(1) != 0;
#else
    return ::isatty(1) != 0;
#endif
}

std::string upper(const char* s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

const char* object_words(const char* object, bool many) {
    const std::string_view o = object;
    if (o == "pd") return many ? "drives" : "drive";
    if (o == "ld") return many ? "logical drives" : "logical drive";
    if (o == "array") return many ? "arrays" : "array";
    if (o == "spare") return many ? "spares" : "spare";
    return object;
}

std::string joined_ids(const std::vector<uint32_t>& ids) {
    std::string t;
    for (size_t i = 0; i < ids.size(); ++i) t += (i == 0 ? "" : ", ") + std::to_string(ids[i]);
    return t;
}

// "5, 6, 7", or "5, 6 and 300 more" for ids kept of more.
std::string ids_text(const std::vector<uint32_t>& ids, uint64_t total) {
    std::string t = joined_ids(ids);
    if (total > ids.size()) t += fmt::format(" and {} more", total - ids.size());
    return t;
}

std::string path_text(const std::vector<PathStep>& path) {
    std::string t;
    for (const PathStep& p : path)
        t += fmt::format("{}{} {}", t.empty() ? "" : " / ", object_words(p.object, std::max<uint64_t>(p.total, p.ids.size()) > 1),
                         ids_text(p.ids, p.total));
    return t;
}

vzi::json path_doc(const std::vector<PathStep>& path) {
    vzi::json list = vzi::json::array();
    for (const PathStep& p : path) {
        vzi::json step = {{"object", p.object}};
        if (p.ids.size() == 1 && p.total <= 1) {
            step["id"] = p.ids.front();
        } else {
            step["ids"] = p.ids;
            if (p.total > p.ids.size()) step["more"] = p.total - p.ids.size();
        }
        list.push_back(step);
    }
    return list;
}

void status_doc(vzi::Flat& item, const Status& st) {
    item.number("status", st.word).text("status_text", st.single).text("status_list_text", st.joined)
        .text("severity", severity_name(st.severity));
}

int run_report(const vzi::Options& opt, const ReportOptions& o) {
    vzi::Output out(opt);
    std::vector<std::pair<std::string, std::string>> kinds;
    for (const std::string& k : o.kinds) {
        const size_t eq = k.find('=');
        const std::string kind = eq == std::string::npos ? std::string() : k.substr(eq + 1);
        if (eq == std::string::npos || eq == 0 || !vzi::known_bundle_kind(kind))
            return out.fail({"usage",
                             fmt::format("--kind {}: give FILE=KIND with a kind of docs/report.md; vzdecode --help "
                                         "shows the usage",
                                         vzi::printable(k)),
                             std::nullopt, vzi::kExitUsage});
        kinds.emplace_back(k.substr(0, eq), kind);
    }
    vzi::Problem problem;
    auto bundle = vzi::read_bundle(o.bundle, kinds, out, &problem);
    if (!bundle) return out.fail(problem);
    vzi::Bundle& b = *bundle;

    Subsystem s;
    s.pd_file = accepted(b, out, "pd", decod_getBufferCountPhyDrvInfo);
    s.ld_file = accepted(b, out, "ld", decod_getBufferCountLogDrvInfo);
    s.array_file = accepted(b, out, "array", decod_getBufferCountDiskArrayCfg);
    s.spare_file = accepted(b, out, "spares", decod_getBufferCountSpareInfo);
    if (s.pd_file) read_pds(s, out);
    if (s.ld_file) read_lds(s);
    if (s.array_file) read_arrays(s);
    if (s.spare_file) read_spares(s);
    std::vector<std::string> not_made;
    find_problems(s, not_made);

    uint64_t counts[4] = {};
    for (const Finding& f : s.findings) ++counts[static_cast<int>(f.severity)];
    const char* verdict = counts[3] ? "Critical" : counts[2] ? "Degraded" : "OK";
    const Severity verdict_severity = counts[3] ? Severity::critical : counts[2] ? Severity::degraded : Severity::ok;
    uint64_t read = 0;
    for (const vzi::BundleFile& f : b.files) read += f.dump ? 1 : 0;

    const Painter paint(!out.json() && colour_wanted(o.color));
    out.field("bundle", o.bundle);
    out.field("bundle_type", b.type);
    if (b.manifest) {
        vzi::json m = {{"read", b.manifest->read}};
        m["format_version"] = b.manifest->format_version ? vzi::json(*b.manifest->format_version) : vzi::json();
        m["captured"] = vzi::json();
        if (b.manifest->captured) vzi::put_text(m, "captured", *b.manifest->captured);
        out.field("manifest", m);
    } else {
        out.field("manifest", nullptr);
    }
    out.begin_list("files");
    for (const vzi::BundleFile& f : b.files) {
        vzi::Flat item;
        item.dump_text("name", f.name);
        if (f.kind.empty()) item.null("kind").null("kind_source");
        else item.text("kind", f.kind).text("kind_source", f.kind_source);
        out.item(item.number("size", f.size).truth("read", f.dump.has_value()));
    }
    out.end_list();
    out.field("verdict", verdict);
    out.field("counts", {{"critical", counts[3]}, {"degraded", counts[2]}, {"warning", counts[1]}});
    out.print("bundle {}: {} read, {} not read\n", vzi::printable(o.bundle), vzi::count_of(read, "file", "files"),
              b.files.size() - read);
    if (b.manifest && b.manifest->captured) out.print("captured {}\n", vzi::printable(*b.manifest->captured));
    out.print("verdict: {} ({} critical, {} degraded, {})\n", paint.paint(verdict_severity, verdict), counts[3],
              counts[2], vzi::count_of(counts[1], "warning", "warnings"));

    out.begin_list("problems");
    out.print("\nproblems:{}\n", s.findings.empty() ? " none" : "");
    for (const Finding& f : s.findings) {
        if (out.json()) {
            vzi::Flat item;
            item.text("severity", severity_name(f.severity)).text("object", f.object).maybe("id", f.id);
            if (f.status_text.empty()) item.null("status_text");
            else item.text("status_text", f.status_text);
            out.item(item.text("message", f.message).value("path", path_doc(f.path)));
            continue;
        }
        const std::string word = upper(severity_name(f.severity));
        out.text(vzi::fitted(fmt::format("  {}{}  {}", paint.paint(f.severity, word), std::string(8 - word.size(), ' '),
                                         f.message),
                             12));
        if (!f.path.empty()) out.text(vzi::fitted(fmt::format("            path: {}", path_text(f.path)), 18));
    }
    out.end_list();

    if (!o.problems) {
        if (s.pd_file) {
            out.begin_list("pds");
            out.print("\ndrives ({}): {}\n", vzi::printable(s.pd_file->name), s.pds.size());
            for (const Pd& d : s.pds) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("pd_id", d.id);
                    if (d.array_id == kNone) item.null("array_id");
                    else item.number("array_id", d.array_id);
                    status_doc(item, d.status);
                    const auto sp = s.spare_of_pd.find(d.id);
                    item.maybe("spare_id", sp ? std::optional<uint64_t>(s.spares[*sp].id) : std::nullopt);
                    out.item(item);
                    continue;
                }
                out.print("  drive {:5}  {:<10}  {:<8}  {}\n", d.id,
                          d.array_id == kNone ? std::string("no array") : fmt::format("array {}", d.array_id),
                          paint.paint(d.status.severity, severity_name(d.status.severity)), d.status.joined);
            }
            out.end_list();
        }
        if (s.array_file) {
            out.begin_list("arrays");
            out.print("\narrays ({}): {}\n", vzi::printable(s.array_file->name), s.arrays.size());
            for (const Array& a : s.arrays) {
                uint64_t spare_count = 0;
                const std::vector<uint32_t> spares = ids_of(spares_of(s, a, kPathIds, &spare_count));
                if (out.json()) {
                    vzi::Flat item;
                    item.number("array_id", a.id);
                    status_doc(item, a.status);
                    out.item(item.value("pd_ids", ids_of(a.pds)).value("ld_ids", ids_of(a.lds))
                                 .value("spare_ids", spares).number("spare_count", spare_count));
                    continue;
                }
                out.text(vzi::fitted(fmt::format("  array {:5}  {:<8}  {}; drives {}; logical drives {}; spares {}",
                                                 a.id, paint.paint(a.status.severity, severity_name(a.status.severity)),
                                                 a.status.joined, joined_ids(ids_of(a.pds)), joined_ids(ids_of(a.lds)),
                                                 spare_count == 0 ? std::string("none") : ids_text(spares, spare_count)),
                                     4));
            }
            out.end_list();
        }
        if (s.ld_file) {
            out.begin_list("lds");
            out.print("\nlogical drives ({}): {}\n", vzi::printable(s.ld_file->name), s.lds.size());
            for (const Ld& l : s.lds) {
                if (out.json()) {
                    vzi::Flat item;
                    item.number("ld_id", l.id).number("array_id", l.array_id)
                        .text("raid_level_text", decod_getStringRAIDLevel(l.raid_level));
                    status_doc(item, l.status);
                    out.item(item);
                    continue;
                }
                out.print("  logical drive {:5}  array {:5}  {:<7}  {:<8}  {}\n", l.id, l.array_id,
                          decod_getStringRAIDLevel(l.raid_level),
                          paint.paint(l.status.severity, severity_name(l.status.severity)), l.status.joined);
            }
            out.end_list();
        }
        if (s.spare_file) {
            out.begin_list("spares");
            out.print("\nspares ({}): {}\n", vzi::printable(s.spare_file->name), s.spares.size());
            for (const Spare& sp : s.spares) {
                if (out.json()) {
                    out.item(vzi::Flat()
                                 .number("spare_id", sp.id)
                                 .number("pd_id", sp.pd_id)
                                 .text("type_text", decod_getStringSpareType(sp.type))
                                 .value("array_ids", vzi::json(sp.arrays))
                                 .truth("serves_every_array", sp.every_array)
                                 .text("severity", "ok"));
                    continue;
                }
                out.print("  spare {:5}  drive {:5}  {}  serves {}\n", sp.id, sp.pd_id,
                          decod_getStringSpareType(sp.type),
                          sp.every_array ? std::string("every array")
                          : sp.arrays.empty() ? std::string("no array")
                                              : "arrays " + joined_ids(sp.arrays));
            }
            out.end_list();
        }
        out.print("\nfiles:\n");
        for (const vzi::BundleFile& f : b.files)
            out.print("  {:<28}  {:<18}  {}\n", vzi::printable(f.name), f.kind.empty() ? std::string("-") : f.kind,
                      f.dump ? "read" : "not read");
    }
    out.field("checks_not_made", vzi::json(not_made));
    if (!not_made.empty()) out.print("\n");
    for (const std::string& n : not_made) out.print("check not made: {}\n", n);
    return out.done();
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("report", "one health report from a support bundle (folder, .tar, .tar.gz, .zip)");
    auto o = std::make_shared<ReportOptions>();
    sub->add_option("bundle", o->bundle, "a folder of dumps, or a .tar, .tar.gz or .zip of one")->required();
    sub->add_flag("--problems", o->problems, "show only the verdict and what is not OK");
    sub->add_option("--color", o->color, "colour the severities: auto (on a terminal, unless NO_COLOR), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->capture_default_str();
    sub->add_option("--kind", o->kinds, "FILE=KIND: the kind of a bundle file (docs/report.md lists the kinds)")
        ->allow_extra_args(false);
    sub->callback([&c, o] { c.run = [&c, o] { return run_report(c.options, *o); }; });
    vzi::example(sub, "vzdecode report examples/bundles/degraded",
                 "the verdict, every problem with its path across the dumps, a section per family");
}

VZI_COMMAND("report", setup);

}  // namespace
