// The drives of a physical drive information dump as the library counts
// them: runs of whole tagged records that carry one drive id, of which the
// first information record and the first SAS link record are kept. The
// drive view and the report share the walk.
#pragma once

#include "inspector.h"

namespace vzi {

struct DriveRecords {
    uint16_t id = 0;
    uint64_t offset = 0;  // of its first record
    std::optional<TaggedRecord> info, sas;
};

// Calls fn(drive) for each drive in buffer order; a record that runs past
// the data ends the walk with a warning. Returns the offset the walk ended at.
template <class Fn>
uint64_t for_each_drive(Output& out, const Dump& dump, uint16_t info_tag, uint16_t sas_tag, Fn fn) {
    TaggedWalk walk(dump);
    TaggedRecord r{};
    std::optional<DriveRecords> drive;
    while (walk.next(&r)) {
        if (!r.whole) {
            out.warn(dump.name(), "past end", walk.past_end(r));
            break;
        }
        // An empty record carries no id of its own: it belongs to the drive
        // of the record before it (none at the start), as the library counts.
        if (r.length == 0 && !drive) continue;
        if (r.length != 0 && (!drive || drive->id != r.id)) {
            if (drive) fn(*drive);
            drive = DriveRecords{r.id, r.offset, {}, {}};
        }
        if (r.tag == info_tag && !drive->info) drive->info = r;
        if (r.tag == sas_tag && !drive->sas) drive->sas = r;
    }
    if (drive) fn(*drive);
    return walk.position();
}

}  // namespace vzi
