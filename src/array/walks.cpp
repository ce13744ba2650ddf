// Disk array settings, array information and configuration records, and the
// entries inside a configuration record.
#include "array/cfg.h"
#include "array/chained.h"
#include "frame/checks.h"
#include "frame/locate.h"
#include "vzdecode.h"

namespace {

using namespace vz::array;

// The distance from one array information record to the next, shared by the search and the id
// listing so that both see the same record boundaries.
constexpr uint32_t kArrayInfoSize = 184;
constexpr vz::FixedLocate kArrayInfo{kArrayInfoSize, DECOD_ERR_DA_NOT_FOUND};

// A settings record: 112 bytes, or 108 + 4·E with E extension words.
constexpr auto settings_at = [](const uint8_t* buffer, uint64_t pos, uint64_t end) noexcept -> uint64_t {
    // The smallest record must fit before the extension count at offset 46 is read. The sum is
    // made in 64 bits, so a position near the 32-bit limit does not wrap, and 0 reports that no
    // record starts here.
    if (pos + 112 > end) return 0;
    const uint16_t e = vz::le16(buffer + pos + 46);
    // Zero and one extension word both give 112 bytes; three give 120. The result is not compared
    // with the end here.
    return e == 0 ? 112 : 108 + 4 * uint64_t{e};
};

}  // namespace

extern "C" {

// Returns the first record in buffer order whose id is at or above the one asked for, which need
// not be the lowest such id. With ids 5 and 2 in the buffer, a search for 1 finds 5.
uint32_t decod_locateBufferDiskArraySettings(const ResponseBuffer* buffer, uint32_t length, uint16_t array_id,
                                             const DiskArraySettings** record) noexcept {
    vz::Data d;
    // A failed check is handed back with its own code, and the walk is built only from a buffer
    // that passed.
    if (const uint32_t rc = vz::check_buffer(buffer, length, record, &d); rc != DECOD_OK) return rc;
    vz::ChainedRecords walk(d, settings_at);
    uint32_t pos = 0, size = 0;
    while (walk.next(&pos, &size))
        if (vz::le16(d.buffer + pos) >= array_id) {
            *record = reinterpret_cast<const DiskArraySettings*>(d.buffer + pos);
            return DECOD_OK;
        }
    return DECOD_ERR_DA_NOT_FOUND;
}

uint32_t decod_locateBufferNextArrayInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t array_id,
                                         const ArrayInfo** record) noexcept {
    return vz::locate(buffer, length, array_id, vz::Match::AtOrAbove, kArrayInfo, record);
}

// Lists each id that is above every id listed before it, in buffer order:
// the ids that repeated searches for "first id at or above the last one + 1"
// find, in one pass.
uint32_t decod_getBufferCountArrayIDs(const ResponseBuffer* buffer, uint32_t length, uint32_t* count,
                                      uint32_t* ids) noexcept {
    // A null count is accepted as success, and the ids are then left unwritten.
    if (count == nullptr) return DECOD_OK;
    uint32_t n = 0;
    vz::Data d;
    // With null ids or a buffer that fails the check, the count becomes 0 and the result is still
    // OK. No capacity is passed in, so ids needs room for as many entries as the buffer may have
    // records.
    if (ids != nullptr && vz::check_buffer(buffer, length, ids, &d) == DECOD_OK) {
        const vz::FixedRecords walk(d, kArrayInfoSize);
        // Held in 32 bits because id 0xFFFF makes it 0x10000, which ends the loop. In 16 bits it
        // would wrap to 0 and let earlier ids in again.
        uint32_t wanted = 0;
        for (uint32_t i = 0, records = walk.count(); i < records && wanted <= 0xFFFF; ++i) {
            const uint16_t id = vz::le16(walk.record(i));
            // Drops duplicates as well as lower ids: the records 3, 1, 3, 7 list 3 and 7.
            if (id < wanted) continue;
            ids[n++] = id;
            wanted = uint32_t{id} + 1;
        }
    }
    *count = n;
    return DECOD_OK;
}

// Uses the same sizing rule, cfg_record_at, as the search for the next record, so counting and
// stepping agree on where records begin.
uint32_t decod_getBufferCountDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    return count_chained(buffer, length, count, cfg_record_at);
}

