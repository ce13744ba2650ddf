// Every call of one table from 8 threads at once, many times each, on
// buffers that all threads share and none writes; each thread has outputs of
// its own. Every thread's results must equal those of one thread alone. The
// table first holds rows that choose their arguments: the per-thread slave
// port text, the date and time texts in a zone away from UTC, the threshold
// file of a settings directory of the test's own, the text parsers and the
// buffer walks. Then every export has a row that calls it over every fuzz
// seed with arguments chosen by its parameter types. A name in abi/ without
// a row, or a row naming no export, fails. The suite runs it plainly and
// under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <utility>
#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "array_fixture.h"
#include "enclosure_fixture.h"
#include "encl_power_records.h"
#include "host_env.h"
#include "ld_records.h"
#include "misc_records.h"
#include "pd_records.h"
#include "seeds.h"
#include "vzdecode.h"

namespace {

using vzt::len;
using vzt::rb;
using vzt::u8p;

// The buffers every row reads. Built once before any thread starts.
struct Shared {
    // Each member holds one response buffer of one record family. The walks hand it over through
    // rb() and len() and note what they find as offsets from its start, so the noted text does not
    // depend on where the heap put the bytes.
    vzt::Bytes pd, cfg, ld, spares, ups, perf, assn;
    // One enclosure model the threshold file names, and one it does not.
    std::vector<std::unique_ptr<vzt::Encl>> enclosures;
};

// Builds the buffers so that the walks below ask both for what is there and for what is not. When
// an id, index or array number changes here, check the loop bounds of the matching walk, or that
// mix may be lost.
Shared make_shared_buffers() {
    Shared s;
    // The ids 1, 4 and 9 leave gaps, and drive_walks asks for every id from 0 to 10, so each
    // lookup is tried on present and on absent ids.
    s.pd = vzt::BufferBuilder()
               .record(vzt::pd_info_record({.id = 1, .status = 0x01600001u}))
               .record(vzt::pd_sas_record(1, 9))
               .record(vzt::pd_info_record({.id = 4, .array = 2, .interface = 4}))
               .record(vzt::pd_info_record({.id = 9}))
               .build();
    // Array 1 has logical drives 0 and 3, array 2 has logical drive 5. array_walks asks both
    // arrays for 0, 3, 5 and 6: some ids belong to the other array and 6 to neither.
    vzt::CfgArray a{.id = 1};
    a.pds = {{10, vzt::kPdOnlineMember, 2000, 1000}, {11, vzt::kPdOnlineMember, 2000, 1000}};
    // One axle for drive 0 and two for drive 3, while array_walks asks for axles 0 to 2: the loop
    // runs past the end of both lists. Drive 3 starts at block 100, the block count of drive 0.
    a.lds = {{.id = 0, .raid_level = 1, .members_per_axle = {2}, .blocks = 100},
             {.id = 3, .raid_level = 16, .members_per_axle = {1, 1}, .first_block = 100, .blocks = 50}};
    vzt::CfgArray b{.id = 2};
    b.pds = {{20, vzt::kPdRebuildingMember, 4000, 3000}};
    b.lds = {{.id = 5, .blocks = 10}};
    s.cfg = vzt::cfg_buffer({a, b});
    vzt::LdInfo raid5;
    raid5.raid_level = 5;
    raid5.capacity_blocks = 1000;
    vzt::LdInfo mirror;
    mirror.id = 2;
    mirror.raid_level = 1;
    s.ld = vzt::BufferBuilder()
               .record(vzt::ld_info_record(raid5))
               .record(vzt::ld_info_record(mirror))
               .record(vzt::ld_info_record(7))
               .build();
    // Spare 7 names arrays 1 and 2. spare_walks asks for arrays 1 and 3, so one of its two walks
    // is for an array that this spare names and the other for one that it does not.
    s.spares = vzt::BufferBuilder()
                   .record(vzt::spare_record({.id = 3, .type = vzt::kSpareGlobal}))
                   .record(vzt::spare_record({.id = 7, .type = vzt::kSpareDedicated, .arrays = {1, 2}}))
                   .build();
    // Three records; the walk asks for indexes 0 to 3, so its last lookup is one past the end.
    s.ups = vzt::ups_buffer({{}, {.state = 2, .source = 1}, {.state = 3, .reading = 40}});
    s.perf = vzt::perf_buffer(2, 1, 2);
    s.assn = vzt::assn_buffer({{7, 1, 1}, {7, 1, 2}, {9, 1, 5}});
    // 'W' is 0x57, the encType of the threshold file, and 0805 is its ctrlType, so the first model
    // matches the file in both and the second in the type alone.
    for (uint16_t ctrl : {0x0805, 0x0806}) {
        vzt::EnclModel m;
        m.type = 'W';
        m.ctrl = ctrl;
        // Held by pointer, so that an Encl keeps its address when the vector grows and when the
        // finished Shared is returned.
        s.enclosures.push_back(std::make_unique<vzt::Encl>(m));
    }
    return s;
}

// The first call builds the buffers, later ones give the same object. The threads test makes that
// first call before it starts a thread, so the threads only read.
const Shared& shared() {
    static const Shared s = make_shared_buffers();
    return s;
}

// What a call gave, appended as text: result codes, numbers, texts, and
// found records as offsets into the buffer searched.
struct Out {
    std::string s;
    // The blank ends each number, so that 1 then 23 cannot read the same as 12 then 3. Taking
    // uint64_t also turns a uint8_t argument into digits; appended as it is, it would be a single
    // character.
    Out& n(uint64_t v) {
        s += std::to_string(v) + ' ';
        return *this;
    }
    // Takes null too and writes "(null)" for it, so a call that gives no text still leaves a mark.
    // The bar ends the text and keeps an empty one visible.
    Out& t(const char* text) {
        s += text == nullptr ? "(null)" : text;
        s += '|';
        return *this;
    }
    // p must be null or point into base, since the offset is a plain difference of two addresses.
    // Null becomes "none", which no number can be mistaken for.
    Out& at(const void* p, const vzt::Bytes& base) {
        return p == nullptr ? t("none") : n(static_cast<uint64_t>(u8p(p) - base.data()));
    }
};

using Call = std::string (*)(const Shared&);
// The test compares the text of one whole call, so a row's function must build the same text on
// each run: no addresses, no clock and no bytes left over from earlier calls.
struct Row {
    const char* names;  // the exports it calls, a blank between two
    Call call;
    int rounds;  // how many times each thread runs it
};

// ---- per-thread text --------------------------------------------------------

std::string slave_ports(const Shared&) {
    Out o;
    for (uint32_t mask = 0; mask <= 32; ++mask) {
        // The pointer is kept across the yield and copied only then. The yield widens the gap
        // between call and copy, so a buffer shared by the threads would be likely to hold another
        // thread's text by that time. The copy comes before the next mask, as the next call may
        // reuse the storage.
        const char* text = decod_getStringSlavePort(mask);
        std::this_thread::yield();  // another thread's call in between must not touch it
        o.t(text);
    }
    return o.s;
}

// ---- dates and times (the test runs them in a zone away from UTC) -----------

const int64_t kStamps[] = {0, 1709802303, 1719802303, 1735689599, -1, 40000000000};

// The export is a template argument, so each instance is a plain function of the Call type and can
// stand in the table without a wrapper of its own.
template <uint32_t (*F)(char*, uint32_t, int64_t)>
std::string stamp_texts(const Shared&) {
    Out o;
    // 1709802303 is 7 March 2024 09:05:03 UTC, 10:05:03 in the zone of the test; 1719802303 falls
    // in July, two hours ahead of UTC. 1735689599 is the last second of 2024 in UTC and already
    // 2025 in the zone. -1 lies before 1970, and 40000000000 does not fit in 32 bits.
    for (int64_t stamp : kStamps) {
        // Starts empty, so that a call that writes nothing leaves an empty text. Without this,
        // stack bytes would be noted, which can differ from thread to thread.
        char buf[64] = "";
        o.n(F(buf, sizeof buf, stamp)).t(buf);
    }
    return o.s;
}

std::string dates(const Shared&) {
    Out o;
    // 0 and 13 lie just outside the months of a year, 1 and 12 at its ends.
    const uint8_t months[] = {0, 1, 3, 12, 13};
    for (uint8_t m : months) {
        char buf[32] = "";
        o.n(static_cast<uint32_t>(decod_getStringDate(buf, sizeof buf, m, 7, 2024))).t(buf);
    }
    return o.s;
}

// ---- the threshold file, read anew by every call --------------------------

const char kThresholdFile[] =
    "<?xml version=\"1.0\"?>\n<Thresholds><Model encType=\"57\" ctrlType=\"0805\"><TemperatureSensors>"
    "<TemperatureSensor location=\"CPU\"><Warning>70</Warning><Critical>80</Critical></TemperatureSensor>"
    "<TemperatureSensor location=\"Backplane\"><Warning>75</Warning><Critical>90</Critical></TemperatureSensor>"
    "</TemperatureSensors></Model></Thresholds>\n";

// Six calls: both enclosures with indexes 0 to 2. The file has two sensors for the first model, so
// index 2 is one past them, and the second model has no entry at all.
std::string threshold_file(const Shared& s) {
    Out o;
    for (const auto& e : s.enclosures) {
        for (uint8_t index = 0; index < 3; ++index) {
            // The presets show which outputs a call wrote: one left alone is noted as "junk" or as
            // 238, which is 0xEE. They are set anew for each call, so nothing carries over from
            // the sensor before.
            char text[32] = "junk";
            uint8_t warning = 0xEE, critical = 0xEE;
            o.n(decod_getEnclTempSensorLocation2(e->info(), text, sizeof text, index, &warning, &critical))
                .t(text)
                .n(warning)
                .n(critical);
        }
    }
    return o.s;
}

// ---- parsers ------------------------------------------------------------------

// The date and time parsers cut the text they are given: each call gets a copy.
std::string time_and_date_parsers(const Shared&) {
    Out o;
    // Besides a plain time there is an hour one past 23, a text without seconds and one without
    // any number. The outputs start at 99, so the noted text also tells how far a parser got
    // before it gave up.
    for (const char* text : {"09:05:03", "24:00:00", "7:5", "x"}) {
        // A new copy on each run, because a literal may not be written to, and one buffer for all
        // threads would be cut by one of them while another reads it.
        std::string buf = text;
        uint32_t h = 99, m = 99, s = 99;
        o.n(decod_retrieveTime(buf.data(), &h, &m, &s)).n(h).n(m).n(s);
    }
    // The dates lie on both sides of 1970 and near the end of signed 32-bit time, and the last one
    // has no day.
    for (const char* text : {"2024/03/07", "1969/1/1", "2037/12/31", "2024-03"}) {
        std::string buf = text;
        uint32_t y = 99, m = 99, d = 99;
        o.n(decod_retrieveDate(buf.data(), &y, &m, &d)).n(y).n(m).n(d);
    }
    // Full, without a weekday, without a month, and with a month that does not exist: the outputs
    // are noted for each, whatever the result code.
    for (const char* text : {"Mar-2nd-Sun", "Nov-1", "Sun", "Foo-1st"}) {
        std::string buf = text;
        uint8_t m = 99, w = 99, d = 99;
        o.n(decod_retrieveDSTDate(buf.data(), &m, &w, &d)).n(m).n(w).n(d);
    }
    return o.s;
}

std::string value_parsers(const Shared&) {
    Out o;
    for (const char* text : {"1.5 TB", "512B", "2GB", "1.5B", "x"}) {
        uint64_t bytes = 0;
        o.n(decod_getSize(text, &bytes)).n(bytes);
    }
    for (const char* text : {"10.0.0.1", "0.0.0.0", "256.1.1.1"}) {
        // Cleared for each text, so bytes noted after a failed parse come from this text and not
        // from the one before. The first and the last byte stand for the whole address.
        uint8_t ip[4] = {};
        o.n(decod_retrieveIPAddress(text, 4, ip)).n(ip[0]).n(ip[3]);
    }
    for (const char* text : {"00:11:22:AA:BB:CC", "00:11"}) {
        uint8_t mac[6] = {};
        o.n(decod_retrieveMACAddress(text, mac)).n(mac[0]).n(mac[5]);
    }
    // Ten hex digits make five bytes, so bytes[0] and bytes[4] are the two ends of the value, and
    // the block of eight leaves room behind it.
    uint8_t bytes[8] = {};
    uint16_t count = 0;
    o.n(decod_getBinaryFromString(bytes, &count, "12345678AB", 10)).n(count).n(bytes[0]).n(bytes[4]);
    return o.s;
}

std::string keyword_parsers(const Shared&) {
    Out o;
    // The words vary in case, and "Lowest" begins with a keyword without being one, so a compare
    // by prefix and a compare of the whole word give different texts.
    for (const char* word : {"Low", "medium", "HIGH", "Lowest"}) {
        uint8_t v = 0;
        o.n(decod_getBgaRate(word, &v)).n(v);
    }
    for (const char* word : {"Debug", "silent", "Loud"}) {
        uint8_t v = 0;
        o.n(decod_getControllerDebugLevel(word, &v)).n(v);
    }
    for (const char* word : {"GBTruncate", "TableRounding", "x"}) {
        uint8_t v = 0;
        o.n(decod_getCtrlCoercionMethod(word, &v)).n(v);
    }
    // The list mixes plain numbers, a number with a letter, a name with a prefix and a level of
    // one digit that is not among the common ones. v goes back to 0 for each, so a refused word
    // does not show the level before it.
    for (const char* word : {"5", "50", "1e", "RAID5", "7"}) {
        uint16_t v = 0;
        o.n(decod_getRAIDLevel(word, &v)).n(v);
    }
    return o.s;
}

// ---- walks over the shared buffers ------------------------------------------

// A count function's result and count over a whole buffer.
void note_count(Out& o, uint32_t (*count_of)(const ResponseBuffer*, uint32_t, uint32_t*), const vzt::Bytes& b) {
    // Starts at 0, so a failing call that leaves it alone gives the same text in each thread. The
    // count of performance records needs a kind as well and does not fit this signature, so
    // enclosure_and_misc_walks calls it directly.
    uint32_t count = 0;
    o.n(count_of(rb(b), len(b), &count)).n(count);
}

std::string drive_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountPhyDrvInfo, s.pd);
    // 11 ids with 2 tags and 2 lookups each make 44 lookups.
    for (uint16_t id = 0; id <= 10; ++id) {
        for (uint16_t tag : {0, 1}) {
            const PhyDrvInfo* rec = nullptr;
            o.n(decod_locateBufferPhyDrvInfo(rb(s.pd), len(s.pd), id, tag, &rec)).at(rec, s.pd);
            // Back to null, so that a second lookup that fails without writing does not note the
            // record of the first.
            rec = nullptr;
            o.n(decod_locateBufferPhyDrvInfoPrecise(rb(s.pd), len(s.pd), id, tag, &rec)).at(rec, s.pd);
        }
    }
    return o.s;
}

