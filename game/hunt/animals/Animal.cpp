/*
 * Drives one animal as a machine of stages, each with a record giving its speed, clips and
 * duration. ChangeStage picks the record, refreshes the small copy `now`, and hands over to
 * UpdateStage, which stops the former stage's coroutines and starts the new one's routines, timer
 * and clip. Timers, surroundings scans, physics steps, hits and nearby shots all lead back to
 * ChangeStage. Update moves and turns the animal toward targetPosition, which follows attackEntity
 * while there is one. Health at or below zero overrides the stage asked for, so code that revives
 * an animal must raise the health first.
 */
#include "game/hunt/animals/Animal.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Saturate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Renderer.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/animals/AnimalLure.h"
#include "game/hunt/animals/AnimalRenderer.h"
#include "game/hunt/animals/AnimalZone.h"
#include "game/hunt/bullets/DamageMath.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/Utilities.h"

namespace hunt {

using engine::Vector3;

namespace {

constexpr const char kNoRigidBody[] = "Animal without a rigid body: {}";
constexpr const char kStageNamesNoStage[] = "Animal {}: stage record \"{}\" names no stage ({}), skipped";
constexpr const char kSecondStageRecord[] = "Animal {}: a second {} stage record is ignored";

// The stages in which Update moves the animal. ATTACK_RUN counts here but not in
// CheckTargetPosition, because a chase takes its goal from the target and not from a random point.
bool IsMovingStage(AnimalStage s) {
    return s == AnimalStage::WALK || s == AnimalStage::RUN || s == AnimalStage::ESCAPE || s == AnimalStage::ATTACK_RUN;
}

std::string TargetText(const AttackEntity* target) {
    return target ? target->gameObject().name + " (" + target->GetType().name + ")" : std::string();
}

}  // namespace

void Animal::Describe(engine::FieldTable<Animal>& t) {
    t.Field("animalType", &Animal::animalType);
    t.Field("stages", &Animal::stages);
    t.Field("targetPosition", &Animal::targetPosition);
    t.Field("maxHealth", &Animal::maxHealth);
    t.Field("bulletAbsorbValue", &Animal::bulletAbsorbValue);
    t.Field("reactionTime", &Animal::reactionTime);
    t.Field("currentHealth", &Animal::currentHealth);
    t.Field("weight", &Animal::weight);
    t.Field("canBeLured", &Animal::canBeLured);
    t.Field("canBeAttacked", &Animal::canBeAttacked);
    t.Field("escapeOnShoot", &Animal::escapeOnShoot);
    t.Field("canAttack", &Animal::canAttack);
    t.Field("canAttackPlayer", &Animal::canAttackPlayer);
    t.Field("attackChance", &Animal::attackChance);
    t.Field("canEat", &Animal::canEat);
    t.Field("attackDamage", &Animal::attackDamage);
    t.Field("woundedSpeedMultiplier", &Animal::woundedSpeedMultiplier);
    t.Field("useOverlap", &Animal::useOverlap);
    t.Field("overlapRange", &Animal::overlapRange);
    t.Field("escapeLayerMask", &Animal::escapeLayerMask);
    t.Field("attackLayerMask", &Animal::attackLayerMask);
    t.Field("lureLayerMask", &Animal::lureLayerMask);
    t.Field("attackAnimals", &Animal::attackAnimals);
    t.Field("escapeRange", &Animal::escapeRange);
    t.Field("lureRange", &Animal::lureRange);
    t.Field("attackRange", &Animal::attackRange);
    t.Field("attackMeeleeRange", &Animal::attackMeeleeRange);
    t.Field("stopAttackingRange", &Animal::stopAttackingRange);
    t.Field("updateBehaviourTime", &Animal::updateBehaviourTime);
    t.Field("fadeTime", &Animal::fadeTime);
    t.Field("reward", &Animal::reward);
    t.Field("logging", &Animal::logging);
    t.Field("minWorldX", &Animal::minWorldX);
    t.Field("minWorldZ", &Animal::minWorldZ);
    t.Field("maxWorldX", &Animal::maxWorldX);
    t.Field("maxWorldZ", &Animal::maxWorldZ);
}

// ---- state ------------------------------------------------------------------------------------

bool Animal::IsDead() const { return HasStage() && currentHealth <= 0; }

// Scales both the movement and the clip's speed. With woundedSpeedMultiplier 0.5 and health 25 of
// 100 the result is 1 - 0.5 * 0.75 = 0.625; at full health it is 1.
float Animal::SpeedMultiplier() const {
    if (!now.valid || !now.useMultiplier) return 1;
    // Without a health to measure against, the animal counts as wholly wounded (never NaN).
    return 1 - woundedSpeedMultiplier * (1 - HealthFraction());
}

// Health above the maximum counts as 1 and health below zero as 0; a maximum of zero or less gives
// 0 and avoids the division.
float Animal::HealthFraction() const {
    return maxHealth > 0 ? engine::Math::Clamp01(static_cast<float>(currentHealth) / static_cast<float>(maxHealth)) : 0.f;
}

// The record in force, or the IDLE record when the current slot is empty. The pointer leads into
// the stage table, so it must not be kept across RegisterStages, which empties the slots.
const StageConfig* Animal::CurrentStage() const {
    if (!HasStage() || !stageConfigs) return nullptr;
    const auto& slot = (*stageConfigs)[static_cast<size_t>(currentIndex)];
    if (slot) return &*slot;
    const auto& idle = (*stageConfigs)[static_cast<size_t>(AnimalStage::IDLE)];
    return idle ? &*idle : nullptr;
}

// Reads the copy, not the table. IDLE is also the answer when there is no stage, so callers that
// must tell the two apart ask HasStage as well.
AnimalStage Animal::Stage() const { return now.valid ? now.stage : AnimalStage::IDLE; }

// Must run after each change of currentIndex or of the table, or Update and Stage() go on with the
// old record's values. It also renews the physics step's rest, which depends on the stage.
void Animal::KeepStageNow() {
    const StageConfig* record = CurrentStage();
    now = record ? StageNow{true, record->useMultiplier, record->stage, record->moveSpeed} : StageNow{};
    KeepFixedStepRest();
}

// Changes of target go through here because the rest of the physics step depends on the target
// too; a bare assignment to attackEntity could leave FixedUpdate asleep.
void Animal::SetTarget(AttackEntity* target) {
    attackEntity = target;
    KeepFixedStepRest();
}

// Without a chase or a target none of the physics step's rules can apply: the step passes the
// animal by until it has one (a target gone since still wakes it, to no effect).
void Animal::KeepFixedStepRest() {
    RestFixedUpdate(!HasStage() || (Stage() != AnimalStage::ATTACK_RUN && attackEntity.Id() == engine::ObjectId{}));
}

// Unlike CurrentStage this has no fallback: null tells ChangeStage that the stage has no record.
// The range check comes before the cast to an index.
const StageConfig* Animal::GetStageOfType(AnimalStage stage) const {
    if (!IsAnimalStage(stage) || !stageConfigs) return nullptr;
    const auto& slot = (*stageConfigs)[static_cast<size_t>(stage)];
    return slot ? &*slot : nullptr;
}

std::vector<std::string> Animal::findAnimations(AnimalStage type) const {
    std::vector<std::string> out;
    // Goes through the raw list, not the table, so the clips of a repeated record, which
    // RegisterStages ignores, are included here.
    for (const auto& record : stages)
        if (record.stage == type) out.insert(out.end(), record.animations.begin(), record.animations.end());
    return out;
}

AnimalZone* Animal::Zone() const { return animalZone.Get(); }
AnimalLure* Animal::Lure() const { return lureNear.Get(); }
bool Animal::IsMoving() const { return HasStage() && IsMovingStage(Stage()); }

bool Animal::IsOwnCollider(const engine::GameObject& object) const {
    return myTransform && object.transform().IsChildOf(*myTransform);
}

// ---- lifecycle --------------------------------------------------------------------------------

void Animal::Awake() {
    myTransform = &transform();
    animalZone = GetComponentInParent<AnimalZone>();
    selfRig = GetComponent<engine::Rigidbody>();
    // Only a warning: without a body Update skips the kinematic switch, and a collision counts the
    // animal's own mass as 0.
    if (!selfRig) engine::Log::Warning(fmt::format(kNoRigidBody, gameObject().name));
    m_Animation = AnimalAnimator::CreateFrom(gameObject());
    m_Animation.logging = logging;
    if (!m_Animation.animation && !m_Animation.animator && logging)
        engine::Log::Info(std::string(NO_ANIMATION_PLAYER) + gameObject().name);
    // These two routines are made once and kept; UpdateStage starts the same objects again at
    // stage changes. The attack loop, by contrast, is made anew for each attack.
    checkTargetRoutine = CheckTargetPosition();
    sensesRoutine = Updatebehaviour();
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        auto& object = renderer->gameObject();
        auto* reporter = object.GetComponent<AnimalRenderer>();
        if (!reporter) reporter = &object.AddComponent<AnimalRenderer>();
        // The callback captures this animal, so the subscriptions are kept as members rather than
        // dropped at the end of the loop.
        rendererSubscriptions.push_back(reporter->onVisibleStateChanged.Subscribe(
            [this](engine::Renderer& r, bool value) { OnVisibleStateChanged(r, value); }));
    }
}

