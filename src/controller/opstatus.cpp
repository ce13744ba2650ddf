#include "controller/opstatus.h"

#include <iterator>

#include "frame/codetable.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace vz {
namespace {

// Stored and searched in ascending code order. Entry 0 (code 0) and the last
// entry (code 0xFFFF) both read "Unknown", the word of every code that the
// vocabulary lacks.
constexpr CodeText kVocabulary[] = {
    {0x0000, "Unknown"},
    {0x0001, "Other"},
    {0x0002, "OK"},
    {0x0003, "Degraded"},
    {0x0004, "Stressed"},
    {0x0005, "PFA"},
    {0x0006, "Error"},
    {0x0007, "Fatal"},
    {0x0008, "Starting"},
    {0x0009, "Stopping"},
    {0x000A, "Stopped"},
    {0x000B, "In Service"},
    {0x000C, "No Contact"},
    {0x000D, "Lost Communication"},
    {0x000E, "Aborted"},
    {0x000F, "Dormant"},
    {0x0010, "Supporting Entity in Error"},
    {0x0011, "Completed"},
    {0x8000, "Dead"},
    {0x8001, "Missing"},
    {0x8002, "Forced Online"},
    {0x8003, "Forced Offline"},
    {0x8004, "Temporary Offline"},
    {0x8005, "Rebuilding"},
    {0x8006, "Media Patrol Running"},
    {0x8007, "Accessible"},
    {0x8008, "Not usable"},
    {0x8009, "Not Present"},
    {0x800A, "Migration Running"},
    {0x800B, "Transition Running"},
    {0x800C, "PDM Running"},
    {0x800D, "Stale"},
    {0x800E, "Spare Check Running"},
    {0x8032, "Critical"},
    {0x8033, "Offline"},
    {0x8034, "Initializing"},
    {0x8035, "Synchronizing"},
    {0x8036, "Redundancy Checking"},
    {0x8064, "Incomplete"},
    {0x8065, "Missing PD"},
    {0x8066, "Missing Watermark"},
    {0x8067, "Migration Suspended"},
    {0x8068, "Migration Aborted"},
    {0x8069, "Transport Ready"},
    {0x8096, "Orphan Watermark"},
    {0x8097, "BGA Running"},
    {0x8098, "Maintenance"},
    {0x8099, "Not Accessible"},
    {0x809A, "Shutdown"},
    {0xFFFF, "Unknown"},
};
// Pins both ends of the table because the lookup takes its fallback word from entry 0. The size is
// pinned too, so adding a code means changing the 50 here as well.
static_assert(std::size(kVocabulary) == 50 && sorted_unique(kVocabulary) && kVocabulary[0].code == 0 &&
              kVocabulary[std::size(kVocabulary) - 1].code == kOpStatusNone);

}  // namespace

const char* op_status_text(uint16_t code) noexcept { return code_text<kVocabulary>(code, kVocabulary[0].text); }

void join_op_status(char* text, uint32_t size, const uint16_t* list, uint32_t count) noexcept {
    if (list == nullptr) return;
    // Marks the first word written, not the first index. The list {0xFFFF, 0x8005, 0x0005} gives
    // "Rebuilding, PFA" with no leading separator.
    bool first = true;
    for (uint32_t i = 0; i < count; ++i) {
        if (list[i] == kOpStatusNone) continue;
        if (first) {
            // A copy, so that text left in the buffer from earlier use is replaced and not
            // extended.
            copy(text, size, op_status_text(list[i]));
            first = false;
        } else {
            append(text, size, ", ");
            append(text, size, op_status_text(list[i]));
        }
    }
}

}  // namespace vz

// Given 0xFFFF, this returns "Unknown", while the join leaves such an entry out.
extern "C" const char* decod_getStringOpStatus(uint16_t code) noexcept { return vz::op_status_text(code); }
