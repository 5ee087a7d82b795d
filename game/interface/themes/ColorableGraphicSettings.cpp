/*
 * Resolves which colour theme applies now and records the player's choice. The choice is saved as
 * a theme name in the preferences, while the current theme is held in static state as an owner
 * asset and an index into its colorStates. Current() reconciles the two on each call: a saved name
 * that matches wins, and otherwise the index serves. SetCurrent() writes both.
 */
#include "game/interface/themes/ColorableGraphicSettings.h"

#include "engine/data/Prefs.h"
#include "game/hunt/catalogues/CommonSettings.h"

namespace hunt {

engine::Ref<ColorableGraphicSettings> ColorableGraphicSettings::mInstance;
engine::Ref<ColorableGraphicSettings> ColorableGraphicSettings::mCurrentOwner;
size_t ColorableGraphicSettings::mCurrentIndex = 0;

void ColorableGraphicSettings::GraphicColorState::Describe(engine::FieldTable<GraphicColorState>& t) {
    t.Field("name", &GraphicColorState::name).Field("preview", &GraphicColorState::preview);
    t.Field("previewColor", &GraphicColorState::previewColor).Field("textColors", &GraphicColorState::textColors);
    t.Field("buttonColors", &GraphicColorState::buttonColors);
}

ColorableGraphicSettings* ColorableGraphicSettings::Instance() {
    return CommonSettings::LoadCatalogue(mInstance, FILE_NAME);
}

// The result points into colorStates, so it is good only while that asset stays loaded and its
// list unchanged; ask again rather than keep it.
const ColorableGraphicSettings::GraphicColorState* ColorableGraphicSettings::Current() {
    ColorableGraphicSettings* settings = Instance();
    if (!settings || settings->colorStates.empty()) return nullptr;
    auto& themes = settings->colorStates;
    // The current theme lives in the loaded asset; a reloaded one starts without.
    if (mCurrentOwner.Get() != settings || mCurrentIndex >= themes.size()) mCurrentOwner = nullptr;
    const std::string saved = engine::Prefs::Current().GetString(USER_COLOR, "");
    // themes.size() stands for not found. With three themes, no saved name gives 0, the second
    // theme's name gives 1 and an unknown name leaves 3; of two equal names the first wins.
    size_t found = themes.size();
    if (saved.empty()) found = 0;
    for (size_t i = 0; found == themes.size() && i < themes.size(); ++i)
        if (themes[i].name == saved) found = i;
    if (found < themes.size()) {
        mCurrentOwner = settings;
        mCurrentIndex = found;
    } else if (!mCurrentOwner) {
        // A saved name that matches no theme keeps the current one; the first serves only when
        // none has been current yet.
        mCurrentOwner = settings;
        mCurrentIndex = 0;
    }
    return &themes[mCurrentIndex];
}

void ColorableGraphicSettings::SetCurrent(const GraphicColorState& theme) {
    engine::Prefs::Current().SetString(USER_COLOR, theme.name);
    if (ColorableGraphicSettings* settings = Instance())
        for (size_t i = 0; i < settings->colorStates.size(); ++i)
            if (&settings->colorStates[i] == &theme) {
                mCurrentOwner = settings;
                mCurrentIndex = i;
            }
}

std::string_view ColorableGraphicSettings::TypeName(GraphicType type) {
    switch (type) {
        case GraphicType::Text: return "Text";
        case GraphicType::Button: return "Button";
    }
    return {};
}

}  // namespace hunt