// Follows a next-record function from offset 0: step(previous, &found)
// finds the record after the offset `previous` from `base`. Notes each
// record's offset, then runs `each` on it.
template <typename T, typename Step, typename Each>
void follow(Out& o, const void* base, Step step, Each each) {
    // `found` is written by the step and read by `each`. T cannot be deduced from the arguments,
    // which is why callers name it.
    const T* found = nullptr;
    uint32_t prev = 0;
    // Any result but DECOD_OK ends the walk, the normal end as well as an error. Nothing else
    // bounds the loop, so a step must find a later record each time or fail.
    while (step(prev, &found) == DECOD_OK) {
        // The offset just found is the starting point of the next step. It counts from `base`,
        // which can be a record inside a buffer: the next function must count from the same place.
        prev = static_cast<uint32_t>(u8p(found) - u8p(base));
        o.n(prev);
        each(found);
    }
}

// The same for a next-record function of a buffer that also gives each
// record's size; notes the size too.
template <typename T, typename Each>
void follow_records(Out& o, const vzt::Bytes& b,
                    uint32_t (*next)(const ResponseBuffer*, uint32_t, uint32_t, const T**, uint32_t*), Each each) {
    // Shared by the two lambdas below: `next` writes it during a step, and the inner one reads it
    // after that step has succeeded. Both hold it by reference, so it must outlive the walk.
    uint32_t size = 0;
    const auto step = [&](uint32_t prev, const T** rec) { return next(rb(b), len(b), prev, rec, &size); };
    follow<T>(o, b.data(), step, [&](const T* rec) {
        o.n(size);
        each(rec, size);
    });
}

