// Statistics and performance statistics buffers: the counts and locates of
// their three kinds of records, and counters as grouped numbers.
#include <cstddef>

#include "frame/checks.h"
#include "frame/le.h"
#include "frame/text.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

constexpr uint32_t kRecordsOffset = 72;
constexpr uint32_t kDataLengthEnd = vz::kDataLengthOffset + 4;

bool valid_kind(uint8_t kind) noexcept { return kind >= 1 && kind <= 3; }

// Statistics buffer: one u16 count at offset 64, for whichever kind the
// buffer holds, and the records from offset 72. Kind 2 comes in two record
// formats, told apart by the u16 at offset 66.
struct StatsKind {
    uint32_t record_size;
    uint32_t key_width;  // the object id opening the record: 1 or 2 bytes
};
constexpr StatsKind kStatsKinds[] = {{104, 1}, {96, 1}, {96, 1}};
constexpr StatsKind kWideKind2 = {256, 2};
constexpr uint32_t kFormatOffset = 66 - vz::kHeaderSize;
constexpr uint16_t kWideFormat = 256;

// A format field outside the data leaves no room for records either, so the
// narrow format stands for it.
StatsKind stats_kind(const vz::Data& d, uint8_t kind) noexcept {
    if (kind == 2 && d.fits(kFormatOffset, 2) && d.u16(kFormatOffset) == kWideFormat) return kWideKind2;
    return kStatsKinds[kind - 1];
}

// Performance statistics buffer: counts c1 (u16 at 64), c2 (u16 at 66) and
// c3 (u8 at 68), then the three lists one after another from offset 72. Two
// u16 counts of whole lists keep the start of the third far below 2^32.
constexpr vz::CountedLayout kPerfLists[] = {{64, 2, kRecordsOffset, 64}, {66, 2, 0, 56}, {68, 1, 0, 56}};

// The kind is a template argument, so its offsets and sizes are constants in
// the code.
template <uint8_t Kind>
inline vz::CountedLayout perf_layout(const vz::Data& d) noexcept {
    return vz::successive_layout(d, kPerfLists, Kind - 1);
}

vz::CountedLayout stats_layout(const StatsKind& k) noexcept { return {64, 2, kRecordsOffset, k.record_size}; }

// f(layout) with the layout of a valid kind's list: the statistics kinds
// share one head and differ in their records, the performance kinds each
// have their own, chosen here so each branch gets its constants.
struct StatsLayout {
    template <class F>
    uint32_t operator()(const vz::Data& d, uint8_t kind, F f) const noexcept {
        return f(stats_layout(stats_kind(d, kind)));
    }
};
struct PerfLayout {
    template <class F>
    uint32_t operator()(const vz::Data& d, uint8_t kind, F f) const noexcept {
        switch (kind) {
            case 1: return f(perf_layout<1>(d));
            case 2: return f(perf_layout<2>(d));
            default: return f(perf_layout<3>(d));
        }
    }
};

// What the leading checks decided.
struct Opened {
    uint32_t rc = DECOD_OK;  // DECOD_OK: the data passed and the kind is valid
    bool zero = false;       // a count function writes 0 with this result
};

// The leading checks of the four buffer functions, in their order: null
// pointers; empty data, decided before the lengths (its dataLength is read
// only when the given length reaches it); a length below 64 (below_header);
// a length below 64 + dataLength; the kind. On DECOD_OK *d is the data.
inline Opened open_list(const ResponseBuffer* buffer, uint32_t length, const void* out, uint8_t kind,
                        uint32_t empty, uint32_t below_header, vz::Data* d) noexcept {
    if (buffer == nullptr || out == nullptr) return {DECOD_ERR_NULL_POINTER};
    if (length >= kDataLengthEnd && vz::le32(buffer, vz::kDataLengthOffset) == 0) return {empty, true};
    if (length < vz::kHeaderSize) return {below_header};
    if (const uint32_t rc = vz::check_buffer(buffer, length, out, d); rc != DECOD_OK) return {rc};
    if (!valid_kind(kind)) return {DECOD_ERR_NULL_POINTER, true};
    return {};
}

