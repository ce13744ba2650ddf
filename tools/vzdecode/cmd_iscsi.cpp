// vzdecode iscsi <kind> <dump>: the records of an iSCSI list buffer of the
// kind the user names (the buffer does not say its kind), each with its key
// or index, offset and size and the library's answer when asked for it;
// with --flags-at the flag word at that record offset, decoded by the
// library's flag tests.
// vzdecode explain iscsi-flags | session-state | chap-type <value>: what an
// iSCSI flag word, session state or CHAP flag type says.
#include <memory>

#include "inspector.h"

namespace {

using vzi::le16;
using vzi::le32;

// ---- the library's locates, under one shape ----------------------------------

using AnyLocate = uint32_t (*)(const ResponseBuffer*, uint32_t, const void**);
using AnyCount = uint32_t (*)(const ResponseBuffer*, uint32_t*);

template <class F>
struct RecordOf;
template <class R>
struct RecordOf<uint32_t (*)(const ResponseBuffer*, uint32_t, const R**) VZ_NOEXCEPT> {
    using type = R;
};

// The locate F with its record handed out as an address.
template <auto F>
uint32_t located(const ResponseBuffer* buffer, uint32_t key, const void** at) {
    const typename RecordOf<decltype(F)>::type* record = nullptr;
    const uint32_t rc = F(buffer, key, &record);
    *at = record;
    return rc;
}

template <auto F>
uint32_t counted(const ResponseBuffer* buffer, uint32_t* count) {
    return F(buffer, count);
}

// How the library chooses a record of a kind.
enum class Select {
    Key,        // the first record whose u16 key equals the id
    Index0,     // index from 0, checked against the count
    Index1,     // index from 1, checked against the count
    Unchecked,  // index from 0, no count
    Walked,     // index from 0, records of their own lengths
    Single,     // the one record
    SingleKey,  // the one record, asked for with its own u16 key
};

// A record that takes a fixed part and entries: its entry count E lies in
// the fixed part, and it takes room for one entry when E is 0.
struct Walk {
    uint32_t fixed;         // bytes of the fixed part
    uint32_t count_offset;  // E, from the record's start
    uint32_t count_width;   // 2 or 4
    uint32_t entry;         // bytes per entry
};

struct Kind {
    const char* name;
    const char* what;         // "TCP/IP port data"
    AnyCount count;           // the library's count, or null
    AnyLocate locate;
    uint32_t count_offset;    // where the count lies (0: no count), in the buffer
    uint32_t count_width;     // 2 or 4
    uint32_t first;           // the first record, from the buffer start
    uint32_t size;            // bytes per record (0: walked, or the single record's minimum)
    Select select;
    uint32_t key_offset;      // Key and SingleKey: the u16 key, from the record's start
    Walk walk;
};

constexpr Walk kNoWalk{0, 0, 0, 0};
constexpr Walk kNodeInfoWalk{296, 288, 4, 16};
constexpr Walk kLmmWalk{264, 258, 2, 8};

// The kinds as the records lay them out: the count and first record of each
// list, its record size and how the library chooses a record.
const Kind kKinds[] = {
    {"tcpip", "TCP/IP port data", counted<decod_getISCSINumOfPorts>, located<decod_locateISCSIPortData>, 68, 2,
     72, 32, Select::Key, 0, kNoWalk},
    {"port-settings", "iSCSI port settings", counted<decod_getISCSINumOfPortSettings>,
     located<decod_locateISCSIPortSetting>, 68, 2, 72, 16, Select::Key, 2, kNoWalk},
    {"slp", "SLP data", counted<decod_getISCSINumOfSLPPort>, located<decod_locateISCSISLPData>, 68, 2, 72, 24,
     Select::Key, 6, kNoWalk},
    {"isns", "iSNS data", counted<decod_getISCSINumOfISNSPort>, located<decod_locateISCSIISNSData>, 68, 2, 72, 312,
     Select::Key, 0, kNoWalk},
    {"sessions", "sessions", counted<decod_getISCSINumOfSessions>, located<decod_locateISCSISessionData>, 70, 2, 72,
     448, Select::Index0, 0, kNoWalk},
    {"mutual-nodes", "mutual nodes", counted<decod_getNumOfmutNode>, located<decod_locateMutNodeRecord>, 70, 2, 80,
     332, Select::Index1, 0, kNoWalk},
    {"node-settings", "node settings", nullptr, located<decod_locateISCSINodeInfoSetting>, 0, 0, 80, 332,
     Select::Unchecked, 0, kNoWalk},
    {"portals", "portals", counted<decod_getNumOfPortal>, located<decod_locatePortalRecord>, 70, 2, 88, 64,
     Select::Index1, 0, kNoWalk},
    {"node-info", "node information", counted<decod_getNodeInfoNumOfNode>, located<decod_locateNodeInfoData>, 64, 4,
     68, 0, Select::Walked, 0, kNodeInfoWalk},
    {"initiators", "initiators", nullptr, located<decod_locateBufferInitiator>, 64, 2, 72, 264, Select::Index0, 0,
     kNoWalk},
    {"lmm", "LMM entries", counted<decod_getNumOfLMMEntry>, located<decod_locateBufferLMMEntry>, 64, 2, 72, 0,
     Select::Walked, 0, kLmmWalk},
    {"link-aggr", "link aggregation", counted<decod_getLinkAggrNumOfRecords>, located<decod_locateLinkAggrRecord>,
     72, 2, 96, 32, Select::Index1, 0, kNoWalk},
    {"vlan", "VLAN", counted<decod_getVLANNumOfRecords>, located<decod_locateVLANRecord>, 72, 2, 96, 120,
     Select::Index1, 0, kNoWalk},
    {"chap", "CHAP", counted<decod_getChapNumOfRecords>, located<decod_locateChapRecord>, 64, 4, 80, 368,
     Select::Index1, 0, kNoWalk},
    {"port-stats", "port statistics", nullptr, located<decod_locateISCSIPortStats>, 70, 2, 88, 64, Select::Single,
     0, kNoWalk},
    {"session-stats", "session statistics", nullptr, located<decod_locateISCSISessStats>, 70, 2, 88, 64,
     Select::Single, 0, kNoWalk},
    {"port-sb-stats", "port SB statistics", nullptr, located<decod_locateISCSIPortSBStats>, 70, 2, 88, 584,
     Select::SingleKey, 0, kNoWalk},
};

// ---- flag words -------------------------------------------------------------

struct Test32 {
    uint8_t (*test)(uint32_t) VZ_NOEXCEPT;
    const char* key;   // JSON name
    const char* words; // text
};
struct Test8 {
    uint8_t (*test)(uint8_t) VZ_NOEXCEPT;
    const char* key;
    const char* words;
};

const Test32 kTests32[] = {
    {decod_isiSCSINodeEnabled, "node_enabled", "node enabled"},
    {decod_isiSCSINodeImmediateDataEnabled, "immediate_data_enabled", "immediate data"},
    {decod_isiSCSIPortMarkerEnabled, "port_marker_enabled", "port marker"},
    {decod_isVlanSupported, "vlan_supported", "VLAN supported"},
    {decod_isiSCSINodeInitialR2TEnabled, "initial_r2t_enabled", "initial R2T"},
    {decod_isLinkAggrSupported, "link_aggr_supported", "link aggregation supported"},
    {decod_isiSCSIDeviceAccessControlEnabled, "device_access_control_enabled", "device access control"},
    {decod_isiSCSINodeHeaderDigestEnabled, "header_digest_enabled", "header digest"},
    {decod_isiSCSINodeDataDigestEnabled, "data_digest_enabled", "data digest"},
    {decod_isiSCSINodeUniChapAuthEnabled, "uni_chap_auth_enabled", "one-way CHAP"},
    {decod_isiSCSINodeAccessControlEnabled, "access_control_enabled", "access control"},
    {decod_isiSCSINodeDataPDUInorderEnabled, "data_pdu_inorder_enabled", "data PDUs in order"},
    {decod_isiSCSINodeDataSeqInorderEnabled, "data_seq_inorder_enabled", "data sequences in order"},
    {decod_isiSCSINodeBiChapAuthEnabled, "bi_chap_auth_enabled", "mutual CHAP"},
    {decod_isiSCSINodeNOPActiveEnabled, "nop_active_enabled", "NOP active"},
};
const Test8 kTests8[] = {
    {decod_isISNSEnabled, "isns_enabled", "iSNS enabled"},
    {decod_isSLPUseDA, "slp_use_da", "SLP uses a DA"},
    {decod_isISNSAutoIP, "isns_auto_ip", "iSNS address found automatically"},
    {decod_isSLPSAEnabled, "slp_sa_enabled", "SLP SA enabled"},
    {decod_isISNSEsiEnabled, "isns_esi_enabled", "iSNS ESI enabled"},
    {decod_isSLPAutoDAIP, "slp_auto_da_ip", "SLP DA address found automatically"},
};

// The library's flag tests of a flag word: their answers as JSON, and the
// words of those that answer yes.
void flag_tests(uint32_t value, int width, vzi::json* tests, std::vector<std::string>* yes) {
    auto put = [&](const char* key, const char* words, uint8_t answer) {
        if (tests != nullptr) (*tests)[key] = answer != 0;
        if (yes != nullptr && answer != 0) yes->emplace_back(words);
    };
    if (width == 32)
        for (const Test32& t : kTests32) put(t.key, t.words, t.test(value));
    else
        for (const Test8& t : kTests8) put(t.key, t.words, t.test(static_cast<uint8_t>(value)));
}

// The words joined into lines of the text output, within 100 columns.
void print_words(vzi::Output& out, const std::string& lead, const std::vector<std::string>& words) {
    std::string line = lead;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string w = words[i] + (i + 1 < words.size() ? "," : "");
        if (line.size() + 1 + w.size() > 100) {
            out.print("{}\n", line);
            line = std::string(lead.size(), ' ');
        }
        line += " " + w;
    }
    out.print("{}\n", words.empty() ? lead + " none set" : line);
}

