#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace hunt {

class Animal;

// The rare animal: shows up with a small chance and remembers for good once it has been found.
class Yeti : public engine::Behaviour {
    ENGINE_TYPE(Yeti, engine::Behaviour)
public:
    std::string prefsTag = "yeti_finded";
    float spawnChance = 0.0001f;
    bool spawnAlways = false;
    engine::Ref<Animal> yetiAnimal;
    // The game-services achievement of the find (configuration).
    std::string achievementId = "achievement_yeti_found";

    // Stored under the plain key prefsTag as 1 or 0.
    bool Killed() const;
    void Killed(bool value);
    engine::Vector3 GetRandomPosition();

    static constexpr const char* NO_SPAWN_POINTS = "Yeti has no spawn points, it stays where it is: ";

    static void Describe(engine::FieldTable<Yeti>& t) {
        t.Field("prefsTag", &Yeti::prefsTag);
        t.Field("spawnChance", &Yeti::spawnChance);
        t.Field("spawnAlways", &Yeti::spawnAlways);
        t.Field("yetiAnimal", &Yeti::yetiAnimal);
        t.Field("achievementId", &Yeti::achievementId);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimalPickedUp(Animal& animal);
    engine::Subscription pickedUp;
};

}  // namespace hunt
