#pragma once
#include "engine/core/Component.h"
#include "engine/present/Material.h"

namespace hunt {

// Marks one material of its object's renderer as glowing at night; the day cycle drives it.
class EmitRenderer : public engine::Component {
    ENGINE_TYPE(EmitRenderer, engine::Component)
public:
    // Entry `materialIndex` of the renderer's shared materials, or of its own copies; none when
    // the object has no renderer or no such entry.
    engine::Material* material() const;

    int materialIndex = 0;
    bool useSharedMaterial = false;

    static void Describe(engine::FieldTable<EmitRenderer>& t) {
        t.Field("materialIndex", &EmitRenderer::materialIndex);
        t.Field("useSharedMaterial", &EmitRenderer::useSharedMaterial);
    }
};

}  // namespace hunt
