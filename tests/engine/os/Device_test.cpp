/*
 * Checks how a locale string becomes a language name, and which source decides the system
 * language: a test override first, then LC_ALL, then LANG. The environment is changed through
 * scoped objects that put it back.
 */
#include "engine/os/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::Device;

// Letter case, the separator and an encoding suffix make no difference. Chinese also depends on
// region or script: TW and Hant give the traditional form, and a bare zh stays general.
TEST(Device, TellsTheLanguageOfALocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},         {"en_GB", "English"},          {"EN_us", "English"},
        {"ru_RU.UTF-8", "Russian"},        {"pt-BR", "Portuguese"},       {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},  {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},   {"zh-Hant-HK", "ChineseTraditional"}, {"zh", "Chinese"},
        {"C", "Unknown"},                  {"C.UTF-8", "Unknown"},        {"POSIX", "Unknown"},
        {"", "Unknown"},                   {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(Device::LanguageNameOfLocale(locale), name) << locale;
}

// Restores a variable of the environment as it was.
class ScopedEnv {
public:
    // A null value unsets the variable. An empty previous means it was not set, which differs from
    // set to an empty string.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Just the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

TEST(Device, ReadsTheEnvironmentUnlessATestSaysOtherwise) {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Device::SystemLanguageName(), "German");
    {
        ScopedEnv over("LC_ALL", "ru_RU.UTF-8");
        EXPECT_EQ(Device::SystemLanguageName(), "Russian");
    }
    Device::SetSystemLanguageForTests("French");
    EXPECT_EQ(Device::SystemLanguageName(), "French");
    Device::SetSystemLanguageForTests(std::nullopt);
    EXPECT_EQ(Device::SystemLanguageName(), "German");
    // Destroyed before lang, so LANG goes back to the German value first and then to what it was
    // before the test.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(Device::SystemLanguageName(), "Unknown");
}

}  // namespace
