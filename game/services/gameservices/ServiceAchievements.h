#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace hunt {

class Animal;
class Bullet;

// Counts every animal killed by a bullet towards its kind's kill achievements while enabled (the
// hunt tutorial switches it off while it runs).
class ServiceAchievements : public engine::Behaviour {
    ENGINE_TYPE(ServiceAchievements, engine::Behaviour)
public:
    static void Describe(engine::FieldTable<ServiceAchievements>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void OnAnimalHit(Animal& animal, Bullet& bullet);

    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