std::string array_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountDiskArrayCfg, s.cfg);
    // Runs once for each array that the outer walk finds. Its inner walks start at the array
    // record and are bounded by that record's size, so they do not run on into the next array.
    const auto entries = [&](const DiskArrayCfg* rec, uint32_t size) {
        const auto next_drive = [&](uint32_t at, const CfgPhyDrvEntry** pd) {
            return decod_locateBufferNextPhyDrvInDiskArray(rec, size, at, pd);
        };
        const auto next_logical_drive = [&](uint32_t at, const CfgLogDrvEntry** ld) {
            return decod_locateBufferNextLogDrvInDiskArray(rec, size, at, ld);
        };
        // The offsets noted here and for the logical drives count from the array record, since
        // `rec` is the base. Those noted through at() count from the start of the whole buffer.
        follow<CfgPhyDrvEntry>(o, rec, next_drive, [](const CfgPhyDrvEntry*) {});
        follow<CfgLogDrvEntry>(o, rec, next_logical_drive, [&](const CfgLogDrvEntry* ld) {
            for (uint16_t axle = 0; axle < 3; ++axle) {
                const AxleEntry* entry = nullptr;
                o.n(decod_locateBufferAxleInLogDrv(ld, axle, &entry)).at(entry, s.cfg);
            }
        });
        // A lookup by id next to the walk in order: both go over the same entries, and each array
        // is also asked for ids that it does not have.
        for (uint32_t id : {0u, 3u, 5u, 6u}) {
            const CfgLogDrvEntry* ld = nullptr;
            o.n(decod_locateBufferLogDrvInDaPrecise(rec, size, id, &ld)).at(ld, s.cfg);
        }
    };
    follow_records<DiskArrayCfg>(o, s.cfg, decod_locateBufferNextDiskArrayCfg, entries);
    return o.s;
}

std::string logical_drive_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountLogDrvInfo, s.ld);
    // Both lookups get the same id, from 0 to 8, and rec is cleared in between so that each notes
    // its own find.
    for (uint16_t id = 0; id <= 8; ++id) {
        const LogDrvInfo* rec = nullptr;
        o.n(decod_locateBufferLogDrvInfo(rb(s.ld), len(s.ld), id, &rec)).at(rec, s.ld);
        rec = nullptr;
        o.n(decod_locateLogDrvInfoforInit(rb(s.ld), len(s.ld), id, &rec)).at(rec, s.ld);
    }
    return o.s;
}

std::string spare_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountSpareInfo, s.spares);
    // First all spares in order, with the record sizes noted by follow_records, then for two
    // arrays only the spares that apply to each.
    follow_records<SpareInfo>(o, s.spares, decod_locateBufferNextSpareInfo, [](const SpareInfo*, uint32_t) {});
    for (uint32_t array : {1u, 3u}) {
        uint32_t size = 0;
        // Binds the extra array number that follow_records has no place for, so follow is used
        // directly. The size is taken only because the function has to write it somewhere, and is
        // not noted.
        const auto next_of_array = [&](uint32_t prev, const SpareInfo** rec) {
            return decod_locateBufferNextSpareInfoOfArray(rb(s.spares), len(s.spares), prev, array, rec, &size);
        };
        follow<SpareInfo>(o, s.spares.data(), next_of_array, [](const SpareInfo*) {});
    }
    return o.s;
}

std::string enclosure_and_misc_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountUPSStatus, s.ups);
    for (uint32_t i = 0; i < 4; ++i) {
        const UpsStatus* rec = nullptr;
        o.n(decod_locateBufferUPSStatus(rb(s.ups), len(s.ups), i, &rec)).at(rec, s.ups);
    }
    // The index loop runs for each kind whether or not the count for that kind was above zero, so
    // lookups in an empty set are covered too.
    for (uint8_t kind = 0; kind <= 4; ++kind) {
        uint32_t count = 0;
        o.n(decod_getBufferCountPerfStats(rb(s.perf), len(s.perf), kind, &count)).n(count);
        for (uint32_t i = 0; i < 3; ++i) {
            const PerfStatsRecord* rec = nullptr;
            o.n(decod_locateBufferPerfStats(rb(s.perf), len(s.perf), i, kind, &rec)).at(rec, s.perf);
        }
    }
    for (uint16_t outer : {7, 9}) {
        for (uint16_t inner : {1, 2, 5}) {
            const AssnEntry* entry = nullptr;
            // This lookup is given no length, so only what the buffer says of itself can bound it.
            // Six pairs are asked for, and the buffer has three entries.
            o.n(decod_locateBufferAssnPrecise(rb(s.assn), &entry, outer, inner)).at(entry, s.assn);
        }
    }
    return o.s;
}

// ---- every export, with arguments chosen by their types -----------------------

// The inputs of the rows below: every complete fuzz seed (a response buffer
// whose data is all there), one after the other in one block that ends in
// zeros, so that a record read without a length stays inside it; and texts
// for the text parameters.
struct Inputs {
    // Pieces are kept as offsets into this block and not as pointers, because the block moves when
    // it grows. Pointers are formed only once make_inputs is done.
    std::vector<uint8_t> arena;
    struct Piece {
        // Start in the arena and length in bytes; the zeros put in for alignment are not counted.
        size_t at, size;
    };
    std::vector<Piece> pieces;
    std::vector<Piece> topologies;  // SAS topologies, cut to their whole enclosure blocks
    // The i-th text belongs to the i-th slot below. Pick::text uses the size of this list to
    // choose a slot, so both must have the same count.
    std::vector<std::string> texts;
    // The texts again, each in a slot of its own in one block that ends in
    // zeros: a text parameter that is read as a row of fixed slots (server
    // names) stays inside it.
    std::vector<char> slots;
};

// One slot holds up to 255 characters and the zero that ends them.
constexpr size_t kTextSlot = 256;

// The zeros behind the last piece and behind the last text slot. They also serve as the block for
// a pointer type that no seed has data for.
constexpr size_t kArenaTail = 64 * 1024;

