#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::kits {

// The bullet-camera kit's action camera: follows a look-at target, framed around a look-at root.
class ActionCamera : public Behaviour {
    ENGINE_TYPE(ActionCamera, Behaviour)
public:
    Ref<GameObject> lookAtTarget;
    Ref<GameObject> lookAtRoot;

    static void Describe(FieldTable<ActionCamera>& t) {
        t.Field("lookAtTarget", &ActionCamera::lookAtTarget);
        t.Field("lookAtRoot", &ActionCamera::lookAtRoot);
    }
};

}  // namespace engine::kits
