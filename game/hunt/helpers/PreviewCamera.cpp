/*
 * Advances an angle every frame and places the camera around the spawn point from it. OnEnable
 * takes the camera's transform, so a camera assigned later isn't picked up until the next enable.
 */
#include "game/hunt/helpers/PreviewCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hunt {

PreviewCamera* PreviewCamera::GetInstance() const { return dynamic_cast<PreviewCamera*>(Instance()); }

void PreviewCamera::OnEnable() {
    SingletoneBehaviour::OnEnable();
    if (engine::Camera* c = camera.Get()) cameraTransform = &c->transform();
}

void PreviewCamera::Update() {
    // Wrapping keeps the angle small over a long run: 359.9 plus 0.2 becomes 0.1.
    angle = std::fmod(angle + speed * engine::Time::deltaTime(), 360.f);
    orbitRotation = engine::Quat::AngleAxis(angle, engine::Vec::Up);
    engine::Transform* cam = cameraTransform.Get();
    engine::Transform* centre = spawn.Get();
    if (!cam || !centre) return;
    const engine::Vector3 around = centre->position();
    cam->position(around + orbitRotation * engine::Vector3{0, 0, -distance} + engine::Vector3{0, height, 0});
    cam->LookAt(around);
}

}  // namespace hunt
