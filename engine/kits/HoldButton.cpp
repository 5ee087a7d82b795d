/*
 * Tracks a press in one flag, set only while active but cleared unconditionally.
 */
#include "engine/kits/HoldButton.h"

namespace engine::kits {

void HoldButton::OnPointerDown(ui::PointerEventData&) {
    if (isActiveAndEnabled()) isPressed = true;
}

void HoldButton::OnPointerUp(ui::PointerEventData&) { isPressed = false; }

}  // namespace engine::kits
