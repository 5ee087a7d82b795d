/*
 * Chooses and stores the interface language and looks up texts in it. The stored preference is the
 * source of truth: CurrentLanguage reads it again on each call, and the static copy follows it.
 * The parsed document is static too, so it outlives the manager that loaded it. Enabling a manager
 * claims the single instance, makes the first-run choice if needed, then reads its file.
 */
#include "game/hunt/Ondri/Locale/LangManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/os/Device.h"
#include "game/hunt/Ondri/Locale/LangDocumentUtil.h"

namespace Ondri::Locale {
namespace {

constexpr const char kAlreadyLoaded[] = "{}: LangManager already loaded. Destroy object!";
constexpr const char kNoLangFile[] = "{}: LangManager has no langFile; the texts read before stay in use";
constexpr const char kBadStoredLanguage[] = "Stored {} {} is not a language; the default language {} is used";
constexpr const char kNotALanguage[] = "{} is not a language; the default language {} is set instead";

}  // namespace

engine::Ref<LangManager> LangManager::instance;
OnLanguageChanged LangManager::onLanguageChanged{"onLanguageChanged"};
std::shared_ptr<const pugi::xml_document> LangManager::_langDoc;
Language LangManager::_currentLanguage = Language::Unknown;
std::optional<int32_t> LangManager::reportedBadLanguage;

Language LangManager::DefaultLanguage() {
    const hunt::LocalizationSettings* settings = Settings();
    return settings ? settings->defaultLanguage : Language::English;
}

Language LangManager::FirstRunChoice() {
    const Language device = hunt::LanguageFromName(engine::Device::SystemLanguageName()).value_or(Language::Unknown);
    const hunt::LocalizationSettings* settings = Settings();
    // A device language that is unrecognised or not offered falls back to the default, as does a
    // run without settings.
    return settings && settings->Offers(device) ? device : DefaultLanguage();
}

Language LangManager::CurrentLanguage() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(LANGUAGE_PREF)) {
        SetCurrentLanguage(FirstRunChoice());
        return _currentLanguage;
    }
    const Language fallback = DefaultLanguage();
    const int32_t stored = prefs.GetInt(LANGUAGE_PREF, static_cast<int32_t>(fallback));
    if (hunt::IsLanguage(stored)) {
        _currentLanguage = static_cast<Language>(stored);
        reportedBadLanguage.reset();
    } else {
        // A stored 99 is logged at the first read and then stays quiet; a different bad number is
        // logged again, and a good one clears the memory.
        if (reportedBadLanguage != stored)
            engine::Log::Error(fmt::format(kBadStoredLanguage, LANGUAGE_PREF, stored, hunt::LanguageName(fallback)));
        reportedBadLanguage = stored;
        _currentLanguage = fallback;
    }
    return _currentLanguage;
}

// Tells no listener; ChangeLanguage does that on top.
void LangManager::SetCurrentLanguage(Language language) {
    if (!hunt::IsLanguage(static_cast<int32_t>(language))) {
        const Language fallback = DefaultLanguage();
        engine::Log::Error(fmt::format(kNotALanguage, static_cast<int32_t>(language), hunt::LanguageName(fallback)));
        language = fallback;
    }
    _currentLanguage = language;
    engine::Prefs::Current().SetInt(LANGUAGE_PREF, static_cast<int32_t>(language));
}

void LangManager::Reset() { engine::Prefs::Current().DeleteKey(LANGUAGE_PREF); }

void LangManager::ChangeLanguage(Language newLanguage) {
    SetCurrentLanguage(newLanguage);
    onLanguageChanged.Raise(_currentLanguage);
}

void LangManager::InitializeLanguge() {
    // A missing key and a stored -1 both read as -1 here. Any other number, even one that is no
    // language, counts as a choice already made.
    if (engine::Prefs::Current().GetInt(LANGUAGE_PREF, -1) != -1) return;
    ChangeLanguage(FirstRunChoice());
}

std::optional<std::string> LangManager::Get(const std::string& id) { return Get(id, CurrentLanguage()); }

std::optional<std::string> LangManager::Get(const std::string& id, Language language) {
    // Holding the shared pointer keeps this document alive for both lookups, even if another is
    // loaded meanwhile.
    const auto document = LangDoc();
    auto text = LangDocumentUtil::GetValueFrom(document.get(), id, language);
    if (text && !text->empty()) return text;
    return LangDocumentUtil::GetValueFrom(document.get(), id, DefaultLanguage());
}

bool LangManager::LoadLangFile() {
    // Set before anything can fail, so a failed attempt also counts and LangDoc does not retry it.
    langFileRead = true;
    const engine::TextAsset* file = langFile.Get();
    if (!file) {
        engine::Log::Error(fmt::format(kNoLangFile, gameObject().name));
        return false;
    }
    auto document = LangDocumentUtil::LoadFile(file);
    if (!document) return false;   // logged; the document read before stays
    _langDoc = std::move(document);
    return true;
}

std::shared_ptr<const pugi::xml_document> LangManager::LangDoc() {
    // Once per manager: a missing file is reported once, not at every lookup.
    if (!_langDoc && !langFileRead) LoadLangFile();
    return _langDoc;
}

void LangManager::OnEnable() {
    if (duplicate) return;
    LangManager* current = instance.Get();
    if (current && current != this) {
        engine::Log::Warning(fmt::format(kAlreadyLoaded, gameObject().name));
        duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    // Set before the language is announced, so listeners can already reach this manager through
    // Instance.
    instance = this;
    InitializeLanguge();
    LoadLangFile();
}

void LangManager::OnDisable() {
    // A duplicate being destroyed must not clear the manager that is in place.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace Ondri::Locale
