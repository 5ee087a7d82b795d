/*
 * Exercises an animal's behaviour: its stages and their timers, the scan for things to flee,
 * attack or follow, and its damage, death, animations and reaction to shots. Each test builds
 * animals in an AnimalWorld with a setup callback, fixes random draws where they matter, runs
 * simulated time and reads the stage, target or health. Times are checked just before and just
 * after they fall due, so changing a stage time, scan period or range means changing the numbers
 * here. Many tests turn scans off or use stage times of 100 s so that just one cause can change
 * the stage.
 */
#include "game/hunt/animals/Animal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/present/Animation.h"
#include "engine/present/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Renderer.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/animals/AnimalLure.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"

namespace {

using hunt::Animal;
using hunt::AnimalStage;
using hunt::HitType;
using test::AnimalWorld;

// Something the animal fears, standing `distance` in front of it.
engine::GameObject& Threat(engine::Vector3 at) {
    // Scans find it by its collider and layer; the name shows up in the log line of an attack.
    // Without an attack entity it can be feared but not targeted.
    auto& go = test::Spawn("Hunter", at, test::PlayerLayer);
    test::AddSphere(go, 0.5f);
    return go;
}

// A threat that can also be attacked, since it carries the entity that becomes an animal's target.
// It starts on PlayerLayer, so an animal that fears that layer flees from it unless it is moved to
// another.
test::TestPlayerEntity& Player(engine::Vector3 at) {
    auto& go = Threat(at);
    return go.AddComponent<test::TestPlayerEntity>();
}

TEST(Animal, AFreshAnimalIdlesAtFullHealthAndSensesOnceASecond) {
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& a) {
        a.maxHealth = 80;
        a.stages = test::AllStages(100);   // no stage timer in the way
        a.escapeLayerMask = 1 << test::PlayerLayer;
    }));
    EXPECT_EQ(deer.Stage(), AnimalStage::IDLE);
    EXPECT_EQ(deer.currentHealth, 80);

    // The threat appears at 2.5 s, between two scans. At 2.95 s the animal has not noticed it; at
    // 3.05 s the scan at 3 s has.
    world.RunFor(2.5);   // scans at 1 s and 2 s find nothing
    auto& hunter = Threat({0, 0, 3});
    world.RunFor(0.45);
    EXPECT_EQ(deer.Stage(), AnimalStage::IDLE) << "the next scan is at 3 s";
    world.RunFor(0.1);
    EXPECT_EQ(deer.Stage(), AnimalStage::ESCAPE);
    (void)hunter;
}

TEST(Animal, ItsBodyIsKinematicOnlyWhileStillAnOutsideChangeIsUndoneAndItLivesOnWithoutTheBody) {
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& a) {
        a.stages = test::AllStages(100);
    }));
    auto* body = deer.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    world.RunFor(0.1);
    EXPECT_TRUE(body->isKinematic()) << "idle";
    // The animal sets this flag again from its stage as it runs, so code outside cannot keep it
    // changed.
    body->isKinematic(false);
    world.RunFor(0.1);
    EXPECT_TRUE(body->isKinematic()) << "an outside change is undone";
    deer.ChangeStage(AnimalStage::WALK);
    world.RunFor(0.1);
    EXPECT_FALSE(body->isKinematic()) << "walking";
    engine::Destroy(body);
    world.RunFor(0.5);   // its frames go on without the body
    EXPECT_EQ(deer.Stage(), AnimalStage::WALK);
}

TEST(Animal, TheFirstStageChangeComesAfterTheStageTimeAndFollowsTheTable) {
    struct Case {
        AnimalStage from;
        float r;
        AnimalStage next;
    };
    // Each row gives the stage that ends, the random draw at its end and the stage that follows.
    // The first two rows pin the edge: a draw of 0.5 still walks, 0.51 stays idle.
    const Case cases[] = {
        {AnimalStage::IDLE, 0.5f, AnimalStage::WALK},   // exactly 0.5 walks
        {AnimalStage::IDLE, 0.51f, AnimalStage::IDLE},
        {AnimalStage::RUN, 0.9f, AnimalStage::WALK},
        {AnimalStage::ESCAPE, 0.9f, AnimalStage::RUN},
        {AnimalStage::HIT, 0.9f, AnimalStage::ESCAPE},   // no target
        {AnimalStage::ATTACK, 0.9f, AnimalStage::IDLE},
        {AnimalStage::ATTACK_IDLE, 0.9f, AnimalStage::WALK},   // no target
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) { x.useOverlap = false; }));
        a.ChangeStage(c.from);
        // Queued after the stage is entered, so that a draw made on entry cannot use it up.
        world.random.Push(c.r);
        // The stage time is 5 s by default: nothing has changed at 4.9 s, and the next stage has
        // begun by 5.1 s.
        world.RunFor(4.9);
        EXPECT_EQ(a.Stage(), c.from) << hunt::AnimalStageName(c.from);
        world.RunFor(0.2);
        EXPECT_EQ(a.Stage(), c.next) << hunt::AnimalStageName(c.from) << " r=" << c.r;
    }
}

