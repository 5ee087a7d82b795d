/*
 * Writes the queue into the shared material itself, so other renderers using that material change
 * with it.
 */
#include "game/hunt/helpers/MaterialRenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/present/Renderer.h"

namespace hunt {

void MaterialRenderQueue::OnEnable() {
    if (auto* renderer = GetComponent<engine::Renderer>())
        if (engine::Material* m = renderer->sharedMaterial()) m->renderQueue = renderQueue;
}

}  // namespace hunt
