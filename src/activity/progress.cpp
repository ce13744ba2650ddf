// Background activity progress: the progress buffers' counts, the migration
// record locate, the words of activity states, rebuild types and spare check
// results, and the percentage of progress events.
#include <cstring>

#include "activity/event.h"
#include "frame/codetable.h"
#include "frame/fixed.h"
#include "frame/locate.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

using vz::activity::event_class;
using vz::activity::event_code;

constexpr vz::CodeText kBgaStates[] = {
    {0, "Inactive"}, {1, "Running"},       {2, "Aborted"}, {3, "Paused"},    {4, "Auto-Paused"},
    {16, "Queued"},  {17, "Queued-Paused"}, {18, "Yielded"}, {19, "Completed"},
};
static_assert(vz::sorted_unique(kBgaStates));

constexpr vz::CodeText kRebuildTypes[] = {{0, "Rebuild"}, {1, "Transition"}, {2, "PDM"}};
static_assert(vz::sorted_unique(kRebuildTypes));

constexpr vz::CodeText kSpareCheckResults[] = {{1, "Active"}, {2, "Healthy"}, {3, "Sick"}, {4, "Not Checked"}};
static_assert(vz::sorted_unique(kSpareCheckResults));

// The progress buffers of rebuild, RC, SC, synchronization and LDI refuse a
// data length that is not a whole number of records and answer a short
// buffer with their own code; migration progress rounds down.
constexpr vz::FixedCount kRebuildCount{VZ_REBUILD_PROGRESS_SIZE, DECOD_ERR_SHORT_BUFFER, true};
constexpr vz::FixedCount kActivityCount{VZ_ACTIVITY_PROGRESS_SIZE, DECOD_ERR_SHORT_BUFFER, true};
constexpr vz::FixedCount kMigrationCount{VZ_MIGRATION_PROGRESS_SIZE};
constexpr vz::FixedLocate kMigration{VZ_MIGRATION_PROGRESS_SIZE};

// The events that report progress, by class (high half) and code.
struct ProgressEvent {
    uint32_t code;
};
constexpr uint32_t pair(uint16_t cls, uint16_t code) { return (uint32_t{cls} << 16) | code; }
constexpr ProgressEvent kProgressEvents[] = {
    {pair(3, 9)},   {pair(8, 16)},  {pair(11, 9)}, {pair(12, 12)},
    {pair(15, 18)}, {pair(15, 19)}, {pair(18, 9)}, {pair(27, 11)},
};
static_assert(vz::rows_sorted_unique<ProgressEvent>(kProgressEvents));

bool reports_progress(const uint8_t* e) noexcept {
    return vz::find_row<kProgressEvents>(pair(event_class(e), event_code(e))) != nullptr;
}

}  // namespace

extern "C" {

const char* decod_getStringBGAState(uint8_t state) noexcept { return vz::code_text<kBgaStates>(state, "Unknown"); }

const char* decod_getStringRebuildType(uint8_t type) noexcept {
    return vz::code_text<kRebuildTypes>(type, "Unknown");
}

const char* decod_getStringSCStatus(uint8_t status) noexcept {
    return vz::code_text<kSpareCheckResults>(status, "Unknown");
}

uint32_t decod_getBufferCountRebuildProgress(const ResponseBuffer* buffer, uint32_t length,
                                             uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kRebuildCount);
}

uint32_t decod_getBufferCountRCProgress(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kActivityCount);
}

uint32_t decod_getBufferCountSCProgress(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kActivityCount);
}

uint32_t decod_getBufferCountSynchProgress(const ResponseBuffer* buffer, uint32_t length,
                                           uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kActivityCount);
}

uint32_t decod_getBufferCountLdiProgress(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kActivityCount);
}

uint32_t decod_getBufferCountMigrationProg(const ResponseBuffer* buffer, uint32_t length,
                                           uint32_t* count) noexcept {
    return vz::count_fixed(buffer, length, count, kMigrationCount);
}

uint32_t decod_locateBufferMigrationProg(const ResponseBuffer* buffer, uint32_t length, uint16_t id,
                                         const MigrationProgressRecord** record) noexcept {
    return vz::locate(buffer, length, id, vz::Match::AtOrAbove, kMigration, record);
}

// " 45" behind the text, then the three characters "%%\r"; *size becomes the
// used length plus 1. A text with no terminator inside *size is not touched.
uint32_t decod_appendEventPercentString(char* text, uint32_t* size, const EventRecord* event) noexcept {
    if (text == nullptr || size == nullptr || event == nullptr) return DECOD_OK;
    const uint8_t* e = vz::bytes_of(event);
    if (!reports_progress(e)) return DECOD_OK;
    const uint32_t capacity = *size;
    const void* end = capacity == 0 ? nullptr : std::memchr(text, '\0', capacity);
    if (end == nullptr) return DECOD_OK;
    const uint32_t used = static_cast<uint32_t>(static_cast<const char*>(end) - text);
    // A number that does not fit is dropped (the text ends where it did); a
    // suffix that does not fit leaves the empty text.
    vz::format(text + used, capacity - used, " %d", e[vz::activity::kPercent]);
    vz::append(text, capacity, "%%\r");
    *size = static_cast<uint32_t>(strnlen(text, capacity)) + 1;
    return DECOD_OK;
}

}  // extern "C"