TEST(Animal, WithoutAZoneTargetPointsAreWholeNumbersInTheWorldBoxAtHeight50) {
    AnimalWorld world;
    auto& a = world.MakeAnimal({0, 0, 0});
    // Entering WALK draws the point: x from the first value, z from the second. The height is not
    // drawn.
    world.random.Push(0.f);
    world.random.Push(1.f);   // the top end of [0, 1000) is 999
    a.ChangeStage(AnimalStage::WALK);
    EXPECT_EQ(a.targetPosition, (engine::Vector3{0, 50, 999}));
}

TEST(Animal, BrokenStageRecordsAreAlwaysLoggedTheRestOnlyWithLoggingAndAStageWithoutARecordBehavesAsIdle) {
    AnimalWorld world;
    world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.gameObject().name = "Quiet";
        // Two faults in one list: no IDLE record and a repeated WALK record. The clip name below,
        // which the Animation lacks, is a third, but it adds no warning because logging is off.
        x.stages = {test::Stage(AnimalStage::WALK), test::Stage(AnimalStage::WALK)};
        x.gameObject().AddComponent<engine::Animation>();
        x.stages[0].animations = {"nowhere"};
    }));
    // Broken data is named whatever the logging flag; nothing else of the animal's own is written.
    EXPECT_TRUE(world.log.Contains(std::string(Animal::NO_IDLE_STAGE) + "Quiet"));
    EXPECT_EQ(world.log.Count(engine::LogLevel::Info), 0u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Warning), 2u) << "the missing IDLE record and the second WALK record";
    world.log.Clear();
    auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.gameObject().name = "Lonely";
        x.logging = true;
        x.stages = {test::Stage(AnimalStage::WALK)};
    }));
    EXPECT_TRUE(world.log.Contains(std::string(Animal::NO_IDLE_STAGE) + "Lonely"));
    EXPECT_TRUE(world.log.Contains(std::string(Animal::NO_ANIMATION_PLAYER) + "Lonely"));
    // Without an IDLE record the animal still has a stage and reports IDLE.
    ASSERT_TRUE(a.HasStage());
    EXPECT_EQ(a.Stage(), AnimalStage::IDLE);
    // There is no ATTACK_RUN record, so the change ends in IDLE; WALK below has its record and is
    // entered as asked.
    a.ChangeStage(AnimalStage::ATTACK_RUN);
    EXPECT_EQ(a.Stage(), AnimalStage::IDLE);
    a.ChangeStage(AnimalStage::WALK);
    EXPECT_EQ(a.Stage(), AnimalStage::WALK);
}

TEST(Animal, ZoneMultipliersAndTheCatalogueMultiplierTruncate) {
    struct Case {
        HitType zone;
        int damage;
        float multiplier;
        int applied;
    };
    // The head counts three times, leg and hand 0.6 times, body and default once. A leg hit of 35
    // with the catalogue at 1.5 gives 35 * 0.6 * 1.5 = 31.5, which is cut to 31.
    const Case cases[] = {
        {HitType::HEAD, 100, 1, 300}, {HitType::LEG, 100, 1, 60},    {HitType::LEG, 35, 1.5f, 31},
        {HitType::HAND, 100, 1, 60},  {HitType::BODY, 100, 1, 100}, {HitType::DEFAULT, 100, 1, 100},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        auto* guns = hunt::ZavuravGunsSettings::Instance();
        ASSERT_NE(guns, nullptr);
        // The catalogue object is changed in place, so the multiplier is put back to 1 at the end
        // of each case.
        guns->damageMultiplier = c.multiplier;
        // 1000 health keeps even the 300 of a head hit from killing, so the loss can be read
        // straight from the health.
        auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) { x.maxHealth = 1000; }));
        a.OnHit(c.zone, c.damage, engine::Vec::Zero);
        EXPECT_EQ(1000 - a.currentHealth, c.applied) << static_cast<int>(c.zone) << " " << c.damage;
        guns->damageMultiplier = 1;
    }
}

TEST(Animal, DamageSaturatesIgnoresNaNAndNeverHeals) {
    AnimalWorld world;
    auto* guns = hunt::ZavuravGunsSettings::Instance();
    auto& a = world.MakeAnimal({0, 0, 0});

    guns->damageMultiplier = std::numeric_limits<float>::quiet_NaN();
    a.OnHit(HitType::HEAD, 100, engine::Vec::Zero);
    EXPECT_EQ(a.currentHealth, 100) << "a NaN hit counts as 0";
    EXPECT_EQ(a.Stage(), AnimalStage::HIT) << "and still counts as a hit";
    guns->damageMultiplier = 1;

    // A negative amount must not raise the health above where it was.
    a.ApplyDamage(-50, engine::Vec::Zero);
    EXPECT_EQ(a.currentHealth, 100);

    a.currentHealth = 5;
    // Three times the largest int does not fit in an int, so the damage stops at that largest
    // value. Starting from 5, the result 5 - 2147483647 still fits; starting below -1 it would
    // not.
    a.OnHit(HitType::HEAD, std::numeric_limits<int>::max(), engine::Vec::Zero);
    EXPECT_EQ(a.currentHealth, 5 - std::numeric_limits<int32_t>::max());
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);
}