// Sorts the records into one slot per stage, where the first record wins: from WALK, IDLE, WALK
// the third is logged and ignored. It runs at each enabling, so changes to `stages` take effect
// then.
void Animal::RegisterStages() {
    if (!stageConfigs) stageConfigs = std::make_unique<StageTable>();
    // Emptied first, since otherwise the records of the previous enabling would make each new one
    // look like a duplicate.
    for (auto& slot : *stageConfigs) slot.reset();
    for (const auto& record : stages) {
        // The check must precede the indexing below: a number that is no stage would reach outside
        // the table.
        if (!IsAnimalStage(record.stage)) {
            engine::Log::Warning(fmt::format(kStageNamesNoStage, gameObject().name, record.name, static_cast<int32_t>(record.stage)));
            continue;
        }
        auto& slot = (*stageConfigs)[static_cast<size_t>(record.stage)];
        if (slot) {
            engine::Log::Warning(fmt::format(kSecondStageRecord, gameObject().name, AnimalStageName(record.stage)));
            continue;
        }
        slot = record;
    }
    auto& idle = (*stageConfigs)[static_cast<size_t>(AnimalStage::IDLE)];
    if (!idle) {
        // Every stage without a record falls back to IDLE, so there must be one.
        engine::Log::Warning(std::string(NO_IDLE_STAGE) + gameObject().name);
        idle = StageConfig{};
    }
    KeepStageNow();
}

