/*
 * Schedules the object's destruction on enable, taking a negative or NaN lifetime as 0.
 */
#include "game/hunt/helpers/ObjectLifetime.h"

#include "engine/core/GameObject.h"

namespace hunt {

void ObjectLifetime::OnEnable() {
    if (!(LifeTime >= 0)) LifeTime = 0;   // NaN too
    engine::Destroy(&gameObject(), LifeTime);
}

}  // namespace hunt
