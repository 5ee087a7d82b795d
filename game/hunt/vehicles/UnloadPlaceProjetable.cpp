/*
 * Looks up the trunk once on enabling, then sets the icon's visibility on each GUI pass; no trunk
 * counts as an empty one.
 */
#include "game/hunt/vehicles/UnloadPlaceProjetable.h"

#include "engine/core/Runtime.h"
#include "game/hunt/vehicles/CarTrunkController.h"

namespace hunt {

void UnloadPlaceProjetable::OnEnable() {
    MapProjectable::OnEnable();
    trunk = engine::FindObjectOfType<CarTrunkController>();
}

void UnloadPlaceProjetable::OnGUI() {
    auto* icon = image();
    if (!icon) return;
    auto* t = trunk.Get();
    icon->SetEnabled(t && t->TotalWeight() > 0);
}

}  // namespace hunt