void Animal::OnEnable() {
    m_Animation.logging = logging;
    RegisterStages();
    // A carcass stays a carcass when it is switched off and on again, so it can still be taken.
    const bool wasDead = IsDead();
    // Refused for a carcass whose death clip has played, and turned into DEAD for one whose clip
    // has not. An animal without a stage yet is not dead to IsDead, even at health 0, so it passes
    // and is given full health below.
    ChangeStage(AnimalStage::IDLE);
    // Cleared after the stage change, which depends on the old value. A carcass switched on again
    // can then play its death clip once more when it comes into view.
    diedAnimationPlayed = false;
    if (!wasDead) currentHealth = maxHealth;
    shootSubscription = GlobalEvents::onShoot.Subscribe(
        [this](GunBehaviour& gun, Vector3 position) { OnGunShot(gun, position); });
}

// Ends the timers and scans and stops listening for shots, so an animal that is switched off does
// not change stage; OnEnable subscribes afresh.
void Animal::OnDisable() {
    StopAllCoroutines();
    shootSubscription.Reset();
}

// ---- the stage machine ------------------------------------------------------------------------

void Animal::ChangeStage(AnimalStage newStage) {
    // At zero health each request becomes DEAD, whatever was asked, until the death clip has
    // started; after that all requests are refused. An animal killed out of sight can therefore
    // enter DEAD more than once.
    if (HasStage() && currentHealth <= 0) {
        if (diedAnimationPlayed) return;
        newStage = AnimalStage::DEAD;
    }
    // A stage without a record becomes IDLE: an animal with no EATING record idles instead, which
    // also drops its target.
    currentIndex = GetStageOfType(newStage) ? static_cast<int>(newStage) : static_cast<int>(AnimalStage::IDLE);
    KeepStageNow();
    if (logging) engine::Log::Info("ChangeStage " + std::string(AnimalStageName(Stage())));
    UpdateStage();
}

