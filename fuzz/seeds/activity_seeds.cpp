// Progress and event buffers: whole records of every kind, a partial record,
// migration ids out of order, a short header and a dataLength near 2^32;
// event records of ranged classes, progress events with texts behind them.
#include <string>

#include "activity_records.h"
#include "seeds.h"

namespace {

// Builds the seeds of two fuzz targets, activity_counts and activity_texts, with one function for
// each. Both append to the list they are given, and an entry is the target's name, the seed's name
// and the input bytes. The count seeds are buffers, some of them cut short or with a false length;
// the text seeds are bare event records, a few with characters behind them.
void counts(std::vector<vzf::Seed>& out) {
    out.push_back({"activity_counts", "rebuild_two", vzt::progress_buffer(vzt::kRebuildProgressSize, 2)});
    // One record's size plus 4 bytes, so dividing the data by the record size leaves a remainder
    // that must not count as a second record.
    out.push_back({"activity_counts", "rc_partial",
                   vzt::BufferBuilder().raw(vzt::Bytes(vzt::kActivityProgressSize + 4, 1)).build()});
    // The ids 5, 2, 9 are neither sorted nor dense, so the highest id is not the number of
    // records. The raw tail is 2 + 138 = 140 bytes.
    out.push_back({"activity_counts", "migration_ids",
                   vzt::BufferBuilder()
                       .record(vzt::migration_record(5))
                       .record(vzt::migration_record(2))
                       .record(vzt::migration_record(9))
                       .raw(vzt::concat({vzt::le16(12), vzt::Bytes(138)}))
                       .build()});
    out.push_back({"activity_counts", "events_three", vzt::progress_buffer(vzt::kEventSize, 3)});
    out.push_back({"activity_counts", "header_only", vzt::BufferBuilder().build()});
    out.push_back({"activity_counts", "short_header", vzt::Bytes(40, 0)});
    // Adding the 64 header bytes to 0xFFFFFFC0 gives exactly 2^32, which is 0 in 32 bits, so a
    // bounds check done in uint32_t would pass.
    out.push_back({"activity_counts", "wrapping_length", vzt::BufferBuilder().data_length(0xFFFFFFC0u).build()});
}

void texts(std::vector<vzf::Seed>& out) {
    const struct {
        const char* name;
        vzt::Event e;
    } events[] = {
        {"fan", {.event_class = 5, .device = 5, .enclosure = 1}},
        {"port", {.event_class = 7, .code = 0xBF, .device = 2, .controller = 1}},
        {"pd_all", {.event_class = 13, .device = 0xFFFF}},
        {"sensor", {.event_class = 14, .code = 0x22}},
        {"spare", {.event_class = 29, .device = 0x0102}},
        {"class39", {.event_class = 39, .code = 9}},
        {"m2", {.event_class = 41, .code = 11, .device = 3}},
        {"generic", {.event_class = 0x103, .device = 7}},
    };
    for (const auto& s : events) {
        vzt::Event e = s.e;
        // The cast keeps the low byte: index 6 gives 222, index 7 gives 259 - 256 = 3.
        // Neighbouring bytes differ, so a text built from the wrong offset shows.
        for (size_t i = 0; i < e.specific.size(); ++i) e.specific[i] = static_cast<uint8_t>(i * 37);
        out.push_back({"activity_texts", s.name, vzt::event_record(e).bytes()});
    }
    // Appends the text, its terminating zero and then room more zeros. "Rebuilding" with room 6
    // puts 10 + 1 + 6 = 17 bytes behind the record, with room 3 only 14.
    const auto with_text = [](vzt::Record r, const char* text, size_t room) {
        vzt::Bytes b = r.bytes();
        const std::string t(text);
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
        b.resize(b.size() + room, 0);
        return b;
    };
    out.push_back(
        {"activity_texts", "progress_room", with_text(vzt::progress_event_record(15, 18, 45), "Rebuilding", 6)});
    out.push_back(
        {"activity_texts", "progress_tight", with_text(vzt::progress_event_record(3, 9, 100), "Rebuilding", 3)});
    // Twelve characters and no zero follow the record, so a search for the end of the text meets
    // the end of the input first.
    vzt::Bytes unterminated = vzt::progress_event_record(27, 11, 7).bytes();
    unterminated.resize(unterminated.size() + 12, 'x');
    out.push_back({"activity_texts", "progress_unterminated", unterminated});
}

VZF_SEEDS(counts);
VZF_SEEDS(texts);

}  // namespace
