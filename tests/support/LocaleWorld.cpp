/*
 * Sets the device language and the optional settings before a manager can exist, then builds
 * managers and labels that are switched on only once their fields are filled.
 */
#include "tests/support/LocaleWorld.h"

#include <nlohmann/json.hpp>

#include "engine/os/Device.h"
#include "game/hunt/Ondri/RegisterOndri.h"

namespace test {

LocaleWorld::LocaleWorld(Options options) {
    Ondri::RegisterTypes();
    engine::Device::SetSystemLanguageForTests(options.device);
    nlohmann::json languages = nlohmann::json::array();
    for (auto l : options.languages) languages.push_back(static_cast<int>(l));
    const nlohmann::json settings = {
        {"type", "LocalizationSettings"},
        {"fields", {{"defaultLanguage", static_cast<int>(options.defaultLanguage)}, {"languages", languages}}},
    };
    // The base constructor resets the resource root, and the resources member then points it at
    // its own empty folder. Skipping this write therefore leaves no settings to load.
    if (options.withSettings) resources.Write("Lang/Settings", settings.dump());
    recording = Ondri::Locale::LangManager::onLanguageChanged.Subscribe([this](hunt::Language l) { changes.push_back(l); });
}

// The device override is static and would otherwise carry over into the next test.
LocaleWorld::~LocaleWorld() { engine::Device::SetSystemLanguageForTests(std::nullopt); }

engine::TextAsset& LocaleWorld::Document(std::string_view text) {
    // Held by pointer, so the asset keeps its address when the vector grows and a manager's
    // langFile stays valid.
    auto asset = std::make_unique<engine::TextAsset>();
    asset->name = "Strings";
    asset->path = "Lang/Strings";
    asset->text = std::string(text);
    documents.push_back(std::move(asset));
    return *documents.back();
}

Ondri::Locale::LangManager& LocaleWorld::Manager(std::string_view document, std::string name) {
    auto& go = Inactive(std::move(name));
    auto& manager = go.AddComponent<Ondri::Locale::LangManager>();
    manager.langFile = &Document(document);
    go.SetActive(true);
    return manager;
}

Ondri::Locale::LocalizedText& LocaleWorld::Label(std::string id, std::string placeholder) {
    auto& go = Inactive("Label " + id);
    auto& label = go.AddComponent<Ondri::Locale::LocalizedText>();
    label.text = std::move(placeholder);
    label.SetTextID(std::move(id));
    go.SetActive(true);
    return label;
}

}  // namespace test