// With a fixed time only minTime counts. Otherwise the limits may stand in either order: minTime 8
// and maxTime 3 draw from 3 to 8.
float Animal::DrawStageTime(const StageConfig& record) const {
    if (record.fixedStageTime) return record.minTime;
    return engine::Random::Range(std::min(record.minTime, record.maxTime), std::max(record.minTime, record.maxTime));
}

// Stopping everything first keeps the old stage's timer from ending the new stage early. It also
// stops the routine that asked for the change, if one did.
void Animal::UpdateStage() {
    StopAllCoroutines();
    switch (Stage()) {
        case AnimalStage::IDLE:
            // Dropping the target also lets the animal flee again, as scans and shots cause flight
            // only while there is none.
            SetTarget(nullptr);
            StartCoroutine(sensesRoutine);
            break;
        case AnimalStage::WALK:
        case AnimalStage::RUN:
        case AnimalStage::ESCAPE:
            SetTarget(nullptr);
            UpdateTargetPosition();
            // A fleeing animal does not scan, so neither prey nor a lure can divert it; scanning
            // resumes when ESCAPE runs out into RUN.
            if (Stage() != AnimalStage::ESCAPE) StartCoroutine(sensesRoutine);
            StartCoroutine(checkTargetRoutine);
            break;
        case AnimalStage::ATTACK:
            StartCoroutine(AttackLoop());
            break;
        case AnimalStage::ATTACK_IDLE:
            if (logging) engine::Log::Info("Attack - " + TargetText(attackEntity.Get()));
            StartCoroutine(sensesRoutine);
            break;
        // These start no routine of their own. ATTACK_RUN is steered by Update and ended by
        // FixedUpdate; the others wait for their timer or an outside event.
        case AnimalStage::HIT:
        case AnimalStage::DEAD:
        case AnimalStage::ATTACK_RUN:
        case AnimalStage::EATING:
            break;
    }
    // A senses scan started above may have changed the stage: what follows uses the newer record.
    const StageConfig* record = CurrentStage();
    if (!record) return;
    // A stage of infinite time gets no timer and lasts until a scan, step, hit or shot changes it.
    if (!record->infiniteTime) StartCoroutine(ChangeStage(DrawStageTime(*record)));
    // Read again in case starting the timer has changed the stage.
    record = CurrentStage();
    if (!record->animations.empty()) {
        const int count = static_cast<int>(record->animations.size());
        // The clamp keeps the index inside the list whatever the draw returns: with three clips it
        // stays within 0 to 2. A record without clips leaves the former clip's name in place.
        const int index = std::clamp(engine::Random::Range(0, count), 0, count - 1);
        currentAnimation = record->animations[static_cast<size_t>(index)];
    }
    // Out of sight the clip is chosen but not played; OnVisibleStateChanged starts it when the
    // animal is seen. Returning before the flag is set keeps an unseen death's clip still to be
    // played.
    if (!visible) return;
    if (Stage() == AnimalStage::DEAD) diedAnimationPlayed = true;
    if (logging) engine::Log::Info(fmt::format("CrossFade animation : {} (speed {})", currentAnimation, SpeedMultiplier()));
    m_Animation.CrossFade(currentAnimation, fadeTime, SpeedMultiplier());
}

// The stage timer. Any stage change stops it, so NextStage runs only when the stage has lasted its
// whole time.
engine::Routine Animal::ChangeStage(float delay) {
    co_await engine::WaitSeconds(delay);
    NextStage();
}

engine::Routine Animal::ChangeStageDelayed(float delay, AnimalStage newStage) {
    co_await engine::WaitSeconds(delay);
    ChangeStage(newStage);
}

