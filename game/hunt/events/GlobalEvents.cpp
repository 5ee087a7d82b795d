/*
 * Defines the bus's static events and decides which bus Instance() returns. The first bus to be
 * enabled takes the slot, and a later one destroys its own object. Disabling the holder frees the
 * slot.
 */
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

engine::Ref<GlobalEvents> GlobalEvents::instance;

engine::Event<Animal&, Bullet&> GlobalEvents::onAnimalHit{"onAnimalHit"};
engine::Event<Animal&> GlobalEvents::onAnimalPickedUp{"onAnimalPickedUp"};
engine::Event<Trap&, AttackEntity&> GlobalEvents::onTrapActivated{"onTrapActivated"};
engine::Event<GunBehaviour&, engine::Vector3> GlobalEvents::onShoot{"onShoot"};
engine::Event<GunBehaviour*, Bullet&, engine::Vector3> GlobalEvents::onBulletDrop{"onBulletDrop"};
engine::Event<Animal*, int> GlobalEvents::onPlayerHit{"onPlayerHit"};
engine::Event<bool> GlobalEvents::onPlayerInCar{"onPlayerInCar"};
engine::Event<int> GlobalEvents::onPlayerUnloadTrunk{"onPlayerUnloadTrunk"};
engine::Event<const CarState&, engine::GameObject&> GlobalEvents::onCarSpawned{"onCarSpawned"};
engine::Event<const TrailerState&, engine::GameObject&> GlobalEvents::onTrailerSpawned{"onTrailerSpawned"};

void GlobalEvents::OnEnable() {
    // Keeps a bus that is waiting to be destroyed from taking the slot if it is enabled again
    // after the first has gone.
    if (duplicate) return;
    GlobalEvents* current = instance.Get();
    if (current && current != this) {
        // The scene already has its bus: this one takes no part and goes with its object.
        duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void GlobalEvents::OnDisable() {
    // The check matters for a duplicate: its OnDisable must not clear the slot of the bus in use.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace hunt
