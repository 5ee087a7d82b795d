#pragma once
#include "engine/core/Component.h"

namespace hunt {

// Sets the render queue of its object's shared material when enabled.
class MaterialRenderQueue : public engine::Component {
    ENGINE_TYPE(MaterialRenderQueue, engine::Component)
public:
    int renderQueue = 3000;

    static void Describe(engine::FieldTable<MaterialRenderQueue>& t) {
        t.Field("renderQueue", &MaterialRenderQueue::renderQueue);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
