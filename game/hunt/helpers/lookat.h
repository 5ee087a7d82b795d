#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace hunt {

// Keeps its object facing the target.
class lookat : public engine::Behaviour {
    ENGINE_TYPE(lookat, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;

    static void Describe(engine::FieldTable<lookat>& t) { t.Field("target", &lookat::target); }

protected:
    void Update() override;
};

}  // namespace hunt
