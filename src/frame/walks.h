// One walk per framing kind. Every walk reads only inside the data it is
// given, computes offsets in 64 bits so no count can wrap them around, and
// steps forward only, so its time is linear in the data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "frame/le.h"

namespace vz {

// FixedRecords: records of one size packed from data offset 0, or from the
// start of any region of known size (the fixed-size entries inside a record).
class FixedRecords {
public:
    FixedRecords(const Data& d, uint32_t record_size) noexcept : FixedRecords(d.at(0), d.size, record_size) {}
    FixedRecords(const uint8_t* base, uint32_t size, uint32_t record_size) noexcept
        : base_(base), bytes_(size), size_(record_size) {}

    uint32_t count() const noexcept { return size_ == 0 ? 0 : bytes_ / size_; }
    // Record i, or null when it does not lie wholly inside the data.
    const uint8_t* record(uint32_t i) const noexcept {
        return i < count() ? base_ + uint64_t{i} * size_ : nullptr;
    }
    // The first whole record for which pred(record) holds, or null.
    template <class Pred>
    const uint8_t* find(Pred pred) const noexcept {
        for (uint32_t i = 0, n = count(); i < n; ++i)
            if (pred(record(i))) return record(i);
        return nullptr;
    }
    // The first whole record whose u16 key at key_offset is >= key.
    const uint8_t* first_at_or_above(uint16_t key, uint32_t key_offset = 0) const noexcept {
        return find([&](const uint8_t* r) { return le16(r + key_offset) >= key; });
    }

private:
    const uint8_t* base_;
    uint32_t bytes_;
    uint32_t size_;
};

// TaggedRecords: u16 tag, u16 payload length, payload opening with a u16 id.
struct TaggedRecord {
    uint32_t offset;        // data offset of the tag header
    uint16_t tag;
    uint16_t length;        // payload length
    uint16_t id;            // the two bytes after the tag header
    bool whole;             // the payload ends inside the data
    const uint8_t* header;  // address of the tag header
};

// Visits records while a tag header and the two id bytes after it lie inside
// the data; stops at the first that does not.
class TaggedRecords {
public:
    explicit TaggedRecords(const Data& d) noexcept : d_(d) {}

    bool next(TaggedRecord* r) noexcept {
        if (!d_.fits(off_, 6)) return false;
        const uint32_t off = static_cast<uint32_t>(off_);
        r->offset = off;
        r->header = d_.at(off);
        r->tag = le16(r->header);
        r->length = le16(r->header + 2);
        r->id = le16(r->header + 4);
        r->whole = d_.fits(off_ + 4, r->length);
        off_ += 4u + r->length;
        return true;
    }

private:
    Data d_;
    uint64_t off_ = 0;
};

// Counting objects over tagged records: the number of runs of consecutive
// records that carry the same id. A zero-length record carries no id of its
// own and belongs to the record before it (one at the very start belongs to
// nothing and is not counted).
struct TaggedRunRule {
    // Only records that end inside the data count; otherwise a record whose
    // payload runs past the data still counts by its id.
    bool whole_only;
    // The first counted record always starts a run; otherwise the run before
    // it is taken to have id 0xFFFF, so a first id of 0xFFFF is not counted.
    bool first_always_counts;
};
// The two counting rules, by name. Every record counts by its id, a record
// whose payload runs past the data included, and a first id of 0xFFFF is
// not counted (controllers):
inline constexpr TaggedRunRule kRunsOfEveryRecord{.whole_only = false, .first_always_counts = false};
// Only records that end inside the data count, and the first of them always
// starts a run (physical drives):
inline constexpr TaggedRunRule kRunsOfWholeRecords{.whole_only = true, .first_always_counts = true};
uint32_t count_tagged_runs(const Data& d, TaggedRunRule rule) noexcept;

// The first record with the tag whose id is at or above key (unsigned
// 16-bit), searched up to the first record that does not end inside the
// data: a record the caller could not read wholly is never handed out.
// Steps with plain loads of each record's payload length, the only value on
// the chain from one record to the next, and describes the record found
// alone: filling a description for every record stepped over slows the walk
// to twice the time of the loads it needs. Inline, so the description of
// the record found is not written to memory and read back.
inline bool find_tagged(const Data& d, uint16_t tag, uint16_t key, TaggedRecord* found) noexcept {
    const uint8_t* data = d.at(0);
    const uint64_t size = d.size;
    for (uint64_t off = 0; off + 6 <= size;) {
        const uint8_t* h = data + off;
        const uint16_t length = le16(h + 2);
        const uint64_t next = off + 4 + length;
        if (next > size) return false;
        if (le16(h) == tag && le16(h + 4) >= key) {
            *found = {static_cast<uint32_t>(off), tag, length, le16(h + 4), true, h};
            return true;
        }
        off = next;
    }
    return false;
}

// CountedEntries: a count at a fixed place in the data, then entries of one
// size. Offsets are counted from the buffer start, as the layouts give them.
struct CountedLayout {
    uint32_t head_offset;   // where the count lies (64, 66, 68, 70 or 72)
    uint32_t head_width;    // 1, 2 or 4 bytes
    uint32_t first_entry;   // where entry 0 lies, never before 64 (68, 72, 80, 88, 96 or after another list)
    uint32_t entry_size;
};

class CountedEntries {
public:
    CountedEntries(const Data& d, const CountedLayout& l) noexcept : d_(d), l_(l) {}