// Chooses what follows a stage that has run its time. Flight winds down from ESCAPE through RUN to
// WALK, and from there the animal alternates at even odds between walking and idling.
void Animal::NextStage() {
    if (logging) engine::Log::Info("Next stage");
    auto idleOrWalk = [] { return engine::Random::value() <= 0.5f ? AnimalStage::WALK : AnimalStage::IDLE; };
    auto* target = attackEntity.Get();
    switch (Stage()) {
        case AnimalStage::IDLE:
        case AnimalStage::WALK:
            ChangeStage(idleOrWalk());
            break;
        case AnimalStage::RUN:
            ChangeStage(AnimalStage::WALK);
            break;
        case AnimalStage::HIT:
            // HIT keeps the target it had, so an animal struck while facing one may charge: with
            // attackChance 0.3 a draw of 0.25 attacks and 0.7 flees. Without a target it flees.
            if (!target)
                ChangeStage(AnimalStage::ESCAPE);
            else
                ChangeStage(engine::Random::value() <= attackChance ? AnimalStage::ATTACK_RUN : AnimalStage::ESCAPE);
            break;
        case AnimalStage::DEAD:
            ChangeStage(AnimalStage::DEAD);
            break;
        case AnimalStage::ESCAPE:
            ChangeStage(AnimalStage::RUN);
            break;
        case AnimalStage::ATTACK:
            ChangeStage(AnimalStage::IDLE);
            break;
        case AnimalStage::ATTACK_IDLE:
            if (logging) engine::Log::Info("Next stage from ATTACK_IDLE " + TargetText(target));
            // Measured to the target itself. One that is gone or has moved beyond
            // stopAttackingRange is given up, since WALK clears the target.
            if (target && engine::Vec::Distance(myTransform->position(), target->transform().position()) < stopAttackingRange)
                ChangeStage(engine::Random::value() <= attackChance ? AnimalStage::ATTACK_RUN : AnimalStage::ESCAPE);
            else
                ChangeStage(AnimalStage::WALK);
            break;
        case AnimalStage::ATTACK_RUN:
            // Starts the chase over, so running out of time does not end it; the distance and
            // target rules in FixedUpdate do.
            ChangeStage(AnimalStage::ATTACK_RUN);
            break;
        case AnimalStage::EATING:
            // The meal is removed only when the eating time has run out; an animal disturbed
            // earlier leaves it in place.
            if (target) target->DestroyEntity();
            SetTarget(nullptr);
            ChangeStage(idleOrWalk());
            break;
    }
}

// ---- senses and targets -----------------------------------------------------------------------

engine::Routine Animal::Updatebehaviour() {
    // Outside the loop, so a lure once found is remembered from one scan to the next.
    lureNear = nullptr;
    for (;;) {
        co_await engine::WaitSeconds(updateBehaviourTime);
        // A scan can reach UpdateStage, which stops this very routine and may start it again while
        // the scan is still running.
        if (useOverlap && !IsDead()) ScanSurroundings();
        if (IsDead() || !HasStage()) co_return;
    }
}

