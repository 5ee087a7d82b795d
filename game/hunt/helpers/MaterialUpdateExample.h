#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Cycles four colours of a material through a rainbow palette over time.
class MaterialUpdateExample : public engine::Behaviour {
    ENGINE_TYPE(MaterialUpdateExample, engine::Behaviour)
public:
    // The rainbow red, yellow, green, cyan, blue, magenta and back to red over 0..1.
    static engine::Color Palette(float v);

    engine::Ref<engine::Material> material;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    static void Describe(engine::FieldTable<MaterialUpdateExample>& t) {
        t.Field("material", &MaterialUpdateExample::material);
        t.Field("renderers", &MaterialUpdateExample::renderers);
    }

protected:
    void Update() override;
};

}  // namespace hunt
