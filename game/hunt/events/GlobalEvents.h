#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/hunt/events/AttackEntity.h"
#include "game/hunt/events/GunBehaviour.h"
#include "game/hunt/events/InteractiveObject.h"

namespace hunt {

class Animal;
class Bullet;
class Trap;
struct CarState;
struct TrailerState;

// The handlers of every bus event: one, two or three typed arguments, no result.
template <class... Args>
using GlobalDelegate = std::function<void(Args...)>;

// The hunt's bus: ten static events raised by the one component that knows of each moment, and
// the things the player is standing near. A hunt scene holds one bus, on an object of its own.
class GlobalEvents : public engine::Behaviour {
    ENGINE_TYPE(GlobalEvents, engine::Behaviour)
public:
    // The live bus of the current scene, or none.
    static GlobalEvents* Instance() { return instance.Get(); }

    // Interactive objects the player is near, in the order they came in range.
    std::vector<engine::Ref<InteractiveObject>> focusedObjects;
    // Off that list: out of reach or taken.
    void Unfocus(const InteractiveObject* obj) {
        std::erase_if(focusedObjects, [obj](const auto& r) { return r.Get() == obj; });
    }

    // Static, so they outlive any one bus and scene. Subscribers keep the tokens.
    static engine::Event<Animal&, Bullet&> onAnimalHit;
    static engine::Event<Animal&> onAnimalPickedUp;
    static engine::Event<Trap&, AttackEntity&> onTrapActivated;
    static engine::Event<GunBehaviour&, engine::Vector3> onShoot;
    static engine::Event<GunBehaviour*, Bullet&, engine::Vector3> onBulletDrop;   // gun: none when ownerless
    static engine::Event<Animal*, int> onPlayerHit;                               // animal: none for a trap
    static engine::Event<bool> onPlayerInCar;
    static engine::Event<int> onPlayerUnloadTrunk;
    static engine::Event<const CarState&, engine::GameObject&> onCarSpawned;
    static engine::Event<const TrailerState&, engine::GameObject&> onTrailerSpawned;

    static void OnAnimalHit(Animal& animal, Bullet& bullet) { onAnimalHit.Raise(animal, bullet); }
    static void OnAnimalPickedUp(Animal& animal) { onAnimalPickedUp.Raise(animal); }
    static void OnTrapActivated(Trap& trap, AttackEntity& entity) { onTrapActivated.Raise(trap, entity); }
    static void OnShoot(GunBehaviour& gun, engine::Vector3 position) { onShoot.Raise(gun, position); }
    static void OnBulletDrop(GunBehaviour* gun, Bullet& bullet, engine::Vector3 position) {
        onBulletDrop.Raise(gun, bullet, position);
    }
    static void OnPlayerHit(Animal* animal, int damage) { onPlayerHit.Raise(animal, damage); }
    static void OnPlayerInCar(bool inCar) { onPlayerInCar.Raise(inCar); }
    static void OnPlayerUnloadTrunk(int unloadedCost) { onPlayerUnloadTrunk.Raise(unloadedCost); }
    static void OnCarSpawned(const CarState& state, engine::GameObject& car) { onCarSpawned.Raise(state, car); }
    static void OnTrailerSpawned(const TrailerState& state, engine::GameObject& trailer) {
        onTrailerSpawned.Raise(state, trailer);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Ref<GlobalEvents> instance;
    bool duplicate = false;   // found another bus in place: destroyed itself
};

}  // namespace hunt
