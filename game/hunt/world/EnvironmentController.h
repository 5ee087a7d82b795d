#pragma once
#include "engine/core/Behaviour.h"
#include "engine/present/Material.h"

namespace hunt {

// Turns the sky slowly. Works on its own copy of the scene's sky material, never on the asset.
class EnvironmentController : public engine::Behaviour {
    ENGINE_TYPE(EnvironmentController, engine::Behaviour)
public:
    float cloudSpeed = 1;   // degrees per second
    engine::Ref<engine::Material> skybox;
    float rotationAngle = 0;

    static void Describe(engine::FieldTable<EnvironmentController>& t) {
        t.Field("cloudSpeed", &EnvironmentController::cloudSpeed);
        t.Field("rotationAngle", &EnvironmentController::rotationAngle);
    }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace hunt