// ---- the listing --------------------------------------------------------------

struct IscsiOptions {
    std::string path;
    std::string flags_at;
    std::string width = "32";
};

// The library's answer for the key or index in the whole dump, and the
// offset of the record it hands out.
uint32_t ask(const vzi::Dump& dump, const Kind& k, uint32_t key, std::optional<uint64_t>* found) {
    const void* r = nullptr;
    const uint32_t rc = k.locate(dump.buffer(), key, &r);
    if (rc == DECOD_OK) *found = static_cast<const uint8_t*>(r) - dump.bytes.data();
    return rc;
}

// Asks the library about the list that begins at the record at `record`:
// a header and head block holding `count` are written into the bytes before
// it for the call and put back right after, so that a search or walk that
// would start from the buffer's first record starts from this one. The data
// still ends where the dump's does.
uint32_t from_record(vzi::Dump& dump, const Kind& k, uint64_t record, uint32_t count, uint32_t key,
                     uint64_t* found) {
    const uint64_t start = record - k.first;
    // Measured before the bytes are written: they may be the dump's own header.
    const uint64_t left = dump.data_end() - start - VZ_RESPONSE_HEADER_SIZE;
    uint8_t* at = dump.bytes.data() + start;
    std::vector<uint8_t> saved(at, at + k.first);
    std::fill(at, at + k.first, uint8_t{0});
    for (int i = 0; i < 4; ++i) at[36 + i] = static_cast<uint8_t>(left >> (8 * i));
    for (uint32_t i = 0; i < k.count_width; ++i) at[k.count_offset + i] = static_cast<uint8_t>(count >> (8 * i));
    const void* r = nullptr;
    const uint32_t rc = k.locate(reinterpret_cast<const ResponseBuffer*>(at), key, &r);
    std::copy(saved.begin(), saved.end(), at);
    if (rc == DECOD_OK) *found = static_cast<const uint8_t*>(r) - dump.bytes.data();
    return rc;
}

