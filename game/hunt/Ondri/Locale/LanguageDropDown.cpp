/*
 * Ties a drop-down on the same object to the interface language. Entries match the settings'
 * languages by position, so both lists must keep the same order: with English, German and Czech
 * offered, German shows entry 1 and picking entry 2 sets Czech. Enabling shows the current
 * language and starts listening; disabling stops it.
 */
#include "game/hunt/Ondri/Locale/LanguageDropDown.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace hunt {
namespace {

using Ondri::Locale::LangManager;

constexpr const char kOptionsMismatch[] =
    "LanguageDropDown on {}: the list has {} options for {} languages; entries may show the wrong language";
constexpr const char kNoDropdown[] = "{}: LanguageDropDown has no drop-down on its object";
constexpr const char kNotListed[] = "{}: entry {} is not one of the {} languages offered; the default language is set";

}  // namespace

void LanguageDropDown::OnEnable() {
    dropdown = GetComponent<engine::ui::Dropdown>();
    engine::ui::Dropdown* list = dropdown.Get();
    if (!list) {
        engine::Log::Error(fmt::format(kNoDropdown, gameObject().name));
        return;
    }
    int index = 0;   // the first entry while the current language is not offered
    if (const LocalizationSettings* settings = LangManager::Settings()) {
        const auto& languages = settings->languages;
        // On a fresh profile, CurrentLanguage also chooses and stores the first language.
        auto it = std::find(languages.begin(), languages.end(), LangManager::CurrentLanguage());
        if (it != languages.end()) index = static_cast<int>(it - languages.begin());
        if (list->options.size() != languages.size())
            engine::Log::Warning(fmt::format(kOptionsMismatch, gameObject().name, list->options.size(), languages.size()));
    }
    // Showing the choice already made is not a choice: nobody is told.
    list->SetValueWithoutNotify(index);
    // The listener's number is kept because OnDisable needs it to remove this listener, which
    // captures the component.
    listener = list->onValueChanged.AddListener([this](int i) { OnValueChanged(i); });
}

void LanguageDropDown::OnDisable() {
    if (engine::ui::Dropdown* list = dropdown.Get()) list->onValueChanged.RemoveListener(listener);
    listener = 0;
}

void LanguageDropDown::OnValueChanged(int index) {
    LangManager* manager = langManager.Get();
    // Without a manager the pick is ignored and nothing is stored.
    if (!manager) return;
    const LocalizationSettings* settings = LangManager::Settings();
    // No settings count as zero languages, so the check below rejects every index and settings is
    // not dereferenced when null.
    const size_t count = settings ? settings->languages.size() : 0;
    if (index < 0 || static_cast<size_t>(index) >= count) {
        engine::Log::Error(fmt::format(kNotListed, gameObject().name, index, count));
        manager->ChangeLanguage(LangManager::DefaultLanguage());
        return;
    }
    manager->ChangeLanguage(settings->languages[static_cast<size_t>(index)]);
}

}  // namespace hunt
