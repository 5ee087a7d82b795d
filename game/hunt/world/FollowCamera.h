#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace hunt {

// Keeps its object a little above the camera (rain, clouds of insects), without turning it.
class FollowCamera : public engine::Behaviour {
    ENGINE_TYPE(FollowCamera, engine::Behaviour)
public:
    float height = 1;
    bool dontRotate = true;   // kept for the scene; the object never turns anyway
    engine::Ref<engine::Transform> cameraTransform;
    engine::Vector3 targetPos{0, 0, 0};

    static void Describe(engine::FieldTable<FollowCamera>& t) {
        t.Field("height", &FollowCamera::height);
        t.Field("dontRotate", &FollowCamera::dontRotate);
        t.Field("cameraTransform", &FollowCamera::cameraTransform);
    }

protected:
    void Update() override;
};

}  // namespace hunt
