// The controller settings that users set by keyword: debug level,
// background-activity rate, capacity coercion method and migration storage.
// Each is shown and parsed by the same words.
#include <array>
#include <cstddef>

#include "frame/codetable.h"
#include "frame/keyword.h"
#include "vzdecode.h"

namespace {

constexpr const char* kUnknown = "Unknown";

constexpr vz::CodeText kDebugLevel[] = {{1, "Debug"}, {2, "Info"},  {3, "Warning"},
                                        {4, "Error"}, {5, "Fatal"}, {6, "Silent"}};
constexpr vz::CodeText kCoercionMethod[] = {
    {0, "GBTruncate"}, {1, "10GBTruncate"}, {2, "GrpRounding"}, {3, "TableRounding"}};
constexpr vz::CodeText kMigrationStorage[] = {{0, "DDF"}, {1, "NVRAM"}, {2, "Automatic"}};
static_assert(vz::sorted_unique(kDebugLevel) && vz::sorted_unique(kCoercionMethod) &&
              vz::sorted_unique(kMigrationStorage));

// The first n words of a code table as keywords, in the table's order.
template <size_t N, size_t M>
constexpr std::array<vz::Keyword, N> keywords_of(const vz::CodeText (&table)[M]) {
    static_assert(N <= M);
    std::array<vz::Keyword, N> words{};
    for (size_t i = 0; i < N; ++i) words[i] = {table[i].text, table[i].code};
    return words;
}

constexpr auto kDebugLevelWords = keywords_of<6>(kDebugLevel);
constexpr auto kCoercionMethodWords = keywords_of<4>(kCoercionMethod);
// "Automatic" is shown but is the controller's own choice, not an input.
constexpr auto kMigrationStorageWords = keywords_of<2>(kMigrationStorage);

// The rate each word sets; each reads back as its word.
constexpr vz::Keyword kBgaRateWords[] = {{"Low", 25}, {"Medium", 50}, {"High", 75}};

uint32_t parse(std::span<const vz::Keyword> words, const char* keyword, uint8_t* out,
               uint32_t refusal) noexcept {
    const vz::Keyword* k = vz::find_keyword(words, keyword);
    if (k == nullptr) return refusal;
    *out = static_cast<uint8_t>(k->value);
    return DECOD_OK;
}

}  // namespace

extern "C" {

const char* decod_getStringControllerDebugLevel(uint8_t code) noexcept {
    return vz::code_text(kDebugLevel, code, kUnknown);
}
const char* decod_getStringCtrlCoercionMethod(uint8_t code) noexcept {
    return vz::code_text(kCoercionMethod, code, kUnknown);
}
const char* decod_getStringMigrationStorage(uint8_t code) noexcept {
    return vz::code_text(kMigrationStorage, code, kUnknown);
}

uint32_t decod_getControllerDebugLevel(const char* keyword, uint8_t* level) noexcept {
    return parse(kDebugLevelWords, keyword, level, DECOD_ERR_INVALID_DEBUG_LEVEL);
}
uint32_t decod_getCtrlCoercionMethod(const char* keyword, uint8_t* method) noexcept {
    return parse(kCoercionMethodWords, keyword, method, DECOD_ERR_INVALID_KEYWORD);
}
uint32_t decod_getMigrationStorage(const char* keyword, uint8_t* storage) noexcept {
    return parse(kMigrationStorageWords, keyword, storage, DECOD_ERR_INVALID_KEYWORD);
}
uint32_t decod_getBgaRate(const char* keyword, uint8_t* rate) noexcept {
    return parse(kBgaRateWords, keyword, rate, DECOD_ERR_INVALID_KEYWORD);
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
