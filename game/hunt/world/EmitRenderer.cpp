/*
 * Resolves the marked material through the common slot lookup, so the index checks live in one
 * place.
 */
#include "game/hunt/world/EmitRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/present/Renderer.h"
#include "game/hunt/world/MaterialSlot.h"

namespace hunt {

engine::Material* EmitRenderer::material() const {
    return MaterialSlot(GetComponent<engine::Renderer>(), materialIndex, useSharedMaterial);
}

}  // namespace hunt
