#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/hunt/Ondri/Locale/Language.h"

namespace Ondri::Locale {

using hunt::Language;

// A text label that shows the text of an id in the interface language and follows changes of it.
class LocalizedText : public engine::ui::Text {
    ENGINE_TYPE(LocalizedText, engine::ui::Text)
public:
    const std::string& TextID() const { return id; }
    // Shows the new id's text at once.
    void SetTextID(std::string value);

    // Shows the id's text in the current, or the given, language. Nothing happens without an id
    // or a live manager; an id with no text leaves the label as it is.
    void ApplyLocalizedText();
    void ApplyLocalizedText(Language language);

    static void Describe(engine::FieldTable<LocalizedText>& t) { t.Field("id", &LocalizedText::id); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::string id;
    bool waitForStart = false;   // no manager was live when enabled: the text waits for the first frame
    engine::Subscription languageChanged;
};

}  // namespace Ondri::Locale
