/*
 * Passes visibility changes on as an event that carries the object's renderer, which is cached at
 * enable; with no renderer on the object, nothing is raised.
 */
#include "game/hunt/animals/AnimalRenderer.h"

namespace hunt {

void AnimalRenderer::OnEnable() { selfRenderer = GetComponent<engine::Renderer>(); }

void AnimalRenderer::OnBecameVisible() { Report(true); }
void AnimalRenderer::OnBecameInvisible() { Report(false); }

void AnimalRenderer::Report(bool visible) {
    auto* renderer = selfRenderer.Get();
    if (!renderer) renderer = GetComponent<engine::Renderer>();   // reported before its enable ran
    if (renderer) onVisibleStateChanged.Raise(*renderer, visible);
}

}  // namespace hunt