TEST(Animal, HealthAtExactlyZeroKillsAndHitStagesTakeDamageWithoutChangingStage) {
    AnimalWorld world;
    auto& a = world.MakeAnimal({0, 0, 0});
    a.ChangeStage(AnimalStage::ATTACK);
    a.ApplyDamage(40, engine::Vec::Zero);
    EXPECT_EQ(a.Stage(), AnimalStage::ATTACK);
    EXPECT_EQ(a.currentHealth, 60);
    // 100 - 40 leaves 60, and 60 more makes exactly 0. Zero already counts as dead, even in a
    // stage that a hit otherwise does not interrupt.
    a.ApplyDamage(60, engine::Vec::Zero);
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);
    EXPECT_TRUE(a.IsDead());
    EXPECT_TRUE(a.CanInteract());
    a.ApplyDamage(10, engine::Vec::Zero);
    EXPECT_EQ(a.currentHealth, 0) << "a carcass takes no more damage";
}

TEST(Animal, AHitDuringAHitAnAttackOrAChaseKeepsTheStageAndAnyOtherStartsAHit) {
    for (AnimalStage stage : {AnimalStage::HIT, AnimalStage::ATTACK, AnimalStage::ATTACK_RUN, AnimalStage::WALK,
                              AnimalStage::IDLE, AnimalStage::EATING}) {
        AnimalWorld world;
        auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) { x.useOverlap = false; }));
        a.ChangeStage(stage);
        a.ApplyDamage(30, engine::Vec::Zero);
        EXPECT_EQ(a.currentHealth, 70) << hunt::AnimalStageName(stage);
        // In these three stages a hit costs health, 100 - 30 = 70, but does not restart or break
        // off what the animal is doing.
        const bool keeps = stage == AnimalStage::HIT || stage == AnimalStage::ATTACK || stage == AnimalStage::ATTACK_RUN;
        EXPECT_EQ(a.Stage(), keeps ? stage : AnimalStage::HIT) << hunt::AnimalStageName(stage);
    }
}

TEST(Animal, AChaseEndsBeyondTheGiveUpDistanceAndANewPointIsDrawnOnlyNearTheOldOne) {
    struct Case {
        AnimalStage stage;
        float distance;
        AnimalStage after;
        bool newPoint;
    };
    // Each row sits just on one side of a limit: 200 for giving up a chase, 4 for biting, 10 for
    // reaching a walking point.
    const Case cases[] = {
        {AnimalStage::ATTACK_RUN, 201, AnimalStage::WALK, false},   // stopAttackingRange 200
        {AnimalStage::ATTACK_RUN, 199, AnimalStage::ATTACK_RUN, false},
        {AnimalStage::ATTACK_RUN, 3.9f, AnimalStage::ATTACK, false},   // attackMeeleeRange 4
        {AnimalStage::WALK, 9.9f, AnimalStage::WALK, true},   // nearer than 10: the next point
        {AnimalStage::WALK, 10.1f, AnimalStage::WALK, false},
    };
    for (const Case& c : cases) {
        AnimalWorld world;
        auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
            x.useOverlap = false;
            x.stages = test::AllStages(100);
            for (auto& record : x.stages) record.moveSpeed = 0;   // it stays where it is
        }));
        // A steady middle draw puts a new point near the middle of the world box, well away from
        // `point`, so the two cannot be mistaken for each other.
        world.random.SetFallback(0.5f);
        a.ChangeStage(c.stage);
        const engine::Vector3 point{c.distance, 0, 0};
        // Set after the stage is entered, because entering WALK draws a point of its own and would
        // overwrite it.
        a.targetPosition = point;
        world.StepFrames(3);
        EXPECT_EQ(a.Stage(), c.after) << c.distance;
        if (c.stage == AnimalStage::WALK) {
            EXPECT_EQ(a.targetPosition != point, c.newPoint) << c.distance;
        }
    }
}

