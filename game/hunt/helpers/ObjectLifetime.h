#pragma once
#include "engine/core/Component.h"

namespace hunt {

// Destroys its own object `LifeTime` scaled seconds after it is enabled.
class ObjectLifetime : public engine::Component {
    ENGINE_TYPE(ObjectLifetime, engine::Component)
public:
    float LifeTime = 1;

    static void Describe(engine::FieldTable<ObjectLifetime>& t) { t.Field("LifeTime", &ObjectLifetime::LifeTime); }

protected:
    void OnEnable() override;
};

}  // namespace hunt
