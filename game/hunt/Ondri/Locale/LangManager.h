#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/Ondri/Locale/Language.h"
#include "game/hunt/Ondri/Locale/LocalizationSettings.h"
#include "game/hunt/Ondri/Locale/OnLanguageChanged.h"

namespace Ondri::Locale {

using hunt::Language;

// The interface language and the texts in it. Every scene that shows localised text holds one;
// the document and the language stay loaded from one scene's manager to the next.
class LangManager : public engine::Behaviour {
    ENGINE_TYPE(LangManager, engine::Behaviour)
public:
    static constexpr const char* LANGUAGE_PREF = "interface_language";   // plain key, the number

    engine::Ref<engine::TextAsset> langFile;   // the localisation document

    // The live manager of the scene, or none.
    static LangManager* Instance() { return instance.Get(); }
    static OnLanguageChanged onLanguageChanged;

    static hunt::LocalizationSettings* Settings() { return hunt::LocalizationSettings::GetSettings(); }
    // The settings' default language; English while there are no settings.
    static Language DefaultLanguage();

    // The stored language. On a fresh profile the first read chooses one (the device's language
    // when it is offered, else the default) and stores it. A stored number that is no language
    // reads as the default language and is left in the store.
    static Language CurrentLanguage();
    // Stores the number at once; a value that is no language stores the default instead.
    static void SetCurrentLanguage(Language language);
    // Deletes the stored language, so the next run chooses again.
    static void Reset();

    // Sets the language and tells onLanguageChanged, even when it stays the same.
    void ChangeLanguage(Language newLanguage);
    // The first-run choice: made and told once while no language is stored (a stored -1 counts
    // as none); nothing once one is.
    void InitializeLanguge();

    // The text of `id` in that language; when that is missing or empty the text in the default
    // language; none when that is missing too.
    std::optional<std::string> Get(const std::string& id);
    std::optional<std::string> Get(const std::string& id, Language language);

    // Parses `langFile` as the document every manager shares. A missing or malformed file is
    // logged, the document read before stays in use, and the result is false.
    bool LoadLangFile();
    // The shared document, read from `langFile` first while there is none and this manager has
    // not tried yet.
    std::shared_ptr<const pugi::xml_document> LangDoc();

    static void Describe(engine::FieldTable<LangManager>& t) { t.Field("langFile", &LangManager::langFile); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Language FirstRunChoice();

    static engine::Ref<LangManager> instance;
    static std::shared_ptr<const pugi::xml_document> _langDoc;
    static Language _currentLanguage;
    static std::optional<int32_t> reportedBadLanguage;   // logged once until it changes
    bool duplicate = false;      // found another manager in place: destroyed itself
    bool langFileRead = false;   // LoadLangFile ran
};

}  // namespace Ondri::Locale
