// Counting and locating the records of the iSCSI list buffers. The lists
// take no buffer length, so every fixture is an exact-size heap block of
// 64 + dataLength bytes: a read past the data is caught by the sanitizer.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "network_records.h"
#include "vzdecode.h"

namespace {

using vzt::Bytes;
using vzt::ListHead;

// Views the bytes in place without a copy, so the pointer is valid only as long as the Bytes
// object lives and is not resized.
const ResponseBuffer* rb(const Bytes& b) { return reinterpret_cast<const ResponseBuffer*>(b.data()); }

// Every locate seen through one signature: the record as a byte address.
using Locate = uint32_t (*)(const ResponseBuffer*, uint32_t, const uint8_t**);
using Count = uint32_t (*)(const ResponseBuffer*, uint32_t*);

// Declared without a body because it is used just inside decltype: passing a locate function lets
// the compiler deduce the record type from its third parameter.
template <class Rec>
Rec* record_type(uint32_t (*)(const ResponseBuffer*, uint32_t, const Rec**));

// Wraps a typed locate, fixed at compile time, in a function with the common Locate signature.
// That lets locates for different record types sit in one table and run through the same loops.
template <auto F>
uint32_t erased(const ResponseBuffer* b, uint32_t key, const uint8_t** out) {
    using Rec = std::remove_pointer_t<decltype(record_type(F))>;
    // A null output is handed on as null, so that the locate's own check is tested. Passing &r
    // instead would hide it.
    if (out == nullptr) return F(b, key, nullptr);
    const Rec* r = nullptr;
    const uint32_t rc = F(b, key, &r);
    // The output is written on success alone. After an error the caller's pointer keeps the value
    // it had before the call.
    if (rc == DECOD_OK) *out = reinterpret_cast<const uint8_t*>(r);
    return rc;
}

// The answer of a locate: its code and, on success, the record's buffer offset.
struct Answer {
    uint32_t code;
    // Stays -1 for refusals, so comparing two answers checks the code and the position together.
    long offset = -1;
    bool operator==(const Answer&) const = default;
};
// Lets a failed comparison print the code in hex and the offset in decimal. The switch back to
// std::dec matters because the stream would otherwise keep printing numbers in hex.
std::ostream& operator<<(std::ostream& o, const Answer& a) {
    return o << std::hex << "0x" << a.code << std::dec << " at " << a.offset;
}

// Turns the record pointer into an offset from the start of the buffer, 64 header bytes included.
// A record at data offset 8 is therefore reported as 72. The subtraction is done on success alone,
// when r points into the buffer.
Answer locate(Locate f, const Bytes& b, uint32_t key) {
    const uint8_t* r = nullptr;
    const uint32_t rc = f(rb(b), key, &r);
    return {rc, rc == DECOD_OK ? static_cast<long>(r - b.data()) : -1};
}
// Without a buffer there is no base address to subtract, so just the code is kept and the offset
// stays at its default of -1.
Answer locate_in_null(Locate f, uint32_t key) {
    const uint8_t* r = nullptr;
    return {f(nullptr, key, &r)};
}
Answer found(long offset) { return {DECOD_OK, offset}; }
Answer refused(uint32_t code) { return {code}; }

constexpr uint32_t kShort = DECOD_ERR_BUFFER_LENGTH;
constexpr uint32_t kNone = DECOD_ERR_NOT_FOUND;

// ---- counts ------------------------------------------------------------------

TEST(ISCSICounts, SmallestLengthAndCountAsItStands) {
    struct Case {
        const char* name;
        Count f;
        // Where the count lies, how many bytes it takes and where the first record starts, with
        // both offsets taken from the buffer start. Subtract 64 to get the offset within the data.
        ListHead head;
        // Smallest accepted data length, not counting the 64 header bytes.
        size_t min;
    };
    // The minimum is the list head plus one smallest record: for ports (72 - 64) + 32 = 40, for
    // chap (80 - 64) + 368 = 384. Link aggregation differs, as its 10 bytes reach just to the end
    // of the count: 72 - 64 + 2.
    const Case cases[] = {
        {"ports", decod_getISCSINumOfPorts, {68, 2, 72}, 40},
        {"tcpip ports", decod_getISCSINumOfTcpIpPorts, {68, 2, 72}, 40},
        {"tcpip settings", decod_getISCSINumOfTcpIpSettings, {68, 2, 72}, 40},
        {"port settings", decod_getISCSINumOfPortSettings, {68, 2, 72}, 24},
        {"slp", decod_getISCSINumOfSLPPort, {68, 2, 72}, 32},
        {"isns", decod_getISCSINumOfISNSPort, {68, 2, 72}, 320},
        {"sessions", decod_getISCSINumOfSessions, {70, 2, 72}, 456},
        {"node info", decod_getNodeInfoNumOfNode, {64, 4, 68}, 316},
        {"mutual nodes", decod_getNumOfmutNode, {70, 2, 80}, 348},
        {"portals", decod_getNumOfPortal, {70, 2, 88}, 88},
        {"lmm", decod_getNumOfLMMEntry, {64, 2, 72}, 280},
        {"link aggregation", decod_getLinkAggrNumOfRecords, {72, 2, 96}, 10},
        {"vlan", decod_getVLANNumOfRecords, {72, 2, 96}, 152},
        {"chap", decod_getChapNumOfRecords, {64, 4, 80}, 384},
    };
    for (const Case& c : cases) {
        // A count far above what the data holds is stored as it stands.
        const uint32_t announced = c.head.count_width == 4 ? 0x10000000u : 0xFFFFu;
        const Bytes data = vzt::list_data(c.head, announced, {});
        // 9 is neither the announced count nor 0, so both the stored count and the zero written on
        // a refusal are seen to come from the call.
        uint32_t count = 9;
        const Bytes at_min = vzt::exact_buffer(vzt::resized(data, c.min));
        EXPECT_EQ(c.f(rb(at_min), &count), DECOD_OK) << c.name;
        EXPECT_EQ(count, announced) << c.name;
        count = 9;
        const Bytes below = vzt::exact_buffer(vzt::resized(data, c.min - 1));
        EXPECT_EQ(c.f(rb(below), &count), kShort) << c.name;
        EXPECT_EQ(count, 0u) << c.name;
        count = 9;
        EXPECT_EQ(c.f(nullptr, &count), kShort) << c.name;
        EXPECT_EQ(count, 0u) << c.name;
        // The output pointer is judged before the buffer: with both null the answer is the null
        // pointer code, while a null buffer alone counts as a length error.
        EXPECT_EQ(c.f(rb(at_min), nullptr), DECOD_ERR_NULL_POINTER) << c.name;
        EXPECT_EQ(c.f(nullptr, nullptr), DECOD_ERR_NULL_POINTER) << c.name;
    }
}

TEST(ISCSICounts, LinkAggregationCountNeedsItsField) {
    // The count lies at data offsets 8 and 9: below 10 bytes it is not read.
    for (size_t n : {0u, 8u, 9u}) {
        // At 9 bytes the block ends between the two bytes of the count, so reading it as a u16
        // would touch one byte past the allocation.
        const Bytes b = vzt::exact_buffer(vzt::resized(vzt::list_data({72, 2, 96}, 3, {}), n));
        uint32_t count = 9;
        EXPECT_EQ(decod_getLinkAggrNumOfRecords(rb(b), &count), kShort) << n;
        EXPECT_EQ(count, 0u);
        const LinkAggrRecord* r = nullptr;
        EXPECT_EQ(decod_locateLinkAggrRecord(rb(b), 1, &r), kShort) << n;
    }
}

// ---- locates by port id ------------------------------------------------------

struct KeyedKind {
    const char* name;
    Locate f;
    size_t size;
    // Offset of the 16-bit port id within the record. It is not always first: port settings keep
    // it at 2 and slp at 6.
    size_t key_offset;
    // Data length from which the locate reads the count. It does not promise room for a record, as
    // the iSNS row shows.
    size_t min;
    uint32_t empty;         // count 0
    uint32_t short_code;    // data below the smallest, and a null buffer
    bool short_reads_empty; // data below the smallest (but 8 bytes) counts 0
};

// Two rows leave the pattern. Port settings have their own code for an empty list, and iSNS starts
// reading the count at 32 bytes although one record needs 8 + 312 = 320. iSNS also answers "not
// found" for short data and for a null buffer.
const KeyedKind kKeyed[] = {
    {"port data", erased<decod_locateISCSIPortData>, 32, 0, 40, kNone, kShort, true},
    {"tcpip data", erased<decod_locateISCSITcpIpData>, 32, 0, 40, kNone, kShort, true},
    {"tcpip settings", erased<decod_locateISCSITcpIpSettings>, 32, 0, 40, kNone, kShort, true},
    {"port settings", erased<decod_locateISCSIPortSetting>, 16, 2, 24, DECOD_ERR_ISCSI_PORT_NOT_FOUND, kShort, true},
    {"slp", erased<decod_locateISCSISLPData>, 24, 6, 32, kNone, kShort, true},
    {"isns", erased<decod_locateISCSIISNSData>, 312, 0, 32, kNone, kNone, false},
};

// The announced count is independent of the number of keys, so a test can announce more or fewer
// records than it supplies.
Bytes keyed_list(const KeyedKind& k, uint32_t count, const std::vector<uint16_t>& keys) {
    std::vector<vzt::Record> records;
    for (uint16_t key : keys) records.push_back(vzt::keyed_record(k.size, k.key_offset, key));
    return vzt::exact_buffer(vzt::list_data({68, 2, 72}, count, records));
}

TEST(ISCSIKeyedLocates, FirstEqualPortId) {
    for (const KeyedKind& k : kKeyed) {
        const long first = 72, second = static_cast<long>(72 + k.size);
        const Bytes b = keyed_list(k, 3, {5, 0xFFFF, 5});
        EXPECT_EQ(locate(k.f, b, 5), found(first)) << k.name << ": duplicate keys, the first wins";
        EXPECT_EQ(locate(k.f, b, 0xFFFF), found(second)) << k.name;
        // 0x10005 cut to 16 bits would be 5 and match the first record, so the id has to be
        // compared at its full width.
        EXPECT_EQ(locate(k.f, b, 0x10005), refused(kNone)) << k.name << ": ids above 0xFFFF never match";
        // The list has records but not this id. Port settings answer with the general code here
        // too, as their special one is for an empty list.
        EXPECT_EQ(locate(k.f, b, 6), refused(kNone)) << k.name;
        const uint8_t* r = nullptr;
        EXPECT_EQ(k.f(rb(b), 5, nullptr), DECOD_ERR_NULL_POINTER) << k.name;
        EXPECT_EQ(k.f(nullptr, 5, &r), k.short_code) << k.name;
        EXPECT_EQ(r, nullptr);
    }
}

TEST(ISCSIKeyedLocates, LengthsAndCounts) {
    for (const KeyedKind& k : kKeyed) {
        // A count larger than the data holds: three announced, two present.
        EXPECT_EQ(locate(k.f, keyed_list(k, 3, {1, 2}), 1), refused(kShort)) << k.name;
        // Two records are present and the first has the wanted id, but a count of 0 must stop the
        // search before it looks at them.
        EXPECT_EQ(locate(k.f, keyed_list(k, 0, {1, 2}), 1), refused(k.empty)) << k.name;
        // At the smallest length with one record announced.
        const Bytes one = vzt::exact_buffer(vzt::resized(vzt::list_data({68, 2, 72}, 1, {}), k.min));
        // Port data needs 8 + 32 = 40 bytes and has exactly that, so its one zero-filled record is
        // searched: id 1 is absent and id 0 is found at 72. For iSNS 32 is less than 320, so both
        // ids are refused for length.
        const uint32_t at_min = k.min >= 8 + k.size ? kNone : kShort;  // iSNS: 32 bytes hold no record
        EXPECT_EQ(locate(k.f, one, 1), refused(at_min)) << k.name;
        EXPECT_EQ(locate(k.f, one, 0), at_min == kNone ? found(72) : refused(kShort)) << k.name;
        // One byte below: the count is not read.
        const Bytes below = vzt::exact_buffer(vzt::resized(vzt::list_data({68, 2, 72}, 1, {}), k.min - 1));
        // Below the minimum the kinds marked short_reads_empty behave as if the count were 0 and
        // give their empty-list code, not a length error.
        EXPECT_EQ(locate(k.f, below, 0), refused(k.short_reads_empty ? k.empty : k.short_code)) << k.name;
        // Seven bytes do not even cover the 8-byte list head. The kinds that treat other short
        // data as an empty list report a length error here.
        const Bytes tiny = vzt::exact_buffer(Bytes(7));
        EXPECT_EQ(locate(k.f, tiny, 0), refused(k.short_reads_empty ? kShort : k.short_code)) << k.name;
    }
}

TEST(ISCSIKeyedLocates, TcpIpCountAboveTheData) {
    // Room for two records, three announced: the count stands, the locate refuses.
    const Bytes b = vzt::exact_buffer(vzt::resized(vzt::list_data({68, 2, 72}, 3, {}), 72));
    // The 72 data bytes are 8 + 2 * 32, while three records would need 104. Id 0 would match the
    // first zero-filled record, so the refusal shows that the whole list is measured before the
    // search.
    uint32_t count = 0;
    EXPECT_EQ(decod_getISCSINumOfTcpIpPorts(rb(b), &count), DECOD_OK);
    EXPECT_EQ(count, 3u);
    const ISCSITcpIpPortData* r = nullptr;
    EXPECT_EQ(decod_locateISCSITcpIpData(rb(b), 0, &r), kShort);
}

// ---- locates by position -------------------------------------------------------

struct IndexedKind {
    const char* name;
    Locate f;
    ListHead head;
    size_t size;
    size_t min;
    // Callers count positions from 0 for some lists and from 1 for others, so the tests add this
    // value to reach the first, second and third position.
    uint32_t first;       // the first position: 0 or 1
    bool bounded;         // the data must hold every announced record
    uint32_t none;        // an empty list, a position not in the list
    uint32_t short_code;  // data below the smallest
    uint32_t null_code;
};

// Codes for short data and for a null buffer need not agree: sessions answer "not found" for the
// first and a length error for the second. The minimum for link aggregation covers its count but
// no record, so that locate must also check the record's own end.
const IndexedKind kIndexed[] = {
    {"sessions", erased<decod_locateISCSISessionData>, {70, 2, 72}, 448, 456, 0, true, kNone, kNone, kShort},
    {"initiators", erased<decod_locateBufferInitiator>, {64, 2, 72}, 264, 272, 0, true,
     DECOD_ERR_INITIATOR_NOT_FOUND, DECOD_ERR_INITIATOR_NOT_FOUND, DECOD_ERR_INITIATOR_NOT_FOUND},
    {"mutual nodes", erased<decod_locateMutNodeRecord>, {70, 2, 80}, 332, 348, 1, false, kNone, kShort, kShort},
    {"portals", erased<decod_locatePortalRecord>, {70, 2, 88}, 64, 88, 1, false, kNone, kShort, kShort},
    {"link aggregation", erased<decod_locateLinkAggrRecord>, {72, 2, 96}, 32, 10, 1, false, kNone, kShort, kShort},
    {"vlan", erased<decod_locateVLANRecord>, {72, 2, 96}, 120, 152, 1, false, kNone, kShort, kShort},
    {"chap", erased<decod_locateChapRecord>, {64, 4, 80}, 368, 384, 1, true, kNone, kShort, kShort},
};

// The count can differ from the number of records supplied. The records are numbered from 0 in
// their first two bytes.
Bytes indexed_list(const IndexedKind& k, uint32_t count, size_t records) {
    std::vector<vzt::Record> r;
    for (size_t i = 0; i < records; ++i) r.push_back(vzt::keyed_record(k.size, 0, static_cast<uint16_t>(i)));
    return vzt::exact_buffer(vzt::list_data(k.head, count, r));
}

TEST(ISCSIIndexedLocates, PositionsInTheList) {
    for (const IndexedKind& k : kIndexed) {
        const long first = static_cast<long>(k.head.first_record), second = first + static_cast<long>(k.size);
        const Bytes b = indexed_list(k, 2, 2);
        EXPECT_EQ(locate(k.f, b, k.first), found(first)) << k.name;
        EXPECT_EQ(locate(k.f, b, k.first + 1), found(second)) << k.name << ": the last position";
        EXPECT_EQ(locate(k.f, b, k.first + 2), refused(k.none)) << k.name << ": one past the count";
        // The largest position would become 0 if 1 were added to it in 32 bits, so a bounds check
        // written that way would let it through.
        EXPECT_EQ(locate(k.f, b, 0xFFFFFFFFu), refused(k.none)) << k.name;
        if (k.first == 1) {
            // Taking 1 from position 0 wraps to the largest 32-bit value, so lists that start at 1
            // must refuse it before they compute an offset.
            EXPECT_EQ(locate(k.f, b, 0), refused(kNone)) << k.name << ": position 0";
        }
        // The two records are in the data, so it is the count of 0 that makes the position
        // invalid.
        EXPECT_EQ(locate(k.f, indexed_list(k, 0, 2), k.first), refused(k.none)) << k.name << ": empty list";
        const uint8_t* r = nullptr;
        EXPECT_EQ(k.f(rb(b), k.first, nullptr), DECOD_ERR_NULL_POINTER) << k.name;
        EXPECT_EQ(k.f(nullptr, k.first, &r), k.null_code) << k.name;
        EXPECT_EQ(r, nullptr);
    }
}

TEST(ISCSIIndexedLocates, SmallestLength) {
    for (const IndexedKind& k : kIndexed) {
        const Bytes data = vzt::list_data(k.head, 1, {});
        // The larger value matters for link aggregation alone: its minimum is 10 bytes, but one
        // record ends at 96 - 64 + 32 = 64. In the other rows the two values are equal.
        const Bytes at_min = vzt::exact_buffer(vzt::resized(data, std::max(k.min, k.head.first_record - 64 + k.size)));
        EXPECT_EQ(locate(k.f, at_min, k.first), found(static_cast<long>(k.head.first_record))) << k.name;
        const Bytes below = vzt::exact_buffer(vzt::resized(data, k.min - 1));
        // Sessions read short data as an empty list: not found, like the
        // initiators, which tell every absent record first.
        EXPECT_EQ(locate(k.f, below, k.first), refused(k.short_code)) << k.name;
    }
}

TEST(ISCSIIndexedLocates, CountAboveTheData) {
    for (const IndexedKind& k : kIndexed) {
        // Three announced, two present.
        const Bytes b = indexed_list(k, 3, 2);
        const long second = static_cast<long>(k.head.first_record + k.size);
        if (k.bounded) {
            // These kinds measure the whole announced list first, so even the first record, which
            // is complete, is refused.
            EXPECT_EQ(locate(k.f, b, k.first), refused(kShort)) << k.name;
        } else {
            // The records present stay reachable; the one missing is refused.
            EXPECT_EQ(locate(k.f, b, k.first + 1), found(second)) << k.name;
            EXPECT_EQ(locate(k.f, b, k.first + 2), refused(kShort)) << k.name;
        }
        // The last record cut by one byte.
        const size_t two = k.head.first_record - 64 + 2 * k.size;
        const Bytes cut = vzt::exact_buffer(vzt::resized(vzt::list_data(k.head, 2, {}), two - 1));
        // Only data that passes the smallest-length check is tried, so the refusal has to come
        // from the end of the second record.
        if (cut.size() - 64 >= k.min) {
            EXPECT_EQ(locate(k.f, cut, k.first + 1), refused(kShort)) << k.name;
        }
    }
}

TEST(ISCSIIndexedLocates, LargeCountsDoNotWrap) {
    // 0x10000000 records of 368 bytes wrap to a small size in 32 bits.
    const Bytes chap = vzt::exact_buffer(vzt::resized(vzt::list_data({64, 4, 80}, 0x10000000u, {}), 384));
    const ChapRecord* c = nullptr;
    // 368 is 16 * 23, so the product is 23 * 2^32 and its low 32 bits are 0. A 32-bit sum would
    // leave just the 16 bytes of list head, which 384 bytes of data easily hold.
    EXPECT_EQ(decod_locateChapRecord(rb(chap), 1, &c), kShort);
    // 0x20000000 records of 312 bytes (the smallest node information) likewise.
    const Bytes nodes = vzt::exact_buffer(vzt::resized(vzt::list_data({64, 4, 68}, 0x20000000u, {}), 316));
    const ISCSINodeInfo* n = nullptr;
    // 0x20000000 * 312 is 39 * 2^32, again 0 in 32 bits, so the size check needs a wider type.
    EXPECT_EQ(decod_locateNodeInfoData(rb(nodes), 0, &n), kShort);
}

// This list is located without a count: the fixture stores none, and the number of records follows
// from the data length. Two records take 16 + 2 * 332 = 680 bytes, so position 2 is past the end
// and reads as "not found".
TEST(ISCSIIndexedLocates, NodeSettingsWithinTheData) {
    const auto f = erased<decod_locateISCSINodeInfoSetting>;
    const Bytes two = vzt::exact_buffer(vzt::list_data({64, 0, 80}, 0, {vzt::Record(332), vzt::Record(332)}));
    EXPECT_EQ(locate(f, two, 0), found(80));
    EXPECT_EQ(locate(f, two, 1), found(80 + 332));
    EXPECT_EQ(locate(f, two, 2), refused(kNone)) << "past the records present";
    // 0x40000000 * 332 is a multiple of 2^32: it must not wrap to record 0.
    EXPECT_EQ(locate(f, two, 0x40000000u), refused(kNone));
    const Bytes at_min = vzt::exact_buffer(Bytes(348));
    // 348 bytes are the 16 before the first record plus one record of 332. With one byte less the
    // answer is a length error, not "not found".
    EXPECT_EQ(locate(f, at_min, 0), found(80));
    EXPECT_EQ(locate(f, vzt::exact_buffer(Bytes(347)), 0), refused(kShort));
    EXPECT_EQ(locate_in_null(f, 0), refused(kShort));
}

// ---- walked records -------------------------------------------------------------

struct WalkedKind {
    const char* name;
    Locate f;
    ListHead head;
    size_t min;
    uint32_t none;
    // Builds a record with the given number of entries.
    vzt::Record (*record)(uint32_t entries);
    // A record takes fixed + entry * E bytes, with E counted as at least 1. The smallest node
    // information record is therefore 296 + 16 = 312 bytes.
    size_t fixed, entry;
};

// The table needs builders of one function type, which these two wrappers supply. The LMM one also
// narrows the entry count to 16 bits.
vzt::Record node_info(uint32_t e) { return vzt::node_info_record(e); }
vzt::Record lmm(uint32_t e) { return vzt::lmm_record(static_cast<uint16_t>(e)); }

const WalkedKind kWalked[] = {
    {"node info", erased<decod_locateNodeInfoData>, {64, 4, 68}, 316, kNone, node_info, 296, 16},
    {"lmm", erased<decod_locateBufferLMMEntry>, {64, 2, 72}, 280, DECOD_ERR_LMM_NOT_FOUND, lmm, 264, 8},
};

// Records vary in length, so a position cannot be multiplied out: the locate has to read the entry
// count of each earlier record to find the next. The first record is given an unusual length so
// that a fixed step would miss the second.
TEST(ISCSIWalkedLocates, StepsByEachRecordsLength) {
    for (const WalkedKind& k : kWalked) {
        const long first = static_cast<long>(k.head.first_record);
        // Node information: E = 3 takes 344 bytes; LMM entries: E = 0 takes 272.
        const uint32_t e = k.fixed == 296 ? 3 : 0;
        // A record without entries still takes the room of one, hence the lower bound of 1.
        const long step = static_cast<long>(k.fixed + k.entry * std::max<uint32_t>(e, 1));
        const Bytes data = vzt::list_data(k.head, 2, {k.record(e), k.record(1)});
        const Bytes b = vzt::exact_buffer(data);
        EXPECT_EQ(locate(k.f, b, 0), found(first)) << k.name;
        EXPECT_EQ(locate(k.f, b, 1), found(first + step)) << k.name << ": the last record ends at the data's end";
        EXPECT_EQ(locate(k.f, b, 2), refused(k.none)) << k.name;
        EXPECT_EQ(locate(k.f, vzt::exact_buffer(vzt::resized(data, data.size() - 1)), 1), refused(kShort))
            << k.name << ": the last record one byte past the data";
        EXPECT_EQ(locate(k.f, vzt::exact_buffer(vzt::list_data(k.head, 0, {k.record(1)})), 0), refused(k.none))
            << k.name;
        const Bytes at_min = vzt::exact_buffer(vzt::list_data(k.head, 1, {k.record(1)}));
        // Confirms that the fixture really has the smallest length. If the builders and the table
        // disagreed, the checks after it would test some other size, so the test stops here.
        ASSERT_EQ(at_min.size(), 64 + k.min) << k.name;
        EXPECT_EQ(locate(k.f, at_min, 0), found(first)) << k.name << ": one record at the smallest length";
        // Short data and a null buffer both read as an empty list for these kinds and do not give
        // a length error.
        EXPECT_EQ(locate(k.f, vzt::exact_buffer(vzt::resized(data, k.min - 1)), 0), refused(k.none)) << k.name;
        EXPECT_EQ(locate_in_null(k.f, 0), refused(k.none)) << k.name << ": null buffer";
        // Three announced, room for two.
        EXPECT_EQ(locate(k.f, vzt::exact_buffer(vzt::list_data(k.head, 3, {k.record(1), k.record(1)})), 0),
                  refused(kShort))
            << k.name;
    }
}

TEST(ISCSIWalkedLocates, RecordsLeavingTheData) {
    for (const WalkedKind& k : kWalked) {
        // The first record says 40 entries, but the data holds two small records.
        vzt::Record big = k.record(1);
        // Only the stored entry count is changed, so the record keeps its small size in the data.
        // With 40 entries node information claims 296 + 640 = 936 bytes, more than the two records
        // of 312 that are there. The count of two still fits the data, so the refusal must come
        // from the walk.
        if (k.fixed == 296) big.u32(288, 40);
        else big.u16(258, 40);
        const Bytes b = vzt::exact_buffer(vzt::list_data(k.head, 2, {big, k.record(1)}));
        EXPECT_EQ(locate(k.f, b, 0), refused(kShort)) << k.name << ": the record reached leaves the data";
        EXPECT_EQ(locate(k.f, b, 1), refused(kShort)) << k.name << ": a record stepped over leaves the data";
    }
    // E = 0xFFFFFFFF: 296 + 16 * E wraps to 280 bytes in 32 bits.
    const Bytes huge = vzt::exact_buffer(
        vzt::list_data({64, 4, 68}, 2, {vzt::node_info_record(0xFFFFFFFFu, 1), vzt::node_info_record(1)}));
    const ISCSINodeInfo* r = nullptr;
    // A wrapped length of 280 would step from offset 68 to 348 and hand out a pointer into the
    // middle of the list. The length must be computed in more than 32 bits for the walk to notice
    // it.
    EXPECT_EQ(decod_locateNodeInfoData(rb(huge), 1, &r), kShort);
}

// The LMM list's count (the u16 at 64) and each record's entry count E (the
// u16 at 258) are two bytes wide: the high byte of each counts, and the two
// bytes after each are not part of it.
TEST(ISCSIWalkedLocates, LmmCountsAreTwoBytesWide) {
    const auto f = erased<decod_locateBufferLMMEntry>;
    // 0x101 records: read as one byte, the count would hold one.
    const Bytes many = vzt::exact_buffer(
        vzt::list_data({64, 2, 72}, 0x0101, std::vector<vzt::Record>(0x0101, vzt::lmm_record(1))));
    EXPECT_EQ(locate(f, many, 1), found(72 + 272));
    EXPECT_EQ(locate(f, many, 0x0100), found(72 + 0x0100 * 272));
    EXPECT_EQ(locate(f, many, 0x0101), refused(DECOD_ERR_LMM_NOT_FOUND));
    // A first record of 0x102 entries, junk after its E and after the list
    // count (written as the high half of a u32 whose low half is 2).
    vzt::Record wide = vzt::lmm_record(0x0102);
    wide.u16(260, 0xFFFF);
    const Bytes b = vzt::exact_buffer(vzt::list_data({64, 4, 72}, 0xFFFF0002u, {wide, vzt::lmm_record(1)}));
    EXPECT_EQ(locate(f, b, 0), found(72));
    EXPECT_EQ(locate(f, b, 1), found(72 + 264 + 8 * 0x0102));
    EXPECT_EQ(locate(f, b, 2), refused(DECOD_ERR_LMM_NOT_FOUND));
}

// ---- statistics -------------------------------------------------------------------

TEST(ISCSIStatsLocates, TheSingleRecord) {
    // Port and session statistics share one layout and one set of rules: a count at 70, a single
    // record at 88 and at least 88 data bytes.
    for (Locate f : {erased<decod_locateISCSIPortStats>, erased<decod_locateISCSISessStats>}) {
        const Bytes one = vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, 1, {}), 88));
        EXPECT_EQ(locate(f, one, 0), found(88));
        EXPECT_EQ(locate(f, one, 0xFFFFFFFFu), found(88)) << "the id is ignored";
        // A count of 7 is accepted as well as 1, and the same single record is returned.
        EXPECT_EQ(locate(f, vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, 7, {}), 88)), 0), found(88));
        EXPECT_EQ(locate(f, vzt::exact_buffer(Bytes(88)), 0), refused(kNone)) << "count 0";
        EXPECT_EQ(locate(f, vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, 1, {}), 87)), 0),
                  refused(kShort));
        EXPECT_EQ(locate_in_null(f, 0), refused(kShort));
    }
    const auto sb = erased<decod_locateISCSIPortSBStats>;
    // Builds the buffer from a count, the id stored in the record and the total data length. The
    // record supplies just its first 8 bytes, and resizing brings the data to n.
    const auto sb_buffer = [](uint16_t count, uint16_t key, size_t n) {
        return vzt::exact_buffer(vzt::resized(vzt::list_data({70, 2, 88}, count, {vzt::keyed_record(8, 0, key)}), n));
    };
    EXPECT_EQ(locate(sb, sb_buffer(1, 5, 608), 5), found(88));
    // Id 0 stands for whichever record is present, so it matches although the stored id is 5.
    EXPECT_EQ(locate(sb, sb_buffer(1, 5, 608), 0), found(88));
    EXPECT_EQ(locate(sb, sb_buffer(1, 5, 608), 6), refused(kNone));
    // 0x10000 cut to 16 bits would be 0 and match like the wildcard above, so the id must be
    // tested at full width.
    EXPECT_EQ(locate(sb, sb_buffer(1, 5, 608), 0x10000), refused(kNone));
    EXPECT_EQ(locate(sb, sb_buffer(2, 5, 608), 5), refused(kNone)) << "the count must be exactly 1";
    EXPECT_EQ(locate(sb, sb_buffer(0, 5, 608), 5), refused(kNone));
    EXPECT_EQ(locate(sb, sb_buffer(1, 5, 607), 5), refused(kShort));
    EXPECT_EQ(locate_in_null(sb, 5), refused(kShort));
}

}  // namespace
