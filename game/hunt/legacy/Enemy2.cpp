/*
 * Drives a creature by two timers and the name of its current animation. When timethink runs out,
 * Update draws a new point and animation; otherwise the creature keeps moving at the speed that
 * name stands for. FixedUpdate measures the distance to the player and may override target,
 * timethink and animation, through Panic or, for a lion, directly. Shoot enters by the same Panic.
 * Once hp is used up both loops return early until Resurrection restores it. FindPlayer has to
 * supply the player before distance matters.
 */
#include "game/hunt/legacy/Enemy2.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Saturate.h"
#include "game/hunt/legacy/LegacyMath.h"

namespace hunt {

namespace {
constexpr float StartUpSeconds = 5;
constexpr float DistancePeriod = 0.1f;
constexpr float DeadRadiusFactor = 1.5f;
}  // namespace

void Enemy2::Describe(engine::FieldTable<Enemy2>& t) {
    t.Field("stages", &Enemy2::stages).Field("currentStage", &Enemy2::currentStage).Field("animal", &Enemy2::animal);
    t.Field("body", &Enemy2::body).Field("walkSpeed", &Enemy2::walkSpeed).Field("runSpeed", &Enemy2::runSpeed);
    t.Field("timethink", &Enemy2::timethink).Field("timethinkShootPanic", &Enemy2::timethinkShootPanic);
    t.Field("timethinkClosePanic", &Enemy2::timethinkClosePanic).Field("hp", &Enemy2::hp);
    t.Field("maxRange", &Enemy2::maxRange).Field("attackRange", &Enemy2::attackRange).Field("anims", &Enemy2::anims);
    t.Field("idle1AnimName", &Enemy2::idle1AnimName).Field("idle2AnimName", &Enemy2::idle2AnimName);
    t.Field("walkAnimName", &Enemy2::walkAnimName).Field("runAnimName", &Enemy2::runAnimName);
    t.Field("deathAnimName", &Enemy2::deathAnimName).Field("attackAnimName", &Enemy2::attackAnimName);
    t.Field("timeToCalcDistance", &Enemy2::timeToCalcDistance);
    t.Method("Shoot", &Enemy2::Shoot).Method("Resurrection", &Enemy2::Resurrection).Method("GetAnimal", &Enemy2::GetAnimal);
}

void Enemy2::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    animation = GetComponentInChildren<engine::Animation>(false);
}

void Enemy2::Start() { StartCoroutine(StartUp()); }

// The squares are set before the wait, so range checks do not depend on the start-up delay; only
// the idle freeze in Update does. A later change to maxRange or attackRange does not reach the
// squares.
engine::Routine Enemy2::StartUp() {
    // Distances are compared squared; the squares are kept apart so the ranges stay as set.
    maxRangeSqr = legacy::Squared(maxRange);
    attackRangeSqr = legacy::Squared(attackRange);
    co_await engine::WaitSeconds(StartUpSeconds);
    started = true;
}

void Enemy2::OnDisable() { StopAllCoroutines(); }

void Enemy2::FindPlayer(engine::GameObject* playerObject) { playerRef = playerObject; }

void Enemy2::Play(const std::string& name) {
    // The name is kept even when no such clip exists, because Update reads both speed and idleness
    // from it.
    currentAnimation = name;
    legacy::CrossFadeIfPresent(animation.Get(), currentAnimation);
}

void Enemy2::PlayRandomWander() {
    if (anims.empty()) return;   // nothing to pick from: the current animation goes on
    const int count = static_cast<int>(anims.size());
    Play(anims[static_cast<size_t>(std::clamp(engine::Random::Range(0, count), 0, count - 1))]);
}

engine::Vector3 Enemy2::RandomPoint() const {
    return {static_cast<float>(engine::Random::Range(minWorldX, maxWorldX)), TargetHeight,
            static_cast<float>(engine::Random::Range(minWorldZ, maxWorldZ))};
}

void Enemy2::Update() {
    if (hp <= 0 || engine::Time::timeScale() < 0.01f) return;
    const float dt = engine::Time::deltaTime();
    if (timethink <= 0) {
        target = RandomPoint();
        timethink = engine::Random::Range(2.1f, 10.f);
        PlayRandomWander();
        // The timer that Panic set has run out by now, so the flight is over and the next scare
        // counts again.
        panic = false;
    } else {
        timethink -= dt;
    }
    if (auto* a = animation.Get(); a && !a->isPlaying()) legacy::CrossFadeIfPresent(a, currentAnimation);
    auto* rb = rigidbody.Get();
    if (!Idle()) {
        if (rb) rb->isKinematic(false);
        // A name that is neither walk nor run, such as the attack, leaves the speed at 0: the
        // creature turns towards the target but stays where it is.
        float speed = 0;
        if (currentAnimation == walkAnimName) speed = walkSpeed;
        else if (currentAnimation == runAnimName) speed = runSpeed;
        legacy::TurnAndMoveTowards(transform(), target, speed, dt);
    } else if (started && rb) {
        // Forces do not move a kinematic body, so an idle creature is frozen only after start-up.
        rb->isKinematic(true);
    }
}

void Enemy2::FixedUpdate() {
    auto* p = playerRef.Get();
    if (hp <= 0 || !p) return;
    timeToCalcDistance -= engine::Time::fixedDeltaTime();
    if (timeToCalcDistance > 0) return;
    timeToCalcDistance = DistancePeriod;
    const engine::Vector3 at = p->transform().position();
    const double distanceSqr = engine::Vec::SqrMagnitude(at - transform().position());
    if (!(distanceSqr < maxRangeSqr)) return;
    if (animal != Animal::lion) {
        Panic(timethinkClosePanic);
        return;
    }
    // A lion is re-aimed and its timer refilled at each check, so it keeps after a player in
    // range. Once he leaves, it holds to the last point seen until the timer is spent.
    target = at;
    timethink = timethinkClosePanic;
    Play(distanceSqr <= attackRangeSqr ? attackAnimName : runAnimName);
}

void Enemy2::Panic(float t) {
    // A flight under way is neither re-aimed nor lengthened: a shot 2 seconds into a 6 second
    // scare leaves 4 seconds, not 10.
    if (panic) return;
    panic = true;
    target = RandomPoint();
    timethink = t;
    Play(runAnimName);
}

void Enemy2::Shoot() {
    if (hp > 0) Panic(timethinkShootPanic);
}

void Enemy2::ApplyDamage(int damage, engine::Vector3) {
    if (hp <= 0) return;
    hp = engine::SaturatingSub(hp, damage);   // the older creatures take a negative blow as healing
    if (hp > 0) return;
    legacy::CrossFadeIfPresent(animation.Get(), deathAnimName);
    if (auto* rb = rigidbody.Get()) {
        rb->isKinematic(false);
        rb->drag(10);
        rb->constraints(engine::RigidbodyConstraints::None);
    }
    if (auto* capsule = body.Get()) {
        capsule->isTrigger(true);
        capsule->radius(capsule->radius() * DeadRadiusFactor);
    }
}

void Enemy2::Resurrection() {
    hp = 100;
    if (auto* rb = rigidbody.Get()) {
        rb->isKinematic(false);
        rb->drag(1);
        rb->constraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    }
    if (auto* capsule = body.Get()) {
        capsule->isTrigger(false);
        // Undoes the widening done at death: a radius of 0.4 grew to 0.6 and comes back to 0.4.
        capsule->radius(capsule->radius() / DeadRadiusFactor);
    }
    PlayRandomWander();
    panic = false;
}

void Enemy2::GetAnimal() { gameObject().SetActive(false); }

}  // namespace hunt
