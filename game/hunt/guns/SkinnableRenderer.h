#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/present/Texture.h"

namespace hunt {

// A part of a gun model whose texture the gun's skin replaces.
class SkinnableRenderer : public engine::Behaviour {
    ENGINE_TYPE(SkinnableRenderer, engine::Behaviour)
public:
    bool secondary = false;   // takes the skin's secondary texture
    int materialIndex = 0;
    std::string textureName = "_MainTex";

    // On this renderer's own copy of the material, so others sharing it keep their look.
    // None (and nothing written) without a renderer or such a material.
    engine::Texture* skinnedTexture() const;
    void skinnedTexture(engine::Texture* texture) const;

    static void Describe(engine::FieldTable<SkinnableRenderer>& t) {
        t.Field("secondary", &SkinnableRenderer::secondary).Field("materialIndex", &SkinnableRenderer::materialIndex);
        t.Field("textureName", &SkinnableRenderer::textureName);
    }
};

}  // namespace hunt