TEST(Animal, WoundsSlowByTheMultiplierAndAZeroMaxHealthGivesNoNaN) {
    AnimalWorld world;
    auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.woundedSpeedMultiplier = 0.5f;
        // The slowdown applies by stage record, so each record has to switch it on.
        for (auto& s : x.stages) s.useMultiplier = true;
    }));
    a.currentHealth = 50;
    // The multiplier runs from `woundedSpeedMultiplier` at no health to 1 at full health: halfway
    // between 0.5 and 1 is 0.75. Health below zero counts as zero, and so does a maximum of 0,
    // where a plain division would be 0 / 0.
    EXPECT_FLOAT_EQ(a.SpeedMultiplier(), 0.75f);
    a.currentHealth = -20;
    EXPECT_FLOAT_EQ(a.SpeedMultiplier(), 0.5f);
    a.maxHealth = 0;
    a.currentHealth = 0;
    EXPECT_FALSE(std::isnan(a.SpeedMultiplier()));
    EXPECT_FLOAT_EQ(a.SpeedMultiplier(), 0.5f);

    // Moving at 0.75 of 3 units a second.
    a.maxHealth = 100;
    a.currentHealth = 50;
    a.ChangeStage(AnimalStage::WALK);
    a.targetPosition = {0, 0, 100};
    const float z0 = a.transform().position().z;
    // Ten steps of 0.1 s make one second, so 3 * 0.75 = 2.25 units. The target 100 units ahead
    // keeps the animal walking straight without reaching it.
    world.StepFrames(10, 0.1);
    EXPECT_NEAR(a.transform().position().z - z0, 2.25f, 0.01f);
}

TEST(Animal, ADeadAnimalSwitchedOffAndOnStaysACarcass) {
    AnimalWorld world;
    auto& a = world.MakeAnimal({0, 0, 0});
    a.ApplyDamage(500, engine::Vec::Zero);
    // Switching the object on again must not take a dead animal back to the stage and health of a
    // fresh one.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);
    EXPECT_LE(a.currentHealth, 0);
    EXPECT_TRUE(a.CanInteract());
}

TEST(Animal, ResurrectionClearsTheDeathAnimationSoTheNextDeathCounts) {
    AnimalWorld world;
    engine::Renderer* model = nullptr;
    auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([&](Animal& x) {
        x.gameObject().AddComponent<engine::Animator>();
        model = &x.gameObject().AddComponent<engine::MeshRenderer>();
        // Each stage plays an animation of its own name, so the record of triggers reads as a list
        // of stages.
        for (auto& s : x.stages) s.animations = {std::string(hunt::AnimalStageName(s.stage))};
    }));
    model->SetVisibleForTests(true);
    ASSERT_TRUE(a.IsVisible());
    // Seen while it dies: the death animation plays and every later change is refused.
    a.ApplyDamage(100, engine::Vec::Zero);
    EXPECT_TRUE(a.DiedAnimationPlayed());
    // Once the death animation has played, the flag blocks stage changes, which is why
    // Resurrection has to clear it along with restoring the health. The second death below would
    // go wrong if the flag stayed set.
    a.ChangeStage(AnimalStage::WALK);
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);

    a.Resurrection();
    EXPECT_EQ(a.Stage(), AnimalStage::IDLE);
    EXPECT_EQ(a.currentHealth, 100);
    EXPECT_FALSE(a.DiedAnimationPlayed());
    a.ApplyDamage(100, engine::Vec::Zero);
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);
}

TEST(Animal, AnimationsRunOnlyWhileSeenAndTheDeathAnimationPlaysOnce) {
    AnimalWorld world;
    engine::Renderer* model = nullptr;
    engine::Animator* machine = nullptr;
    auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([&](Animal& x) {
        machine = &x.gameObject().AddComponent<engine::Animator>();
        machine->SetEnabled(false);   // an enabled state machine counts as playing
        model = &x.gameObject().AddComponent<engine::MeshRenderer>();
        for (auto& s : x.stages) s.animations = {std::string(hunt::AnimalStageName(s.stage))};
        x.useOverlap = false;
    }));
    EXPECT_TRUE(machine->triggersSet().empty()) << "nothing plays unseen";
    // Coming into view plays the animation of the stage the animal is already in; no stage change
    // is needed.
    model->SetVisibleForTests(true);
    EXPECT_EQ(machine->triggersSet(), (std::vector<std::string>{"IDLE"}));
    model->SetVisibleForTests(false);
    EXPECT_FALSE(machine->enabled()) << "out of view the animation stops";

    a.ApplyDamage(100, engine::Vec::Zero);   // dies unseen: DEAD comes back at the end of each DEAD time
    EXPECT_FALSE(a.DiedAnimationPlayed());
    // Just over one 5 s stage time, so DEAD has ended and been entered again while out of sight.
    // The flag stays false, and the animation can still play at the first sight of the carcass.
    world.RunFor(5.1);
    EXPECT_EQ(a.Stage(), AnimalStage::DEAD);
    model->SetVisibleForTests(true);
    EXPECT_TRUE(a.DiedAnimationPlayed());
    EXPECT_EQ(machine->triggersSet().back(), "DEAD");
    const size_t played = machine->triggersSet().size();
    model->SetVisibleForTests(false);
    model->SetVisibleForTests(true);
    // Eleven seconds cover two further stage times, and the model also left and came back into
    // view; neither may start the animation again.
    world.RunFor(11);
    EXPECT_EQ(machine->triggersSet().size(), played) << "the death animation plays once";
}

