#pragma once
#include "engine/core/Behaviour.h"
#include "game/hunt/world/UnderWaterController.h"

namespace hunt {

// Watches its object's height against the water level and tells the scene's under-water
// controller each time it crosses it.
class UnderWater : public engine::Behaviour {
    ENGINE_TYPE(UnderWater, engine::Behaviour)
public:
    bool isUnderWater = false;
    bool tempUnderwater = false;
    float waterLevel = 0;
    engine::Ref<UnderWaterController> controller;

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace hunt
