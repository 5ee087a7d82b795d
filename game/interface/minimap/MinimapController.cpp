/*
 * Takes the target's world position on each GUI pass, scales it onto the map and moves either the
 * marker or the map there, then turns the marker to the target's heading and hands the same point
 * to the path graphic.
 */
#include "game/interface/minimap/MinimapController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace hunt {

void MinimapController::Start() {
    if (auto* map = minimapRect.Get())
        if (auto* image = map->GetComponent<engine::ui::Image>()) image->preserveAspect = true;
}

void MinimapController::OnGUI() {
    engine::GameObject* player = target.Get();
    engine::ui::RectTransform* map = minimapRect.Get();
    if (!player || !map) return;
    const engine::Vector3 s = positionOffset + scaleFactor * player->transform().position();
    // World x and z become the map's x and y, and height goes to depth. With the default scale and
    // no offset, a target at (100, 5, 200) lands at (26.1, 52.2, 1.305).
    const engine::Vector3 at{s.x, s.z, s.y};
    auto* marker = positionRect.Get();
    if (mapType == MapType::STATIC_MAP && marker) marker->transform().localPosition(at);
    if (mapType == MapType::DYNAMIC_MAP) map->transform().localPosition(at);
    if (marker)
        marker->transform().localEulerAngles({0, 0, -(player->transform().eulerAngles().y + rotationOffset.y)});
    if (drawPath)
        if (auto* path = pathGraphic.Get()) path->pathPoint = at;
}

}  // namespace hunt