TEST(AnimalAnimator, AnEmptyOrUnknownNameStillSwitchesTheStateMachineOn) {
    AnimalWorld world;
    auto& go = engine::GameObject::Create("Model");
    auto& machine = go.AddComponent<engine::Animator>();
    auto& clips = go.AddComponent<engine::Animation>();
    auto animator = hunt::AnimalAnimator::CreateFrom(go);
    for (const std::string name : {"", "unknown"}) {
        // Both players are switched off first, so that finding them on afterwards is the work of
        // CrossFade.
        machine.SetEnabled(false);
        clips.SetEnabled(false);
        animator.CrossFade(name, 0.2f, 1.5f);
        EXPECT_TRUE(machine.enabled()) << '"' << name << '"';
        EXPECT_TRUE(clips.enabled()) << '"' << name << '"';
        // The name is passed on as a trigger even when it is empty, and the third argument arrives
        // as the "speed" parameter.
        EXPECT_EQ(machine.triggersSet().back(), name);
        EXPECT_FLOAT_EQ(machine.GetFloat("speed"), 1.5f);
        EXPECT_EQ(animator.currentPlayingAnim, name);
    }
    EXPECT_TRUE(world.log.Texts().empty()) << "a clip it lacks is written only with logging";
}

TEST(Animal, AShotIsHeardOnlyWithinTheGunsSoundDistanceAndTheFlightFollowsTheReaction) {
    struct Case {
        float distance;
        float unit;   // the reaction's random part: 0 gives -0.2 s, 1 gives +0.2 s
        bool heard;
        double flightAt;
    };
    // The reaction takes 0.7 s plus or minus 0.2 s: a draw of 0.5 gives 0.7, 1 gives 0.9 and 0
    // gives 0.5. Hearing needs a distance strictly below 50, so 49.9 hears and 50 does not.
    const Case cases[] = {{49.9f, 0.5f, true, 0.7}, {49.9f, 1.f, true, 0.9}, {49.9f, 0.f, true, 0.5}, {50, 0.5f, false, 0}};
    for (const auto& c : cases) {
        AnimalWorld world;
        auto& gun = world.Gun(0, 50);
        auto& a = world.MakeAnimal({0, 0, c.distance},
                                   std::function<void(Animal&)>([](Animal& x) { x.stages = test::AllStages(100); }));
        // Pushed after the animal is made, so that the shot's reaction takes this draw rather than
        // its start.
        world.random.Push(c.unit);
        hunt::GlobalEvents::OnShoot(gun, {0, 0, 0});
        if (!c.heard) {
            world.RunFor(2);
            EXPECT_EQ(a.Stage(), AnimalStage::IDLE) << "a shot at exactly the sound distance is not heard";
            continue;
        }
        // The two checks lie 0.03 s before and 0.03 s after the expected moment.
        world.RunFor(c.flightAt - 0.03);
        EXPECT_EQ(a.Stage(), AnimalStage::IDLE) << c.unit;
        world.RunFor(0.06);
        EXPECT_EQ(a.Stage(), AnimalStage::ESCAPE) << c.unit;
    }
}

TEST(Animal, ALaterShotPutsTheFlightOffAndAnAnimalWithATargetIgnoresShots) {
    AnimalWorld world;
    auto& gun = world.Gun(0, 100);
    auto& a = world.MakeAnimal({0, 0, 10}, std::function<void(Animal&)>([](Animal& x) { x.stages = test::AllStages(100); }));
    hunt::GlobalEvents::OnShoot(gun, {0, 0, 0});
    world.RunFor(0.5);
    // The first shot alone would cause flight by 0.9 s at the latest. Still being idle at 1.0 s
    // shows that the second shot replaced the waiting reaction instead of adding another.
    hunt::GlobalEvents::OnShoot(gun, {0, 0, 0});
    world.RunFor(0.5);
    EXPECT_EQ(a.Stage(), AnimalStage::IDLE);
    world.RunFor(0.3);
    EXPECT_EQ(a.Stage(), AnimalStage::ESCAPE);

    auto& player = Player({0, 0, 30});
    // The target is given before the chase begins; from then on the shot must not pull the animal
    // off it.
    a.SetTarget(&player);
    a.ChangeStage(AnimalStage::ATTACK_RUN);
    hunt::GlobalEvents::OnShoot(gun, {0, 0, 0});
    world.RunFor(1);
    EXPECT_NE(a.Stage(), AnimalStage::ESCAPE);
}

