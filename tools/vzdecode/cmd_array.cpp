// vzdecode array <config dump> --caps <record> --limits <record>: the disk
// array screen of a configuration dump: per array its status, sizes, free
// fragments, member drives, logical drives and whether it may be migrated.
// vzdecode spares <dump> [--config <config dump>]: the spares and the arrays
// they serve.
// vzdecode convert raid --caps <record> --limits <record> --drives N ...: the
// RAID levels offered for a drive count and the size conversions of a level.
#include <memory>

#include "inspector.h"

namespace {

using vzi::le16;
using vzi::le32;
using vzi::le64;

// Fields the front end reads itself, as the sample firmware lays them out;
// the library finds the records and entries.
constexpr uint32_t kCfgArrayId = 0;  // u16, configuration record head
namespace pd {
constexpr uint32_t kId = 0, kStatus = 24, kPhysical = 28, kConfigurable = 36;
}
namespace ld {
constexpr uint32_t kId = 4, kRaidLevel = 12, kStatus = 60, kAxles = 68, kFirst = 164, kBlocks = 172;
}
namespace spare {
constexpr uint32_t kId = 32, kType = 40, kFlags = 44, kArrayCount = 48, kArrays = 116;
constexpr uint8_t kGlobalType = 3;
}
constexpr size_t kCapsSize = 100, kLimitsSize = 22;

const uint8_t* bytes(const void* p) { return static_cast<const uint8_t*>(p); }
uint32_t offset_in(const void* p, const void* base) { return static_cast<uint32_t>(bytes(p) - bytes(base)); }

// A controller record read from a file: the raw record the library is given.
struct ControllerRecords {
    vzi::Dump caps, limits;
    const CtrlCapabilityRecord* c() const { return reinterpret_cast<const CtrlCapabilityRecord*>(caps.bytes.data()); }
    const CtrlLimitsRecord* l() const { return reinterpret_cast<const CtrlLimitsRecord*>(limits.bytes.data()); }
};

// Reads both records; a record shorter than the fields read is refused.
std::optional<ControllerRecords> read_controller(const vzi::Options& opt, const std::string& caps,
                                                 const std::string& limits, int* status) {
    auto c = vzi::read_dump(caps);
    auto l = vzi::read_dump(limits);
    if (!c || !l) {
        *status = vzi::kExitIo;
        return std::nullopt;
    }
    for (const auto& [d, need] : {std::pair{&*c, kCapsSize}, std::pair{&*l, kLimitsSize}})
        if (d->bytes.size() < need) {
            *status = vzi::refuse(opt, {d->path, DECOD_ERR_BUFFER_LENGTH});
            return std::nullopt;
        }
    return ControllerRecords{*c, *l};
}

std::string status_text(int (*single)(char*, uint32_t, uint32_t), uint32_t word) {
    char t[64];
    single(t, sizeof t, word);
    return t;
}

vzi::json drives_of(const DiskArrayCfg* rec, uint32_t size, std::string& text) {
    vzi::json out = vzi::json::array();
    const CfgPhyDrvEntry* e = nullptr;
    for (uint32_t prev = 0; decod_locateBufferNextPhyDrvInDiskArray(rec, size, prev, &e) == DECOD_OK;
         prev = offset_in(e, rec)) {
        const uint8_t* p = bytes(e);
        const uint16_t id = le16(p + pd::kId);
        const uint32_t word = le32(p + pd::kStatus);
        uint64_t free = 0;
        decod_getDiskArrayPhyDrvFreeSize(rec, size, id, &free);
        const std::string st = status_text(decod_getStringPhyDrvOpStatus, word);
        out.push_back({{"id", id}, {"status_word", word}, {"status", st},
                       {"physical_blocks", le64(p + pd::kPhysical)},
                       {"configurable_blocks", le64(p + pd::kConfigurable)}, {"free_bytes", free}});
        text += fmt::format("    drive {:3}  {:<22} status {}  configurable {} blocks, free {}\n", id, st,
                            vzi::hex(word, 8), le64(p + pd::kConfigurable), vzi::size_text(free));
    }
    return out;
}

vzi::json logical_drives_of(const DiskArrayCfg* rec, uint32_t size, std::string& text) {
    vzi::json out = vzi::json::array();
    const CfgLogDrvEntry* e = nullptr;
    for (uint32_t prev = 0; decod_locateBufferNextLogDrvInDiskArray(rec, size, prev, &e) == DECOD_OK;
         prev = offset_in(e, rec)) {
        const uint8_t* p = bytes(e);
        const uint8_t level = p[ld::kRaidLevel];
        const uint32_t word = le32(p + ld::kStatus);
        const std::string st = status_text(decod_getStringLogDrvOpStatus, word);
        out.push_back({{"id", le16(p + ld::kId)}, {"raid_level", level},
                       {"raid_level_name", decod_getStringRAIDLevel(level)}, {"status_word", word}, {"status", st},
                       {"axles", le16(p + ld::kAxles)}, {"first_block", le64(p + ld::kFirst)},
                       {"blocks", le64(p + ld::kBlocks)}});
        text += fmt::format("    logical drive {:3}  {:<7} {:<14} axles {}, extent {} + {} blocks\n",
                            le16(p + ld::kId), decod_getStringRAIDLevel(level), st, le16(p + ld::kAxles),
                            le64(p + ld::kFirst), le64(p + ld::kBlocks));
    }
    return out;
}

vzi::json one_array(const DiskArrayCfg* rec, uint32_t size, const ControllerRecords& ctl, std::string& text) {
    char single[64], joined[128] = "";
    decod_getStringDiskArrayOpStatus(single, sizeof single, rec, size);
    decod_getStringDiskArrayOpStatusEx(joined, sizeof joined, rec, size);
    uint64_t physical = 0, configurable = 0, available = 0, largest = 0;
    decod_getDiskArrayPhysicalSize(rec, &physical);
    decod_getDiskArrayConfigurableSize(rec, &configurable);
    decod_getDiskArrayAvailableSize(ctl.c(), ctl.l(), rec, size, &available);
    decod_getDiskArrayMaxSupportedSize(ctl.c(), ctl.l(), rec, size, &largest);
    const uint16_t id = le16(bytes(rec) + kCfgArrayId);

    text += fmt::format("disk array {}: {} [{}]\n", id, single, joined);
    text += fmt::format("  physical {}, configurable {}, available {}, largest free {}\n", vzi::size_text(physical),
                        vzi::size_text(configurable), vzi::size_text(available), vzi::size_text(largest));
    // Room for as many fragments as the controller allows.
    const uint16_t room = le16(bytes(ctl.l()) + 14);
    std::vector<uint64_t> block(1 + 2 * size_t{room < 1 ? uint16_t{1} : room});
    auto* frags = reinterpret_cast<FragmentList*>(block.data());
    decod_getDiskArrayFreeFragments(ctl.c(), ctl.l(), rec, size, frags);
    vzi::json fragments = vzi::json::array();
    const FragmentEntry* f = frags->entries;
    for (uint32_t i = 0; i < frags->count; ++i) {
        fragments.push_back({{"start", f[i].start}, {"size", f[i].size}});
        text += fmt::format("  free fragment at {}, {} ({} bytes)\n", vzi::size_text(f[i].start),
                            vzi::size_text(f[i].size), f[i].size);
    }
    text += "  member drives\n";
    vzi::json drives = drives_of(rec, size, text);
    text += "  logical drives\n";
    vzi::json lds = logical_drives_of(rec, size, text);

    uint32_t reasons[5] = {}, count = 0;
    decod_getMigrationEligibility(rec, size, reasons, &count, ctl.c());
    const bool eligible = count == 1 && reasons[0] == DECOD_OK;
    vzi::json why = vzi::json::array();
    std::string why_text;
    for (uint32_t i = 0; i < count && !eligible; ++i) {
        why.push_back(vzi::code_name(reasons[i]));
        why_text += (i == 0 ? "" : ", ") + vzi::code_name(reasons[i]);
    }
    text += eligible ? "  may be migrated\n" : "  may not be migrated: " + why_text + "\n";
    return {{"id", id},
            {"status", single},
            {"status_text", joined},
            {"physical_bytes", physical},
            {"configurable_bytes", configurable},
            {"available_bytes", available},
            {"largest_free_bytes", largest},
            {"free_fragments", fragments},
            {"drives", drives},
            {"logical_drives", lds},
            {"migration", {{"eligible", eligible}, {"reasons", why}}}};
}

// Calls fn(record, size) for each configuration record, as a front end steps
// through them with the next-record rule.
template <class Fn>
void for_each_array(const vzi::Dump& cfg, Fn fn) {
    const DiskArrayCfg* rec = nullptr;
    uint32_t size = 0;
    for (uint32_t prev = 0;
         decod_locateBufferNextDiskArrayCfg(cfg.buffer(), cfg.length(), prev, &rec, &size) == DECOD_OK;
         prev = offset_in(rec, cfg.bytes.data()))
        fn(rec, size);
}

int run_array(const vzi::Options& opt, const std::string& path, const std::string& caps, const std::string& limits) {
    int status = vzi::kExitOk;
    auto ctl = read_controller(opt, caps, limits, &status);
    if (!ctl) return status;
    auto dump = vzi::read_dump(path);
    if (!dump) return vzi::kExitIo;
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountDiskArrayCfg(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return vzi::refuse(opt, {path, rc});
    std::string text = fmt::format("{}: {} disk array(s)\n", path, count);
    vzi::json arrays = vzi::json::array();
    for_each_array(*dump, [&](const DiskArrayCfg* rec, uint32_t size) {
        arrays.push_back(one_array(rec, size, *ctl, text));
    });
    vzi::json doc;
    doc["file"] = path;
    doc["disk_array_count"] = count;
    doc["disk_arrays"] = arrays;
    return vzi::emit(opt, doc, text);
}

// The ids of the arrays of a configuration dump, in buffer order.
std::vector<uint16_t> array_ids(const vzi::Dump& cfg) {
    std::vector<uint16_t> ids;
    for_each_array(cfg, [&](const DiskArrayCfg* rec, uint32_t) { ids.push_back(le16(bytes(rec) + kCfgArrayId)); });
    return ids;
}

int run_spares(const vzi::Options& opt, const std::string& path, const std::string& config) {
    auto dump = vzi::read_dump(path);
    if (!dump) return vzi::kExitIo;
    uint32_t count = 0;
    if (uint32_t rc = decod_getBufferCountSpareInfo(dump->buffer(), dump->length(), &count); rc != DECOD_OK)
        return vzi::refuse(opt, {path, rc});
    std::string text = fmt::format("{}: {} spare(s)\n", path, count);
    vzi::json spares = vzi::json::array();
    const SpareInfo* rec = nullptr;
    uint32_t size = 0;
    for (uint32_t prev = 0;
         decod_locateBufferNextSpareInfo(dump->buffer(), dump->length(), prev, &rec, &size) == DECOD_OK;
         prev = offset_in(rec, dump->bytes.data())) {
        const uint8_t* r = bytes(rec);
        const uint8_t type = r[spare::kType];
        const uint32_t flags = le32(r + spare::kFlags);
        const uint8_t* drive = r + size - 76;
        vzi::json served = vzi::json::array();
        // A global spare serves every array, a dedicated one the arrays it
        // lists; a spare of a type this firmware does not name serves none.
        const bool every_array = type == spare::kGlobalType;
        std::string served_text = every_array ? "every array" : "no array";
        if (decod_isSpareDedicated(type)) {
            served_text.clear();
            const uint32_t k = le32(r + spare::kArrayCount);
            for (uint32_t i = 0; i < k && spare::kArrays + 4 * (i + 1) <= size - 76; ++i) {
                served.push_back(le32(r + spare::kArrays + 4 * i));
                served_text += (i == 0 ? "" : ", ") + std::to_string(le32(r + spare::kArrays + 4 * i));
            }
            if (served.empty()) served_text = "no array";
        }
        const bool temporary = decod_isSpareTemporary(flags) != 0;
        const std::string st = status_text(decod_getStringPhyDrvOpStatus, le32(drive + pd::kStatus));
        spares.push_back({{"id", le16(r + spare::kId)}, {"offset", offset_in(r, dump->bytes.data())},
                          {"size", size}, {"type", type}, {"type_name", decod_getStringSpareType(type)},
                          {"temporary", temporary}, {"serves_every_array", every_array}, {"arrays", served}, {"drive_id", le16(drive + pd::kId)},
                          {"drive_status", st}});
        text += fmt::format("spare {}: {}{} spare, drive {} ({}), serves {}\n", le16(r + spare::kId),
                            decod_getStringSpareType(type), temporary ? " temporary" : "", le16(drive + pd::kId), st,
                            served_text);
    }
    vzi::json doc;
    doc["file"] = path;
    doc["spare_count"] = count;
    doc["spares"] = spares;
    if (!config.empty()) {
        // Per array of the configuration, the spares the library says serve it.
        auto cfg = vzi::read_dump(config);
        if (!cfg) return vzi::kExitIo;
        uint32_t arrays = 0;
        if (uint32_t rc = decod_getBufferCountDiskArrayCfg(cfg->buffer(), cfg->length(), &arrays); rc != DECOD_OK)
            return vzi::refuse(opt, {config, rc});
        vzi::json by_array = vzi::json::array();
        for (uint16_t id : array_ids(*cfg)) {
            vzi::json ids = vzi::json::array();
            std::string line;
            for (uint32_t prev = 0; decod_locateBufferNextSpareInfoOfArray(dump->buffer(), dump->length(), prev, id,
                                                                           &rec, &size) == DECOD_OK;
                 prev = offset_in(rec, dump->bytes.data())) {
                ids.push_back(le16(bytes(rec) + spare::kId));
                line += (line.empty() ? "" : ", ") + std::to_string(le16(bytes(rec) + spare::kId));
            }
            by_array.push_back({{"disk_array_id", id}, {"spares", ids}});
            text += fmt::format("disk array {}: spares {}\n", id, line.empty() ? "none" : line);
        }
        doc["disk_arrays"] = by_array;
    }
    return vzi::emit(opt, doc, text);
}

struct ConvertArgs {
    std::string caps, limits, level;
    uint32_t drives = 0;
    uint16_t axles = 0;  // 0: the automatic axle count of the level
    uint32_t stripe = 64;
    uint64_t size = 0;   // blocks to convert; 0: none
};

int run_convert(const vzi::Options& opt, const ConvertArgs& a) {
    int status = vzi::kExitOk;
    auto ctl = read_controller(opt, a.caps, a.limits, &status);
    if (!ctl) return status;
    uint16_t levels[10];
    uint32_t n = 0;
    decod_getSupportedRAIDLevels(ctl->c(), ctl->l(), a.drives, levels, &n);
    char line[64] = "";
    decod_getStringSupportedRAIDLevels(ctl->c(), ctl->l(), line, sizeof line, a.drives);
    vzi::json supported = vzi::json::array();
    for (uint32_t i = 0; i < n; ++i) supported.push_back(decod_getStringRAIDLevel(levels[i]));
    vzi::json doc = {{"drives", a.drives}, {"supported_levels", supported}, {"supported_text", line}};
    std::string text = fmt::format("{} drive(s): levels {}\n", a.drives, line[0] != '\0' ? line : "none");

    uint8_t auto_level = 0;
    uint16_t auto_axles = 0;
    const uint32_t auto_rc = decod_getAutoRaidLevelAndAxle(ctl->c(), ctl->l(), a.drives, &auto_level, &auto_axles);
    if (auto_rc == DECOD_OK) {
        doc["automatic"] = {{"raid_level", decod_getStringRAIDLevel(auto_level)}, {"axles", auto_axles}};
        text += fmt::format("automatic: {}, {} axle(s)\n", decod_getStringRAIDLevel(auto_level), auto_axles);
    } else {
        doc["automatic"] = {{"refused", vzi::code_name(auto_rc)}};
        text += "automatic: " + vzi::code_name(auto_rc) + "\n";
    }

    uint16_t level = auto_level;
    if (!a.level.empty()) {
        if (uint32_t rc = decod_getRAIDLevel(a.level.c_str(), &level); rc != DECOD_OK)
            return vzi::refuse(opt, {a.level, rc});
    } else if (auto_rc != DECOD_OK) {
        return vzi::emit(opt, doc, text);
    }
    const auto lv8 = static_cast<uint8_t>(level);
    uint16_t axles = a.axles;
    if (axles == 0) decod_getAutoAxle(ctl->c(), ctl->l(), a.drives, lv8, &axles);
    const auto drives = static_cast<uint16_t>(a.drives);
    const bool valid = decod_isValidAxle(ctl->c(), ctl->l(), level, axles, drives) != 0;
    vzi::json lv = {{"raid_level", decod_getStringRAIDLevel(level)},
                    {"supported", decod_isSupportedRAIDLevel(ctl->c(), ctl->l(), level, a.drives) != 0},
                    {"axles", axles},
                    {"axles_valid", valid},
                    {"minimum_axles", decod_getMinimumAxle(ctl->l(), a.drives, lv8)},
                    {"parity_drives_per_axle", decod_getNumberParityDrive(lv8, 2)},
                    {"tolerable_dead_drives_per_axle", decod_getTolerableNumDeadDrivesPerAxle(lv8)},
                    {"stripe_kb", a.stripe}};
    text += fmt::format("{}: {} axle(s) ({}), at least {}, {} dead drive(s) per axle tolerated\n",
                        decod_getStringRAIDLevel(level), axles, valid ? "valid" : "not valid",
                        decod_getMinimumAxle(ctl->l(), a.drives, lv8), decod_getTolerableNumDeadDrivesPerAxle(lv8));
    if (a.size != 0) {
        const uint64_t s = a.size;
        vzi::json conv = {
            {"blocks", s},
            {"logical_to_partition", decod_convertLogSizeToPartitionSize(s, drives, level, axles, a.stripe)},
            {"logical_to_partition_unrounded", decod_logSizeToPartitionSizeNoRounding(s, drives, level, axles)},
            {"logical_to_physical", decod_convertLogSizeToPhySize(s, drives, level, axles, a.stripe)},
            {"partition_to_logical", decod_convertPartitionSizeToLogSize(s, drives, level, axles, a.stripe)},
            {"physical_to_logical", decod_convertPhySizeToLogSize(s, drives, level, axles, a.stripe)}};
        text += fmt::format("{} blocks, stripe {} KB: as logical size, partition {} (unrounded {}), physical {}; "
                            "as partition size, logical {}; as physical size, logical {}\n",
                            s, a.stripe, conv["logical_to_partition"].get<uint64_t>(),
                            conv["logical_to_partition_unrounded"].get<uint64_t>(),
                            conv["logical_to_physical"].get<uint64_t>(), conv["partition_to_logical"].get<uint64_t>(),
                            conv["physical_to_logical"].get<uint64_t>());
        lv["conversions"] = conv;
    }
    doc["level"] = lv;
    return vzi::emit(opt, doc, text);
}

void setup(vzi::Command& c) {
    auto* sub = c.root.add_subcommand("array", "the disk arrays of a disk array configuration dump");
    auto path = std::make_shared<std::string>();
    auto caps = std::make_shared<std::string>();
    auto limits = std::make_shared<std::string>();
    sub->add_option("dump", *path, "disk array configuration dump")->required();
    sub->add_option("--caps", *caps, "the controller's capability record")->required();
    sub->add_option("--limits", *limits, "the controller's limits record")->required();
    sub->callback([&c, path, caps, limits] {
        c.run = [&c, path, caps, limits] { return run_array(c.options, *path, *caps, *limits); };
    });

    auto* sp = c.root.add_subcommand("spares", "the spares of a spare dump and the arrays they serve");
    auto spare_path = std::make_shared<std::string>();
    auto config = std::make_shared<std::string>();
    sp->add_option("dump", *spare_path, "spare dump")->required();
    sp->add_option("--config", *config, "disk array configuration dump: list the spares of each array");
    sp->callback([&c, spare_path, config] {
        c.run = [&c, spare_path, config] { return run_spares(c.options, *spare_path, *config); };
    });

    auto* conv = vzi::group(c.root, "convert", "conversions of values")
                     ->add_subcommand("raid", "RAID levels offered for a drive count, and size conversions");
    auto args = std::make_shared<ConvertArgs>();
    conv->add_option("--caps", args->caps, "the controller's capability record")->required();
    conv->add_option("--limits", args->limits, "the controller's limits record")->required();
    // The size conversions and the axle check take a 16-bit drive count.
    conv->add_option("--drives", args->drives, "number of drives")->required()->check(CLI::Range(0u, 65535u));
    conv->add_option("--level", args->level, "RAID level by short name (5, 1E, 50); default the automatic one");
    conv->add_option("--axles", args->axles, "axle count; default the automatic one for the level");
    conv->add_option("--stripe", args->stripe, "stripe size in KB")->capture_default_str();
    conv->add_option("--size", args->size, "a size in blocks to convert");
    conv->callback([&c, args] { c.run = [&c, args] { return run_convert(c.options, *args); }; });
}

VZI_COMMAND("array", setup);

}  // namespace
