/*
 * Checks the renderer and index before touching either list, so that a bad slot gives null.
 */
#include "game/hunt/world/MaterialSlot.h"

namespace hunt {

engine::Material* MaterialSlot(engine::Renderer* renderer, int index, bool shared) {
    if (!renderer || index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    // The shared list bounds both cases, so a bad index never asks for the copies.
    if (i >= renderer->sharedMaterials.size()) return nullptr;
    if (shared) return renderer->sharedMaterials[i].Get();
    return renderer->materials()[i];
}

}  // namespace hunt
