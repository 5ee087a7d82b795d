/*
 * Draws one index and switches each listed object by it; an unset entry still counts in the draw.
 */
#include "game/hunt/helpers/RandomSceneObject.h"

#include "engine/core/Random.h"

namespace hunt {

void RandomSceneObject::OnEnable() {
    if (objects.empty()) return;
    const int chosen = engine::Random::Range(0, static_cast<int>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* go = objects[i].Get()) go->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace hunt
