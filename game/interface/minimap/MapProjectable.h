#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace hunt {

class GPSNavigator;

// The base of everything shown as an icon on the minimap while it is enabled.
class MapProjectable : public engine::Behaviour {
    ENGINE_TYPE(MapProjectable, engine::Behaviour)
public:
    // A map of its own instead of the scene's.
    struct CustomNavigator {
        bool useCustomMap = false;
        engine::Ref<GPSNavigator> map;
        static void Describe(engine::FieldTable<CustomNavigator>& t);
    };

    CustomNavigator customMap;
    engine::ui::Gradient color;
    engine::Ref<engine::ui::Sprite> icon;
    bool holdInMap = false;   // keep the icon on the mask's rim when the object is outside it
    float scale = 1;

    engine::ui::Image* image() const { return iconImage.Get(); }   // while registered
    engine::Ref<engine::GameObject> selfTransform;

    // The custom map when it is used, else the scene's first enabled one; none when there is none.
    GPSNavigator* Map() const;
    // Registers with `map` (its icon shows); the scene's map calls it for objects enabled before it.
    void ProjectOn(GPSNavigator& map);

    static void Describe(engine::FieldTable<MapProjectable>& t) {
        t.Field("customMap", &MapProjectable::customMap).Field("color", &MapProjectable::color);
        t.Field("icon", &MapProjectable::icon).Field("holdInMap", &MapProjectable::holdInMap);
        t.Field("scale", &MapProjectable::scale);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::ui::Image> iconImage;

private:
    engine::Ref<GPSNavigator> projectedOn;   // the map holding its icon
};

}  // namespace hunt