// One record as the view lists it.
struct Listed {
    uint64_t index;    // as the library counts it (from 0 or from 1)
    std::optional<uint16_t> key;
    uint64_t offset, size;
    bool whole;
    uint32_t rc;
    std::optional<uint64_t> found;  // what the library handed out
};

void show(vzi::Output& out, const Listed& r, const IscsiOptions& o, const vzi::Dump& dump) {
    std::optional<uint32_t> flags;
    const uint64_t flags_at = o.flags_at.empty() ? 0 : vzi::number_of(o.flags_at);
    const int width = o.width == "8" ? 8 : 32;
    // The flag word is read only where the record and the data hold it.
    const bool has_flags = !o.flags_at.empty() && flags_at + width / 8 <= r.size &&
                           r.offset + flags_at + width / 8 <= dump.data_end();
    if (has_flags) {
        const uint8_t* p = dump.bytes.data() + r.offset + flags_at;
        flags = width == 32 ? le32(p) : p[0];
    }
    if (out.json()) {
        vzi::json doc;
        doc["index"] = r.index;
        doc["key"] = r.key ? vzi::json(*r.key) : vzi::json();
        doc["offset"] = r.offset;
        doc["size"] = r.size;
        doc["whole"] = r.whole;
        doc["result"] = vzi::result_doc(r.rc);
        doc["located_offset"] = r.found ? vzi::json(*r.found) : vzi::json();
        if (!o.flags_at.empty()) {
            if (flags) {
                vzi::json tests = vzi::json::object();
                flag_tests(*flags, width, &tests, nullptr);
                doc["flags"] = {{"offset", flags_at}, {"width", width}, {"value", *flags}, {"tests", tests}};
            } else {
                doc["flags"] = nullptr;
            }
        }
        out.item(doc);
        return;
    }
    std::string answer;
    if (r.rc == DECOD_ERR_BUFFER_LENGTH)  // the buffer itself holds what its header says
        answer = fmt::format("the data does not hold it ({})", vzi::code_name(r.rc));
    else if (r.rc != DECOD_OK)
        answer = fmt::format("{} ({})", vzi::code_words(r.rc), vzi::code_name(r.rc));
    else if (r.found && *r.found == r.offset)
        answer = "found here (DECOD_OK)";
    else
        answer = fmt::format("the record at offset {} (DECOD_OK)", r.found.value_or(0));
    out.print("  {:>5}  {:>5}  {:>8}  {:>5}  {}{}\n", r.index, r.key ? std::to_string(*r.key) : std::string("-"),
              r.offset, r.size, r.whole ? "" : "(cut short) ", answer);
    if (!o.flags_at.empty()) {
        if (!flags) {
            out.print("         flags at +{}: not inside the record\n", flags_at);
            return;
        }
        std::vector<std::string> yes;
        flag_tests(*flags, width, nullptr, &yes);
        print_words(out, fmt::format("         flags {} at +{}:", vzi::hex(*flags, width / 4), flags_at), yes);
    }
}

