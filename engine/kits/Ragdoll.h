#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::kits {

// The bullet-camera kit's ragdoll marker on a dead body: names the part the camera looks at.
class Ragdoll : public Behaviour {
    ENGINE_TYPE(Ragdoll, Behaviour)
public:
    Ref<GameObject> lookAtObject;

    static void Describe(FieldTable<Ragdoll>& t) { t.Field("lookAtObject", &Ragdoll::lookAtObject); }
};

}  // namespace engine::kits