    // The head lies inside the data.
    bool has_head() const noexcept { return d_.fits(l_.head_offset - kHeaderSize, l_.head_width); }
    // The count the head announces (0 without a head).
    uint32_t announced() const noexcept { return has_head() ? announced_inside() : 0; }
    // The count of a head the caller has already found inside the data.
    uint32_t announced_inside() const noexcept {
        const uint8_t* p = d_.buffer + l_.head_offset;
        if (l_.head_width == 1) return p[0];
        return l_.head_width == 2 ? le16(p) : le32(p);
    }
    // Entry at a 0-based position, or null when it does not lie wholly inside
    // the data. Position checks against the announced count are the family's.
    // The end of any entry, first_entry - 64 + (index + 1) * entry_size, is
    // below 2^64 for 32-bit values, so one comparison bounds it.
    const uint8_t* entry(uint32_t index) const noexcept {
        const uint64_t off = offset_of(index);
        return off + l_.entry_size <= d_.size ? d_.at(off) : nullptr;
    }
    // Entry at a position the caller has already found inside the data (the
    // announced entries were checked to fit, and the position is below the
    // count): a walk over them steps without testing each one again.
    const uint8_t* entry_inside(uint32_t index) const noexcept { return d_.at(offset_of(index)); }
    // All announced entries lie inside the data.
    bool all_fit() const noexcept {
        const uint32_t n = announced();
        return n == 0 ? has_head() : entry(n - 1) != nullptr;
    }

private:
    uint64_t offset_of(uint32_t index) const noexcept {
        return uint64_t{l_.first_entry} - kHeaderSize + uint64_t{index} * l_.entry_size;
    }

    Data d_;
    CountedLayout l_;
};

// Counted lists that follow one another in one buffer: the heads lie one
// after another in list order, and each list's entries begin just past the
// announced entries of the list before it (the first list's at its own
// first_entry; the others' first_entry is not read). The layout of list
// `index`, whose head is tested once: when it lies inside the data, so does
// every head before it, and their counts are read without a test of their
// own; when it does not, the list has no head and no entries, and its layout
// places them at the first list's. A start past 2^32 - 1 is held at 2^32 - 1,
// where no entry of a 32-bit dataLength lies. Inline, so that the head's test
// and the family's has_head() that follows it are one comparison.
template <size_t N>
inline CountedLayout successive_layout(const Data& d, const CountedLayout (&lists)[N], size_t index) noexcept {
    const CountedLayout& own = lists[index];
    CountedLayout l{own.head_offset, own.head_width, lists[0].first_entry, own.entry_size};
    if (index == 0 || !CountedEntries(d, own).has_head()) return l;
    uint64_t first = lists[0].first_entry;
    for (size_t i = 0; i < index; ++i)
        first += uint64_t{CountedEntries(d, lists[i]).announced_inside()} * lists[i].entry_size;
    l.first_entry = first < 0xFFFFFFFFu ? static_cast<uint32_t>(first) : 0xFFFFFFFFu;
    return l;
}

// ChainedRecords: records of variable size, each sized by counts inside it.
// SizeFn(const uint8_t* base, uint64_t pos, uint64_t end) returns the size
// of the record at offset pos from base when it lies wholly before end, else
// 0; the walk ends at the first record that does not fit. Over a response
// buffer the offsets count from the buffer start and the walk runs from 64 to
// the end of the data; over a region (the variable-size entries inside a
// record) they count from the region's base.
template <class SizeFn>
class ChainedRecords {
public:
    ChainedRecords(const Data& d, SizeFn size_of) noexcept
        : ChainedRecords(d.buffer, kHeaderSize, d.end(), size_of) {}
    ChainedRecords(const uint8_t* base, uint64_t begin, uint64_t end, SizeFn size_of) noexcept
        : base_(base), end_(end), size_of_(size_of), pos_(begin) {}