// The size of a walked record at `at` from its entry count, when the data
// holds its fixed part.
std::optional<uint64_t> walked_size(const vzi::Dump& dump, const Walk& w, uint64_t at) {
    if (at + w.fixed > dump.data_end()) return std::nullopt;
    const uint8_t* p = dump.bytes.data() + at + w.count_offset;
    const uint64_t e = w.count_width == 4 ? le32(p) : le16(p);
    return w.fixed + uint64_t{w.entry} * (e > 1 ? e : 1);
}

int run_iscsi(const vzi::Options& opt, const Kind& k, const IscsiOptions& o) {
    vzi::Output out(opt);
    vzi::Problem problem;
    auto dump = vzi::read_dump(o.path, &problem);
    if (!dump) return out.fail(problem);
    // These functions take no buffer length: the dump must hold all that its
    // header describes before the library is given it.
    if (dump->bytes.size() < VZ_RESPONSE_HEADER_SIZE ||
        dump->bytes.size() < uint64_t{VZ_RESPONSE_HEADER_SIZE} + dump->data_length())
        return out.fail(vzi::buffer_refused(*dump, DECOD_ERR_BUFFER_LENGTH));
    const std::string name = dump->name();
    const uint64_t end = dump->data_end();

    std::optional<uint32_t> count;
    if (k.count != nullptr) {
        uint32_t n = 0;
        if (const uint32_t rc = k.count(dump->buffer(), &n); rc != DECOD_OK) {
            vzi::Problem p = vzi::buffer_refused(*dump, rc);
            p.message = fmt::format("header says {}, too few for a list of {}",
                                    vzi::count_of(dump->data_length(), "data byte", "data bytes"), k.what);
            return out.fail(p);
        }
        count = n;
    } else if (k.count_offset != 0 && k.count_offset + k.count_width <= end) {
        // Initiators and statistics: the library has no count function; the
        // count field is read where the records place it.
        const uint8_t* p = dump->bytes.data() + k.count_offset;
        count = k.count_width == 4 ? le32(p) : le16(p);
    }
    // A statistics page: the library's answer for its one record, which a
    // data too short for it refuses.
    const bool single = k.select == Select::Single || k.select == Select::SingleKey;
    std::optional<Listed> page;
    if (single) {
        Listed r{0, std::nullopt, k.first, end > k.first ? end - k.first : 0, end >= k.first + k.size, 0,
                 std::nullopt};
        uint32_t id = 0;
        if (k.select == Select::SingleKey && k.first + k.key_offset + 2 <= end) {
            r.key = le16(dump->bytes.data() + k.first + k.key_offset);
            id = *r.key;
        }
        r.rc = ask(*dump, k, id, &r.found);
        if (r.rc == DECOD_ERR_BUFFER_LENGTH) {
            vzi::Problem pr = vzi::buffer_refused(*dump, r.rc);
            pr.message = fmt::format("header says {}, too few for the {} record",
                                     vzi::count_of(dump->data_length(), "data byte", "data bytes"), k.what);
            return out.fail(pr);
        }
        page = r;
    }
    out.field("file", o.path);
    out.field("kind", k.name);
    out.field("kind_text", k.what);
    out.field("count", count ? vzi::json(*count) : vzi::json());
    out.begin_list("records");
    out.print("{}: {}, {}\n", name, k.what,
              count ? vzi::count_of(*count, "record", "records") + " counted" : std::string("no count field"));
    out.print("  {:>5}  {:>5}  {:>8}  {:>5}  {}\n", "index", "key", "offset", "size", "the library's answer");

    uint64_t listed = 0, records_end = k.first;
    std::vector<uint64_t> first_with_key;  // Key: offset + 1 of the first record of each key
    if (k.select == Select::Key) first_with_key.assign(0x10000, 0);
    std::optional<uint32_t> first_rc;      // Key, Walked: the answer for the first record
    uint64_t at = k.first, previous = k.first;
    const uint64_t limit = k.select == Select::Unchecked ? UINT64_MAX : count.value_or(0);
    if (single) {
        show(out, *page, o, *dump);
        listed = 1;
        records_end = end;
    } else {
        for (uint64_t i = 0; i < limit && at < end; ++i) {
            Listed r{k.select == Select::Index1 ? i + 1 : i, std::nullopt, at, k.size, true, 0, std::nullopt};
            if (k.select == Select::Walked) {
                const auto size = walked_size(*dump, k.walk, at);
                r.size = size.value_or(end - at);
            }
            r.whole = at + r.size <= end;
            switch (k.select) {
            case Select::Key: {
                r.key = at + k.key_offset + 2 <= end ? le16(dump->bytes.data() + at + k.key_offset) : uint16_t{0};
                uint64_t& seen = first_with_key[*r.key];
                if (i == 0 || *first_rc != DECOD_OK) {
                    // From the start: the buffer checks come before the search.
                    r.rc = ask(*dump, k, *r.key, &r.found);
                    if (i == 0) first_rc = r.rc;
                } else if (seen != 0) {
                    r.found = seen - 1;  // the library's search stops at the first of this key
                    r.rc = DECOD_OK;
                } else {
                    uint64_t found = 0;
                    r.rc = from_record(*dump, k, at, static_cast<uint32_t>(*count - i), *r.key, &found);
                    if (r.rc == DECOD_OK) r.found = found;
                }
                if (r.found && seen == 0) seen = *r.found + 1;
                break;
            }
            case Select::Walked:
                if (i == 0) {
                    r.rc = ask(*dump, k, 0, &r.found);
                    first_rc = r.rc;
                } else if (*first_rc != DECOD_OK) {
                    // The buffer checks refused the first: they refuse every one.
                    r.rc = ask(*dump, k, static_cast<uint32_t>(i), &r.found);
                } else {
                    // One step of the library's walk: from the record before.
                    uint64_t found = 0;
                    r.rc = from_record(*dump, k, previous, 2, 1, &found);
                    if (r.rc == DECOD_OK) r.found = found;
                }
                break;
            default:
                r.rc = ask(*dump, k, static_cast<uint32_t>(r.index), &r.found);
                break;
            }
            out.record(*dump, at, vzi::all_zero(dump->bytes.data() + at, std::min(r.size, end - at)),
                       [&] { show(out, r, o, *dump); });
            ++listed;
            previous = at;
            at += r.size;
            if (r.whole) records_end = at;
            if (!r.whole) break;
        }
    }
    out.end_list();
    if (count && listed < *count && !single)
        out.warn(name, "overstated",
                 fmt::format("the count field says {}, the data holds {}", vzi::count_of(*count, "record", "records"),
                             listed));
    // A statistics page takes the whole data: only bytes after the data are left over.
    vzi::warn_leftovers(out, *dump, records_end, "record");
    out.print("{}\n", vzi::count_of(listed, "record listed", "records listed"));
    return out.done();
}

