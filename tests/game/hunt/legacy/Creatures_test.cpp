/*
 * Drives the older creature scripts through wandering, charging, fleeing, damage, death and
 * revival in a stepped world. The Creature fixture builds an inactive object with a body, a
 * capsule and an animated child, fills in the component's fields and only then activates it. Tests
 * place the player by offset, hand him over through FindPlayer and run a fraction of a second so
 * that the creature can react. Values pushed to the world's random source are used up in order, so
 * they fix the points a creature picks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/kits/KitBullet.h"
#include "engine/present/Animation.h"
#include "game/hunt/bullets/Qel_BulletHit.h"
#include "game/hunt/bullets/Qel_HitterMain.h"
#include "game/hunt/legacy/Enemy.h"
#include "game/hunt/legacy/Enemy2.h"
#include "game/hunt/legacy/Status2.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"

namespace {

using hunt::Enemy2;
using hunt::Qel_BulletHit;
using test::AnimalWorld;

// Each clip loops, so IsPlaying does not turn false merely because its 1 s has run out.
std::unique_ptr<engine::AnimationClip> Clip(std::string name) {
    auto c = std::make_unique<engine::AnimationClip>();
    c->name = std::move(name);
    c->length = 1;
    c->wrapMode = engine::WrapMode::Loop;
    return c;
}

// Owns the clips, as the Animation is handed only pointers. Holding them by unique_ptr keeps each
// clip's address fixed while the vector grows.
struct Clips {
    std::vector<std::unique_ptr<engine::AnimationClip>> all;
    engine::Animation& On(engine::GameObject& go, std::initializer_list<const char*> names) {
        auto& a = go.AddComponent<engine::Animation>();
        // With autoplay off, a clip seen playing was started by the script under test.
        a.playAutomatically = false;
        for (const char* n : names) {
            all.push_back(Clip(n));
            a.clips.emplace_back(all.back().get());
        }
        return a;
    }
};

// An older creature on flat ground with its clips on a child, as its templates have it.
struct Creature {
    // setup runs after the defaults and before the activation, so it can override them and the
    // creature starts with its values. The player is created last and is not handed over here;
    // tests do that with FindPlayer.
    Creature(AnimalWorld& world, Enemy2::Animal kind, std::function<void(Enemy2&)> setup = {}) {
        world.Ground();
        auto& go = test::HuntWorld::Inactive("Enemy2");
        go.transform().position({500, 1, 500});
        test::AddBody(go, 50, false, false);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        auto& model = engine::GameObject::Create("Model", &go.transform());
        animation = &clips.On(model, {"idle", "walk", "run", "death", "attack"});
        enemy = &go.AddComponent<Enemy2>();
        enemy->animal = kind;
        enemy->body = &capsule;
        enemy->anims = {"walk"};
        enemy->idle1AnimName = "idle";
        enemy->walkAnimName = "walk";
        enemy->runAnimName = "run";
        enemy->attackAnimName = "attack";
        enemy->attackRange = 5;
        if (setup) setup(*enemy);
        go.SetActive(true);
        player = &engine::GameObject::Create("Player");
    }
    // The offset counts from where the creature stands now, so a test has to place the player
    // again once the creature has moved.
    void PlayerAt(engine::Vector3 offset) { player->transform().position(enemy->transform().position() + offset); }

    Clips clips;
    engine::Animation* animation = nullptr;
    Enemy2* enemy = nullptr;
    engine::GameObject* player = nullptr;
};

TEST(Enemy2, ALionChargesAPlayerInRangeAndAttacksHimUpClose) {
    AnimalWorld world;
    Creature lion(world, Enemy2::Animal::lion);
    world.Step();
    EXPECT_EQ(lion.enemy->currentAnimation, "walk");   // its first wander
    lion.PlayerAt({0, 0, 30});
    lion.enemy->FindPlayer(lion.player);
    world.RunFor(0.3);
    EXPECT_EQ(lion.enemy->currentAnimation, "walk") << "30 away is beyond its 20";

    // 15 is inside the range of 20 but outside the attackRange of 5, so the lion runs at him. The
    // 4 used further down is within 5 and turns the charge into an attack.
    lion.PlayerAt({0, 0, 15});
    world.RunFor(0.15);
    EXPECT_EQ(lion.enemy->currentAnimation, "run");
    EXPECT_EQ(lion.enemy->targetPosition(), lion.player->transform().position());
    EXPECT_GT(lion.enemy->timethink, 5.8f);   // the charge lasts its close-panic time
    EXPECT_TRUE(lion.animation->IsPlaying("run"));

    lion.PlayerAt({0, 0, 4});
    world.RunFor(0.15);
    EXPECT_EQ(lion.enemy->currentAnimation, "attack");
}

TEST(Enemy2, OtherKindsFleeToARandomPointAndStartNoSecondFlightUntilTheirsEnds) {
    AnimalWorld world;
    Creature rabbit(world, Enemy2::Animal::rabbit);
    world.Step();
    rabbit.PlayerAt({0, 0, 10});
    rabbit.enemy->FindPlayer(rabbit.player);
    world.random.Push(0.25f);   // x of the flight's point
    world.random.Push(0.75f);   // z
    world.RunFor(0.15);
    EXPECT_TRUE(rabbit.enemy->panic);
    EXPECT_EQ(rabbit.enemy->currentAnimation, "run");
    // A draw of 0.25 gives 250 and one of 0.75 gives 750, while the height is 50 whatever is
    // drawn.
    EXPECT_EQ(rabbit.enemy->targetPosition(), (engine::Vector3{250, 50, 750}));
    const engine::Vector3 before = rabbit.enemy->transform().position();

    world.RunFor(3);   // still near, still in its first flight
    EXPECT_EQ(rabbit.enemy->targetPosition(), (engine::Vector3{250, 50, 750}));
    // Three seconds have passed but only 2.5 s at 5 a second are demanded, 12.5 units, which
    // leaves some slack.
    EXPECT_GT(engine::Vec::Distance(before, rabbit.enemy->transform().position()), 5 * 2.5f);   // at its run speed

    // 0.15 + 3 + 3.2 makes 6.35 s since the player came near, just past the flight's end.
    world.RunFor(3.2);   // the flight's 6 s are over: it wanders again, far from the player now
    EXPECT_FALSE(rabbit.enemy->panic);
    EXPECT_EQ(rabbit.enemy->currentAnimation, "walk");
    rabbit.PlayerAt({0, 0, 10});
    world.RunFor(0.15);   // and flees anew when he comes near
    EXPECT_TRUE(rabbit.enemy->panic);
    // No draw was pushed for this flight, so an unscripted one decides: 500 on both axes.
    EXPECT_EQ(rabbit.enemy->targetPosition(), (engine::Vector3{500, 50, 500}));
}

TEST(Enemy2, AHugeRangeIsComparedWithoutOverflow) {
    AnimalWorld world;
    // 100000 squared is 10 billion and 60000 squared is 3.6 billion, both past the 2147483647 that
    // a 32-bit int holds. Comparing squares in such integers could misjudge a player who is well
    // within range.
    Creature stag(world, Enemy2::Animal::stag, [](Enemy2& e) { e.maxRange = 100000; });
    world.Step();
    stag.PlayerAt({60000, 0, 0});
    stag.enemy->FindPlayer(stag.player);
    world.RunFor(0.15);
    EXPECT_TRUE(stag.enemy->panic);
    EXPECT_EQ(stag.enemy->maxRange, 100000);   // the range stays as the scene set it
}

TEST(Enemy2, DiesOnceItsPointsRunOutAndComesBackOnResurrection) {
    AnimalWorld world;
    Creature bear(world, Enemy2::Animal::bear);
    world.Step();
    auto* body = bear.enemy->GetComponent<engine::Rigidbody>();
    // Read before the death, because dying widens the capsule and the revival has to restore
    // exactly this value.
    const float radius = bear.enemy->body->radius();
    // From 100 points two hits of 60 leave 40 and then -20: hp is not clamped at zero, and the hit
    // that takes it below zero starts the death at once.
    bear.enemy->ApplyDamage(60, {0, 0, 1});
    EXPECT_EQ(bear.enemy->hp, 40);
    bear.enemy->ApplyDamage(60, {0, 0, 1});
    EXPECT_EQ(bear.enemy->hp, -20);
    EXPECT_TRUE(bear.animation->IsPlaying("death"));
    // Death changes the drag, the constraints, the trigger flag and the radius together.
    // Resurrection has to undo each of them, so a new effect of dying needs its counterpart there
    // and in the checks below.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->drag(), 10);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_TRUE(bear.enemy->body->isTrigger());
    EXPECT_FLOAT_EQ(bear.enemy->body->radius(), radius * 1.5f);
    // Subtracting INT32_MIN from -20 would give 2147483628 points and so bring the creature back
    // to life.
    bear.enemy->ApplyDamage(INT32_MIN, {});   // the dead take nothing more, however odd
    EXPECT_EQ(bear.enemy->hp, -20);
    bear.enemy->Shoot();
    EXPECT_FALSE(bear.enemy->panic);

    bear.enemy->Resurrection();
    EXPECT_EQ(bear.enemy->hp, 100);
    EXPECT_EQ(body->drag(), 1);
    EXPECT_EQ(static_cast<int>(body->constraints()), 80);
    EXPECT_FALSE(bear.enemy->body->isTrigger());
    EXPECT_FLOAT_EQ(bear.enemy->body->radius(), radius);
    EXPECT_EQ(bear.enemy->currentAnimation, "walk");
    // The same call that the dead creature ignored now makes it panic, which shows that it is
    // alive in behaviour and not just in points.
    bear.enemy->Shoot();
    EXPECT_TRUE(bear.enemy->panic);
    bear.enemy->GetAnimal();
    EXPECT_FALSE(bear.enemy->gameObject().activeSelf());
}

TEST(Enemy2, TheKitsHitsReachItThroughTheReceiverWithTheirZoneFactors) {
    struct Case {
        Qel_BulletHit::HitType type;
        int hp;
    };
    // Damage of 20 against 100 points: BODY counts it once and leaves 80, HAND counts it three
    // times and leaves 40.
    const Case cases[] = {{Qel_BulletHit::HitType::BODY, 80}, {Qel_BulletHit::HitType::HAND, 40},
                          {Qel_BulletHit::HitType::HEAD, 100}};
    for (const auto& c : cases) {
        // A new world for each case keeps an earlier bullet or lost points out of the next result.
        AnimalWorld world;
        auto& root = test::HuntWorld::Inactive("Old creature");
        auto& enemy = root.AddComponent<Enemy2>();
        auto& receiver = root.AddComponent<hunt::Qel_HitterMain>();
        auto& part = engine::GameObject::Create("Part", &root.transform());
        // The box lies 10 units along +z, the way an unrotated bullet flies from the origin.
        part.transform().position({0, 0, 10});
        test::AddBox(part, {2, 2, 2});
        part.AddComponent<Qel_BulletHit>().hitType = c.type;
        root.SetActive(true);
        // The receiver has to have found the one part before the shot, as the hit travels from the
        // part through it to the creature.
        ASSERT_EQ(receiver.hitters().size(), 1u);

        auto& shot = test::HuntWorld::Inactive("KitBullet");
        auto& bullet = shot.AddComponent<engine::kits::KitBullet>();
        bullet.damage = 20;
        bullet.hitForce = 5;
        shot.SetActive(true);
        world.StepFrames(2);
        EXPECT_EQ(enemy.hp, c.hp) << static_cast<int>(c.type);
    }
}

// Every reference is left unset, so activation, wandering and revival each have to cope without
// them.
TEST(Enemy2, WithoutAnimationsOrAPlayerItStillWandersSafely) {
    AnimalWorld world;
    auto& go = test::HuntWorld::Inactive("Bare");
    auto& enemy = go.AddComponent<Enemy2>();
    go.SetActive(true);
    world.RunFor(12);
    EXPECT_EQ(enemy.currentAnimation, "");
    EXPECT_TRUE(enemy.started);
    enemy.Resurrection();   // no body, no collider, no clips
    EXPECT_EQ(enemy.hp, 100);
}

TEST(Enemy, RunsToRandomPointsAtItsSpeedAndStopsOnThem) {
    AnimalWorld world;
    auto& go = test::HuntWorld::Inactive("Enemy");
    go.transform().position({0, 2, 0});
    auto& model = engine::GameObject::Create("Model", &go.transform());
    Clips clips;
    auto& animation = clips.On(model, {"Run"});
    auto& enemy = go.AddComponent<hunt::Enemy>();
    enemy.Myself = &model;
    world.random.Push(0.5f);        // x: 0
    // 0.515625 is 33/64, which binary floating point holds exactly, so the target can be compared
    // with == below.
    world.random.Push(0.515625f);   // z: 6
    world.random.Push(1.f);         // 499 frames
    go.SetActive(true);
    world.Step();
    EXPECT_EQ(enemy.targetPosition, (engine::Vector3{0, 2, 6}));
    EXPECT_EQ(enemy.timethink, 498);   // set before the first frame, one frame gone
    EXPECT_TRUE(animation.IsPlaying("Run"));
    world.RunFor(1);
    // 52 frames of 0.02 s make 1.04 s, or 3.12 units.
    EXPECT_NEAR(go.transform().position().z, 3 * 1.04f, 1e-3f);   // 3 a second over 52 frames: the start steps too
    world.RunFor(2);
    // Three seconds at 3 a second would carry it about 9 units, so exact equality with 6 shows
    // that it stops on the point and does not step past it.
    EXPECT_EQ(go.transform().position(), (engine::Vector3{0, 2, 6}));

    auto& bare = test::HuntWorld::Inactive("Bare");
    bare.AddComponent<hunt::Enemy>();
    bare.SetActive(true);
    world.Step();   // no animated object: it only runs
}

TEST(Status2, PlaysItsDeathOnceItsPointsRunOut) {
    AnimalWorld world;
    auto& go = test::HuntWorld::Inactive("Target");
    auto& body = test::AddBody(go);
    auto& model = engine::GameObject::Create("Model", &go.transform());
    Clips clips;
    auto& animation = clips.On(model, {"death"});
    auto& status = go.AddComponent<hunt::Status2>();
    status.Myself = &model;
    go.SetActive(true);
    status.ApplyDamage(99, {});
    EXPECT_FALSE(body.isKinematic());
    // 99 of 100 points left it alive with 1. This hit brings hp to exactly 0, which already counts
    // as dead, and here the body turns kinematic, unlike that of a dead Enemy2.
    status.ApplyDamage(1, {});
    EXPECT_EQ(status.hp, 0);
    EXPECT_TRUE(animation.IsPlaying("death"));
    EXPECT_TRUE(body.isKinematic());
    // Without the check for being dead already, this would leave -50.
    status.ApplyDamage(50, {});
    EXPECT_EQ(status.hp, 0);
}

}  // namespace