void Animal::ScanSurroundings() {
    // Overwritten at each scan, so a value from data does not last: ranges of 15, 30 and 20 give a
    // query of radius 30. Each collider is then tested at the range of its own layer.
    overlapRange = std::max({attackRange, escapeRange, lureRange});
    // Colliders on other layers pass none of the tests below: the query leaves them out, which
    // keeps a scan's cost to what the animal can react to.
    const int32_t layers = escapeLayerMask | (canAttack ? attackLayerMask : 0) | (canBeLured ? lureLayerMask : 0);
    if (layers == 0) return;
    const Vector3 position = myTransform->position();
    // The loop goes on after a match, so one scan can change the stage several times. A threat met
    // first starts an escape, yet prey met later still turns the animal to attack.
    for (auto* collider : engine::Physics::OverlapSphere(position, overlapRange, layers)) {
        auto& object = collider->gameObject();
        const int layer = object.layer();
        const float d = engine::Vec::Distance(position, object.transform().position());
        // Most colliders met lie beyond every range their layer is tested at, and nothing below can
        // then pass, whatever the tests change on the way: such a collider is passed over before
        // the walk up its parents that tells whether it is the animal's own.
        if (!(d < escapeRange && Utilities::IsMaskContainsLayer(escapeLayerMask, layer)) &&
            !(canAttack && d < attackRange && Utilities::IsMaskContainsLayer(attackLayerMask, layer)) &&
            !(canBeLured && d < lureRange && Utilities::IsMaskContainsLayer(lureLayerMask, layer)))
            continue;
        if (IsOwnCollider(object)) continue;   // its own hit zones and body are not its surroundings
        // An animal that already has a target does not flee from what it meets.
        if (Utilities::IsMaskContainsLayer(escapeLayerMask, layer) && !attackEntity && d < escapeRange)
            ChangeStage(AnimalStage::ESCAPE);
        // The distance first: it is the cheapest of the attack's tests, none of which changes anything.
        if (canAttack && d < attackRange && Utilities::IsMaskContainsLayer(attackLayerMask, layer)) {
            // A scan in a crowd asks this of hundreds of colliders: the entity is found by the
            // engine's own types, whose test costs far less than the language's casts through each
            // object's components; and whether it is of a kind the animal hunts comes before
            // whether it is dead (neither changes anything), as most animals met are not.
            auto* entity = static_cast<AttackEntity*>(object.GetComponent(AttackEntity::StaticType()));
            bool wanted = false;
            // Animals are wanted by their type, listed in attackAnimals; any other entity only
            // when it is on the player's side and canAttackPlayer is set.
            if (entity && entity->GetType().IsA(AnimalAttackEntity::StaticType()))
                wanted = std::find(attackAnimals.begin(), attackAnimals.end(),
                                   static_cast<AnimalAttackEntity*>(entity)->type()) != attackAnimals.end();
            else if (entity)
                wanted = canAttackPlayer && entity->IsPlayerSide();
            if (wanted && !entity->IsDead()) {
                // The target is set before the stage: should ATTACK_IDLE have no record, the
                // fallback to IDLE then clears it again.
                SetTarget(entity);
                ChangeStage(AnimalStage::ATTACK_IDLE);
            }
        }
        // The first lure found is kept. An object on a lure layer without an AnimalLure leaves
        // lureNear empty, so the next candidate is tried.
        if (canBeLured && !lureNear && Utilities::IsMaskContainsLayer(lureLayerMask, layer) && d < lureRange)
            lureNear = object.GetComponent<AnimalLure>();
    }
}

engine::Routine Animal::CheckTargetPosition() {
    co_await engine::NextFrame();
    for (;;) {
        const AnimalStage s = Stage();
        // A new goal is picked within 10 units of the old one, so a roaming animal turns away
        // before it arrives and does not halt there.
        if ((s == AnimalStage::WALK || s == AnimalStage::RUN || s == AnimalStage::ESCAPE) &&
            engine::Vec::Distance(myTransform->position(), targetPosition) < 10)
            UpdateTargetPosition();
        // About twenty frames' worth of time: at 60 frames per second 20 * 0.0167 is roughly 0.33
        // seconds.
        co_await engine::WaitSeconds(20 * engine::Time::deltaTime());
    }
}

// An active lure comes first, except in flight, then a random point of the zone, then one in the
// world rectangle for animals without a zone.
void Animal::UpdateTargetPosition() {
    auto* lure = lureNear.Get();
    if (HasStage() && Stage() != AnimalStage::ESCAPE && lure && lure->IsActive()) {
        targetPosition = lure->transform().position();
        return;
    }
    if (auto* zone = animalZone.Get()) {
        targetPosition = zone->RandomPosition();
        return;
    }
    const int x = engine::Random::Range(minWorldX, maxWorldX);
    const int z = engine::Random::Range(minWorldZ, maxWorldZ);
    // The height is only provisional: Update levels the goal to the animal's own height.
    targetPosition = {static_cast<float>(x), 50.f, static_cast<float>(z)};
}

// ---- steps ------------------------------------------------------------------------------------