// The count the kind's list head gives, as the firmware gives it.
template <class Layout>
uint32_t count_list(const ResponseBuffer* buffer, uint32_t length, uint8_t kind, uint32_t* count,
                    Layout layout) noexcept {
    vz::Data d;
    const Opened o = open_list(buffer, length, count, kind, DECOD_OK, DECOD_ERR_BUFFER_LENGTH, &d);
    if (o.zero) *count = 0;
    if (o.zero || o.rc != DECOD_OK) return o.rc;
    return layout(d, kind, [&](const vz::CountedLayout& l) noexcept {
        const vz::CountedEntries list(d, l);
        if (!list.has_head()) return DECOD_ERR_BUFFER_LENGTH;
        *count = list.announced();
        return DECOD_OK;
    });
}

// First whole record at or above the id; the walk ends at the count or at
// the first record that does not lie wholly inside the data.
const uint8_t* find_stats(const vz::CountedEntries& list, const StatsKind& k, uint32_t id) noexcept {
    for (uint32_t i = 0, n = list.announced(); i < n; ++i) {
        const uint8_t* r = list.entry(i);
        if (r == nullptr) break;
        const uint32_t key = k.key_width == 2 ? vz::le16(r) : r[0];
        if (key >= id) return r;
    }
    return nullptr;
}

// The longest grouped counter: 20 digits and 6 separators.
constexpr size_t kGroupedMax = 26;

}  // namespace

extern "C" {

uint32_t decod_getBufferCountStats(const ResponseBuffer* buffer, uint32_t length, uint8_t kind,
                                   uint32_t* count) noexcept {
    return count_list(buffer, length, kind, count, StatsLayout{});
}

uint32_t decod_getBufferCountPerfStats(const ResponseBuffer* buffer, uint32_t length, uint8_t kind,
                                       uint32_t* count) noexcept {
    return count_list(buffer, length, kind, count, PerfLayout{});
}

uint32_t decod_locateBufferStatistics(const ResponseBuffer* buffer, uint32_t length, uint32_t id, uint8_t kind,
                                      const StatsRecord** record) noexcept {
    vz::Data d;
    if (const Opened o = open_list(buffer, length, record, kind, DECOD_ERR_NOT_FOUND, DECOD_ERR_BUFFER_LENGTH, &d);
        o.rc != DECOD_OK)
        return o.rc;
    const StatsKind k = stats_kind(d, kind);
    const vz::CountedEntries list(d, stats_layout(k));
    if (!list.has_head()) return DECOD_ERR_BUFFER_LENGTH;
    const uint8_t* r = find_stats(list, k, id);
    if (r == nullptr) return DECOD_ERR_NOT_FOUND;
    *record = reinterpret_cast<const StatsRecord*>(r);
    return DECOD_OK;
}

uint32_t decod_locateBufferPerfStats(const ResponseBuffer* buffer, uint32_t length, uint32_t index, uint8_t kind,
                                     const PerfStatsRecord** record) noexcept {
    vz::Data d;
    if (const Opened o = open_list(buffer, length, record, kind, DECOD_ERR_NULL_POINTER, DECOD_ERR_NULL_POINTER, &d);
        o.rc != DECOD_OK)
        return o.rc;
    return PerfLayout{}(d, kind, [&](const vz::CountedLayout& l) noexcept {
        const vz::CountedEntries list(d, l);
        if (!list.has_head()) return DECOD_ERR_BUFFER_LENGTH;
        if (index >= list.announced()) return DECOD_ERR_NULL_POINTER;
        const uint8_t* r = list.entry(index);
        if (r == nullptr) return DECOD_ERR_BUFFER_LENGTH;
        *record = reinterpret_cast<const PerfStatsRecord*>(r);
        return DECOD_OK;
    });
}

// The digits are grouped in one pass into a text of their own, which is then
// copied: nothing is formatted from a text that is being written.
int decod_getStringStatsNumber(uint64_t value, char* text, uint32_t size) noexcept {
    char digits[21];
    const int n = vz::format(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
    char grouped[kGroupedMax + 1];
    size_t out = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped[out++] = ',';
        grouped[out++] = digits[i];
    }
    grouped[out] = '\0';
    return vz::copy(text, size, grouped);
}

}  // extern "C"
