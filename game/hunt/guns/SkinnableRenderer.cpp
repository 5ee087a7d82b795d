/*
 * Reads or replaces one named texture on a renderer's material, with both accessors going through
 * OwnMaterial for the index checks.
 */
#include "game/hunt/guns/SkinnableRenderer.h"

#include "engine/present/Material.h"
#include "engine/present/Renderer.h"

namespace hunt {

namespace {

engine::Material* OwnMaterial(const SkinnableRenderer& self) {
    auto* renderer = self.GetComponent<engine::Renderer>();
    // Returning here means materials() isn't called for an unusable index.
    if (!renderer || self.materialIndex < 0 || static_cast<size_t>(self.materialIndex) >= renderer->sharedMaterials.size())
        return nullptr;
    // The index is checked again because this is a separate list from sharedMaterials.
    auto own = renderer->materials();
    return static_cast<size_t>(self.materialIndex) < own.size() ? own[static_cast<size_t>(self.materialIndex)] : nullptr;
}

}  // namespace

engine::Texture* SkinnableRenderer::skinnedTexture() const {
    auto* m = OwnMaterial(*this);
    return m ? m->GetTexture(textureName) : nullptr;
}

void SkinnableRenderer::skinnedTexture(engine::Texture* texture) const {
    if (auto* m = OwnMaterial(*this)) m->SetTexture(textureName, texture);
}

}  // namespace hunt
