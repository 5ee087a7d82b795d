#include "game/hunt/world/EmitRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/present/Renderer.h"

namespace hunt {

engine::Material* EmitRenderer::material() const {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || materialIndex < 0) return nullptr;
    const auto index = static_cast<size_t>(materialIndex);
    if (index >= renderer->sharedMaterials.size()) return nullptr;
    if (useSharedMaterial) return renderer->sharedMaterials[index].Get();
    return renderer->materials()[index];
}

}  // namespace hunt
