// iSCSI flag tests and code texts: each flag test is one row of (name, bit)
// over the one bit helper; the codes are tables of text, and the CHAP
// keyword is parsed over the same table that shows it.
#include "frame/bits.h"
#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/text.h"
#include "vzdecode.h"

namespace {

constexpr vz::CodeText kDigestMethods[] = {{1, "CRC-32"}};
static_assert(vz::sorted_unique(kDigestMethods));

constexpr vz::CodeText kSessionStates[] = {{4, "Active"}};
static_assert(vz::sorted_unique(kSessionStates));

constexpr vz::CodeText kSessionDeviceTypes[] = {{1, "Initiator"}, {2, "Target"}};
static_assert(vz::sorted_unique(kSessionDeviceTypes));

constexpr vz::CodeText kChapFlagTypes[] = {{0, "Local"}, {1, "Peer"}};
static_assert(vz::sorted_unique(kChapFlagTypes));

constexpr unsigned kNodeStatusUp = 0;

}  // namespace

// The 32-bit iSCSI flag word: tests that share a bit behave alike and differ
// only in the flag word the front end hands them.
#define VZ_ISCSI_FLAG_TESTS(X)                        \
    X(decod_isiSCSINodeEnabled, 0)                    \
    X(decod_isiSCSINodeImmediateDataEnabled, 0)       \
    X(decod_isiSCSIPortMarkerEnabled, 0)              \
    X(decod_isVlanSupported, 1)                       \
    X(decod_isiSCSINodeInitialR2TEnabled, 1)          \
    X(decod_isLinkAggrSupported, 2)                   \
    X(decod_isiSCSIDeviceAccessControlEnabled, 2)     \
    X(decod_isiSCSINodeHeaderDigestEnabled, 2)        \
    X(decod_isiSCSINodeDataDigestEnabled, 3)          \
    X(decod_isiSCSINodeUniChapAuthEnabled, 4)         \
    X(decod_isiSCSINodeAccessControlEnabled, 5)       \
    X(decod_isiSCSINodeDataPDUInorderEnabled, 6)      \
    X(decod_isiSCSINodeDataSeqInorderEnabled, 7)      \
    X(decod_isiSCSINodeBiChapAuthEnabled, 8)          \
    X(decod_isiSCSINodeNOPActiveEnabled, 9)

// The 8-bit SLP and iSNS flag byte.
#define VZ_DISCOVERY_FLAG_TESTS(X) \
    X(decod_isISNSEnabled, 0)      \
    X(decod_isSLPUseDA, 0)         \
    X(decod_isISNSAutoIP, 1)       \
    X(decod_isSLPSAEnabled, 1)     \
    X(decod_isISNSEsiEnabled, 2)   \
    X(decod_isSLPAutoDAIP, 2)

#define VZ_FLAG_WORD_TEST(name, bit) \
    uint8_t name(uint32_t flags) noexcept { return vz::bit_set(flags, bit); }
#define VZ_FLAG_BYTE_TEST(name, bit) \
    uint8_t name(uint8_t flags) noexcept { return vz::bit_set(flags, bit); }

extern "C" {

VZ_ISCSI_FLAG_TESTS(VZ_FLAG_WORD_TEST)
VZ_DISCOVERY_FLAG_TESTS(VZ_FLAG_BYTE_TEST)

const char* decod_getStringISCSINodeStatus(uint8_t status) noexcept {
    return vz::bit_set(status, kNodeStatusUp) ? "Up" : "Down";
}

const char* decod_getStringISCSIPortDigestMethod(uint8_t method) noexcept {
    return vz::code_text<kDigestMethods>(method, "None");
}

const char* decod_getStringISCSISessionState(uint32_t state) noexcept {
    return vz::code_text<kSessionStates>(state, "Failed");
}

const char* decod_getStringISCSISessionDeviceType(uint32_t type) noexcept {
    return vz::code_text<kSessionDeviceTypes>(type, "Unknown");
}

const char* decod_getStringChapFlagType(uint32_t type) noexcept {
    return vz::code_text<kChapFlagTypes>(type, "Unknown");
}

// The bounded formatting terminates the text itself, so nothing is stored
// past a text too small for the twelve digits.
int decod_getStringISCSISessionISID(char* text, uint32_t size, const uint8_t* isid) noexcept {
    if (isid == nullptr) {
        vz::copy(text, size, "");
        return -1;
    }
    return vz::format(text, size, "%02x%02x%02x%02x%02x%02x", isid[0], isid[1], isid[2], isid[3], isid[4], isid[5]);
}

uint32_t decod_getChapFlagType(const char* keyword, uint32_t* type) noexcept {
    const vz::CodeText* k = vz::find_keyword(kChapFlagTypes, keyword);
    if (k == nullptr) return DECOD_ERR_INVALID_KEYWORD;
    if (type == nullptr) return DECOD_ERR_NULL_POINTER;
    *type = k->code;
    return DECOD_OK;
}

}  // extern "C"