TEST(Animal, AnAttackerSensesThePlayerChasesAndBitesOnceASecond) {
    AnimalWorld world;
    auto& player = Player({0, 0, 15});
    auto& bear = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>(test::MakeBitingBear));
    // The first scan falls at 1 s. It only alerts the bear: the player becomes its target in
    // ATTACK_IDLE, and the chase waits for that stage to end.
    world.RunFor(1.01);
    EXPECT_EQ(bear.Stage(), AnimalStage::ATTACK_IDLE);
    EXPECT_EQ(bear.Target(), &player);
    world.RunFor(2);   // ATTACK_IDLE ends; the player is near enough: chase
    EXPECT_EQ(bear.Stage(), AnimalStage::ATTACK_RUN);
    // 11 / 3 is about 3.7 s, so 4 s bring the bear into bite range.
    world.RunFor(4);   // 11 units at 3 units a second
    EXPECT_EQ(bear.Stage(), AnimalStage::ATTACK);
    // Bites may already have landed at the end of the chase, so only the damage added from here is
    // counted: three bites of 30 in 3 s.
    const int before = player.damageTaken;
    world.RunFor(3);
    EXPECT_EQ(player.damageTaken - before, 90) << "one bite a second";
}

TEST(Animal, AHuntingAnimalKillsItsPreyEatsItAndTheCarcassGoes) {
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 3}, std::function<void(Animal&)>([](Animal& x) {
        x.animalType = hunt::AnimalType::Deer;
        x.stages = test::AllStages(100);
        x.escapeOnShoot = false;
        x.useOverlap = false;
        // This entity is what a hunter's scan can choose as a target. It sits on the child with
        // the body and leads back to the animal through selfAnimal.
        x.transform().Find("Body")->gameObject().AddComponent<hunt::AnimalAttackEntity>();
    }));
    auto& wolf = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.animalType = hunt::AnimalType::Wolf;
        // Two-second stages set the pace below: two seconds of ATTACK_IDLE before the chase, and
        // two of EATING before the carcass goes.
        x.stages = test::AllStages(2);
        x.canAttack = true;
        x.canEat = true;
        x.attackLayerMask = 1 << test::AnimalLayer;
        x.attackAnimals = {hunt::AnimalType::Deer};
        x.attackChance = 1;
        // The deer has 100 health, so two bites of 60 are needed.
        x.attackDamage = 60;
        // Its own body is not its prey, even were wolves listed.
        x.attackAnimals.push_back(hunt::AnimalType::Wolf);
        x.transform().Find("Body")->gameObject().AddComponent<hunt::AnimalAttackEntity>();
    }));
    world.RunFor(1.01);
    EXPECT_EQ(wolf.Stage(), AnimalStage::ATTACK_IDLE);
    ASSERT_NE(wolf.Target(), nullptr);
    auto* prey = dynamic_cast<hunt::AnimalAttackEntity*>(wolf.Target());
    ASSERT_NE(prey, nullptr);
    EXPECT_EQ(prey->selfAnimal(), &deer) << "not its own body";
    world.RunFor(2);
    // The deer stands 3 units away, already inside the bite range, so the chase may have turned
    // into an attack at once.
    EXPECT_TRUE(wolf.Stage() == AnimalStage::ATTACK_RUN || wolf.Stage() == AnimalStage::ATTACK);
    world.RunFor(2);
    EXPECT_TRUE(deer.IsDead());
    EXPECT_EQ(wolf.Stage(), AnimalStage::EATING);
    // The Ref becomes empty when its object is destroyed, while the reference `deer` would be left
    // dangling.
    engine::Ref<engine::GameObject> carcass = &deer.gameObject();
    world.RunFor(2.1);
    EXPECT_FALSE(carcass) << "eaten up";
    EXPECT_TRUE(wolf.Stage() == AnimalStage::IDLE || wolf.Stage() == AnimalStage::WALK);
}

// An animal that can be attacked, two metres from one that could hunt it; neither senses.
std::pair<Animal&, Animal&> PreyAndHunter(AnimalWorld& world) {
    auto& prey = world.MakeAnimal({0, 0, 2}, std::function<void(Animal&)>([](Animal& x) {
        // Placed on the animal's own object and not on its Body, so that GetComponent on the
        // returned animal finds it.
        x.gameObject().AddComponent<hunt::AnimalAttackEntity>();
        x.useOverlap = false;
    }));
    auto& hunter = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) { x.useOverlap = false; }));
    return {prey, hunter};
}

TEST(Animal, ADeadTargetInBiteRangeOfAnAnimalThatDoesNotEatSendsItToIdle) {
    AnimalWorld world;
    auto [prey, hunter] = PreyAndHunter(world);
    prey.ApplyDamage(100, engine::Vec::Zero);
    hunter.SetTarget(prey.GetComponent<hunt::AnimalAttackEntity>());
    // At two units the target is in bite range, so the next step looks at it. It is dead and this
    // animal does not eat, so the target is dropped and the animal goes idle.
    hunter.ChangeStage(AnimalStage::ATTACK_IDLE);
    world.Step();
    EXPECT_EQ(hunter.Stage(), AnimalStage::IDLE);
    EXPECT_EQ(hunter.Target(), nullptr);
}