    // Steps through whole records from the first; pos is an offset from base.
    bool next(uint32_t* pos, uint32_t* size) noexcept {
        if (pos_ >= end_) return false;
        const uint64_t n = size_of_(base_, pos_, end_);
        if (n == 0 || n > end_ - pos_) return false;
        *pos = static_cast<uint32_t>(pos_);
        *size = static_cast<uint32_t>(n);
        pos_ += n;
        return true;
    }

    // The next-record rule: the first whole record that begins after the
    // offset prev (0 gives the first record of a buffer).
    bool next_after(uint32_t prev, uint32_t* pos, uint32_t* size) noexcept {
        uint32_t p = 0, n = 0;
        while (next(&p, &n))
            if (p > prev) {
                *pos = p;
                *size = n;
                return true;
            }
        return false;
    }

    // Number of whole records before the first that does not fit: what
    // calling next_after from each returned record until not-found counts.
    uint32_t count() noexcept {
        uint32_t p = 0, n = 0, c = 0;
        while (next(&p, &n)) ++c;
        return c;
    }

    // Offset just past the last record stepped over.
    uint64_t position() const noexcept { return pos_; }

private:
    const uint8_t* base_;
    uint64_t end_;
    SizeFn size_of_;
    uint64_t pos_;
};

// ByteLengthRecords: an 8-byte head whose byte 7 counts the bytes after the
// head. Walks `limit` bytes from data offset 0 (the family gives the limit,
// bounded by the data).
struct ByteLengthRecord {
    uint32_t offset;        // data offset of the head
    uint32_t size;          // 8 + byte 7
    const uint8_t* head;
};

class ByteLengthRecords {
public:
    ByteLengthRecords(const Data& d, uint32_t limit) noexcept
        : d_(d), limit_(limit < d.size ? limit : d.size) {}

    bool next(ByteLengthRecord* r) noexcept {
        if (off_ + 8 > limit_) return false;
        const uint8_t* h = d_.at(off_);
        const uint64_t n = 8u + h[7];
        if (off_ + n > limit_) return false;
        r->offset = static_cast<uint32_t>(off_);
        r->size = static_cast<uint32_t>(n);
        r->head = h;
        off_ += n;
        return true;
    }

    // Number of records whose head starts below the limit, counted from the
    // first: a record counts even when it ends beyond the limit, and the
    // count ends at the first head that does not lie wholly inside the data.
    uint32_t count_started() const noexcept {
        uint32_t n = 0;
        for (uint64_t off = 0; off < limit_ && d_.fits(off, 8); off += 8u + d_.at(off)[7]) ++n;
        return n;
    }

private:
    Data d_;
    uint64_t limit_;
    uint64_t off_ = 0;
};

// SinglePage: the data holds one page of at least min_size bytes; the family
// checks its code or signature and returns the page address.
inline const uint8_t* single_page(const Data& d, uint32_t min_size) noexcept {
    return d.fits(0, min_size) ? d.at(0) : nullptr;
}

}  // namespace vz
