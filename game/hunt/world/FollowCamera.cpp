/*
 * Moves the object to the camera's position raised by height along the world's y axis, and
 * searches for an active camera when the remembered one is gone or inactive.
 */
#include "game/hunt/world/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"

namespace hunt {

void FollowCamera::Update() {
    engine::Transform* cam = cameraTransform.Get();
    if (!cam || !cam->gameObject().activeInHierarchy())
        if (engine::Camera* live = engine::Camera::FirstActive()) cameraTransform = cam = &live->transform();
    if (!cam) return;
    targetPos = cam->position() + engine::Vector3{0, height, 0};
    transform().position(targetPos);
}

}  // namespace hunt