// ---- explain --------------------------------------------------------------------

int explain_flags(const vzi::Options& opt, uint32_t value, int width) {
    vzi::json tests = vzi::json::object();
    std::vector<std::string> yes;
    flag_tests(value, width, &tests, &yes);
    vzi::json doc;
    doc["flags"] = value;
    doc["width"] = width;
    doc["tests"] = tests;
    std::string text = fmt::format("{} flag word {}\n", width == 32 ? "iSCSI" : "SLP and iSNS", vzi::hex(value, width / 4));
    if (width == 32)
        for (const Test32& t : kTests32) text += fmt::format("  {:<30} {}\n", t.words, t.test(value) ? "yes" : "no");
    else
        for (const Test8& t : kTests8)
            text += fmt::format("  {:<36} {}\n", t.words, t.test(static_cast<uint8_t>(value)) ? "yes" : "no");
    return vzi::emit(opt, doc, text);
}

int explain_session_state(const vzi::Options& opt, uint32_t state) {
    const char* words = decod_getStringISCSISessionState(state);
    return vzi::emit(opt, {{"state", state}, {"state_text", words}},
                     fmt::format("session state {}: {}\n", state, words));
}

// A CHAP flag type by its number or its keyword ("Local", "Peer").
int explain_chap_type(const vzi::Options& opt, const std::string& arg) {
    uint64_t n = 0;
    uint32_t type = 0;
    vzi::json doc;
    if (vzi::parse_number(arg, &n)) {
        if (n > UINT32_MAX)
            return vzi::bad_argument(
                opt, "type",
                fmt::format("{} is out of range; a CHAP flag type is from 0 to 4294967295", vzi::printable(arg)));
        type = static_cast<uint32_t>(n);
    } else {
        if (const uint32_t rc = decod_getChapFlagType(arg.c_str(), &type); rc != DECOD_OK)
            return vzi::fail(opt, {vzi::printable(arg), vzi::code_words(rc), rc, vzi::kExitRefused});
        vzi::put_text(doc, "input", arg);
    }
    const char* words = decod_getStringChapFlagType(type);
    doc["type"] = type;
    doc["type_text"] = words;
    return vzi::emit(opt, doc, fmt::format("CHAP flag type {}: {}\n", type, words));
}

