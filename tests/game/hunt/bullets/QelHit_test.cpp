/*
 * Checks two ways of hurting a creature. In the first, a kit bullet strikes a zone on a child
 * object, and the receiver on the root spawns the effects, hurts the creature package and, for
 * some zone types, the older creature class as well. In the second, EntityStatus counts down its
 * points and at death swaps the living object for a copy of a dead body in the same pose. Spawned
 * copies are found by their "(Clone)" names among the roots of the active scene.
 */
#include "game/hunt/bullets/Qel_HitterMain.h"

#include <gtest/gtest.h>

#include "engine/kits/ActionCamera.h"
#include "engine/kits/CreatureControl.h"
#include "engine/kits/KitBullet.h"
#include "engine/kits/Ragdoll.h"
#include "game/hunt/bullets/Enemy2Target.h"
#include "game/hunt/bullets/EntityStatus.h"
#include "game/hunt/bullets/Qel_BulletHit.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"

namespace {

using hunt::Qel_BulletHit;
using test::AnimalWorld;

// Records each blow instead of losing health, so an empty list proves that a zone passed nothing
// on.
class OldCreature : public hunt::Enemy2Target {
    ENGINE_TYPE(OldCreature, hunt::Enemy2Target)
public:
    std::vector<int> damages;
    engine::Vector3 lastForce{};
    void ApplyDamage(int damage, engine::Vector3 force) override {
        damages.push_back(damage);
        lastForce = force;
    }
};

// Builds a creature with one zone on a child object. The pointers are not owned; they are good as
// long as the world that holds the objects.
struct Target {
    Target(AnimalWorld& world, Qel_BulletHit::HitType type) {
        auto& r = engine::GameObject::Create("Troll");
        // The root stays inactive until the components, the zone and their fields are in place, so
        // nothing is enabled half set up. The receiver is then expected to list exactly one
        // hitter.
        r.SetActive(false);
        creature = &r.AddComponent<OldCreature>();
        package = &r.AddComponent<engine::kits::CreatureControl>();
        receiver = &r.AddComponent<hunt::Qel_HitterMain>();
        receiver->ParticleHit = &world.EffectTemplate("Spark");
        receiver->DecayFX = &world.EffectTemplate("Scar");
        auto& part = engine::GameObject::Create("Part", &r.transform());
        part.transform().position({0, 0, 10});
        // A box 2 deep centred at 10 has its near face at 9, so a bullet from the origin covering
        // 6 units a step meets it in the second step.
        test::AddBox(part, {2, 2, 2});
        zone = &part.AddComponent<Qel_BulletHit>();
        zone->hitType = type;
        // This factor shows in the package's damage, 20 x 2 = 40, but not in the older creature's
        // figures, which depend on the zone type.
        zone->damageMultiplier = 2;
        r.SetActive(true);
        root = &r;
    }
    engine::GameObject* root;
    OldCreature* creature;
    engine::kits::CreatureControl* package;
    hunt::Qel_HitterMain* receiver;
    Qel_BulletHit* zone;
};

// Creates the bullet at the origin, where it flies along +z towards the target. It is switched on
// last, so that it starts with its damage, force and sound already set.
engine::kits::KitBullet& KitShot(AnimalWorld& world) {
    auto& go = engine::GameObject::Create("KitBullet");
    go.SetActive(false);
    auto& b = go.AddComponent<engine::kits::KitBullet>();
    b.damage = 20;
    b.hitForce = 5;
    b.hitSound = &world.EffectTemplate("Thud");
    go.SetActive(true);
    return b;
}

// Looks at the roots of the active scene and compares whole names. An object parented under
// another, or kept in the template scene, is not counted.
int Named(const std::string& name) {
    int n = 0;
    for (auto& root : engine::Runtime::Current().ActiveScene().roots()) n += root->name == name;
    return n;
}

TEST(Qel_HitterMain, ZonesDecideTheOldCreaturesDamageWhileEffectsAndThePackageAlwaysFollow) {
    struct Case {
        Qel_BulletHit::HitType type;
        std::vector<int> enemy;
    };
    // With a bullet of 20, a body zone passes on 20 and a hand zone 20 x 3 = 60. Head, leg and
    // default zones pass nothing to the older creature, yet the package and the effects must still
    // react.
    const Case cases[] = {{Qel_BulletHit::HitType::BODY, {20}}, {Qel_BulletHit::HitType::HAND, {60}},
                          {Qel_BulletHit::HitType::HEAD, {}}, {Qel_BulletHit::HitType::LEG, {}},
                          {Qel_BulletHit::HitType::DEFAULT, {}}};
    for (const auto& c : cases) {
        AnimalWorld world;
        Target t(world, c.type);
        EXPECT_EQ(t.zone->RootObject(), t.root);
        ASSERT_EQ(t.receiver->hitters().size(), 1u);
        KitShot(world);
        world.StepFrames(2);   // 6 units a step: the target is 9 units away
        EXPECT_EQ(t.creature->damages, c.enemy) << static_cast<int>(c.type);
        if (!c.enemy.empty()) {
            // The force is the bullet's hitForce of 5 along its direction of flight.
            EXPECT_EQ(t.creature->lastForce, (engine::Vector3{0, 0, 5}));
        }
        EXPECT_FLOAT_EQ(t.package->damageTaken(), 40) << "20 x the zone's 2";
        EXPECT_EQ(Named("Spark(Clone)"), 1);
        EXPECT_EQ(Named("Scar(Clone)"), 1);
        EXPECT_EQ(Named("Thud(Clone)"), 1);
        EXPECT_TRUE(world.log.Contains("Troll"));
    }
}

TEST(Qel_HitterMain, AZoneOwnLastingEffectKeepsItsOwnTime) {
    for (bool own : {true, false}) {
        AnimalWorld world;
        Target t(world, Qel_BulletHit::HitType::HEAD);
        // The receiver's 10 seconds hold for its own scar. In the own-effect round they must give
        // way to the zone's 2, so that scar is gone at 2.1 while the shared one still stands at
        // 9.9.
        t.receiver->DecayDuration = 10;
        if (own) {
            t.zone->DecayFX = &world.EffectTemplate("OwnScar");
            t.zone->DecayDuration = 2;
        }
        const std::string name = own ? "OwnScar(Clone)" : "Scar(Clone)";
        KitShot(world);
        world.StepFrames(2);   // 6 units a step: the target is 9 units away
        EXPECT_EQ(Named(name), 1);
        world.RunFor(own ? 2.1 : 9.9);
        EXPECT_EQ(Named(name), own ? 0 : 1);
        world.RunFor(0.3);
        EXPECT_EQ(Named(name), 0);
        // In this round 10.2 seconds have passed, well beyond the sound's 3. The other round ends
        // at 2.4, when the sound may still exist, so it is not asked about there.
        if (!own) {
            EXPECT_EQ(Named("Thud(Clone)"), 0) << "the hit sound goes after 3 s";
        }
    }
}

TEST(EntityStatus, RunsOutIntoADeadBodyInItsPoseAndIgnoresHitsAfter) {
    AnimalWorld world;
    auto& camera = engine::GameObject::Create("ActionCam").AddComponent<engine::kits::ActionCamera>();
    auto& living = engine::GameObject::Create("Guard");
    living.transform().position({3, 0, 4});
    auto& arm = engine::GameObject::Create("Arm", &living.transform());
    arm.transform().localPosition({1, 2, 0});
    auto& status = living.AddComponent<hunt::EntityStatus>();
    camera.lookAtRoot = &living;

    auto& body = engine::GameObject::Create("Corpse");
    auto& bodyArm = engine::GameObject::Create("Arm", &body.transform());
    body.AddComponent<engine::kits::Ragdoll>().lookAtObject = &bodyArm;
    // With the body in the template scene, a search of the active scene finds nothing but copies
    // made at death.
    world.runtime.MoveToScene(body, world.runtime.TemplateScene());
    status.deadbody = {&body};

    // The points start at 100, so two blows of 60 leave -20.
    status.ApplyDamage(60, engine::Vec::Zero, 5);
    status.ApplyDamage(60, engine::Vec::Zero, 5);   // an index outside the bodies: lives on at -20
    EXPECT_EQ(status.hp, -20);
    // Index 0 is a valid body, so what stops this blow is the points having run out, not a bad
    // index.
    status.ApplyDamage(60, engine::Vec::Zero, 0);
    EXPECT_EQ(status.hp, -20) << "ignored once out of points";

    status.hp = 10;
    status.ApplyDamage(-100, engine::Vec::Zero, 0);
    EXPECT_EQ(status.hp, 10) << "never heals";
    // Takes the last 10 points, showing that exactly 0 already means death.
    status.ApplyDamage(10, engine::Vec::Zero, 0);
    ASSERT_EQ(Named("Corpse(Clone)"), 1);
    engine::GameObject* copy = nullptr;
    for (auto& r : world.runtime.ActiveScene().roots())
        if (r->name == "Corpse(Clone)") copy = r.get();
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{3, 0, 4}));
    // The guard's arm sits at (1, 2, 0) under a root at (3, 0, 4), which gives (4, 2, 4). The
    // corpse's own arm was never moved, so this position can only come from copying the pose.
    EXPECT_EQ(copy->transform().Find("Arm")->position(), (engine::Vector3{4, 2, 4}));
    // The camera was watching the guard and must now follow the copy's arm, not the arm of the
    // template body.
    EXPECT_EQ(camera.lookAtTarget.Get(), &copy->transform().Find("Arm")->gameObject());
    // The guard goes in the step after the fatal blow, not within the call.
    world.Step();
    EXPECT_EQ(Named("Guard"), 0);
}

