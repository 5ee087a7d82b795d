#pragma once
#include "engine/kits/VehicleEnterExit.h"
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {

// The car's minimap icon, hidden while the player sits in the car (the player's marker is there).
class CarMapProjector : public MapProjectable {
    ENGINE_TYPE(CarMapProjector, MapProjectable)
public:
    engine::kits::VehicleEnterExit* enterCar() const { return enter.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    engine::Ref<engine::kits::VehicleEnterExit> enter;
};

}  // namespace hunt
