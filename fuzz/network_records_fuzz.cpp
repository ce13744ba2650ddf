// Every count and locate of the iSCSI lists and the network settings over
// arbitrary buffers. The iSCSI functions take no buffer length and trust
// dataLength, so they get an exact-size heap copy of the header and the data
// it announces; the last byte of every record they hand out is read, so a
// record reaching past the data is caught.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t* bytes(const void* p) { return static_cast<const uint8_t*>(p); }
uint32_t le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

void touch(const void* record, uint64_t size) {
    volatile uint8_t last = bytes(record)[size - 1];
    (void)last;
}

// A locate of a record of fixed size, or of one sized by its own fields.
template <class Rec>
void fixed(uint32_t (*f)(const ResponseBuffer*, uint32_t, const Rec**), const ResponseBuffer* b, uint32_t key,
           uint64_t size) {
    const Rec* r = nullptr;
    if (f(b, key, &r) == DECOD_OK) touch(r, size);
}

template <class Rec>
void walked(uint32_t (*f)(const ResponseBuffer*, uint32_t, const Rec**), const ResponseBuffer* b, uint32_t key,
            uint64_t fixed_part, uint32_t count_offset, bool wide, uint64_t entry) {
    const Rec* r = nullptr;
    if (f(b, key, &r) != DECOD_OK) return;
    const uint8_t* p = bytes(r) + count_offset;
    const uint64_t e = wide ? le32(p) : le16(p);
    touch(r, fixed_part + entry * (e > 1 ? e : 1));
}

void lists(const ResponseBuffer* b, uint32_t key) {
    uint32_t n = 0;
    for (auto count : {decod_getISCSINumOfPorts, decod_getISCSINumOfTcpIpPorts, decod_getISCSINumOfTcpIpSettings,
                       decod_getISCSINumOfPortSettings, decod_getISCSINumOfSLPPort, decod_getISCSINumOfISNSPort,
                       decod_getISCSINumOfSessions, decod_getNodeInfoNumOfNode, decod_getNumOfmutNode,
                       decod_getNumOfPortal, decod_getNumOfLMMEntry, decod_getLinkAggrNumOfRecords,
                       decod_getVLANNumOfRecords, decod_getChapNumOfRecords})
        count(b, &n);

    fixed(decod_locateISCSIPortData, b, key, 32);
    fixed(decod_locateISCSITcpIpData, b, key, 32);
    fixed(decod_locateISCSITcpIpSettings, b, key, 32);
    fixed(decod_locateISCSIPortSetting, b, key, 16);
    fixed(decod_locateISCSISLPData, b, key, 24);
    fixed(decod_locateISCSIISNSData, b, key, 312);
    fixed(decod_locateISCSISessionData, b, key, 448);
    fixed(decod_locateMutNodeRecord, b, key, 332);
    fixed(decod_locateISCSINodeInfoSetting, b, key, 332);
    fixed(decod_locatePortalRecord, b, key, 64);
    fixed(decod_locateBufferInitiator, b, key, 264);
    fixed(decod_locateLinkAggrRecord, b, key, 32);
    fixed(decod_locateVLANRecord, b, key, 120);
    fixed(decod_locateChapRecord, b, key, 368);
    fixed(decod_locateISCSIPortStats, b, key, 64);
    fixed(decod_locateISCSISessStats, b, key, 64);
    fixed(decod_locateISCSIPortSBStats, b, key, 584);
    walked(decod_locateNodeInfoData, b, key, 296, 288, true, 16);
    walked(decod_locateBufferLMMEntry, b, key, 264, 258, false, 8);
}

void settings(const vzf::Input& in, const ResponseBuffer* b) {
    for (uint32_t len : {in.length(), in.short_length()})
        for (uint16_t kind : {uint16_t{4}, uint16_t{5}, uint16_t{7}, uint16_t{in.key8(0)}}) {
            const NetworkSettingsEntry* e = nullptr;
            if (decod_locateNetworkSettings(b, len, kind, in.key16(1), in.key16(3), &e) == DECOD_OK)
                touch(e, kind == 4 ? 152 : 144);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vzf::Input in{data, size};
    const Bytes whole(data, data + size);
    settings(in, reinterpret_cast<const ResponseBuffer*>(whole.data()));
    lists(nullptr, 0);
    if (size < 64) return 0;
    const uint64_t data_length = le32(data + 36);
    if (data_length > size - 64) return 0;
    const Bytes exact(data, data + 64 + data_length);
    const auto* b = reinterpret_cast<const ResponseBuffer*>(exact.data());
    for (uint32_t key : {0u, 1u, 2u, in.key32(0), uint32_t{in.key8(4)}}) lists(b, key);
    return 0;
}
