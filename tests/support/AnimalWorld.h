#pragma once
// A hunt world for animals, bullets and spawners: the physics and present types and the animal
// types registered, a gun stand-in, builders for animals with hit zones and for bullets, and a
// trace of the bus events in the order they are raised.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/events/GunBehaviour.h"
#include "tests/support/HuntWorld.h"

namespace test {

inline constexpr int AnimalLayer = 9;
inline constexpr int GroundLayer = 0;
inline constexpr int PlayerLayer = 8;

// A gun with fixed figures.
class TestGun : public hunt::GunBehaviour {
    ENGINE_TYPE(TestGun, hunt::GunBehaviour)
public:
    int damage = 0;
    float shootSoundDistance = 100;
    int GetDamage() override { return damage; }
    float GetShootSoundDistance() override { return shootSoundDistance; }
    float GetZoomFactor() override { return 1; }
};

// A stand-in for the player's attack entity: on the player's side, so animals that may attack the
// player take it as a target.
class TestPlayerEntity : public hunt::AttackEntity {
    ENGINE_TYPE(TestPlayerEntity, hunt::AttackEntity)
public:
    int damageTaken = 0;
    bool dead = false;
    bool IsDead() override { return dead; }
    void ApplyDamage(int damage, engine::GameObject*) override { damageTaken += damage; }
    void DestroyEntity() override {}
    bool IsPlayerSide() const override { return true; }
};

// One record per stage, each lasting `seconds` unless changed.
hunt::StageConfig Stage(hunt::AnimalStage stage, float seconds = 5, float moveSpeed = 3);
std::vector<hunt::StageConfig> AllStages(float seconds = 5);
// A bear that attacks the player: it always fights back, bites for 30 and waits 2 s before a chase.
void MakeBitingBear(hunt::Animal& bear);

class AnimalWorld : public HuntWorld {
public:
    AnimalWorld();
    ~AnimalWorld();

    // An animal of type T at `position` with a body and a BODY and a HEAD zone; `setup` runs on
    // the component before the object is switched on (fields as a scene would set them).
    template <class T = hunt::Animal>
    T& MakeAnimal(engine::Vector3 position, std::function<void(T&)> setup = {}, engine::Transform* parent = nullptr) {
        auto& go = NewAnimalObject(position, parent);
        auto& animal = go.AddComponent<T>();
        animal.stages = AllStages();
        if (setup) setup(animal);
        go.SetActive(true);
        return animal;
    }

    // A flying bullet at `from` heading along `direction`, fired by `gun` (may be none).
    hunt::Bullet& Fire(engine::Vector3 from, engine::Vector3 direction, hunt::GunBehaviour* gun, int damage = 0,
                       float penetration = 1);
    TestGun& Gun(int damage = 0, float soundDistance = 100);
    engine::GameObject& Ground();   // a wide static floor under y = 0
    // A template (never live) of an impact effect named `name`.
    engine::GameObject& EffectTemplate(const std::string& name);

    // Bus events as they are raised: "hit <animal> dead=<0|1> stage=<name>", "drop", "pickup <animal>".
    std::vector<std::string> trace;
    void Note(std::string line) { trace.push_back(std::move(line)); }

private:
    engine::GameObject& NewAnimalObject(engine::Vector3 position, engine::Transform* parent);
    std::vector<engine::Subscription> subscriptions;
};

// The child zone of an animal of the given type (BODY or HEAD from MakeAnimal).
hunt::AnimalHit* ZoneOf(hunt::Animal& animal, hunt::HitType type);

}  // namespace test
