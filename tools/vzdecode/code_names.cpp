// Result codes by name and in words, for messages and JSON.
#include "inspector.h"

#include "vzdecode.h"

namespace vzi {
namespace {
struct CodeName {
    uint32_t code;
    const char* name;
    const char* words;
};
const CodeName kCodeNames[] = {
    {DECOD_OK, "DECOD_OK", "done"},
    {DECOD_ERR_NOT_FOUND, "DECOD_ERR_NOT_FOUND", "not found"},
    {DECOD_ERR_NO_MEMORY, "DECOD_ERR_NO_MEMORY", "no memory for the work area"},
    {DECOD_ERR_UNSUPPORTED_MODEL, "DECOD_ERR_UNSUPPORTED_MODEL", "the model is not supported"},
    {DECOD_ERR_FAILURE, "DECOD_ERR_FAILURE", "the library could not do it"},
    {DECOD_ERR_INVALID_PARAM, "DECOD_ERR_INVALID_PARAM", "an argument is not valid"},
    {DECOD_ERR_SHORT_BUFFER, "DECOD_ERR_SHORT_BUFFER", "the buffer is too short"},
    {DECOD_ERR_UNSUPPORTED_FAMILY, "DECOD_ERR_UNSUPPORTED_FAMILY", "the family is not supported"},
    {DECOD_ERR_OUT_OF_RANGE, "DECOD_ERR_OUT_OF_RANGE", "the value is out of range"},
    {DECOD_ERR_NOT_SUPPORTED, "DECOD_ERR_NOT_SUPPORTED", "not supported"},
    {DECOD_ERR_INVALID_IP_VERSION, "DECOD_ERR_INVALID_IP_VERSION", "not an IP version the library knows"},
    {DECOD_ERR_ZERO_ADDRESS, "DECOD_ERR_ZERO_ADDRESS", "the address is all zeros"},
    {DECOD_ERR_INVALID_USERNAME, "DECOD_ERR_INVALID_USERNAME", "not a valid user name"},
    {DECOD_ERR_NULL_POINTER, "DECOD_ERR_NULL_POINTER", "not a value the library knows (or a missing argument)"},
    {DECOD_ERR_BUFFER_LENGTH, "DECOD_ERR_BUFFER_LENGTH", "the buffer is shorter than its header says"},
    {DECOD_ERR_SIZE_SYNTAX, "DECOD_ERR_SIZE_SYNTAX", "not a capacity such as \"1.5 TB\""},
    {DECOD_ERR_INVALID_KEYWORD, "DECOD_ERR_INVALID_KEYWORD", "not a keyword or value the library knows"},
    {DECOD_ERR_INVALID_BGA_RATE, "DECOD_ERR_INVALID_BGA_RATE", "not a background activity rate"},
    {DECOD_ERR_INVALID_IP_ADDRESS, "DECOD_ERR_INVALID_IP_ADDRESS", "not an IP address"},
    {DECOD_ERR_INVALID_DATE, "DECOD_ERR_INVALID_DATE", "not a valid date"},
    {DECOD_ERR_INVALID_TIME, "DECOD_ERR_INVALID_TIME", "not a time the host can show"},
    {DECOD_ERR_INVALID_ALIAS, "DECOD_ERR_INVALID_ALIAS", "not a valid alias"},
    {DECOD_ERR_INVALID_DEBUG_LEVEL, "DECOD_ERR_INVALID_DEBUG_LEVEL", "not a debug level"},
    {DECOD_ERR_PD_NOT_FOUND, "DECOD_ERR_PD_NOT_FOUND", "no such physical drive"},
    {DECOD_ERR_PD_CONFIGURED, "DECOD_ERR_PD_CONFIGURED", "the drive is already configured"},
    {DECOD_ERR_PD_PFA, "DECOD_ERR_PD_PFA", "the drive predicts its own failure"},
    {DECOD_ERR_PD_STALE_CONFIG, "DECOD_ERR_PD_STALE_CONFIG", "the drive holds a stale configuration"},
    {DECOD_ERR_PD_NOT_ACCESSIBLE, "DECOD_ERR_PD_NOT_ACCESSIBLE", "the drive cannot be used"},
    {DECOD_ERR_LD_NOT_FOUND, "DECOD_ERR_LD_NOT_FOUND", "no such logical drive"},
    {DECOD_ERR_DA_NOT_FOUND, "DECOD_ERR_DA_NOT_FOUND", "no such disk array"},
    {DECOD_ERR_SPARE_NOT_FOUND, "DECOD_ERR_SPARE_NOT_FOUND", "no such spare"},
    {DECOD_ERR_ISCSI_PORT_NOT_FOUND, "DECOD_ERR_ISCSI_PORT_NOT_FOUND", "no such iSCSI port"},
    {DECOD_ERR_NETWORK_NOT_FOUND, "DECOD_ERR_NETWORK_NOT_FOUND", "no such network setting"},
    {DECOD_ERR_INVALID_FRU_TYPE, "DECOD_ERR_INVALID_FRU_TYPE", "not a FRU type"},
    {DECOD_ERR_INITIATOR_NOT_FOUND, "DECOD_ERR_INITIATOR_NOT_FOUND", "no such initiator"},
    {DECOD_ERR_LMM_NOT_FOUND, "DECOD_ERR_LMM_NOT_FOUND", "no such LMM entry"},
    {DECOD_ERR_INVALID_DRIVE_COUNT, "DECOD_ERR_INVALID_DRIVE_COUNT", "not a drive count for this"},
    {DECOD_ERR_INVALID_WRITE_POLICY, "DECOD_ERR_INVALID_WRITE_POLICY", "not a write policy"},
    {DECOD_ERR_INVALID_READ_POLICY, "DECOD_ERR_INVALID_READ_POLICY", "not a read policy"},
    {DECOD_ERR_AXLE_NOT_FOUND, "DECOD_ERR_AXLE_NOT_FOUND", "no such axle"},
    {DECOD_ERR_INVALID_SECTOR_SIZE, "DECOD_ERR_INVALID_SECTOR_SIZE", "not a sector size"},
    {DECOD_ERR_INVALID_R5_ALGORITHM, "DECOD_ERR_INVALID_R5_ALGORITHM", "not a RAID 5 algorithm"},
    {DECOD_ERR_PD_SETTINGS_NOT_FOUND, "DECOD_ERR_PD_SETTINGS_NOT_FOUND", "no such physical drive settings page"},
    {DECOD_ERR_FLASH_IMAGE_TYPE, "DECOD_ERR_FLASH_IMAGE_TYPE", "not a flash image type"},
    {DECOD_ERR_FLASH_IMAGE_VARIANT, "DECOD_ERR_FLASH_IMAGE_VARIANT", "not a flash image variant"},
    {DECOD_ERR_INVALID_EVENT_LOCATION, "DECOD_ERR_INVALID_EVENT_LOCATION", "not an event location"},
    {DECOD_ERR_XML, "DECOD_ERR_XML", "the XML file cannot be read"},
    {DECOD_ERR_MIG_ARRAY_NOT_OK, "DECOD_ERR_MIG_ARRAY_NOT_OK", "the array is not OK"},
    {DECOD_ERR_MIG_NO_LOGICAL_DRIVE, "DECOD_ERR_MIG_NO_LOGICAL_DRIVE", "the array has no logical drive"},
    {DECOD_ERR_MIG_RAID6_UNSUPPORTED, "DECOD_ERR_MIG_RAID6_UNSUPPORTED", "the controller cannot migrate RAID 6"},
    {DECOD_ERR_MIG_ARRAY_DEGRADED, "DECOD_ERR_MIG_ARRAY_DEGRADED", "the array is degraded"},
    {DECOD_ERR_MIG_ACTIVITY_RUNNING, "DECOD_ERR_MIG_ACTIVITY_RUNNING", "a background activity is running"},
    {DECOD_ERR_MIG_ARRAY_OFFLINE, "DECOD_ERR_MIG_ARRAY_OFFLINE", "the array is offline"},
    {DECOD_ERR_MIG_ARRAY_INCOMPLETE, "DECOD_ERR_MIG_ARRAY_INCOMPLETE", "the array is incomplete"},
    {DECOD_ERR_MIG_ARRAY_TRANSPORT_READY, "DECOD_ERR_MIG_ARRAY_TRANSPORT_READY", "the array is ready for transport"},
    {DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK, "DECOD_ERR_MIG_LOGICAL_DRIVE_NOT_OK", "a logical drive is not OK"},
};

const CodeName* find(uint32_t code) {
    for (const CodeName& c : kCodeNames)
        if (c.code == code) return &c;
    return nullptr;
}

}  // namespace

std::string code_name(uint32_t code) {
    const CodeName* c = find(code);
    return c != nullptr ? c->name : fmt::format("0x{:X}", code);
}

std::string code_words(uint32_t code) {
    const CodeName* c = find(code);
    return c != nullptr ? c->words : "the library refused it";
}

json result_doc(uint32_t code) { return {{"code", code}, {"name", code_name(code)}}; }

}  // namespace vzi
