/*
 * Takes hits off health until it reaches zero, then schedules removal once, since later hits
 * return early and no longer count in `taken`.
 */
#include "engine/kits/CreatureControl.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::kits {

void CreatureControl::ApplyDamage(float damage) {
    if (dead() || !std::isfinite(damage) || damage <= 0) return;
    taken += damage;
    health -= damage;
    if (dead()) Destroy(&gameObject(), removeDelay);
}

}  // namespace engine::kits