void Animal::FixedUpdate() {
    if (!HasStage()) return;
    // Without a chase or a target none of the rules below applies (and nothing changes between
    // them): the position is not even read.
    if (Stage() != AnimalStage::ATTACK_RUN && !attackEntity.Get()) return;
    // Taken to targetPosition, which Update copies from the target and levels, not to the target
    // itself. It is computed once and not renewed by the stage changes below.
    const float d = engine::Vec::Distance(myTransform->position(), targetPosition);
    if (Stage() == AnimalStage::ATTACK_RUN) {
        if (d < attackMeeleeRange) ChangeStage(AnimalStage::ATTACK);
        if (d > stopAttackingRange) ChangeStage(AnimalStage::WALK);
    }
    // The target is fetched again here and below because a change to WALK just before may have
    // cleared it.
    if (auto* target = attackEntity.Get(); target && !target->IsActive()) ChangeStage(AnimalStage::WALK);
    if (auto* target = attackEntity.Get();
        target && target->IsDead() && d < attackMeeleeRange && Stage() != AnimalStage::EATING)
        ChangeStage(canEat ? AnimalStage::EATING : AnimalStage::IDLE);
}

// Starts a looping clip again when the player has stopped; clips with another wrap mode play once
// and are left alone.
void Animal::KeepLooping(float speed) {
    if (!visible) return;
    const StageConfig* record = CurrentStage();
    if (record && record->wrapMode == engine::WrapMode::Loop && !m_Animation.isPlaying())
        m_Animation.CrossFade(currentAnimation, fadeTime, speed);
}

void Animal::TurnToTarget(float rate) {
    Vector3 look = targetPosition - myTransform->position();
    // Standing exactly on the goal gives no direction, and the length check avoids a division by
    // zero.
    look = engine::Vec::Magnitude(look) > 1e-5f ? look / engine::Vec::Magnitude(look) : engine::Vec::Zero;
    targetRotation = engine::Quat::LookRotation(look, engine::Vec::Up);
    // Turns by a fraction of the remaining angle: rate 5 at 0.02 seconds covers a tenth. The cap
    // at 1 keeps a long frame from turning past the goal.
    myTransform->rotation(engine::Quat::Lerp(myTransform->rotation(), targetRotation,
                                             std::min(1.f, rate * engine::Time::deltaTime())));
}

void Animal::Update() {
    if (!now.valid) return;
    if (auto* rig = selfRig.Get()) {
        // A stage without speed makes the body kinematic, so physics forces do not push a standing
        // animal. This precedes the check for death, so it holds for a carcass too.
        const bool still = now.moveSpeed <= 0.001f;
        if (rig->isKinematic() != still) rig->isKinematic(still);
    }
    if (IsDead() || engine::Time::timeScale() < 0.01f) return;
    Vector3 position = myTransform->position();
    if (IsMovingStage(now.stage)) {
        // Steps without overshooting: speed 4, multiplier 0.625 and a frame of 0.02 seconds move
        // it 0.05 units.
        position = engine::Vec::MoveTowards(position, targetPosition,
                                            now.moveSpeed * SpeedMultiplier() * engine::Time::deltaTime());
        myTransform->position(position);
    }
    KeepLooping(SpeedMultiplier());
    if (auto* target = attackEntity.Get()) targetPosition = target->transform().position();
    // Levelled so that the animal neither climbs nor dives toward its goal, tilts while turning,
    // or counts height in the distances FixedUpdate measures.
    targetPosition.y = position.y;
    if (visible) TurnToTarget(5);
}

// The first blow falls a frame and 0.3 seconds after the stage begins, the next ones 0.7 + 0.3 = 1
// second apart. The reach is checked between blows, and the target is fetched anew for each, as it
// may be gone.
engine::Routine Animal::AttackLoop() {
    co_await engine::NextFrame();
    co_await engine::WaitSeconds(0.3f);
    for (;;) {
        if (auto* target = attackEntity.Get()) target->ApplyDamage(attackDamage, &gameObject());
        co_await engine::WaitSeconds(0.7f);
        if (!UpdateAttackTarget()) co_return;
        co_await engine::WaitSeconds(0.3f);
    }
}

// False means the target has left melee reach and the stage is already ATTACK_RUN, so the calling
// loop must end.
bool Animal::UpdateAttackTarget() {
    if (Stage() == AnimalStage::ATTACK &&
        engine::Vec::Distance(myTransform->position(), targetPosition) > attackMeeleeRange) {
        ChangeStage(AnimalStage::ATTACK_RUN);
        return false;
    }
    return true;
}

