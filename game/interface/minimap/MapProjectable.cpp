#include "game/interface/minimap/MapProjectable.h"

#include "engine/core/Runtime.h"
#include "game/interface/minimap/GPSNavigator.h"

namespace hunt {

void MapProjectable::CustomNavigator::Describe(engine::FieldTable<CustomNavigator>& t) {
    t.Field("useCustomMap", &CustomNavigator::useCustomMap).Field("map", &CustomNavigator::map);
}

GPSNavigator* MapProjectable::Map() const {
    if (customMap.useCustomMap) return customMap.map.Get();
    return engine::FindObjectOfType<GPSNavigator>();
}

void MapProjectable::OnEnable() {
    selfTransform = &gameObject();
    GPSNavigator* map = Map();
    if (!map) return;
    engine::GameObject* made = map->ProjectTransform(*this);
    if (!made) return;
    auto* img = made->GetComponent<engine::ui::Image>();
    if (!img) img = &made->AddComponent<engine::ui::Image>();
    iconImage = img;
    made->transform().localScale({scale, scale, scale});
    img->color = color.Evaluate(1);
    img->sprite = icon;
}

void MapProjectable::OnDisable() {
    if (GPSNavigator* map = Map()) map->StopTransformProjection(*this);
    iconImage = nullptr;
}

}  // namespace hunt