void setup(vzi::Command& c) {
    auto* g = c.root.add_subcommand("iscsi", "records of an iSCSI list dump of the kind named");
    g->require_subcommand(1);
    for (const Kind& k : kKinds) {
        auto* sub = g->add_subcommand(k.name, std::string(k.what) + " records");
        auto o = std::make_shared<IscsiOptions>();
        sub->add_option("dump", o->path, "response buffer dump (- for standard input)")->required();
        sub->add_option("--flags-at", o->flags_at, "record offset of a flag word to decode")
            ->check(vzi::range_check(0, 0xFFFF, "a record offset"));
        sub->add_option("--width", o->width, "width of the flag word: 32 (iSCSI) or 8 (SLP, iSNS)")
            ->check(CLI::IsMember({"32", "8"}))
            ->capture_default_str();
        const Kind* kind = &k;
        sub->callback([&c, o, kind] { c.run = [&c, o, kind] { return run_iscsi(c.options, *kind, *o); }; });
        if (k.select == Select::Key && k.key_offset == 0 && k.size == 32)
            vzi::example(sub, "vzdecode iscsi tcpip iscsi_tcpip.bin --flags-at 4",
                         "each port's id, offset, the library's answer and its flags");
    }

    auto* explain = vzi::group(c.root, "explain", "what a status word, code or level means");
    auto* fl = explain->add_subcommand("iscsi-flags", "the library's tests of an iSCSI or SLP/iSNS flag word");
    auto word = std::make_shared<std::string>();
    auto width = std::make_shared<std::string>("32");
    fl->add_option("flags", *word, "flag word, decimal or 0x hex")
        ->required()
        ->check(vzi::range_check(0, UINT32_MAX, "a flag word"));
    fl->add_option("--width", *width, "32 (iSCSI flag word) or 8 (SLP and iSNS flag byte)")
        ->check(CLI::IsMember({"32", "8"}))
        ->capture_default_str();
    fl->callback([&c, word, width] {
        c.run = [&c, word, width] {
            const int w = *width == "8" ? 8 : 32;
            std::string message;
            const auto v = vzi::number_in(*word, 0, w == 8 ? 0xFF : UINT32_MAX,
                                          w == 8 ? "a flag byte" : "a flag word", &message);
            if (!v) return vzi::bad_argument(c.options, "flags", message);
            return explain_flags(c.options, static_cast<uint32_t>(*v), w);
        };
    });
    vzi::example(fl, "vzdecode explain iscsi-flags 0x105", "which iSCSI flag tests a flag word passes");

    auto* ss = explain->add_subcommand("session-state", "the words of an iSCSI session state");
    auto state = std::make_shared<std::string>();
    ss->add_option("state", *state, "session state, decimal or 0x hex")
        ->required()
        ->check(vzi::range_check(0, UINT32_MAX, "a session state"));
    ss->callback([&c, state] {
        c.run = [&c, state] { return explain_session_state(c.options, static_cast<uint32_t>(vzi::number_of(*state))); };
    });
    vzi::example(ss, "vzdecode explain session-state 4", "the words of a session state");

    auto* ct = explain->add_subcommand("chap-type", "a CHAP flag type by its number or keyword (Local, Peer)");
    auto type = std::make_shared<std::string>();
    ct->add_option("type", *type, "CHAP flag type: a number, or Local or Peer")->required();
    ct->callback([&c, type] { c.run = [&c, type] { return explain_chap_type(c.options, *type); }; });
    vzi::example(ct, "vzdecode explain chap-type peer", "the number and words of a CHAP flag type");
}

VZI_COMMAND("iscsi", setup);

}  // namespace