// ---- damage and shots -------------------------------------------------------------------------

void Animal::OnHit(HitType type, int damage, Vector3 velocity) {
    // With a gun multiplier of 1, a bullet of 50 does 150 to the head, 30 to a leg or hand and 50
    // elsewhere.
    float m = 1;
    if (type == HitType::HEAD) m = 3.0f;
    else if (type == HitType::LEG || type == HitType::HAND) m = 0.6f;
    auto* guns = ZavuravGunsSettings::Instance();
    const float multiplier = guns ? guns->damageMultiplier : 1.f;
    const float applied = (m * static_cast<float>(damage)) * multiplier;
    ApplyDamage(DamageFromFloat(applied), velocity);
}

// Harm from a colliding body is the mass it has beyond the animal's: 80 against 50 does 30. A
// lighter body does 0, which can still put the animal in HIT.
void Animal::OnHit(engine::Rigidbody& body) {
    auto* own = selfRig.Get();
    const float difference = body.mass() - (own ? own->mass() : 0.f);
    ApplyDamage(std::max(0, DamageFromFloat(difference)), body.velocity());
}

void Animal::ApplyDamage(int damage, Vector3) {
    if (currentHealth <= 0) return;
    // A negative hit (from data) counts as a hit of nothing: it never heals.
    lastDamage = std::max(0, damage);
    // Saturating, so a huge hit cannot wrap round to positive health.
    currentHealth = engine::SaturatingSub(currentHealth, lastDamage);
    if (currentHealth <= 0) {
        ChangeStage(AnimalStage::DEAD);
        return;
    }
    const AnimalStage s = Stage();
    // Hits do not interrupt a charge or an attack, nor restart a HIT stage already running.
    if (s != AnimalStage::HIT && s != AnimalStage::ATTACK && s != AnimalStage::ATTACK_RUN) ChangeStage(AnimalStage::HIT);
}

void Animal::OnGunShot(GunBehaviour& gun, Vector3 position) {
    if (engine::Vec::Distance(myTransform->position(), position) < gun.GetShootSoundDistance())
        OnShootNear(myTransform->position() - position);
}

void Animal::OnShootNear(Vector3) {
    if (!escapeOnShoot || attackEntity) return;
    const AnimalStage s = Stage();
    if (HasStage() && (s == AnimalStage::DEAD || s == AnimalStage::ESCAPE)) return;
    // Silences the stage timer and the scans during the reaction time. With reactionTime 0.5 the
    // flight begins after 0.3 to 0.7 seconds, and another shot in that time starts the wait again.
    StopAllCoroutines();
    StartCoroutine(ChangeStageDelayed(reactionTime + engine::Random::Range(-0.2f, 0.2f), AnimalStage::ESCAPE));
}

// ---- visibility, pick-up ----------------------------------------------------------------------

void Animal::OnVisibleStateChanged(engine::Renderer&, bool value) {
    visible = value;
    // A living animal's clip stops out of sight, but a carcass's death clip runs on, since it
    // would not be started again.
    if (m_Animation.isPlaying() && !value && HasStage() && !IsDead()) m_Animation.Stop();
    // Starts the clip chosen while the animal was unseen, including a death clip not yet played;
    // one already played is not repeated.
    if (!m_Animation.isPlaying() && value && !currentAnimation.empty() && HasStage() &&
        !(IsDead() && diedAnimationPlayed)) {
        if (Stage() == AnimalStage::DEAD) diedAnimationPlayed = true;
        m_Animation.CrossFade(currentAnimation, fadeTime, SpeedMultiplier());
    }
}

bool Animal::CanInteract() { return IsDead(); }
void Animal::Interact() { GetAnimal(); }
// Taking the carcass only switches the object off; its health stays at or below zero, so OnEnable
// still finds it dead.
void Animal::GetAnimal() { gameObject().SetActive(false); }

void Animal::Resurrection() {
    // Must precede the stage change, which would otherwise turn IDLE into DEAD.
    currentHealth = 100;
    diedAnimationPlayed = false;   // else its next death would be refused
    ChangeStage(AnimalStage::IDLE);
}

}  // namespace hunt
