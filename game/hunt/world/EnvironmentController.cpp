#include "game/hunt/world/EnvironmentController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/present/RenderSettings.h"

namespace hunt {

void EnvironmentController::OnEnable() {
    engine::Material* current = engine::RenderSettings::skybox();
    // Enabled again with its copy still in place: one copy is enough.
    if (!current || current == skybox.Get()) return;
    skybox = engine::Material::Instantiate(*current);
    engine::RenderSettings::skybox(skybox.Get());
}

void EnvironmentController::Update() {
    rotationAngle = std::fmod(rotationAngle + engine::Time::deltaTime() * cloudSpeed, 360.f);
    if (engine::Material* m = skybox.Get()) m->SetFloat("_Rotation", rotationAngle);
}

}  // namespace hunt