// Reads byte by byte, so p needs no alignment and the host's byte order does not matter. Each byte
// is widened before its shift, as a byte shifted by 24 as an int could reach the sign bit.
uint32_t le32_at(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// How many of a SAS topology's announced enclosure blocks lie wholly in its
// size bytes; a caller hands over only those.
uint8_t whole_blocks(const uint8_t* t, size_t size) {
    // Blocks start at offset 8 and each opens with its own length. With t[0] = 3, size 200 and
    // lengths 56, 100 and 60, the offset goes 8, 64, 164; the third block would end at 224, so the
    // result is 2. The offset has 64 bits, so a huge length cannot wrap it.
    uint64_t off = 8;
    uint8_t n = 0;
    while (n < t[0] && off + 4 <= size) {
        const uint64_t length = le32_at(t + off);
        // A length below 56 ends the count as well. This also keeps the walk moving: a length of 0
        // would otherwise count the same place again and again.
        if (length < 56 || off + length > size) break;
        off += length;
        ++n;
    }
    return n;
}

void append(std::vector<uint8_t>& arena, std::vector<Inputs::Piece>& to, const uint8_t* p, size_t n) {
    // Rounds the start up to a multiple of 8, so that records read through a cast pointer are
    // aligned: after 13 bytes the next piece starts at 16. The resize can move the block, so p
    // must not point into the arena.
    arena.resize((arena.size() + 7) & ~size_t{7});
    // Recorded after the padding and before the copy, when arena.size() is exactly where the piece
    // will start.
    to.push_back({arena.size(), n});
    arena.insert(arena.end(), p, p + n);
}

// Sorts the seeds by target into texts, topologies and response buffers. The arena and the slots
// get their zeros at the end, and after that nothing may be added.
Inputs make_inputs() {
    Inputs in;
    std::vector<vzf::Seed> seeds;
    // Each maker adds its seeds to the same list.
    for (vzf::SeedMaker m : vzf::SeedMakers::items()) m(seeds);
    for (const vzf::Seed& seed : seeds) {
        const vzt::Bytes& b = seed.bytes;
        if (seed.target == "format_parsers") {
            in.texts.emplace_back(b.begin(), b.end());
        } else if (seed.target == "ports_topology") {
            if (b.size() <= 4) continue;  // four key bytes, then the topology
            append(in.arena, in.topologies, b.data() + 4, b.size() - 4);
            // Taken after append(), which may have moved the arena; a pointer from before it could
            // dangle.
            uint8_t* t = in.arena.data() + in.topologies.back().at;
            // Lowers the announced block count to what is really there. A function that takes a
            // topology without its size walks by this count and would otherwise leave the piece.
            t[0] = whole_blocks(t, b.size() - 4);
        } else if (b.size() >= 64 && 64 + uint64_t{le32_at(b.data() + 36)} <= b.size()) {
            // Only a seed with a 64-byte header and all the data announced at offset 36 gets here:
            // an announced 100 needs 164 bytes. The sum is taken in 64 bits, so a length near the
            // top of 32 bits cannot wrap and pass. Other seeds are left out.
            append(in.arena, in.pieces, b.data(), b.size());
        }
    }
    // Must follow the last append(), or the zeros would lie between pieces instead of behind them.
    in.arena.resize(in.arena.size() + kArenaTail);
    // Words that the parsers may know, so that text parameters do not depend on the seeds alone.
    // They also make sure that the list is not empty, which Pick::text needs for its remainder.
    for (const char* word : {"Low", "medium", "High", "5", "50", "1e", "Debug", "GBTruncate", "WriteBack",
                             "ReadAhead", "Enabled", "Auto", "user_1", "09:05:03", "2024/03/07", "10.0.0.1"})
        in.texts.emplace_back(word);
    // Sized once the list of texts is complete; the new characters are all zero.
    in.slots.resize(in.texts.size() * kTextSlot + kArenaTail);
    // At most 255 characters are copied, and copy() adds no end mark: the zero already in the slot
    // ends the text. A longer text is cut.
    for (size_t i = 0; i < in.texts.size(); ++i)
        in.texts[i].copy(in.slots.data() + i * kTextSlot, std::min(in.texts[i].size(), kTextSlot - 1));
    return in;
}

// Built once on first use and constant from then on. The threads test calls it before any thread
// starts.
const Inputs& inputs() {
    static const Inputs in = make_inputs();
    return in;
}

// A block a pointer parameter reads, and its size in bytes.
struct Span {
    const uint8_t* at;
    uint32_t size;
};

// What a pointer parameter of type T reads: every seed whole, then the data
// after every seed's header. A record that a function reads without its
// size is taken from where the walk that finds it puts it.
template <typename T>
std::vector<Span> spans_of(const Inputs& in) {
    // The order matters to every_seed: with n pieces, entries 0 to n-1 are the whole seeds and n
    // to 2n-1 their data. A piece has at least 64 bytes, so the size less the offset cannot wrap,
    // though it can be 0.
    std::vector<Span> spans;
    for (size_t offset : {0, 64})
        for (const Inputs::Piece& piece : in.pieces)
            spans.push_back({in.arena.data() + piece.at + offset, static_cast<uint32_t>(piece.size - offset)});
    return spans;
}

// Whole pieces of the arena.
std::vector<Span> whole(const Inputs& in, const std::vector<Inputs::Piece>& pieces) {
    std::vector<Span> spans;
    for (const Inputs::Piece& piece : pieces)
        spans.push_back({in.arena.data() + piece.at, static_cast<uint32_t>(piece.size)});
    return spans;
}

// Buffers that carry their header: whole seeds only.
std::vector<Span> whole_seeds(const Inputs& in) { return whole(in, in.pieces); }

// The specializations from here on are for types that must start at a header or at a place only a
// walk can find. With whole seeds there are n blocks for 2n calls, so each seed comes round twice,
// with other numbers beside it.
template <>
std::vector<Span> spans_of<ResponseBuffer>(const Inputs& in) {
    return whole_seeds(in);
}
template <>
std::vector<Span> spans_of<TransitionList>(const Inputs& in) {
    return whole_seeds(in);
}
template <>
std::vector<Span> spans_of<EnclStatus>(const Inputs& in) {
    return whole_seeds(in);
}
template <>
std::vector<Span> spans_of<SasTopology>(const Inputs& in) {
    // Only the topologies with a lowered block count, since the other seeds have no such count at
    // their start.
    return whole(in, in.topologies);
}

template <>
std::vector<Span> spans_of<DiskArrayCfg>(const Inputs& in) {
    // Array records have no fixed place, so the library's own walk finds them, and the size it
    // reports goes into the span. A seed without arrays adds nothing.
    std::vector<Span> spans;
    for (const Inputs::Piece& piece : in.pieces) {
        const auto* b = reinterpret_cast<const ResponseBuffer*>(in.arena.data() + piece.at);
        const DiskArrayCfg* rec = nullptr;
        // `prev` starts at 0 for each seed, as its offsets count from that seed's start.
        uint32_t size = 0, prev = 0;
        while (decod_locateBufferNextDiskArrayCfg(b, static_cast<uint32_t>(piece.size), prev, &rec, &size) ==
               DECOD_OK) {
            spans.push_back({u8p(rec), size});
            prev = static_cast<uint32_t>(u8p(rec) - u8p(b));
        }
    }
    return spans;
}

template <typename T>
const std::vector<Span>& spans() {
    // Kept once per type, because building it walks every seed. The run of one thread alone
    // already calls every row, so these lists exist before the threads read them.
    static const std::vector<Span> s = [] {
        std::vector<Span> found = spans_of<std::remove_cv_t<T>>(inputs());
        const std::vector<uint8_t>& arena = inputs().arena;
        // A type without any block gets one of size 0 that points at zeros. Pick::span can then
        // take a remainder by the list size without dividing by zero, and the pointer can still be
        // read.
        if (found.empty()) found.push_back({arena.data() + arena.size() - kArenaTail, 0});  // zeros
        return found;
    }();
    return s;
}

// Which call of a row this is: the index that picks its pointers' blocks,
// its numbers and its texts.
struct Pick {
    // A pick holds no state beyond its index, so the same index gives the same arguments in each
    // thread and each round.
    const Inputs& in;
    size_t v;
    template <typename T>
    const Span& span() const {
        const std::vector<Span>& s = spans<T>();
        // Chosen by type and index alone. That is how a size parameter finds the block of the
        // pointer before it, and why two pointers of one type in a call get the same block.
        return s[v % s.size()];
    }
    // The shift by 3 for each parameter gives neighbouring text parameters different texts: call 5
    // takes text 5 for parameter 0 and text 8 for parameter 1, at bytes 1280 and 2048 of the
    // slots.
    const char* text(size_t param) const { return in.slots.data() + (v + 3 * param) % in.texts.size() * kTextSlot; }
};

// Each output parameter writes into a block of its own thread; only its
// first kSeen bytes are cleared before the call and noted after it.
constexpr size_t kOutBlock = 64 * 1024;
// Whatever lies beyond these bytes is neither cleared nor noted, so leftovers of an earlier call
// there cannot show up as a difference between threads.
constexpr size_t kSeen = 1024;
// The room announced for a text output. It must stay below kOutBlock, as the function may fill all
// of it.
constexpr uint32_t kTextSize = 4096;

// Blocks are chosen by the position of a parameter and not by how many outputs came before it, so
// this bounds the position of the last output parameter.
constexpr size_t kMaxOutParams = 12;

// Plain arrays: with MinGW's thread support, a thread_local object that has
// a destructor (such as a vector) crashes the program when its thread ends.
uint8_t* out_block(size_t param) {
    // 12 blocks of 64 KB, 768 KB for each thread that gets here. They start as zeros and stay for
    // the life of the thread, so make_arg has to clear what note_arg will read.
    thread_local uint8_t blocks[kMaxOutParams][kOutBlock];
    return blocks[param];
}

// Only the type directly pointed to counts: `const PhyDrvInfo**` is an output, because the pointer
// it leads to can be written, while `const char*` is an input.
template <typename T>
constexpr bool is_out_pointer = std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>>;

template <typename T, typename Prev, size_t I>
T make_arg(const Pick& p) {
    // The branches go from the special to the general and their order matters: a number is first
    // matched against the parameter before it, and only one without such a partner gets a value
    // from the lists. For (char*, uint32_t, int64_t) call 0 passes block 0, then 4096, then
    // kStamps[2].
    if constexpr (is_out_pointer<T>) {
        static_assert(I < kMaxOutParams, "more output parameters than blocks");
        uint8_t* block = out_block(I);
        // Same start for each call: bytes that the function does not write are noted as zeros and
        // not as what the last call left.
        std::memset(block, 0, kSeen);
        using U = std::remove_pointer_t<T>;
        // A pointer to a number right after a text output is taken to carry the room in and the
        // length out, so it starts at 4096. Left at 0 it would announce a text buffer without
        // room.
        if constexpr (std::is_integral_v<U> && !std::is_same_v<U, char>)
            if (std::is_same_v<Prev, char*>) *reinterpret_cast<U*>(block) = static_cast<U>(kTextSize);
        return reinterpret_cast<T>(block);
    } else if constexpr (std::is_same_v<T, const char*>) {
        return p.text(I);
    } else if constexpr (std::is_pointer_v<T>) {
        // The block is shared by all threads. Const in the parameter type is what makes it an
        // input, so the function is expected to leave it alone.
        return reinterpret_cast<T>(p.span<std::remove_pointer_t<T>>().at);
    } else if constexpr (std::is_same_v<Prev, char*>) {
        return static_cast<T>(kTextSize);
    } else if constexpr (std::is_same_v<Prev, const char*>) {
        // Asks for the text of parameter I - 1, the same one that parameter was given, so the
        // length fits it.
        return static_cast<T>(std::strlen(p.text(I - 1)));
    } else if constexpr (std::is_pointer_v<Prev> && !is_out_pointer<Prev>) {
        // The size of the block the pointer before it was given; both come from the same type and
        // index and so cannot drift apart.
        return static_cast<T>(p.span<std::remove_pointer_t<Prev>>().size);  // the size of what it reads
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return kStamps[(p.v + I) % std::size(kStamps)];
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        // Both ends of the range, and values on either side of what 32 bits can hold.
        const uint64_t sizes[] = {0, 1, 512, 1u << 20, uint64_t{1} << 31, uint64_t{3} << 40, UINT64_MAX};
        return sizes[(p.v + I) % std::size(sizes)];
    } else {
        // Small numbers, and a few at the ends of a byte: codes, ids, indexes.
        const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 31, 32, 64, 100, 127, 128, 255};
        // The step of 7 per parameter keeps the numbers of one call apart, as 7 and the list's
        // length of 23 share no factor: in call 0, parameter 2 takes entry 14, which is 16, and
        // parameter 3 takes entry 21, which is 128.
        return static_cast<T>(values[(p.v + 7 * I) % std::size(values)]);
    }
}

