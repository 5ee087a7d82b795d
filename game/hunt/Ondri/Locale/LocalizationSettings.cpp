/*
 * Loads the language settings on demand and shares them through one static reference. The default
 * language is checked after each load, so later calls return the object without checking it again.
 */
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace hunt {
namespace {

constexpr const char kBadDefault[] = "{}: defaultLanguage {} is not a language; English is used";

}  // namespace

engine::Ref<LocalizationSettings> LocalizationSettings::settings;

LocalizationSettings* LocalizationSettings::GetSettings() {
    if (LocalizationSettings* loaded = settings.Get()) return loaded;
    settings = engine::Resources::Load<LocalizationSettings>(SETTINGS_FILENAME);
    // A failed load leaves the reference empty, so the next call tries again.
    LocalizationSettings* loaded = settings.Get();
    // Every lookup falls back to this language, so it has to be one the document can name.
    if (loaded && !IsLanguage(static_cast<int32_t>(loaded->defaultLanguage))) {
        engine::Log::Error(fmt::format(kBadDefault, SETTINGS_FILENAME, static_cast<int32_t>(loaded->defaultLanguage)));
        loaded->defaultLanguage = Language::English;
    }
    return loaded;
}

// The default language counts as offered only if the list holds it too.
bool LocalizationSettings::Offers(Language language) const {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace hunt