uint32_t decod_locateBufferNextDiskArrayCfg(const ResponseBuffer* buffer, uint32_t length, uint32_t previous,
                                            const DiskArrayCfg** record, uint32_t* record_size) noexcept {
    return next_chained(buffer, length, previous, record, record_size, cfg_record_at);
}

uint32_t decod_locateBufferNextPhyDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                 uint32_t previous, const CfgPhyDrvEntry** entry) noexcept {
    if (record == nullptr || entry == nullptr) return DECOD_ERR_NULL_POINTER;
    // The drive search is bounded by the record size given here. When it yields nothing, the
    // caller's entry pointer keeps its value.
    const uint8_t* e = CfgRecord(record, record_size).pd_after(previous);
    if (e == nullptr) return DECOD_ERR_NOT_FOUND;
    *entry = reinterpret_cast<const CfgPhyDrvEntry*>(e);
    return DECOD_OK;
}

uint32_t decod_locateBufferNextLogDrvInDiskArray(const DiskArrayCfg* record, uint32_t record_size,
                                                 uint32_t previous, const CfgLogDrvEntry** entry) noexcept {
    if (record == nullptr || entry == nullptr) return DECOD_ERR_NULL_POINTER;
    CfgRecord::LdWalk walk = CfgRecord(record, record_size).lds();
    const uint8_t* e = nullptr;
    uint32_t off = 0;
    // The comparison is strict, so passing the offset of one entry moves on to the following one
    // instead of returning it again.
    while (walk.next(&e, &off))
        if (off > previous) {
            *entry = reinterpret_cast<const CfgLogDrvEntry*>(e);
            return DECOD_OK;
        }
    return DECOD_ERR_NOT_FOUND;
}

uint32_t decod_locateBufferLogDrvInDaPrecise(const DiskArrayCfg* record, uint32_t record_size, uint32_t logdrv_id,
                                             const CfgLogDrvEntry** entry) noexcept {
    if (record == nullptr || entry == nullptr) return DECOD_ERR_NULL_POINTER;
    CfgRecord::LdWalk walk = CfgRecord(record, record_size).lds();
    const uint8_t* e = nullptr;
    uint32_t off = 0;
    // The first match in walk order wins if an id occurs twice.
    while (walk.next(&e, &off))
        if (vz::le16(e + kLdId) == logdrv_id) {  // an id above 0xFFFF never matches
            *entry = reinterpret_cast<const CfgLogDrvEntry*>(e);
            return DECOD_OK;
        }
    return DECOD_ERR_NOT_FOUND;
}

// Axles follow one another in index order inside the entry as sized by its own
// rule; an axle out of sequence or reaching past the entry ends the search.
uint32_t decod_locateBufferAxleInLogDrv(const CfgLogDrvEntry* entry, uint16_t axle_index,
                                        const AxleEntry** axle) noexcept {
    if (entry == nullptr || axle == nullptr) return DECOD_ERR_NULL_POINTER;
    const uint8_t* e = vz::bytes_of(entry);
    // An index at or beyond the entry's own axle count is reported as not found; a chain that
    // breaks before a counted axle gets the separate axle code below.
    if (axle_index >= vz::le16(e + kLdAxleCount)) return DECOD_ERR_NOT_FOUND;
    auto axle_at = [](const uint8_t* base, uint64_t pos, uint64_t end) -> uint64_t {
        // The fixed head must fit before its member count is read, as the size depends on that
        // count.
        if (pos + kAxleHead > end) return 0;
        return kAxleHead + uint64_t{kAxleMemberSize} * vz::le16(base + pos + kAxleMemberCount);
    };
    // Positions are relative to the entry's start, with the first axle at kLdAxles. No record size
    // is given, so the caller must pass an entry that is readable for its full computed size.
    vz::ChainedRecords walk(e, kLdAxles, ld_entry_size(e), axle_at);
    uint32_t pos = 0, size = 0;
    // Axles vary in length, so reaching index 2 takes three steps, checking indexes 0, 1 and 2. At
    // least one step is made, and pos ends on the axle asked for.
    for (uint32_t j = 0; j <= axle_index; ++j) {
        // The step comes first in the test, so the index is read only at a position the walk has
        // just accepted.
        if (!walk.next(&pos, &size) || vz::le16(e + pos) != j) return DECOD_ERR_AXLE_NOT_FOUND;
    }
    *axle = reinterpret_cast<const AxleEntry*>(e + pos);
    return DECOD_OK;
}

}  // extern "C"
