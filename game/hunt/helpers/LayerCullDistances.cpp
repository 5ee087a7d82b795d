/*
 * Copies the camera's cull distances, changes the layers named by the masks and writes the list
 * back.
 */
#include "game/hunt/helpers/LayerCullDistances.h"

#include "engine/core/GameObject.h"

namespace hunt {

void LayerCullDistances::Awake() {
    cam = GetComponent<engine::Camera>();
    engine::Camera* c = cam.Get();
    if (!c) return;
    std::vector<float> distances = c->layerCullDistances();
    // Later entries win on shared layers. A mask of 5 sets layers 0 and 2.
    for (const LayerDistance& entry : layerDistances)
        for (size_t layer = 0; layer < distances.size() && layer < 32; ++layer)
            if (static_cast<uint32_t>(entry.mask) & (1u << layer)) distances[layer] = static_cast<float>(entry.distance);
    c->layerCullDistances(distances);
}

}  // namespace hunt