TEST(EntityStatus, DrawsItsBodyOnlyAtDeathAndMatchesChildrenByTheirWholeName) {
    AnimalWorld world;
    auto& living = engine::GameObject::Create("Guard");
    auto& slash = engine::GameObject::Create("a/b", &living.transform());
    slash.transform().localPosition({1, 0, 0});
    auto& unnamed = engine::GameObject::Create("", &living.transform());
    unnamed.transform().localPosition({0, 2, 0});
    // A decoy: read as a path, "a/b" would lead to this nested object at (0, 0, 7) instead of the
    // child at (1, 0, 0).
    auto& a = engine::GameObject::Create("a", &living.transform());
    engine::GameObject::Create("b", &a.transform()).transform().localPosition({0, 0, 7});
    auto& status = living.AddComponent<hunt::EntityStatus>();

    auto& first = engine::GameObject::Create("First");
    auto& second = engine::GameObject::Create("Second");
    auto& secondSlash = engine::GameObject::Create("a/b", &second.transform());
    auto& secondUnnamed = engine::GameObject::Create("", &second.transform());
    world.runtime.MoveToScene(first, world.runtime.TemplateScene());
    world.runtime.MoveToScene(second, world.runtime.TemplateScene());
    status.deadbody = {&first, &second};
    (void)secondSlash, (void)secondUnnamed;

    world.random.Push(0.9f);   // the draw of the dying hit: the second body
    // A spare value, there to show that death takes exactly one draw: two values wait before the
    // fatal blow and one after it.
    world.random.Push(0.0f);
    status.ApplyDamage(40, engine::Vec::Zero);
    status.ApplyDamage(40, engine::Vec::Zero);
    EXPECT_EQ(world.random.Pending(), 2u) << "a hit that leaves it standing draws nothing";
    // The points go 100, 60, 20, -20, so this third blow is the fatal one. The 0.9 falls in the
    // upper half of the two bodies and picks the second.
    status.ApplyDamage(40, engine::Vec::Zero);
    EXPECT_EQ(world.random.Pending(), 1u);
    ASSERT_EQ(Named("Second(Clone)"), 1);
    EXPECT_EQ(Named("First(Clone)"), 0);
    engine::GameObject* copy = nullptr;
    for (auto& r : world.runtime.ActiveScene().roots())
        if (r->name == "Second(Clone)") copy = r.get();
    const auto& parts = copy->children();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->transform().position(), (engine::Vector3{1, 0, 0})) << "\"a/b\" is a name, not a path to a/b";
    EXPECT_EQ(parts[1]->transform().position(), (engine::Vector3{0, 2, 0})) << "an empty name matches too";
}

}  // namespace
