/*
 * Compares the object's height with a water level read once on enabling, and calls the controller
 * only when the side changes.
 */
#include "game/hunt/world/UnderWater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hunt {

void UnderWater::OnEnable() {
    controller = engine::FindObjectOfType<UnderWaterController>();
    if (UnderWaterController* c = controller.Get())
        if (engine::Transform* water = c->waterTransform.Get()) waterLevel = water->position().y;
    isUnderWater = tempUnderwater = transform().position().y < waterLevel;
}

void UnderWater::FixedUpdate() {
    tempUnderwater = transform().position().y < waterLevel;
    UnderWaterController* c = controller.Get();
    // Without a controller the remembered side stays as it was, because the return comes before
    // the update.
    if (tempUnderwater == isUnderWater || !c) return;
    isUnderWater = tempUnderwater;
    c->SetUnderwater(isUnderWater);
}

}  // namespace hunt
