/*
 * Turns touches into a knob position and a unit direction once per frame. Pressed carries the hold
 * between frames: while it is false the loop looks for a touch inside the pad, and while it is
 * true the touches move the knob. Losing the hold puts the knob back at the pad's centre.
 */
#include "game/interface/widgets/VirtualJoistick.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"

namespace hunt {

void VirtualJoistick::ShowPad(bool visible) {
    if (auto* pad = joistick.Get()) pad->gameObject().SetActive(visible);
    if (auto* knob = thumb.Get()) knob->gameObject().SetActive(visible);
}

void VirtualJoistick::OnEnable() {
    canvas = GetComponentInParent<engine::ui::Canvas>();
    ShowPad(true);
}

void VirtualJoistick::OnDisable() { ShowPad(false); }

void VirtualJoistick::Update() {
    engine::ui::RectTransform* pad = joistick.Get();
    if (!pad) return;
    engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const engine::Camera* cam = root ? root->EventCamera() : nullptr;
    const engine::ui::Rect area = pad->rect();
    const int touchCount = engine::Input::touchCount();

    isPointDown = false;
    clotherPointDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < touchCount; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, touch.position, cam, joistickPos))
            continue;
        // While held, the pad's area is not tested, so a finger may slide off it without letting
        // go.
        if (Pressed) {
            distance = glm::length(localJoistickPos - joistickPos);
            if (distance < clotherPointDistance) {
                clotherPointDistance = distance;
                localJoistickPos = joistickPos;
            }
        } else if (area.Contains(joistickPos)) {
            isPointDown = true;
            localJoistickPos = joistickPos;
            break;
        } else {
            isPointDown = false;
        }
    }

    if (Pressed) {
        const float scale = root ? root->ScaleFactor() : 1.f;
        // The hold ends with the last touch or with a jump of scale times width or more in one
        // frame: 200 at scale 1 and width 200.
        Pressed = touchCount > 0 && glm::length(localJoistickPos - lastJoistickPos) < scale * area.width;
        // Taken before the limit below, so the next jump is measured from the finger and not from
        // the knob.
        lastJoistickPos = localJoistickPos;
        const float radius = area.width * 0.5f;
        const float length = glm::length(localJoistickPos);
        // Pulls the knob back to the circle: with radius 100, (0, 160) is scaled by 100 / 160 to
        // (0, 100).
        if (length > radius && length > 0) localJoistickPos *= radius / length;
    } else {
        Pressed = isPointDown;
    }
    if (!Pressed) localJoistickPos = lastJoistickPos = area.center();

    if (auto* knob = thumb.Get()) knob->transform().localPosition({localJoistickPos.x, localJoistickPos.y, 0});
    const float length = glm::length(localJoistickPos);
    // (30, 40) has length 50 and gives (0.6, 0.8). Near the origin the direction is zero, which
    // avoids dividing by nothing.
    const engine::Vector2 u = length > 1e-5f ? localJoistickPos / length : engine::Vector2{0, 0};
    onPositionUpdate.Invoke({u.x, u.y, 0});
}

}  // namespace hunt
