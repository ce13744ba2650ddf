// Every call of one table from 8 threads at once, many times each, on
// buffers that all threads share and none writes; each thread has outputs of
// its own. Every thread's results must equal those of one thread alone. The
// table holds the per-thread slave port text, the date and time texts in a
// zone away from UTC, the text parsers and the buffer walks; a family adds
// its rows. The suite runs it plainly and under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "array_fixture.h"
#include "encl_power_records.h"
#include "ld_records.h"
#include "misc_records.h"
#include "pd_records.h"
#include "vzdecode.h"

namespace {

using vzt::len;
using vzt::rb;
using vzt::u8p;

// The buffers every row reads. Built once before any thread starts.
struct Shared {
    vzt::Bytes pd, cfg, ld, spares, ups, perf, assn;
};

Shared make_shared_buffers() {
    Shared s;
    s.pd = vzt::BufferBuilder()
               .record(vzt::pd_info_record({.id = 1, .status = 0x01600001u}))
               .record(vzt::pd_sas_record(1, 9))
               .record(vzt::pd_info_record({.id = 4, .array = 2, .interface = 4}))
               .record(vzt::pd_info_record({.id = 9}))
               .build();
    vzt::CfgArray a{.id = 1};
    a.pds = {{10, vzt::kPdOnlineMember, 2000, 1000}, {11, vzt::kPdOnlineMember, 2000, 1000}};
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
    s.spares = vzt::BufferBuilder()
                   .record(vzt::spare_record({.id = 3, .type = vzt::kSpareGlobal}))
                   .record(vzt::spare_record({.id = 7, .type = vzt::kSpareDedicated, .arrays = {1, 2}}))
                   .build();
    s.ups = vzt::ups_buffer({{}, {.state = 2, .source = 1}, {.state = 3, .reading = 40}});
    s.perf = vzt::perf_buffer(2, 1, 2);
    s.assn = vzt::assn_buffer({{7, 1, 1}, {7, 1, 2}, {9, 1, 5}});
    return s;
}

const Shared& shared() {
    static const Shared s = make_shared_buffers();
    return s;
}

// What a call gave, appended as text: result codes, numbers, texts, and
// found records as offsets into the buffer searched.
struct Out {
    std::string s;
    Out& n(uint64_t v) {
        s += std::to_string(v) + ' ';
        return *this;
    }
    Out& t(const char* text) {
        s += text == nullptr ? "(null)" : text;
        s += '|';
        return *this;
    }
    Out& at(const void* p, const vzt::Bytes& base) {
        return p == nullptr ? t("none") : n(static_cast<uint64_t>(u8p(p) - base.data()));
    }
};

using Call = std::string (*)(const Shared&);
struct Row {
    const char* name;
    Call call;
};

// ---- per-thread text --------------------------------------------------------

std::string slave_ports(const Shared&) {
    Out o;
    for (uint32_t mask = 0; mask <= 32; ++mask) {
        const char* text = decod_getStringSlavePort(mask);
        std::this_thread::yield();  // another thread's call in between must not touch it
        o.t(text);
    }
    return o.s;
}

// ---- dates and times (the test runs them in a zone away from UTC) -----------

const int64_t kStamps[] = {0, 1709802303, 1719802303, 1735689599, -1, 40000000000};

template <uint32_t (*F)(char*, uint32_t, int64_t)>
std::string stamp_texts(const Shared&) {
    Out o;
    for (int64_t stamp : kStamps) {
        char buf[64] = "";
        o.n(F(buf, sizeof buf, stamp)).t(buf);
    }
    return o.s;
}

std::string dates(const Shared&) {
    Out o;
    const uint8_t months[] = {0, 1, 3, 12, 13};
    for (uint8_t m : months) {
        char buf[32] = "";
        o.n(static_cast<uint32_t>(decod_getStringDate(buf, sizeof buf, m, 7, 2024))).t(buf);
    }
    return o.s;
}

// ---- parsers ------------------------------------------------------------------

// The date and time parsers cut the text they are given: each call gets a copy.
std::string time_and_date_parsers(const Shared&) {
    Out o;
    for (const char* text : {"09:05:03", "24:00:00", "7:5", "x"}) {
        std::string buf = text;
        uint32_t h = 99, m = 99, s = 99;
        o.n(decod_retrieveTime(buf.data(), &h, &m, &s)).n(h).n(m).n(s);
    }
    for (const char* text : {"2024/03/07", "1969/1/1", "2037/12/31", "2024-03"}) {
        std::string buf = text;
        uint32_t y = 99, m = 99, d = 99;
        o.n(decod_retrieveDate(buf.data(), &y, &m, &d)).n(y).n(m).n(d);
    }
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
        uint8_t ip[4] = {};
        o.n(decod_retrieveIPAddress(text, 4, ip)).n(ip[0]).n(ip[3]);
    }
    for (const char* text : {"00:11:22:AA:BB:CC", "00:11"}) {
        uint8_t mac[6] = {};
        o.n(decod_retrieveMACAddress(text, mac)).n(mac[0]).n(mac[5]);
    }
    uint8_t bytes[8] = {};
    uint16_t count = 0;
    o.n(decod_getBinaryFromString(bytes, &count, "12345678AB", 10)).n(count).n(bytes[0]).n(bytes[4]);
    return o.s;
}

