#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace hunt {

// Keeps maxSceneCount animals active in the scene, topping up by one every updatePopulationSeconds.
class AnimalSpawner : public engine::Behaviour {
    ENGINE_TYPE(AnimalSpawner, engine::Behaviour)
public:
    engine::Ref<engine::Transform> player;   // set in the scene; unused
    int32_t updatePopulationSeconds = 30;
    std::vector<engine::Ref<engine::GameObject>> templates;
    int32_t maxSceneCount = 1;

    void Spawn();
    engine::GameObject* GetObject();
    int UpdateActive();
    engine::Routine UpdatePopulation();

    // The animals it made that are still in play (or were taken since its last check).
    const std::vector<engine::Ref<engine::GameObject>>& objects() const { return spawned; }
    engine::Transform* poolContainer() const { return pool.Get(); }
    engine::Transform* spawnPoints() const { return points.Get(); }

    static void Describe(engine::FieldTable<AnimalSpawner>& t) {
        t.Field("player", &AnimalSpawner::player);
        t.Field("updatePopulationSeconds", &AnimalSpawner::updatePopulationSeconds);
        t.Field("templates", &AnimalSpawner::templates);
        t.Field("maxSceneCount", &AnimalSpawner::maxSceneCount);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> pool;
    engine::Ref<engine::Transform> points;
    std::vector<engine::Ref<engine::GameObject>> spawned;
};

}  // namespace hunt
