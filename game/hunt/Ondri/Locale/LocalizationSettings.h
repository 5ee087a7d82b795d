#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/Ondri/Locale/Language.h"

namespace hunt {

// The languages the game offers, Lang/Settings.
class LocalizationSettings : public engine::Asset {
    ENGINE_TYPE(LocalizationSettings, engine::Asset)
public:
    static constexpr const char* SETTINGS_FILENAME = "Lang/Settings";

    // Loaded on first use and kept while it lives; none (logged) while the resource is missing.
    static LocalizationSettings* GetSettings();

    Language defaultLanguage = Language::English;   // the language of last resort
    std::vector<Language> languages;                // in the order of the language drop-down

    bool Offers(Language language) const;

    static void Describe(engine::FieldTable<LocalizationSettings>& t) {
        t.Field("defaultLanguage", &LocalizationSettings::defaultLanguage);
        t.Field("languages", &LocalizationSettings::languages);
    }

private:
    static engine::Ref<LocalizationSettings> settings;
};

}  // namespace hunt
