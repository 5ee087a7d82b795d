#include "game/hunt/world/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"
#include "engine/present/PresentSystem.h"

namespace hunt {

void FollowCamera::Update() {
    engine::Transform* cam = cameraTransform.Get();
    if (!cam || !cam->gameObject().activeInHierarchy()) {
        // The engine's list of live cameras: no walk over the whole scene each frame.
        if (engine::PresentSystem* present = engine::PresentSystem::Find())
            if (!present->Cameras().empty()) cameraTransform = cam = &present->Cameras().front()->transform();
    }
    if (!cam) return;
    targetPos = cam->position() + engine::Vector3{0, height, 0};
    transform().position(targetPos);
}

}  // namespace hunt
