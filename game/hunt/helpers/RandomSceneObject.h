#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hunt {

// Shows one of its objects, drawn at random each time it is enabled, and hides the others.
class RandomSceneObject : public engine::Component {
    ENGINE_TYPE(RandomSceneObject, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    static void Describe(engine::FieldTable<RandomSceneObject>& t) { t.Field("objects", &RandomSceneObject::objects); }

protected:
    void OnEnable() override;
};

}  // namespace hunt