TEST(Animal, ATargetGivenWithoutAStageChangeIsStillWatchedByThePhysicsStep) {
    AnimalWorld world;
    auto [prey, hunter] = PreyAndHunter(world);
    world.Step();
    ASSERT_EQ(hunter.Stage(), AnimalStage::IDLE);
    // SetTarget leaves the stage at IDLE, so no stage entry has started a watch on the target. The
    // step must still notice that the prey is switched off, and send the hunter walking.
    hunter.SetTarget(prey.GetComponent<hunt::AnimalAttackEntity>());
    prey.gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(hunter.Stage(), AnimalStage::WALK);
}


TEST(Animal, AScanFleesOncePerFearedColliderThenTakesTheTargetMetAfterThem) {
    AnimalWorld world;
    constexpr int PreyLayer = 12;
    auto& boar = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        // With logging on each stage change writes a line, which lets the test count entries that
        // the final stage hides.
        x.logging = true;
        x.stages = test::AllStages(100);
        x.escapeLayerMask = 1 << test::PlayerLayer;
        x.canAttack = x.canAttackPlayer = true;
        x.attackLayerMask = 1 << PreyLayer;
    }));
    Threat({0, 0, 2});
    Threat({0, 0, 3});
    auto& player = Player({0, 0, 10});
    // Moved off the feared layer onto the prey layer, so that the player is attacked and not fled
    // from.
    player.gameObject().layer(PreyLayer);
    // Drops the lines written while the animal started, so the counts cover a single scan.
    world.log.Clear();
    world.RunFor(1.01);
    auto lines = world.log.Texts();
    // Two feared colliders in one scan enter ESCAPE twice. The player is handled after them, so
    // ATTACK_IDLE is the stage that remains.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ChangeStage ESCAPE"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ChangeStage ATTACK_IDLE"), 1);
    EXPECT_TRUE(world.log.Contains("Attack - Hunter (TestPlayerEntity)"));
    EXPECT_EQ(boar.Stage(), AnimalStage::ATTACK_IDLE);
    EXPECT_EQ(boar.Target(), &player);
}

// One scan of an animal that flees within 5 units, attacks within 20 and is lured within 40, each
// on a layer of its own, meeting one collider whose middle lies `distance` ahead: the collider
// reaches 2 units nearer, so the query meets it even just beyond the lure's range, and only the
// distance to its middle and its layer decide.
TEST(Animal, AScanReactsToEachLayerOnlyWithinThatLayersRange) {
    constexpr int FearedLayer = test::PlayerLayer, PreyLayer = 12, LureLayer = 13;
    struct Case {
        const char* what;
        int layer;
        float distance;
        AnimalStage stage;
        bool lured;
    };
    // Each limit of 5, 20 and 40 is tried half a unit inside and half a unit outside. A collider
    // beyond its own layer's range must be ignored even where a wider range of another layer
    // covers it.
    const Case cases[] = {
        {"feared, inside the flight range", FearedLayer, 4.5f, AnimalStage::ESCAPE, false},
        {"feared, beyond it though within the others'", FearedLayer, 5.5f, AnimalStage::IDLE, false},
        {"prey, inside the flight range", PreyLayer, 4.5f, AnimalStage::ATTACK_IDLE, false},
        {"prey, inside the attack range", PreyLayer, 19.5f, AnimalStage::ATTACK_IDLE, false},
        {"prey, beyond it though within the lure's", PreyLayer, 20.5f, AnimalStage::IDLE, false},
        {"a lure, inside its range", LureLayer, 39.5f, AnimalStage::IDLE, true},
        {"a lure, beyond it", LureLayer, 40.5f, AnimalStage::IDLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimalWorld world;
        auto& animal = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([&](Animal& x) {
            x.stages = test::AllStages(100);
            x.escapeRange = 5;
            x.attackRange = 20;
            x.lureRange = 40;
            x.escapeLayerMask = 1 << FearedLayer;
            x.canAttack = x.canAttackPlayer = true;
            x.attackLayerMask = 1 << PreyLayer;
            x.canBeLured = true;
            x.lureLayerMask = 1 << LureLayer;
        }));
        auto& met = test::Spawn("Met", {0, 0, c.distance}, c.layer);
        // With radius 2, a lure centred at 40.5 reaches in to 38.5 and is met by the query, yet
        // must be refused for its middle.
        test::AddSphere(met, 2);
        // The layer alone is enough to be feared, but prey also needs an attack entity and a lure
        // its AnimalLure.
        if (c.layer == PreyLayer) met.AddComponent<test::TestPlayerEntity>();
        if (c.layer == LureLayer) met.AddComponent<hunt::AnimalLure>();
        world.RunFor(1.01);
        EXPECT_EQ(animal.Stage(), c.stage);
        // Being lured does not change the stage, which stays IDLE, so the lure is checked
        // separately.
        EXPECT_EQ(animal.Lure() != nullptr, c.lured);
    }
}

