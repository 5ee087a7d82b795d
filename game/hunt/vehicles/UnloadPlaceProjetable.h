#pragma once
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {

class CarTrunkController;

// The unload place's minimap icon, shown only while the trunk holds something.
class UnloadPlaceProjetable : public MapProjectable {
    ENGINE_TYPE(UnloadPlaceProjetable, MapProjectable)
public:
    engine::Ref<CarTrunkController> trunk;

protected:
    void OnEnable() override;
    void OnGUI() override;
};

}  // namespace hunt
