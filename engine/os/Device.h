#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game may ask of the device it runs on.
class Device {
public:
    // The device's language by its English name ("German", "ChineseSimplified"), read from the
    // locale of the environment (LC_ALL, then LC_MESSAGES, then LANG); "Unknown" when none says.
    static std::string SystemLanguageName();

    // The language name of a POSIX locale such as "de_DE.UTF-8" or "pt-BR"; "Unknown" for "C",
    // "POSIX", an empty text or a language the list does not know.
    static std::string LanguageNameOfLocale(std::string_view locale);

    // Tests pretend to run on a device set to `name`; none goes back to the environment.
    static void SetSystemLanguageForTests(std::optional<std::string> name);
};

}  // namespace engine
