/*
 * Checks how hunt animals are spawned, grouped into herds, given places to go and taken away
 * again. The tests build an AnimalWorld, assemble small scenes of game objects in it, then advance
 * simulated time with RunFor or raise events by hand and compare stages, positions and counts.
 * Random draws are scripted through world.random, so a chosen point can be compared exactly. The
 * spawner scene is built switched off, and the test must activate it, because activation triggers
 * the first fill. The last test loads the shipped hunt scene and holds its layout to similar
 * rules.
 */
#include "game/hunt/animals/AnimalSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/animals/AnimalBlockZone.h"
#include "game/hunt/animals/AnimalZone.h"
#include "game/hunt/animals/AnimalsContainer.h"
#include "game/hunt/animals/Bird.h"
#include "game/hunt/animals/BirdZone.h"
#include "game/hunt/animals/HerdAnimal.h"
#include "game/hunt/animals/SpawnPoints.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/ShippedBuild.h"

namespace {

using hunt::Animal;
using hunt::AnimalStage;
using test::AnimalWorld;

// A spawner object with a container and `points` spawn points, not yet switched on.
struct SpawnerScene {
    // The root is switched off before anything is added to it, so the spawner's fields can be
    // filled after AddComponent and are complete when the test activates it. The struct only
    // borrows the objects made here through raw pointers.
    SpawnerScene(AnimalWorld& world, int count, int points) {
        auto& root = engine::GameObject::Create("Spawner");
        root.SetActive(false);
        auto& pool = engine::GameObject::Create("Pool", &root.transform());
        pool.AddComponent<hunt::AnimalsContainer>();
        auto& where = engine::GameObject::Create("Points", &root.transform());
        where.AddComponent<hunt::SpawnPoints>();
        // Points sit at x = 10, 20, 30 and so on. Starting at i + 1 keeps them off the origin,
        // which is where an animal lands when there are no points.
        for (int i = 0; i < points; ++i) engine::GameObject::Create("P", &where.transform()).transform().position({10.f * (i + 1), 0, 0});
        deer = &world.MakeAnimal({0, 0, 0});
        deer->gameObject().name = "Deer";
        // The deer serves only as a pattern to copy, so it is kept in the template scene, apart
        // from the spawned animals under the pool.
        world.runtime.MoveToScene(deer->gameObject(), world.runtime.TemplateScene());
        spawner = &root.AddComponent<hunt::AnimalSpawner>();
        spawner->templates = {&deer->gameObject()};
        spawner->maxSceneCount = count;
        object = &root;
    }
    engine::GameObject* object;
    hunt::AnimalSpawner* spawner;
    Animal* deer;
};

// Counts the objects that are switched on. An empty entry adds 0 because o is tested before it is
// dereferenced, and a dead animal still lying there counts as 1.
int Active(const hunt::AnimalSpawner& s) {
    int n = 0;
    for (auto& o : s.objects()) n += o && o->activeSelf();
    return n;
}

// The first fill ignores the period: all 3 exist on activation. With two taken and one dead, the
// active count is 1 before 30 s, 2 at 30.1 s, 3 at 60.1 s and still 3 at 120.1 s.
TEST(AnimalSpawner, FillsUpAtOnceThenReplacesOneTakenAnimalPerPeriod) {
    AnimalWorld world;
    SpawnerScene scene(world, 3, 2);
    // Draws of 0 pick the first point, hence x = 10 below.
    world.random.SetFallback(0.f);
    scene.object->SetActive(true);
    auto& s = *scene.spawner;
    ASSERT_EQ(s.objects().size(), 3u);
    EXPECT_EQ(s.objects()[0]->transform().position(), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(s.objects()[0]->transform().parent(), s.poolContainer());

    s.objects()[0]->GetComponent<Animal>()->GetAnimal();   // two picked up
    s.objects()[1]->GetComponent<Animal>()->GetAnimal();
    s.objects()[2]->GetComponent<Animal>()->ApplyDamage(1000, engine::Vec::Zero);   // one lies dead
    // 29.9 s and the following 0.2 s straddle the check at 30 s, so a replacement that came early
    // or late would show.
    world.RunFor(29.9);
    EXPECT_EQ(Active(s), 1);
    world.RunFor(0.2);
    EXPECT_EQ(Active(s), 2) << "one at the 30 s check";
    world.RunFor(30);
    EXPECT_EQ(Active(s), 3);
    world.RunFor(60);
    EXPECT_EQ(Active(s), 3) << "a dead animal still counts: nothing more";
    EXPECT_EQ(s.objects().size(), 3u) << "the two taken ones are gone";
    // Counting the pool's children as well would reveal taken animals that were dropped from
    // objects() but never destroyed.
    EXPECT_EQ(s.poolContainer()->childCount(), 3);
}

// An hour of hunting: every animal picked up or blocked is replaced one per period, and the ones
// taken are destroyed, so the spawner holds its count of objects however long the hunt.
TEST(AnimalSpawner, AnimalsTakenRoundAfterRoundAreReplacedAndLeaveNothingBehind) {
    AnimalWorld world;
    SpawnerScene scene(world, 2, 2);
    scene.object->SetActive(true);
    auto& s = *scene.spawner;
    // Checks fall at 30, 60 and 90 s while the loop looks at 31, 61 and 91 s, so each RunFor(30)
    // contains exactly one check and no result hangs on rounding at the boundary. Sixty rounds of
    // two periods make 3600 s.
    world.RunFor(1);   // off the checks' beat
    for (int round = 0; round < 60; ++round) {
        ASSERT_EQ(s.objects().size(), 2u) << round;
        // A Ref reads as false once its object is destroyed, which lets the later check tell
        // destruction from mere deactivation. A raw pointer would dangle there.
        engine::Ref<engine::GameObject> picked = s.objects()[0];
        picked->GetComponent<Animal>()->GetAnimal();
        s.objects()[1]->SetActive(false);   // as a block zone does
        world.RunFor(30);
        EXPECT_EQ(Active(s), 1) << "one replaced per period, round " << round;
        EXPECT_FALSE(picked) << "the carcass is destroyed, round " << round;
        world.RunFor(30);
        EXPECT_EQ(Active(s), 2) << round;
        EXPECT_EQ(s.poolContainer()->childCount(), 2) << round;
    }
}

// An incomplete spawner must still start up: without points its animal goes to the origin, and
// without a usable template it makes no animals.
TEST(AnimalSpawner, MissingPiecesAreSkippedWithALine) {
    AnimalWorld world;
    {
        SpawnerScene scene(world, 1, 0);
        scene.object->SetActive(true);
        ASSERT_EQ(scene.spawner->objects().size(), 1u);
        EXPECT_EQ(scene.spawner->objects()[0]->transform().position(), engine::Vec::Zero) << "no points: the origin";
    }
    {
        SpawnerScene scene(world, 2, 1);
        scene.spawner->templates = {};
        scene.object->SetActive(true);
        EXPECT_TRUE(scene.spawner->objects().empty());
        // The spawner is already active, so Spawn is called by hand to try the null entry. The log
        // names the entry by its index, 0.
        scene.spawner->templates = {nullptr};
        scene.spawner->Spawn();
        EXPECT_TRUE(scene.spawner->objects().empty());
        EXPECT_TRUE(world.log.ContainsPart("template 0 is missing"));
    }
}

// One draw is used per axis, so three draws of 0 or of 1 give opposite corners of the box. For the
// ground zone radius is half a side, vertically too: 100 - 50 = 50. For the bird zone it is the
// full side, 0 - 20 / 2 = -10, and height is separate.
TEST(AnimalZone, PointsLieInTheirBoxesAndReversedSizesAreOrdered) {
    AnimalWorld world;
    auto& z = engine::GameObject::Create("Zone");
    z.transform().position({100, 10, -100});
    auto& ground = z.AddComponent<hunt::AnimalZone>();
    ground.radius = 50;
    auto& b = engine::GameObject::Create("Sky");
    b.transform().position({0, 40, 0});
    auto& sky = b.AddComponent<hunt::BirdZone>();
    sky.radius = 20;
    sky.height = -10;   // reversed: still a box 10 high
    world.random.Push(0);
    world.random.Push(0);
    world.random.Push(0);
    EXPECT_EQ(ground.RandomPosition(), (engine::Vector3{50, -40, -150}));
    // With the ends put in order, a draw of 1 still gives the upper corner, 100 + 50 = 150. Taken
    // as it stands, the negative radius would give 100 - 50 = 50.
    ground.radius = -50;
    world.random.Push(1);
    world.random.Push(1);
    world.random.Push(1);
    EXPECT_EQ(ground.RandomPosition(), (engine::Vector3{150, 60, -50}));
    world.random.Push(0);
    world.random.Push(0);
    world.random.Push(0);
    // The lower end is 40 - 10 / 2 = 35. Without ordering, the height of -10 would turn a draw of
    // 0 into 45.
    EXPECT_EQ(sky.RandomPosition(), (engine::Vector3{-10, 35, -10}));
    world.random.Push(1);
    world.random.Push(1);
    world.random.Push(1);
    EXPECT_EQ(sky.RandomPosition(), (engine::Vector3{10, 45, 10}));
}

// Three wolves and two boars under one zone, made in mixed order. The order of the add calls
// matters: the first of a species leads it, and a member's list holds only those present when it
// was made, so reordering them changes what the tests expect.
struct Herds {
    explicit Herds(AnimalWorld& world) {
        auto& z = engine::GameObject::Create("Zone");
        zone = &z.AddComponent<hunt::AnimalZone>();
        // The settings go in through MakeAnimal's callback, and the zone's transform is the
        // parent, so the animals have their zone above them.
        auto add = [&](hunt::AnimalType type, engine::Vector3 at) {
            return &world.MakeAnimal<hunt::HerdAnimal>(at, std::function<void(hunt::HerdAnimal&)>([=](hunt::HerdAnimal& h) {
                h.animalType = type;
                h.useOverlap = false;
                h.stages = test::AllStages(100);
            }), &z.transform());
        };
        wolfA = add(hunt::AnimalType::Wolf, {0, 0, 0});
        boarA = add(hunt::AnimalType::Boar, {5, 0, 0});
        wolfB = add(hunt::AnimalType::Wolf, {250, 0, 0});
        boarB = add(hunt::AnimalType::Boar, {150, 0, 0});
        wolfC = add(hunt::AnimalType::Wolf, {10, 0, 0});
    }
    hunt::AnimalZone* zone;
    hunt::HerdAnimal *wolfA, *boarA, *wolfB, *boarB, *wolfC;
};

TEST(HerdAnimal, EachSpeciesIsAHerdOfItsOwnLedByItsFirstMember) {
    AnimalWorld world;
    Herds h(world);
    EXPECT_TRUE(h.wolfA->isHerdLeader());
    EXPECT_TRUE(h.boarA->isHerdLeader());
    EXPECT_EQ(h.wolfB->herdLeader(), h.wolfA);
    EXPECT_EQ(h.boarB->herdLeader(), h.boarA);
    // The list includes the member itself: wolfA, wolfB and wolfC make 3 for the last wolf, while
    // the first wolf knows only itself.
    EXPECT_EQ(h.wolfC->herdAnimals().size(), 3u);
    EXPECT_EQ(h.wolfA->herdAnimals().size(), 1u) << "a snapshot: members made later are not added";

    // 250 units from its leader: it heads for the leader; 145 units: an ordinary zone point.
    world.random.SetFallback(0.5f);
    h.wolfB->ChangeStage(AnimalStage::WALK);
    EXPECT_EQ(h.wolfB->targetPosition, h.wolfA->transform().position());
    h.boarB->ChangeStage(AnimalStage::WALK);
    // Draws of 0.5 give the middle of the box on each axis, which is the zone's own position, here
    // the origin.
    EXPECT_EQ(h.boarB->targetPosition, engine::Vec::Zero) << "the middle of the zone";
}

TEST(HerdAnimal, ANewMemberCountsTheDeadOfItsKindInItsHerd) {
    AnimalWorld world;
    auto& z = engine::GameObject::Create("Zone");
    z.AddComponent<hunt::AnimalZone>();
    auto add = [&](engine::Vector3 at) {
        return &world.MakeAnimal<hunt::HerdAnimal>(at, std::function<void(hunt::HerdAnimal&)>([](hunt::HerdAnimal& x) {
            x.animalType = hunt::AnimalType::Wolf;
            x.useOverlap = false;
        }), &z.transform());
    };
    auto* first = add({0, 0, 0});
    // The first wolf must die before the second is made, so that the second meets a dead animal
    // when it gathers its herd.
    first->ApplyDamage(1000, engine::Vec::Zero);
    auto* second = add({5, 0, 0});
    EXPECT_EQ(second->herdAnimals().size(), 2u);
    EXPECT_EQ(second->herdLeader(), first) << "the dead first member still leads";
    EXPECT_FALSE(second->isHerdLeader());
}

// The chase starts from wolfC because it was made last and its list holds all three wolves,
// whereas wolfA's list holds only itself. wolfB is in wolfC's list too, but being dead it keeps
// its stage and gets no target.
TEST(HerdAnimal, OneMembersChaseIsTheWholeLivingHerdsChase) {
    AnimalWorld world;
    Herds h(world);
    auto& player = world.MakeAnimal({0, 0, 100});   // any attack entity will do
    auto& prey = player.gameObject().AddComponent<test::TestPlayerEntity>();
    h.wolfB->ApplyDamage(1000, engine::Vec::Zero);   // dead: not a hunter
    // The target is set before the stage change, since that change carries the chase to the herd
    // and wolfA must end up with the same target.
    h.wolfC->SetTarget(&prey);
    h.wolfC->ChangeStage(AnimalStage::ATTACK_RUN);
    EXPECT_EQ(h.wolfC->Stage(), AnimalStage::ATTACK_RUN);
    EXPECT_EQ(h.wolfA->Stage(), AnimalStage::ATTACK_RUN);
    EXPECT_EQ(h.wolfA->Target(), &prey);
    EXPECT_EQ(h.wolfB->Stage(), AnimalStage::DEAD);
    EXPECT_EQ(h.wolfB->Target(), nullptr);
    EXPECT_EQ(h.boarA->Stage(), AnimalStage::IDLE) << "another herd";

    // A member whose old target point lay at its feet bites the air for a second before it runs.
    world.RunFor(3);
    // Both wolves start at z = 0 and the prey stands at z = 100, so a growing z means they are
    // closing in on it.
    EXPECT_GT(h.wolfA->transform().position().z, 5.f) << "they run together";
    EXPECT_GT(h.wolfC->transform().position().z, 5.f);
}

// A hit of 3 leaves 7 of 10 health, so the bird stays in WALK with a new target. The second hit of
// 10 exceeds what is left and kills it.
TEST(Bird, AHitBirdFliesOnAndAKilledOneFalls) {
    AnimalWorld world;
    auto& b = engine::GameObject::Create("Sky");
    b.AddComponent<hunt::BirdZone>().radius = 20;
    auto& bird = world.MakeAnimal<hunt::Bird>({0, 5, 0}, std::function<void(hunt::Bird&)>([](hunt::Bird& x) {
        x.useOverlap = false;
        x.maxHealth = 10;
    }), &b.transform());
    EXPECT_EQ(bird.Stage(), AnimalStage::WALK);
    // The draws are queued before the hit because the hit makes the bird choose its next point. A
    // draw of 1 gives 20 / 2 = 10 on x and z.
    world.random.Push(1);
    world.random.Push(1);
    world.random.Push(1);
    bird.ApplyDamage(3, engine::Vec::Zero);
    EXPECT_EQ(bird.Stage(), AnimalStage::WALK);
    EXPECT_EQ(bird.targetPosition, (engine::Vector3{10, 5, 10}));
    world.RunFor(1);
    EXPECT_GT(bird.transform().position().x, 1.f) << "it flies, height and all";
    EXPECT_TRUE(bird.GetComponent<engine::Rigidbody>()->isKinematic());

    bird.ApplyDamage(10, engine::Vec::Zero);
    EXPECT_EQ(bird.Stage(), AnimalStage::DEAD);
    // The height is taken at the moment of death, so the drop is measured from there. While the
    // bird lives its body is kinematic, and gravity does not move a kinematic body.
    const float y = bird.transform().position().y;
    bird.GetComponent<engine::Rigidbody>()->useGravity(true);
    world.RunFor(1);
    EXPECT_FALSE(bird.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_LT(bird.transform().position().y, y - 1) << "it falls";
}

// The mask is first left at its default, which does not cover the animal layer, so the same event
// leaves the deer alone until the layer's bit is set.
TEST(AnimalBlockZone, TakesAwayAnimalsOnItsLayersOnly) {
    AnimalWorld world;
    auto& deer = world.MakeAnimal({0, 0, 0});
    auto& block = engine::GameObject::Create("Block");
    auto& zone = block.AddComponent<hunt::AnimalBlockZone>();
    zone.logCollisions = true;
    // The collider sits on the child named Body, yet the animal's root object is the one that must
    // be switched off.
    auto* body = deer.transform().Find("Body")->gameObject().GetComponent<engine::Collider>();
    engine::ComponentEvents::TriggerEnter(zone, *body);
    EXPECT_TRUE(deer.gameObject().activeSelf());
    zone.mask = 1 << test::AnimalLayer;
    engine::ComponentEvents::TriggerEnter(zone, *body);
    EXPECT_FALSE(deer.gameObject().activeSelf());
    EXPECT_TRUE(world.log.Contains("ENTER. self: Block collision Body"));

    // Through the physics too: a deer walking into a trigger box.
    auto& walker = world.MakeAnimal({0, 0, 50});
    auto& wall = test::Spawn("Wall", {0, 0, 60});
    test::AddBox(wall, {10, 10, 1}, true);
    wall.AddComponent<hunt::AnimalBlockZone>().mask = 1 << test::AnimalLayer;
    walker.ChangeStage(AnimalStage::WALK);
    // The point is set after the stage change, so that one chosen on entering WALK cannot replace
    // it. It lies at z = 100, beyond the wall at 60, so the way from 50 leads through the trigger.
    walker.targetPosition = {0, 0, 100};
    world.RunFor(5);
    EXPECT_FALSE(walker.gameObject().activeSelf());
}

}  // namespace

namespace {

// The shipped hunt: every spawner's animals roam a zone above them that lies on the terrain
// (600 by 600 about the origin), and the boar herd finds its members in its own zone.
TEST(AnimalSpawner, TheShippedHuntsAnimalsRoamAZoneOnTheTerrain) {
    AnimalWorld world;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kHuntScene));
    world.Step();
    const auto spawners = engine::FindObjectsOfType<hunt::AnimalSpawner>();
    ASSERT_GE(spawners.size(), 4u);
    for (auto* spawner : spawners) {
        const std::string& name = spawner->gameObject().name;
        ASSERT_FALSE(spawner->objects().empty()) << name;
        size_t largestHerd = 0;
        bool herd = false;
        for (const auto& o : spawner->objects()) {
            auto* animal = o->GetComponent<Animal>();
            ASSERT_NE(animal, nullptr) << name;
            auto* zone = animal->Zone();
            ASSERT_NE(zone, nullptr) << name << " has no zone above its animals";
            // A zone may be laid around a separate centre object; without one, its own position is
            // the middle.
            const engine::Vector3 c = zone->center ? zone->center->position() : zone->transform().position();
            // The terrain reaches 300 to either side of the origin, so a zone centred at 250 with
            // radius 50 just fits, and one centred at 260 does not.
            EXPECT_LE(std::fabs(c.x) + zone->radius, 300.f) << name;
            EXPECT_LE(std::fabs(c.z) + zone->radius, 300.f) << name;
            if (auto* member = o->GetComponent<hunt::HerdAnimal>()) {
                herd = true;
                // Three members made in turn have lists of 1, 2 and 3. Taking the largest finds
                // the last one made without relying on the order of objects().
                largestHerd = std::max(largestHerd, member->herdAnimals().size());
            }
        }
        if (herd) {
            EXPECT_EQ(largestHerd, spawner->objects().size()) << name << ": the last one made knows them all";
        }
    }
}

}  // namespace
