/*
 * Declares the settings that place a target on a drawn map. Scale and offset turn its world
 * position into map units, the map type picks what moves, and the path graphic gets the same point
 * when path drawing is on.
 */
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/minimap/MinimapPathGraphic.h"

namespace hunt {

// The older minimap: world positions scaled by a constant onto the map.
class MinimapController : public engine::Behaviour {
    ENGINE_TYPE(MinimapController, engine::Behaviour)
public:
    // STATIC_MAP moves the marker over a map that stays put. DYNAMIC_MAP moves the map's rectangle
    // instead, and the marker only turns.
    enum class MapType : int32_t { STATIC_MAP = 0, DYNAMIC_MAP = 1 };

    engine::Ref<engine::GameObject> target;
    MapType mapType = MapType::STATIC_MAP;
    engine::Ref<engine::ui::RectTransform> minimapRect;
    engine::Ref<engine::ui::RectTransform> positionRect;
    // Only y is read: it is added to the target's yaw before the sign is flipped.
    engine::Vector3 rotationOffset{0, 0, 0};
    // Added after scaling, so it is in map units, with z as the map's vertical.
    engine::Vector3 positionOffset{0, 0, 0};
    float scaleFactor = 0.261f;
    bool drawPath = false;
    engine::Ref<MinimapPathGraphic> pathGraphic;

    static void Describe(engine::FieldTable<MinimapController>& t) {
        t.Field("target", &MinimapController::target).Field("mapType", &MinimapController::mapType);
        t.Field("minimapRect", &MinimapController::minimapRect).Field("positionRect", &MinimapController::positionRect);
        t.Field("rotationOffset", &MinimapController::rotationOffset);
        t.Field("positionOffset", &MinimapController::positionOffset);
        t.Field("scaleFactor", &MinimapController::scaleFactor).Field("drawPath", &MinimapController::drawPath);
        t.Field("pathGraphic", &MinimapController::pathGraphic);
    }

protected:
    void Start() override;
    void OnGUI() override;
};

}  // namespace hunt