// Folds a block into one number, so that 1024 output bytes add only a few digits to the row's
// text. The multiplication wraps in 64 bits by design, and the result depends on the order of the
// bytes as well as on their values.
uint64_t fnv(const uint8_t* p, size_t n) {
    uint64_t h = 1469598103934665603u;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211u;
    return h;
}

// A found record as its offset into the seeds, a text as itself.
void note_pointer(Out& o, const void* found, const Pick& p) {
    // Only compares the address and never reads through it. A pointer outside the arena is noted
    // as "elsewhere" without its value, because it may lie in storage of the calling thread and
    // would then differ between threads that agree in everything else.
    const uint8_t* at = u8p(found);
    const uint8_t* arena = p.in.arena.data();
    if (found == nullptr)
        o.t("none");
    else if (at >= arena && at < arena + p.in.arena.size())
        o.n(static_cast<uint64_t>(at - arena));
    else
        o.t("elsewhere");
}

template <typename T, size_t I>
void note_arg(Out& o, const Pick& p) {
    // Parameters that are only read add nothing to the text.
    if constexpr (is_out_pointer<T>) {
        // The kind of output decides how it is noted: a text up to its end or to kSeen bytes, a
        // found pointer as a place, and anything else as a hash of the cleared bytes. An output
        // pointer that was never written is null here and gives "none".
        const uint8_t* block = out_block(I);
        if constexpr (std::is_same_v<T, char*>)
            o.s.append(reinterpret_cast<const char*>(block), strnlen(reinterpret_cast<const char*>(block), kSeen)) += '|';
        else if constexpr (std::is_pointer_v<std::remove_pointer_t<T>>)
            note_pointer(o, *reinterpret_cast<const void* const*>(block), p);
        else
            o.n(fnv(block, kSeen));
    }
}

template <typename R, typename... A, size_t... I>
void call_once(Out& o, R (*f)(A...), const Pick& p, std::index_sequence<I...>) {
    using Params = std::tuple<void, A...>;  // element I is the parameter before parameter I
    // The arguments may be made in any order. That does no harm, as each make_arg writes only the
    // block of its own position and takes sizes from the pick, not from another argument.
    if constexpr (std::is_void_v<R>) {
        f(make_arg<A, std::tuple_element_t<I, Params>, I>(p)...);
    } else {
        // The result is noted first and the outputs after it in parameter order, once the call is
        // over.
        const R r = f(make_arg<A, std::tuple_element_t<I, Params>, I>(p)...);
        if constexpr (std::is_same_v<R, const char*>)
            o.t(r);
        else
            o.n(static_cast<uint64_t>(r));
    }
    (note_arg<A, I>(o, p), ...);
}

// Every seed, from its header and from its data, with numbers and texts
// that change from call to call.
template <typename R, typename... A>
std::tuple<A...> params_of(R (*)(A...));

// One instance per export, with the signature read from F itself, so a new export needs only its
// line in the table.
template <auto F>
std::string every_seed(const Shared&) {
    // params_of is used inside decltype alone: its tuple gives the number of parameters, and it
    // needs no body.
    const Inputs& in = inputs();
    Out o;
    // Twice the number of pieces, so that a type with the general spans_of sees each seed once
    // whole and once from its data. Shorter lists start over.
    for (size_t v = 0; v < 2 * in.pieces.size(); ++v)
        call_once(o, F, Pick{in, v}, std::make_index_sequence<std::tuple_size_v<decltype(params_of(F))>>{});
    return o.s;
}

// One row a group of calls, with the exports it calls (a blank between two)
// and how many times each thread runs it. The rows that choose their
// arguments come first; then every export once more, with arguments chosen by
// its parameter types over every seed. An export without a row of its own
// fails the test below.
constexpr int kRounds = 200;
// Far fewer than kRounds, as one run of such a row already makes two calls for every piece.
constexpr int kSeedRounds = 4;

// The name and the function come from one token, so a row cannot name one export and call another.
#define G(f) {#f, every_seed<f>, kSeedRounds}

