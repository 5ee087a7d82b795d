/*
 * Fires bullets at deer, ground and a tree in a physics scene and checks both the damage and the
 * order of events. The order is read from one text trace per world: probes on the bullet and on
 * the effect templates write to it through a global pointer, and the hit and drop lines land in
 * the same list. A test places its targets, shoots, steps the world and compares the trace, so
 * effects and subscriptions must be set before the step. The last test fires no bullet and hands
 * collisions straight to a hit zone.
 */
#include "game/hunt/bullets/Bullet.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Type.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"

namespace {

using hunt::Animal;
using hunt::AnimalStage;
using hunt::HitType;
using test::AnimalWorld;

// Null while no BulletWorld lives. There is a single slot, so two such worlds must not overlap:
// the first one destroyed would silence the other.
AnimalWorld* tracing = nullptr;

// Notes "effect <name>" when an impact effect appears and "destroy <name>" when an object goes.
class TraceProbe : public engine::Behaviour {
    ENGINE_TYPE(TraceProbe, engine::Behaviour)
protected:
    void OnEnable() override {
        // The bullet carries this probe too, so its own enabling is filtered out by name. The
        // scene check leaves out objects enabled outside the active scene; the traces expect
        // clones, such as "effect Blood(Clone)".
        if (tracing && gameObject().name != "Bullet" && gameObject().scene() == &tracing->runtime.ActiveScene())
            tracing->Note("effect " + gameObject().name);
    }
    void OnDestroy() override {
        if (tracing && gameObject().name == "Bullet") tracing->Note("destroy bullet");
    }
};

struct BulletWorld : AnimalWorld {
    BulletWorld() {
        engine::TypeRegistry::Add<TraceProbe>();
        tracing = this;
        blood = &EffectTemplate("Blood");
        blood->AddComponent<TraceProbe>();
        dust = &EffectTemplate("Dust");
        dust->AddComponent<TraceProbe>();
    }
    // This body runs before the AnimalWorld destructor, so a probe destroyed along with the base
    // finds a null pointer and does not write to a world that is half torn down.
    ~BulletWorld() { tracing = nullptr; }