std::string keyword_parsers(const Shared&) {
    Out o;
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
    for (const char* word : {"5", "50", "1e", "RAID5", "7"}) {
        uint16_t v = 0;
        o.n(decod_getRAIDLevel(word, &v)).n(v);
    }
    return o.s;
}

// ---- walks over the shared buffers ------------------------------------------

// A count function's result and count over a whole buffer.
void note_count(Out& o, uint32_t (*count_of)(const ResponseBuffer*, uint32_t, uint32_t*), const vzt::Bytes& b) {
    uint32_t count = 0;
    o.n(count_of(rb(b), len(b), &count)).n(count);
}

std::string drive_walks(const Shared& s) {
    Out o;
    note_count(o, decod_getBufferCountPhyDrvInfo, s.pd);
    for (uint16_t id = 0; id <= 10; ++id) {
        for (uint16_t tag : {0, 1}) {
            const PhyDrvInfo* rec = nullptr;
            o.n(decod_locateBufferPhyDrvInfo(rb(s.pd), len(s.pd), id, tag, &rec)).at(rec, s.pd);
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
    const T* found = nullptr;
    uint32_t prev = 0;
    while (step(prev, &found) == DECOD_OK) {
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
    const auto entries = [&](const DiskArrayCfg* rec, uint32_t size) {
        const auto next_drive = [&](uint32_t at, const CfgPhyDrvEntry** pd) {
            return decod_locateBufferNextPhyDrvInDiskArray(rec, size, at, pd);
        };
        const auto next_logical_drive = [&](uint32_t at, const CfgLogDrvEntry** ld) {
            return decod_locateBufferNextLogDrvInDiskArray(rec, size, at, ld);
        };
        follow<CfgPhyDrvEntry>(o, rec, next_drive, [](const CfgPhyDrvEntry*) {});
        follow<CfgLogDrvEntry>(o, rec, next_logical_drive, [&](const CfgLogDrvEntry* ld) {
            for (uint16_t axle = 0; axle < 3; ++axle) {
                const AxleEntry* entry = nullptr;
                o.n(decod_locateBufferAxleInLogDrv(ld, axle, &entry)).at(entry, s.cfg);
            }
        });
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
    follow_records<SpareInfo>(o, s.spares, decod_locateBufferNextSpareInfo, [](const SpareInfo*, uint32_t) {});
    for (uint32_t array : {1u, 3u}) {
        uint32_t size = 0;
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
            o.n(decod_locateBufferAssnPrecise(rb(s.assn), &entry, outer, inner)).at(entry, s.assn);
        }
    }
    return o.s;
}

// One row a group of calls; a family adds its rows (and its buffers to
// Shared).
const Row kRows[] = {
    {"decod_getStringSlavePort", slave_ports},
    {"decod_getStringTime", stamp_texts<decod_getStringTime>},
    {"decod_getStringLocalTime", stamp_texts<decod_getStringLocalTime>},
    {"decod_getStringScheduleTime", stamp_texts<decod_getStringScheduleTime>},
    {"decod_getStringDate", dates},
    {"time, date and daylight-saving parsers", time_and_date_parsers},
    {"size, address and hexadecimal parsers", value_parsers},
    {"keyword parsers", keyword_parsers},
    {"drive record walks", drive_walks},
    {"configuration record walks", array_walks},
    {"logical drive record walks", logical_drive_walks},
    {"spare record walks", spare_walks},
    {"UPS, performance and association walks", enclosure_and_misc_walks},
};

constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];
constexpr int kThreads = 8;
constexpr int kRounds = 200;

// Central European time with its summer time, spelled out so that no zone
// database is needed.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(Threads, EveryRowGivesEachThreadTheResultsOfOneThreadAlone) {
    const LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const Shared& s = shared();

    std::vector<std::string> alone;
    for (const Row& row : kRows) alone.push_back(row.call(s));
    // The zone applies: midnight UTC of 1 January 1970 is one o'clock here.
    ASSERT_NE(alone[1].find("Jan 1, 1970 01:00:00"), std::string::npos) << alone[1];

    // Each thread starts at a row of its own, so different calls overlap.
    std::vector<std::vector<int>> mismatches(kThreads, std::vector<int>(kRowCount, 0));
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                for (size_t k = 0; k < kRowCount; ++k) {
                    const size_t r = (k + static_cast<size_t>(t)) % kRowCount;
                    if (kRows[r].call(s) != alone[r]) ++mismatches[t][r];
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();

    for (int t = 0; t < kThreads; ++t)
        for (size_t r = 0; r < kRowCount; ++r)
            EXPECT_EQ(mismatches[t][r], 0) << kRows[r].name << " in thread " << t;
}

}  // namespace
