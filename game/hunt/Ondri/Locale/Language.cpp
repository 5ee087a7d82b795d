/*
 * Converts between languages, their numbers and their names through one table. Stored preferences
 * hold the numbers and the localisation document holds the names, so reordering or renaming
 * entries breaks existing data.
 */
#include "game/hunt/Ondri/Locale/Language.h"

#include <array>

namespace hunt {
namespace {

// In member order: the index is the number.
constexpr std::array<std::string_view, 44> kNames{
    "Afrikaans", "Arabic",    "Basque",    "Belarusian", "Bulgarian",     "Catalan",   "Chinese",
    "Czech",     "Danish",    "Dutch",     "English",    "Estonian",      "Faroese",   "Finnish",
    "French",    "German",    "Greek",     "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",  "Korean",    "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian",   "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",      "Turkish",   "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown",
};
// Catches a missing or extra name, but not two swapped ones.
static_assert(kNames.size() == static_cast<size_t>(Language::Unknown) + 1);

}  // namespace

// Unknown is the last entry, 43, and counts as a language; -1 and 44 do not.
bool IsLanguage(int32_t number) { return number >= 0 && static_cast<size_t>(number) < kNames.size(); }

std::string_view LanguageName(Language language) {
    const auto number = static_cast<int32_t>(language);
    return IsLanguage(number) ? kNames[static_cast<size_t>(number)] : std::string_view{};
}

// The match is exact, including case: "English" gives 10, "english" gives none.
std::optional<Language> LanguageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

}  // namespace hunt
