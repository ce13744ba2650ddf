// The background activities' progress buffers: each kind's record, its size
// and the library's count function. The progress view and the report share
// them.
#pragma once

#include "inspector.h"

namespace vzi::progress {

using CountFn = uint32_t (*)(const ResponseBuffer*, uint32_t, uint32_t*) VZ_NOEXCEPT;

struct ProgressKind {
    const char* name;    // the subcommand
    const char* record;  // the record in words
    uint32_t size;
    CountFn count;
};

inline constexpr ProgressKind kKinds[] = {
    {"rebuild", "rebuild progress record", VZ_REBUILD_PROGRESS_SIZE, decod_getBufferCountRebuildProgress},
    {"rc", "redundancy check progress record", VZ_ACTIVITY_PROGRESS_SIZE, decod_getBufferCountRCProgress},
    {"sc", "spare check progress record", VZ_ACTIVITY_PROGRESS_SIZE, decod_getBufferCountSCProgress},
    {"synch", "synchronization progress record", VZ_ACTIVITY_PROGRESS_SIZE, decod_getBufferCountSynchProgress},
    {"ldi", "logical drive initialization progress record", VZ_ACTIVITY_PROGRESS_SIZE, decod_getBufferCountLdiProgress},
    {"migration", "migration progress record", VZ_MIGRATION_PROGRESS_SIZE, decod_getBufferCountMigrationProg},
};
}  // namespace vzi::progress
