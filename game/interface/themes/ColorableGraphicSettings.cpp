/*
 * Finds the current colour theme by matching a name saved in the preferences against the
 * catalogue. The name is read again on each call to Current, so SetCurrent takes effect at the
 * next lookup; a graphic that is already enabled keeps its colour until it is enabled again.
 */
#include "game/interface/themes/ColorableGraphicSettings.h"

#include "engine/data/Prefs.h"
#include "game/hunt/catalogues/CommonSettings.h"

namespace hunt {

engine::Ref<ColorableGraphicSettings> ColorableGraphicSettings::mInstance;

void ColorableGraphicSettings::GraphicColorState::Describe(engine::FieldTable<GraphicColorState>& t) {
    t.Field("name", &GraphicColorState::name).Field("preview", &GraphicColorState::preview);
    t.Field("previewColor", &GraphicColorState::previewColor).Field("textColors", &GraphicColorState::textColors);
    t.Field("buttonColors", &GraphicColorState::buttonColors);
}

ColorableGraphicSettings* ColorableGraphicSettings::Instance() {
    return CommonSettings::LoadCatalogue(mInstance, FILE_NAME);
}

// Null when the catalogue is missing or has no themes. The result points into the catalogue's own
// list, so it must not outlive it.
const ColorableGraphicSettings::GraphicColorState* ColorableGraphicSettings::Current() {
    ColorableGraphicSettings* settings = Instance();
    if (!settings || settings->colorStates.empty()) return nullptr;
    const std::string saved = engine::Prefs::Current().GetString(USER_COLOR, "");
    for (auto& theme : settings->colorStates)
        if (!saved.empty() && theme.name == saved) return &theme;
    // With no saved name, or one that matches no theme, the first theme is the default.
    return &settings->colorStates.front();
}

void ColorableGraphicSettings::SetCurrent(const GraphicColorState& theme) {
    engine::Prefs::Current().SetString(USER_COLOR, theme.name);
}

std::string_view ColorableGraphicSettings::TypeName(GraphicType type) {
    switch (type) {
        case GraphicType::Text: return "Text";
        case GraphicType::Button: return "Button";
    }
    // Reached only by a value outside the named types, which gets an empty name.
    return {};
}

}  // namespace hunt
