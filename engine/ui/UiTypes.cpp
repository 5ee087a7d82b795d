/*
 * Enters the interface types in the type registry, one Add call per type. Selectable comes before
 * Slider and Toggle, which derive from it, and Graphic before Text. A new widget needs its header
 * included and its own Add call here, since nothing in this function finds types by itself.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragTrigger.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

void RegisterUiTypes() {
    TypeRegistry::Add<Sprite>();
    TypeRegistry::Add<RectTransform>();
    TypeRegistry::Add<Canvas>();
    TypeRegistry::Add<CanvasGroup>();
    TypeRegistry::Add<Graphic>();
    TypeRegistry::Add<Image>();
    TypeRegistry::Add<RawImage>();
    TypeRegistry::Add<Text>();
    TypeRegistry::Add<Selectable>();
    TypeRegistry::Add<Button>();
    TypeRegistry::Add<Slider>();
    TypeRegistry::Add<Toggle>();
    TypeRegistry::Add<ToggleGroup>();
    TypeRegistry::Add<ScrollRect>();
    TypeRegistry::Add<Dropdown>();
    TypeRegistry::Add<DragTrigger>();
}

}  // namespace engine::ui
