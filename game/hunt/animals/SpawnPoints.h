#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace hunt {

// Where animals appear: a spawner uses this object's children, the rare animal the list.
class SpawnPoints : public engine::Behaviour {
    ENGINE_TYPE(SpawnPoints, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Transform>> spawnPoints;

    static void Describe(engine::FieldTable<SpawnPoints>& t) { t.Field("spawnPoints", &SpawnPoints::spawnPoints); }
};

}  // namespace hunt
