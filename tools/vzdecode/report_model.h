// The bundle report's model: the subsystem as a bundle's dumps describe it,
// each object judged, and the problems ranked with their paths across the
// dumps. The text and JSON report and the HTML page are written from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bundle.h"
#include "encl_walk.h"
#include "inspector.h"

namespace vzi::report {

constexpr uint16_t kNone = 0xFFFF;  // the drive list's "no array"

enum class Severity : uint8_t { ok, warning, degraded, critical };
const char* severity_name(Severity s);

// A status as the report keeps it: the word, all words, the severity.
struct Status {
    uint32_t word = 0;
    std::string single, joined;
    Severity severity = Severity::ok;
};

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
// A stretch of each member drive, in bytes from the drive's start.
struct Extent {
    uint64_t start = 0, size = 0;
};
struct LdExtent {
    uint16_t ld_id = 0;
    Extent at;
};
// The free fragments asked of the library per array: as many as its own
// fragment lists hold (the bundle carries no controller limits record).
inline constexpr uint32_t kFragments = VZ_FRAGMENT_LIST_ENTRIES;
struct Array {
    uint16_t id = 0;
    Status status;
    std::vector<uint16_t> pds, lds;
    std::vector<uint16_t> spares;  // the dedicated spares that serve it (the global ones serve every array)
    // Its capacity on each member drive: the configurable bytes of its
    // smallest member, each logical drive's extent in record order and the
    // free fragments the library finds.
    uint64_t member_bytes = 0;
    std::vector<LdExtent> extents;
    std::vector<Extent> free;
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
    PathStep(const char* o, std::vector<uint32_t> i, uint64_t t = 0, std::optional<uint32_t> p = std::nullopt)
        : object(o), ids(std::move(i)), total(t), percent(p) {}
    const char* object;
    std::vector<uint32_t> ids;
    uint64_t total = 0;  // ids in all (0: as many as kept)
    std::optional<uint32_t> percent;  // an activity's progress
};

enum Family { kDrives, kArrays, kLds, kSpares, kActivities, kEvents, kEncls, kBatteries, kBundle };


struct Finding {
    Severity severity;
    int family;  // the order of the families (Family)
    const char* object;
    std::optional<uint32_t> id;
    std::string status_text;  // empty: none
    std::string message;
    std::vector<PathStep> path;
};

using vzi::encl_walk::Model;

// The pieces of an enclosure summary's detail line, in the order the
// summary writes them: the degraded ones, then the critical ones.
enum Piece {
    kPsuDegraded, kFanDegraded, kBlowerDegraded, kTempWarning,
    kPsuCritical, kFanCritical, kBlowerCritical, kTempCritical, kVoltCritical, kBatteryCritical, kPieces
};
inline constexpr const char* kPieceWords[kPieces] = {
    "PSU(s) degraded", "fan(s) degraded", "blower(s) degraded", "temperature sensor(s) warning",
    "PSU(s) critical", "fan(s) critical", "blower(s) critical", "temperature sensor(s) critical",
    "voltage sensor(s) critical", "battery(s) critical"};
constexpr uint16_t kSummaryDetailSize = 256;

// An enclosure summary: its state word, its detail line and the detail's
// counts (only those of the level the state shows are written).
struct Summary {
    std::string state, detail;
    uint32_t counts[kPieces] = {};
};


// A sensor's reading against its limits, where the getters give them: a
// fan's speed and minimum, a temperature and its warning and critical
// thresholds, a voltage and its healthy range.
struct Gauge {
    const char* unit = "";
    std::optional<double> value;  // none: no reading
    std::optional<double> low, high;  // the healthy range (a fan: its minimum only)
    std::optional<double> warning, critical;  // a temperature's thresholds
};
struct Sensor {
    uint8_t encl_id = 0;
    const char* kind = "";  // psu, fan, blower, temperature, voltage
    uint32_t id = 0;
    std::string status_text, location;
    Severity severity = Severity::ok;
    std::optional<Gauge> gauge;
};
struct Battery {
    uint8_t encl_id = 0;
    uint32_t id = 0;
    std::optional<uint8_t> code;  // none: the manifest gives no status code for it
    Severity severity = Severity::ok;
};
struct Encl {
    uint8_t id = 0;
    std::string status_file;  // empty: no status dump
    Summary summary;
    Severity severity = Severity::ok;
    uint32_t slots = 0;
    size_t sensors_from = 0, sensors_to = 0, slots_from = 0, slots_to = 0;  // its sensors and filled slots
};
// A slot that holds a drive: its enclosure, the slot, the drive's id.
struct Slot {
    uint8_t encl_id = 0;
    uint32_t slot = 0;
    uint8_t drive = 0;
};


// The objects an event can be about, as its device text names them.
enum ObjectKind { kPdObject, kLdObject, kArrayObject, kObjectKinds };
constexpr const char* kObjectNames[kObjectKinds] = {"pd", "ld", "array"};

struct Event {
    uint32_t index = 0;
    uint16_t event_class = 0, code = 0;
    std::string device;
    std::optional<ObjectKind> object;  // the drive, logical drive or array its device text names
    uint32_t object_id = 0;
    Severity severity = Severity::ok;
    std::optional<uint8_t> percent;  // a progress event's
    std::optional<uint32_t> stamp;    // at the manifest's stamp_offset, when it gives one
};

// The latest events about each object (at most kLatestEvents, oldest
// first) and its latest progress event.
inline constexpr size_t kLatestEvents = 3;
struct EventIndex {
    std::map<std::pair<int, uint32_t>, std::vector<uint32_t>> latest;
    std::map<std::pair<int, uint32_t>, uint32_t> progress;  // the place of its latest progress event
    void add(const Event& e, uint32_t place) {
        if (!e.object) return;
        const std::pair<int, uint32_t> key{*e.object, e.object_id};
        std::vector<uint32_t>& list = latest[key];
        list.push_back(e.index);
        if (list.size() > kLatestEvents) list.erase(list.begin());
        if (e.percent) progress[key] = place;
    }
};

// The sensors and batteries a report judges, all enclosures together: each
// takes a summary or two of its enclosure, so the time stays bounded however
// many enclosure records name one status dump.
inline constexpr uint64_t kSensorsJudged = 16384;

struct Subsystem {
    const vzi::BundleFile *pd_file = nullptr, *ld_file = nullptr, *array_file = nullptr, *spare_file = nullptr;
    const vzi::BundleFile *encl_file = nullptr, *event_file = nullptr;
    std::vector<Encl> encls;
    std::vector<Sensor> sensors;
    std::vector<Battery> batteries;
    std::vector<Slot> slots;
    Index slot_of_pd;  // the first slot that holds the drive
    std::vector<Event> events;
    EventIndex event_index;
    std::vector<std::pair<const vzi::BundleFile*, uint32_t>> progress;  // progress dumps and their records
    uint64_t sensors_left = kSensorsJudged;  // each judged through a summary or two of its enclosure
    std::vector<Pd> pds;
    std::vector<Ld> lds;
    std::vector<Array> arrays;
    std::vector<Spare> spares;
    Index pd_at, ld_at, array_at, spare_of_pd;
    Index array_of_pd;  // the first array whose configuration record lists the drive
    std::vector<uint16_t> global_spares;
    std::vector<Finding> findings;
};

// The report of a bundle: its subsystem, the checks it could not make and
// the problems counted per severity.
struct Report {
    Subsystem s;
    std::vector<std::string> not_made;
    uint64_t counts[4] = {};  // per severity
    const char* verdict = "OK";
    Severity verdict_severity = Severity::ok;
    uint64_t read = 0;  // files decoded
};

// Reads the subsystem from the bundle's dumps (a dump the library refuses is
// a warning on `out` and counts as absent), judges every object and ranks
// the problems.
void build(vzi::Bundle& b, vzi::Output& out, Report& r);

// Texts both outputs use.
const char* object_words(const char* object, bool many);
const char* sensor_words(const char* kind);
std::string upper(const char* s);
std::vector<uint32_t> ids_of(const std::vector<uint16_t>& v);
std::string joined_ids(const std::vector<uint32_t>& ids);
std::string ids_text(const std::vector<uint32_t>& ids, uint64_t total);
std::string path_text(const std::vector<PathStep>& path);
// The spares that serve an array: the global ones, then its dedicated ones;
// at most `most` ids, and in `total` how many in all.
std::vector<uint16_t> spares_of(const Subsystem& s, const Array& a, size_t most, uint64_t* total);
// The severity of the object an activity runs on; one the bundle does not
// describe is a warning.
Severity object_severity(const Subsystem& s, ObjectKind kind, uint32_t id);

}  // namespace vzi::report
