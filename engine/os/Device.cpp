/*
 * Turns a locale text into an English language name. The text is split into a language code and a
 * rest; the code is looked up in a table, except that Chinese is decided from the rest. The system
 * language comes from the environment unless an override is set, and that override is the state
 * the code keeps between calls.
 */
#include "engine/os/Device.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr const char kUnknown[] = "Unknown";

// Built on first use, so code running during static initialisation can already reach it. An empty
// optional means no override.
std::optional<std::string>& Override() {
    static std::optional<std::string> name;
    return name;
}

// ISO 639 codes (two letters, and the old codes some systems still report) to the names the
// game's language list uses.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"no", "Norwegian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese is told apart by its script or, failing that, by its region.
std::string_view ChineseVariant(std::string_view rest) {
    const std::string r = Lower(rest);
    if (r.find("hant") != std::string::npos || r.starts_with("tw") || r.starts_with("hk") || r.starts_with("mo"))
        return "ChineseTraditional";
    // For "zh-Hans-HK" the rest is "hans-hk": the region test above looks only at the start, so
    // the script wins and the result is simplified.
    if (r.find("hans") != std::string::npos || r.starts_with("cn") || r.starts_with("sg"))
        return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

std::string Device::LanguageNameOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag with '-'
    const size_t end = locale.find_first_of("_-.@");
    const std::string code = Lower(locale.substr(0, end));
    // Without the npos check, end + 1 would wrap to 0 and the rest would be the whole locale
    // again.
    const std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
    if (code == "zh") return std::string(ChineseVariant(rest));
    for (const auto& [iso, name] : kLanguages)
        if (iso == code) return std::string(name);
    return kUnknown;
}

std::string Device::SystemLanguageName() {
    if (Override()) return *Override();
    // The first variable that is set and not empty decides, so LC_ALL=C gives "Unknown" even with
    // LANG=de_DE.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageNameOfLocale(value);
    }
    return kUnknown;
}

void Device::SetSystemLanguageForTests(std::optional<std::string> name) { Override() = std::move(name); }

}  // namespace engine
