/*
 * Declares a component whose only state is its list of subscriptions: filling it starts the
 * reporting, emptying it ends it.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

// Reports the hunt's bus events to the engine's analytics while enabled.
class EventAnalyticsManager : public engine::Behaviour {
    ENGINE_TYPE(EventAnalyticsManager, engine::Behaviour)
public:
    static constexpr const char* UNKNOWN_GUN = "unknown";

    static void Describe(engine::FieldTable<EventAnalyticsManager>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The handlers are static, so the subscribed callbacks hold no pointer to this component; one
    // that needs member state would have to capture it.
    static void OnAnimalHit(Animal& animal, Bullet& bullet);
    static void OnAnimalPickedUp(Animal& animal);
    static void OnBulletDrop(GunBehaviour* gun);
    static void OnTrapActivated(AttackEntity& entity);
    static void OnPlayerHit(Animal* animal);

    // Owns the subscriptions; dropping an entry ends its listening.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
