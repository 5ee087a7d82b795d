#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Sprite.h"

namespace hunt {

// The interface's colour themes, Zavurav/ColorableSettings, and the player's choice of one.
class ColorableGraphicSettings : public engine::Asset {
    ENGINE_TYPE(ColorableGraphicSettings, engine::Asset)
public:
    static constexpr const char* FILE_NAME = "ColorableSettings";
    static constexpr const char* USER_COLOR = "user_color";   // the theme's name

    enum class GraphicType : int32_t { Text = 0, Button = 1 };

    // One theme: colours for texts and for buttons, by style number.
    struct GraphicColorState {
        std::string name;
        engine::Ref<engine::ui::Sprite> preview;
        engine::Color previewColor{1, 1, 1, 1};
        std::vector<engine::Color> textColors{{1, 1, 1, 1}};
        std::vector<engine::Color> buttonColors{{0.5f, 0.5f, 0.5f, 1}};

        static void Describe(engine::FieldTable<GraphicColorState>& t);
    };

    std::vector<GraphicColorState> colorStates;

    // Loaded on first use and again once the cached one is gone; none (logged) when missing.
    static ColorableGraphicSettings* Instance();
    // The saved theme: the first when none is saved; a saved name that matches none keeps the
    // current theme (the first when none is current yet). None without settings or themes.
    static const GraphicColorState* Current();
    // Saves the theme's name and makes it current.
    static void SetCurrent(const GraphicColorState& theme);

    static std::string_view TypeName(GraphicType type);   // "Text", "Button"; empty for others

    static void Describe(engine::FieldTable<ColorableGraphicSettings>& t) {
        t.Field("colorStates", &ColorableGraphicSettings::colorStates);
    }

private:
    static engine::Ref<ColorableGraphicSettings> mInstance;
    // mCurrent, the current theme: its place in the asset that holds it.
    static engine::Ref<ColorableGraphicSettings> mCurrentOwner;
    static size_t mCurrentIndex;
};

}  // namespace hunt