// A wolf that hunts deer meets, within its attack range, a dead deer and a live bear: neither is
// prey. A live deer met after them is.
TEST(Animal, AHunterPassesOverDeadPreyAndKindsItDoesNotHunt) {
    AnimalWorld world;
    // Makes animals that take no action of their own: no scans, no flight from shots. They carry
    // an attack entity, so the wolf is turned away by their state or kind and not for want of a
    // target.
    auto make = [&](engine::Vector3 at, hunt::AnimalType type) -> Animal& {
        return world.MakeAnimal(at, std::function<void(Animal&)>([type](Animal& x) {
            x.animalType = type;
            x.stages = test::AllStages(100);
            x.useOverlap = false;
            x.escapeOnShoot = false;
            x.transform().Find("Body")->gameObject().AddComponent<hunt::AnimalAttackEntity>();
        }));
    };
    auto& carcass = make({0, 0, 3}, hunt::AnimalType::Deer);
    carcass.ApplyDamage(1000, engine::Vec::Zero);
    make({0, 0, -3}, hunt::AnimalType::Bear);
    auto& wolf = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.stages = test::AllStages(100);
        x.canAttack = true;
        x.attackLayerMask = 1 << test::AnimalLayer;
        x.attackAnimals = {hunt::AnimalType::Deer};
    }));
    // One scan at 1 s meets both bodies and must leave the wolf without a target.
    world.RunFor(1.01);
    EXPECT_EQ(wolf.Stage(), AnimalStage::IDLE);
    EXPECT_EQ(wolf.Target(), nullptr);

    auto& deer = make({3, 0, 0}, hunt::AnimalType::Deer);
    // Brings the time to 2.01 s, just past the second scan, which now also meets the live deer.
    world.RunFor(1);
    EXPECT_EQ(wolf.Stage(), AnimalStage::ATTACK_IDLE);
    auto* prey = dynamic_cast<hunt::AnimalAttackEntity*>(wolf.Target());
    ASSERT_NE(prey, nullptr);
    EXPECT_EQ(prey->selfAnimal(), &deer);
}

TEST(Animal, LoggingNamesEachStageChangeAndTheTimersEnd) {
    AnimalWorld world;
    // A draw of 0 is at or below 0.5, so IDLE is followed by WALK.
    world.random.SetFallback(0.f);
    auto& a = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& x) {
        x.logging = true;
        x.useOverlap = false;
    }));
    EXPECT_TRUE(world.log.Contains("ChangeStage IDLE"));
    world.log.Clear();
    world.RunFor(5.05);
    // The whole log is compared, so the order counts and no further line may appear: the end of
    // the timer first, then the change it causes.
    EXPECT_EQ(world.log.Texts(), (std::vector<std::string>{"Next stage", "ChangeStage WALK"}));
    EXPECT_EQ(a.Stage(), AnimalStage::WALK);
}


TEST(Animal, AFlightFoundWhileEnteringWalkLeavesTheTargetCheckDrivenTwice) {
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& a) {
        a.stages = test::AllStages(100);
        a.escapeLayerMask = 1 << test::PlayerLayer;
    }));
    world.RunFor(0.5);
    EXPECT_EQ(deer.RunningCoroutines(), 2) << "senses and the IDLE timer";
    Threat({0, 0, 2});
    // Entering WALK resumes the senses at once; their scan enters ESCAPE inside the entry, which
    // starts the target check and a timer; the WALK entry then starts the target check again
    // (a second driver) and a timer of the newer record.
    deer.ChangeStage(AnimalStage::WALK);
    // WALK was asked for, but the flight started inside its entry is the stage that stands.
    EXPECT_EQ(deer.Stage(), AnimalStage::ESCAPE);
    EXPECT_EQ(deer.RunningCoroutines(), 4);
    world.RunFor(100.1);   // either timer ends ESCAPE; its stage change stops the other
    EXPECT_EQ(deer.Stage(), AnimalStage::RUN);
}

}  // namespace

TEST(Animal, HealthFractionStaysWithinZeroAndOneAndIsZeroWithoutAMaximum) {
    struct Case {
        int32_t current, max;
        float fraction;
    };
    // 150 of 100 is held at 1 and -5 of 100 at 0. A maximum of 0 or below gives 0 whatever the
    // health, so there is no division by zero and no negative fraction.
    const Case cases[] = {{50, 100, 0.5f}, {150, 100, 1}, {-5, 100, 0}, {10, 0, 0}, {10, -5, 0}};
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 0});
    for (const Case& c : cases) {
        // The fields are written directly and not through damage, so no stage change or death
        // takes part.
        deer.maxHealth = c.max;
        deer.currentHealth = c.current;
        EXPECT_FLOAT_EQ(deer.HealthFraction(), c.fraction) << c.current << "/" << c.max;
    }
}
