/*
 * Translates five kinds of hunt event into engine analytics events. OnEnable subscribes one static
 * handler to each, and OnDisable drops the subscriptions. Handlers pick the event name and its
 * "animal" or "gun" parameter, then call SendAnalyticsEvent, which discards the event without
 * consent, so no handler checks that itself.
 */
#include "game/services/analytics/EventAnalyticsManager.h"

#include <string>

#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {

namespace {

std::string AnimalName(const Animal& animal) { return std::string(AnimalTypeName(animal.animalType)); }

// A shot may come without a gun; null is reported as UNKNOWN_GUN instead of being dereferenced.
std::string GunName(GunBehaviour* gun) { return gun ? gun->gameObject().name : EventAnalyticsManager::UNKNOWN_GUN; }

}  // namespace

void EventAnalyticsManager::OnEnable() {
    // Starting from an empty list keeps a repeated enable from subscribing twice, which would
    // report each hit two times.
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([](Animal& a, Bullet& b) { OnAnimalHit(a, b); }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([](Animal& a) { OnAnimalPickedUp(a); }));
    subscriptions.push_back(GlobalEvents::onBulletDrop.Subscribe(
        [](GunBehaviour* gun, Bullet&, engine::Vector3) { OnBulletDrop(gun); }));
    subscriptions.push_back(GlobalEvents::onTrapActivated.Subscribe([](Trap&, AttackEntity& e) { OnTrapActivated(e); }));
    subscriptions.push_back(GlobalEvents::onPlayerHit.Subscribe([](Animal* a, int) { OnPlayerHit(a); }));
}

void EventAnalyticsManager::OnDisable() { subscriptions.clear(); }

void EventAnalyticsManager::OnAnimalHit(Animal& animal, Bullet& bullet) {
    // The animal's state is read when the event arrives. An animal that dies on its third hit
    // gives two ANIMAL_HIT, two FIRE_MISS and one KILL_ANIMAL, since the killing hit returns
    // before the other two sends.
    if (animal.IsDead()) {
        SendAnalyticsEvent(AnalyticsEvent::KILL_ANIMAL, {{"animal", AnimalName(animal)}});
        return;
    }
    SendAnalyticsEvent(AnalyticsEvent::ANIMAL_HIT, {{"animal", AnimalName(animal)}});
    // Reports count every wounding shot as a miss too.
    SendAnalyticsEvent(AnalyticsEvent::FIRE_MISS, {{"gun", GunName(bullet.owner())}});
}

void EventAnalyticsManager::OnAnimalPickedUp(Animal& animal) {
    SendAnalyticsEvent(AnalyticsEvent::CATCH_ANIMAL, {{"animal", AnimalName(animal)}});
}

void EventAnalyticsManager::OnBulletDrop(GunBehaviour* gun) {
    // Uses the same "gun" key as the wounding shot above, so both kinds of miss add up under one
    // gun.
    SendAnalyticsEvent(AnalyticsEvent::FIRE_MISS, {{"gun", GunName(gun)}});
}

void EventAnalyticsManager::OnTrapActivated(AttackEntity& entity) {
    // Casting the address gives null for another kind of entity; a cast to a reference would throw
    // instead.
    auto* target = dynamic_cast<AnimalAttackEntity*>(&entity);
    if (!target) return;   // the player, the car
    // The name comes from the entity's own type, as AnimalName needs an Animal and none is at hand
    // here.
    SendAnalyticsEvent(AnalyticsEvent::ANIMAL_HIT_TRAP, {{"animal", std::string(AnimalTypeName(target->type()))}});
}

void EventAnalyticsManager::OnPlayerHit(Animal* animal) {
    // Only animals are reported: a trap's hurt carries no attacker.
    if (!animal) return;
    SendAnalyticsEvent(AnalyticsEvent::PLAYER_HIT, {{"animal", AnimalName(*animal)}});
}

}  // namespace hunt
