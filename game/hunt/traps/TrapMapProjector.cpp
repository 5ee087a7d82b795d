/*
 * Reads the trap's state on each OnGUI call and samples the colour at 0 when sprung, 1 when armed.
 */
#include "game/hunt/traps/TrapMapProjector.h"

#include "game/hunt/traps/Trap.h"

namespace hunt {

void TrapMapProjector::OnEnable() {
    MapProjectable::OnEnable();
    trapRef = GetComponent<Trap>();
}

void TrapMapProjector::OnGUI() {
    auto* icon = image();
    auto* t = trapRef.Get();
    if (icon && t) icon->color = color.Evaluate(t->IsActivated() ? 0.f : 1.f);
}

}  // namespace hunt
