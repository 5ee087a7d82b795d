#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/hunt/animals/AnimalAnimator.h"
#include "game/hunt/animals/AnimalBehaviour.h"
#include "game/hunt/animals/AnimalStage.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/animals/RewardConfig.h"
#include "game/hunt/animals/StageConfig.h"
#include "game/hunt/events/AttackEntity.h"

namespace engine {
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace hunt {

class AnimalLure;
class AnimalZone;
class GunBehaviour;

// A huntable animal: a ten-stage behaviour machine on timed routines that senses its
// surroundings, wanders its zone, flees shots, attacks, eats, takes damage and dies.
// On a cache line of its own and small enough for the object slabs: a field of animals then lies
// packed in the order it was made, and what a frame reads of each one is its first three lines.
class alignas(64) Animal : public AnimalBehaviour {
    ENGINE_TYPE(Animal, AnimalBehaviour)
protected:
    // What every frame's steps read comes first, next to the component's own fields: a field of
    // hundreds of animals then costs each animal a few cache lines a frame, not one per field.
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::Rigidbody> selfRig;

private:
    int currentIndex = -1;   // the current stage's number, -1 before the first enable
    // What each frame's and step's work reads of the current record, kept beside its number (the
    // records lie far down the component): whether there is one, its stage, speed and multiplier.
    struct StageNow {
        bool valid = false;
        bool useMultiplier = false;
        AnimalStage stage = AnimalStage::IDLE;
        float moveSpeed = 0;
    } now;
    bool visible = false;
    bool diedAnimationPlayed = false;
    engine::Ref<AttackEntity> attackEntity;

public:
    using AnimalType = hunt::AnimalType;
    using AnimalStage = hunt::AnimalStage;
    using StageConfig = hunt::StageConfig;
    using RewardConfig = hunt::RewardConfig;
    using AnimalAnimator = hunt::AnimalAnimator;

    AnimalType animalType = AnimalType::Hare;
    std::vector<StageConfig> stages;
    engine::Vector3 targetPosition{0, 0, 0};
    int32_t maxHealth = 100;
    float bulletAbsorbValue = 0;
    float reactionTime = 0.7f;
    int32_t currentHealth = 100;
    float woundedSpeedMultiplier = 0;   // here, as a walking animal's every frame reads it
    int32_t weight = 300;
    bool canBeLured = false;
    bool canBeAttacked = true;
    bool escapeOnShoot = true;
    bool canAttack = false;
    bool canAttackPlayer = false;
    float attackChance = 0.5f;
    bool canEat = false;
    int32_t attackDamage = 50;
    bool useOverlap = true;
    float overlapRange = 30;
    int32_t escapeLayerMask = 0;
    int32_t attackLayerMask = 0;
    int32_t lureLayerMask = 0;
    std::vector<AnimalType> attackAnimals;
    float escapeRange = 5;
    float lureRange = 40;
    float attackRange = 20;
    float attackMeeleeRange = 4;
    float stopAttackingRange = 200;
    float updateBehaviourTime = 1;
    float fadeTime = 0.1f;
    RewardConfig reward;
    bool logging = false;

    // The box of random points when there is no zone.
    int32_t minWorldX = 0, minWorldZ = 0, maxWorldX = 1000, maxWorldZ = 1000;

    bool IsDead() const;
    float SpeedMultiplier() const;
    // Current over maximum health in [0, 1]; 0 without a maximum to measure against.
    float HealthFraction() const;
    bool IsVisible() const { return visible; }
    bool HasStage() const { return currentIndex >= 0; }
    // The current record; with no stage yet, none.
    const StageConfig* CurrentStage() const;
    AnimalStage Stage() const;   // IDLE before the first enable

    bool CanInteract() override;
    void Interact() override;
    void OnShootNear(engine::Vector3 direction) override;
    void OnHit(HitType type, int damage, engine::Vector3 velocity) override;
    void OnHit(engine::Rigidbody& body) override;

    void ApplyDamage(int damage, engine::Vector3 velosity);
    // The damage the last hit dealt (before the health was cut to it), for the hit's listeners.
    int LastDamage() const { return lastDamage; }
    void OnGunShot(GunBehaviour& gun, engine::Vector3 position);
    virtual void ChangeStage(AnimalStage newStage);
    engine::Routine ChangeStage(float delay);   // the stage timer
    engine::Routine ChangeStageDelayed(float delay, AnimalStage newStage);
    void NextStage();
    virtual void UpdateStage();
    virtual void UpdateTargetPosition();
    engine::Routine Updatebehaviour();
    engine::Routine CheckTargetPosition();
    engine::Routine AttackLoop();
    bool UpdateAttackTarget();
    void GetAnimal();
    void Resurrection();
    std::vector<std::string> findAnimations(AnimalStage type) const;
    const StageConfig* GetStageOfType(AnimalStage stage) const;
    void OnVisibleStateChanged(engine::Renderer& renderer, bool value);

    AttackEntity* Target() const { return attackEntity.Get(); }
    void SetTarget(AttackEntity* target);
    AnimalZone* Zone() const;
    AnimalLure* Lure() const;
    bool DiedAnimationPlayed() const { return diedAnimationPlayed; }
    const std::string& CurrentAnimation() const { return currentAnimation; }
    const AnimalAnimator& Animator() const { return m_Animation; }
    engine::Quaternion TargetRotation() const { return targetRotation; }

    static constexpr const char* NO_ANIMATION_PLAYER = "Animal has no animation player, its animations are skipped: ";
    static constexpr const char* NO_IDLE_STAGE = "Animal has no IDLE stage record, a default one is used: ";

    static void Describe(engine::FieldTable<Animal>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // The senses scan of one run of the senses routine.
    void ScanSurroundings();
    // Turns toward targetPosition by `rate` × frame time.
    void TurnToTarget(float rate);
    // Cross-fades to the current animation again when a looping one stopped while seen.
    void KeepLooping(float speed);
    bool IsMoving() const;
    bool IsOwnCollider(const engine::GameObject& object) const;

private:
    void RegisterStages();
    void KeepStageNow();   // after the current number or the records change
    void KeepFixedStepRest();   // after the stage or the target changes
    float DrawStageTime(const StageConfig& record) const;

    engine::Quaternion targetRotation{1, 0, 0, 0};
    engine::Ref<AnimalZone> animalZone;
    std::string currentAnimation;
    engine::Routine checkTargetRoutine;
    engine::Routine sensesRoutine;
    engine::Ref<AnimalLure> lureNear;
    AnimalAnimator m_Animation;
    int lastDamage = 0;
    engine::Subscription shootSubscription;
    std::vector<engine::Subscription> rendererSubscriptions;
    // Each stage's record, by stage, from the first enable on. Out of line, as it is large and a
    // frame reads none of it.
    using StageTable = std::array<std::optional<StageConfig>, AnimalStageCount>;
    std::unique_ptr<StageTable> stageConfigs;
};

}  // namespace hunt
