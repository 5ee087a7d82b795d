#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OrderedRefs.h"
#include "engine/ui/RectTransform.h"

namespace hunt {

class MapProjectable;

// The minimap: projects world positions onto the map image through three reference points,
// moves the player's marker (or the map under it), zooms in steps on scaled time, and keeps one
// icon for every registered map object.
class GPSNavigator : public engine::Behaviour {
    ENGINE_TYPE(GPSNavigator, engine::Behaviour)
public:
    enum class MapType : int32_t { STATIC = 0, DYNAMIC = 1 };

    // A place in the world paired with a point on the map image.
    struct GPSPoint {
        engine::Ref<engine::GameObject> pos3dTransform;
        engine::Ref<engine::ui::RectTransform> pos2dTransform;
        static void Describe(engine::FieldTable<GPSPoint>& t) {
            t.Field("pos3dTransform", &GPSPoint::pos3dTransform).Field("pos2dTransform", &GPSPoint::pos2dTransform);
        }
    };

    MapType type = MapType::STATIC;
    engine::Ref<engine::GameObject> target;   // the player
    GPSPoint bottomLeft, bottomRight, topRight;
    engine::Vector3 rotationOffset{0, 0, 0};   // only y is used
    engine::Ref<engine::ui::RectTransform> maskRect;
    engine::Ref<engine::ui::RectTransform> minimapRect;
    engine::Ref<engine::ui::RectTransform> positionRect;
    std::vector<engine::Ref<engine::ui::RectTransform>> legendIcons;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::GameObject> objectTemplate;
    float maxZoomFactor = 10;
    float zoomTime = 0.2f;
    engine::Ref<engine::ui::RectTransform> targetTransform;
    bool calculateOnFixedUpdate = false;

    // The icon of a map object, made on its first registration; a second one gives the same icon.
    // None (logged) when no icon can be made.
    engine::GameObject* ProjectTransform(MapProjectable& projectable);
    // Destroys the icon of a registered object; false for one not registered.
    bool StopTransformProjection(MapProjectable& projectable);
    engine::Vector3 CalculateScreenPosition(const engine::Vector3& world) const;

    void ZoomIn();
    void ZoomOut();
    float ZoomFactor() const { return zoomFactor; }
    void ZoomFactor(float value);   // kept within 1..maxZoomFactor
    float TargetZoom() const { return targetZoom; }
    float LegendZoomFactor() const { return legendZoomFactor; }

    void SetTarget(engine::GameObject* destination);
    engine::Vector3 TargetScreenPosition() const { return targetScreenPosition; }

    void RefreshMap();
    size_t Registered() const { return mapObjects.size(); }
    engine::ui::RectTransform* IconOf(const MapProjectable& projectable) const;

    static void Describe(engine::FieldTable<GPSNavigator>& t) {
        t.Field("type", &GPSNavigator::type).Field("target", &GPSNavigator::target);
        t.Field("bottomLeft", &GPSNavigator::bottomLeft).Field("bottomRight", &GPSNavigator::bottomRight);
        t.Field("topRight", &GPSNavigator::topRight).Field("rotationOffset", &GPSNavigator::rotationOffset);
        t.Field("maskRect", &GPSNavigator::maskRect).Field("minimapRect", &GPSNavigator::minimapRect);
        t.Field("positionRect", &GPSNavigator::positionRect).Field("legendIcons", &GPSNavigator::legendIcons);
        t.Field("container", &GPSNavigator::container).Field("objectTemplate", &GPSNavigator::objectTemplate);
        t.Field("maxZoomFactor", &GPSNavigator::maxZoomFactor).Field("zoomTime", &GPSNavigator::zoomTime);
        t.Field("targetTransform", &GPSNavigator::targetTransform);
        t.Field("calculateOnFixedUpdate", &GPSNavigator::calculateOnFixedUpdate);
        t.Method("ZoomIn", &GPSNavigator::ZoomIn).Method("ZoomOut", &GPSNavigator::ZoomOut);
        t.Method("SetTarget", &GPSNavigator::SetTarget);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnGUI() override;

private:
    float MaxZoom() const;   // never below 1
    void StartZoom();
    engine::Routine Zoom();
    void PlaceIcon(const MapProjectable& projectable, engine::ui::RectTransform& icon,
                   const engine::Vector3& mapPosition) const;

    float zoomFactor = 1;
    float legendZoomFactor = 1;
    engine::Vector3 mapScale{1, 1, 1};
    engine::Vector3 legendScale{1, 1, 1};
    engine::Ref<engine::ui::Canvas> canvas;
    float xDistance3d = 0, xDistance2d = 0, yDistance3d = 0, yDistance2d = 0;
    engine::Vector3 bottomRightPointPosition{0, 0, 0};
    engine::Vector3 targetScreenPosition{0, 0, 0};
    float targetZoom = 1;
    engine::Routine zoom;
    // The registered objects, in the order they came, each with its icon.
    engine::ui::OrderedRefs<MapProjectable, engine::Ref<engine::ui::RectTransform>> mapObjects;
};

}  // namespace hunt
