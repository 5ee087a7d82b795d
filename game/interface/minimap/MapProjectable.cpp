#include "game/interface/minimap/MapProjectable.h"

#include "engine/core/Runtime.h"
#include "game/interface/common/HostRegistry.h"
#include "game/interface/minimap/GPSNavigator.h"

namespace hunt {

void MapProjectable::CustomNavigator::Describe(engine::FieldTable<CustomNavigator>& t) {
    t.Field("useCustomMap", &CustomNavigator::useCustomMap).Field("map", &CustomNavigator::map);
}

GPSNavigator* MapProjectable::Map() const {
    if (customMap.useCustomMap) return customMap.map.Get();
    return HostRegistry<GPSNavigator, MapProjectable>::First();
}

void MapProjectable::OnEnable() {
    selfTransform = &gameObject();
    if (GPSNavigator* map = Map()) {
        ProjectOn(*map);
        return;
    }
    // The scene's map may be enabled after this object: it takes it on then.
    if (!customMap.useCustomMap) HostRegistry<GPSNavigator, MapProjectable>::Wait(*this);
}

void MapProjectable::ProjectOn(GPSNavigator& map) {
    engine::GameObject* made = map.ProjectTransform(*this);
    if (!made) return;
    projectedOn = &map;
    auto* img = made->GetComponent<engine::ui::Image>();
    if (!img) img = &made->AddComponent<engine::ui::Image>();
    iconImage = img;
    made->transform().localScale({scale, scale, scale});
    img->color = color.Evaluate(1);
    img->sprite = icon;
}

void MapProjectable::OnDisable() {
    HostRegistry<GPSNavigator, MapProjectable>::StopWaiting(*this);
    // The map it registered with, even when that one is switched off now.
    if (GPSNavigator* map = projectedOn.Get()) map->StopTransformProjection(*this);
    projectedOn = nullptr;
    iconImage = nullptr;
}

}  // namespace hunt
