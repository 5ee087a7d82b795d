/*
 * Follows one finger by its id from the touch that began inside the area, comparing its position
 * with the one kept from the previous Update. Leaving the area does not end the drag.
 */
#include "engine/kits/TouchArea.h"

#include "engine/input/Input.h"

namespace engine::kits {

bool TouchArea::Contains(const Vector2& p) const {
    return p.x >= areaMin.x && p.y >= areaMin.y && p.x <= areaMin.x + areaSize.x && p.y <= areaMin.y + areaSize.y;
}

void TouchArea::OnDisable() {
    finger = -1;
    drag = {0, 0};
}

void TouchArea::Update() {
    drag = {0, 0};
    const int count = Input::touchCount();
    bool seen = false;
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        // The grabbing frame only stores the position, so `drag` stays zero until the next one.
        if (finger < 0 && t.phase == TouchPhase::Began && Contains(t.position)) {
            finger = t.fingerId;
            last = t.position;
            seen = true;
            break;
        }
        if (t.fingerId != finger) continue;
        seen = true;
        // The lifting frame reports no movement either, because `drag` was zeroed at the top.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            finger = -1;
        } else {
            drag = t.position - last;
            last = t.position;
        }
        break;
    }
    if (!seen) finger = -1;   // the finger went away without an end
}

}  // namespace engine::kits
