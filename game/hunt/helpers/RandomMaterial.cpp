/*
 * Draws a material on enable, doing nothing when there is no material to draw or no renderer slot
 * to fill.
 */
#include "game/hunt/helpers/RandomMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/present/Renderer.h"

namespace hunt {

void RandomMaterial::OnEnable() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (materials.empty() || !renderer || renderer->sharedMaterials.empty()) return;
    // The upper bound is exclusive, so k is a valid index.
    const int k = engine::Random::Range(0, static_cast<int>(materials.size()));
    renderer->material(materials[static_cast<size_t>(k)].Get());
}

}  // namespace hunt
