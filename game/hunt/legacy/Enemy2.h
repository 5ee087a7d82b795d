#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/hunt/bullets/Enemy2Target.h"

namespace engine {
class Animation;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace hunt {

// An older creature: wanders between random points, flees the player or, as a lion, charges him,
// and takes the bullet-camera kit's hits through the receiver on its root.
class Enemy2 : public Enemy2Target {
    ENGINE_TYPE(Enemy2, Enemy2Target)
public:
    enum class Animal : int32_t {
        rabbit = 0, fox = 1, wolf = 2, stag = 3, bear = 4, elephant = 5, hippopotamus = 6, lion = 7,
        rhinoceros = 8, zebra = 9, gazelle = 10, hyena = 11, buffalo = 12, giraffe = 13, cheetah = 14, leopard = 15,
    };
    enum class AnimalStage : int32_t {
        IDLE = 0, WALK = 1, RUN = 2, HIT = 3, DIE = 4, ESCAPE = 5, ATTACK_RANGE = 6, ATTACK_CLOSE = 7,
    };
    // Editor data only: the creature runs on the animation names below.
    struct StageConfig {
        std::string name;
        AnimalStage stage = AnimalStage::IDLE;
        std::vector<std::string> animations;
        static void Describe(engine::FieldTable<StageConfig>& t) {
            t.Field("name", &StageConfig::name).Field("stage", &StageConfig::stage).Field("animations", &StageConfig::animations);
        }
    };

    static constexpr int minWorldX = 0, minWorldZ = 0, maxWorldX = 1000, maxWorldZ = 1000;
    static constexpr float TargetHeight = 50;

    std::vector<StageConfig> stages;
    AnimalStage currentStage = AnimalStage::IDLE;
    Animal animal = Animal::rabbit;
    engine::Ref<engine::CapsuleCollider> body;
    float walkSpeed = 3;
    float runSpeed = 5;
    float timethink = 0;
    float timethinkShootPanic = 10;
    float timethinkClosePanic = 6;
    int hp = 100;
    int maxRange = 20;
    int attackRange = 0;
    std::vector<std::string> anims;
    std::string idle1AnimName, idle2AnimName, walkAnimName, runAnimName;
    std::string deathAnimName = "death";
    std::string attackAnimName;
    std::string currentAnimation;
    float timeToCalcDistance = 0.1f;
    bool panic = false;
    bool started = false;

    void ApplyDamage(int damage, engine::Vector3 force) override;
    void Shoot();   // the creature was shot at
    void Resurrection();
    void GetAnimal();
    // The player to react to by distance; without one the creature never flees or charges by it.
    void FindPlayer(engine::GameObject* playerObject);
    engine::GameObject* player() const { return playerRef.Get(); }
    engine::Vector3 targetPosition() const { return target; }

    static void Describe(engine::FieldTable<Enemy2>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine StartUp();
    void Panic(float t);
    engine::Vector3 RandomPoint() const;
    void PlayRandomWander();
    void Play(const std::string& animation);
    bool Idle() const { return currentAnimation == idle1AnimName || currentAnimation == idle2AnimName; }

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::GameObject> playerRef;
    engine::Vector3 target{0, 0, 0};
    double maxRangeSqr = 0, attackRangeSqr = 0;
};

}  // namespace hunt
