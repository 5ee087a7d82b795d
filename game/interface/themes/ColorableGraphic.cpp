/*
 * Looks up a colour by type and index in the current theme and writes it to the graphic on the
 * same object. Without a theme or a graphic it does nothing and logs nothing.
 */
#include "game/interface/themes/ColorableGraphic.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Graphic.h"

namespace hunt {
namespace {
// Filled with the object's name, the type's name and the style, in that order.
constexpr const char* kCannotResolve = "{0} : Cannot resolve {1} color number {2}";
}

void ColorableGraphic::OnEnable() {
    const auto* theme = ColorableGraphicSettings::Current();
    auto* graphic = GetComponent<engine::ui::Graphic>();
    if (!theme || !graphic) return;
    const std::vector<engine::Color>* colors = nullptr;
    if (graphicType == GraphicType::Text) colors = &theme->textColors;
    if (graphicType == GraphicType::Button) colors = &theme->buttonColors;
    if (!colors) return;
    // With three colours, styles 0 to 2 are valid; any other leaves the graphic's colour alone and
    // logs an error.
    if (style >= 0 && static_cast<size_t>(style) < colors->size()) {
        graphic->color = (*colors)[static_cast<size_t>(style)];
        return;
    }
    engine::Log::Error(engine::FormatText(
        kCannotResolve, {gameObject().name, std::string(ColorableGraphicSettings::TypeName(graphicType)), style}));
}

}  // namespace hunt
