/*
 * Keeps a label in step with its id and the interface language. A new id, enabling and the
 * language event all end in ApplyLocalizedText(Language), which asks the manager for the text. No
 * event arrives while the label is disabled, so enabling it looks the text up afresh.
 */
#include "game/hunt/Ondri/Locale/LocalizedText.h"

#include <utility>

#include "game/hunt/Ondri/Locale/LangManager.h"

namespace Ondri::Locale {

void LocalizedText::SetTextID(std::string value) {
    id = std::move(value);
    ApplyLocalizedText();
}

void LocalizedText::ApplyLocalizedText() {
    // Reading the language may make the first-run choice: not for a label that shows nothing yet.
    if (id.empty() || !LangManager::Instance()) return;
    ApplyLocalizedText(LangManager::CurrentLanguage());
}

void LocalizedText::ApplyLocalizedText(Language language) {
    LangManager* manager = LangManager::Instance();
    if (id.empty() || !manager) return;
    if (auto localized = manager->Get(id, language)) text = std::move(*localized);
}

void LocalizedText::OnEnable() {
    Text::OnEnable();
    languageChanged = LangManager::onLanguageChanged.Subscribe([this](Language l) { ApplyLocalizedText(l); });
    if (LangManager::Instance())
        ApplyLocalizedText();
    else
        waitForStart = true;
}

void LocalizedText::Start() {
    Text::Start();
    // Enabling has already applied the text if a manager was live, so it is not looked up twice.
    if (!waitForStart) return;
    ApplyLocalizedText();
    waitForStart = false;
}

void LocalizedText::OnDisable() {
    languageChanged.Reset();
    Text::OnDisable();
}

}  // namespace Ondri::Locale
