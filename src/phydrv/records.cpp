// Counting and locating physical drive information records, and locating
// the pages of a physical drive settings buffer.
#include "frame/checks.h"
#include "frame/locate.h"
#include "frame/walks.h"
#include "vzdecode.h"

namespace {

// Settings buffers: the u16 page code at data offset 0, the page at data
// offset 8; a page is handed out only when its first u16 (the drive id on
// page 0) lies inside the data.
constexpr uint32_t kPageOffset = 8;
constexpr uint32_t kPageMinData = kPageOffset + 2;

using vz::Match;

uint32_t locate_info(const ResponseBuffer* buffer, uint32_t length, uint32_t id, uint16_t tag,
                     const PhyDrvInfo** record, Match match) noexcept {
    const uint8_t* r = nullptr;
    const vz::TaggedLocate how{tag, DECOD_ERR_PD_NOT_FOUND};
    // A key above 0xFFFF, 0xFFFFFFFF among them, never equals a 16-bit id.
    if (const uint32_t rc = vz::locate_record(buffer, length, id, match, how, record, &r); rc != DECOD_OK)
        return rc;
    // Only the pages of kinds 0, 1 and 3 are handed out by exact id.
    if (match == Match::Exact && tag != 0 && tag != 1 && tag != 3) return DECOD_ERR_NULL_POINTER;
    *record = reinterpret_cast<const PhyDrvInfo*>(r);
    return DECOD_OK;
}

uint32_t locate_page(const ResponseBuffer* buffer, uint32_t length, uint16_t code, uint32_t id,
                     const PhyDrvSettingsPage** page) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, page, &d); rc != DECOD_OK) return rc;
    const uint8_t* p = vz::single_page(d, kPageMinData);
    if (p == nullptr || vz::le16(p) != code) return DECOD_ERR_NOT_FOUND;
    if (code == 0 && vz::le16(p + kPageOffset) != id) return DECOD_ERR_NOT_FOUND;
    *page = reinterpret_cast<const PhyDrvSettingsPage*>(p + kPageOffset);
    return DECOD_OK;
}

}  // namespace

extern "C" {

uint32_t decod_getBufferCountPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint32_t* count) noexcept {
    vz::Data d;
    if (const uint32_t rc = vz::check_buffer(buffer, length, count, &d); rc != DECOD_OK) return rc;
    *count = vz::count_tagged_runs(d, vz::kRunsOfWholeRecords);
    return DECOD_OK;
}

uint32_t decod_locateBufferPhyDrvInfo(const ResponseBuffer* buffer, uint32_t length, uint16_t drive_id,
                                      uint16_t tag, const PhyDrvInfo** record) noexcept {
    return locate_info(buffer, length, drive_id, tag, record, Match::AtOrAbove);
}

uint32_t decod_locateBufferPhyDrvInfoPrecise(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                             uint16_t tag, const PhyDrvInfo** record) noexcept {
    return locate_info(buffer, length, drive_id, tag, record, Match::Exact);
}

uint32_t decod_locatePDPage0Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                     const PhyDrvSettingsPage** page) noexcept {
    return locate_page(buffer, length, 0, drive_id, page);
}

uint32_t decod_locatePDPage1Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                     const PhyDrvSettingsPage** page) noexcept {
    return locate_page(buffer, length, 1, drive_id, page);
}

uint32_t decod_locatePDPage3Settings(const ResponseBuffer* buffer, uint32_t length, uint32_t drive_id,
                                     const PhyDrvSettingsPage** page) noexcept {
    return locate_page(buffer, length, 3, drive_id, page);
}

uint32_t decod_locateBufferPhyDrvSettingsPrecise(const ResponseBuffer* buffer, uint32_t length,
                                                 uint32_t drive_id, uint16_t page_code,
                                                 const PhyDrvSettingsPage** page) noexcept {
    if (page_code != 0 && page_code != 1 && page_code != 3) return DECOD_ERR_PD_SETTINGS_NOT_FOUND;
    return locate_page(buffer, length, page_code, drive_id, page);
}

}  // extern "C"
