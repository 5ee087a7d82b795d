#pragma once
#include "engine/core/Component.h"
#include "engine/present/ParticleSystem.h"

namespace hunt {

// Plays its object's particle system while enabled.
class ParticleSystemController : public engine::Component {
    ENGINE_TYPE(ParticleSystemController, engine::Component)
public:
    engine::Ref<engine::ParticleSystem> ps;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hunt
