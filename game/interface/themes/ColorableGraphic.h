#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/interface/themes/ColorableGraphicSettings.h"

namespace hunt {

// Takes its graphic's colour from the current theme each time it is enabled.
class ColorableGraphic : public engine::Behaviour {
    ENGINE_TYPE(ColorableGraphic, engine::Behaviour)
public:
    using GraphicType = ColorableGraphicSettings::GraphicType;

    GraphicType graphicType = GraphicType::Text;
    int style = 0;   // index into the theme's colours of that type
    bool useCustomColor = false;
    engine::Color color{1, 1, 1, 1};

    static void Describe(engine::FieldTable<ColorableGraphic>& t) {
        t.Field("graphicType", &ColorableGraphic::graphicType).Field("style", &ColorableGraphic::style);
        t.Field("useCustomColor", &ColorableGraphic::useCustomColor).Field("color", &ColorableGraphic::color);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
