/*
 * Looks up the car's VehicleEnterExit on enabling and polls it on each GUI pass; without an icon
 * or that component nothing changes.
 */
#include "game/interface/minimap/CarMapProjector.h"

namespace hunt {

void CarMapProjector::OnEnable() {
    MapProjectable::OnEnable();
    enter = GetComponent<engine::kits::VehicleEnterExit>();
}

void CarMapProjector::OnDisable() {
    MapProjectable::OnDisable();
    enter = nullptr;
}

void CarMapProjector::OnGUI() {
    auto* icon = image();
    auto* kit = enter.Get();
    if (icon && kit) icon->SetEnabled(!kit->IsPlayerIn());
}

}  // namespace hunt
