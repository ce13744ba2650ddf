// The controller settings that users set by keyword: debug level,
// background-activity rate, capacity coercion method and migration storage.
// Each is shown and parsed by the same words.
#include <span>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "frame/keyword_value.h"
#include "vzdecode.h"

namespace {

constexpr const char* kUnknown = "Unknown";

constexpr vz::CodeText kDebugLevel[] = {{1, "Debug"}, {2, "Info"},  {3, "Warning"},
                                        {4, "Error"}, {5, "Fatal"}, {6, "Silent"}};
static_assert(vz::sorted_unique(kDebugLevel));
constexpr vz::CodeText kCoercionMethod[] = {
    {0, "GBTruncate"}, {1, "10GBTruncate"}, {2, "GrpRounding"}, {3, "TableRounding"}};
static_assert(vz::sorted_unique(kCoercionMethod));
constexpr vz::CodeText kMigrationStorage[] = {{0, "DDF"}, {1, "NVRAM"}, {2, "Automatic"}};
static_assert(vz::sorted_unique(kMigrationStorage));

// The words accepted as input: every word of the debug levels and coercion
// methods; of the migration storages only "DDF" and "NVRAM", as "Automatic"
// is the controller's own choice, shown but not an input.
constexpr std::span<const vz::CodeText> kMigrationStorageWords = std::span(kMigrationStorage).first(2);

// The rate each word sets; each reads back as its word.
constexpr vz::Keyword kBgaRateWords[] = {{"Low", 25}, {"Medium", 50}, {"High", 75}};

}  // namespace

extern "C" {

const char* decod_getStringControllerDebugLevel(uint8_t code) noexcept {
    return vz::code_text<kDebugLevel>(code, kUnknown);
}
const char* decod_getStringCtrlCoercionMethod(uint8_t code) noexcept {
    return vz::code_text<kCoercionMethod>(code, kUnknown);
}
const char* decod_getStringMigrationStorage(uint8_t code) noexcept {
    return vz::code_text<kMigrationStorage>(code, kUnknown);
}

uint32_t decod_getControllerDebugLevel(const char* keyword, uint8_t* level) noexcept {
    return vz::keyword_value<vz::CodeText>(kDebugLevel, keyword, level, DECOD_ERR_INVALID_DEBUG_LEVEL);
}
uint32_t decod_getCtrlCoercionMethod(const char* keyword, uint8_t* method) noexcept {
    return vz::keyword_value<vz::CodeText>(kCoercionMethod, keyword, method, DECOD_ERR_INVALID_KEYWORD);
}
uint32_t decod_getMigrationStorage(const char* keyword, uint8_t* storage) noexcept {
    return vz::keyword_value<vz::CodeText>(kMigrationStorageWords, keyword, storage, DECOD_ERR_INVALID_KEYWORD);
}
uint32_t decod_getBgaRate(const char* keyword, uint8_t* rate) noexcept {
    return vz::keyword_value<vz::Keyword>(kBgaRateWords, keyword, rate, DECOD_ERR_INVALID_KEYWORD);
}

uint32_t decod_validateBgaRate(uint32_t rate) noexcept {
    return rate >= 1 && rate <= 100 ? DECOD_OK : DECOD_ERR_INVALID_BGA_RATE;
}

const char* decod_getStringBgaRate(uint8_t rate) noexcept {
    if (rate <= 30) return "Low";
    if (rate <= 70) return "Medium";
    if (rate <= 100) return "High";
    return kUnknown;
}

}  // extern "C"