    // The effects are set after Fire, so a test that wants one missing has to clear it on the
    // returned bullet before stepping. The reference must not be used after the step in which the
    // bullet hits, since the bullet is destroyed then.
    hunt::Bullet& Shoot(engine::Vector3 from, engine::Vector3 direction, hunt::GunBehaviour* gun, int damage = 0,
                        float penetration = 1) {
        auto& b = Fire(from, direction, gun, damage, penetration);
        b.hitParticle = blood;
        b.groundHitParticle = dust;
        b.gameObject().AddComponent<TraceProbe>();
        return b;
    }
    engine::GameObject* blood = nullptr;
    engine::GameObject* dust = nullptr;
};

// The default absorption of 0 lies below the default penetration of 1, so a plain deer takes the
// full damage.
Animal& Deer(AnimalWorld& world, engine::Vector3 at, int health = 100, float absorb = 0) {
    return world.MakeAnimal(at, std::function<void(Animal&)>([=](Animal& a) {
        a.gameObject().name = "Deer";
        a.maxHealth = health;
        a.bulletAbsorbValue = absorb;
        a.useOverlap = false;
    }));
}

TEST(Bullet, AKillingShotDamagesThenReportsADeadAnimalThenLeavesBloodThenGoesAtTheEndOfTheFrame) {
    BulletWorld world;
    auto& gun = world.Gun(60);
    auto& deer = Deer(world, {0, 0, 10});
    // The gun's 60 and the bullet's own 40 make 100, the deer's whole health, so landing exactly
    // on 0 has to count as a kill.
    world.Shoot({0, 0.2f, 0}, {0, 0, 1}, &gun, 40);
    world.Step();
    EXPECT_EQ(world.trace,
              (std::vector<std::string>{"hit Deer dead=1 stage=DEAD", "effect Blood(Clone)", "destroy bullet"}));
    EXPECT_LE(deer.currentHealth, 0);
}

TEST(Bullet, AMissLeavesDustReportsTheDropAndGoes) {
    BulletWorld world;
    world.Ground();
    auto& gun = world.Gun(10);
    engine::Vector3 dropAt{};
    // The handler can still question the bullet because the drop is reported before the bullet is
    // destroyed. A null bulletHit tells a miss from a struck animal zone.
    auto drop = hunt::GlobalEvents::onBulletDrop.Subscribe(
        [&](hunt::GunBehaviour* g, hunt::Bullet& b, engine::Vector3 p) {
            EXPECT_EQ(g, &gun);
            EXPECT_EQ(b.bulletHit(), nullptr);
            dropAt = p;
        });
    world.Shoot({0, 1, 0}, {0, -1, 0}, &gun);
    world.Step();
    EXPECT_EQ(world.trace, (std::vector<std::string>{"effect Dust(Clone)", "drop", "destroy bullet"}));
    EXPECT_NEAR(dropAt.y, 0, 1e-4);
}

TEST(Bullet, ZoneAndAbsorptionFiguresReachTheAnimal) {
    struct Case {
        HitType zone;
        int damage;
        float absorb;
        float penetration;
        int lost;
    };
    // The head row shows a zone factor of 3: 100 becomes 300. In the body rows the factor is 1 and
    // absorption matters once it exceeds the penetration; an absorption of 3 gives (1 - 3 + 1) x
    // 40 = -40, which is held at 0.
    const Case cases[] = {
        {HitType::HEAD, 100, 0, 1, 300},
        {HitType::BODY, 40, 1.5f, 1, 20},     // (1 - 1.5 + 1) x 40
        {HitType::BODY, 33, 1.25f, 1, 24},    // 24.75 truncated
        {HitType::BODY, 40, 1.f, 1, 40},      // not above the penetration: the full damage
        {HitType::BODY, 40, 3.f, 1, 0},       // absorbs more than everything: nothing, never a heal
    };
    for (const auto& c : cases) {
        BulletWorld world;
        // A health of 1000 outlasts the largest loss, 300, so each row can expect dead=0.
        auto& deer = Deer(world, {0, 0, 10}, 1000, c.absorb);
        auto* zone = test::ZoneOf(deer, c.zone);
        ASSERT_NE(zone, nullptr);
        hunt::AnimalHit* struck = nullptr;
        // The struck zone is noted inside the event because the bullet no longer exists once the
        // step is over.
        auto seen = hunt::GlobalEvents::onAnimalHit.Subscribe([&](Animal&, hunt::Bullet& b) { struck = b.bulletHit(); });
        world.Shoot(zone->transform().position() - engine::Vector3{0, 0, 5}, {0, 0, 1}, nullptr, c.damage,
                    c.penetration);
        world.Step();
        EXPECT_EQ(struck, zone);
        EXPECT_EQ(1000 - deer.currentHealth, c.lost) << c.damage << " absorb " << c.absorb;
        EXPECT_EQ(deer.Stage(), AnimalStage::HIT) << "a zero hit still counts";
        ASSERT_EQ(world.trace.size(), 3u);
        EXPECT_EQ(world.trace[0], "hit Deer dead=0 stage=HIT");
    }
}

TEST(Bullet, TwoBulletsOfOneShotOnOneAnimalCountOneKill) {
    BulletWorld world;
    Deer(world, {0, 0, 10});
    world.Shoot({0, 0.2f, 0}, {0, 0, 1}, nullptr, 100);
    // Either bullet alone is enough to kill, and both land in the same step. The second still
    // leaves blood and goes, but must not report another dead animal.
    world.Shoot({0.1f, 0.2f, 0}, {0, 0, 1}, nullptr, 100);
    world.Step();
    EXPECT_EQ(std::count(world.trace.begin(), world.trace.end(), "hit Deer dead=1 stage=DEAD"), 1);
    EXPECT_EQ(std::count(world.trace.begin(), world.trace.end(), "effect Blood(Clone)"), 2);
    EXPECT_EQ(std::count(world.trace.begin(), world.trace.end(), "destroy bullet"), 2);
}

TEST(Bullet, ATreeInFrontTakesTheBulletAndTheAnimalBehindIsSafe) {
    BulletWorld world;
    auto& deer = Deer(world, {0, 0, 20});
    auto& tree = test::Spawn("Tree", {0, 0, 10});
    test::AddBox(tree, {1, 10, 1});
    // The deer at 20 is within the 30 units a bullet's ray covers in a step, so it is the tree at
    // 10 that saves it.
    world.Shoot({0, 0.2f, 0}, {0, 0, 1}, nullptr, 100);
    world.Step();
    EXPECT_EQ(world.trace, (std::vector<std::string>{"effect Dust(Clone)", "drop", "destroy bullet"}));
    EXPECT_EQ(deer.currentHealth, 100);
}

TEST(Bullet, WithoutEffectTemplatesItStillReportsAndGoes) {
    BulletWorld world;
    Deer(world, {0, 0, 10});
    auto& b = world.Shoot({0, 0.2f, 0}, {0, 0, 1}, nullptr, 10);
    b.hitParticle = nullptr;
    world.Step();
    EXPECT_EQ(world.trace, (std::vector<std::string>{"hit Deer dead=0 stage=HIT", "destroy bullet"}));
    EXPECT_TRUE(world.log.ContainsPart("has no hitParticle"));
}

TEST(Bullet, FarTargetsAreLeftForLaterStepsAndOwnDamageAddsToTheGunsWhileItLives) {
    BulletWorld world;
    auto& gun = world.Gun(25);
    auto& deer = Deer(world, {0, 0, 100}, 1000);
    auto& b = world.Shoot({0, 0.2f, 0}, {0, 0, 1}, &gun, 5);
    EXPECT_EQ(b.Damage(), 30);
    world.Step();
    EXPECT_FALSE(b.wasHit()) << "30 units of ray do not reach 100 units away";
    engine::Destroy(&gun.gameObject());
    // The step lets the destroyed gun go; from then on Damage() falls from 25 + 5 to the bullet's
    // own 5.
    world.Step();
    EXPECT_EQ(b.Damage(), 5);
    // Puts the bullet 20 units short of the deer, within reach of the next step's ray.
    b.transform().position({0, 0.2f, 80});
    world.Step();
    EXPECT_EQ(1000 - deer.currentHealth, 5);
}

TEST(AnimalHit, ABodyStrikesWithItsMassAboveTheAnimalsOnEachTouch) {
    AnimalWorld world;
    auto& deer = Deer(world, {0, 0, 0});   // its body weighs 100
    auto* zone = test::ZoneOf(deer, HitType::BODY);
    auto& log = test::Spawn("Log", {0, 30, 0});
    test::AddBox(log);
    auto& heavy = test::AddBody(log, 130, true, false);
    engine::Collision touch;
    touch.collider = log.GetComponent<engine::Collider>();
    touch.rigidbody = &heavy;

    // Damage is the mass above the animal's own: 130 - 100 = 30 a touch, so 100 goes to 70, 40 and
    // 10. The log itself hangs far from the deer, and the touches counted are the ones passed in
    // here.
    engine::ComponentEvents::CollisionEnter(*zone, touch);
    EXPECT_EQ(deer.currentHealth, 70);
    world.Step();
    engine::ComponentEvents::CollisionEnter(*zone, touch);   // the same body again a step later
    EXPECT_EQ(deer.currentHealth, 40) << "each touch strikes";
    engine::ComponentEvents::CollisionEnter(*zone, touch);
    EXPECT_EQ(deer.currentHealth, 10);

    auto& calm = Deer(world, {50, 0, 0});
    auto& pebble = test::Spawn("Pebble", {50, 30, 0});
    test::AddBox(pebble);
    auto& light = test::AddBody(pebble, 1, true, false);
    touch.collider = pebble.GetComponent<engine::Collider>();
    touch.rigidbody = &light;
    // A mass of 1 is below the deer's 100, so the difference is negative and must cost no health.
    engine::ComponentEvents::CollisionEnter(*test::ZoneOf(calm, HitType::BODY), touch);
    EXPECT_EQ(calm.currentHealth, 100);
    EXPECT_EQ(calm.Stage(), AnimalStage::HIT) << "a light body still startles it";
}

}  // namespace
