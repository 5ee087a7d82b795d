#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "game/hunt/Ondri/Locale/LangManager.h"
#include "game/hunt/Ondri/Locale/Language.h"
#include "game/hunt/Ondri/Locale/LocalizedText.h"
#include "tests/support/HuntWorld.h"

namespace test {

// A small localisation document: English is complete, German and Russian are not.
inline constexpr std::string_view kLocaleDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <string id="hello_world"><text lang="English">Hello, world!</text></string>
  <string id="greeting">
    <text lang="English">Hello</text><text lang="German">Hallo</text><text lang="Russian">Привет</text>
  </string>
  <string id="shot"><text lang="English">Shot</text><text lang="German"></text></string>
  <string id="blank"><text lang="English"></text></string>
  <string id="score"><text lang="English">{0} of {1}</text><text lang="German">{0} von {1}</text></string>
</data>)";

// A hunt world with the localisation types, a device language and Lang/Settings of its own
// (English by default; English, German and Russian offered), recording onLanguageChanged.
class LocaleWorld : public HuntWorld {
public:
    struct Options {
        std::string device = "English";
        hunt::Language defaultLanguage = hunt::Language::English;
        std::vector<hunt::Language> languages{hunt::Language::English, hunt::Language::German,
                                              hunt::Language::Russian};
        bool withSettings = true;   // false: no Lang/Settings at all
    };

    LocaleWorld() : LocaleWorld(Options{}) {}
    explicit LocaleWorld(Options options);
    ~LocaleWorld();

    // A text asset holding `text`, kept while the world lives.
    engine::TextAsset& Document(std::string_view text);
    // A live manager reading `document`, on an object of its own.
    Ondri::Locale::LangManager& Manager(std::string_view document = kLocaleDocument, std::string name = "LangManager");
    // A live label showing `placeholder` until it shows the text of `id`.
    Ondri::Locale::LocalizedText& Label(std::string id, std::string placeholder = "...");

    TempResources resources;
    std::vector<hunt::Language> changes;   // every onLanguageChanged, in order

private:
    std::vector<std::unique_ptr<engine::TextAsset>> documents;
    engine::Subscription recording;
};

}  // namespace test