// The threads test relies on two places here. Row 1 must stay decod_getStringTime, whose text is
// checked for the zone, and the threshold_file row must come before the G row of the same name,
// because the search takes the first match. The threshold_file row runs 20 rounds, as each call
// reads the file again.
const Row kRows[] = {
    {"decod_getStringSlavePort", slave_ports, kRounds},
    {"decod_getStringTime", stamp_texts<decod_getStringTime>, kRounds},
    {"decod_getStringLocalTime", stamp_texts<decod_getStringLocalTime>, kRounds},
    {"decod_getStringScheduleTime", stamp_texts<decod_getStringScheduleTime>, kRounds},
    {"decod_getStringDate", dates, kRounds},
    {"decod_retrieveTime decod_retrieveDate decod_retrieveDSTDate", time_and_date_parsers, kRounds},
    {"decod_getSize decod_retrieveIPAddress decod_retrieveMACAddress decod_getBinaryFromString", value_parsers,
     kRounds},
    {"decod_getBgaRate decod_getControllerDebugLevel decod_getCtrlCoercionMethod decod_getRAIDLevel",
     keyword_parsers, kRounds},
    {"decod_getBufferCountPhyDrvInfo decod_locateBufferPhyDrvInfo decod_locateBufferPhyDrvInfoPrecise", drive_walks,
     kRounds},
    {"decod_getBufferCountDiskArrayCfg decod_locateBufferNextDiskArrayCfg decod_locateBufferNextPhyDrvInDiskArray "
     "decod_locateBufferNextLogDrvInDiskArray decod_locateBufferAxleInLogDrv decod_locateBufferLogDrvInDaPrecise",
     array_walks, kRounds},
    {"decod_getBufferCountLogDrvInfo decod_locateBufferLogDrvInfo decod_locateLogDrvInfoforInit",
     logical_drive_walks, kRounds},
    {"decod_getBufferCountSpareInfo decod_locateBufferNextSpareInfo decod_locateBufferNextSpareInfoOfArray",
     spare_walks, kRounds},
    {"decod_getBufferCountUPSStatus decod_locateBufferUPSStatus decod_getBufferCountPerfStats "
     "decod_locateBufferPerfStats decod_locateBufferAssnPrecise",
     enclosure_and_misc_walks, kRounds},
    {"decod_getEnclTempSensorLocation2", threshold_file, kRounds / 10},
    G(decod_LedDescrToStr),
    G(decod_LedIDToStr),
    G(decod_LedStatusToStr),
    G(decod_appendEventPercentString),
    G(decod_breakFragments),
    G(decod_checkPhyDrvForConfig),
    G(decod_convertLogSizeToPartitionSize),
    G(decod_convertLogSizeToPhySize),
    G(decod_convertPartitionSizeToLogSize),
    G(decod_convertPhySizeToLogSize),
    G(decod_getAutoAxle),
    G(decod_getAutoRaidLevelAndAxle),
    G(decod_getBgaRate),
    G(decod_getBinaryFromString),
    G(decod_getBufferCountArrayIDs),
    G(decod_getBufferCountCtrlInfo),
    G(decod_getBufferCountCtrlSettings),
    G(decod_getBufferCountDiskArrayCfg),
    G(decod_getBufferCountEnclInfo),
    G(decod_getBufferCountEventInfo),
    G(decod_getBufferCountLdiProgress),
    G(decod_getBufferCountLogDrvInfo),
    G(decod_getBufferCountMigrationProg),
    G(decod_getBufferCountPerfStats),
    G(decod_getBufferCountPhyDrvInfo),
    G(decod_getBufferCountRCProgress),
    G(decod_getBufferCountRebuildProgress),
    G(decod_getBufferCountSCProgress),
    G(decod_getBufferCountSpareInfo),
    G(decod_getBufferCountStats),
    G(decod_getBufferCountSynchProgress),
    G(decod_getBufferCountUPSStatus),
    G(decod_getChapFlagType),
    G(decod_getChapNumOfRecords),
    G(decod_getControllerDebugLevel),
    G(decod_getCtrlCoercionMethod),
    G(decod_getDANumOfTransitionPD),
    G(decod_getDiskArrayAvailableSize),
    G(decod_getDiskArrayConfigurableSize),
    G(decod_getDiskArrayFreeFragments),
    G(decod_getDiskArrayMaxSupportedSize),
    G(decod_getDiskArrayOpStatus),
    G(decod_getDiskArrayPhyDrvFreeSize),
    G(decod_getDiskArrayPhysicalSize),
    G(decod_getEnclBlowerId),
    G(decod_getEnclBlowerIndex),
    G(decod_getEnclBlowerLocation),
    G(decod_getEnclCtrlTemp),
    G(decod_getEnclCtrlTempThCritical),
    G(decod_getEnclCtrlTempThWarning),
    G(decod_getEnclFRULocatable),
    G(decod_getEnclFanId),
    G(decod_getEnclFanSpeed),
    G(decod_getEnclFanStatus),
    G(decod_getEnclNumFan),
    G(decod_getEnclNumFanPerPSU),
    G(decod_getEnclNumTempSensor),
    G(decod_getEnclPollInterval),
    G(decod_getEnclPsuStatus),
    G(decod_getEnclSetting),
    G(decod_getEnclSlotLocation),
    G(decod_getEnclTempSensorLocation),
    G(decod_getEnclTempSensorLocation2),
    G(decod_getEnclTempThCritical),
    G(decod_getEnclTempThWarning),
    G(decod_getEnclTemperatueStatus),
    G(decod_getEnclTemperature),
    G(decod_getEnclTemperatureSettingRange),
    G(decod_getEnclVoltage),
    G(decod_getEnclosureOpStatus),
    G(decod_getISCSINumOfISNSPort),
    G(decod_getISCSINumOfPortSettings),
    G(decod_getISCSINumOfPorts),
    G(decod_getISCSINumOfSLPPort),
    G(decod_getISCSINumOfSessions),
    G(decod_getISCSINumOfTcpIpPorts),
    G(decod_getISCSINumOfTcpIpSettings),
    G(decod_getLinkAggrNumOfRecords),
    G(decod_getLogDrvOpStatus),
    G(decod_getLogDrvReadPolicy),
    G(decod_getLogDrvSectorSize),
    G(decod_getLogDrvSectorSizeCode),
    G(decod_getLogDrvWritePolicy),
    G(decod_getMaxNumOfFrus),
    G(decod_getMigrationEligibility),
    G(decod_getMigrationStorage),
    G(decod_getMinimumAxle),
    G(decod_getNodeInfoNumOfNode),
    G(decod_getNumOfInitiator),
    G(decod_getNumOfLMMEntry),
    G(decod_getNumOfMissingPD),
    G(decod_getNumOfPartnerLD),
    G(decod_getNumOfPartnerPD),
    G(decod_getNumOfPortal),
    G(decod_getNumOfmutNode),
    G(decod_getNumberBatteryHoldTime),
    G(decod_getNumberParityDrive),
    G(decod_getNumberRAIDLevel),
    G(decod_getPDSpeed),
    G(decod_getPDTransferMode),
    G(decod_getPartitionConfigurableSize),
    G(decod_getPartitionMaxConfigurableSize),
    G(decod_getPhyDrvOpStatus),
    G(decod_getRAID6CodecScheme),
    G(decod_getRAID6ParityPace),
    G(decod_getRAIDLevel),
    G(decod_getSASDiagAttachedTgt),
    G(decod_getSASDiagAttachedType),
    G(decod_getSASDiagInitiator),
    G(decod_getSASDiagPhyLinkRate),
    G(decod_getSASDiagRouting),
    G(decod_getSASTopologyConnectionInfo),
    G(decod_getSASTopologyConnectionStatus),
    G(decod_getSASTopologyEnclInfo),
    G(decod_getSize),
    G(decod_getStatusFlashImageType),
    G(decod_getStrEventSpecificData),
    G(decod_getStringAction),
    G(decod_getStringActiveMode),
    G(decod_getStringAlias),
    G(decod_getStringAssnHealth),
    G(decod_getStringAssnType),
    G(decod_getStringBGAState),
    G(decod_getStringBatteryCellType),
    G(decod_getStringBatteryChemistryType),
    G(decod_getStringBatteryDate),
    G(decod_getStringBatteryHoldTime),
    G(decod_getStringBatterySerialNum),
    G(decod_getStringBatteryStatus),
    G(decod_getStringBgaRate),
    G(decod_getStringBlowerStatus),
    G(decod_getStringCacheMirroring),
    G(decod_getStringChapFlagType),
    G(decod_getStringControllerDebugLevel),
    G(decod_getStringControllerRole),
    G(decod_getStringCtrlCacheLineSize),
    G(decod_getStringCtrlCmdProtocol),
    G(decod_getStringCtrlCoercionMethod),
    G(decod_getStringCtrlOpStatus),
    G(decod_getStringCtrlOpStatusEx),
    G(decod_getStringCtrlOverallRaidStatus),
    G(decod_getStringCustModel),
    G(decod_getStringCustName),
    G(decod_getStringCustPartNo),
    G(decod_getStringCustRev),
    G(decod_getStringCustSerialNo),
    G(decod_getStringDaemonStartupType),
    G(decod_getStringDaemonStatus),
    G(decod_getStringDate),
    G(decod_getStringDetection),
    G(decod_getStringDiskArrayIncompleteArrayStatus),
    G(decod_getStringDiskArrayOpStatus),
    G(decod_getStringDiskArrayOpStatusEx),
    G(decod_getStringEventDeviceId),
    G(decod_getStringEventLocalTimeStamp),
    G(decod_getStringEventTimeStamp),
    G(decod_getStringFCLoggedInDevicePortId),
    G(decod_getStringFCPortWWN),
    G(decod_getStringFCSerialEncoding),
    G(decod_getStringFCSupportedSpeed),
    G(decod_getStringFCTransceiverCode),
    G(decod_getStringFCVendorOUI),
    G(decod_getStringFCVendorRevision),
    G(decod_getStringFCu64),
    G(decod_getStringFanStatus),
    G(decod_getStringFeatureEnable),
    G(decod_getStringFeaturePort),
    G(decod_getStringFeatureSupport),
    G(decod_getStringFlashImageType),
    G(decod_getStringFlashType),
    G(decod_getStringFruType),
    G(decod_getStringFwRevision),
    G(decod_getStringFwRevisionF2224),
    G(decod_getStringIPAddress),
    G(decod_getStringISCSINodeStatus),
    G(decod_getStringISCSIPortDigestMethod),
    G(decod_getStringISCSISessionDeviceType),
    G(decod_getStringISCSISessionISID),
    G(decod_getStringISCSISessionState),
    G(decod_getStringImportError),
    G(decod_getStringImportType),
    G(decod_getStringLCDMode),
    G(decod_getStringLocalTime),
    G(decod_getStringLogDrvALUAAccessState),
    G(decod_getStringLogDrvCachePolicy),
    G(decod_getStringLogDrvCurrentWritePolicy),
    G(decod_getStringLogDrvInitStatus),
    G(decod_getStringLogDrvOpStatus),
    G(decod_getStringLogDrvOpStatusEx),
    G(decod_getStringLogDrvReadPolicy),
    G(decod_getStringLogDrvSerialNo),
    G(decod_getStringLogDrvSyncStatus),
    G(decod_getStringLogDrvUserName),
    G(decod_getStringLogDrvWritePolicy),
    G(decod_getStringLogdrvAssnState),
    G(decod_getStringLogdrvStorageServiceStatus),
    G(decod_getStringMACAddress),
    G(decod_getStringMasterMode),
    G(decod_getStringMemoryECCType),
    G(decod_getStringMemoryType),
    G(decod_getStringMigrationStorage),
    G(decod_getStringMonth),
    G(decod_getStringNTPDay),
    G(decod_getStringNTPMonth),
    G(decod_getStringNTPSyncResult),
    G(decod_getStringNTPWeek),
    G(decod_getStringNarrowPortType),
    G(decod_getStringNotApplicable),
    G(decod_getStringNotSupported),
    G(decod_getStringNvramType),
    G(decod_getStringOpStatus),
    G(decod_getStringPDCmdQueuingSupport),
    G(decod_getStringPDDMAMode),
    G(decod_getStringPDMultiDMAMode),
    G(decod_getStringPDUltraDMAMode),
    G(decod_getStringPSUType),
    G(decod_getStringPartnerLogDrvOpStatus),
    G(decod_getStringPartnerPhyDrvOpStatus),
    G(decod_getStringPartnerRAIDLevel),
    G(decod_getStringPdVisibleToController),
    G(decod_getStringPhyDrvConfigStatus),
    G(decod_getStringPhyDrvFirmwareRev),
    G(decod_getStringPhyDrvInterface),
    G(decod_getStringPhyDrvLocation),
    G(decod_getStringPhyDrvModel),
    G(decod_getStringPhyDrvOpStatus),
    G(decod_getStringPhyDrvOpStatusEx),
    G(decod_getStringPhyDrvProtocolVersion),
    G(decod_getStringPhyDrvSerialNo),
    G(decod_getStringPhyDrvSpeed),
    G(decod_getStringPhyDrvType),
    G(decod_getStringPhyDrvTypeEx_ts),
    G(decod_getStringPortLinkStatus),
    G(decod_getStringPowerOnTime),
    G(decod_getStringPowerSavingTime),
    G(decod_getStringPsuStatus),
    G(decod_getStringR5Algorithm),
    G(decod_getStringRAIDLevel),
    G(decod_getStringReadinessStatus),
    G(decod_getStringRebuildType),
    G(decod_getStringRedundancyStatus),
    G(decod_getStringRedundancyType),
    G(decod_getStringSASAddress),
    G(decod_getStringSATAFRUInfo),
    G(decod_getStringSCStatus),
    G(decod_getStringSMTPAuthentication),
    G(decod_getStringSMTPEncryption),
    G(decod_getStringScheduleTime),
    G(decod_getStringSecondTime),
    G(decod_getStringSize),
    G(decod_getStringSize1000Based),
    G(decod_getStringSizeMax),
    G(decod_getStringSlavePort),
    G(decod_getStringSpareType),
    G(decod_getStringSpindownType),
    G(decod_getStringStatsNumber),
    G(decod_getStringSubsysInterConnectType),
    G(decod_getStringSupportedRAIDLevels),
    G(decod_getStringTemperaturStatus),
    G(decod_getStringTemperature),
    G(decod_getStringTime),
    G(decod_getStringTimePeriod),
    G(decod_getStringUPSFactoryDate),
    G(decod_getStringUPSOpStatus),
    G(decod_getStringUPSType),
    G(decod_getStringUserPrivilege),
    G(decod_getStringVPD),
    G(decod_getStringVoltage),
    G(decod_getStringVoltageHealthyThreshold),
    G(decod_getStringVoltageSensorLocation),
    G(decod_getStringVoltageSensorType),
    G(decod_getStringWWN),
    G(decod_getStringWeekDay),
    G(decod_getStringWeekNo),
    G(decod_getSupportedRAIDLevels),
    G(decod_getTolerableNumDeadDrivesPerAxle),
    G(decod_getVLANNumOfRecords),
    G(decod_isDiskArrayMPEnabled),
    G(decod_isDiskArrayPDMEnabled),
    G(decod_isDriveInterface),
    G(decod_isHostInterface),
    G(decod_isHybridRAIDLevel),
    G(decod_isISNSAutoIP),
    G(decod_isISNSEnabled),
    G(decod_isISNSEsiEnabled),
    G(decod_isLinkAggrSupported),
    G(decod_isLogDrvCritical),
    G(decod_isLogDrvInitialized),
    G(decod_isLogDrvInitializing),
    G(decod_isLogDrvOffline),
    G(decod_isLogDrvOnline),
    G(decod_isLogDrvRebuilding),
    G(decod_isLogDrvSynchronized),
    G(decod_isNASLD),
    G(decod_isPDCmdQueuingSupported),
    G(decod_isPhyDrvAccessible),
    G(decod_isPhyDrvUnconfigured),
    G(decod_isR5and6AlgorithmApplicable),
    G(decod_isRAIDLevel),
    G(decod_isSEPFromFlash),
    G(decod_isSEPVersionSupported),
    G(decod_isSLPAutoDAIP),
    G(decod_isSLPSAEnabled),
    G(decod_isSLPUseDA),
    G(decod_isSameFwVersion),
    G(decod_isSpareDedicated),
    G(decod_isSpareTemporary),
    G(decod_isSupportedRAIDLevel),
    G(decod_isSupportedStripeSize),
    G(decod_isValidAxle),
    G(decod_isVlanSupported),
    G(decod_isiSCSIDeviceAccessControlEnabled),
    G(decod_isiSCSINodeAccessControlEnabled),
    G(decod_isiSCSINodeBiChapAuthEnabled),
    G(decod_isiSCSINodeDataDigestEnabled),
    G(decod_isiSCSINodeDataPDUInorderEnabled),
    G(decod_isiSCSINodeDataSeqInorderEnabled),
    G(decod_isiSCSINodeEnabled),
    G(decod_isiSCSINodeHeaderDigestEnabled),
    G(decod_isiSCSINodeImmediateDataEnabled),
    G(decod_isiSCSINodeInitialR2TEnabled),
    G(decod_isiSCSINodeNOPActiveEnabled),
    G(decod_isiSCSINodeUniChapAuthEnabled),
    G(decod_isiSCSIPortMarkerEnabled),
    G(decod_locateBufferAssnPrecise),
    G(decod_locateBufferAxleInLogDrv),
    G(decod_locateBufferCtrlInfo),
    G(decod_locateBufferCtrlInfoPrecise),
    G(decod_locateBufferCtrlSettings),
    G(decod_locateBufferDiskArraySettings),
    G(decod_locateBufferEnclInfo),
    G(decod_locateBufferInitiator),
    G(decod_locateBufferLMMEntry),
    G(decod_locateBufferLogDrvInDaPrecise),
    G(decod_locateBufferLogDrvInfo),
    G(decod_locateBufferLogDrvSettings),
    G(decod_locateBufferMigrationProg),
    G(decod_locateBufferNextArrayInfo),
    G(decod_locateBufferNextDiskArrayCfg),
    G(decod_locateBufferNextLogDrvInDiskArray),
    G(decod_locateBufferNextPhyDrvInDiskArray),
    G(decod_locateBufferNextSpareInfo),
    G(decod_locateBufferNextSpareInfoOfArray),
    G(decod_locateBufferPerfStats),
    G(decod_locateBufferPhyDrvInfo),
    G(decod_locateBufferPhyDrvInfoPrecise),
    G(decod_locateBufferPhyDrvSettingsPrecise),
    G(decod_locateBufferSpareInfo),
    G(decod_locateBufferStatistics),
    G(decod_locateBufferUPSStatus),
    G(decod_locateChapRecord),
    G(decod_locateDATransitionPD),
    G(decod_locateFruInfo),
    G(decod_locateISCSIISNSData),
    G(decod_locateISCSINodeInfoSetting),
    G(decod_locateISCSIPortData),
    G(decod_locateISCSIPortSBStats),
    G(decod_locateISCSIPortSetting),
    G(decod_locateISCSIPortStats),
    G(decod_locateISCSISLPData),
    G(decod_locateISCSISessStats),
    G(decod_locateISCSISessionData),
    G(decod_locateISCSITcpIpData),
    G(decod_locateISCSITcpIpSettings),
    G(decod_locateLinkAggrRecord),
    G(decod_locateLogDrvInfoforInit),
    G(decod_locateMutNodeRecord),
    G(decod_locateNetworkSettings),
    G(decod_locateNodeInfoData),
    G(decod_locatePDPage0Settings),
    G(decod_locatePDPage1Settings),
    G(decod_locatePDPage3Settings),
    G(decod_locatePortalRecord),
    G(decod_locateVLANRecord),
    G(decod_logSizeToPartitionSizeNoRounding),
    G(decod_removeFragment),
    G(decod_retrieveDSTDate),
    G(decod_retrieveDate),
    G(decod_retrieveIPAddress),
    G(decod_retrieveMACAddress),
    G(decod_retrieveTime),
    G(decod_setActionMode),
    G(decod_setCmdlineDetectionMode),
    G(decod_setEnclSetting),
    G(decod_setPDConfigFlags),
    G(decod_stringCompareNoCase),
    G(decod_validateBgaRate),
    G(decod_validateEventLocation),
    G(decod_validateIPAddress),
    G(decod_validateR5Algorithm),
    G(decod_validateStringAlias),
    G(decod_validateStringUsername),
    G(decode_getStringFCConnector),
    G(decode_getStringFCCurrentSpeed),
    G(decode_getStringFCLinkConfigSpeed),
    G(decode_getStringFCLinkType),
    G(decode_getStringFCPortState),
    G(decode_getStringFCPortType),
    G(decode_getStringFCTSupportedCOS),
    G(decode_getStringFCTopologyConfiged),
    G(decode_getStringFCTransceiver),
    G(decode_getStringFCWareVersion),
    G(decode_getStringSASPortLinkSpeed),
    G(decode_getStringSASPortLinkStatus),
    G(decode_getStringSASPortType),
    G(decode_getStringSCSIPortMaxRate),
    G(decode_getStringSCSIPortSetTermCtl),
    G(decode_getStringSCSITargetBusWidth),
    G(decode_getStringSCSITargetRunningMode),
    G(decode_getStringSCSITermStatus),
};

#undef G

constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];
constexpr int kThreads = 8;

// Central European time with its summer time, spelled out so that no zone
// database is needed.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        // The pointer from getenv may go stale when the environment changes, so the text is copied
        // before TZ is set.
        const char* old = std::getenv("TZ");
        // Tells a TZ that was not set from one that was set to an empty text; the destructor
        // treats the two differently.
        had_ = old != nullptr;
        if (had_) old_ = old;
        vzt::set_env("TZ", zone);
        // The C library keeps what it worked out from TZ, so it has to look again after each
        // change, here and in the destructor.
        vzt::reread_time_zone();
    }
    // Changes the environment of the whole process, so no other thread may be running. In the test
    // this holds because the object is made before the threads start and goes after they are
    // joined.
    ~LocalZone() {
        vzt::set_env("TZ", had_ ? old_.c_str() : nullptr);
        vzt::reread_time_zone();
    }

private:
    bool had_ = false;
    std::string old_;
};

// The names of a row.
std::vector<std::string> names_of(const Row& row) {
    // Splits at white space, so "decod_getSize decod_retrieveIPAddress" gives two names and a
    // blank text gives none.
    std::istringstream words(row.names);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// A settings directory of its own with a small threshold file, named by
// VZ_AGENT_SETTING_PATH while it lives.
class SettingsDir {
public:
    SettingsDir() {
        // The file is complete before the variable names its directory.
        vzt::ScratchDir::write(dir_.path() / "thres.xml", kThresholdFile);
        vzt::set_env("VZ_AGENT_SETTING_PATH", dir_.path().string().c_str());
    }
    // The body runs before dir_ is destroyed, so the variable stops naming the directory while
    // that still exists.
    ~SettingsDir() { vzt::set_env("VZ_AGENT_SETTING_PATH", nullptr); }
    bool empty() const { return dir_.empty(); }

private:
    vzt::ScratchDir dir_{"vzthreads"};
};

TEST(Threads, EveryExportHasARowAndEveryRowNamesExports) {
    // Sets, so a name that stands in several lists or in several rows counts once. Most exports
    // with a row at the top have a second one through G.
    std::set<std::string> exported;
    for (const auto& file : std::filesystem::directory_iterator(VZ_ABI_DIR)) {
        if (file.path().extension() != ".txt") continue;
        std::ifstream lines(file.path());
        // Each line is one name and must match the table to the character; empty lines and those
        // that start with # are skipped.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#') exported.insert(line);
    }
    // Without this floor an abi directory with hardly any names would let the last loop pass with
    // little or nothing to check.
    ASSERT_GT(exported.size(), 400u);
    std::set<std::string> covered;
    for (const Row& row : kRows) {
        EXPECT_FALSE(names_of(row).empty()) << "a row without names";
        // From the table to the exports: a misspelt or removed name shows up here.
        for (const std::string& name : names_of(row)) {
            EXPECT_TRUE(exported.count(name)) << row.names << ": " << name << " is not exported";
            covered.insert(name);
        }
    }
    // The other direction. EXPECT goes on after a failure, so one run lists all the names that
    // lack a row.
    for (const std::string& name : exported) EXPECT_TRUE(covered.count(name)) << name << " has no row";
}

TEST(Threads, EveryRowGivesEachThreadTheResultsOfOneThreadAlone) {
    // One hour ahead of UTC in winter, where the sign in the text is negative for places east of
    // UTC, and two in summer, from the last Sunday of March to the last Sunday of October. Like
    // the settings directory, it must be in place before the first row runs.
    const LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const SettingsDir settings;
    ASSERT_FALSE(settings.empty());
    const Shared& s = shared();
    // Called only so that the inputs are built here, on one thread.
    inputs();

    std::vector<std::string> alone;
    // The reference: alone[r] belongs to kRows[r]. This run also fills the block lists of spans(),
    // so the threads find them ready.
    for (const Row& row : kRows) alone.push_back(row.call(s));
    // The zone applies: midnight UTC of 1 January 1970 is one o'clock here.
    ASSERT_NE(alone[1].find("Jan 1, 1970 01:00:00"), std::string::npos) << alone[1];
    // The threshold file is read: the first sensor of the model it names.
    const size_t file_row = static_cast<size_t>(
        std::find_if(std::begin(kRows), std::end(kRows),
                     [](const Row& row) { return std::strcmp(row.names, "decod_getEnclTempSensorLocation2") == 0; }) -
        std::begin(kRows));
    // A result of 0, the text "CPU" with its bar, then the limits 70 and 80 from the file. If the
    // file were not found, all runs could still agree with each other, and the row would prove
    // nothing about reading it.
    ASSERT_EQ(alone[file_row].rfind("0 CPU|70 80 ", 0), 0u) << alone[file_row];

    // Each thread starts at a row of its own, so different calls overlap.
    std::vector<std::vector<int>> mismatches(kThreads, std::vector<int>(kRowCount, 0));
    // Holds each thread back until all eight have arrived. Otherwise the first ones could be well
    // ahead before the last is created.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it. The rest is taken by reference and stays alive
        // until the joins below.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                for (size_t k = 0; k < kRowCount; ++k) {
                    // Spreads the starts evenly over the table and wraps at its end, so each
                    // thread still runs all the rows: with 400 rows thread 3 starts at row 150.
                    const size_t r = (k + static_cast<size_t>(t) * kRowCount / kThreads) % kRowCount;
                    // A row with fewer rounds takes part only in the first ones. Each thread
                    // counts in a vector of its own, so no lock is needed, and nothing is reported
                    // from inside a thread.
                    if (round < kRows[r].rounds && kRows[r].call(s) != alone[r]) ++mismatches[t][r];
                }
            }
        });
    }
    // All threads must end before the counts are read, and before the settings directory and the
    // zone are put away at the end of the test.
    for (std::thread& th : threads) th.join();

    // Reports by row and thread: a count in one thread alone points to a rare overlap, the same
    // count in all threads to a result that depends on the thread itself.
    for (int t = 0; t < kThreads; ++t)
        for (size_t r = 0; r < kRowCount; ++r)
            EXPECT_EQ(mismatches[t][r], 0) << kRows[r].names << " in thread " << t;
}

}  // namespace
